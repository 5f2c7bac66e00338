/*
 * Declares the records, rules and services that carry one zone's upgrades from game data to effect
 * and save. A factory takes static models from two repositories and builds a tier controller,
 * which the system then keeps under its zone. Ownership runs down by unique_ptr from the system to
 * the tier controller, the tier model, the improvement controllers and their models. Service
 * pointers are raw and not owned, so the services must outlive what uses them. The nested
 * Secondary interfaces are what the rules see of game data, bonuses, zones and UI, and the classes
 * further down implement them.
 */
#pragma once
// Improvements: at its current level every zone has at most one tier of improvements that
// the player buys level by level with money. Each level applies an effect (a bonus, detectives
// hired, another zone's first build); the tier's progress unlocks its prizes, and a complete
// tier lets the zone level up. Saved under the document's "improvements" record; the effects
// are not saved but applied again while loading.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "economy/Secondary.h"
#include "game/models/VexmoorGameRecords.h"
#include "game/root/GameServices.h"
#include "kernel/json/JsonInstances.h"
#include "platform/di/DiContainer.h"
#include "zones/game/usecases/Secondary.h"

namespace zentaro::zones {
// Written with its full path below, because inside zentaro::vexmoor a plain zones:: finds
// zentaro::vexmoor::zones instead. Only pointers to it are held here, so code that calls through
// them needs its full header.
class IZonesSystem;
}
namespace zentaro::vexmoor::game::models {
class VexmoorGameStaticModel;
}  // namespace zentaro::vexmoor::game::models
namespace zentaro::vexmoor::zones::domain {
class IItemsSystem;
}
namespace zentaro::vexmoor::zones::usecases {
class OfficeUseCases;
}
namespace zentaro::vexmoor::economy::Secondary {
class IUIEventsListener;
}

namespace zentaro::vexmoor::economy::improvements {

// The zones system, resolved when first used: the zones' creation asks for the improvements'
// use cases, which must not ask for the zones while those are being made.
class LazyZonesSystem {
 public:
  // Lets a plain zones pointer be passed wherever a LazyZonesSystem parameter is expected, such as
  // in the repository and applicator constructors. With the default argument both members stay
  // null, so there is neither a zones system nor a container to find one in.
  LazyZonesSystem(zentaro::zones::IZonesSystem* zones = nullptr) : zones(zones) {}  // NOLINT: implicit on purpose
  // Keeps the container's address, not the injector, so the container must outlive this object and
  // its copies.
  explicit LazyZonesSystem(engine::Injector& injector) : container(&injector.Container()) {}
  // Not const, and so neither are the two operators below. A method that reaches the zones through
  // a LazyZonesSystem member therefore can't be const either.
  zentaro::zones::IZonesSystem* Get();
  zentaro::zones::IZonesSystem* operator->() { return Get(); }
  // Even this test goes through Get, so checking the object in a constructor would already ask for
  // the zones and undo the delay.
  explicit operator bool() { return Get() != nullptr; }

