/*
 * Turns drawn prizes into the models that prize cards read their texts, pictures, colours and
 * levels from. The service fetches the systems it needs on demand, sorts each prize by type, and
 * for a token entity searches for the inspector or item that carries it. The resulting models keep
 * a pointer to that live controller and ask it again at each call, while the level and amount
 * before the prize are worked out once, in the constructor. A prize without a card is logged and
 * left out. The demo models answer from fixed numbers instead.
 */
#include "ui/screens/shop/GachaRewardModels.h"

#include <algorithm>
#include <cctype>

#include "cases/inspectors/Inspectors.h"
#include "cases/items/Items.h"
#include "cases/tokens/TokenEntities.h"
#include "game/root/Settings.h"
#include "kernel/assets/AssetProvider.h"
#include "kernel/util/Extensions.h"
#include "kernel/util/MoneyUtils.h"
#include "kernel/util/Texts.h"
#include "platform/log/Log.h"
#include "ui/screens/zones/ZonesUI.h"
#include "zones/engine/system/ZonesSystem.h"
#include "zones/game/domain/Controllers.h"
#include "zones/game/usecases/Secondary.h"

namespace zentaro::vexmoor::ui {

using core::Texts;
using core::VexmoorExtensionUtils;
using SpritePtr = IGachaRewardWidgetModel::SpritePtr;

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char above 127 can be. The text comes by value, so the caller's string stays as it was.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string Percentage(float value) { return VexmoorExtensionUtils::ToPercentageOptionalDecimals(value, 2, true); }

}  // namespace

SpritePtr GachaRewardLooks::Sprite(const std::string& name) const { return core::assets::SpriteToShow(assets, name); }

engine::Color GachaRewardLooks::Colour(const std::string& key) const {
  return colors ? colors->GetAssociatedColor(key) : engine::Color{1, 1, 1, 1};
}

// For the member "Portrait" and a prize whose json is "gems" the log reads "#UI# Not implemented:
// Portrait of a prize card of gems".
void BaseGachaRewardWidgetModel::LogUnsupported(const char* member) const {
  engine::Log::Error(std::string("#UI# Not implemented: ") + member + " of a prize card of " + prize_.json);
}

std::string GemsGachaRewardWidgetModel::Name() const {
  return game::FormatWith(Texts::Get("UI_GEMS_FORMAT", "UI"), core::IntExtensions::ToDotSeparated(prize_.value, "N0"));
}

// ---- inspectors ----

InspectorGachaRewardWidgetModel::InspectorGachaRewardWidgetModel(core::GachaPrizesModel prize, GachaRewardLooks looks,
                                                                 const cases::inspectors::InspectorController& inspector)
    : TokenGachaRewardWidgetModel(std::move(prize), looks), inspector_(&inspector) {
  // Works back from the inspector's state at this moment by the prize's value, so the prize must
  // already be counted in that state when the card is made. It reads prize_ because the argument
  // prize has been moved from by now.
  inspector.Model().CalculatePreviousData(prize_.value, previousLevel_, previousAmount_);
}

