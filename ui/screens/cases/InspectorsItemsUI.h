/*
 * Defines the read side of the inspectors and items screens as interfaces with one implementation
 * each, so the widgets depend only on questions such as whether a card is locked. A service
 * creates a menu model for one scene or zone id, and the menu model creates the card models when
 * asked. Card models refer to live controllers and answer from their current state, while the
 * grouping is settled at the moment a list is built. After a change in groups, a new list has to
 * be requested. The controllers and services have to outlive the models that point to them.
 */
#pragma once
// What the inspectors and items screens read: one card per inspector of the bureau for a scene
// (in the order the scene's own, the won ones, the ones not won yet), the inspectors' move
// between scenes, and a zone's chief and items with their levels and bonuses.
#include <memory>
#include <string>
#include <vector>

#include "game/root/Settings.h"
#include "platform/di/DiContainer.h"
#include "ui/framework/game/UIPorts.h"
#include "ui/screens/cases/CasesUI.h"
#include "ui/screens/common/CurrencyWidget.h"

namespace zentaro::vexmoor::cases::inspectors {
// Forward declarations are enough here because the header only holds pointers and references to
// these classes; the source file includes their full definitions.
class InspectorsSystem;
class InspectorController;
}  // namespace zentaro::vexmoor::cases::inspectors
namespace zentaro::vexmoor::cases::items {
class IItemsSystem;
class IItemController;
}  // namespace zentaro::vexmoor::cases::items
namespace zentaro::vexmoor::zones::domain {
class VexmoorZoneController;
}
namespace zentaro::zones {
class IZonesSystem;
}

namespace zentaro::vexmoor::ui {

// ---- inspectors ----

// An inspector as the shared inspector texts read it.
class InspectorTexts final : public game::Secondary::IInspector {
 public:
  explicit InspectorTexts(const cases::inspectors::InspectorController& inspector) : inspector_(inspector) {}
  std::string LocalizationKey() const override;
  float CurrentBonus() const override;
  int Level() const override;
  bool IsMaxLevel() const override;

 private:
  // Only borrowed. The source file creates this adapter for a single call and keeps none, so the
  // reference is not left dangling there.
  const cases::inspectors::InspectorController& inspector_;
};

class IInspectorInfoWidgetModel {
 public:
  virtual ~IInspectorInfoWidgetModel() = default;
  // The flags are not exclusive: when the inspector is on the current scene, the general assigned
  // flag is true too. Readers have to test the narrower one first.
  virtual bool IsInspectorLocked() = 0;
  virtual bool IsInspectorAssigned() = 0;
  virtual bool IsInspectorAssignedInCurrentScene() = 0;
  virtual std::string InspectorName() = 0;
  virtual std::string InpectorDescription() = 0;
  // "UI_MAX" at the maximum level, else the level.
  virtual std::string InspectorLevel() = 0;
  virtual float InspectorLevelProgress() = 0;
  virtual SpritePtr InspectorPortrait() = 0;
  virtual std::string InspectorId() = 0;
};
using InspectorCardModelPtr = std::shared_ptr<IInspectorInfoWidgetModel>;

// Split from the menu model so that the displayer can ask for cards without knowing anything about
// scenes.
class IInspectorInfoWidgetModelService {
 public:
  virtual ~IInspectorInfoWidgetModelService() = default;
  virtual std::vector<InspectorCardModelPtr> GetModels() = 0;
};
class IInspectorsMenuModel : public IInspectorInfoWidgetModelService {
 public:
  // The scene was removed (its stage ended): no inspector can be placed there any more.
  virtual bool IsSceneGone() = 0;
};

// A view of one inspector as seen from one scene. Level, bonus and assignment are read on each
// call, so refreshing a card shows new values without building a new model.
class InspectorInfoWidgetModel final : public IInspectorInfoWidgetModel {
 public:
  InspectorInfoWidgetModel(core::assets::IAssetProvider* assets, const cases::inspectors::InspectorController& inspector,
                           std::string sceneId)
      : _assetProvider(assets), _inspector(inspector), _sceneId(std::move(sceneId)) {}
  bool IsInspectorLocked() override;
  bool IsInspectorAssigned() override;
  bool IsInspectorAssignedInCurrentScene() override;
  std::string InspectorName() override;
  std::string InpectorDescription() override;
  std::string InspectorLevel() override;
  float InspectorLevelProgress() override;
  SpritePtr InspectorPortrait() override;
  std::string InspectorId() override;

