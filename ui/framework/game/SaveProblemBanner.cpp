/*
 * Shows the save service's current problem in a label and hides the label's object when there is
 * none. Refresh() runs on each update and compares the problem with the last one shown, so the
 * text is looked up and built only on a change.
 */
#include "ui/framework/game/SaveProblemBanner.h"

#include "game/save/SaveService.h"
#include "kernel/util/Texts.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace zentaro::vexmoor::ui {

void SaveProblemBanner::Inject(engine::Injector& injector) { saves_ = injector.TryResolve<core::save::ISaveService>(); }

void SaveProblemBanner::Refresh() {
  const std::string problem = saves_ ? saves_->LocalSaveProblem() : std::string();
  // The first call passes even with no problem, so an object left active in the scene gets hidden.
  if (refreshed_ && problem == shown_) return;
  refreshed_ = true;
  shown_ = problem;
  engine::ui::Text* text = label.Get();
  if (!text) return;
  if (!problem.empty()) {
    std::string line = core::Texts::Get(TEXT_KEY, "UI");
    // The cause is what the player must read: a text without its place gets it after.
    if (const size_t at = line.find("{0}"); at != std::string::npos) {
      line.replace(at, 3, problem);
    } else {
      // "Not saved" with the cause "disk full" becomes "Not saved (disk full)".
      line += " (" + problem + ")";
    }
    text->text = line;
  }
  text->GetGameObject().SetActive(!problem.empty());
}

void RegisterSaveProblemComponents(engine::ComponentRegistry& registry) {
  registry.Register<SaveProblemBanner>("SaveProblemBanner", [](SaveProblemBanner& b, const engine::FieldReader& f) {
    if (f.Has("label")) b.label = f.Ref<engine::ui::Text>("label");
  });
}

}  // namespace zentaro::vexmoor::ui
