/*
 * Describes the shop as small read-only interfaces for the widgets, with implementations that
 * point at static records and at a shared set of services. The shop service owns that set and
 * creates the menu model, which acts as its own provider for managers, packs, draws and gems.
 * Since the models keep plain pointers, the service and the game data must outlive them. Purchases
 * and draws go back through the service and report by callback, after which the widgets read the
 * same models again or ask for new lists.
 */
#pragma once
// The shop's model layer: thin widget models over one static record and the live domain state
// (each member is read again at every call, so a refresh after a purchase or a draw shows the
// new state), the shop menu model that provides every list the shop shows, and the shop
// service through which the screen buys packs and runs prize draws.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kernel/data/records/GachaPrizesModel.h"
#include "platform/resources/Sprite.h"
#include "ui/framework/game/GameWidgets.h"
#include "ui/framework/game/UIPorts.h"

namespace zentaro::core::assets {
class IAssetProvider;
}
namespace zentaro::builders {
class IBuildersService;
}
namespace zentaro::vexmoor::game::models {
class VexmoorGameStaticModel;
struct GameManagerStaticModel;
struct VexmoorInAppStaticModel;
}  // namespace zentaro::vexmoor::game::models
namespace zentaro::vexmoor::economy::managers {
class IManagersSystem;
}
namespace zentaro::vexmoor::inapps {
class IVexmoorInAppsSystem;
class InAppAvailabilityUseCases;
}  // namespace zentaro::vexmoor::inapps
namespace zentaro::vexmoor::sales {
class IVexmoorSalesSystem;
class UISalesUseCases;
}  // namespace zentaro::vexmoor::sales
namespace zentaro::vexmoor::spins {
class ISpinController;
class ISpinsSystem;
}  // namespace zentaro::vexmoor::spins
namespace zentaro::core::data {
struct SaleDynamicModel;
}
namespace zentaro::vexmoor::zones::Secondary {
class IColorLibrary;
}

namespace zentaro::vexmoor::ui {

// Declared ahead of its definition further down.
class IUIShopFormatService;

// What the shop's models read, resolved once by the shop service; any of them may be missing
// (a missing one reads as nothing: no price, no manager hired, no builders).
struct ShopServices {
  // None of these pointers is owned; the struct can be copied freely, and a copy refers to the
  // same systems.
  game::models::VexmoorGameStaticModel* staticModel = nullptr;
  inapps::IVexmoorInAppsSystem* inApps = nullptr;
  inapps::InAppAvailabilityUseCases* availability = nullptr;
  sales::IVexmoorSalesSystem* sales = nullptr;
  sales::UISalesUseCases* salesUseCases = nullptr;
  economy::managers::IManagersSystem* managers = nullptr;
  zentaro::builders::IBuildersService* builders = nullptr;
  spins::ISpinsSystem* spins = nullptr;
  IUIVideosService* videos = nullptr;
  core::assets::IAssetProvider* assets = nullptr;
  zones::Secondary::IColorLibrary* colors = nullptr;

  // Fills each pointer from the injector, overwriting what was there.
  void Resolve(engine::Injector& injector);
  std::shared_ptr<const engine::Sprite> Sprite(const std::string& name) const;
  // Falls back to opaque white when there is no colour library.
  engine::Color Color(const std::string& key) const;
  // Gives the store's price text for the pack, or an empty string without a store. The text comes
  // from the store system, so it is not a number to calculate with.
  std::string Price(const std::string& inAppId) const;
};

using SpritePtr = std::shared_ptr<const engine::Sprite>;

// ---- one line of a pack's contents ----

class IShopRewardWidgetModel {
 public:
  virtual ~IShopRewardWidgetModel() = default;
  // Together the four members make one line: a picture, a coloured value and a name, which may be
  // empty, as it is for gems.
  virtual SpritePtr Icon() const = 0;
  virtual std::string Value() const = 0;
  virtual engine::Color ValueColor() const = 0;
  virtual std::string Name() const = 0;
};
using ShopRewardModels = std::vector<std::shared_ptr<IShopRewardWidgetModel>>;

// Shows a manager by its effect, not its portrait: icon, value and name come from the effect
// helpers in UIManagersUtils.
class ManagerShopRewardWidgetModel final : public IShopRewardWidgetModel {
 public:
  ManagerShopRewardWidgetModel(const game::models::GameManagerStaticModel& manager, const ShopServices& services);
  SpritePtr Icon() const override;
  std::string Value() const override;
  engine::Color ValueColor() const override;
  std::string Name() const override;