 private:
  // Neither pointer is owned. The class is passed and stored by value, so each holder has its own
  // pair, and a zones pointer found by one copy isn't seen by the others.
  zentaro::zones::IZonesSystem* zones = nullptr;
  engine::DiContainer* container = nullptr;
};

// ---- saved records ----

struct ImprovementPersistentData {
  std::string id;
  // Zero means nothing bought yet, the same starting level as in ImprovementModel.
  int32_t level = 0;
  // Names the saved fields for whatever mapper type M is passed in. The quoted keys are the save
  // format, so renaming one cuts existing saves off from that value, while the C++ member can be
  // renamed freely.
  template <class M>
  static void Describe(M& m) {
    m.Field("id", &ImprovementPersistentData::id);
    m.Field("level", &ImprovementPersistentData::level);
  }
};

// Holds only ids and the player's progress. Prices, factors and prize amounts come from the static
// models at load time, so a change in game data also reaches saved tiers.
struct ImprovementTierPersistentData {
  std::string tierId;
  std::string zoneId;
  // Only the number of claimed prizes is saved, not which ones. A count of 2 out of 3 can mean the
  // first two only if prizes are claimed in list order, so that order has to be kept.
  int32_t prizesGiven = 0;
  std::vector<ImprovementPersistentData> improvements;
  template <class M>
  static void Describe(M& m) {
    using T = ImprovementTierPersistentData;
    m.Field("tierId", &T::tierId);
    m.Field("zoneId", &T::zoneId);
    m.Field("prizesGiven", &T::prizesGiven);
    m.Field("improvements", &T::improvements);
  }
};

struct ImprovementsSystemPersistentData {
  // Empty in a default-constructed record, which is what a new game starts from.
  std::vector<ImprovementTierPersistentData> tiers;
  template <class M>
  static void Describe(M& m) {
    m.Field("tiers", &ImprovementsSystemPersistentData::tiers);
  }
};

// ---- what the domain needs ----

namespace Secondary {

// The design values of one improvement, free of any player state. Strings come back by reference,
// so an implementation must keep them alive as long as callers may use them.
class IImprovementStaticModel {
 public:
  virtual ~IImprovementStaticModel() = default;
  virtual const std::string& Id() const = 0;
  virtual int32_t MaxLevel() const = 0;
  virtual const std::string& StatId() const = 0;
  virtual float PriceBase() const = 0;
  // Growth per level on top of 1, not the whole multiplier. With a base of 10 and a factor of 0.5,
  // the first level costs 10, the second 15 and the third 22.5; a factor of 0 keeps the price
  // flat.
  virtual float PriceFactor() const = 0;
  virtual const std::string& ApplicatorData() const = 0;
  virtual const std::string& ApplicatorType() const = 0;
  virtual float ImproveFactor() const = 0;
  virtual const std::string& IconName() const = 0;
  virtual const std::string& LocalizationFormat() const = 0;
  virtual const std::string& LocalizationKey() const = 0;
  virtual float GetImproveFactorForLevel(int32_t level) const = 0;
  virtual float GetImproveFactorForMaxLevel() const = 0;
};

class IImprovementTierPrizeStaticModel {
 public:
  virtual ~IImprovementTierPrizeStaticModel() = default;
  // Returned by value, unlike the strings of the other static models, so the caller's copy doesn't
  // depend on the prize staying alive.
  virtual std::string PrizeResource() const = 0;
  virtual double PrizeAmount() const = 0;
  // On the same scale as the tier's progress, where 1.0 is a complete tier; 0.5 asks for half of
  // it.
  virtual float ProgressNeeded() const = 0;
};

class IImprovementTierStaticModel {
 public:
  virtual ~IImprovementTierStaticModel() = default;
  virtual const std::string& Id() const = 0;
  virtual const std::vector<std::string>& Improvements() const = 0;
  // The position in this list identifies a prize: the index-based calls and the saved count both
  // depend on it.
  virtual const std::vector<std::shared_ptr<IImprovementTierPrizeStaticModel>>& Prizes() const = 0;
};

class IImprovementStaticModelRepository {
 public:
  virtual ~IImprovementStaticModelRepository() = default;
  // Shared ownership lets a model stay valid in an ImprovementModel for as long as that needs it,
  // whatever the repository does with its own pointer.
  virtual std::shared_ptr<IImprovementStaticModel> GetImprovementStaticModelForZone(const std::string& id) = 0;
};

class IImprovementTierStaticModelRepository {
 public:
  virtual ~IImprovementTierStaticModelRepository() = default;
  virtual std::shared_ptr<IImprovementTierStaticModel> GetImprovementTierStaticModel(const std::string& tierId) = 0;
  virtual std::vector<std::shared_ptr<IImprovementTierStaticModel>> GetPreviousTiers(const std::string& zoneId,
                                                                                     const std::string& tierId) = 0;
  virtual std::vector<std::shared_ptr<IImprovementTierStaticModel>> GetAllTiersByZoneId(const std::string& zoneId) = 0;
};

class IImprovementApplicator {
 public:
  virtual ~IImprovementApplicator() = default;
  // Gets no level, so one call stands for the effect of one level. An improvement loaded at level
  // 3 needs three calls.
  virtual void ApplyImprovement(const std::string& zoneId, const IImprovementStaticModel& improvement) = 0;
};

// Declared early because the bonus service takes a controller, while the controller's own
// definition needs IImprovementModel, which comes later.
class IImprovementController;

class IImprovementBonusService {
 public:
  virtual ~IImprovementBonusService() = default;
  // Takes the whole controller, so an implementation can read the zone, the level and the static
  // data through its model.
  virtual float GetImprovementCostBonusMultiplier(const IImprovementController& improvement) = 0;
};

class IImprovementsEventsListener {
 public:
  virtual ~IImprovementsEventsListener() = default;
  virtual void OnImprovementLevelUp(const std::string& zoneId, const std::string& improvementId) = 0;
};

class IImprovementTierPrizeEventsDispatcher {
 public:
  virtual ~IImprovementTierPrizeEventsDispatcher() = default;
  virtual void OnImprovementTierPrizeClaimed(const std::string& zoneId) = 0;
};

}  // namespace Secondary

// ---- models and controllers ----

class IImprovementModel {
 public:
  virtual ~IImprovementModel() = default;
  virtual const Secondary::IImprovementStaticModel& StaticModel() const = 0;
  virtual const std::string& ZoneId() const = 0;
  virtual const std::string& Icon() const = 0;
  virtual int32_t Level() const = 0;
  virtual int32_t MaxLevel() const = 0;
  virtual bool IsAtMaxLevel() const = 0;
};

class ImprovementModel final : public IImprovementModel {
 public:
  // The static model must not be null: the getters and the maximum check dereference it without a
  // test.
  ImprovementModel(std::shared_ptr<Secondary::IImprovementStaticModel> staticModel, std::string zoneId)
      : _staticModel(std::move(staticModel)), _zoneId(std::move(zoneId)) {}
  const Secondary::IImprovementStaticModel& StaticModel() const override { return *_staticModel; }
  const std::string& ZoneId() const override { return _zoneId; }
  const std::string& Icon() const override { return _staticModel->IconName(); }
  int32_t Level() const override { return _level; }
  int32_t MaxLevel() const override { return _staticModel->MaxLevel(); }
  // Uses >= and not ==, so a level above the maximum also counts as full. An improvement whose
  // maximum is 0 is full from the start.
  bool IsAtMaxLevel() const override { return _level >= MaxLevel(); }
  // Concerns the level alone. The model knows no applicator, so a caller that raises the level
  // here without going through ImprovementController leaves the effect unapplied.
  bool LevelUp();
  // A negative level is ignored; one above the maximum is clamped to it.
  void SetLevel(int32_t level);
  // priceBase x (1 + priceFactor)^level, the power in single precision.
  double GetLevelUpPrice() const;

