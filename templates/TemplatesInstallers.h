#pragma once
// The scene installers of the template systems. Only template scenes place them; the bureau's
// scenes don't (its kernel scene places the item, building and chest installers, whose systems
// are made only when something asks for them, and nothing of the bureau does).
#include <memory>

#include "platform/di/DiContainer.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "templates/domain/ranking/Ranking.h"

namespace zentaro::buildings {
class BuildingsController;
}

namespace zentaro::core::game::base {

// Quest and group factories and warehouses, and the quest service, made at start.
class DIQuestsSystemInstaller final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// Season and season-reward factories and warehouses, and the season clock.
class DISeasonsInstaller final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// The inbox service as itself, made at start.
class DIInboxSystemInstaller final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace zentaro::core::game::base

namespace zentaro::game {

// The base game's ranking controller as IRankingController, made at start, and the reader the
// ranking refresh's replies go through.
class DIRankingInstaller final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace zentaro::game

namespace zentaro::ranking {

// The rankings' settings asset.
class DIRankingInstaller final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
  RankingSettings rankingSettings;
};

}  // namespace zentaro::ranking

namespace zentaro::frameworks::clans {

// The clan system, its warehouse, factories, member converter and calls.
class DiClanSystemInstaller final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace zentaro::frameworks::clans

namespace zentaro::core {

// The item and inventory factories, and the item system.
class DIItemInstaller final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// The building factory, this installer's own building rules, the building system, and the
// premium prices the user wallet's conversion asks for.
class DIBuildingInstaller final : public engine::Component, public engine::IInstaller {
 public:
  DIBuildingInstaller();
  ~DIBuildingInstaller() override;
  void InstallBindings(engine::DiContainer& container) override;

 private:
  std::unique_ptr<buildings::BuildingsController> controller_;
};

// The chest system and the chest-model factory.
class DIChestInstaller final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// The friends system, made at start, and the creators of the friends calls.
class DIFriendSystemInstaller final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// The creators of the building service's calls.
class DIBuildingServiceInstaller final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// The inventory factory, and the creators of the inventory calls.
class DIInventoryServiceInstaller final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// The creators of the item calls.
class DIItemServiceInstaller final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace zentaro::core

namespace zentaro::core::game::base::events {

// The buildings events dispatcher, made at start and ticked every frame.
class DIBuildingsEventsDispatcher final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace zentaro::core::game::base::events

namespace zentaro::frameworks::combatlog {

// The entry warehouse and factory, the combat log system and the refresh call's creator.
class DiCombatLogInstaller final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace zentaro::frameworks::combatlog

namespace zentaro::templates {

// The scene-file names of the template installers.
void RegisterTemplateComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::templates
