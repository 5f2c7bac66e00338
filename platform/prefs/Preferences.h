#pragma once
// A key-value store of strings, ints and floats. A key holds one kind at a time: reading it as
// another kind answers the default. Changes stay in memory until Save().
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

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

 protected:
  using Value = std::variant<std::string, int, float>;
  std::map<std::string, Value, std::less<>> values_;
};

// A JSON object in one file ({"key": "text" | 12 | 0.5}), read when constructed and written
// atomically by Save(). A missing file is an empty store; an unreadable or malformed one is
// logged with its path and the parser's message and read as empty.
class JsonFilePreferences : public MemoryPreferences {
 public:
  explicit JsonFilePreferences(std::filesystem::path path);
  bool Save() override;
  const std::filesystem::path& Path() const { return path_; }

 private:
  void Load();
  std::filesystem::path path_;
};

}  // namespace engine
