/*
 * Answers the UI's questions about resources, gems, tutorials, player level, managers and saving
 * by asking the game's systems. The services find their collaborators lazily through Resolve or a
 * similar first step, and most answer with a neutral value such as 0 or false when one is missing.
 * The longest path is the level prize: the loading popup shows, the claim runs, the popup hides,
 * and the prize screen reveals the result. The manager helpers are stateless and derive icons and
 * texts from a record.
 */
#include "ui/screens/common/UIServices.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fmt/format.h>

#include "economy/managers/Managers.h"
#include "game/models/VexmoorGameRecords.h"
#include "kernel/assets/AssetProvider.h"
#include "kernel/util/Extensions.h"
#include "kernel/util/MoneyUtils.h"
#include "kernel/util/Texts.h"
#include "platform/log/Log.h"
#include "ui/framework/game/VexmoorUISystem.h"
#include "ui/screens/shop/ShopModels.h"

namespace zentaro::vexmoor::ui {

using core::MoneyUtils;
using core::VexmoorExtensionUtils;
using zones::Secondary::eManagerType;

// Only null pointers are looked up, so collaborators assigned by hand survive. The public methods
// call this before they touch any of them.
void UIResourcesService::Resolve() {
  lazy_.Once([this](engine::Injector& in) {
    if (!_currenciesSystem) _currenciesSystem = in.TryResolve<IUIWallet>();
    if (!_detectivesSystem) _detectivesSystem = in.TryResolve<cases::detectives::IDetectivesSystem>();
    if (!_buildersService) _buildersService = in.TryResolve<zentaro::builders::IBuildersService>();
  });
}

int UIResourcesService::GetTotalDetectives() {
  Resolve();
  return _detectivesSystem ? static_cast<int>(_detectivesSystem->Detectives().size()) : 0;
}

std::string UIResourcesService::GetResource(eResource resource) {
  Resolve();
  switch (resource) {
    case eResource::MONEY: {
      const double money = _currenciesSystem ? _currenciesSystem->GetAmount(ResourceName(eResource::MONEY)) : 0.0;
      return MoneyUtils::ToReadableMoney(money, MoneyUtils::FORMAT::A, true);
    }
    case eResource::GEMS:
      return core::IntExtensions::ToDotSeparated(_currenciesSystem ? _currenciesSystem->GetGems() : 0, "N0");
    // Idle builders against all of them: one idle out of three reads "1/3", and with no builders
    // service "0/0".
    case eResource::BUILDER: {
      const size_t idle = _buildersService ? _buildersService->IdleBuilders().size() : 0;
      const size_t all = _buildersService ? _buildersService->Builders().size() : 0;
      return fmt::format("{0}/{1}", idle, all);
    }
    case eResource::DETECTIVES: {
      int free = 0;
      if (_detectivesSystem)
        for (const auto* d : _detectivesSystem->Detectives())
          if (d && d->GetDetectiveModel().SceneId().empty()) ++free;
      return fmt::format("{0}/{1}", free, GetTotalDetectives());
    }
    case eResource::PRESTIGE:
      return "3";
    default:
      return "?";
  }
}

void UICurrenciesService::Resolve() {
  lazy_.Once([this](engine::Injector& in) {
    if (!_currenciesSystem) _currenciesSystem = in.TryResolve<IUIWallet>();
    if (!_premiumCurrencyUseCases) _premiumCurrencyUseCases = in.TryResolve<zones::Secondary::IPremiumCurrencyUseCases>();
  });
}

// Gems take their own path because their price is a whole number; other resources go on to the
// wallet's currencies with the amount unchanged.
bool UICurrenciesService::HasEnoughResource(eResource resource, double amount) {
  Resolve();
  if (resource == eResource::GEMS) {
    // NaN and infinity are refused here, since converting them to int below would be undefined.
    if (!_currenciesSystem || !std::isfinite(amount)) return false;
    // The price is truncated: 9.99 gems cost 9.
    const double whole = std::trunc(amount);
    // A price beyond the int range cannot be converted either, so 3000000000 counts as
    // unaffordable. A negative price is raised to 0 in the next step instead of being refused.
    if (whole > std::numeric_limits<int>::max()) return false;
    return _currenciesSystem->CanAffordPremiumPrice(static_cast<int>(std::max(whole, 0.0)));
  }
  return HasEnoughNonPremiumResource(resource, amount);
}

// A currency the wallet does not know is answered with false before any price is compared, even
// for an amount of 0.
bool UICurrenciesService::HasEnoughNonPremiumResource(eResource resource, double amount) {
  Resolve();
  const std::string id = ResourceName(resource);
  if (!_currenciesSystem || !_currenciesSystem->HasCurrency(id)) return false;
  return _currenciesSystem->CanAffordCurrencyPrice(id, amount);
}

void UICurrenciesService::SpendGems(int amount, const std::string& itemType, const std::string& itemId,
                                    std::function<void()> onSuccess, std::function<void()> onFail) {
  Resolve();
  // The failure callback runs at once here, so a caller waiting for one of the two answers is not
  // left hanging. Otherwise both callbacks are handed over, and the use cases decide when to call
  // them.
  if (!_premiumCurrencyUseCases) {
    engine::Log::Error("#UI# No gem spending is installed");
    if (onFail) onFail();
    return;
  }
  _premiumCurrencyUseCases->SpendGems(amount, itemType, itemId, std::move(onSuccess), std::move(onFail));
}


// The result says whether a tutorial is running after the attempt, not whether this call started
// it: one already under way also gives true.
bool UITutorialsService::TryStart() {
  lazy_.Once([this](engine::Injector& in) {
    if (!_tutorialsSystem) _tutorialsSystem = in.TryResolve<cases::Secondary::ITutorialsSystem>();
  });
  if (!_tutorialsSystem) return false;
  _tutorialsSystem->TryStartAnyTutorial();
  return _tutorialsSystem->IsAnyTutorialRunning();
}

void UIPlayerLevelService::Resolve() {
  lazy_.Once([this](engine::Injector& in) {
    if (!_playerLevelSystem) _playerLevelSystem = in.TryResolve<zones::Secondary::IPlayerLevelSystem>();
    if (!_progress) _progress = in.TryResolve<IUIPlayerLevelProgress>();
    if (!_uiSystem) _uiSystem = in.TryResolve<VexmoorUISystem>();
    if (!_tutorialsSystem) _tutorialsSystem = in.TryResolve<cases::Secondary::ITutorialsSystem>();
    if (!_gachaMenu) _gachaMenu = in.TryResolve<IGachaMenuShower>();
  });
}

int UIPlayerLevelService::GetCurrentLevel() {
  Resolve();
  return _playerLevelSystem ? _playerLevelSystem->CurrentLevel() : 1;
}

float UIPlayerLevelService::GetCurrentProgress() {
  Resolve();
  return _progress ? _progress->GetCurrentProgress() : 0.0f;
}

// A running tutorial or any stacked menu blocks the popup, but a missing tutorials or UI system
// does not. Without a progress source there is no known prize, so the answer is false.
bool UIPlayerLevelService::CanShowLevelUpPopup() {
  Resolve();
  if (_tutorialsSystem && _tutorialsSystem->IsAnyTutorialRunning()) return false;
  if (_uiSystem && !_uiSystem->MenusStack().empty()) return false;
  return _progress && _progress->HasPrizesToGive();
}

void UIPlayerLevelService::GivePlayerLevelPrize() {
  Resolve();
  // With no prize pending the claim would answer neither way and the loading popup would
  // stay up for ever: nothing is shown then.
  if (!_progress || !_progress->HasPrizesToGive()) {
    engine::Log::Warning("#UI# No player-level prize is pending; nothing to claim");
    return;
  }
  IUIPlayerLevelProgress* progress = _progress;
  // Copied so that the callbacks keep the same hide function even if the member is reassigned
  // before the answer comes. The callbacks also hold this service and the progress source as plain
  // pointers, so both must outlive the claim.
  auto hide = hideLoading;
  auto claim = [this, progress, hide] {
    progress->TryToGivePrize(
        [this, hide](const std::vector<core::GachaPrizesModel>& prizes) {
          // With no hide function an empty sequence stands in, so the reveal can be appended the
          // same way. Appending it makes the reveal wait until the popup has gone.
          Sequence s = hide ? hide() : engine::tween::TweenManager::Default().NewSequence();
          s.AppendCallback([this, prizes] {
            // Once the reveal closes, the main menu's return offers the next pending prize.
            if (!prizes.empty() && _gachaMenu) {
              _gachaMenu->ShowPrizes(prizes);
              return;
            }
            // Reached when the claim drew nothing or there is no prize screen. As no reveal will
            // close and lead back to the main menu, the next pending prize is offered from here.
            engine::Log::Error("PlayerLevel quest has no gacha associated");
            OfferNextPrize();
          });
        },
        [hide] {
          // A failed claim only takes the loading popup down; it neither retries nor offers
          // another prize.
          if (hide) hide();
        });
  };
  // The claim is appended to the show sequence, so the popup is up before an answer can try to
  // hide it. Without a show function the claim starts immediately.
  if (showLoading)
    showLoading().AppendCallback(claim);
  else
    claim();
}

// Several levels gained at once leave several prizes: each claim offers the next.
void UIPlayerLevelService::OfferNextPrize() {
  // Asks the full set of conditions again, since a tutorial or menu may have appeared during the
  // claim. If two prizes were pending and one was given, the popup returns for the second.
  if (!CanShowLevelUpPopup() || !_uiSystem || !_uiSystem->levelUpPopupController) return;
  _uiSystem->levelUpPopupController->Show();
}

// Keys must be lower case, because the lookup lowers the type before searching. The table is built
// on first use and lives until the program ends, so the returned reference stays valid.
const std::map<std::string, std::string>& UIManagersUtils::ManagerIcons() {
  static const std::map<std::string, std::string> icons = {
      {"no_ads", "icon_noads"},
      {"income", "icon_money"},
      {"offline", "icon_time2"},
      {"lab_processing_speed", "icon_speed"},
  };
  return icons;
}

std::string UIManagersUtils::GetManagerIconName(const std::string& managerType) {
  std::string lower = managerType;
  // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
  // char may hold. "INCOME" becomes "income" and finds "icon_money".
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  auto it = ManagerIcons().find(lower);
  return it == ManagerIcons().end() ? std::string() : it->second;
}

UIManagersUtils::SpritePtr UIManagersUtils::GetEffectIcon(const Record& record, core::assets::IAssetProvider* assets) {
  const std::string name = GetManagerIconName(record.type);
  // A type the table lacks shows the manager's own picture.
  return core::assets::SpriteToShow(assets, name.empty() ? record.iconName : name);
}

std::string UIManagersUtils::GetEffectValue(const Record& record) {
  // Worked out up front because it serves both the percentage types and the fallback for an
  // unknown type.
  const std::string percentage = VexmoorExtensionUtils::ToPercentageOptionalDecimalsWithPrefix(record.value, "+", 2);
  for (const eManagerType type : {eManagerType::NO_ADS, eManagerType::INCOME, eManagerType::LAB_PROCESSING_SPEED,
                                  eManagerType::OFFLINE}) {
    // The names are compared exactly, so case matters here, unlike in the icon lookup. A type in
    // another case can find its icon yet fall through to the error below.
    if (economy::managers::ManagerTypeName(type) != record.type) continue;
    switch (type) {
      case eManagerType::NO_ADS: return {};
      // Offline time is a number of hours, not a share: a value of 2 gives "2" followed by the
      // localised short word for hours.
      case eManagerType::OFFLINE:
        return VexmoorExtensionUtils::ToDotSeparatedOptionalDecimals(record.value, 2) +
               core::Texts::Get(HOUR_SHORT_KEY, "COMMON");
      default: return percentage;
    }
  }
  // An unknown type is logged, but the screen still gets the value as a percentage.
  engine::Log::Error("#UI# Couldn't parse manager type " + record.type);
  return percentage;
}

// The type itself is the text key, so a new manager type needs an entry under that exact name in
// the MANAGERS texts.
std::string UIManagersUtils::GetEffectName(const Record& record) { return core::Texts::Get(record.type, "MANAGERS"); }

UIManagersUtils::SpritePtr UIManagersUtils::GetPortrait(const Record& record, core::assets::IAssetProvider* assets) {
  return core::assets::SpriteToShow(assets, record.iconName);
}

// The name and the description share one base key: "ANNA" would look up "ANNA_TITLE" here and
// "ANNA_DESC" below.
std::string UIManagersUtils::GetManagerName(const Record& record) {
  return core::Texts::Get(record.localizationKey + "_TITLE", "MANAGERS");
}

std::string UIManagersUtils::GetDescription(const Record& record) {
  return core::Texts::Get(record.localizationKey + "_DESC", "MANAGERS");
}

UISaveService::UISaveService(engine::Injector& injector) : lazy_(injector) {}

// A game system passed to the other constructor is used as it is; otherwise it is looked up on
// saving. If none is found, the call does nothing and reports nothing.
void UISaveService::Save() {
  lazy_.Once([this](engine::Injector& in) {
    if (!gameSystem_) gameSystem_ = in.TryResolve<game::GameSystem>();
  });
  if (gameSystem_) gameSystem_->Save(false);
}

}  // namespace zentaro::vexmoor::ui
