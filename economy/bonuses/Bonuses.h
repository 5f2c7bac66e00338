#pragma once
// Float bonuses kept by owner ("global", a zone id or a case scene id) and key. The registry
// only sums: values grow by what is added, shrink by what is taken and never go below 0;
// what a value means is up to its reader. Nothing here is saved: the writers write their
// bonuses again as they load.
#include <map>
#include <memory>
#include <string>

#include "cases/Secondary.h"
#include "cases/common/ModuleFacade.h"
#include "game/root/GameServices.h"
#include "platform/di/DiContainer.h"

namespace zentaro::vexmoor::economy::bonuses {

class BonusesModel {
 public:
  std::map<std::string, float>& BonusesDictionary() { return bonuses; }
  const std::map<std::string, float>& BonusesDictionary() const { return bonuses; }

  std::map<std::string, float> bonuses;
};

class BonusesController {
 public:
  explicit BonusesController(std::unique_ptr<BonusesModel> model) : model(std::move(model)) {}

  // Both ignore amounts not above 0; the subtraction stops at 0 and leaves a missing key missing.
  void AddToBonus(const std::string& key, float amount);
  void SubstractToBonus(const std::string& key, float amount);
  // Negative amounts are ignored; 0 is stored.
  void SetBonus(const std::string& key, float amount);
  float GetBonus(const std::string& key) const;
  const BonusesModel& Model() const { return *model; }

 private:
  std::unique_ptr<BonusesModel> model;
};

class IBonusesEventsListener {
 public:
  virtual ~IBonusesEventsListener() = default;
  virtual void OnAddBonus(const std::string& owner, const std::string& key, float amount) = 0;
  virtual void OnSubstractBonus(const std::string& owner, const std::string& key, float amount) = 0;
};

class BonusesEventsListener final : public IBonusesEventsListener {
 public:
  void OnAddBonus(const std::string&, const std::string&, float) override {}
  void OnSubstractBonus(const std::string&, const std::string&, float) override {}
};

using BonusesOwners = std::map<std::string, std::unique_ptr<BonusesController>>;

class IBonusesSystem : public cases::Secondary::IBonusesSystem {
 public:
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
  virtual void AddGlobalBonus(const std::string& key, float amount) = 0;
  virtual void SubstractGlobalBonus(const std::string& key, float amount) = 0;
  virtual void SetGlobalBonus(const std::string& key, float amount) = 0;
  virtual void SetBonus(const std::string& owner, const std::string& key, float amount) = 0;
  virtual float GetGlobalBonus(const std::string& key) = 0;
  // The live owner map.
  virtual const BonusesOwners& GetAllBonuses() const = 0;
};

class BonusesSystem final : public IBonusesSystem {
 public:
  static constexpr const char* GLOBAL_BONUSES_ID = "global";

  explicit BonusesSystem(IBonusesEventsListener* listener) : listener(listener) {}
  explicit BonusesSystem(engine::Injector& injector) : BonusesSystem(injector.Resolve<IBonusesEventsListener>()) {}

  void Initialize() override { bonusesControllers.clear(); }
  void Dispose() override { bonusesControllers.clear(); }
  void AddBonus(const std::string& owner, const std::string& key, float amount) override;
  void SubstractBonus(const std::string& owner, const std::string& key, float amount) override;
  void SetBonus(const std::string& owner, const std::string& key, float amount) override;
  float GetBonus(const std::string& owner, const std::string& key) override;
  void AddGlobalBonus(const std::string& key, float amount) override { AddBonus(GLOBAL_BONUSES_ID, key, amount); }
  void SubstractGlobalBonus(const std::string& key, float amount) override {
    SubstractBonus(GLOBAL_BONUSES_ID, key, amount);
  }
  void SetGlobalBonus(const std::string& key, float amount) override { SetBonus(GLOBAL_BONUSES_ID, key, amount); }
  float GetGlobalBonus(const std::string& key) override { return GetBonus(GLOBAL_BONUSES_ID, key); }
  const BonusesOwners& GetAllBonuses() const override { return bonusesControllers; }

 private:
  BonusesController& FindOrCreate(const std::string& owner);

  IBonusesEventsListener* listener;
  BonusesOwners bonusesControllers;
};

struct BonusesUtils {
  // The factor a duration is multiplied by for a speed bonus: 1 / (bonus + 1).
  static float GetReductionMultiplierFromBonus(float bonus) { return 1.0f / (bonus + 1.0f); }
};

using GameBonusesService = vexmoor::cases::ModuleFacade<game::IGameBonusesService, IBonusesSystem>;

// The registry under its own interface and the ones the zones and the cases read it by.
class BonusesModuleInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

class GameBonusesServiceInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace zentaro::vexmoor::economy::bonuses
