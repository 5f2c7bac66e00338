/*
 * Turns static pack, manager and spin records, together with the live game systems, into the text,
 * colours and sprites the shop shows, and carries out its purchases and draws. The service looks
 * its collaborators up once, on first use, and the menu model and widget models then read them
 * through a pointer to that one set. Lists are built afresh at each request, and entries whose
 * record is missing are logged and left out. Buying forwards to the in-app system, with a sale id
 * when a sale is bought. A draw runs as a chain: loading popup, claim, popup hidden, prizes shown.
 */
#include "ui/screens/shop/ShopModels.h"

#include <algorithm>
#include <cctype>

#include "economy/Secondary.h"
#include "game/root/Settings.h"
#include "economy/managers/Managers.h"
#include "game/models/VexmoorGameStaticModel.h"
#include "kernel/assets/AssetProvider.h"
#include "kernel/data/records/CoreDynamicRecords.h"
#include "kernel/util/Extensions.h"
#include "kernel/util/Texts.h"
#include "platform/log/Log.h"
#include "server/economy/Sales.h"
#include "server/economy/Spins.h"
#include "ui/screens/common/Popups.h"
#include "ui/screens/common/UIServices.h"
#include "zones/engine/builders/Builders.h"

namespace zentaro::vexmoor::ui {

using core::Texts;
using game::models::GameManagerStaticModel;
using game::models::VexmoorInAppStaticModel;

namespace {

// Bounds-checked read that gives null past the end. The result points into the vector, so it must
// be used before the vector changes.
template <class T>
const T* At(const std::vector<T>& values, size_t index) {
  return index < values.size() ? &values[index] : nullptr;
}

// A pack's slot names the currency the server grants: its builders are "builders", which the
// player's builder counter shows as BUILDER.
bool ParsePackResource(const std::string& id, eResource& resource) {
  // The regular names are tried first; only an id that fails there is compared with the one
  // special spelling. On a false return the output must not be used.
  if (ParseResource(id, resource)) return true;
  std::string lower;
  // The cast to unsigned char is needed because std::tolower has undefined behaviour for negative
  // values, which a plain char can hold. Lowering the case makes "Builders" and "BUILDERS" match
  // too.
  for (char c : id) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower != "builders") return false;
  resource = eResource::BUILDER;
  return true;
}

// The two lists are read separately, and one that is too short counts as 0. With min {1, 2} and
// max {3}, index 0 gives "1-3" and index 1 gives "2-0".
std::string Range(const std::vector<int32_t>& min, const std::vector<int32_t>& max, size_t index) {
  const int32_t* low = At(min, index);
  const int32_t* high = At(max, index);
  return std::to_string(low ? *low : 0) + "-" + std::to_string(high ? *high : 0);
}

}  // namespace

// ---- services ----

void ShopServices::Resolve(engine::Injector& in) {
  staticModel = in.TryResolve<game::models::VexmoorGameStaticModel>();
  inApps = in.TryResolve<inapps::IVexmoorInAppsSystem>();
  availability = in.TryResolve<inapps::InAppAvailabilityUseCases>();
  sales = in.TryResolve<sales::IVexmoorSalesSystem>();
  salesUseCases = in.TryResolve<sales::UISalesUseCases>();
  managers = in.TryResolve<economy::managers::IManagersSystem>();
  builders = in.TryResolve<zentaro::builders::IBuildersService>();
  spins = in.TryResolve<spins::ISpinsSystem>();
  videos = in.TryResolve<IUIVideosService>();
  assets = in.TryResolve<core::assets::IAssetProvider>();
  colors = in.TryResolve<zones::Secondary::IColorLibrary>();
}

SpritePtr ShopServices::Sprite(const std::string& name) const { return core::assets::SpriteToShow(assets, name); }

// Without a colour library the answer is opaque white, so text and backgrounds still get a usable
// colour.
engine::Color ShopServices::Color(const std::string& key) const {
  return colors ? colors->GetAssociatedColor(key) : engine::Color{1, 1, 1, 1};
}

std::string ShopServices::Price(const std::string& inAppId) const {
  return inApps ? inApps->GetInAppPriceById(inAppId) : std::string();
}

// ---- reward lines ----

ManagerShopRewardWidgetModel::ManagerShopRewardWidgetModel(const GameManagerStaticModel& manager,
                                                           const ShopServices& services)
    : manager_(&manager), services_(&services) {}

