/*
 * Keeps typed values in an in-memory map, adds a store that fills that map from a JSON file and
 * writes it back, and a front that routes each key to one of two stores. The file store reads its
 * file once, at construction; getters and setters then work on the map alone until Save turns it
 * into text. The front holds references to both stores, so they must outlive it, and its
 * constructor may already move keys from one to the other and save them.
 */
#include "platform/prefs/Preferences.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include "platform/files/Files.h"
#include "platform/json/JsonLimits.h"
#include "platform/log/Log.h"

namespace engine {

bool MemoryPreferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// Nothing is converted between kinds: after SetInt("a", 3), GetString("a", "x") gives "x", because
// get_if yields null for a variant holding an int.
std::string MemoryPreferences::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it != values_.end())
    if (auto* value = std::get_if<std::string>(&it->second)) return *value;
  return std::string(defaultValue);
}

void MemoryPreferences::SetString(std::string_view key, std::string_view value) {
  // Replaces the whole variant, so a key that held a number becomes a string.
  values_.insert_or_assign(std::string(key), Value(std::string(value)));
}

int MemoryPreferences::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it != values_.end())
    if (auto* value = std::get_if<int>(&it->second)) return *value;
  return defaultValue;
}

void MemoryPreferences::SetInt(std::string_view key, int value) { values_.insert_or_assign(std::string(key), Value(value)); }

float MemoryPreferences::GetFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  if (it != values_.end())
    if (auto* value = std::get_if<float>(&it->second)) return *value;
  return defaultValue;
}

void MemoryPreferences::SetFloat(std::string_view key, float value) {
  values_.insert_or_assign(std::string(key), Value(value));
}

void MemoryPreferences::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  // Erased through the iterator: the map can look up a string_view without building a string, but
  // erasing by one needs a newer standard library.
  if (it != values_.end()) values_.erase(it);
}

void MemoryPreferences::DeleteAll() { values_.clear(); }

namespace {

// What a number in the file becomes: an int when it is whole (clamped to int's range), else a
// float (clamped to float's range), so a value written by another build is kept, not dropped.
MemoryPreferences::Value FromNumber(const nlohmann::json& value) {
  // Unsigned is tested first because is_number_integer is true for unsigned values too, and one
  // above long long's range would turn negative there. 3000000000 becomes 2147483647.
  if (value.is_number_unsigned()) {
    const auto v = value.get<unsigned long long>();
    return static_cast<int>(std::min<unsigned long long>(v, std::numeric_limits<int>::max()));
  }
  if (value.is_number_integer()) {
    const auto v = value.get<long long>();
    return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  }
  return ClampToFloat(value.get<double>());
}

}  // namespace

float ClampToFloat(double value) {
  // NaN passes through clamp unchanged, since its comparisons are all false, so it is caught
  // first.
  if (std::isnan(value)) return 0.0f;
  constexpr double kMax = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(value, -kMax, kMax));
}

JsonFilePreferences::JsonFilePreferences(std::filesystem::path path) : path_(std::move(path)) { Load(); }

void JsonFilePreferences::Load() {
  std::error_code ec;
  std::filesystem::path aside = path_;
  aside += ".unreadable";
  // Looks for a file left by an earlier run as well, so keptAside_ can be true while keptAsideAs_,
  // which names only this run's file, stays empty.
  keptAside_ = std::filesystem::exists(aside, ec);
  // Stays true even if the file proves malformed and is renamed below; SplitPreferences relies on
  // that to not move old keys in after a damaged file.
  existed_ = std::filesystem::exists(path_, ec);
  if (!existed_) return;
  std::string text;
  if (!ReadFile(path_, text)) {
    Log::Error("#Prefs# " + path_.string() + " can't be read; starting with no preferences");
    KeepAside();
    return;
  }
  // The reason names a position, never the content: the file may hold an account's secret.
  std::string problem;
  nlohmann::json document;
  // Checked on the raw text, before the parser builds anything from it.
  if (!json_limits::WithinDepth(text)) {
    problem = "nested too deep";
  } else {
    try {
      document = nlohmann::json::parse(text);
      if (!document.is_object()) problem = "not a JSON object";
    } catch (const nlohmann::json::parse_error& e) {
      // The exception's own message can quote the text around the error, so only the byte offset
      // is taken. This handler must precede the general one, its base class.
      problem = "not JSON at byte " + std::to_string(e.byte);
    } catch (const nlohmann::json::exception&) {
      problem = "not JSON";
    }
  }
  if (!problem.empty()) {
    Log::Error("#Prefs# " + path_.string() + " is malformed (" + problem + "); starting with no preferences");
    KeepAside();
    return;
  }
  // Set only for a well-formed file. After a failed load it stays empty, so the next Save can't be
  // skipped as unchanged.
  written_ = std::move(text);
  for (auto& [key, value] : document.items()) {
    if (value.is_string()) {
      values_.insert_or_assign(key, Value(value.get<std::string>()));
    } else if (value.is_number()) {
      values_.insert_or_assign(key, FromNumber(value));
    } else {
      Log::Warning("#Prefs# " + path_.string() + ": ignored \"" + key + "\", which is not a text or a number");
    }
  }
}

