/*
 * Stacks an item in three layers: a static model with the fixed data, a model that adds the token
 * entity's level, and a controller that callers get. The factory makes one stack per usable
 * record, and ItemsSystem owns them, grouped by zone. The static model and the model point at
 * token entities they do not own, so those must outlive the items. Initialize fills the system,
 * and Dispose empties it.
 */
#pragma once
// Items: boosters of one zone each, levelled as token entities. The zones, improvements and
// screens ask what bonus of a kind a zone's item gives now; the level is read at each call.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cases/common/ModuleFacade.h"
#include "cases/tokens/TokenEntities.h"
#include "game/models/VexmoorGameRecords.h"
#include "game/root/GameServices.h"
#include "platform/di/DiContainer.h"
#include "zones/game/domain/Secondary.h"

namespace zentaro::vexmoor::cases::items {

using zones::domain::eItemBonusType;

// Returns a string literal, so there is nothing to free. A value without a name gives
// "IMPROVEMENT_COST".
const char* ToString(eItemBonusType type);

// Holds nothing that changes with play; the level is always an argument. AssociatedId is the zone
// the item works for, and the key it is filed under.
class IItemStaticModel {
 public:
  virtual ~IItemStaticModel() = default;
  virtual const std::string& Id() const = 0;
  virtual const std::string& AssociatedId() const = 0;
  virtual const std::string& TokenEntityId() const = 0;
  virtual eItemBonusType BonusType() const = 0;
  virtual const std::vector<float>& BonusAmount() const = 0;
  virtual const std::string& LocalizationKey() const = 0;
  virtual const std::string& IconName() const = 0;
  virtual int32_t MaxLevel() const = 0;
  virtual const std::string& ColorKey() const = 0;
  // 0 below level 1; past the list, its last value.
  virtual float GetBonusForLevel(int32_t level) const = 0;
};

class ItemStaticModel final : public IItemStaticModel {
 public:
  // A bonus type naming no kind (letter case ignored) is logged and read as IMPROVEMENT_COST.
  ItemStaticModel(game::models::GameItemStaticModel record, const tokens::ITokenEntityStaticModel& tokenEntity);
  const std::string& Id() const override { return gameStaticModel.id; }
  const std::string& AssociatedId() const override { return gameStaticModel.associatedId; }
  const std::string& TokenEntityId() const override { return gameStaticModel.tokenEntityId; }
  eItemBonusType BonusType() const override { return bonusType; }
  const std::vector<float>& BonusAmount() const override { return gameStaticModel.bonusAmount; }
  const std::string& LocalizationKey() const override { return gameStaticModel.localizationKey; }
  const std::string& IconName() const override { return gameStaticModel.iconName; }
  // Comes from the token entity, so it need not equal the number of bonus amounts. Levels beyond
  // the list repeat its last amount.
  int32_t MaxLevel() const override { return tokenEntityStaticModel->MaxLevel(); }
  const std::string& ColorKey() const override { return gameStaticModel.colorKey; }
  float GetBonusForLevel(int32_t level) const override;

 private:
  // An own copy; the references returned above stay valid as long as this object does.
  game::models::GameItemStaticModel gameStaticModel;
  const tokens::ITokenEntityStaticModel* tokenEntityStaticModel;
  // The constructor overwrites this only when it recognises the record's bonus type, so this
  // initial value is the fallback.
  eItemBonusType bonusType = eItemBonusType::IMPROVEMENT_COST;
};

class IItemModel {
 public:
  virtual ~IItemModel() = default;
  virtual const IItemStaticModel& StaticModel() const = 0;
  virtual int32_t Level() const = 0;
  virtual int32_t Tokens() const = 0;
  virtual int32_t GetRequiredFragmentsAtLevel(int32_t level) const = 0;
  virtual float GetProgress() const = 0;
  // Hands its results back through the two reference parameters.
  virtual void CalculatePreviousData(int32_t tokensReceived, int32_t& previousLevel, int32_t& previousAmount) const = 0;
};

class ItemModel final : public IItemModel {
 public:
  // Owns the static model, which must not be null, and borrows the token entity.
  ItemModel(const tokens::ITokenEntityControllers& tokenEntity, std::unique_ptr<ItemStaticModel> staticModel)
      : tokenEntity(&tokenEntity), staticModel(std::move(staticModel)) {}
  const IItemStaticModel& StaticModel() const override { return *staticModel; }
  int32_t Level() const override { return tokenEntity->Model().Level(); }
  int32_t Tokens() const override { return tokenEntity->Model().Tokens(); }
  // 0 outside the token entity's levels.
  int32_t GetRequiredFragmentsAtLevel(int32_t level) const override;
  float GetProgress() const override { return tokenEntity->Model().GetCurrentProgress(); }
  void CalculatePreviousData(int32_t tokensReceived, int32_t& previousLevel, int32_t& previousAmount) const override {
    tokenEntity->CalculatePreviousData(tokensReceived, previousLevel, previousAmount);
  }
  // Reads the level at each call, so a level-up shows at once: an item with amounts 5 and 8 gives
  // 5 at level 1 and 8 at level 2. It is not part of IItemModel; outside callers go through the
  // controller.
  float GetBonus() const { return staticModel->GetBonusForLevel(Level()); }