SpritePtr ManagerShopRewardWidgetModel::Icon() const { return UIManagersUtils::GetEffectIcon(*manager_, services_->assets); }
std::string ManagerShopRewardWidgetModel::Value() const { return UIManagersUtils::GetEffectValue(*manager_); }
engine::Color ManagerShopRewardWidgetModel::ValueColor() const { return services_->Color("manager_shop_reward"); }
std::string ManagerShopRewardWidgetModel::Name() const { return UIManagersUtils::GetEffectName(*manager_); }

// The icon's name is built from the resource's name, so each resource a pack can grant needs a
// sprite that follows the "icon_" pattern. The text colour below depends on a "text_" key in the
// same way.
SpritePtr ResourceShopRewardWidgetModel::Icon() const {
  return services_->Sprite(game::FormatWith("icon_{0}", ResourceName(resource_)));
}
std::string ResourceShopRewardWidgetModel::Value() const { return core::IntExtensions::ToDotSeparated(amount_, "N0"); }
engine::Color ResourceShopRewardWidgetModel::ValueColor() const {
  return services_->Color("text_" + ResourceName(resource_));
}
// Gems get an empty name, so their line shows only the icon and the amount; the others are looked
// up in the RESOURCES texts.
std::string ResourceShopRewardWidgetModel::Name() const {
  return resource_ == eResource::GEMS ? std::string() : Texts::Get(ResourceName(resource_), "RESOURCES");
}

// Managers come first, then resource slots, one model for each entry that can be read. A pack with
// two managers, one of them unknown, and three valid slots gives four lines.
ShopRewardModels ShopRewardWidgetModelUtils::CreateModels(const VexmoorInAppStaticModel& pack) {
  // Only an object built from an injector enters here, and only once: resetting the optional makes
  // later calls reuse what own_ already holds.
  if (injector_) {
    own_.Resolve(*injector_);
    injector_.reset();
  }
  ShopRewardModels models;
  if (pack.managers)
    for (const std::string& id : *pack.managers) {
      // Without static data no manager can be found, so each id is logged and skipped while the
      // resource slots below are still handled.
      const GameManagerStaticModel* manager = services_->staticModel ? services_->staticModel->GetManager(id) : nullptr;
      if (!manager) {
        engine::Log::Error("#UI# Couldn't find manager with id " + id);
        continue;
      }
      models.push_back(std::make_shared<ManagerShopRewardWidgetModel>(*manager, *services_));
    }
  for (int32_t i = 0; i < pack.GetResourcesCount(); ++i) {
    const std::string* id = pack.GetResourceType(i);
    eResource resource{};
    // The null test must stay first, since ParsePackResource takes a reference to the string. One
    // bad slot costs only its own line, not the whole pack.
    if (!id || !ParsePackResource(*id, resource)) {
      engine::Log::Error("#UI# Couldn't parse to eResource " + (id ? *id : std::string()));
      continue;
    }
    models.push_back(std::make_shared<ResourceShopRewardWidgetModel>(resource, pack.GetResourceAmount(i), *services_));
  }
  return models;
}

// ---- packs and sales ----

std::string ShopOfferWidgetModel::InAppId() const { return pack_->id; }
SpritePtr ShopOfferWidgetModel::Illustration() const {
  return services_->Sprite(game::FormatWith("Vexmoor/UI/Sales/{0}", pack_->icon));
}
std::string ShopOfferWidgetModel::Title() const { return Texts::Get(pack_->localizationKey, "SALES"); }
engine::Color ShopOfferWidgetModel::TitleBackgroundColor() const { return services_->Color(pack_->color); }
std::string ShopOfferWidgetModel::Price() const { return services_->Price(pack_->id); }
// The helper is a temporary, but the models it returns point at *services_ and not at the helper,
// so they stay valid after it is gone.
ShopRewardModels ShopOfferWidgetModel::Rewards() const { return ShopRewardWidgetModelUtils(*services_).CreateModels(*pack_); }
// The figure comes straight from the pack record and is not worked out from any price: a whole
// number 40 there gives "-40%".
std::string ShopOfferWidgetModel::DiscountPercentage() const {
  return "-" + std::to_string(pack_->fakePercentDiscount) + "%";
}

