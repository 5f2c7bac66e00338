/*
 * Connects the cases' ports to the server calls and to the cases' own systems. Level-ups go
 * through one shared sender that turns a call's outcome into a success or an error callback. The
 * gacha ports look up their systems on demand and treat a missing one as nothing to do.
 * RegisterCasesCalls stores the function that binds all of this when the token entities are
 * installed.
 */
#include "server/cases/CasesCalls.h"

#include <fmt/format.h>

#include "cases/inspectors/Inspectors.h"
#include "cases/items/Items.h"
#include "platform/log/Log.h"
#include "server/calls/CallFactory.h"
#include "server/calls/catalogue/GameCalls.h"

namespace zentaro::core::networking {

namespace {
// Works for a call type that has StaticId and that the factory can create.
template <class TCall>
void Send(CallFactory* factory, const std::string& staticId, std::function<void()> onSuccess,
          std::function<void()> onError) {
  // A missing factory and a failed creation both end as null, so they share one error path and the
  // caller still hears back.
  std::shared_ptr<TCall> call = factory ? factory->Create<TCall>() : nullptr;
  if (!call) {
    if (onError) onError();
    return;
  }
  call->StaticId(staticId);
  // The result codes are not told apart: any failure is the caller's error.
  call->Call([onSuccess](CallBase&) { if (onSuccess) onSuccess(); },
             [onError](CallBase&) { if (onError) onError(); });
}
}  // namespace

// A lookup that finds no factory leaves a null pointer, which Send later reports through onError.
TokenEntityCalls::TokenEntityCalls(engine::Injector& injector) : TokenEntityCalls(injector.TryResolve<CallFactory>()) {}

void TokenEntityCalls::LevelUp(const std::string& staticId, std::function<void()> onSuccess,
                               std::function<void()> onError) {
  Send<CallLevelUpTokenEntity>(factory, staticId, std::move(onSuccess), std::move(onError));
}

void TokenEntityCalls::BuyLevelUp(const std::string& staticId, std::function<void()> onSuccess,
                                  std::function<void()> onError) {
  Send<CallBuyLevelUpTokenEntity>(factory, staticId, std::move(onSuccess), std::move(onError));
}

void GachaTokenEntitiesPort::Resolve() {
  // Ports built from plain pointers have no injector, so they keep what they were given, nulls
  // included.
  if (!injector) return;
  // A system that is found is kept; one that is not yet there is looked up again at the next use.
  if (!system) system = injector->TryResolve<vexmoor::cases::tokens::ITokenEntitySystem>();
  if (!analytics) analytics = injector->TryResolve<vexmoor::cases::TokenEntitiesAnalytics>();
  if (!items) items = injector->TryResolve<vexmoor::cases::items::IItemsSystem>();
}

std::optional<std::string> GachaTokenEntitiesPort::EntityType(const std::string& entityId) {
  Resolve();
  const vexmoor::cases::tokens::ITokenEntityControllers* entity = system ? system->Get(entityId) : nullptr;
  // No value means the entity is unknown, while an empty string means it exists but its static
  // model has no entity type.
  if (!entity) return std::nullopt;
  const auto* game = dynamic_cast<const vexmoor::cases::tokens::IVexmoorTokenEntityStaticModel*>(&entity->Model().StaticModel());
  return game ? game->EntityType() : std::string();
}

void GachaTokenEntitiesPort::SendTokenEntityAcquired(const std::string& entityId,
                                                     const vexmoor::gachas::GachaPrizesModel& prize) {
  Resolve();
  const vexmoor::cases::tokens::ITokenEntityControllers* entity = system ? system->Get(entityId) : nullptr;
  // An unknown entity leaves neither analytics nor a log line.
  if (!entity) return;
  if (analytics) analytics->SendTokenEntityAcquired(*entity, prize);
  const auto& model = entity->Model();
  std::string line = "#Gachas# " + entityId + ": " + std::to_string(prize.value) + " tokens, level " +
                     std::to_string(model.Level()) + " with " + std::to_string(model.Tokens()) + " tokens held";
  // The first item tied to this entity supplies the bonus part of the line; without one the line
  // ends after the tokens held.
  const vexmoor::cases::items::IItemController* item =
      items ? items->FindFirst([&](const vexmoor::cases::items::IItemController& i) {
        return i.Model().StaticModel().TokenEntityId() == entityId;
      })
            : nullptr;
  if (item) {
    const auto& definition = item->Model().StaticModel();
    // The format drops trailing zeros, so a bonus of 1.50 is written as 1.5.
    line += "; " + definition.Id() + " gives " + definition.AssociatedId() + " " +
            vexmoor::cases::items::ToString(definition.BonusType()) + " " + fmt::format("{:g}", item->GetBonus());
  }
  engine::Log::Info(line);
}

bool GachaInspectorsPort::RefreshBonusesOfInspectorWithTokenEntity(const std::string& entityId) {
  if (!inspectors && injector) inspectors = injector->TryResolve<vexmoor::cases::inspectors::InspectorsSystem>();
  vexmoor::cases::inspectors::InspectorController* inspector =
      inspectors ? inspectors->FindFirst([&](const vexmoor::cases::inspectors::InspectorController& i) {
        return i.Model().StaticModel().TokenEntityId() == entityId;
      })
                 : nullptr;
  if (!inspector) return false;
  // Bonuses are refreshed only for an inspector with a scene, yet the result is true either way:
  // it tells that an inspector was found.
  if (inspector->Model().HasAssociatedScene()) inspector->RefreshBonuses();
  return true;
}

void RegisterCasesCalls() {
  vexmoor::cases::tokens::TokenEntitiesModuleInstaller::CallBindings() = [](engine::DiContainer& c) {
    // The creators need a CallFactory, but the ports are bound regardless; without a factory a
    // level-up ends in onError.
    if (c.TryResolve<CallFactory>()) BindCreators<CallLevelUpTokenEntity, CallBuyLevelUpTokenEntity>(c);
    c.Bind<vexmoor::cases::tokens::Secondary::ITokenEntityCalls>().To<TokenEntityCalls>();
    c.Bind<vexmoor::gachas::Secondary::ITokenEntities>().To<GachaTokenEntitiesPort>();
    c.Bind<vexmoor::gachas::Secondary::IInspectors>().To<GachaInspectorsPort>();
  };
}

}  // namespace zentaro::core::networking
