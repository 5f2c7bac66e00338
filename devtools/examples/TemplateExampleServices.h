#pragma once
// The template systems for an example scene run alone: a template context over the game
// server the app started (the project's server address), its static data from the data
// folder beside the scenes, and a player registered for the run. The player's id and secret
// stay in memory, so the game's own account is never touched. The scene's container gets the
// context's systems and models, which the example menus take.
//
// The context is ticked every frame (its HTTP client, calls and server clock).
#include <memory>

#include "platform/di/DiContainer.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/Component.h"

namespace zentaro::templates {
class TemplateExampleContext;
}

namespace zentaro::vexmoor::devtools {

class TemplateExampleServices : public engine::Component, public engine::IInstaller {
 public:
  TemplateExampleServices();
  ~TemplateExampleServices() override;

  void InstallBindings(engine::DiContainer& container) override;
  // The player is registered and the template records read.
  bool IsReady() const { return ready_; }
  bool Failed() const { return failed_; }
  templates::TemplateExampleContext* Context() const { return context_.get(); }

 protected:
  void Update(float deltaTime) override;

 private:
  engine::MemoryPreferences preferences_;
  std::unique_ptr<templates::TemplateExampleContext> context_;
  bool started_ = false;
  bool registering_ = false;
  bool ready_ = false;
  bool failed_ = false;
};

}  // namespace zentaro::vexmoor::devtools