SaleShopTimeOfferWidgetModel::SaleShopTimeOfferWidgetModel(const VexmoorInAppStaticModel& pack,
                                                           const core::data::SaleDynamicModel& sale,
                                                           const ShopServices& services)
    : ShopOfferWidgetModel(pack, services), sale_(std::make_unique<core::data::SaleDynamicModel>(sale)) {}

// Defined here and not in the header because destroying the unique_ptr needs the full
// SaleDynamicModel type, which the header only declares.
SaleShopTimeOfferWidgetModel::~SaleShopTimeOfferWidgetModel() = default;

// Asks the sales system at each call, so the countdown moves although the sale is a copy. Without
// a sales system the time left counts as 0.
std::string SaleShopTimeOfferWidgetModel::RemainingTime() const {
  const int32_t left = services_->sales ? services_->sales->GetSaleTimeLeft(*sale_) : 0;
  return core::IntExtensions::ToShortReadableTime(left);
}

const std::string& SaleShopTimeOfferWidgetModel::SaleId() const { return sale_->id; }

// ---- managers, gems, builders ----

// The pack that hires this manager and nothing else.
std::string ShopManagerWidgetModel::InAppId() const {
  if (!services_->staticModel) return {};
  // Any pack with a second manager or a resource slot is passed over: one that hires this manager
  // and also grants gems does not match. The first match in the container's order wins, and what
  // is returned is its key. With no match the id is empty.
  for (const auto& [id, pack] : services_->staticModel->inApps)
    if (pack && pack->managers && pack->managers->size() == 1 && pack->managers->front() == manager_->id &&
        pack->GetResourcesCount() == 0)
      return id;
  return {};
}
// Asks the managers system each time, so an existing model reports the new state after a purchase.
// Without that system nobody counts as hired.
bool ShopManagerWidgetModel::IsPurchased() const {
  return services_->managers && services_->managers->HasManager(manager_->id);
}
SpritePtr ShopManagerWidgetModel::Illustration() const { return UIManagersUtils::GetPortrait(*manager_, services_->assets); }
std::string ShopManagerWidgetModel::Name() const { return UIManagersUtils::GetManagerName(*manager_); }
std::string ShopManagerWidgetModel::Description() const { return UIManagersUtils::GetDescription(*manager_); }
SpritePtr ShopManagerWidgetModel::EffectIcon() const { return UIManagersUtils::GetEffectIcon(*manager_, services_->assets); }
std::string ShopManagerWidgetModel::EffectValue() const { return UIManagersUtils::GetEffectValue(*manager_); }
// The text key is the manager's type, so managers of one type share this name, unlike the reward
// line, which asks UIManagersUtils for it.
std::string ShopManagerWidgetModel::EffectName() const { return Texts::Get(manager_->type, "MANAGERS"); }
// InAppId searches the packs again for each call, so a price costs a full pass over them in the
// worst case.
std::string ShopManagerWidgetModel::Price() const { return services_->Price(InAppId()); }
std::string ShopManagerWidgetModel::DynamicWidgetModelId() const { return manager_->id; }

std::string ShopGemsWidgetModel::InAppId() const { return pack_->id; }
std::string ShopGemsWidgetModel::Price() const { return services_->Price(pack_->id); }
// Reads the first resource slot only, so a gem pack must keep its gems in slot 0.
std::string ShopGemsWidgetModel::GemsAmount() const {
  return core::IntExtensions::ToDotSeparated(pack_->GetResourceAmount(0), "N0");
}
SpritePtr ShopGemsWidgetModel::Icon() const { return services_->Sprite(pack_->icon); }

std::string ShopBuildersWidgetModel::InAppId() const { return pack_->id; }
std::string ShopBuildersWidgetModel::Price() const { return services_->Price(pack_->id); }
// Counts the builders the player has now, which lets the same model show the new number after a
// purchase. A missing service gives 0 here and in TotalBuilders.
int ShopBuildersWidgetModel::BuildersBought() const {
  return services_->builders ? static_cast<int>(services_->builders->Builders().size()) : 0;
}
int ShopBuildersWidgetModel::TotalBuilders() const {
  return services_->builders ? services_->builders->MaxBuilders() : 0;
}
SpritePtr ShopBuildersWidgetModel::Icon() const { return services_->Sprite(pack_->icon); }

// ---- draws ----