 private:
  std::shared_ptr<Secondary::IImprovementStaticModel> _staticModel;
  int32_t _level = 0;
  std::string _zoneId;
};

namespace Secondary {
// Lives in Secondary because the bonus service interface there names it. The alias after it lets
// the rest of the code use the short name.
class IImprovementController {
 public:
  virtual ~IImprovementController() = default;
  virtual const IImprovementModel& Model() const = 0;
  virtual bool CanLevelUp() const = 0;
  virtual bool LevelUp() = 0;
  virtual float GetCurrentImproveFactor() const = 0;
  virtual float GetImproveFactorForNextLevel() const = 0;
  virtual double GetLevelUpPrice() = 0;
};
}  // namespace Secondary
using IImprovementController = Secondary::IImprovementController;

// Joins the level kept in the model to its effect and its price bonus. It owns the model but
// neither of the two services.
class ImprovementController final : public IImprovementController {
 public:
  ImprovementController(std::unique_ptr<ImprovementModel> model, Secondary::IImprovementApplicator* applicator,
                        Secondary::IImprovementBonusService* bonusService)
      : _applicator(applicator), _bonusService(bonusService), _model(std::move(model)) {}
  const IImprovementModel& Model() const override { return *_model; }
  // Compares levels only: 4 of 5 can go up, 5 of 5 can't. It says nothing about whether the player
  // can pay.
  bool CanLevelUp() const override { return _model->Level() < _model->MaxLevel(); }
  bool LevelUp() override;
  float GetCurrentImproveFactor() const override;
  float GetImproveFactorForNextLevel() const override;
  double GetLevelUpPrice() override;
  // Loading: the saved level, then its effect once per level.
  void LoadLevel(int32_t level);
  // Frees the model, so references from Model() dangle afterwards and every member that reads the
  // model would dereference null. Call it only when the controller is finished with.
  void Dispose() { _model.reset(); }

 private:
  Secondary::IImprovementApplicator* _applicator;
  Secondary::IImprovementBonusService* _bonusService;
  std::unique_ptr<ImprovementModel> _model;
};

class IImprovementTierPrizeModel {
 public:
  virtual ~IImprovementTierPrizeModel() = default;
  virtual bool IsClaimed() const = 0;
  virtual float ProgressNeeded() const = 0;
  virtual double PrizeAmount() const = 0;
  virtual std::string PrizeResource() const = 0;
  virtual bool CanBeClaimed(float progress) const = 0;
};

// Adds a single claimed flag to the static prize. The flag isn't saved by itself; the tier record
// keeps just the count.
class ImprovementTierPrizeModel final : public IImprovementTierPrizeModel {
 public:
  explicit ImprovementTierPrizeModel(std::shared_ptr<Secondary::IImprovementTierPrizeStaticModel> staticModel)
      : _staticModel(std::move(staticModel)) {}
  bool IsClaimed() const override { return _claimed; }
  float ProgressNeeded() const override { return _staticModel->ProgressNeeded(); }
  double PrizeAmount() const override { return _staticModel->PrizeAmount(); }
  std::string PrizeResource() const override { return _staticModel->PrizeResource(); }
  // Reaching the threshold exactly is enough. For a prize that needs 0.5, progress 0.49 gives
  // false and 0.5 gives true, until Claim turns the answer to false for good.
  bool CanBeClaimed(float progress) const override { return !_claimed && progress >= ProgressNeeded(); }
  // Sets the flag without looking at progress or an earlier claim, and hands out nothing. The
  // caller has to check first and deliver the prize. Nothing here clears the flag again.
  void Claim() { _claimed = true; }

