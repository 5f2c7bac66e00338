#pragma once
// The cases' server calls behind the ports the cases declare: the token entities' level-ups
// ("/TokenEntity/LevelUp", "/TokenEntity/BuyLevelUp"), and what the prize draws' token prizes
// reach of the token entities.
#include <optional>

#include "cases/analytics/TokenEntitiesAnalytics.h"
#include "cases/tokens/TokenEntities.h"
#include "platform/di/DiContainer.h"
#include "server/economy/Gachas.h"

namespace zentaro::vexmoor::cases::inspectors {
class InspectorsSystem;
}
namespace zentaro::vexmoor::cases::items {
class IItemsSystem;
}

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

// The token entities as the prize draws see them. Looked up at first use: the prize service
// is made while the cases' modules may still be being made.
class GachaTokenEntitiesPort final : public vexmoor::gachas::Secondary::ITokenEntities {
 public:
  explicit GachaTokenEntitiesPort(vexmoor::cases::tokens::ITokenEntitySystem* system,
                                  vexmoor::cases::TokenEntitiesAnalytics* analytics = nullptr,
                                  vexmoor::cases::items::IItemsSystem* items = nullptr)
      : system(system), analytics(analytics), items(items) {}
  explicit GachaTokenEntitiesPort(engine::Injector& injector) : injector(injector) {}
  std::optional<std::string> EntityType(const std::string& entityId) override;
  // The acquisition analytics, and a log line with the entity's level (and an item's bonus now).
  void SendTokenEntityAcquired(const std::string& entityId, const vexmoor::gachas::GachaPrizesModel& prize) override;

 private:
  void Resolve();
  vexmoor::cases::tokens::ITokenEntitySystem* system = nullptr;
  vexmoor::cases::TokenEntitiesAnalytics* analytics = nullptr;
  vexmoor::cases::items::IItemsSystem* items = nullptr;
  std::optional<engine::Injector> injector;
};

// The inspectors as the prize draws see them.
class GachaInspectorsPort final : public vexmoor::gachas::Secondary::IInspectors {
 public:
  explicit GachaInspectorsPort(vexmoor::cases::inspectors::InspectorsSystem* inspectors) : inspectors(inspectors) {}
  explicit GachaInspectorsPort(engine::Injector& injector) : injector(injector) {}
  bool RefreshBonusesOfInspectorWithTokenEntity(const std::string& entityId) override;

 private:
  vexmoor::cases::inspectors::InspectorsSystem* inspectors = nullptr;
  std::optional<engine::Injector> injector;
};

// Has the token entities bind their calls and their port; the app calls it at start.
void RegisterCasesCalls();

}  // namespace zentaro::core::networking
