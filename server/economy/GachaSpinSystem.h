#pragma once
// Starts one spin on the game server. The local checks (the spin exists, is switched on, lies in
// its date window and is affordable) refuse at once and charge nothing; the server draws the
// prizes and charges the price, which reaches the user record through the reply.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/di/DiContainer.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "kernel/data/records/GachaPrizesModel.h"

namespace zentaro::core::data {
class IGameStaticModel;
struct GachaSpinStaticModel;
}  // namespace zentaro::core::data

namespace zentaro::core::networking {
class CallFactory;
class ServerTimeController;
class UserController;
}  // namespace zentaro::core::networking

namespace zentaro::core {

using OnSpinSuccess = std::function<void(const std::vector<GachaPrizesModel>& prizes)>;
using OnSpinError = std::function<void(int32_t errorCode)>;

class GachaSpinSystem {
 public:
  // The server clock in Unix seconds and the user record's amount of a resource.
  using Clock = std::function<int64_t()>;
  using ResourceAmount = std::function<int32_t(const std::string& resource)>;
  // The static game data's spin record of an id, or null.
  using SpinRecord = std::function<const data::GachaSpinStaticModel*(const std::string& spinId)>;

  GachaSpinSystem(SpinRecord spins, Clock serverTime, ResourceAmount resources, networking::CallFactory* callFactory);
  explicit GachaSpinSystem(engine::Injector& injector);

  // Exactly one callback runs (when given): at once for a local refusal, else when the call ends.
  void LaunchSpin(const std::string& spinId, const std::string& variant, OnSpinSuccess spinSuccessCallback,
                  OnSpinError spinErrorCallback);
  void CallSpinErrorCallback(int32_t errorCode, const OnSpinError& spinErrorCallback) const;

  // The local check of a definition at a server time: 0 when it may be launched, else its code.
  static int32_t CheckSpin(const data::GachaSpinStaticModel* spin, int64_t serverTime, int32_t heldAmount);

 private:
  SpinRecord _gameStaticModel;
  Clock _serverTime;
  ResourceAmount _resources;
  networking::CallFactory* _callFactory;
};

// Binds the scene's one GachaSpinSystem.
class DIGachaInstaller final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

void RegisterGachaSpinComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::core
