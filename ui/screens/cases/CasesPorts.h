#pragma once
// The cases as the screens see them: the case page's and the case popups' models, which
// follow-up menu is due, and the experience the completion menus hand to the player level
// when the player continues.
#include "cases/Secondary.h"
#include "ui/framework/game/UIPorts.h"
#include "ui/framework/game/VexmoorUISystem.h"
#include "ui/screens/cases/CasesUI.h"

namespace zentaro::vexmoor::economy::effects {
class IResourcesEffectsService;
}
namespace zentaro::vexmoor::tutorials::Secondary {
class ITutorialProgressService;
}

namespace zentaro::vexmoor::ui {

class UICasesService final : public IUICasesService {
 public:
  // The first tutorial presents the first case itself; until it is done the popup waits.
  static constexpr const char* NEW_CASE_TUTORIAL_NEEDED = "TUTORIAL1";
  cases::cases::ICasesSystem* _casesSystem = nullptr;
  tutorials::Secondary::ITutorialProgressService* _tutorialProgressService = nullptr;
  VexmoorUISystem* _uiSystem = nullptr;
  economy::effects::IResourcesEffectsService* _resourcesEffectsService = nullptr;
  cases::Secondary::ITutorialsSystem* _tutorialsSystem = nullptr;
  // What the models it makes read.
  CaseModelServices models;

  UICasesService() = default;
  explicit UICasesService(engine::Injector& injector) : lazy_(injector) {}
  engine::tween::Sequence AddStageCompletionExperience() override;
  std::shared_ptr<ICaseSubMenuModel> CreateCaseSubMenuModel() override;
  std::shared_ptr<INewCasePopupModel> CreateNewCasePopupModel() override;
  std::shared_ptr<IStageCompletionMenuModel> CreateStageCompletionMenuModel() override;
  void SetCaseShown() override;
  std::shared_ptr<ICaseCompletionMenuModel> CreateCaseCompletionMenuModel() override;
  float GetCurrentStageProgress() override;
  bool ShouldShowStageCompletionMenu() override;
  bool ShouldShowCaseCompletionMenu() override;
  bool ShouldShowNewCasePopup() override;
  engine::tween::Sequence AddCaseCompletionExperience() override;

 private:
  void Resolve();
  bool MayShowFollowUp();
  bool FirstTutorialDone();
  engine::tween::Sequence FlyExperience(int experience);
  LazyResolver lazy_;
};

}  // namespace zentaro::vexmoor::ui
