#pragma once
// The UI service ports the frame's own parts use, over the game's modules: the top bar's
// counter texts, whether the player can pay, the tutorials that start when menus show, and
// the player's level. Each collaborator may be missing; a missing one reads as nothing.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "cases/Secondary.h"
#include "game/root/GameSystem.h"
#include "kernel/data/records/GachaPrizesModel.h"
#include "cases/detectives/Detectives.h"
#include "ui/framework/game/UIPorts.h"
#include "ui/framework/game/VexmoorMenu.h"
#include "zones/engine/builders/Builders.h"
#include "zones/game/usecases/Secondary.h"

namespace zentaro::core::assets {
class IAssetProvider;
}
namespace zentaro::vexmoor::game::models {
struct GameManagerStaticModel;
}
namespace engine {
struct Sprite;
}

namespace zentaro::vexmoor::ui {

class IGachaMenuShower;
class VexmoorUISystem;

// The wallet as the UI reads it: amounts by currency id and the gems.
class IUIWallet {
 public:
  virtual ~IUIWallet() = default;
  // False when the wallet has no currency of that id.
  virtual bool HasCurrency(const std::string& currencyId) = 0;
  virtual double GetAmount(const std::string& currencyId) = 0;
  virtual bool CanAffordCurrencyPrice(const std::string& currencyId, double amount) = 0;
  virtual int GetGems() = 0;
  virtual bool CanAffordPremiumPrice(int amount) = 0;
};

class UIResourcesService final : public IUIResourcesService {
 public:
  IUIWallet* _currenciesSystem = nullptr;
  cases::detectives::IDetectivesSystem* _detectivesSystem = nullptr;
  zentaro::builders::IBuildersService* _buildersService = nullptr;

  UIResourcesService() = default;
  explicit UIResourcesService(engine::Injector& injector) : lazy_(injector) {}
  std::string GetResource(eResource resource) override;
  int GetTotalDetectives();
  static std::string TransformEnumToCurrency(eResource resource) { return ResourceName(resource); }

 private:
  void Resolve();
  LazyResolver lazy_;
};

class UICurrenciesService final : public IUICurrenciesService {
 public:
  IUIWallet* _currenciesSystem = nullptr;
  zones::Secondary::IPremiumCurrencyUseCases* _premiumCurrencyUseCases = nullptr;

  UICurrenciesService() = default;
  explicit UICurrenciesService(engine::Injector& injector) : lazy_(injector) {}
  bool HasEnoughResource(eResource resource, double amount) override;
  bool HasEnoughNonPremiumResource(eResource resource, double amount);
  void SpendGems(int amount, const std::string& itemType, const std::string& itemId, std::function<void()> onSuccess,
                 std::function<void()> onFail) override;

 private:
  void Resolve();
  LazyResolver lazy_;
};

class UITutorialsService final : public IUITutorialsService {
 public:
  cases::Secondary::ITutorialsSystem* _tutorialsSystem = nullptr;

  UITutorialsService() = default;
  explicit UITutorialsService(engine::Injector& injector) : lazy_(injector) {}
  bool TryStartTutorialsOnMainMenuShow() override { return TryStart(); }
  bool TryStartTutorialsOnMenuShowFinished() override { return TryStart(); }

 private:
  bool TryStart();
  LazyResolver lazy_;
};

// What the UI reads of the player's level beyond the number.
class IUIPlayerLevelProgress {
 public:
  virtual ~IUIPlayerLevelProgress() = default;
  virtual float GetCurrentProgress() = 0;
  virtual bool HasPrizesToGive() = 0;
  using OnPrizes = std::function<void(const std::vector<core::GachaPrizesModel>& prizes)>;
  // Exactly one of the two runs, once the server has answered; the success hears what the
  // level's draw gave (none when the claim drew nothing).
  virtual void TryToGivePrize(OnPrizes onSuccess, std::function<void()> onError) = 0;
};

class UIPlayerLevelService final : public IUIPlayerLevelService {
 public:
  zones::Secondary::IPlayerLevelSystem* _playerLevelSystem = nullptr;
  IUIPlayerLevelProgress* _progress = nullptr;
  VexmoorUISystem* _uiSystem = nullptr;
  cases::Secondary::ITutorialsSystem* _tutorialsSystem = nullptr;
  // The prize-draw screen, which reveals what the level's draw gave.
  IGachaMenuShower* _gachaMenu = nullptr;
  // Shows and hides the loading popup around the claim.
  std::function<Sequence()> showLoading, hideLoading;

  UIPlayerLevelService() = default;
  explicit UIPlayerLevelService(engine::Injector& injector) : lazy_(injector) {}
  int GetCurrentLevel() override;
  float GetCurrentProgress() override;
  void GivePlayerLevelPrize() override;
  bool CanShowLevelUpPopup() override;

 private:
  void Resolve();
  void OfferNextPrize();
  LazyResolver lazy_;
};

// A manager's looks and texts: the icon of its effect by its type in lower case, the effect's
// value text, its portrait, name and description.
class UIManagersUtils {
 public:
  using SpritePtr = std::shared_ptr<const engine::Sprite>;
  using Record = game::models::GameManagerStaticModel;
  static constexpr const char* HOUR_SHORT_KEY = "CM_HOUR_SHORT";
  static const std::map<std::string, std::string>& ManagerIcons();
  // The sprite name for a manager type, in any case; empty when the table has none.
  static std::string GetManagerIconName(const std::string& managerType);
  static SpritePtr GetEffectIcon(const Record& record, core::assets::IAssetProvider* assets);
  // "+25%" for INCOME and LAB_PROCESSING_SPEED, "2h" (hours) for OFFLINE, nothing for NO_ADS.
  static std::string GetEffectValue(const Record& record);
  static std::string GetEffectName(const Record& record);
  static SpritePtr GetPortrait(const Record& record, core::assets::IAssetProvider* assets);
  static std::string GetManagerName(const Record& record);
  static std::string GetDescription(const Record& record);
};

// The save port: the game system saves, not forced.
class UISaveService final : public IUISaveService {
 public:
  explicit UISaveService(game::GameSystem* gameSystem) : gameSystem_(gameSystem) {}
  explicit UISaveService(engine::Injector& injector);
  void Save() override;

 private:
  game::GameSystem* gameSystem_ = nullptr;
  LazyResolver lazy_;
};

}  // namespace zentaro::vexmoor::ui