std::string GachaContentWidgetModel::Quantity() const {
  const auto& s = spin_->Model().StaticModel();
  return Range(s.MinTokenQuantity(), s.MaxTokenQuantity(), index_);
}
std::string GachaContentWidgetModel::Tokens() const {
  const auto& s = spin_->Model().StaticModel();
  return Range(s.MinTokenAmount(), s.MaxTokenAmount(), index_);
}
// An index past the token types gives an empty name, where Quantity and Tokens would show 0 for
// the missing bounds.
std::string GachaContentWidgetModel::Name() const {
  const std::string* type = At(spin_->Model().StaticModel().TokenType(), index_);
  return type ? Texts::Get(*type, "SPINS") : std::string();
}

ShopBaseGachaWidgetModel::ShopBaseGachaWidgetModel(spins::ISpinController& spin, const ShopServices& services)
    : spin_(&spin), services_(&services) {
  // The token types decide how many content lines there are: three types give indexes 0 to 2. Each
  // line keeps only the spin and its index and reads its text when asked, but the number of lines
  // is fixed from here on.
  const size_t count = spin.Model().StaticModel().TokenType().size();
  for (size_t i = 0; i < count; ++i) content_.push_back(std::make_shared<GachaContentWidgetModel>(spin, i));
}
std::string ShopBaseGachaWidgetModel::Id() const { return spin_->Model().StaticModel().Id(); }
// The spin's localization key takes the suffix "_TITLE" in the SPINS texts, so a key FOO needs an
// entry FOO_TITLE.
std::string ShopBaseGachaWidgetModel::Title() const {
  return Texts::Get(spin_->Model().StaticModel().LocalizationKey() + "_TITLE", "SPINS");
}
SpritePtr ShopBaseGachaWidgetModel::Icon() const { return services_->Sprite(spin_->Model().StaticModel().IconName()); }

// The timer and the draw exclude each other: the time shows exactly while the spin is not
// available.
bool ShopTimedGachaWidgetModel::MustShowTimer() const { return !spin_->IsAvailable(); }
std::string ShopTimedGachaWidgetModel::RemainingTime() const {
  return core::FloatExtensions::ToShortReadableTime(spin_->Model().TimeLeftForAvailability());
}

double ShopGachaGemsWidgetModel::Price() const { return static_cast<double>(spin_->Model().StaticModel().Gems()); }

// ---- the menu model ----

ShopManagerModels ShopMenuModel::CreateManagerModels() {
  ShopManagerModels models;
  if (!services_->staticModel) return models;
  // The no-ads manager is listed if the videos service reports it as visible or as already held,
  // so it does not vanish from the shop once bought. Without that service it is left out.
  const bool noAdsOffered = services_->videos && (services_->videos->HasNoAdsVisible() || services_->videos->HasNoAds());
  for (const auto& [id, record] : services_->staticModel->managers) {
    // Hired managers are not filtered out here; their models report it through IsPurchased.
    if (!record) continue;
    if (record->id == NO_ADS_MANAGER && !noAdsOffered) continue;
    models.push_back(std::make_shared<ShopManagerWidgetModel>(*record, *services_));
  }
  return models;
}

// Goes through the fixed id list, so packs appear in that order whatever the order of the game
// data. With no static data each id is logged and the list is empty.
ShopOfferModels ShopMenuModel::CreateOfferModels() {
  ShopOfferModels models;
  for (const char* id : PACK_INAPP_IDS) {
    const VexmoorInAppStaticModel* pack = services_->staticModel ? services_->staticModel->GetVexmoorInApp(id) : nullptr;
    if (!pack) {
      engine::Log::Error(std::string("#UI# No inApp found with id ") + id);
      continue;
    }
    // Unlike a missing record, an unavailable pack is normal and is skipped without a log. If the
    // availability check itself is missing, no pack is offered.
    if (!services_->availability || !services_->availability->IsInAppAvailable(pack)) continue;
    models.push_back(std::make_shared<ShopOfferWidgetModel>(*pack, *services_));
  }
  return models;
}