 private:
  std::shared_ptr<Secondary::IImprovementTierPrizeStaticModel> _staticModel;
  bool _claimed = false;
};

class IImprovementTierModel {
 public:
  virtual ~IImprovementTierModel() = default;
  virtual const std::string& Id() const = 0;
  // The vector is new on each call, but the controllers in it belong to the tier model, so the
  // pointers must not be kept beyond its life.
  virtual std::vector<IImprovementController*> ImprovementControllers() const = 0;
  virtual std::vector<const IImprovementTierPrizeModel*> Prizes() const = 0;
  virtual float GetProgress() const = 0;
};

class ImprovementTierModel final : public IImprovementTierModel {
 public:
  using Improvements = std::vector<std::pair<std::string, std::unique_ptr<ImprovementController>>>;
  // Takes over finished controllers, each paired with its improvement id. Since they are unique
  // pointers, the caller has to move the list in.
  ImprovementTierModel(std::shared_ptr<Secondary::IImprovementTierStaticModel> staticModel, Improvements improvements);

  const std::string& Id() const override { return _staticModel->Id(); }
  std::vector<IImprovementController*> ImprovementControllers() const override;
  std::vector<const IImprovementTierPrizeModel*> Prizes() const override;
  float GetProgress() const override;

  // Const, yet the result can be changed: a unique_ptr doesn't pass constness on to what it points
  // at. Holding a const tier model therefore doesn't prevent levelling up.
  ImprovementController* Find(const std::string& improvementId) const;
  // The pointer leads into the tier's own prize list, so claiming through it changes the tier
  // itself.
  ImprovementTierPrizeModel* Prize(int index);
  int PrizesGiven() const;
  bool IsPrizeAvailable(int index) const;
  void LoadPersistentData(const ImprovementTierPersistentData& record);
  void Dispose();

 private:
  std::shared_ptr<Secondary::IImprovementTierStaticModel> _staticModel;
  // A vector of pairs, not a map, so the improvements keep the order they were given in; finding
  // one by id means a search through the list.
  Improvements _improvements;
  // Stored by value, and Prize and Prizes hand out pointers to the elements. Adding or removing
  // elements later would leave those pointers dangling.
  std::vector<ImprovementTierPrizeModel> _prizes;
};

// Extends the zones' interface of the same name, hence the qualified base. IsCompleted and the
// stat view of the improvements are declared there, so changing their signatures means changing
// both sides.
class IImprovementTierController : public zones::Secondary::IImprovementTierController {
 public:
  virtual const IImprovementTierModel& Model() const = 0;
  virtual IImprovementController* GetImprovementController(const std::string& improvementId) = 0;
  virtual IImprovementController* GetImprovementControllerByStat(const std::string& statId) = 0;
  virtual const IImprovementTierPrizeModel* GetPendingPrize() = 0;
  // The result -1 stands for no pending prize; test for it before using the number as an index.
  virtual int GetPendingPrizeIndex() = 0;
  virtual bool HasPendingPrize() = 0;
  virtual float GetProgress() const = 0;
};

class ImprovementTierController final : public IImprovementTierController {
 public:
  static constexpr float COMPLETED_VALUE = 1.0f;
  // The model must not be null, as nearly every call is passed straight to it.
  explicit ImprovementTierController(std::unique_ptr<ImprovementTierModel> model) : _model(std::move(model)) {}

