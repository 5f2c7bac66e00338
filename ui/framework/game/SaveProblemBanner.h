#pragma once
// Tells the player, over the game, that their progress could not be saved and why ("the disk is
// full"), for as long as saves fail; the game keeps trying and the banner goes once one is
// written.
#include <string>

#include "platform/canvas/Graphics.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace engine {
class ComponentRegistry;
}
namespace zentaro::core::save {
class ISaveService;
}

namespace zentaro::vexmoor::ui {

// Sits on the banner's parent, which stays active; shows the banner's object while the last
// local save failed. "UI_SAVE_FAILED" is the text, {0} the cause.
class SaveProblemBanner final : public engine::Component, public engine::IInjectable {
 public:
  static constexpr const char* TEXT_KEY = "UI_SAVE_FAILED";
  engine::WeakRef<engine::ui::Text> label;

  void Inject(engine::Injector& injector) override;
  // Tests give what the container would.
  void SetSaveService(const core::save::ISaveService* saves) { saves_ = saves; }
  void Refresh();
  bool Showing() const { return !shown_.empty(); }

 protected:
  void Update(float) override { Refresh(); }

 private:
  const core::save::ISaveService* saves_ = nullptr;
  std::string shown_;
  bool refreshed_ = false;
};

void RegisterSaveProblemComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::vexmoor::ui
