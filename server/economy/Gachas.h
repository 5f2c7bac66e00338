#pragma once
// Prize draws are drawn by the server; the game applies the prizes a reply carries, by type:
// resources go into the wallet, token entities (whose levels and tokens the reply has already
// set) refresh what depends on them. Every list is followed by one UI event for token prizes
// and a save. The "variant" of every drawing call is the player level.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/di/DiContainer.h"
#include "kernel/data/records/GachaPrizesModel.h"

namespace zentaro::vexmoor::game {
class GameSystem;
}
namespace zentaro::vexmoor::economy::currencies {
class ICurrenciesSystem;
}
namespace zentaro::vexmoor::economy::playerlevel {
class IPlayerLevelSystem;
}

namespace zentaro::vexmoor::gachas {

using core::GachaPrizesModel;
using core::GachaType;

namespace Secondary {

class IUIEventsListener {
 public:
  virtual ~IUIEventsListener() = default;
  virtual void OnTokenEntitiesGiven() = 0;
};

// What the token prizes reach of the token entities and the inspectors (the cases module).
class ITokenEntities {
 public:
  virtual ~ITokenEntities() = default;
  // The entity's kind ("inspector", "item"; empty when its definition is not the game's);
  // none when no entity has the id.
  virtual std::optional<std::string> EntityType(const std::string& entityId) = 0;
  // The acquisition analytics of the entity and the prize.
  virtual void SendTokenEntityAcquired(const std::string& entityId, const GachaPrizesModel& prize) = 0;
};

class IInspectors {
 public:
  virtual ~IInspectors() = default;
  // False when no inspector stands for the entity; an inspector off any scene refreshes nothing.
  virtual bool RefreshBonusesOfInspectorWithTokenEntity(const std::string& entityId) = 0;
};

}  // namespace Secondary

class IGachaPrizeApplicator {
 public:
  virtual ~IGachaPrizeApplicator() = default;
  virtual void GivePrize(const GachaPrizesModel& prize) = 0;
};

class GachaResourcesPrizeApplicator final : public IGachaPrizeApplicator {
 public:
  explicit GachaResourcesPrizeApplicator(vexmoor::economy::currencies::ICurrenciesSystem* wallet) : wallet(wallet) {}
  explicit GachaResourcesPrizeApplicator(engine::Injector& injector);
  void GivePrize(const GachaPrizesModel& prize) override;

 private:
  vexmoor::economy::currencies::ICurrenciesSystem* wallet;
};

class GachaTokenEntityApplicator final : public IGachaPrizeApplicator {
 public:
  GachaTokenEntityApplicator(Secondary::ITokenEntities* entities, Secondary::IInspectors* inspectors)
      : entities(entities), inspectors(inspectors) {}
  explicit GachaTokenEntityApplicator(engine::Injector& injector);
  void GivePrize(const GachaPrizesModel& prize) override;

 private:
  Secondary::ITokenEntities* entities;
  Secondary::IInspectors* inspectors;
};

class IGachaPrizesService {
 public:
  virtual ~IGachaPrizesService() = default;
  virtual void ProcessPrizes(const std::vector<GachaPrizesModel>& prizes) = 0;
};

class GachaPrizesService final : public IGachaPrizesService {
 public:
  GachaPrizesService(Secondary::IUIEventsListener* ui, game::GameSystem* gameSystem,
                     std::map<GachaType, std::unique_ptr<IGachaPrizeApplicator>> applicators)
      : uiEventsListener(ui), gameSystem(gameSystem), applicators(std::move(applicators)) {}
  explicit GachaPrizesService(engine::Injector& injector);
  void ProcessPrizes(const std::vector<GachaPrizesModel>& prizes) override;

 private:
  Secondary::IUIEventsListener* uiEventsListener;
  game::GameSystem* gameSystem;
  std::map<GachaType, std::unique_ptr<IGachaPrizeApplicator>> applicators;
};

class IVexmoorGachasSystem {
 public:
  virtual ~IVexmoorGachasSystem() = default;
  virtual void ProcessGachaPrizes(const std::vector<GachaPrizesModel>& prizes) = 0;
};

class VexmoorGachasSystem final : public IVexmoorGachasSystem {
 public:
  explicit VexmoorGachasSystem(IGachaPrizesService* service) : service(service) {}
  explicit VexmoorGachasSystem(engine::Injector& injector)
      : VexmoorGachasSystem(injector.Resolve<IGachaPrizesService>()) {}
  void ProcessGachaPrizes(const std::vector<GachaPrizesModel>& prizes) override {
    if (service) service->ProcessPrizes(prizes);
  }

 private:
  IGachaPrizesService* service;
};

class GachaVariantUseCases {
 public:
  explicit GachaVariantUseCases(vexmoor::economy::playerlevel::IPlayerLevelSystem* level) : playerLevel(level) {}
  explicit GachaVariantUseCases(engine::Injector& injector);
  // The player level in decimal ("1" without a player level).
  std::string GetGachaVariant() const;

 private:
  vexmoor::economy::playerlevel::IPlayerLevelSystem* playerLevel;
};

class IVariantService {
 public:
  virtual ~IVariantService() = default;
  virtual std::string GetVariant() = 0;
};

class VariantService final : public IVariantService {
 public:
  explicit VariantService(GachaVariantUseCases* useCases) : useCases(useCases) {}
  explicit VariantService(engine::Injector& injector) : VariantService(injector.Resolve<GachaVariantUseCases>()) {}
  std::string GetVariant() override { return useCases ? useCases->GetGachaVariant() : "1"; }

 private:
  GachaVariantUseCases* useCases;
};

class GachasDomainInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
class GachasServicesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
class GachasUseCasesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
class GachasModuleInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace zentaro::vexmoor::gachas
