/*
 * Turns running sales into what the player sees and passes a purchase back to the game.
 * UISalesService joins a sale's record with its static information and its pack into models, which
 * copy the record but ask the sales system for the time left at each call. SaleMenuController
 * gives such a model to SaleMenu, shows it, and hides it again after a purchase ends either way.
 * SaleMenusPort opens the same popup and arranges a callback for when it closes. Models and
 * service hold plain pointers to the game's systems, which must outlive them.
 */
#include "ui/screens/offers/Sales.h"

#include "game/models/VexmoorGameStaticModel.h"
#include "game/root/Settings.h"
#include "kernel/assets/AssetProvider.h"
#include "kernel/data/dynamic/GameDynamicModel.h"
#include "kernel/util/Extensions.h"
#include "kernel/util/Texts.h"
#include "platform/log/Log.h"
#include "ui/screens/common/WidgetHelpers.h"

namespace zentaro::vexmoor::ui {
namespace {

// Shared by the popup and the main menu widget, so both word the time alike. Without a sales
// system the time left counts as 0.
std::string TimeLeftText(sales::IVexmoorSalesSystem* salesSystem, const core::data::SaleDynamicModel& sale) {
  return core::IntExtensions::ToShortReadableTime(salesSystem ? salesSystem->GetSaleTimeLeft(sale) : 0);
}

// The pack's slots, then its managers.
std::vector<SaleRewardModel> RewardsOf(const game::models::VexmoorInAppStaticModel& pack) {
  // A slot with no type or with the type "none" is empty and is skipped. Slots of 5 "gems" and
  // "none" plus a manager "ann" give {gems, 5} and {ann, 0}.
  std::vector<SaleRewardModel> rewards;
  for (int32_t i = 0; i < pack.GetResourcesCount(); ++i)
    if (const std::string* type = pack.GetResourceType(i); type && *type != "none")
      rewards.push_back({*type, pack.GetResourceAmount(i)});
  // The amount 0 is what makes SaleRewardModel::Text show a plain name instead of a count.
  if (pack.managers)
    for (const std::string& manager : *pack.managers) rewards.push_back({manager, 0});
  return rewards;
}

}  // namespace

// A sale with the key "SPRING" is looked up as "SPRING_MAIN".
std::string UISalesUtils::GetSaleMainMenuName(const game::models::GameSaleInfoStaticModel& saleInfo) {
  return core::Texts::Get(saleInfo.localizationKey + "_MAIN", "SALES");
}

std::string SaleRewardModel::Text() const {
  if (amount == 0) return core::Texts::Get(id + "_NAME", "SALES");
  // One of a thing reads in the singular where the sheet has it ("+1 builder").
  const auto* texts = core::Texts::Localization();
  // Amount 1 of "GEM" uses "GEM_ONE" if the sheet has it; amount 3, a missing entry or no loaded
  // texts falls back to "GEM". The number is put in front in either case.
  const std::string key = amount == 1 && texts && texts->Has(id + "_ONE", "SALES") ? id + "_ONE" : id;
  return "+" + std::to_string(amount) + " " + core::Texts::Get(key, "SALES");
}

// ---- models ----------------------------------------------------------------------------

SaleMenuModel::SaleMenuModel(const core::data::SaleDynamicModel& sale, const game::models::GameSaleInfoStaticModel& saleInfo,
                             const game::models::VexmoorInAppStaticModel& pack, std::vector<SaleRewardModel> rewards,
                             sales::IVexmoorSalesSystem* salesSystem, inapps::IVexmoorInAppsSystem* inApps,
                             core::assets::IAssetProvider* assets)
    : sale_(sale),
      icon_(saleInfo.icon),
      packId_(pack.id),
      packKey_(pack.localizationKey),
      discount_(pack.fakePercentDiscount),
      rewards_(std::move(rewards)),
      salesSystem_(salesSystem),
      inApps_(inApps),
      assets_(assets) {}

std::string SaleMenuModel::Name() const { return core::Texts::Get(packKey_, "SALES"); }

std::shared_ptr<const engine::Sprite> SaleMenuModel::Icon() const {
  // The icon is only the variable part of the sprite's name: "spring" becomes
  // "Vexmoor/UI/Sales/sale_spring".
  return core::assets::SpriteToShow(assets_, game::FormatWith(UISalesUtils::SALE_MENU_ICON_FORMAT, icon_));
}

std::string SaleMenuModel::RemaningTime() const { return TimeLeftText(salesSystem_, sale_); }

// Must come from the same source as RemaningTime, since the screen rewrites the text only when
// this number changes.
int32_t SaleMenuModel::SecondsLeft() const { return salesSystem_ ? salesSystem_->GetSaleTimeLeft(sale_) : 0; }

std::string SaleMenuModel::RealPrice() const { return inApps_ ? inApps_->GetInAppPriceById(packId_) : std::string(); }

std::string SaleMenuModel::DiscountedPercentage() const {
  // A discount of 30 reads "-30%". The figure is only displayed; no price is computed from it
  // here.
  return game::FormatWith("-{0}%", std::to_string(discount_));
}

std::shared_ptr<const engine::Sprite> MainMenuSaleWidgetModel::Icon() const {
  return core::assets::SpriteToShow(assets_, game::FormatWith(UISalesUtils::MAIN_MENU_ICON_FORMAT, icon_));
}

std::string MainMenuSaleWidgetModel::RemainingTime() const { return TimeLeftText(salesSystem_, sale_); }

int32_t MainMenuSaleWidgetModel::SecondsLeft() const { return salesSystem_ ? salesSystem_->GetSaleTimeLeft(sale_) : 0; }

// A sale with exactly 0 seconds left is already over.
bool MainMenuSaleWidgetModel::IsAvailable() const { return salesSystem_ && salesSystem_->GetSaleTimeLeft(sale_) > 0; }

// ---- the service ---------------------------------------------------------------------

UISalesService::UISalesService(engine::Injector& injector)
    : _salesSystem(injector.TryResolve<sales::IVexmoorSalesSystem>()),
      _gameStaticModel(injector.TryResolve<game::models::IVexmoorGameStaticModel>()),
      _gameDynamicModel(injector.TryResolve<core::data::IGameDynamicModel>()),
      inApps_(injector.TryResolve<inapps::IVexmoorInAppsSystem>()),
      assets_(injector.TryResolve<core::assets::IAssetProvider>()),
      _salesUseCases(injector.TryResolve<sales::UISalesUseCases>()) {}

std::vector<SaleModelPtr> UISalesService::CreateMainMenuSaleWidgetModels() {
  std::vector<SaleModelPtr> models;
  if (!_salesUseCases) return models;
  for (const core::data::SaleDynamicModel* sale : _salesUseCases->GetActiveSales()) {
    // A sale without static information still gets its widget model, just with an empty icon name,
    // whereas GetSaleMenuModel refuses such a sale.
    const auto* info = _gameStaticModel ? _gameStaticModel->GetSaleInfo(sale->id) : nullptr;
    models.push_back(std::make_shared<MainMenuSaleWidgetModel>(*sale, info ? info->icon : std::string(), _salesSystem, assets_));
  }
  return models;
}

std::shared_ptr<ISaleMenuModel> UISalesService::GetSaleMenuModel(const std::string& saleId) {
  // Each lookup runs only if the one before it found something, so a non-null pack proves that the
  // sale, its information and the static model exist too. That is why one test below covers all
  // three dereferences.
  const auto* sale = _gameDynamicModel ? _gameDynamicModel->GetSale(saleId) : nullptr;
  const auto* info = sale && _gameStaticModel ? _gameStaticModel->GetSaleInfo(sale->id) : nullptr;
  const auto* pack = info ? _gameStaticModel->GetVexmoorInApp(info->inApp) : nullptr;
  if (!pack) {
    engine::Log::Error("#UI# No sale, sale information or pack for the sale " + saleId);
    return nullptr;
  }
  return std::make_shared<SaleMenuModel>(*sale, *info, *pack, RewardsOf(*pack), _salesSystem, inApps_, assets_);
}

void UISalesService::PurchaseSale(const std::string& saleId, std::function<void()> onSuccess, std::function<void()> onFail) {
  const auto* sale = _gameDynamicModel ? _gameDynamicModel->GetSale(saleId) : nullptr;
  if (!sale || !_salesSystem) {
    engine::Log::Error("#UI# There is no sale " + saleId + " to buy");
    // The caller waits for one of its callbacks, so a purchase that can't start reports failure at
    // once. The test matters because calling an empty std::function throws.
    if (onFail) onFail();
    return;
  }
  _salesSystem->PurchaseSale(*sale, std::move(onSuccess), std::move(onFail));
}

// ---- the screen ----------------------------------------------------------------------

void SaleMenu::Refresh(bool) {
  if (!_data) return;
  SetText(_nameLabel, _data->Name());
  std::string rewards;
  // The line break goes in front of each reward but the first, so the text neither starts nor ends
  // with an empty line.
  for (const SaleRewardModel& reward : _data->ShopRewardWidgetModels()) rewards += (rewards.empty() ? "" : "\n") + reward.Text();
  SetText(_rewardsLabel, rewards);
  if (auto* picture = _picture.Get()) {
    picture->sprite = _data->Icon();
    // Has to follow the sprite's assignment, as the native size is that of the sprite shown.
    picture->SetNativeSize();
  }
  // Notes the seconds the label is about to show, so TickInternal compares against this sale and
  // not the one shown before.
  countdown_.shown = _data->SecondsLeft();
  SetText(_remainingTimeLabel, _data->RemaningTime());
  SetText(_realPriceLabel, _data->RealPrice());
  SetText(_discountedPriceLabel, _data->DiscountedPrice());
  SetText(_discountPercentageLabel, _data->DiscountedPercentage());
}

void SaleMenu::InitializeInternal() {
  VexmoorMenu::InitializeInternal();
  if (auto* b = _buyButton.Get()) b->Initialize();
}

void SaleMenu::DisposeInternal() {
  // Reverses InitializeInternal: the button goes first, the base menu last.
  if (auto* b = _buyButton.Get()) b->Dispose();
  VexmoorMenu::DisposeInternal();
}

void SaleMenu::SubscribeToEventsInternal() {
  VexmoorMenu::SubscribeToEventsInternal();
  // The listener captures this, so it must be removed while the menu still exists; the id is kept
  // for that.
  if (auto* b = _buyButton.Get()) clickListener_ = b->onClick.AddListener([this] { OnBuyButtonClicked(); });
}

void SaleMenu::UnSubscribeToEventsInternal() {
  if (auto* b = _buyButton.Get()) b->onClick.RemoveListener(clickListener_);
  clickListener_ = 0;
  VexmoorMenu::UnSubscribeToEventsInternal();
}

void SaleMenu::TickInternal(float deltaTime) {
  VexmoorMenu::TickInternal(deltaTime);
  if (!_data) return;
  // Ticks come many times a second, but the text is built again only when the whole seconds differ
  // from those shown.
  if (countdown_.Update(_data->SecondsLeft())) SetText(_remainingTimeLabel, _data->RemaningTime());
}

void SaleMenu::OnBuyButtonClicked() {
  if (_listener && _data) _listener->OnBuyButtonPurchased(*_data);
}

SaleMenuController::SaleMenuController(VexmoorMenu* menu, VexmoorUISystem* uiSystem, IUISalesService* service)
    : VexmoorMenuController(dynamic_cast<SaleMenu*>(menu), uiSystem), _uiSalesService(service) {
  // A menu of the wrong type turns into null in the cast and is reported here. A menu that was
  // null from the start is reported by Show instead.
  if (menu && !this->menu) engine::Log::Error("#UI# The scene's sale menu is not a SaleMenu");
  if (this->menu) {
    this->menu->SetListener(this);
    // alive_ is owned by the controller alone, so this weak pointer expires with it and the
    // listener then returns before touching this.
    std::weak_ptr<bool> alive = alive_;
    hideListener_ = this->menu->onHide.AddListener([this, alive](core::ui::Menu*) {
      if (alive.expired()) return;
      // Taken first: the callback may show the next sale.
      if (auto done = std::move(onHidden_)) {
        // A moved-from std::function has no guaranteed state, so it is emptied explicitly to keep
        // the callback to a single run. Doing this before the call preserves a new callback that
        // done() may set through OnNextHide.
        onHidden_ = nullptr;
        done();
      }
    });
  }
}

bool SaleMenuController::Show(const std::string& saleId) {
  if (!menu) {
    engine::Log::Info("#UI# The sale menu is not in this scene; nothing opens for sale " + saleId);
    return false;
  }
  auto model = _uiSalesService ? _uiSalesService->GetSaleMenuModel(saleId) : nullptr;
  if (!model) return false;
  // Data goes in before Refresh, which does nothing without it, and the menu is shown last so that
  // it opens already filled.
  menu->SetData(std::move(model));
  menu->SetListener(this);
  menu->Refresh(true);
  ShowMenu();
  return true;
}

void SaleMenuController::OnBuyButtonPurchased(ISaleMenuModel& model) {
  if (!_uiSalesService) return;
  // Failure closes the menu just as success does. Hiding it also triggers the callback left by
  // OnNextHide.
  _uiSalesService->PurchaseSale(model.Id(), [this] { HideMenu(); }, [this] { HideMenu(); });
}

// There is one slot: a new callback replaces a waiting one, and null cancels it.
void SaleMenuController::OnNextHide(std::function<void()> onHidden) { onHidden_ = std::move(onHidden); }

SaleMenusPort::SaleMenusPort(engine::Injector& injector)
    : ui_(injector.TryResolve<VexmoorUISystem>()), controller_(injector.TryResolve<SaleMenuController>()) {}

bool SaleMenusPort::HasCurrentMenuInStack() { return ui_ && ui_->HasCurrentMenuInStack(); }

bool SaleMenusPort::ShowSale(const std::string& saleId, std::function<void()> onHidden) {
  if (!controller_) return false;
  controller_->OnNextHide(std::move(onHidden));
  if (controller_->Show(saleId)) return true;
  // The sale didn't open, so its callback is withdrawn; otherwise the next hide of the menu would
  // run it for the wrong sale.
  controller_->OnNextHide(nullptr);
  return false;
}

}  // namespace zentaro::vexmoor::ui