  const IImprovementTierModel& Model() const override { return *_model; }
  IImprovementController* GetImprovementController(const std::string& improvementId) override {
    return _model->Find(improvementId);
  }
  IImprovementController* GetImprovementControllerByStat(const std::string& statId) override;
  const IImprovementTierPrizeModel* GetPendingPrize() override;
  int GetPendingPrizeIndex() override;
  // Works the index out anew on each call and stores no flag, so the answer follows every level-up
  // and claim at once.
  bool HasPendingPrize() override { return GetPendingPrizeIndex() != -1; }
  // There is no tolerance in this comparison: 0.99 is not complete. Any change to how progress is
  // computed must still give at least 1.0 for a fully bought tier; adding up rounded fractions
  // could stop just short and keep the zone from levelling.
  bool IsCompleted() const override { return GetProgress() >= COMPLETED_VALUE; }
  float GetProgress() const override { return _model->GetProgress(); }
  // The zones' view: each improvement's stat with the factor its next level would give.
  std::vector<zones::Secondary::ImprovementInTier> ImprovementControllers() const override;

  // The same object that Model() shows, but open to loading and claiming. Changes made through it
  // skip this class's own checks.
  ImprovementTierModel& TierModel() { return *_model; }
  bool CanLevelUp(const std::string& improvementId) const;
  bool LevelUp(const std::string& improvementId);
  bool ClaimCurrentPendingPrize();
  // Marks the prize at `index` claimed when it is still unclaimed.
  bool ClaimPrizeAt(int index);
  void LoadPersistentData(const ImprovementTierPersistentData& record) { _model->LoadPersistentData(record); }
  // This class keeps no zone id. The one in the record has to come from an improvement's model or
  // be filled in by the owner.
  ImprovementTierPersistentData GeneratePersistentData() const;
  // Clears the model's contents but keeps the model object, so Model() still refers to something
  // that exists. ImprovementController::Dispose differs: it destroys its model.
  void Dispose() { _model->Dispose(); }

 private:
  std::unique_ptr<ImprovementTierModel> _model;
};

class IImprovementTierControllerFactory {
 public:
  virtual ~IImprovementTierControllerFactory() = default;
  // The caller becomes the owner. The zone id is needed as well as the tier id because each
  // improvement model stores the zone it belongs to.
  virtual std::unique_ptr<ImprovementTierController> CreateImprovementTierController(const std::string& zoneId,
                                                                                     const std::string& tierId) = 0;
};

class ImprovementTierControllerFactory final : public IImprovementTierControllerFactory {
 public:
  ImprovementTierControllerFactory(Secondary::IImprovementTierStaticModelRepository* tiers,
                                   Secondary::IImprovementStaticModelRepository* improvements,
                                   Secondary::IImprovementApplicator* applicator,
                                   Secondary::IImprovementBonusService* bonusService)
      : tiers(tiers), improvements(improvements), applicator(applicator), bonusService(bonusService) {}
  explicit ImprovementTierControllerFactory(engine::Injector& injector);
  std::unique_ptr<ImprovementTierController> CreateImprovementTierController(const std::string& zoneId,
                                                                             const std::string& tierId) override;

 private:
  Secondary::IImprovementTierStaticModelRepository* tiers;
  Secondary::IImprovementStaticModelRepository* improvements;
  Secondary::IImprovementApplicator* applicator;
  Secondary::IImprovementBonusService* bonusService;
};

// ---- the system ----

using StatValues = std::vector<std::pair<std::string, float>>;

// The zones know only the base interface; loading, claiming and buying are added here for the
// economy side. GetMaxFactorForStatInTier comes from the base and isn't repeated.
class IImprovementsSystem : public zones::Secondary::IImprovementsSystem {
 public:
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
  virtual bool CanCreateImprovementTierControllerForZoneId(const std::string& zoneId) = 0;
  virtual bool CreateImprovementTierController(const std::string& zoneId, const std::string& tierStaticId) = 0;
  // Narrows the return type of the zones' method, so the economy side gets the fuller controller
  // without a cast. This works only because IImprovementTierController is derived from the base's
  // type and defined above. ImprovementsSystem narrows it once more to the concrete class.
  IImprovementTierController* GetImprovementTierController(const std::string& zoneId) override = 0;
  virtual bool ClaimImprovementTierPendingPrize(const std::string& zoneId) = 0;
  // A list of pairs and not a map, so order is kept and the type itself doesn't merge a stat that
  // appears twice.
  virtual StatValues GetImprovementTierMaxedValues(const std::string& zoneId, const std::string& tierStaticId) = 0;
  virtual StatValues GetImprovementTierCurrentValues(const std::string& zoneId) = 0;
  virtual ImprovementsSystemPersistentData GeneratePersistentData() = 0;
  virtual void LoadPersistentData(const ImprovementsSystemPersistentData& record) = 0;
  // The improvement id comes first here, while the other calls, and OnImprovementLevelUp, start
  // with the zone id. Both are strings, so swapped arguments compile without a warning.
  virtual bool LevelUpImprovement(const std::string& improvementId, const std::string& zoneId) = 0;
  virtual std::vector<std::string> GetImprovementsStatsInTier(const std::string& zoneId, const std::string& tierId) = 0;
  virtual std::vector<std::string> GetTiersIdByZoneIdAndStat(const std::string& zoneId, const std::string& stat) = 0;
  // The return value is the answer, and the matching static model comes back through the
  // reference. Read the model only after true.
  virtual bool ImprovementTierHasStat(const std::string& tierId, const std::string& stat,
                                      std::shared_ptr<Secondary::IImprovementStaticModel>& improvement) = 0;
  // The zones that have a tier, in the order their tiers came.
  virtual std::vector<std::string> ZonesWithTiers() const = 0;
};

class ImprovementsSystem final : public IImprovementsSystem {
 public:
  // Plain pointers to services that the system uses but doesn't own. A field that isn't set stays
  // null, and the constructor doesn't check, so a hand-built set must fill in what the called
  // methods need.
  struct Services {
    IImprovementTierControllerFactory* tierControllerFactory = nullptr;
    Secondary::IImprovementTierPrizeEventsDispatcher* prizeEventsListener = nullptr;
    Secondary::IImprovementTierStaticModelRepository* tierStaticModelRepository = nullptr;
    Secondary::IImprovementStaticModelRepository* improvementStaticModelRepository = nullptr;
    Secondary::IImprovementsEventsListener* eventListener = nullptr;
    Secondary::IImprovementApplicator* improvementApplicator = nullptr;
  };
  explicit ImprovementsSystem(Services services) : s(services) {}
  explicit ImprovementsSystem(engine::Injector& injector);

