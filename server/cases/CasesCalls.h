#pragma once
// The cases' server calls behind the ports the cases declare: the token entities' level-ups
// ("/TokenEntity/LevelUp", "/TokenEntity/BuyLevelUp"), and what the prize draws' token prizes
// reach of the token entities.
#include "cases/tokens/TokenEntities.h"
#include "platform/di/DiContainer.h"
#include "server/economy/Gachas.h"

namespace zentaro::core::networking {

class CallFactory;

class TokenEntityCalls final : public vexmoor::cases::tokens::Secondary::ITokenEntityCalls {
 public:
  explicit TokenEntityCalls(CallFactory* factory) : factory(factory) {}
  explicit TokenEntityCalls(engine::Injector& injector);
  void LevelUp(const std::string& staticId, std::function<void()> onSuccess, std::function<void()> onError) override;
  // No price is sent: the server prices the missing tokens itself.
  void BuyLevelUp(const std::string& staticId, std::function<void()> onSuccess, std::function<void()> onError) override;

 private:
  CallFactory* factory;
};

// The token entities as the prize draws see them.
class GachaTokenEntitiesPort final : public vexmoor::gachas::Secondary::ITokenEntities {
 public:
  explicit GachaTokenEntitiesPort(vexmoor::cases::tokens::ITokenEntitySystem* system) : system(system) {}
  explicit GachaTokenEntitiesPort(engine::Injector& injector)
      : GachaTokenEntitiesPort(injector.TryResolve<vexmoor::cases::tokens::ITokenEntitySystem>()) {}
  std::optional<std::string> EntityType(const std::string& entityId) override;
  void SendTokenEntityAcquired(const std::string&, const vexmoor::gachas::GachaPrizesModel&) override {}

 private:
  vexmoor::cases::tokens::ITokenEntitySystem* system;
};

// Has the token entities bind their calls and their port; the app calls it at start.
void RegisterCasesCalls();

}  // namespace zentaro::core::networking