 private:
  core::assets::IAssetProvider* _assetProvider;
  // A reference, so it cannot be null or be pointed elsewhere; the inspectors system must keep the
  // controller alive while cards exist.
  const cases::inspectors::InspectorController& _inspector;
  // The model's own copy of the id, compared with the inspector's scene to tell this scene from
  // others. It stays valid even if the scene is removed.
  std::string _sceneId;
};

class IUIInspectorsService {
 public:
  virtual ~IUIInspectorsService() = default;
  // The scene's former inspector leaves it, the chosen one leaves its old scene and comes here;
  // an unknown scene or inspector changes nothing.
  virtual void AssignInspectorToScene(const std::string& inspectorId, const std::string& sceneId) = 0;
  // None (logged) for an id no scene has.
  virtual std::shared_ptr<IInspectorsMenuModel> CreateInspectorsMenuModel(const std::string& sceneId) = 0;
  // Builds new models on each call and returns an empty list when the scene is not found, so
  // callers need no null check on the list itself.
  virtual std::vector<InspectorCardModelPtr> CreateInspectorInfoWidgetModels(const std::string& sceneId) = 0;
};

// Holds no cards. It remembers the scene and forwards each request to the service, so a list
// fetched after a prize or a move reflects the new state.
class InspectorsMenuModel final : public IInspectorsMenuModel {
 public:
  InspectorsMenuModel(IUIInspectorsService* service, SceneRef scene)
      : _uiInspectorsService(service), _scene(std::move(scene)) {}
  std::vector<InspectorCardModelPtr> GetModels() override {
    return _uiInspectorsService ? _uiInspectorsService->CreateInspectorInfoWidgetModels(_scene.Id())
                                : std::vector<InspectorCardModelPtr>{};
  }
  // SceneRef finds the scene by id through the scenes system, so this model never holds a scene
  // pointer that could go stale.
  bool IsSceneGone() override { return !_scene.Get(); }

 private:
  // Not owned, although menus share the model through shared_ptr: the service has to outlive the
  // last holder of the model.
  IUIInspectorsService* _uiInspectorsService;
  SceneRef _scene;
};

class UIInspectorsService final : public IUIInspectorsService {
 public:
  // These three are public so they can be supplied directly; a value set before the first call is
  // kept by Resolve. Any of them may still be null afterwards.
  cases::scenes::IScenesSystem* _scenesSystem = nullptr;
  cases::inspectors::InspectorsSystem* _inspectorsSystem = nullptr;
  core::assets::IAssetProvider* _assetProvider = nullptr;

  UIInspectorsService() = default;
  // Looks nothing up yet. The injector is handed to the lazy resolver, so the service can be
  // created before the systems it needs.
  explicit UIInspectorsService(engine::Injector& injector) : lazy_(injector) {}
  void AssignInspectorToScene(const std::string& inspectorId, const std::string& sceneId) override;
  std::shared_ptr<IInspectorsMenuModel> CreateInspectorsMenuModel(const std::string& sceneId) override;
  std::vector<InspectorCardModelPtr> CreateInspectorInfoWidgetModels(const std::string& sceneId) override;

 private:
  void Resolve();
  LazyResolver lazy_;
};

// ---- items ----

class IChiefInfoWidgetModel : public ICurrencyWidgetModel {
 public:
  virtual bool IsChiefLocked() = 0;
  virtual bool IsChiefMaxed() = 0;
  virtual std::string ChiefName() = 0;
  virtual std::string ChiefLevel() = 0;
  virtual float ChiefLevelProgress() = 0;
  virtual SpritePtr ChiefPortrait() = 0;
  virtual std::string ChiefLevelProgressLabel() = 0;
};

// Has no currency part, unlike the chief's model: an item's bonus is told in its description, and
// the zone's icon is offered instead.
class IItemInfoWidgetModel {
 public:
  virtual ~IItemInfoWidgetModel() = default;
  virtual bool IsItemLocked() = 0;
  virtual bool IsItemMaxed() = 0;
  virtual std::string ItemName() = 0;
  virtual std::string ItemDescription() = 0;
  virtual std::string ItemLevel() = 0;
  virtual float ItemLevelProgress() = 0;
  virtual std::string ItemLevelProgressLabel() = 0;
  virtual SpritePtr ItemPortrait() = 0;
  virtual SpritePtr ZoneIcon() = 0;
};
using ItemCardModelPtr = std::shared_ptr<IItemInfoWidgetModel>;

class IItemInfoWidgetModelService {
 public:
  virtual ~IItemInfoWidgetModelService() = default;
  virtual std::vector<ItemCardModelPtr> GetItemInfoWidgetModels() = 0;
};

class IItemsMenuModel {
 public:
  virtual ~IItemsMenuModel() = default;
  // None (logged) when the zone has no chief.
  virtual std::shared_ptr<IChiefInfoWidgetModel> GetChiefInfoModel() = 0;
  // Returns a borrowed pointer. Do not delete it, and do not use it after the menu model has gone.
  virtual IItemInfoWidgetModelService* GetItemInfoWidgetModelService() = 0;
};

// Wraps the zone's INCOME item. The item is required here, because a zone without one gets no
// model at all instead of a model with nothing in it.
class ChiefInfoWidgetModel final : public IChiefInfoWidgetModel {
 public:
  ChiefInfoWidgetModel(core::assets::IAssetProvider* assets, const cases::items::IItemController& item)
      : _assetProvider(assets), _item(item) {}
  bool IsChiefLocked() override;
  bool IsChiefMaxed() override;
  std::string ChiefName() override;
  std::string ChiefLevel() override;
  float ChiefLevelProgress() override;
  SpritePtr ChiefPortrait() override;
  std::string ChiefLevelProgressLabel() override;
  SpritePtr CurrencyIcon() override;
  // "+10%" for a bonus of 0.1.
  std::string CurrencyQuantityFormatted() override;