 private:
  const game::models::GameManagerStaticModel* manager_;
  const ShopServices* services_;
};

class ResourceShopRewardWidgetModel final : public IShopRewardWidgetModel {
 public:
  // The resource and the amount are copied in, so unlike the manager line this one does not depend
  // on the pack record after construction.
  ResourceShopRewardWidgetModel(eResource resource, int32_t amount, const ShopServices& services)
      : resource_(resource), amount_(amount), services_(&services) {}
  SpritePtr Icon() const override;
  std::string Value() const override;
  engine::Color ValueColor() const override;
  std::string Name() const override;

 private:
  eResource resource_;
  int32_t amount_;
  const ShopServices* services_;
};

// The reward lines of a pack: its managers first, then its resource slots.
class ShopRewardWidgetModelUtils {
 public:
  // The models point at `services`, which must outlive them.
  explicit ShopRewardWidgetModelUtils(const ShopServices& services) : services_(&services) {}
  // Over collaborators of its own, looked up at the first use.
  explicit ShopRewardWidgetModelUtils(engine::Injector& injector) : injector_(injector), services_(&own_) {}
  // Not const, because the first call on an object built from an injector performs the lookup. An
  // entry that can't be read is logged and left out, so the result may be shorter than the pack's
  // contents.
  ShopRewardModels CreateModels(const game::models::VexmoorInAppStaticModel& pack);

 private:
  // Holds a value only between construction from an injector and the first CreateModels call,
  // which empties it.
  std::optional<engine::Injector> injector_;
  // With the injector constructor the created models point in here, so this object has to outlive
  // them and stay at its address.
  ShopServices own_;
  // Points either at the caller's services or at own_. A copy of the object would carry the same
  // address over, not that of its own member.
  const ShopServices* services_;
};

// ---- the purchasable entries ----

class IShopOfferWidgetModel : public IDynamicWidgetModel {
 public:
  // The id a buy button passes on to the shop service. The time offer uses the same pack id, and
  // the service finds the matching sale from it.
  virtual std::string InAppId() const = 0;
  virtual SpritePtr Illustration() const = 0;
  virtual std::string Title() const = 0;
  virtual engine::Color TitleBackgroundColor() const = 0;
  virtual std::string Price() const = 0;
  virtual ShopRewardModels Rewards() const = 0;
  virtual std::string DiscountPercentage() const = 0;
};

// The virtual base is needed because SaleShopTimeOfferWidgetModel also inherits
// ShopOfferWidgetModel. With one shared IShopOfferWidgetModel, the members implemented there serve
// this interface as well; without it the class would have two such bases, and this one's members
// would stay abstract.
class IShopTimeOfferWidgetModel : public virtual IShopOfferWidgetModel {
 public:
  virtual std::string RemainingTime() const = 0;
};

// Works for a plain pack and as the base of the time offer, which adds only the sale and its
// remaining time. It must keep its interface as a virtual base for that to compile.
class ShopOfferWidgetModel : public virtual IShopOfferWidgetModel {
 public:
  ShopOfferWidgetModel(const game::models::VexmoorInAppStaticModel& pack, const ShopServices& services)
      : pack_(&pack), services_(&services) {}
  std::string InAppId() const override;
  SpritePtr Illustration() const override;
  std::string Title() const override;
  engine::Color TitleBackgroundColor() const override;
  std::string Price() const override;
  ShopRewardModels Rewards() const override;
  std::string DiscountPercentage() const override;
  // Pack ids tell the entries of a list apart. The time offer inherits this, so two sales of the
  // same pack would carry the same id.
  std::string DynamicWidgetModelId() const override { return InAppId(); }

 protected:
  // Belongs to the game's static data and is not copied, so the record must stay in place while
  // the model exists.
  const game::models::VexmoorInAppStaticModel* pack_;
  const ShopServices* services_;
};

// Keeps a copy of its sale: a reply may replace the player's sale records at any time.
class SaleShopTimeOfferWidgetModel final : public ShopOfferWidgetModel, public IShopTimeOfferWidgetModel {
 public:
  SaleShopTimeOfferWidgetModel(const game::models::VexmoorInAppStaticModel& pack, const core::data::SaleDynamicModel& sale,
                               const ShopServices& services);
  // Declared here and defined in the source file, because SaleDynamicModel is incomplete at this
  // point and the unique_ptr could not delete it.
  ~SaleShopTimeOfferWidgetModel() override;
  std::string RemainingTime() const override;
  const std::string& SaleId() const;

