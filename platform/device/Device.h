#pragma once
// What the game asks of the device: its name and model, an identifier of this installation,
// and the advertising id, which a desktop does not have (it reports tracking as limited).
#include <string>

namespace engine {
class IPreferences;
}

namespace engine::device {

// The machine's host name; "Desktop" when it has none.
std::string DeviceName();
// The operating system and machine ("Linux x86_64").
std::string DeviceModel();
// A random identifier made once per installation and kept in the preferences.
std::string DeviceUniqueIdentifier(IPreferences& preferences);

struct AdvertisingIdInfo {
  std::string id;
  bool limitAdTracking = true;
};

// The desktop has no advertising id: an empty id with tracking limited.
class IAdvertisingIdClient {
 public:
  virtual ~IAdvertisingIdClient() = default;
  // False on an error of the client.
  virtual bool GetAdvertisingIdInfo(AdvertisingIdInfo& info) = 0;
};

class DesktopAdvertisingIdClient final : public IAdvertisingIdClient {
 public:
  bool GetAdvertisingIdInfo(AdvertisingIdInfo& info) override {
    info = {};
    return true;
  }
};

}  // namespace engine::device
