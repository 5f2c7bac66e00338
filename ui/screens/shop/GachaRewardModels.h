/*
 * Declares what a reward card can ask about a prize, the models that answer, and the service that
 * turns a list of prizes into cards. A common base answers optional questions with a logged empty
 * value, and the gems, inspector and item models override what their kind has. The two fragment
 * kinds add a middle class that holds the level and amount from before the prize, so a card can
 * compare them with the current ones. Controllers, zones and looks are held by plain pointers and
 * must outlive the cards. The demo model implements the same interface from fixed numbers, without
 * any controller.
 */
#pragma once
// The prize cards of a draw: one model per prize the server drew, built after the domain has
// applied the prizes. An inspector's or an item's card shows how its fragments (tokens) grew,
// so it works out the state before the prize from the state after it and the prize amount.
// A member a kind does not support is never read by its card; reading it is logged and
// answers nothing.
#include <memory>
#include <string>
#include <vector>

#include "kernel/data/records/GachaPrizesModel.h"
#include "platform/resources/Sprite.h"
#include "ui/framework/game/UIPorts.h"

namespace zentaro::core::assets {
// Forward declarations are enough for these domain types, because the header only names them in
// pointers and references. Code that calls into them needs their full headers.
class IAssetProvider;
}
namespace zentaro::zones {
class IZonesSystem;
}
namespace zentaro::vexmoor::zones::domain {
class VexmoorZoneController;
}
namespace zentaro::vexmoor::zones::Secondary {
class IColorLibrary;
}
namespace zentaro::vexmoor::cases::inspectors {
class InspectorController;
class InspectorsSystem;
}  // namespace zentaro::vexmoor::cases::inspectors
namespace zentaro::vexmoor::cases::items {
class IItemController;
class IItemsSystem;
}  // namespace zentaro::vexmoor::cases::items
namespace zentaro::vexmoor::cases::tokens {
class ITokenEntitySystem;
}