std::string InspectorGachaRewardWidgetModel::ID() const { return inspector_->Model().StaticModel().Id(); }
std::string InspectorGachaRewardWidgetModel::Name() const {
  return Texts::Get(inspector_->Model().StaticModel().LocalizationKey() + "_NAME", "INSPECTORS");
}
std::string InspectorGachaRewardWidgetModel::Description() const {
  return game::FormatWith(Texts::Get(inspector_->Model().StaticModel().LocalizationKey() + "_DESC", "INSPECTORS"),
                          ImprovementValue());
}
// Fragments short of the first level give nothing yet: the card tells what that level gives.
std::string InspectorGachaRewardWidgetModel::ImprovementValue() const {
  const auto& model = inspector_->Model();
  return Percentage(model.Level() == 0 ? model.StaticModel().GetBonusForLevel(1) : inspector_->GetBonus());
}
// The key is lowered to fit the file names: INSPECTOR_01 gives
// "Vexmoor/UI/Portraits/portrait_inspector_01".
SpritePtr InspectorGachaRewardWidgetModel::Portrait() const {
  return looks_.Sprite(
      game::FormatWith("Vexmoor/UI/Portraits/portrait_{0}", Lower(inspector_->Model().StaticModel().LocalizationKey())));
}
int InspectorGachaRewardWidgetModel::CurrentLevel() const { return inspector_->Model().Level(); }
int InspectorGachaRewardWidgetModel::MaxLevel() const { return inspector_->Model().StaticModel().MaxLevel(); }
bool InspectorGachaRewardWidgetModel::IsMaxed() const { return inspector_->IsAtMaxLevel(); }
int InspectorGachaRewardWidgetModel::CurrentAmount() const { return inspector_->Model().Tokens(); }
int InspectorGachaRewardWidgetModel::GetRequiredFragmentsAtLevel(int level) const {
  return inspector_->Model().GetRequiredFragmentsAtLevel(level);
}

// ---- items ----

ItemGachaRewardWidgetModel::ItemGachaRewardWidgetModel(core::GachaPrizesModel prize, GachaRewardLooks looks,
                                                       const cases::items::IItemController& item,
                                                       const zones::domain::VexmoorZoneController* zone)
    : TokenGachaRewardWidgetModel(std::move(prize), looks), item_(&item), zone_(zone) {
  item.Model().CalculatePreviousData(prize_.value, previousLevel_, previousAmount_);
}

std::string ItemGachaRewardWidgetModel::ID() const { return item_->Model().StaticModel().Id(); }
std::string ItemGachaRewardWidgetModel::Name() const { return UIZonesItemsUtils::GetItemName(*item_); }
std::string ItemGachaRewardWidgetModel::Description() const { return UIZonesItemsUtils::GetItemDescription(*item_); }
// The bonus type's name from ToString doubles as the text key, so a change to those names has to
// be made in the ITEMS texts too.
std::string ItemGachaRewardWidgetModel::SubText() const {
  return Texts::Get(cases::items::ToString(item_->Model().StaticModel().BonusType()), "ITEMS");
}
std::string ItemGachaRewardWidgetModel::ImprovementValue() const { return Percentage(item_->GetBonus()); }
bool ItemGachaRewardWidgetModel::HasSecondaryIcon() const {
  return item_->Model().StaticModel().BonusType() == cases::items::eItemBonusType::INCOME;
}
engine::Color ItemGachaRewardWidgetModel::Color() const { return looks_.Colour(item_->Model().StaticModel().ColorKey()); }
SpritePtr ItemGachaRewardWidgetModel::Portrait() const { return UIZonesItemsUtils::GetItemPortrait(*item_, looks_.assets); }
int ItemGachaRewardWidgetModel::CurrentLevel() const { return item_->Model().Level(); }
int ItemGachaRewardWidgetModel::MaxLevel() const { return item_->Model().StaticModel().MaxLevel(); }
// An equality test, which relies on Level stopping at MaxLevel.
bool ItemGachaRewardWidgetModel::IsMaxed() const { return CurrentLevel() == MaxLevel(); }
int ItemGachaRewardWidgetModel::CurrentAmount() const { return item_->Model().Tokens(); }
// A null zone is a normal case, and the caller then gets a null sprite.
SpritePtr ItemGachaRewardWidgetModel::ZoneSprite() const {
  return zone_ ? UIZonesItemsUtils::GetZoneIcon(*zone_, looks_.assets) : nullptr;
}
int ItemGachaRewardWidgetModel::GetRequiredFragmentsAtLevel(int level) const {
  return item_->Model().GetRequiredFragmentsAtLevel(level);
}

// ---- the service ----

UIGachasService::UIGachasService(engine::Injector& injector) : lazy_(injector) {}

