#include "server/cases/CasesCalls.h"

#include "server/calls/CallFactory.h"
#include "server/calls/catalogue/GameCalls.h"

namespace zentaro::core::networking {

namespace {
template <class TCall>
void Send(CallFactory* factory, const std::string& staticId, std::function<void()> onSuccess,
          std::function<void()> onError) {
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

TokenEntityCalls::TokenEntityCalls(engine::Injector& injector) : TokenEntityCalls(injector.TryResolve<CallFactory>()) {}

void TokenEntityCalls::LevelUp(const std::string& staticId, std::function<void()> onSuccess,
                               std::function<void()> onError) {
  Send<CallLevelUpTokenEntity>(factory, staticId, std::move(onSuccess), std::move(onError));
}

void TokenEntityCalls::BuyLevelUp(const std::string& staticId, std::function<void()> onSuccess,
                                  std::function<void()> onError) {
  Send<CallBuyLevelUpTokenEntity>(factory, staticId, std::move(onSuccess), std::move(onError));
}

std::optional<std::string> GachaTokenEntitiesPort::EntityType(const std::string& entityId) {
  vexmoor::cases::tokens::ITokenEntitySystem* tokens = system;
  const vexmoor::cases::tokens::ITokenEntityControllers* entity = tokens ? tokens->Get(entityId) : nullptr;
  if (!entity) return std::nullopt;
  const auto* game = dynamic_cast<const vexmoor::cases::tokens::IVexmoorTokenEntityStaticModel*>(&entity->Model().StaticModel());
  return game ? game->EntityType() : std::string();
}

void RegisterCasesCalls() {
  vexmoor::cases::tokens::TokenEntitiesModuleInstaller::CallBindings() = [](engine::DiContainer& c) {
    if (c.TryResolve<CallFactory>()) BindCreators<CallLevelUpTokenEntity, CallBuyLevelUpTokenEntity>(c);
    c.Bind<vexmoor::cases::tokens::Secondary::ITokenEntityCalls>().To<TokenEntityCalls>();
    c.Bind<vexmoor::gachas::Secondary::ITokenEntities>().To<GachaTokenEntitiesPort>();
  };
}

}  // namespace zentaro::core::networking