namespace zentaro::vexmoor::ui {

// The numbers are written out, so reordering the names does not change them. None of the three
// prize models answers NONE.
enum class eGachaRewardType { NONE = 0, ITEM = 1, INSPECTOR = 2, GEMS = 3 };

// One flat set of questions for all kinds, so a card can hold any prize through this type.
// RewardType tells which answers are meaningful.
class IGachaRewardWidgetModel {
 public:
  using SpritePtr = std::shared_ptr<const engine::Sprite>;
  virtual ~IGachaRewardWidgetModel() = default;
  virtual std::string ID() const = 0;
  virtual eGachaRewardType RewardType() const = 0;
  virtual std::string Name() const = 0;
  virtual std::string Description() const = 0;
  virtual std::string SubText() const = 0;
  virtual std::string ImprovementValue() const = 0;
  // To be asked before SecondaryIcon: an item model hands out its icon without looking at this
  // answer.
  virtual bool HasSecondaryIcon() const = 0;
  virtual SpritePtr SecondaryIcon() const = 0;
  virtual engine::Color Color() const = 0;
  virtual SpritePtr Portrait() const = 0;
  virtual bool IsNew() const = 0;
  // The Previous values describe the state before the prize and the Current values the state after
  // it.
  virtual int PreviousLevel() const = 0;
  virtual int CurrentLevel() const = 0;
  virtual int MaxLevel() const = 0;
  virtual bool IsMaxed() const = 0;
  virtual int ObtainedAmount() const = 0;
  virtual int PreviousAmount() const = 0;
  virtual int CurrentAmount() const = 0;
  // To be asked before ZoneSprite. A kind that answers false here may leave ZoneSprite to the
  // base, which logs the call and gives a null sprite.
  virtual bool HasZoneSprite() const = 0;
  virtual SpritePtr ZoneSprite() const = 0;
  // Can be 0: the demo model answers 0 at its maximum level. Code that divides by this number to
  // fill a bar has to test for that first.
  virtual int GetRequiredFragmentsAtLevel(int level) const = 0;
};
using GachaRewardModels = std::vector<std::shared_ptr<IGachaRewardWidgetModel>>;

// What the cards read their looks from.
struct GachaRewardLooks {
  // Neither source is owned. Copying this struct copies just the two pointers, so all cards made
  // from one value read from the same sources, and both are null in a default-built value.
  core::assets::IAssetProvider* assets = nullptr;
  zones::Secondary::IColorLibrary* colors = nullptr;
  IGachaRewardWidgetModel::SpritePtr Sprite(const std::string& name) const;
  engine::Color Colour(const std::string& key) const;
};

// Every member answers "not supported" (logged); each kind overrides what it has.
class BaseGachaRewardWidgetModel : public IGachaRewardWidgetModel {
 public:
  // RewardType, Portrait, IsNew and HasZoneSprite get no fallback here and stay pure, so a new
  // kind cannot be created until it answers those four itself. The prize is taken by value and
  // moved in, so the card does not depend on the caller's list.
  BaseGachaRewardWidgetModel(core::GachaPrizesModel prize, GachaRewardLooks looks)
      : prize_(std::move(prize)), looks_(looks) {}
  std::string ID() const override { return Unsupported<std::string>("ID"); }
  std::string Name() const override { return Unsupported<std::string>("Name"); }
  std::string Description() const override { return Unsupported<std::string>("Description"); }
  std::string SubText() const override { return Unsupported<std::string>("SubText"); }
  std::string ImprovementValue() const override { return Unsupported<std::string>("ImprovementValue"); }
  bool HasSecondaryIcon() const override { return Unsupported<bool>("HasSecondaryIcon"); }
  SpritePtr SecondaryIcon() const override { return Unsupported<SpritePtr>("SecondaryIcon"); }
  engine::Color Color() const override { return Unsupported<engine::Color>("Color"); }
  int PreviousLevel() const override { return Unsupported<int>("PreviousLevel"); }
  int CurrentLevel() const override { return Unsupported<int>("CurrentLevel"); }
  int MaxLevel() const override { return Unsupported<int>("MaxLevel"); }
  bool IsMaxed() const override { return Unsupported<bool>("IsMaxed"); }
  // The exception among the fallbacks: the prize carries its own amount, so this works for the
  // gems, inspector and item cards alike without an override.
  int ObtainedAmount() const override { return prize_.value; }
  int PreviousAmount() const override { return Unsupported<int>("PreviousAmount"); }
  int CurrentAmount() const override { return Unsupported<int>("CurrentAmount"); }
  SpritePtr ZoneSprite() const override { return Unsupported<SpritePtr>("ZoneSprite"); }
  int GetRequiredFragmentsAtLevel(int) const override { return Unsupported<int>("GetRequiredFragmentsAtLevel"); }
  const core::GachaPrizesModel& Prize() const { return prize_; }

 protected:
  // Gives the empty value of the asked type: an empty string, 0, false or a null sprite. The
  // caller cannot tell that from a real 0 or false, so the log entry is the only sign that a card
  // read a member its kind lacks. T has to be default-constructible.
  template <class T>
  T Unsupported(const char* member) const {
    LogUnsupported(member);
    return T{};
  }
  // Kept out of the template, so the header needs no logging include and the body exists once for
  // all types.
  void LogUnsupported(const char* member) const;