// Each check keeps a pointer that is already set. TryResolve may find nothing, so the pointers can
// still be null afterwards and the lookups below test them. This must run before a card is made,
// since looks is passed by value to each card's constructor and would otherwise carry no assets or
// colours.
void UIGachasService::Resolve() {
  lazy_.Once([this](engine::Injector& in) {
    if (!_inspectorsSystem) _inspectorsSystem = in.TryResolve<cases::inspectors::InspectorsSystem>();
    if (!_itemsSystem) _itemsSystem = in.TryResolve<cases::items::IItemsSystem>();
    if (!_tokenEntitySystem) _tokenEntitySystem = in.TryResolve<cases::tokens::ITokenEntitySystem>();
    if (!_zonesSystem) _zonesSystem = in.TryResolve<zentaro::zones::IZonesSystem>();
    if (!looks.assets) looks.assets = in.TryResolve<core::assets::IAssetProvider>();
    if (!looks.colors) looks.colors = in.TryResolve<zones::Secondary::IColorLibrary>();
  });
}

// Keeps the order of the prizes but may return fewer models than prizes: 50 gems, then money, then
// a known item give two cards. Don't pair the two lists by index.
GachaRewardModels UIGachasService::CreateGachaRewardWidgetModels(const std::vector<core::GachaPrizesModel>& prizes) {
  Resolve();
  GachaRewardModels models;
  for (const core::GachaPrizesModel& prize : prizes) {
    switch (prize.Type()) {
      case core::GachaType::TOKENENTITY:
        if (auto model = CreateTokenEntityModel(prize)) models.push_back(std::move(model));
        break;
      case core::GachaType::RESOURCES:
        if (prize.json == "gems")
          models.push_back(std::make_shared<GemsGachaRewardWidgetModel>(prize, looks));
        else  // a money prize is an ordinary draw: it just has no card
          engine::Log::Info("#UI# No IGachaRewardWidgetModel behaviour defined for non gems currency " + prize.json);
        break;
      default:
        // Logs the text of the type rather than the enum value, so an unknown type can be read in
        // the log.
        engine::Log::Error("#UI# No IGachaRewardWidgetModel behaviour defined for gacha type " + prize.type);
    }
  }
  return models;
}

std::shared_ptr<IGachaRewardWidgetModel> UIGachasService::CreateTokenEntityModel(const core::GachaPrizesModel& prize) {
  const cases::tokens::ITokenEntityControllers* entity = _tokenEntitySystem ? _tokenEntitySystem->Get(prize.json) : nullptr;
  // The pointer form of dynamic_cast gives null instead of throwing. One check on record therefore
  // covers a missing system, an unknown entity and an entity with another kind of record.
  const auto* record = entity ? dynamic_cast<const cases::tokens::IVexmoorTokenEntityStaticModel*>(
                                    &entity->Model().StaticModel())
                              : nullptr;
  if (!record) {
    engine::Log::Error("#UI# No IGachaRewardWidgetModel behaviour defined for non VexmoorTokenEntityStaticModel " +
                       prize.json);
    return nullptr;
  }
  const std::string& type = record->EntityType();
  // A drawn entity that no inspector or item carries has nothing to show.
  if (type == "inspector") {
    // The prize names the token entity, not the inspector, hence the search by TokenEntityId.
    // Without an inspectors system the result is null and ends in the same error as no match.
    const cases::inspectors::InspectorController* inspector =
        _inspectorsSystem ? _inspectorsSystem->FindFirst([&](const cases::inspectors::InspectorController& candidate) {
          return candidate.Model().StaticModel().TokenEntityId() == prize.json;
        })
                          : nullptr;
    if (!inspector) {
      engine::Log::Error("#UI# No inspector carries the token entity " + prize.json);
      return nullptr;
    }
    // The model stores the inspector's address, so the inspector has to outlive the card.
    return std::make_shared<InspectorGachaRewardWidgetModel>(prize, looks, *inspector);
  }
  if (type == "item") {
    const cases::items::IItemController* item =
        _itemsSystem ? _itemsSystem->FindFirst([&](const cases::items::IItemController& candidate) {
          return candidate.Model().StaticModel().TokenEntityId() == prize.json;
        })
                     : nullptr;
    if (!item) {
      engine::Log::Error("#UI# No item carries the token entity " + prize.json);
      return nullptr;
    }
    // The zone is optional. A missing system, an id that finds nothing and a zone of another class
    // all end as null, since dynamic_cast of null is null; the card is still made, just without a
    // zone picture.
    auto* zone = dynamic_cast<const zones::domain::VexmoorZoneController*>(
        _zonesSystem ? _zonesSystem->Find(item->Model().StaticModel().AssociatedId()) : nullptr);
    return std::make_shared<ItemGachaRewardWidgetModel>(prize, looks, *item, zone);
  }
  engine::Log::Error("#UI# No IGachaRewardWidgetModel defined for token entity type " + type);
  return nullptr;
}

