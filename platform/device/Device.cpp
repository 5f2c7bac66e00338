/*
 * Reads the host and system names from POSIX calls and keeps a generated identifier in the
 * preferences.
 */
#include "platform/device/Device.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <random>

#include "platform/crypto/Crypto.h"
#include "platform/prefs/Preferences.h"

namespace engine::device {

std::string DeviceName() {
  // One byte less than the array is offered to the call, so even a truncated name ends in a zero.
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "Desktop";
  return name;
}

std::string DeviceModel() {
  utsname info{};
  if (uname(&info) != 0) return "Desktop";
  return std::string(info.sysname) + " " + info.machine;
}

std::string DeviceUniqueIdentifier(IPreferences& preferences) {
  constexpr const char* kKey = "device_uid";
  std::string id = preferences.GetString(kKey);
  if (!id.empty()) return id;
  std::random_device entropy;
  std::string bytes;
  // Sixteen random bytes become 32 hex digits.
  for (int i = 0; i < 16; ++i) bytes.push_back(static_cast<char>(entropy() & 0xff));
  id = crypto::ToHexLower(bytes);
  preferences.SetString(kKey, id);
  preferences.Save();
  return id;
}

}  // namespace engine::device