  // Protected rather than private, because the derived cards read the prize and the looks
  // directly.
  core::GachaPrizesModel prize_;
  GachaRewardLooks looks_;
};

// Gems have no level, fragments or zone. This kind therefore overrides the name and the looks,
// takes its amount from the base, and leaves the level questions to the logged fallback.
class GemsGachaRewardWidgetModel final : public BaseGachaRewardWidgetModel {
 public:
  using BaseGachaRewardWidgetModel::BaseGachaRewardWidgetModel;
  eGachaRewardType RewardType() const override { return eGachaRewardType::GEMS; }
  std::string Name() const override;
  SpritePtr SecondaryIcon() const override { return looks_.Sprite("icon_gems"); }
  engine::Color Color() const override { return looks_.Colour("text_gems"); }
  SpritePtr Portrait() const override { return looks_.Sprite("icon_gems"); }
  // Gems are a plain amount with no earlier state to compare, so they never count as new.
  bool IsNew() const override { return false; }
  bool HasZoneSprite() const override { return false; }
};

// Level and tokens before the prize, worked out once when the card is made.
class TokenGachaRewardWidgetModel : public BaseGachaRewardWidgetModel {
 public:
  using BaseGachaRewardWidgetModel::BaseGachaRewardWidgetModel;
  // New means that nothing was owned before the prize. With 0 fragments at level 0 the answer is
  // true; with 3 fragments at level 0 it is false, because the earlier fragments already made it
  // known.
  bool IsNew() const override { return previousAmount_ == 0 && previousLevel_ == 0; }
  int PreviousLevel() const override { return previousLevel_; }
  int PreviousAmount() const override { return previousAmount_; }

 protected:
  // Both start at 0, which IsNew reads as new. A derived constructor therefore has to set them
  // before the card is shown, or an entity owned for long would appear as a first find.
  int previousLevel_ = 0;
  int previousAmount_ = 0;
};

class InspectorGachaRewardWidgetModel final : public TokenGachaRewardWidgetModel {
 public:
  // The controller comes by reference, so there is no card for a missing inspector; the caller has
  // to sort that case out first.
  InspectorGachaRewardWidgetModel(core::GachaPrizesModel prize, GachaRewardLooks looks,
                                  const cases::inspectors::InspectorController& inspector);
  std::string ID() const override;
  eGachaRewardType RewardType() const override { return eGachaRewardType::INSPECTOR; }
  std::string Name() const override;
  std::string Description() const override;
  std::string ImprovementValue() const override;
  SpritePtr Portrait() const override;
  int CurrentLevel() const override;
  int MaxLevel() const override;
  bool IsMaxed() const override;
  int CurrentAmount() const override;
  bool HasZoneSprite() const override { return false; }
  int GetRequiredFragmentsAtLevel(int level) const override;

 private:
  // Not owned: the controller must live at least as long as the card.
  const cases::inspectors::InspectorController* inspector_;
};

class ItemGachaRewardWidgetModel final : public TokenGachaRewardWidgetModel {
 public:
  // `zone` may be null (the item's zone is gone): the card then shows no zone picture.
  ItemGachaRewardWidgetModel(core::GachaPrizesModel prize, GachaRewardLooks looks, const cases::items::IItemController& item,
                             const zones::domain::VexmoorZoneController* zone);
  std::string ID() const override;
  eGachaRewardType RewardType() const override { return eGachaRewardType::ITEM; }
  std::string Name() const override;
  std::string Description() const override;
  std::string SubText() const override;
  std::string ImprovementValue() const override;
  bool HasSecondaryIcon() const override;
  // The same icon for every item; whether it is to be shown is decided by HasSecondaryIcon alone.
  SpritePtr SecondaryIcon() const override { return looks_.Sprite("icon_money"); }
  engine::Color Color() const override;
  SpritePtr Portrait() const override;
  int CurrentLevel() const override;
  int MaxLevel() const override;
  bool IsMaxed() const override;
  int CurrentAmount() const override;
  // Follows the pointer directly, so a null zone turns the picture off and ZoneSprite need not be
  // asked.
  bool HasZoneSprite() const override { return zone_ != nullptr; }
  SpritePtr ZoneSprite() const override;
  int GetRequiredFragmentsAtLevel(int level) const override;