// Renamed, not removed: whatever it held can still be recovered by hand.
void JsonFilePreferences::KeepAside() {
  // The engine:: prefix is needed: the member of the same name hides the free function.
  const std::optional<std::filesystem::path> aside = engine::KeepAside(path_, ".unreadable");
  if (!aside) {
    Log::Error("#Prefs# " + path_.string() + " can't be kept aside");
    return;
  }
  keptAside_ = true;
  keptAsideAs_ = aside->string();
  Log::Error("#Prefs# " + path_.string() + " was kept aside as " + aside->string());
}

std::optional<std::filesystem::path> JsonFilePreferences::KeepCopyAside(std::string_view, std::string_view suffix) {
  std::string bytes;
  // Copies what is on disk, not values_, so unsaved changes are not in the copy. The key is
  // ignored because one file holds them all.
  if (!ReadFile(path_, bytes)) return std::nullopt;
  std::optional<std::filesystem::path> copy = WriteAside(path_, suffix, bytes);
  if (copy) Log::Info("#Prefs# " + path_.string() + " was copied to " + copy->string());
  return copy;
}

bool JsonFilePreferences::Save() {
  nlohmann::json document = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    // Each value is written in its own kind, so 2.0f goes out as 2.0 and loads as a float, not an
    // int. The key is captured by name because older standards don't let a lambda capture a
    // structured binding implicitly.
    std::visit(
        [&, &k = key](const auto& v) {
          if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>) {
            // Infinity and NaN have no JSON form; a clamped value reads back.
            document[k] = ClampToFloat(v);
          } else {
            document[k] = v;
          }
        },
        value);
  }
  // Text that isn't valid UTF-8 is written with replacement characters rather than lost.
  std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  // Each write waits for the disk twice; the same bytes already there need none.
  std::error_code ec;
  // Both maps are sorted by key, so equal values give equal text. The file must also still exist:
  // one deleted since the last write is written again.
  if (written_ && *written_ == text && std::filesystem::exists(path_, ec)) return true;
  if (!AtomicWriteFile(path_, text)) return false;
  // Remembered only after the write succeeded, so a failed Save is tried in full next time.
  written_ = std::move(text);
  return true;
}

SplitPreferences::SplitPreferences(IPreferences& main, JsonFilePreferences& apart, std::vector<std::string> apartKeys)
    : main_(main), apart_(apart), apartKeys_(std::move(apartKeys)) {
  // An existing file means the keys have already moved, or that it was damaged; either way the
  // main store's copies must not replace it.
  if (apart_.Existed()) return;
  std::vector<std::string> moved;
  for (const std::string& key : apartKeys_) {
    if (!main_.HasKey(key)) continue;
    apart_.SetString(key, main_.GetString(key));
    moved.push_back(key);
  }
  if (moved.empty()) return;
  // Taken from the main store only once they are safely in their own file.
  if (!apart_.Save()) {
    // The keys now sit in both stores, and this run reads them from apart_'s memory. A later start
    // tries the move again if the file is still absent.
    Log::Error("#Prefs# " + apart_.Path().string() + " can't be written; the account stays in the preferences");
    return;
  }
  for (const std::string& key : moved) main_.DeleteKey(key);
  main_.Save();
}

bool SplitPreferences::IsApart(std::string_view key) const {
  return std::find(apartKeys_.begin(), apartKeys_.end(), key) != apartKeys_.end();
}

// Can be const and still hand out a writable store, because constness does not reach through
// reference members.
IPreferences& SplitPreferences::Of(std::string_view key) const {
  return IsApart(key) ? static_cast<IPreferences&>(apart_) : main_;
}

void SplitPreferences::Touch(std::string_view key) {
  if (IsApart(key)) apartChanged_ = true;
}

void SplitPreferences::SetString(std::string_view key, std::string_view value) {
  Of(key).SetString(key, value);
  Touch(key);
}

void SplitPreferences::SetInt(std::string_view key, int value) {
  Of(key).SetInt(key, value);
  Touch(key);
}

void SplitPreferences::SetFloat(std::string_view key, float value) {
  Of(key).SetFloat(key, value);
  Touch(key);
}

void SplitPreferences::DeleteKey(std::string_view key) {
  Of(key).DeleteKey(key);
  Touch(key);
}

void SplitPreferences::DeleteAll() {
  main_.DeleteAll();
  apart_.DeleteAll();
  // Set directly, since there is no single key to pass to Touch.
  apartChanged_ = true;
}

bool SplitPreferences::Save() {
  bool saved = true;
  if (apartChanged_) {
    saved = apart_.Save();
    // Left set after a failure, so the next Save retries this store.
    if (saved) apartChanged_ = false;
  }
  // main_.Save() comes first in the expression so that it runs even when the other store failed;
  // the result is true only if both succeeded.
  return main_.Save() && saved;
}

std::string SplitPreferences::KeptAside(std::string_view key) const {
  if (!IsApart(key)) return main_.KeptAside(key);
  // The key's own store answers first. The main store is asked only if that file was absent at
  // start, when the key may have been lost from there.
  if (std::string aside = apart_.KeptAside(key); !aside.empty()) return aside;
  return apart_.Existed() ? std::string() : main_.KeptAside(key);
}

bool SplitPreferences::IsUnreadable(std::string_view key) const {
  if (!IsApart(key)) return main_.IsUnreadable(key);
  // A held key is readable, whatever damaged files lie beside the store.
  if (apart_.HasKey(key)) return false;
  if (apart_.IsUnreadable(key)) return true;
  // A readable file of its own has the last word; before it exists the key lived in the main
  // store, which may have lost it.
  return !apart_.Existed() && main_.IsUnreadable(key);
}

}  // namespace engine
