/*
 * Builds a template context while the scene's bindings are installed, lends its systems and models
 * to the scene's container, then drives it from the frame update. Update does nothing until
 * InstallBindings has started the context. The first update after that asks for a player, and the
 * reply settles ready_ or failed_, which ends the asking. ExampleSceneStarter polls the ready
 * state before it shows its menus.
 */
#include "devtools/examples/TemplateExampleServices.h"

#include "kernel/data/dynamic/GameDynamicModel.h"
#include "kernel/data/static/GameStaticModel.h"
#include "kernel/data/template/TemplateModels.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "server/settings/ServerAddress.h"
#include "server/user/UserController.h"
#include "templates/domain/buildings/BuildingSystem.h"
#include "templates/domain/items/ItemSystem.h"
#include "templates/example/TemplateExampleContext.h"

namespace zentaro::vexmoor::devtools {

using engine::Log;

// Both are defined here, where TemplateExampleContext is a complete type: the unique_ptr needs
// that to delete it.
TemplateExampleServices::TemplateExampleServices() = default;
TemplateExampleServices::~TemplateExampleServices() = default;

void TemplateExampleServices::InstallBindings(engine::DiContainer& container) {
  // Bound before anything can fail. A starter that found no services would not wait, and would
  // show its menus without a player.
  container.Bind<TemplateExampleServices>().FromInstance(this);
  const auto* server = container.TryResolve<core::networking::ServerAddress>();
  if (!server || server->baseUrl.empty()) {
    Log::Error("#Templates# The example scene has no game server to play with");
    failed_ = true;
    return;
  }
  templates::TemplateExampleContext::Options options;
  options.server = *server;
  // The folder that holds the scenes folder: a root of game/scenes gives game.
  options.dataFolder = GetSceneManager().ScenesRoot().parent_path();
  options.preferences = &preferences_;
  context_ = std::make_unique<templates::TemplateExampleContext>(options);
  if (std::string error; !context_->Start(error)) {
    Log::Error("#Templates# " + error);
    failed_ = true;
    return;
  }
  started_ = true;
  auto& c = context_->Container();
  container.Bind<core::BuildingSystem>().FromInstance(c.Resolve<core::BuildingSystem>());
  container.Bind<core::ItemSystem>().FromInstance(c.Resolve<core::ItemSystem>());
  container.Bind<core::data::IGameStaticModel>().FromInstance(c.Resolve<core::data::IGameStaticModel>());
  container.Bind<core::data::IGameDynamicModel>().FromInstance(c.Resolve<core::data::IGameDynamicModel>());
  container.Bind<core::networking::UserController>().FromInstance(c.Resolve<core::networking::UserController>());
  container.Bind<core::IWarehouse<core::data::Inventory>>().FromInstance(
      c.Resolve<core::IWarehouse<core::data::Inventory>>());
}

void TemplateExampleServices::Update(float deltaTime) {
  if (!started_) return;
  // Ticked before the flags are tested, so the context keeps running while the reply is awaited
  // and after it has come.
  context_->Tick(deltaTime);
  if (registering_ || ready_ || failed_) return;
  registering_ = true;
  // The reply can come after this component is gone, so the callback holds it weakly.
  engine::WeakRef<TemplateExampleServices> self(this);
  context_->Register([self](bool ok) {
    TemplateExampleServices* services = self.Get();
    if (!services) return;
    services->registering_ = false;
    services->ready_ = ok;
    services->failed_ = !ok;
    if (ok)
      Log::Info("#Templates# The example player is registered");
    else
      Log::Error("#Templates# The example player could not be registered on the game server");
  });
}

}  // namespace zentaro::vexmoor::devtools