 private:
  // Held by pointer so that this header gets by with a forward declaration of the sale type.
  std::unique_ptr<core::data::SaleDynamicModel> sale_;
};

class IShopManagerWidgetModel : public IDynamicWidgetModel {
 public:
  virtual std::string InAppId() const = 0;
  // Read live, so the widget can switch from its price to the hired state on a refresh, without a
  // new model.
  virtual bool IsPurchased() const = 0;
  virtual SpritePtr Illustration() const = 0;
  virtual std::string Name() const = 0;
  virtual std::string Description() const = 0;
  virtual SpritePtr EffectIcon() const = 0;
  virtual std::string EffectValue() const = 0;
  virtual std::string EffectName() const = 0;
  virtual std::string Price() const = 0;
};

class ShopManagerWidgetModel final : public IShopManagerWidgetModel {
 public:
  ShopManagerWidgetModel(const game::models::GameManagerStaticModel& manager, const ShopServices& services)
      : manager_(&manager), services_(&services) {}
  // Searched for in the packs and not stored, as a manager's record does not name its pack. Empty
  // when no pack hires just this manager, so a caller has to allow for that.
  std::string InAppId() const override;
  bool IsPurchased() const override;
  SpritePtr Illustration() const override;
  std::string Name() const override;
  std::string Description() const override;
  SpritePtr EffectIcon() const override;
  std::string EffectValue() const override;
  std::string EffectName() const override;
  std::string Price() const override;
  // Uses the manager's id and not the pack's: it exists for each manager, while the pack id may be
  // empty.
  std::string DynamicWidgetModelId() const override;

 private:
  const game::models::GameManagerStaticModel* manager_;
  const ShopServices* services_;
};

class IShopGemsWidgetModel : public IDynamicWidgetModel {
 public:
  virtual std::string InAppId() const = 0;
  virtual std::string Price() const = 0;
  // Formatted text taken from the pack's first resource slot.
  virtual std::string GemsAmount() const = 0;
  virtual SpritePtr Icon() const = 0;
};

class ShopGemsWidgetModel final : public IShopGemsWidgetModel {
 public:
  ShopGemsWidgetModel(const game::models::VexmoorInAppStaticModel& pack, const ShopServices& services)
      : pack_(&pack), services_(&services) {}
  std::string InAppId() const override;
  std::string Price() const override;
  std::string GemsAmount() const override;
  SpritePtr Icon() const override;
  std::string DynamicWidgetModelId() const override { return InAppId(); }

 private:
  const game::models::VexmoorInAppStaticModel* pack_;
  const ShopServices* services_;
};

// Unlike the offers, managers and gems, this has no dynamic widget id, because the shop shows one
// builders entry and not a list.
class IShopBuildersWidgetModel {
 public:
  virtual ~IShopBuildersWidgetModel() = default;
  virtual std::string InAppId() const = 0;
  virtual std::string Price() const = 0;
  // The number of builders the player has now, counted from the builders service. It pairs with
  // TotalBuilders to fill the title format: 2 of 5 puts 2 in "{0}" and 5 in "{1}".
  virtual int BuildersBought() const = 0;
  virtual int TotalBuilders() const = 0;
  virtual SpritePtr Icon() const = 0;
};

class ShopBuildersWidgetModel final : public IShopBuildersWidgetModel {
 public:
  ShopBuildersWidgetModel(const game::models::VexmoorInAppStaticModel& pack, const ShopServices& services)
      : pack_(&pack), services_(&services) {}
  std::string InAppId() const override;
  std::string Price() const override;
  int BuildersBought() const override;
  int TotalBuilders() const override;
  SpritePtr Icon() const override;