ShopTimeOfferModels ShopMenuModel::CreateTimeOfferModels() {
  ShopTimeOfferModels models;
  if (!services_->salesUseCases) return models;
  // The list is asked for anew on each call, so a sale that has ended or begun since the last one
  // is reflected when the offers are listed again.
  for (const core::data::SaleDynamicModel* sale : services_->salesUseCases->GetActiveSales()) {
    if (!sale) continue;
    const VexmoorInAppStaticModel* pack =
        services_->staticModel ? services_->staticModel->GetVexmoorInApp(sale->in_app) : nullptr;
    if (!pack) {
      engine::Log::Error("#UI# Couldn't find inapp with id " + sale->in_app);
      continue;
    }
    // The model takes its own copy of the sale but only points at the pack, which belongs to the
    // static data.
    models.push_back(std::make_shared<SaleShopTimeOfferWidgetModel>(*pack, *sale, *services_));
  }
  return models;
}

// Gem packs go through no availability check: each id that has a record is listed, in the order of
// the id array.
ShopGemsModels ShopMenuModel::CreateGemsModels() {
  ShopGemsModels models;
  for (const char* id : GEMS_INAPP_IDS) {
    const VexmoorInAppStaticModel* pack = services_->staticModel ? services_->staticModel->GetVexmoorInApp(id) : nullptr;
    if (!pack) {
      engine::Log::Error(std::string("#UI# Couldn't find gem inapp with id ") + id);
      continue;
    }
    models.push_back(std::make_shared<ShopGemsWidgetModel>(*pack, *services_));
  }
  return models;
}

std::shared_ptr<IShopBuildersWidgetModel> ShopMenuModel::BuildersWidgetModel() {
  const VexmoorInAppStaticModel* pack =
      services_->staticModel ? services_->staticModel->GetVexmoorInApp(BUILDER_IN_APP) : nullptr;
  if (!pack) {
    engine::Log::Error(std::string("#UI# No inApp found with id ") + BUILDER_IN_APP);
    return nullptr;
  }
  return std::make_shared<ShopBuildersWidgetModel>(*pack, *services_);
}

// Shared by the five draws: finds the spin's controller and wraps it in the requested model, whose
// constructor must take a spin and the services. Being defined in this source file, the template
// can be used only here.
template <class TModel>
std::shared_ptr<TModel> ShopMenuModel::SpinModel(const char* spinId) {
  spins::ISpinController* spin = services_->spins ? services_->spins->GetSpin(spinId) : nullptr;
  if (!spin) {
    engine::Log::Error(std::string("#UI# Spin with id ") + spinId + " doesn't exist");
    return nullptr;
  }
  return std::make_shared<TModel>(*spin, *services_);
}

std::shared_ptr<IShopTimedGachaWidgetModel> ShopMenuModel::GetFreeGachaModel() {
  return SpinModel<ShopTimedGachaWidgetModel>(FREE_GACHA_SPIN_ID);
}
std::shared_ptr<IShopTimedGachaWidgetModel> ShopMenuModel::GetVideoGachaModel() {
  return SpinModel<ShopTimedGachaWidgetModel>(VIDEO_GACHA_SPIN_ID);
}
std::shared_ptr<IShopGachaGemsWidgetModel> ShopMenuModel::GetAllGachaModel() {
  return SpinModel<ShopGachaGemsWidgetModel>(MIX_SPIN);
}
std::shared_ptr<IShopGachaGemsWidgetModel> ShopMenuModel::GetLabGachaModel() {
  return SpinModel<ShopGachaGemsWidgetModel>(LAB_SPIN);
}
std::shared_ptr<IShopGachaGemsWidgetModel> ShopMenuModel::GetInspectorGachaModel() {
  return SpinModel<ShopGachaGemsWidgetModel>(INSPECTOR_SPIN);
}

// ---- the services ----

std::string UIShopFormatService::GetBuildersTitleFormat() { return Texts::Get("UI_BUILDERS_SHOP_TITLE", "UI"); }

UIShopService::UIShopService(engine::Injector& injector) : injector_(injector) {}

void UIShopService::Resolve() {
  // Two cases leave early: the lookup has already been made, or the service was built from ready
  // collaborators and has no injector.
  if (resolved_ || !injector_) return;
  // The lookup is made once. A collaborator that could not be found at that moment stays missing
  // for the life of the service.
  resolved_ = true;
  services_.Resolve(*injector_);
  // A popup or gacha menu that was set beforehand is kept; the injector only fills empty places.
  // The same goes for refreshHeader below.
  if (!_loadingPopup) _loadingPopup = injector_->TryResolve<LoadingPopupController>();
  if (!_gachaMenu) _gachaMenu = injector_->TryResolve<IGachaMenuShower>();
  if (!refreshHeader)
    if (auto* header = injector_->TryResolve<economy::Secondary::IHeader>())
      refreshHeader = [header](eResource resource) { header->Refresh(static_cast<economy::eResource>(resource)); };
}

