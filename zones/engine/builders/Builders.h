/*
 * Declares the builder crews and the service that hands them out to zones. BuilderModel holds the
 * only busy state, the id of the working zone, and BuilderController passes it up to
 * BuildersService, which answers the idle and busy queries. The service owns its controllers and
 * each controller owns its model; the view, the zones system and the game's interfaces are
 * borrowed raw pointers that have to outlive their use. The service's pointers start out null, so
 * they have to be supplied before it is initialised.
 */
#pragma once
// Builders: building or levelling a zone needs an idle builder. Their number follows a
// player resource; a builder is idle or works at one zone, with its crew standing on the
// zone's builder slots. The game supplies the data, the factory, the listener, the type
// names and the crew views.
#include <memory>
#include <string>
#include <vector>

#include "platform/di/DiContainer.h"
#include "platform/observable/Subscription.h"
#include "zones/engine/system/ZonesSystem.h"

namespace zentaro::builders {

// The player's record (server module): resource amounts with change subscriptions.
class IUserController {
 public:
  virtual ~IUserController() = default;
  virtual int GetResourceAmount(const std::string& resourceName) = 0;
  // Calls the handler now with the amount and on every change; an empty subscription when
  // the player has no such resource.
  virtual engine::Subscription SubscribeLocal(const std::string& resourceName, std::function<void(int)> handler) = 0;
  virtual void UnSubscribeLocal(engine::Subscription& subscription) = 0;
};

class IBuilderModel {
 public:
  virtual ~IBuilderModel() = default;
  virtual bool IsBusy() const = 0;
  virtual const std::string& WorkingZoneId() const = 0;
  virtual int SlotType() const = 0;
};

// Busy is derived from the zone id rather than kept as a flag, so the two can't disagree: after
// SetWorkingZoneId("farm") IsBusy is true, after SetWorkingZoneId("") it is false. An empty string
// can therefore never name a zone.
class BuilderModel final : public IBuilderModel {
 public:
  explicit BuilderModel(int slotType) : _slotType(slotType) {}
  bool IsBusy() const override { return !_workingZoneId.empty(); }
  // The reference points into the model, so its text changes with the next SetWorkingZoneId; copy
  // it to keep the old id.
  const std::string& WorkingZoneId() const override { return _workingZoneId; }
  void SetWorkingZoneId(std::string id) { _workingZoneId = std::move(id); }
  int SlotType() const override { return _slotType; }

 private:
  std::string _workingZoneId;
  int _slotType;
};

class IBuilderView {
 public:
  virtual ~IBuilderView() = default;
  virtual void ShowOnSlots(const std::vector<zentaro::zones::SlotController*>& slots) = 0;
  virtual void Hide() = 0;
  virtual void Dispose() = 0;
};

class IBuilderController {
 public:
  virtual ~IBuilderController() = default;
  virtual IBuilderView* View() const = 0;
  virtual const BuilderModel& Model() const = 0;
  virtual bool IsBusy() const = 0;
  virtual const std::string& WorkingZoneId() const = 0;
  virtual bool GoWork(const std::string& zoneId) = 0;
  virtual bool Rest() = 0;
};

// Joins one model to one view. Destroying the controller frees the model but not the view, which
// came as a raw pointer and stays with whoever obtained it.
class BuilderController final : public IBuilderController, public engine::IInjectable {
 public:
  // The model must not be null, since the accessors below dereference it unchecked.
  BuilderController(std::unique_ptr<BuilderModel> model, IBuilderView* view) : _model(std::move(model)), _view(view) {}

  // Overwrites the pointer with whatever the lookup gives, null included, so a system passed
  // earlier to InjectDependencies does not survive this call.
  void Inject(engine::Injector& injector) override { _zonesSystem = injector.TryResolve<zentaro::zones::IZonesSystem>(); }
  void InjectDependencies(zentaro::zones::IZonesSystem* zonesSystem) { _zonesSystem = zonesSystem; }

  IBuilderView* View() const override { return _view; }
  const BuilderModel& Model() const override { return *_model; }
  bool IsBusy() const override { return _model->IsBusy(); }
  const std::string& WorkingZoneId() const override { return _model->WorkingZoneId(); }
  bool GoWork(const std::string& zoneId) override;
  bool Rest() override;