 private:
  const game::models::VexmoorInAppStaticModel* pack_;
  const ShopServices* services_;
};

// ---- the prize draws ----

class IGachaContentWidgetModel {
 public:
  virtual ~IGachaContentWidgetModel() = default;
  // A range as text, lowest and highest joined by a hyphen, such as "1-3". Tokens has the same
  // form over the token amounts.
  virtual std::string Quantity() const = 0;
  virtual std::string Tokens() const = 0;
  virtual std::string Name() const = 0;
};
using GachaContentModels = std::vector<std::shared_ptr<IGachaContentWidgetModel>>;

class IShopBaseGachaWidgetModel {
 public:
  virtual ~IShopBaseGachaWidgetModel() = default;
  virtual std::string Id() const = 0;
  virtual std::string Title() const = 0;
  virtual SpritePtr Icon() const = 0;
  // Returned by reference, so it is valid only as long as the model. The same lines come back at
  // each call; only their text is read anew.
  virtual const GachaContentModels& Content() const = 0;
};

// A draw that costs no gems and is held back by a timer. The free and the video draw both use it,
// and the spin id tells them apart. The virtual base lets ShopBaseGachaWidgetModel supply the
// common members.
class IShopTimedGachaWidgetModel : public virtual IShopBaseGachaWidgetModel {
 public:
  virtual bool MustShowTimer() const = 0;
  virtual std::string RemainingTime() const = 0;
  // Gives the common part as the base type, so code that shows the title, icon and contents can
  // serve timed and gem draws alike.
  virtual IShopBaseGachaWidgetModel& GachaModel() = 0;
};

// A draw paid for in gems. The price is an amount of gems, not a store price, which is why it is a
// number here and text in the pack models.
class IShopGachaGemsWidgetModel : public virtual IShopBaseGachaWidgetModel {
 public:
  virtual double Price() const = 0;
  virtual IShopBaseGachaWidgetModel& GachaModel() = 0;
};

class GachaContentWidgetModel final : public IGachaContentWidgetModel {
 public:
  GachaContentWidgetModel(spins::ISpinController& spin, size_t index) : spin_(&spin), index_(index) {}
  std::string Quantity() const override;
  std::string Tokens() const override;
  std::string Name() const override;

 private:
  spins::ISpinController* spin_;
  size_t index_;
};

// Holds what the two kinds of draw share. It reads the spin through its controller and never
// claims it; the claim goes through the shop service by id.
class ShopBaseGachaWidgetModel : public virtual IShopBaseGachaWidgetModel {
 public:
  ShopBaseGachaWidgetModel(spins::ISpinController& spin, const ShopServices& services);
  std::string Id() const override;
  std::string Title() const override;
  SpritePtr Icon() const override;
  const GachaContentModels& Content() const override { return content_; }