  void Initialize() override;
  void Dispose() override;
  bool CanCreateImprovementTierControllerForZoneId(const std::string& zoneId) override;
  bool CreateImprovementTierController(const std::string& zoneId, const std::string& tierStaticId) override;
  ImprovementTierController* GetImprovementTierController(const std::string& zoneId) override;
  bool ClaimImprovementTierPendingPrize(const std::string& zoneId) override;
  StatValues GetImprovementTierMaxedValues(const std::string& zoneId, const std::string& tierStaticId) override;
  StatValues GetImprovementTierCurrentValues(const std::string& zoneId) override;
  ImprovementsSystemPersistentData GeneratePersistentData() override;
  void LoadPersistentData(const ImprovementsSystemPersistentData& record) override;
  // None of the services above handles money, so the price has to be taken by the caller around
  // this call.
  bool LevelUpImprovement(const std::string& improvementId, const std::string& zoneId) override;
  float GetMaxFactorForStatInTier(const std::string& zoneId, const std::string& tierId,
                                  const std::string& statId) override;
  std::vector<std::string> GetImprovementsStatsInTier(const std::string& zoneId, const std::string& tierId) override;
  std::vector<std::string> GetTiersIdByZoneIdAndStat(const std::string& zoneId, const std::string& stat) override;
  bool ImprovementTierHasStat(const std::string& tierId, const std::string& stat,
                              std::shared_ptr<Secondary::IImprovementStaticModel>& improvement) override;
  std::vector<std::string> ZonesWithTiers() const override;

 private:
  std::vector<std::shared_ptr<Secondary::IImprovementStaticModel>> ImprovementsOf(const std::string& tierId);
  Services s;
  // One entry per zone, keyed by zone id and kept in the order the tiers came, which
  // ZonesWithTiers reports. The controllers sit behind unique pointers, so a raw pointer to one
  // survives growth of the vector but not the replacement or removal of its tier.
  std::vector<std::pair<std::string, std::unique_ptr<ImprovementTierController>>> _tiers;
};

class IImprovementsPersistenceSystem {
 public:
  virtual ~IImprovementsPersistenceSystem() = default;
  virtual ImprovementsSystemPersistentData GenerateDefaultPersistentData() = 0;
  virtual ImprovementsSystemPersistentData GeneratePersistentData() = 0;
  virtual void LoadPersistentData(const ImprovementsSystemPersistentData& record) = 0;
};

// Loading also claims the prizes left pending by a save, which a failed claim may have left.
class ImprovementsPersistenceSystem final : public IImprovementsPersistenceSystem {
 public:
  // The function must not be empty, since calling an empty std::function throws. The system
  // pointer is not owned.
  ImprovementsPersistenceSystem(IImprovementsSystem* system, std::function<void(const std::string&)> claimPending)
      : system(system), claimPending(std::move(claimPending)) {}
  explicit ImprovementsPersistenceSystem(engine::Injector& injector);
  // The empty braces give a record without tiers, so a new game begins with nothing bought.
  ImprovementsSystemPersistentData GenerateDefaultPersistentData() override { return {}; }
  ImprovementsSystemPersistentData GeneratePersistentData() override;
  // Claiming has to come after the system has loaded: whether a prize is pending depends on both
  // the restored levels and the restored count of prizes given.
  void LoadPersistentData(const ImprovementsSystemPersistentData& record) override;