 private:
  std::unique_ptr<BuilderModel> _model;
  IBuilderView* _view;
  zentaro::zones::IZonesSystem* _zonesSystem = nullptr;
};

class IBuildersDataProvider {
 public:
  virtual ~IBuildersDataProvider() = default;
  virtual std::string GetResourceName() = 0;
  virtual std::string GetDefaultVariant() = 0;
  virtual std::vector<zentaro::zones::ZoneController*> GetCurrentBuildingZones() = 0;
  virtual int GetBuilderSlotType() = 0;
};

class IBuildersFactory {
 public:
  virtual ~IBuildersFactory() = default;
  // Ownership of the new model passes to the caller. The factory makes no view; views come from
  // IBuilderViewsPoolService.
  virtual std::unique_ptr<BuilderModel> Create(int id, const std::string& variant) = 0;
};

class IBuildersEventsListener {
 public:
  virtual ~IBuildersEventsListener() = default;
  virtual void OnBuilderCreated(IBuilderController& builder) = 0;
  virtual void OnBuilderGoToWork(IBuilderController& builder) = 0;
  virtual void OnBuilderGoToRest(IBuilderController& builder) = 0;
};

class IBuilderViewsPoolService {
 public:
  virtual ~IBuilderViewsPoolService() = default;
  virtual void Initialize() = 0;
  virtual IBuilderView* Spawn(const std::string& builderType) = 0;
  virtual void Despawn(IBuilderView* view) = 0;
  virtual void Dispose() = 0;
};

class IBuilderTypeConversionService {
 public:
  virtual ~IBuilderTypeConversionService() = default;
  virtual std::string ConvertToBuilderTypeString(int index) = 0;
  virtual int ConvertToBuilderType(const std::string& text) = 0;
};

class IBuildersService {
 public:
  virtual ~IBuildersService() = default;
  virtual int MaxBuilders() const = 0;
  // The pointers are borrowed: the service keeps owning the builders, and a pointer is good only
  // as long as its builder exists.
  virtual std::vector<IBuilderController*> Builders() const = 0;
  virtual std::vector<IBuilderController*> IdleBuilders() const = 0;
  // Null means that no builder is idle; ThereIsAnyIdle rests on that.
  virtual IBuilderController* AnyIdle() const = 0;
  virtual bool ThereIsAnyIdle() const = 0;
  virtual std::vector<IBuilderController*> BusyBuilders() const = 0;
  virtual bool HasMaxBuilders() const = 0;
  virtual void Initialize() = 0;
  virtual void StartService() = 0;
  virtual IBuilderController* CreateBuilder(const std::string& variant) = 0;
  virtual bool PutToWork(IBuilderController* builder, zentaro::zones::ZoneController* zone) = 0;
  virtual bool ReleaseFromZone(zentaro::zones::ZoneController& zone) = 0;
  virtual bool AreEnoughBuildersIdle(int num) const = 0;
  virtual void Dispose() = 0;
};

class BuildersService final : public IBuildersService {
 public:
  static constexpr int MAX_BUILDERS = 4;

  BuildersService() = default;
  explicit BuildersService(engine::Injector& injector);

  // The listener may be null; the container only builds crews injected.
  void ResolveDependencies(IUserController* userController, IBuildersDataProvider* dataProvider,
                           IBuildersFactory* factory, IBuildersEventsListener* listener,
                           IBuilderViewsPoolService* viewPoolService,
                           IBuilderTypeConversionService* builderTypeConversion, engine::DiContainer* container);

  int MaxBuilders() const override { return MAX_BUILDERS; }
  std::vector<IBuilderController*> Builders() const override;
  std::vector<IBuilderController*> IdleBuilders() const override;
  IBuilderController* AnyIdle() const override;
  bool ThereIsAnyIdle() const override { return AnyIdle() != nullptr; }
  std::vector<IBuilderController*> BusyBuilders() const override;
  // The 3 is MAX_BUILDERS less one: three builders give false, four give true. Change both numbers
  // together.
  bool HasMaxBuilders() const override { return _builders.size() > 3; }
  void Initialize() override;
  void StartService() override;
  IBuilderController* CreateBuilder(const std::string& variant) override;
  bool PutToWork(IBuilderController* builder, zentaro::zones::ZoneController* zone) override;
  bool ReleaseFromZone(zentaro::zones::ZoneController& zone) override;
  // Counts afresh on each call. The cast to int keeps the comparison signed: with two idle
  // builders, 2 passes, 3 fails, and 0 or a negative number always passes, where an unsigned
  // comparison would turn -1 into a huge count.
  bool AreEnoughBuildersIdle(int num) const override { return static_cast<int>(IdleBuilders().size()) >= num; }
  void Dispose() override;

 private:
  // Fits the handler SubscribeLocal takes. That call runs its handler at once, so a first entry
  // made through it comes before the returned subscription can be stored.
  void OnBuildersAmountChange(int amount);

  IUserController* _userController = nullptr;
  IBuildersDataProvider* _dataProvider = nullptr;
  IBuildersFactory* _factory = nullptr;
  IBuildersEventsListener* _listener = nullptr;
  // What the service was given: a dispose drops the factory and the listener, and the next
  // initialisation (a restart starts the game again on the same services) takes them back.
  IBuildersFactory* _givenFactory = nullptr;
  IBuildersEventsListener* _givenListener = nullptr;
  IBuilderViewsPoolService* _viewPoolService = nullptr;
  IBuilderTypeConversionService* _builderTypeConversion = nullptr;
  // Held by unique_ptr so that a controller keeps its address when the vector grows; the raw
  // pointers handed to callers depend on it.
  std::vector<std::unique_ptr<BuilderController>> _builders;
  engine::Subscription _reactiveSubscription;
  engine::DiContainer* _container = nullptr;
};

}  // namespace zentaro::builders