const ShopServices& UIShopService::Services() {
  Resolve();
  return services_;
}

// Each call makes a new model, but they all point at this service's services_, so the service must
// outlive them.
std::shared_ptr<IShopMenuModel> UIShopService::CreateShopMenuModel() {
  Resolve();
  return std::make_shared<ShopMenuModel>(services_);
}

void UIShopService::BuyInApp(const std::string& inAppId, Callback onSuccess, Callback onFail, Callback onCancel) {
  Resolve();
  // Without a store the failure is reported within this call, before it returns, so a caller must
  // have its own state ready beforehand.
  if (!services_.inApps) {
    engine::Log::Error("#UI# No store to buy " + inAppId + " in");
    if (onFail) onFail();
    return;
  }
  // The empty second argument marks a purchase without a sale; PurchaseSale puts the sale's id
  // there.
  services_.inApps->PurchaseInApp(inAppId, "", std::move(onSuccess), std::move(onFail), std::move(onCancel));
}

void UIShopService::PurchaseSale(const std::string& inAppId, Callback onSuccess, Callback onFail, Callback onCancel) {
  Resolve();
  // The caller knows only the pack, so the sale is found by matching in_app among the active ones.
  // If two active sales name the same pack, the first in the list is bought. The id is copied, so
  // it no longer depends on the sale record.
  std::string saleId;
  if (services_.salesUseCases)
    for (const core::data::SaleDynamicModel* sale : services_.salesUseCases->GetActiveSales())
      if (sale && sale->in_app == inAppId) {
        saleId = sale->id;
        break;
      }
  // If the sale has run out since the offer was drawn, the purchase fails; it does not fall back
  // to buying the pack without its sale.
  if (saleId.empty() || !services_.inApps) {
    engine::Log::Error("#UI# No sale of " + inAppId + " to buy");
    if (onFail) onFail();
    return;
  }
  services_.inApps->PurchaseInApp(inAppId, saleId, std::move(onSuccess), std::move(onFail), std::move(onCancel));
}

void UIShopService::SpinGacha(const std::string& spinId, Callback onSuccess, Callback onFail) {
  Resolve();
  // Captures the id and the callbacks by value because it may run after SpinGacha has returned,
  // once the popup is open. It also captures this, so the service must still exist then.
  auto claim = [this, spinId, onSuccess, onFail] {
    // Without a popup a fresh sequence takes its place, so the callers below can append their next
    // step in the same way in both cases.
    auto hideLoading = [this]() -> Sequence {
      return _loadingPopup ? _loadingPopup->HideMenu() : engine::tween::TweenManager::Default().NewSequence();
    };
    if (!services_.spins) {
      engine::Log::Error("#UI# No spins to draw " + spinId + " from");
      // Failure is reported after the popup has been hidden, so a message opened by onFail does
      // not compete with it. The refused claim below follows the same order.
      hideLoading().AppendCallback([onFail] {
        if (onFail) onFail();
      });
      return;
    }
    services_.spins->ClaimSpin(
        spinId,
        [this, hideLoading, onSuccess](const std::vector<core::GachaPrizesModel>& prizes) {
          // The gem counter is refreshed for each successful draw, paid or not, and before the
          // popup starts to hide.
          if (refreshHeader) refreshHeader(eResource::GEMS);
          // The prizes appear once the popup is gone; the caller goes on at once.
          hideLoading().AppendCallback([this, prizes] {
            if (_gachaMenu) _gachaMenu->ShowPrizes(prizes);
          });
          if (onSuccess) onSuccess();
        },
        [hideLoading, onFail] {
          hideLoading().AppendCallback([onFail] {
            if (onFail) onFail();
          });
        });
  };
  // With no popup to wait for, the claim starts within this call; otherwise it starts only when
  // the sequence from ShowMenu reaches it.
  if (!_loadingPopup) {
    claim();
    return;
  }
  _loadingPopup->ShowMenu().AppendCallback(std::move(claim));
}

}  // namespace zentaro::vexmoor::ui