 private:
  const cases::items::IItemController* item_;
  // Unlike item_, this one may be null, so each use needs a test.
  const zones::domain::VexmoorZoneController* zone_;
};

// Callers get shared pointers to the card interface and do not need the concrete kinds.
// Unsupported prizes give no card, so the result can be shorter than the input and must not be
// matched to it by index.
class IUIGachasService {
 public:
  virtual ~IUIGachasService() = default;
  // One card per supported prize, in the prizes' order.
  virtual GachaRewardModels CreateGachaRewardWidgetModels(const std::vector<core::GachaPrizesModel>& prizes) = 0;
};

class UIGachasService final : public IUIGachasService {
 public:
  // Public and null at first, so the systems can be set by hand after the default constructor; the
  // other constructor takes an injector instead.
  cases::inspectors::InspectorsSystem* _inspectorsSystem = nullptr;
  cases::items::IItemsSystem* _itemsSystem = nullptr;
  cases::tokens::ITokenEntitySystem* _tokenEntitySystem = nullptr;
  zentaro::zones::IZonesSystem* _zonesSystem = nullptr;
  GachaRewardLooks looks;

  UIGachasService() = default;
  explicit UIGachasService(engine::Injector& injector);
  GachaRewardModels CreateGachaRewardWidgetModels(const std::vector<core::GachaPrizesModel>& prizes) override;

 private:
  std::shared_ptr<IGachaRewardWidgetModel> CreateTokenEntityModel(const core::GachaPrizesModel& prize);
  void Resolve();
  LazyResolver lazy_;
};

// Five fixed demo cards (two inspectors, two items, one of gems) for the developer shortcut.
class TestGachaRewardWidgetModel final : public IGachaRewardWidgetModel {
 public:
  // Five integers in a row: the compiler does not notice two swapped ones. The values are
  // independent inputs, so the caller has to choose a before, an after and an obtained amount that
  // fit together.
  TestGachaRewardWidgetModel(std::string id, eGachaRewardType type, int previousLevel, int previousAmount, int currentLevel,
                             int currentAmount, int obtained, GachaRewardLooks looks);
  std::string ID() const override { return id_; }
  eGachaRewardType RewardType() const override { return type_; }
  std::string Name() const override { return id_; }
  std::string Description() const override { return "Demo card " + id_; }
  std::string SubText() const override { return "INCOME"; }
  std::string ImprovementValue() const override { return "10%"; }
  bool HasSecondaryIcon() const override { return type_ == eGachaRewardType::ITEM; }
  SpritePtr SecondaryIcon() const override;
  engine::Color Color() const override;
  SpritePtr Portrait() const override;
  // The same rule as for the fragment cards.
  bool IsNew() const override { return previousLevel_ == 0 && previousAmount_ == 0; }
  int PreviousLevel() const override { return previousLevel_; }
  int CurrentLevel() const override { return currentLevel_; }
  int MaxLevel() const override { return kMaxLevel; }
  // Uses at least rather than equal, so a demo level above the maximum still counts as maxed.
  bool IsMaxed() const override { return currentLevel_ >= kMaxLevel; }
  int ObtainedAmount() const override { return obtained_; }
  int PreviousAmount() const override { return previousAmount_; }
  int CurrentAmount() const override { return currentAmount_; }
  bool HasZoneSprite() const override { return type_ == eGachaRewardType::ITEM; }
  SpritePtr ZoneSprite() const override;
  // 4 x level + 4 below the maximum level, 0 at it.
  int GetRequiredFragmentsAtLevel(int level) const override { return level >= kMaxLevel ? 0 : 4 * level + 4; }

  // With 5 as the maximum, levels 0 to 4 require 4, 8, 12, 16 and 20 fragments, and level 5
  // requires 0.
  static constexpr int kMaxLevel = 5;

 private:
  std::string id_;
  eGachaRewardType type_;
  int previousLevel_, previousAmount_, currentLevel_, currentAmount_, obtained_;
  GachaRewardLooks looks_;
};

// Takes the same prize list as the real service but does not derive from IUIGachasService, so it
// cannot be passed where that interface is expected.
class TestGachaRewardWidgetModelService {
 public:
  explicit TestGachaRewardWidgetModelService(GachaRewardLooks looks = {}) : looks_(looks) {}
  // "TEST_REWARD_1" to "TEST_REWARD_5", whatever the prizes.
  GachaRewardModels GetRewardWidgetModels(const std::vector<core::GachaPrizesModel>& prizes) const;

 private:
  GachaRewardLooks looks_;
};

}  // namespace zentaro::vexmoor::ui
