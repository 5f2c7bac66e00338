#pragma once
// A key-value store of strings, ints and floats. A key holds one kind at a time: reading it as
// another kind answers the default. Changes stay in memory until Save().
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// A number within float's range (NaN as 0), for what must be written and read back.
float ClampToFloat(double value);

class IPreferences {
 public:
  virtual ~IPreferences() = default;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  virtual bool Save() = 0;
  // True when the key is not held but may have been stored where it can't be read any more
  // (a damaged file kept aside): its absence says nothing.
  virtual bool IsUnreadable(std::string_view) const { return false; }
  // Where this run kept aside the damaged file that may have held the key; empty when it kept
  // none.
  virtual std::string KeptAside(std::string_view) const { return {}; }
  // Copies the file that holds the key, byte for byte, to a new name beside it ("<file><suffix>",
  // then "<file><suffix>.N"), before it is written with other values; the copy's path, or
  // nothing when there is no such file or it can't be copied.
  virtual std::optional<std::filesystem::path> KeepCopyAside(std::string_view, std::string_view) { return std::nullopt; }
};

// Held in memory only; Save() succeeds and writes nothing. For tests.
class MemoryPreferences : public IPreferences {
 public:
  bool HasKey(std::string_view key) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
  void SetString(std::string_view key, std::string_view value) override;
  int GetInt(std::string_view key, int defaultValue = 0) const override;
  void SetInt(std::string_view key, int value) override;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
  void SetFloat(std::string_view key, float value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  bool Save() override { return true; }

 public:
  using Value = std::variant<std::string, int, float>;

 protected:
  std::map<std::string, Value, std::less<>> values_;
};

// A JSON object in one file ({"key": "text" | 12 | 0.5}), read when constructed and written
// atomically by Save(). A missing file is an empty store. A malformed one is logged with its
// path (never its content), renamed to "<file>.unreadable" (then ".unreadable.N") so no save
// writes over it, and read as empty; while such a file lies there, a missing key is
// IsUnreadable. Numbers beyond their kind are clamped, on reading and on writing, so what is
// written reads back.
class JsonFilePreferences : public MemoryPreferences {
 public:
  explicit JsonFilePreferences(std::filesystem::path path);
  bool Save() override;
  bool IsUnreadable(std::string_view key) const override { return keptAside_ && !HasKey(key); }
  std::string KeptAside(std::string_view key) const override { return HasKey(key) ? std::string() : keptAsideAs_; }
  std::optional<std::filesystem::path> KeepCopyAside(std::string_view key, std::string_view suffix) override;
  const std::filesystem::path& Path() const { return path_; }
  // Whether the file was there when the store was made.
  bool Existed() const { return existed_; }

 private:
  void Load();
  void KeepAside();
  std::filesystem::path path_;
  // What the file holds as this store last read or wrote it.
  std::optional<std::string> written_;
  bool existed_ = false;
  bool keptAside_ = false;
  std::string keptAsideAs_;
};

// Preferences whose listed keys live in a store of their own (the account's id and secret, in
// a file of their own), so a broken preferences file can't take them; every other key is the
// main store's. Save() writes the main store, and the other one only when one of its keys
// changed. Keys of the list still held by the main store (an install from before the split)
// move over when the other store's file does not exist yet.
class SplitPreferences final : public IPreferences {
 public:
  SplitPreferences(IPreferences& main, JsonFilePreferences& apart, std::vector<std::string> apartKeys);

  bool HasKey(std::string_view key) const override { return Of(key).HasKey(key); }
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override {
    return Of(key).GetString(key, defaultValue);
  }
  void SetString(std::string_view key, std::string_view value) override;
  int GetInt(std::string_view key, int defaultValue = 0) const override { return Of(key).GetInt(key, defaultValue); }
  void SetInt(std::string_view key, int value) override;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const override {
    return Of(key).GetFloat(key, defaultValue);
  }
  void SetFloat(std::string_view key, float value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  bool Save() override;
  bool IsUnreadable(std::string_view key) const override;
  std::string KeptAside(std::string_view key) const override;
  std::optional<std::filesystem::path> KeepCopyAside(std::string_view key, std::string_view suffix) override {
    return Of(key).KeepCopyAside(key, suffix);
  }

 private:
  bool IsApart(std::string_view key) const;
  IPreferences& Of(std::string_view key) const;
  void Touch(std::string_view key);

  IPreferences& main_;
  JsonFilePreferences& apart_;
  std::vector<std::string> apartKeys_;
  bool apartChanged_ = false;
};

}  // namespace engine