 private:
  IImprovementsSystem* system;
  // Returns nothing, so a claim that fails during loading isn't reported back through it.
  std::function<void(const std::string&)> claimPending;
};

// ---- services ----

// The wrappers keep copies of their records: a tier outlives a refresh of the game data.
class ImprovementStaticModel final : public Secondary::IImprovementStaticModel {
 public:
  explicit ImprovementStaticModel(const game::models::VexmoorGameImprovementStaticModel& record) : r(record) {}
  const std::string& Id() const override;
  int32_t MaxLevel() const override;
  const std::string& StatId() const override;
  float PriceBase() const override;
  float PriceFactor() const override;
  const std::string& ApplicatorData() const override;
  const std::string& ApplicatorType() const override;
  float ImproveFactor() const override;
  const std::string& IconName() const override;
  const std::string& LocalizationFormat() const override;
  const std::string& LocalizationKey() const override;
  // Linear and without limits: a factor of 0.25 gives 0.75 at level 3 and 0 at level 0. A level
  // above the maximum is not clamped, so callers must pass one in range.
  float GetImproveFactorForLevel(int32_t level) const override {
    return ImproveFactor() * static_cast<float>(level);
  }
  // The ceiling of the line above: with a factor of 0.25 and a maximum of 4 it gives 1.0.
  float GetImproveFactorForMaxLevel() const override { return GetImproveFactorForLevel(MaxLevel()); }

 private:
  game::models::VexmoorGameImprovementStaticModel r;
};

class ImprovementTierPrizeStaticModel final : public Secondary::IImprovementTierPrizeStaticModel {
 public:
  // Index counts from zero and picks this prize's place in the record's parallel arrays.
  ImprovementTierPrizeStaticModel(std::shared_ptr<const game::models::VexmoorGameImprovementTierStaticModel> record,
                                  int index)
      : _gameStaticModel(std::move(record)), _index(index) {}
  // Read clamped into the arrays, which may be shorter than the resource list.
  std::string PrizeResource() const override;
  // With three resources and only two amounts, the prize at index 2 reads the amount at index 1.
  double PrizeAmount() const override;
  float ProgressNeeded() const override;

 private:
  // Shares the record by pointer, so a prize remains usable even when the tier wrapper it came
  // from is gone.
  std::shared_ptr<const game::models::VexmoorGameImprovementTierStaticModel> _gameStaticModel;
  int _index;
};

class ImprovementTierStaticModel final : public Secondary::IImprovementTierStaticModel {
 public:
  explicit ImprovementTierStaticModel(const game::models::VexmoorGameImprovementTierStaticModel& record);
  const std::string& Id() const override;
  const std::vector<std::string>& Improvements() const override;
  const std::vector<std::shared_ptr<Secondary::IImprovementTierPrizeStaticModel>>& Prizes() const override {
    return _prizes;
  }

 private:
  // The same kind of shared, read-only record that the prizes hold, so one tier needs one copy,
  // not one per prize.
  std::shared_ptr<const game::models::VexmoorGameImprovementTierStaticModel> _gameStaticModel;
  std::vector<std::shared_ptr<Secondary::IImprovementTierPrizeStaticModel>> _prizes;
};

class ImprovementStaticModelRepository final : public Secondary::IImprovementStaticModelRepository {
 public:
  // Points at the game's static model and doesn't copy it, so that object must outlive the
  // repository. The wrappers it hands out don't have this tie.
  explicit ImprovementStaticModelRepository(const game::models::VexmoorGameStaticModel* model) : _gameStaticModel(model) {}
  explicit ImprovementStaticModelRepository(engine::Injector& injector);
  std::shared_ptr<Secondary::IImprovementStaticModel> GetImprovementStaticModelForZone(const std::string& id) override;

