/*
 * Keeps a small crew of builders and assigns them to zones under construction. BuildersService
 * owns the controllers, creates them as a user resource grows, and hands out raw pointers that
 * last until Initialize or Dispose clears the list. Each BuilderController ties a model, which
 * holds the working zone id, to an optional view. Initialize comes before StartService, which
 * creates the builders, subscribes to the resource and fills the current building zones; PutToWork
 * and ReleaseFromZone then move builders between work and rest.
 */
#include "zones/engine/builders/Builders.h"

namespace zentaro::builders {

using zentaro::zones::SlotController;

bool BuilderController::GoWork(const std::string& zoneId) {
  zentaro::zones::ZoneController* zone = _zonesSystem ? _zonesSystem->Find(zoneId) : nullptr;
  // A busy builder keeps its current zone; it has to Rest before it can take another.
  if (_model->IsBusy()) return false;
  _model->SetWorkingZoneId(zoneId);
  if (_view) {
    int slotType = _model->SlotType();
    std::vector<SlotController*> slots;
    // An unknown zone, or one without slots, still leaves the builder assigned: the view just gets
    // an empty list and the call returns true.
    if (zone && zone->Slots())
      slots = zone->Slots()->FindSlots(
          [slotType](const SlotController& s) { return s.Type() == slotType && s.IsFree(); });
    _view->ShowOnSlots(slots);
  }
  return true;
}

bool BuilderController::Rest() {
  // Hiding comes before the busy check so that an idle builder's view is hidden as well.
  // CreateBuilder and StartService rely on this when they call Rest on builders that have no work;
  // the false result only says that no job ended.
  if (_view) _view->Hide();
  if (!_model->IsBusy()) return false;
  _model->SetWorkingZoneId({});
  return true;
}

BuildersService::BuildersService(engine::Injector& injector) {
  ResolveDependencies(injector.TryResolve<IUserController>(), injector.TryResolve<IBuildersDataProvider>(),
                      injector.TryResolve<IBuildersFactory>(), injector.TryResolve<IBuildersEventsListener>(),
                      injector.TryResolve<IBuilderViewsPoolService>(), injector.TryResolve<IBuilderTypeConversionService>(),
                      &injector.Container());
}

void BuildersService::ResolveDependencies(IUserController* userController, IBuildersDataProvider* dataProvider,
                                          IBuildersFactory* factory, IBuildersEventsListener* listener,
                                          IBuilderViewsPoolService* viewPoolService,
                                          IBuilderTypeConversionService* builderTypeConversion,
                                          engine::DiContainer* container) {
  _userController = userController;
  _dataProvider = dataProvider;
  // The factory and listener are stored twice because Dispose clears the working copies.
  // Initialize restores them from the given ones, so the service can start again without resolving
  // anything anew.
  _factory = _givenFactory = factory;
  _listener = _givenListener = listener;
  _viewPoolService = viewPoolService;
  _builderTypeConversion = builderTypeConversion;
  _container = container;
}

std::vector<IBuilderController*> BuildersService::Builders() const {
  std::vector<IBuilderController*> out;
  for (const auto& b : _builders) out.push_back(b.get());
  return out;
}

std::vector<IBuilderController*> BuildersService::IdleBuilders() const {
  std::vector<IBuilderController*> out;
  for (const auto& b : _builders)
    if (b && !b->IsBusy()) out.push_back(b.get());
  return out;
}

IBuilderController* BuildersService::AnyIdle() const {
  for (const auto& b : _builders)
    if (b && !b->IsBusy()) return b.get();
  return nullptr;
}

std::vector<IBuilderController*> BuildersService::BusyBuilders() const {
  std::vector<IBuilderController*> out;
  for (const auto& b : _builders)
    if (b && b->IsBusy()) out.push_back(b.get());
  return out;
}

void BuildersService::Initialize() {
  _factory = _givenFactory;
  _listener = _givenListener;
  // Drops every existing builder, so calling this after StartService would lose the crew and leave
  // pointers handed out earlier dangling.
  _builders.clear();
  if (_viewPoolService) _viewPoolService->Initialize();
}

void BuildersService::StartService() {
  if (!_dataProvider) return;
  std::string resource = _dataProvider->GetResourceName();
  if (_userController) {
    // Builders must exist before the loop below can assign them, so the current amount is applied
    // first and later changes arrive through the subscription.
    OnBuildersAmountChange(_userController->GetResourceAmount(resource));
    _reactiveSubscription =
        _userController->SubscribeLocal(resource, [this](int amount) { OnBuildersAmountChange(amount); });
  }
  // When zones outnumber idle builders, AnyIdle returns null and PutToWork turns it down, so the
  // remaining zones go without a builder.
  for (zentaro::zones::ZoneController* zone : _dataProvider->GetCurrentBuildingZones()) PutToWork(AnyIdle(), zone);
  for (IBuilderController* idle : IdleBuilders()) idle->Rest();
}

// Builders only ever grow with the resource; a lower amount takes nobody away.
void BuildersService::OnBuildersAmountChange(int amount) {
  // Counting starts at the present crew size, so going from 1 builder to an amount of 3 creates
  // indices 1 and 2. The first failure ends the loop; with an amount of 6 and no builders, indices
  // 0 to 3 succeed and index 4 meets the limit in CreateBuilder.
  for (int i = static_cast<int>(_builders.size()); i < amount; ++i) {
    std::string variant = _builderTypeConversion ? _builderTypeConversion->ConvertToBuilderTypeString(i) : std::string();
    if (!CreateBuilder(variant)) break;
  }
}

IBuilderController* BuildersService::CreateBuilder(const std::string& variant) {
  // The size is tested before adding, so a fourth builder is still allowed and a fifth is refused.
  if (_builders.size() > 3 || !_factory) return nullptr;
  std::string chosen = variant.empty() && _dataProvider ? _dataProvider->GetDefaultVariant() : variant;
  std::unique_ptr<BuilderModel> model = _factory->Create(static_cast<int>(_builders.size()), chosen);
  if (!model) return nullptr;
  IBuilderView* view = _viewPoolService ? _viewPoolService->Spawn(chosen) : nullptr;
  auto builder = std::make_unique<BuilderController>(std::move(model), view);
  if (_container) _container->Inject(*builder);
  builder->Rest();
  // The builder joins the list before the listener hears of it, so a listener that queries the
  // service already finds it. List growth moves only the owning pointers, so the returned address
  // stays valid.
  _builders.push_back(std::move(builder));
  IBuilderController& created = *_builders.back();
  if (_listener) _listener->OnBuilderCreated(created);
  return &created;
}

bool BuildersService::PutToWork(IBuilderController* builder, zentaro::zones::ZoneController* zone) {
  // Null arguments are expected here, since StartService passes AnyIdle's result unchecked. Only a
  // zone whose build is in progress accepts a builder.
  if (!builder || !zone || !zone->Build() || !zone->Build()->IsBuilding()) return false;
  if (!builder->GoWork(zone->Id())) return false;
  if (_listener) _listener->OnBuilderGoToWork(*builder);
  return true;
}

bool BuildersService::ReleaseFromZone(zentaro::zones::ZoneController& zone) {
  for (const auto& builder : _builders) {
    if (!builder || !builder->IsBusy() || builder->WorkingZoneId() != zone.Id()) continue;
    bool rested = builder->Rest();
    if (rested && _listener) _listener->OnBuilderGoToRest(*builder);
    // Stops at the first builder working on the zone, so one call frees at most one.
    return rested;
  }
  return false;
}

void BuildersService::Dispose() {
  // The subscription ends first, so no amount change can reach a service that is being torn down.
  // The builders are then dropped before the pool that supplied their views is disposed.
  if (_userController)
    _userController->UnSubscribeLocal(_reactiveSubscription);
  else
    _reactiveSubscription.Dispose();
  _factory = nullptr;
  _listener = nullptr;
  _builders.clear();
  if (_viewPoolService) _viewPoolService->Dispose();
}

}  // namespace zentaro::builders