 protected:
  // A plain pointer to a controller that the spins system handed out, so the model is valid only
  // while that controller exists.
  spins::ISpinController* spin_;
  const ShopServices* services_;
  GachaContentModels content_;
};

// The base class supplies the common members through the virtual base and this class adds only the
// timer. It inherits the constructor, which is what allows SpinModel to build either kind with the
// same two arguments.
class ShopTimedGachaWidgetModel final : public ShopBaseGachaWidgetModel, public IShopTimedGachaWidgetModel {
 public:
  using ShopBaseGachaWidgetModel::ShopBaseGachaWidgetModel;
  // True while the spin can't be drawn. Availability is asked for at each call, so a refresh after
  // a claim brings the timer back.
  bool MustShowTimer() const override;
  std::string RemainingTime() const override;
  IShopBaseGachaWidgetModel& GachaModel() override { return *this; }
};

class ShopGachaGemsWidgetModel final : public ShopBaseGachaWidgetModel, public IShopGachaGemsWidgetModel {
 public:
  using ShopBaseGachaWidgetModel::ShopBaseGachaWidgetModel;
  double Price() const override;
  // Returns the object itself, not a copy, so the reference must not be kept longer than the
  // model.
  IShopBaseGachaWidgetModel& GachaModel() override { return *this; }
};

// ---- the menu model and its providers ----

using ShopOfferModels = std::vector<std::shared_ptr<IShopOfferWidgetModel>>;
using ShopTimeOfferModels = std::vector<std::shared_ptr<IShopTimeOfferWidgetModel>>;
using ShopManagerModels = std::vector<std::shared_ptr<IShopManagerWidgetModel>>;
using ShopGemsModels = std::vector<std::shared_ptr<IShopGemsWidgetModel>>;

class IShopManagerWidgetModelsProvider {
 public:
  virtual ~IShopManagerWidgetModelsProvider() = default;
  // Builds new models on each call, so a widget that holds an earlier list keeps its old models
  // until it is given the new one.
  virtual ShopManagerModels CreateManagerModels() = 0;
};

class IShopOfferWidgetModelsProvider {
 public:
  virtual ~IShopOfferWidgetModelsProvider() = default;
  virtual ShopOfferModels CreateOfferModels() = 0;
  // Kept apart from the packs because its entries come from the player's active sales and not from
  // a fixed list, so it may be empty at one call and filled at the next.
  virtual ShopTimeOfferModels CreateTimeOfferModels() = 0;
};

// A draw whose spin the game data lacks has no model (null); its widget stays hidden.
class IShopGachaWidgetModelsProvider {
 public:
  virtual ~IShopGachaWidgetModelsProvider() = default;
  // The five getters differ only in the spin asked for and in the kind of model returned: timed
  // for these first two, gem-priced for the rest.
  virtual std::shared_ptr<IShopTimedGachaWidgetModel> GetFreeGachaModel() = 0;
  virtual std::shared_ptr<IShopTimedGachaWidgetModel> GetVideoGachaModel() = 0;
  virtual std::shared_ptr<IShopGachaGemsWidgetModel> GetAllGachaModel() = 0;
  virtual std::shared_ptr<IShopGachaGemsWidgetModel> GetLabGachaModel() = 0;
  virtual std::shared_ptr<IShopGachaGemsWidgetModel> GetInspectorGachaModel() = 0;
};

class IShopGemsWidgetModelsProvider {
 public:
  virtual ~IShopGemsWidgetModelsProvider() = default;
  virtual ShopGemsModels CreateGemsModels() = 0;
};

class IShopMenuModel {
 public:
  virtual ~IShopMenuModel() = default;
  // The providers are returned by reference and never null. In ShopMenuModel they are the model
  // itself, so they last exactly as long as it does.
  virtual IShopManagerWidgetModelsProvider& ManagersProvider() = 0;
  virtual IShopOfferWidgetModelsProvider& OffersProvider() = 0;
  // Null when the game data has no builders pack.
  virtual std::shared_ptr<IShopBuildersWidgetModel> BuildersWidgetModel() = 0;
  virtual IShopGachaWidgetModelsProvider& GachasProvider() = 0;
  virtual IShopGemsWidgetModelsProvider& GemsProvider() = 0;
};

// One object plays the menu model and its four providers. It holds no lists: each request reads
// the services again, which is why listing the packs again after a purchase gives the current
// offers.
class ShopMenuModel final : public IShopMenuModel,
                            public IShopManagerWidgetModelsProvider,
                            public IShopOfferWidgetModelsProvider,
                            public IShopGachaWidgetModelsProvider,
                            public IShopGemsWidgetModelsProvider {
 public:
  // The order here is the order in the shop. Each id needs a pack in the game data, and the pack
  // must also pass the availability check to be shown.
  static constexpr const char* PACK_INAPP_IDS[] = {"starter_pack", "advanced_pack", "pro_pack", "master_pack"};
  // Also listed in this order, but without an availability check: a record in the game data is
  // enough.
  static constexpr const char* GEMS_INAPP_IDS[] = {"zent1gems",  "zent5gems",  "zent10gems",
                                                   "zent20gems", "zent50gems", "zent100gems"};
  static constexpr const char* BUILDER_IN_APP = "builder";
  // The spin ids must match those the spins system knows; an id it lacks is logged and gives a
  // null model, not an exception.
  static constexpr const char* FREE_GACHA_SPIN_ID = "FREE_SPIN";
  static constexpr const char* VIDEO_GACHA_SPIN_ID = "VIDEO_SPIN";
  static constexpr const char* MIX_SPIN = "MIX_SPIN";
  static constexpr const char* LAB_SPIN = "LAB_SPIN";
  static constexpr const char* INSPECTOR_SPIN = "INSPECTOR_SPIN";
  // Compared with the manager record's id. This one manager is listed only when the videos service
  // says that removing ads is on offer or already bought.
  static constexpr const char* NO_ADS_MANAGER = "NO_ADS";

  explicit ShopMenuModel(const ShopServices& services) : services_(&services) {}

  IShopManagerWidgetModelsProvider& ManagersProvider() override { return *this; }
  IShopOfferWidgetModelsProvider& OffersProvider() override { return *this; }
  std::shared_ptr<IShopBuildersWidgetModel> BuildersWidgetModel() override;
  IShopGachaWidgetModelsProvider& GachasProvider() override { return *this; }
  IShopGemsWidgetModelsProvider& GemsProvider() override { return *this; }

  ShopManagerModels CreateManagerModels() override;
  ShopOfferModels CreateOfferModels() override;
  ShopTimeOfferModels CreateTimeOfferModels() override;
  std::shared_ptr<IShopTimedGachaWidgetModel> GetFreeGachaModel() override;
  std::shared_ptr<IShopTimedGachaWidgetModel> GetVideoGachaModel() override;
  std::shared_ptr<IShopGachaGemsWidgetModel> GetAllGachaModel() override;
  std::shared_ptr<IShopGachaGemsWidgetModel> GetLabGachaModel() override;
  std::shared_ptr<IShopGachaGemsWidgetModel> GetInspectorGachaModel() override;
  ShopGemsModels CreateGemsModels() override;

 private:
  // Defined in the source file, where its calls also are; a use from another file would not link.
  template <class TModel>
  std::shared_ptr<TModel> SpinModel(const char* spinId);
  const ShopServices* services_;
};

// ---- the services ----

class IUIShopFormatService {
 public:
  virtual ~IUIShopFormatService() = default;
  // "{0}" builders bought, "{1}" the total.
  virtual std::string GetBuildersTitleFormat() = 0;
};

class UIShopFormatService final : public IUIShopFormatService {
 public:
  std::string GetBuildersTitleFormat() override;
};

// Shows the reveal of drawn prizes (the prize-draw screen's controller).
class IGachaMenuShower {
 public:
  virtual ~IGachaMenuShower() = default;
  virtual Sequence ShowPrizes(const std::vector<core::GachaPrizesModel>& prizes) = 0;
};

class IUIShopService {
 public:
  using Callback = std::function<void()>;
  virtual ~IUIShopService() = default;
  // Exactly which callback runs depends on the outcome: cancelling has its own, so a caller can
  // tell it from a failure. With no store, onFail is the one called.
  virtual void BuyInApp(const std::string& inAppId, Callback onSuccess, Callback onFail, Callback onCancel) = 0;
  virtual std::shared_ptr<IShopMenuModel> CreateShopMenuModel() = 0;
  virtual void PurchaseSale(const std::string& inAppId, Callback onSuccess, Callback onFail, Callback onCancel) = 0;
  // Has no cancel callback. On success the caller is told at once, while the popup is still
  // closing; on failure it is told after the popup has closed.
  virtual void SpinGacha(const std::string& spinId, Callback onSuccess, Callback onFail) = 0;
};

class LoadingPopupController;

class UIShopService final : public IUIShopService {
 public:
  // What the draw shows around the server's answer; each may be missing.
  LoadingPopupController* _loadingPopup = nullptr;
  // Not owned, and filled from the injector only if still null. Without it a draw still succeeds
  // and reports success, but its prizes are not revealed.
  IGachaMenuShower* _gachaMenu = nullptr;
  // Called with GEMS after a successful draw. When it comes from the injector it converts the
  // resource to the header's enum by a plain cast, so the two enums have to agree in their numeric
  // values.
  std::function<void(eResource)> refreshHeader;

