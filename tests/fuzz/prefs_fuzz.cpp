// The preferences file: a text written where the preferences live, then read as at start.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/prefs/Preferences.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vexmoor_fuzz::QuietLog();
  static const struct File {
    // In memory where the system has a memory file system: one file write per input.
    std::filesystem::path path = (std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                             : std::filesystem::temp_directory_path()) /
                                 ("vexmoor-fuzz-prefs-" + std::to_string(getpid()) + ".json");
    ~File() {
      std::error_code ignored;
      std::filesystem::remove(path, ignored);
    }
  } file;
  const std::filesystem::path& path = file.path;
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  engine::JsonFilePreferences prefs(path);
  // A malformed input was kept aside; the next input starts without it.
  std::error_code ignored;
  std::filesystem::path aside = path;
  aside += ".unreadable";
  std::filesystem::remove(aside, ignored);
  const char* keys[] = {"a", "volume", "language", ""};
  for (const char* key : keys) {
    prefs.GetString(key, "");
    prefs.GetInt(key, 0);
    prefs.GetFloat(key, 0.0f);
    prefs.HasKey(key);
  }
  // What is written reads back as it was.
  if (!prefs.Save()) return 0;
  engine::JsonFilePreferences again(path);
  for (const char* key : keys) {
    vexmoor_fuzz::Require(again.HasKey(key) == prefs.HasKey(key));
    vexmoor_fuzz::Require(again.GetString(key, "-") == prefs.GetString(key, "-"));
    vexmoor_fuzz::Require(again.GetInt(key, -1) == prefs.GetInt(key, -1));
    vexmoor_fuzz::Require(again.GetFloat(key, -1.0f) == prefs.GetFloat(key, -1.0f));
  }
  return 0;
}
