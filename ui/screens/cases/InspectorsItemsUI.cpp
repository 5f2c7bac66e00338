/*
 * Answers what the inspector and item cards ask by reading the live game controllers on each call,
 * so a card holds no copied levels or bonuses. The two services look up the game's systems on
 * first use, build the menu models and decide the order of the cards. Inspector cards are grouped
 * by their relation to one scene, item cards by whether the item has been won. The inspector
 * service is also the only part here that changes the game, by moving inspectors between scenes.
 * Systems, scenes and zones that cannot be found lead to empty lists or null results.
 */
#include "ui/screens/cases/InspectorsItemsUI.h"

#include "cases/inspectors/Inspectors.h"
#include "cases/items/Items.h"
#include "cases/scenes/Scenes.h"
#include "kernel/assets/AssetProvider.h"
#include "kernel/util/Extensions.h"
#include "kernel/util/MoneyUtils.h"
#include "kernel/util/Texts.h"
#include "platform/log/Log.h"
#include "ui/screens/zones/ZonesUI.h"
#include "zones/engine/system/ZonesSystem.h"
#include "zones/game/domain/Controllers.h"

namespace zentaro::vexmoor::ui {

using cases::inspectors::InspectorController;
using cases::items::IItemController;
using zones::domain::eItemBonusType;
using zones::domain::VexmoorZoneController;

// ---- Inspectors -----------------------------------------------------------------------

std::string InspectorTexts::LocalizationKey() const { return inspector_.Model().StaticModel().LocalizationKey(); }
// An inspector not won yet gives nothing; its texts tell what winning it would bring.
float InspectorTexts::CurrentBonus() const {
  return Level() == 0 ? inspector_.Model().StaticModel().GetBonusForLevel(1) : inspector_.GetBonus();
}
int InspectorTexts::Level() const { return inspector_.Model().Level(); }
bool InspectorTexts::IsMaxLevel() const { return inspector_.IsAtMaxLevel(); }

// Level zero is how the game records an inspector that has not been won, and the card lists below
// use the same test.
bool InspectorInfoWidgetModel::IsInspectorLocked() { return _inspector.Model().Level() == 0; }

bool InspectorInfoWidgetModel::IsInspectorAssigned() { return _inspector.Model().HasAssociatedScene(); }

bool InspectorInfoWidgetModel::IsInspectorAssignedInCurrentScene() {
  // The order matters: the scene id is optional and may be dereferenced only once the first test
  // has shown that there is one.
  return IsInspectorAssigned() && *_inspector.Model().AssociatedSceneId() == _sceneId;
}

std::string InspectorInfoWidgetModel::InspectorName() {
  // The adapter is a temporary that lives until the call returns, which is enough because the
  // shared helper hands back a finished string.
  return game::InspectorsSharedUtils::GetInspectorName(InspectorTexts(_inspector));
}

std::string InspectorInfoWidgetModel::InpectorDescription() {
  return game::InspectorsSharedUtils::GetInspectorDescription(InspectorTexts(_inspector));
}

std::string InspectorInfoWidgetModel::InspectorLevel() {
  return game::InspectorsSharedUtils::GetInspectorLevel(InspectorTexts(_inspector));
}

float InspectorInfoWidgetModel::InspectorLevelProgress() { return _inspector.Model().GetCurrentProgress(); }

SpritePtr InspectorInfoWidgetModel::InspectorPortrait() {
  // The shared helper takes the provider by reference, so a missing one has to be caught before it
  // is dereferenced. The fallback goes through SpriteToShow with no sprite.
  if (!_assetProvider) return core::assets::SpriteToShow(nullptr, "");
  return game::InspectorsSharedUtils::GetInspectorPortraitSprite(InspectorTexts(_inspector), *_assetProvider);
}

std::string InspectorInfoWidgetModel::InspectorId() { return _inspector.Model().StaticModel().Id(); }

void UIInspectorsService::Resolve() {
  // Runs the lookup once, although each public method calls Resolve first. The order in which the
  // methods are called therefore does not matter.
  lazy_.Once([this](engine::Injector& in) {
    // A field that was set beforehand is kept. A lookup may also find nothing and leave the
    // pointer null, which is why the callers test it again.
    if (!_scenesSystem) _scenesSystem = in.TryResolve<cases::scenes::IScenesSystem>();
    if (!_inspectorsSystem) _inspectorsSystem = in.TryResolve<cases::inspectors::InspectorsSystem>();
    if (!_assetProvider) _assetProvider = in.TryResolve<core::assets::IAssetProvider>();
  });
}

void UIInspectorsService::AssignInspectorToScene(const std::string& inspectorId, const std::string& sceneId) {
  Resolve();
  cases::scenes::ISceneController* scene = _scenesSystem ? _scenesSystem->Find(sceneId) : nullptr;
  // Scene and inspector are both checked before anything moves, so a bad id cannot leave the scene
  // emptied of its former inspector.
  if (!scene) return;
  InspectorController* chosen = _inspectorsSystem ? _inspectorsSystem->FindInspectorById(inspectorId) : nullptr;
  if (!chosen) return;
  // Frees the scene before the newcomer arrives. When the chosen inspector is the one already
  // here, it is taken off at this point and placed again below. A chosen inspector was found
  // above, so the inspectors system is known to exist.
  if (const auto* former = scene->Inspector())
    if (InspectorController* formerInspector = _inspectorsSystem->FindInspectorById(former->Id()))
      formerInspector->RemoveFromScene();
  // Asked only after the former inspector has left, so the answer is up to date even if both are
  // the same. It keeps an inspector from being tied to two scenes.
  if (chosen->Model().HasAssociatedScene()) chosen->RemoveFromScene();
  chosen->AssignScene(sceneId);
}

std::shared_ptr<IInspectorsMenuModel> UIInspectorsService::CreateInspectorsMenuModel(const std::string& sceneId) {
  Resolve();
  // Checks the scene only at the moment of opening. The model keeps a SceneRef, so a later removal
  // shows up through IsSceneGone.
  if (!_scenesSystem || !_scenesSystem->Find(sceneId)) {
    engine::Log::Error("#UI# No scene with id " + sceneId);
    return nullptr;
  }
  return std::make_shared<InspectorsMenuModel>(this, SceneRef(_scenesSystem, sceneId));
}

// Example: the scene has inspector A, B is at level 3 and free, C is at level 0, and D is at level
// 2 on another scene. The cards come out as A first, then B and D in the order the system returns
// them, then C.
std::vector<InspectorCardModelPtr> UIInspectorsService::CreateInspectorInfoWidgetModels(const std::string& sceneId) {
  Resolve();
  std::vector<InspectorCardModelPtr> cards;
  cases::scenes::ISceneController* scene = _scenesSystem ? _scenesSystem->Find(sceneId) : nullptr;
  if (!scene || !_inspectorsSystem) return cards;
  // Accepts null, because looking up the scene's own inspector by id may find nothing; that card
  // is then left out.
  auto card = [&](const InspectorController* inspector) {
    if (inspector) cards.push_back(std::make_shared<InspectorInfoWidgetModel>(_assetProvider, *inspector, sceneId));
  };
  const auto* own = scene->Inspector();
  const std::string ownId = own ? own->Id() : std::string();
  if (own) card(_inspectorsSystem->FindInspectorById(ownId));
  const auto onThisScene = [&sceneId](const InspectorController& i) {
    return i.Model().HasAssociatedScene() && *i.Model().AssociatedSceneId() == sceneId;
  };
  // Won inspectors, whether free or busy on other scenes. The scene's own is excluded by id so
  // that it does not get a second card, and so is an inspector whose model names this scene.
  for (const InspectorController* i : _inspectorsSystem->FindInspectors([&](const InspectorController& i) {
         return i.Model().Level() > 0 && !onThisScene(i) && i.Model().StaticModel().Id() != ownId;
       }))
    card(i);
  // Level zero alone selects this group, so it cannot overlap with the one above; the id test
  // again keeps the scene's own card single.
  for (const InspectorController* i : _inspectorsSystem->FindInspectors([&](const InspectorController& i) {
         return i.Model().Level() == 0 && i.Model().StaticModel().Id() != ownId;
       }))
    card(i);
  return cards;
}

// ---- Items ----------------------------------------------------------------------------

bool ChiefInfoWidgetModel::IsChiefLocked() { return _item.Model().Level() == 0; }
bool ChiefInfoWidgetModel::IsChiefMaxed() { return UIZonesItemsUtils::IsMaxed(_item); }
std::string ChiefInfoWidgetModel::ChiefName() { return UIZonesItemsUtils::GetItemName(_item); }
std::string ChiefInfoWidgetModel::ChiefLevel() { return UIZonesItemsUtils::GetItemLevel(_item); }
float ChiefInfoWidgetModel::ChiefLevelProgress() { return _item.Model().GetProgress(); }
SpritePtr ChiefInfoWidgetModel::ChiefPortrait() { return UIZonesItemsUtils::GetItemPortrait(_item, _assetProvider); }
std::string ChiefInfoWidgetModel::ChiefLevelProgressLabel() { return UIZonesItemsUtils::GetItemLevelProgressLabel(_item); }
SpritePtr ChiefInfoWidgetModel::CurrencyIcon() {
  return UIZonesItemsUtils::GetItemCurrencyIcon(_assetProvider);
}
std::string ChiefInfoWidgetModel::CurrencyQuantityFormatted() {
  return core::VexmoorExtensionUtils::ToPercentageOptionalDecimalsWithPrefix(_item.GetBonus(), "+", 2);
}

bool ItemInfoWidgetModel::IsItemLocked() { return _item.Model().Level() == 0; }
bool ItemInfoWidgetModel::IsItemMaxed() { return UIZonesItemsUtils::IsMaxed(_item); }
std::string ItemInfoWidgetModel::ItemName() { return UIZonesItemsUtils::GetItemName(_item); }
std::string ItemInfoWidgetModel::ItemDescription() { return UIZonesItemsUtils::GetItemDescription(_item); }
std::string ItemInfoWidgetModel::ItemLevel() { return UIZonesItemsUtils::GetItemLevel(_item); }
float ItemInfoWidgetModel::ItemLevelProgress() { return _item.Model().GetProgress(); }
std::string ItemInfoWidgetModel::ItemLevelProgressLabel() { return UIZonesItemsUtils::GetItemLevelProgressLabel(_item); }
SpritePtr ItemInfoWidgetModel::ItemPortrait() { return UIZonesItemsUtils::GetItemPortrait(_item, _assetProvider); }
SpritePtr ItemInfoWidgetModel::ZoneIcon() { return UIZonesItemsUtils::GetZoneIcon(_zone, _assetProvider); }

std::shared_ptr<IChiefInfoWidgetModel> ItemsMenuModel::GetChiefInfoModel() {
  // The chief is simply the zone's item with the INCOME bonus. Without a zone or an items system
  // the lookup is skipped and the result is the same as for a zone without a chief.
  const IItemController* chief = _zone && _itemsSystem ? _itemsSystem->GetItemController(_zoneId, eItemBonusType::INCOME) : nullptr;
  // Most zones have no item of some bonus types, the office no chief: the game's data, said as news.
  if (!chief) {
    engine::Log::Info("#UI# The zone " + _zoneId + " has no chief to show");
    return nullptr;
  }
  return std::make_shared<ChiefInfoWidgetModel>(_assetProvider, *chief);
}

std::vector<ItemCardModelPtr> ItemsMenuModel::GetItemInfoWidgetModels() {
  std::vector<ItemCardModelPtr> won, notWon;
  // A missing zone or system ends the call here, which makes the dereference of the zone in the
  // loop below valid.
  if (!_zone || !_itemsSystem) {
    engine::Log::Error("#UI# The zone " + _zoneId + " is none of the game's zones; it shows no items");
    return won;
  }
  // This list fixes the order of the cards. INCOME is absent because that item is shown as the
  // chief; a new bonus type gets no card until it is added here.
  for (eItemBonusType type : {eItemBonusType::IMPROVEMENT_COST, eItemBonusType::BUILD_TIME, eItemBonusType::BUILD_COST,
                              eItemBonusType::INSTANT_JOB}) {
    const IItemController* item = _itemsSystem->GetItemController(_zoneId, type);
    if (!item) {
      engine::Log::Info("#UI# The zone " + _zoneId + " has no item of bonus type " +
                         std::to_string(static_cast<int>(type)) + "; its card is left out");
      continue;
    }
    auto card = std::make_shared<ItemInfoWidgetModel>(_assetProvider, *item, *_zone);
    (item->Model().Level() > 0 ? won : notWon).push_back(std::move(card));
  }
  // Example: with levels 0, 2, 0 and 1 in the order of the loop, the won list holds BUILD_TIME and
  // INSTANT_JOB, and IMPROVEMENT_COST and BUILD_COST follow. Within each group the loop's order is
  // kept.
  won.insert(won.end(), notWon.begin(), notWon.end());
  return won;
}

std::shared_ptr<IItemsMenuModel> UIItemsService::CreateItemsMenuModel(const std::string& zoneId) {
  lazy_.Once([this](engine::Injector& in) {
    if (!_zonesSystem) _zonesSystem = in.TryResolve<zentaro::zones::IZonesSystem>();
    if (!_itemsSystem) _itemsSystem = in.TryResolve<cases::items::IItemsSystem>();
    if (!_assetProvider) _assetProvider = in.TryResolve<core::assets::IAssetProvider>();
  });
  // The cast yields null both for an id that was not found and for a zone of another class, so the
  // two cases are treated alike.
  auto* zone = _zonesSystem ? dynamic_cast<VexmoorZoneController*>(_zonesSystem->Find(zoneId)) : nullptr;
  // Returns a model even when the zone is null; the model itself then reports no chief and no
  // items.
  return std::make_shared<ItemsMenuModel>(_itemsSystem, _assetProvider, zone, zoneId);
}

}  // namespace zentaro::vexmoor::ui
