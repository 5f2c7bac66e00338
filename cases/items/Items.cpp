/*
 * Builds the items from the game's records, files them by zone and bonus type, and answers
 * lookups. ItemsSystem::Initialize must run first: before it, lookups return null and bonuses are
 * 0. A bonus query goes from the zone entry to the controller, then to the model, which reads the
 * level and lets the static model pick the amount.
 */
#include "cases/items/Items.h"

#include <algorithm>
#include <cctype>

#include "game/models/VexmoorGameStaticModel.h"
#include "platform/log/Log.h"

namespace zentaro::vexmoor::cases::items {

namespace {
// Serves both directions, printing and parsing. Names must be in capitals, because the parser
// raises its input to capitals before comparing. A kind without a row cannot be parsed and prints
// as IMPROVEMENT_COST.
constexpr std::pair<eItemBonusType, const char*> kNames[] = {
    {eItemBonusType::IMPROVEMENT_COST, "IMPROVEMENT_COST"}, {eItemBonusType::BUILD_TIME, "BUILD_TIME"},
    {eItemBonusType::BUILD_COST, "BUILD_COST"},             {eItemBonusType::INSTANT_JOB, "INSTANT_JOB"},
    {eItemBonusType::INCOME, "INCOME"},
};
}  // namespace

const char* ToString(eItemBonusType type) {
  for (const auto& [value, name] : kNames)
    if (value == type) return name;
  return "IMPROVEMENT_COST";
}

ItemStaticModel::ItemStaticModel(game::models::GameItemStaticModel record,
                                 const tokens::ITokenEntityStaticModel& tokenEntity)
    : gameStaticModel(std::move(record)), tokenEntityStaticModel(&tokenEntity) {
  // Works on a copy, so the record keeps its own spelling for the log. "build_cost" becomes
  // "BUILD_COST" and matches.
  std::string upper = gameStaticModel.bonusType;
  // The unsigned char matters: std::toupper is undefined for negative values other than EOF.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  for (const auto& [value, name] : kNames)
    if (upper == name) {
      bonusType = value;
      return;
    }
  // Reached only when no name matched; bonusType then keeps its initial value.
  engine::Log::Error("#Items# Couldn't parse item bonus type " + gameStaticModel.bonusType);
}

float ItemStaticModel::GetBonusForLevel(int32_t level) const {
  const std::vector<float>& amounts = gameStaticModel.bonusAmount;
  if (level < 1 || amounts.empty()) return 0.0f;
  // Level 1 is index 0. With three amounts, level 2 reads index 1, and level 7 gives min(6, 2) =
  // 2, the last one.
  return amounts[std::min(static_cast<size_t>(level - 1), amounts.size() - 1)];
}

int32_t ItemModel::GetRequiredFragmentsAtLevel(int32_t level) const {
  const std::vector<int32_t>& costs = tokenEntity->Model().StaticModel().LevelUpTokens();
  // The level is the index itself, with no shift: with four costs, 0 to 3 are valid and 4 gives 0.
  if (level < 0 || level >= static_cast<int32_t>(costs.size())) return 0;
  return costs[level];
}

ItemControllerFactory::ItemControllerFactory(engine::Injector& injector)
    : ItemControllerFactory(injector.TryResolve<tokens::ITokenEntitySystem>(),
                            injector.TryResolve<game::models::VexmoorGameStaticModel>()) {}

std::vector<std::unique_ptr<ItemController>> ItemControllerFactory::CreateAllItems() {
  std::vector<std::unique_ptr<ItemController>> all;
  if (!gameStaticModel) return all;
  tokens::ForEachRecordWithTokenEntity(
      gameStaticModel->vexmoorItems, tokenEntitySystem, "#Items# ",
      [&all](const game::models::GameItemStaticModel& record, const tokens::ITokenEntityControllers& entity) {
        // The record is copied into the definition, while the entity is only pointed at.
        auto definition = std::make_unique<ItemStaticModel>(record, entity.Model().StaticModel());
        all.push_back(std::make_unique<ItemController>(std::make_unique<ItemModel>(entity, std::move(definition))));
      });
  return all;
}

void ItemsSystem::Initialize() {
  // Makes a repeated call start afresh; controllers handed out before are destroyed.
  items.clear();
  if (!itemControllerFactory) return;
  for (auto& item : itemControllerFactory->CreateAllItems()) {
    const IItemStaticModel& definition = item->Model().StaticModel();
    auto zone = std::find_if(items.begin(), items.end(), [&](const auto& z) { return z.first == definition.AssociatedId(); });
    // Inserting may move the list's storage, so the iterator is taken anew from insert.
    if (zone == items.end()) zone = items.insert(items.end(), {definition.AssociatedId(), ZoneItems{}});
    const eItemBonusType type = definition.BonusType();
    if (std::any_of(zone->second.begin(), zone->second.end(), [type](const auto& e) { return e.first == type; })) {
      engine::Log::Error("#Items# " + definition.AssociatedId() + " already has bonus " + ToString(type));
      // The rejected item stays in the factory's list and is destroyed with it after the loop.
      continue;
    }
    zone->second.emplace_back(type, std::move(item));
  }
}

IItemController* ItemsSystem::GetItemController(const std::string& associatedId, eItemBonusType bonusType) const {
  for (const auto& [zone, entries] : items) {
    if (zone != associatedId) continue;
    for (const auto& [type, item] : entries)
      if (type == bonusType) return item.get();
  }
  return nullptr;
}

float ItemsSystem::GetItemBonus(const std::string& associatedId, eItemBonusType bonusType) {
  IItemController* item = GetItemController(associatedId, bonusType);
  return item ? item->GetBonus() : 0.0f;
}

IItemController* ItemsSystem::FindFirst(const Filter& filter) const {
  for (const auto& [zone, entries] : items)
    for (const auto& [type, item] : entries)
      if (!filter || filter(*item)) return item.get();
  return nullptr;
}

void ItemsModuleInstaller::InstallBindings(engine::DiContainer& container) {
  // Bound under both interfaces, so zone code can ask for its own without knowing this module.
  container.Bind<IItemsSystem, zones::domain::IItemsSystem>().To<ItemsSystem>();
  container.Bind<IItemControllerFactory>().To<ItemControllerFactory>();
}

}  // namespace zentaro::vexmoor::cases::items