// ---- demo cards ----

TestGachaRewardWidgetModel::TestGachaRewardWidgetModel(std::string id, eGachaRewardType type, int previousLevel,
                                                       int previousAmount, int currentLevel, int currentAmount,
                                                       int obtained, GachaRewardLooks looks)
    : id_(std::move(id)),
      type_(type),
      previousLevel_(previousLevel),
      previousAmount_(previousAmount),
      currentLevel_(currentLevel),
      currentAmount_(currentAmount),
      obtained_(obtained),
      looks_(looks) {}

SpritePtr TestGachaRewardWidgetModel::SecondaryIcon() const {
  return looks_.Sprite(type_ == eGachaRewardType::GEMS ? "icon_gems" : "icon_money");
}
// The dna kit's and the gems' own colours, as the real cards of those prizes have.
engine::Color TestGachaRewardWidgetModel::Color() const {
  return looks_.Colour(type_ == eGachaRewardType::GEMS ? "text_gems" : "item_lab_dna");
}
SpritePtr TestGachaRewardWidgetModel::Portrait() const {
  switch (type_) {
    case eGachaRewardType::INSPECTOR: return looks_.Sprite("Vexmoor/UI/Portraits/portrait_inspector_01");
    case eGachaRewardType::ITEM: return looks_.Sprite("icon_item_dna_kit");
    default: return looks_.Sprite("icon_gems");
  }
}
SpritePtr TestGachaRewardWidgetModel::ZoneSprite() const { return looks_.Sprite("icon_clue_dna"); }

// The prize list is ignored: the same five cards come back even for an empty one.
GachaRewardModels TestGachaRewardWidgetModelService::GetRewardWidgetModels(const std::vector<core::GachaPrizesModel>&) const {
  using T = eGachaRewardType;
  // After the type come previous level and amount, current level and amount, then the number
  // obtained. Card 1 has 3 + 6 = 9 fragments, of which 8 pay for level 2 and 1 is left. Card 2
  // stays at level 0 with 2. Card 3 climbs two levels in one fill: 0 + 24, less the 4 left, spends
  // 20. Card 4 lands exactly on level 5 with 0 left. Card 5 is gems, with no levels at all.
  return {
      std::make_shared<TestGachaRewardWidgetModel>("TEST_REWARD_1", T::INSPECTOR, 1, 3, 2, 1, 6, looks_),
      std::make_shared<TestGachaRewardWidgetModel>("TEST_REWARD_2", T::INSPECTOR, 0, 0, 0, 2, 2, looks_),
      std::make_shared<TestGachaRewardWidgetModel>("TEST_REWARD_3", T::ITEM, 1, 0, 3, 4, 24, looks_),
      std::make_shared<TestGachaRewardWidgetModel>("TEST_REWARD_4", T::ITEM, 4, 10, 5, 0, 10, looks_),
      std::make_shared<TestGachaRewardWidgetModel>("TEST_REWARD_5", T::GEMS, 0, 0, 0, 0, 50, looks_),
  };
}

}  // namespace zentaro::vexmoor::ui