 private:
  const game::models::VexmoorGameStaticModel* _gameStaticModel;
};

class ImprovementTierStaticModelRepository final : public Secondary::IImprovementTierStaticModelRepository {
 public:
  ImprovementTierStaticModelRepository(const game::models::VexmoorGameStaticModel* model,
                                       LazyZonesSystem zones)
      : _gameStaticModel(model), _zonesSystem(zones) {}
  explicit ImprovementTierStaticModelRepository(engine::Injector& injector);
  std::shared_ptr<Secondary::IImprovementTierStaticModel> GetImprovementTierStaticModel(const std::string& tierId) override;
  std::vector<std::shared_ptr<Secondary::IImprovementTierStaticModel>> GetPreviousTiers(const std::string& zoneId,
                                                                                       const std::string& tierId) override;
  std::vector<std::shared_ptr<Secondary::IImprovementTierStaticModel>> GetAllTiersByZoneId(const std::string& zoneId) override;

 private:
  // Takes stopAt as a pointer because a walk over all of a zone's tiers has no tier to stop at,
  // and null can say so where a reference can't.
  std::vector<std::shared_ptr<Secondary::IImprovementTierStaticModel>> Walk(const std::string& zoneId,
                                                                            const std::string* stopAt);
  const game::models::VexmoorGameStaticModel* _gameStaticModel;
  LazyZonesSystem _zonesSystem;
};

// Reaches the three targets an effect can have: the bonuses system, the zones and the office.
// Nothing in the call tells a purchase from loading, so both produce the same effect.
class ImprovementApplicator final : public Secondary::IImprovementApplicator {
 public:
  // These strings have to match the applicator texts in the game data exactly; changing one here
  // means changing the data as well.
  static constexpr const char* BONUS_TYPE = "BONUS";
  static constexpr const char* HIRE_TYPE = "HIRE";
  static constexpr const char* HIRE_DETECTIVE = "DETECTIVE";
  static constexpr const char* BUILD_TYPE = "BUILD";

  ImprovementApplicator(zones::Secondary::IBonusesSystem* bonuses, LazyZonesSystem zones,
                        zones::usecases::OfficeUseCases* office)
      : _bonusesSystem(bonuses), _zonesSystem(zones), _officeUseCases(office) {}
  explicit ImprovementApplicator(engine::Injector& injector);
  void ApplyImprovement(const std::string& zoneId, const Secondary::IImprovementStaticModel& improvement) override;

 private:
  zones::Secondary::IBonusesSystem* _bonusesSystem;
  LazyZonesSystem _zonesSystem;
  zones::usecases::OfficeUseCases* _officeUseCases;
};

class ImprovementBonusService final : public Secondary::IImprovementBonusService {
 public:
  explicit ImprovementBonusService(zones::domain::IItemsSystem* items) : _itemsSystem(items) {}
  explicit ImprovementBonusService(engine::Injector& injector);
  float GetImprovementCostBonusMultiplier(const IImprovementController& improvement) override;

 private:
  zones::domain::IItemsSystem* _itemsSystem;
};

// Has no state and ignores the event, so it can fill the listener's place without side effects.
class ImprovementsEventsListener final : public Secondary::IImprovementsEventsListener {
 public:
  void OnImprovementLevelUp(const std::string&, const std::string&) override {}
};

using IUIImprovementsEventsListener = economy::Secondary::IUIImprovementsEventsListener;

// Passes a claimed prize on to the UI without the zone id, so the UI learns that a prize was given
// but not where. Its listener type is spelled economy::Secondary because plain Secondary means the
// nested namespace here.
class ImprovementTierPrizeEventsDispatcher final : public Secondary::IImprovementTierPrizeEventsDispatcher {
 public:
  explicit ImprovementTierPrizeEventsDispatcher(IUIImprovementsEventsListener* ui) : _uiListener(ui) {}
  // Uses TryResolve, so the dispatcher can also be built where no UI listener is bound.
  explicit ImprovementTierPrizeEventsDispatcher(engine::Injector& injector)
      : ImprovementTierPrizeEventsDispatcher(injector.TryResolve<IUIImprovementsEventsListener>()) {}
  void OnImprovementTierPrizeClaimed(const std::string&) override {
    // The listener may be null, as in a run without UI; the claim then goes ahead silently instead
    // of crashing.
    if (_uiListener) _uiListener->OnImprovementTierPrizeGiven();
  }

 private:
  IUIImprovementsEventsListener* _uiListener;
};

// ---- installers and the game root's facade ----

class ImprovementsDomainInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
// The domain classes ask for Secondary interfaces that the service classes implement, so resolving
// the improvements system needs the bindings of both sides.
class ImprovementsServicesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace zentaro::vexmoor::economy::improvements

// Read and written by one copy, in ImprovementsJson.cpp.
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::economy::improvements::ImprovementPersistentData);
// Each nested record type has its own line, as the outer records contain lists of the inner ones.
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::economy::improvements::ImprovementTierPersistentData);
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::economy::improvements::ImprovementsSystemPersistentData);