 private:
  core::assets::IAssetProvider* _assetProvider;
  const cases::items::IItemController& _item;
};

// Needs the zone only for its icon; name, description, level and portrait come from the item. Both
// are references, so a card is made only when both were found.
class ItemInfoWidgetModel final : public IItemInfoWidgetModel {
 public:
  ItemInfoWidgetModel(core::assets::IAssetProvider* assets, const cases::items::IItemController& item,
                      const zones::domain::VexmoorZoneController& zone)
      : _assetProvider(assets), _item(item), _zone(zone) {}
  bool IsItemLocked() override;
  bool IsItemMaxed() override;
  std::string ItemName() override;
  std::string ItemDescription() override;
  std::string ItemLevel() override;
  float ItemLevelProgress() override;
  std::string ItemLevelProgressLabel() override;
  SpritePtr ItemPortrait() override;
  SpritePtr ZoneIcon() override;

 private:
  core::assets::IAssetProvider* _assetProvider;
  const cases::items::IItemController& _item;
  const zones::domain::VexmoorZoneController& _zone;
};

// Is both the menu's model and the source of its item cards. Returning itself as the service saves
// a second object, and it ties the service's lifetime to the model's.
class ItemsMenuModel final : public IItemsMenuModel, public IItemInfoWidgetModelService {
 public:
  ItemsMenuModel(cases::items::IItemsSystem* items, core::assets::IAssetProvider* assets,
                 zones::domain::VexmoorZoneController* zone, std::string zoneId)
      : _itemsSystem(items), _assetProvider(assets), _zone(zone), _zoneId(std::move(zoneId)) {}
  std::shared_ptr<IChiefInfoWidgetModel> GetChiefInfoModel() override;
  IItemInfoWidgetModelService* GetItemInfoWidgetModelService() override { return this; }
  // Won items first, then the others, each in bonus-type order; a missing item has no card.
  std::vector<ItemCardModelPtr> GetItemInfoWidgetModels() override;

 private:
  cases::items::IItemsSystem* _itemsSystem;
  core::assets::IAssetProvider* _assetProvider;
  // May be null when the id matched no usable zone. The chief and item queries test it first, and
  // the id kept beside it is used for lookups and log messages.
  zones::domain::VexmoorZoneController* _zone;
  std::string _zoneId;
};

class IUIItemsService {
 public:
  virtual ~IUIItemsService() = default;
  // The model holds no zone when the id names none of the game's zones.
  virtual std::shared_ptr<IItemsMenuModel> CreateItemsMenuModel(const std::string& zoneId) = 0;
};

// Follows the same scheme as the inspectors service: fields set beforehand are kept, and the
// others are looked up on the first call.
class UIItemsService final : public IUIItemsService {
 public:
  zentaro::zones::IZonesSystem* _zonesSystem = nullptr;
  cases::items::IItemsSystem* _itemsSystem = nullptr;
  core::assets::IAssetProvider* _assetProvider = nullptr;
  UIItemsService() = default;
  explicit UIItemsService(engine::Injector& injector) : lazy_(injector) {}
  // Never returns null, in contrast to the inspectors service, which refuses an unknown scene. A
  // bad zone id shows up only when the model is asked for its contents.
  std::shared_ptr<IItemsMenuModel> CreateItemsMenuModel(const std::string& zoneId) override;

 private:
  LazyResolver lazy_;
};

}  // namespace zentaro::vexmoor::ui