 private:
  const tokens::ITokenEntityControllers* tokenEntity;
  std::unique_ptr<ItemStaticModel> staticModel;
};

class IItemController {
 public:
  virtual ~IItemController() = default;
  virtual const IItemModel& Model() const = 0;
  virtual float GetBonus() const = 0;
};

class ItemController final : public IItemController {
 public:
  explicit ItemController(std::unique_ptr<ItemModel> model) : model(std::move(model)) {}
  const IItemModel& Model() const override { return *model; }
  float GetBonus() const override { return model->GetBonus(); }

 private:
  // Typed as the concrete class because GetBonus is missing from IItemModel. It must not be null,
  // as both methods dereference it.
  std::unique_ptr<ItemModel> model;
};

class IItemControllerFactory {
 public:
  virtual ~IItemControllerFactory() = default;
  // The caller owns the result, and each call builds a new set.
  virtual std::vector<std::unique_ptr<ItemController>> CreateAllItems() = 0;
};

class ItemControllerFactory final : public IItemControllerFactory {
 public:
  ItemControllerFactory(tokens::ITokenEntitySystem* tokenEntitySystem,
                        const game::models::VexmoorGameStaticModel* gameStaticModel)
      : tokenEntitySystem(tokenEntitySystem), gameStaticModel(gameStaticModel) {}
  // Both dependencies are looked up without a check here; CreateAllItems returns an empty list
  // when the game's static model is null.
  explicit ItemControllerFactory(engine::Injector& injector);
  // One per item record in section order; a record whose token entity is missing is logged
  // and left out.
  std::vector<std::unique_ptr<ItemController>> CreateAllItems() override;

 private:
  tokens::ITokenEntitySystem* tokenEntitySystem;
  const game::models::VexmoorGameStaticModel* gameStaticModel;
};

// Extends the zones' interface with set-up and with lookups that return whole controllers. Code
// that needs just the number can stay with GetItemBonus from the base.
class IItemsSystem : public zones::domain::IItemsSystem {
 public:
  using Filter = std::function<bool(const IItemController&)>;
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
  // Null when the zone has no item of that kind. The system keeps ownership.
  virtual IItemController* GetItemController(const std::string& associatedId, eItemBonusType bonusType) const = 0;
  virtual IItemController* FindFirst(const Filter& filter) const = 0;
};

class ItemsSystem final : public IItemsSystem {
 public:
  // Stores the factory and builds nothing yet. With a null factory, Initialize leaves the system
  // empty.
  explicit ItemsSystem(IItemControllerFactory* itemControllerFactory) : itemControllerFactory(itemControllerFactory) {}
  explicit ItemsSystem(engine::Injector& injector) : ItemsSystem(injector.TryResolve<IItemControllerFactory>()) {}
  // A zone keeps the first item of each bonus type; a second is logged.
  void Initialize() override;
  // Destroys the controllers, so pointers from GetItemController or FindFirst must not be used
  // afterwards. Bonus queries then give 0 until the next Initialize.
  void Dispose() override { items.clear(); }
  IItemController* GetItemController(const std::string& associatedId, eItemBonusType bonusType) const override;
  float GetItemBonus(const std::string& associatedId, eItemBonusType bonusType) override;
  IItemController* FindFirst(const Filter& filter) const override;

 private:
  using ZoneItems = std::vector<std::pair<eItemBonusType, std::unique_ptr<ItemController>>>;
  IItemControllerFactory* itemControllerFactory;
  // Lists of pairs keep the order of the records, which decides what FindFirst returns. Lookups
  // walk them from the start. Each zone appears once, and each bonus type at most once within it.
  std::vector<std::pair<std::string, ZoneItems>> items;
};

class ItemsModuleInstaller final : public engine::IInstaller {
 public:
  // Binds the system and its factory; filling the system with items is left to Initialize.
  void InstallBindings(engine::DiContainer& container) override;
};

using GameItemsService = ModuleFacade<game::IGameItemsService, IItemsSystem>;

}  // namespace zentaro::vexmoor::cases::items