  // Only stores the injector. The lookup waits for the first call, so systems registered after
  // construction are still found.
  explicit UIShopService(engine::Injector& injector);
  // For tests: the collaborators given.
  explicit UIShopService(ShopServices services) : services_(std::move(services)), resolved_(true) {}

  void BuyInApp(const std::string& inAppId, Callback onSuccess, Callback onFail, Callback onCancel) override;
  std::shared_ptr<IShopMenuModel> CreateShopMenuModel() override;
  // The sale of that pack that the player holds now.
  void PurchaseSale(const std::string& inAppId, Callback onSuccess, Callback onFail, Callback onCancel) override;
  void SpinGacha(const std::string& spinId, Callback onSuccess, Callback onFail) override;
  // Performs the lookup first if needed, then returns the service's own set by reference; whoever
  // keeps it depends on the service's lifetime.
  const ShopServices& Services();

 private:
  // Called at the start of each public operation; after the first time it returns at once.
  void Resolve();
  // The single set that each model made by this service points at, so the service must stay at its
  // address while such models exist.
  ShopServices services_;
  std::optional<engine::Injector> injector_;
  // Starts out true for a service built from ready collaborators, so Resolve leaves those
  // untouched.
  bool resolved_ = false;
};

}  // namespace zentaro::vexmoor::ui
