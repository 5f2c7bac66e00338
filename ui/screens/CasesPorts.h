#pragma once
// The cases as the screens see them: which follow-up menu is due, and the experience the
// completion menus hand to the player level when the player continues.
#include "cases/Secondary.h"
#include "ui/framework/game/UIPorts.h"
#include "ui/framework/game/VexmoorUISystem.h"

namespace zentaro::vexmoor::cases::cases {
class ICasesSystem;
}
namespace zentaro::vexmoor::economy::effects {
class IResourcesEffectsService;
}

namespace zentaro::vexmoor::ui {

class UICasesService final : public IUICasesService {
 public:
  cases::cases::ICasesSystem* _casesSystem = nullptr;
  cases::Secondary::ITutorialsSystem* _tutorialsSystem = nullptr;
  VexmoorUISystem* _uiSystem = nullptr;
  economy::effects::IResourcesEffectsService* _resourcesEffects = nullptr;

  UICasesService() = default;
  explicit UICasesService(engine::Injector& injector) : lazy_(injector) {}
  // False while a tutorial runs or a menu is stacked.
  bool ShouldShowStageCompletionMenu() override;
  bool ShouldShowCaseCompletionMenu() override;
  bool ShouldShowNewCasePopup() override;
  float GetCurrentStageProgress() override;
  void AddStageCompletionExperience() override;
  void AddCaseCompletionExperience() override;
  void SetCaseShown() override;

 private:
  void Resolve();
  bool MayShowFollowUp();
  void FlyExperience(int experience);
  LazyResolver lazy_;
};

// Until the completion menus and the new-case popup have screens, the player continues from
// them at once: the experience reaches the player level and the case counts as shown.
class ContinueAtOnceFollowUp final : public IFollowUpMenuController {
 public:
  enum class eKind { STAGE_COMPLETION, CASE_COMPLETION, NEW_CASE };
  ContinueAtOnceFollowUp(eKind kind, IUICasesService* cases) : kind_(kind), cases_(cases) {}
  void Show() override;

 private:
  eKind kind_;
  IUICasesService* cases_;
};

}  // namespace zentaro::vexmoor::ui
