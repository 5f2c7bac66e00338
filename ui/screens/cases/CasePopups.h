#pragma once
// The popups of the case progression: the stage-completion and case-completion menus, whose
// continue pays the experience, and the new-case popup, which presents the case that has just
// started; the script command "NEW_CASE_POPUP" opens the last one.
#include <memory>
#include <string>
#include <vector>

#include "kernel/txtcommands/TxtCommandBase.h"
#include "platform/canvas/Graphics.h"
#include "platform/scene/ComponentRegistry.h"
#include "ui/framework/core/Buttons.h"
#include "ui/framework/game/GameWidgets.h"
#include "ui/framework/game/VexmoorMenu.h"
#include "ui/framework/game/VexmoorUISystem.h"
#include "ui/screens/cases/CasesUI.h"

namespace zentaro::vexmoor::ui {

class IStageCompletionMenuEventsListener {
 public:
  virtual ~IStageCompletionMenuEventsListener() = default;
  virtual void OnContinueButtonClicked() = 0;
};
class ICaseCompletionMenuEventsListener {
 public:
  virtual ~ICaseCompletionMenuEventsListener() = default;
  virtual void OnContinueButtonClicked() = 0;
};
class INewCaseMenuEventsListener {
 public:
  virtual ~INewCaseMenuEventsListener() = default;
  virtual void OnStartButtonPressed() = 0;
};

// What the headless player presses on a case popup.
class ICaseProgressPopup {
 public:
  virtual ~ICaseProgressPopup() = default;
  virtual core::ui::ButtonBase* ContinueButton() const = 0;
};

// A popup whose one button tells its listener.
template <class TModel, class TListener>
class CaseProgressPopup : public VexmoorMenuWithDataAndListener<TModel, TListener>, public ICaseProgressPopup {
 public:
  // The back key puts the popup away as its one button does: a completion popup pays what it
  // announced, and a popup the player dismissed never comes back.
  void OnAndroidBackButtonClicked() override {
    if (this->_listener && this->HasFocus) OnButtonPressed(*this->_listener);
  }

 protected:
  virtual void OnButtonPressed(TListener& listener) = 0;
  void SubscribeToEventsInternal() override {
    VexmoorMenu::SubscribeToEventsInternal();
    core::ui::ButtonBase* button = ContinueButton();
    if (!button) return;
    engine::WeakRef<CaseProgressPopup> self(this);
    pressListener_ = button->onClick.AddListener([self] {
      if (auto* popup = self.Get(); popup && popup->_listener) popup->OnButtonPressed(*popup->_listener);
    });
  }
  void UnSubscribeToEventsInternal() override {
    if (core::ui::ButtonBase* button = ContinueButton(); button && pressListener_)
      button->onClick.RemoveListener(pressListener_);
    pressListener_ = 0;
    VexmoorMenu::UnSubscribeToEventsInternal();
  }

 private:
  int pressListener_ = 0;
};

class StageCompletionMenu final
    : public CaseProgressPopup<std::shared_ptr<IStageCompletionMenuModel>, IStageCompletionMenuEventsListener> {
 public:
  engine::WeakRef<engine::ui::Text> _stageNumberLabel, _experienceLabel;
  engine::WeakRef<engine::GameObject> _newScenesObject;
  engine::WeakRef<core::ui::ButtonBase> _continueButton;

  void Refresh(bool refreshInstantly) override;
  core::ui::ButtonBase* ContinueButton() const override { return _continueButton.Get(); }

 protected:
  void OnButtonPressed(IStageCompletionMenuEventsListener& listener) override { listener.OnContinueButtonClicked(); }
};

class CaseCompletionMenu final
    : public CaseProgressPopup<std::shared_ptr<ICaseCompletionMenuModel>, ICaseCompletionMenuEventsListener> {
 public:
  engine::WeakRef<engine::ui::Text> _titleLabel, _experienceLabel;
  engine::WeakRef<core::ui::ButtonBase> _continueButton;

  void Refresh(bool refreshInstantly) override;
  core::ui::ButtonBase* ContinueButton() const override { return _continueButton.Get(); }

 protected:
  void OnButtonPressed(ICaseCompletionMenuEventsListener& listener) override { listener.OnContinueButtonClicked(); }
};

// Slot i shows sprite i; slots past the last sprite are hidden. Sprites past the last slot
// have nowhere to go: they are left out, and logged.
void ShowIconRow(const std::vector<engine::WeakRef<engine::ui::Image>>& slots, const std::vector<SpritePtr>& sprites,
                 const std::string& what);

class CaseInfoWidget final : public VexmoorBaseWidget<std::shared_ptr<INewCasePopupModel>> {
 public:
  std::vector<engine::WeakRef<engine::ui::Image>> _clueRepresentations;
  engine::WeakRef<engine::GameObject> _codedCluesContent;
  engine::WeakRef<engine::ui::Text> _codedCluesLabel, _stagesCountLabel;
  void Refresh(bool refreshInstantly) override;

 protected:
  void InitializeInternal() override {}
  void DisposeInternal() override {}
};

class SceneListWidget final : public VexmoorBaseWidget<std::shared_ptr<INewCasePopupModel>> {
 public:
  std::vector<engine::WeakRef<engine::ui::Image>> _sceneImageLabels;
  void Refresh(bool refreshInstantly) override;

 protected:
  void InitializeInternal() override {}
  void DisposeInternal() override {}
};

class CaseExperienceWidget final : public VexmoorBaseWidget<std::shared_ptr<INewCasePopupModel>> {
 public:
  engine::WeakRef<engine::ui::Text> _totalCaseRewardLabel, _detailsLabel;
  void Refresh(bool refreshInstantly) override;

 protected:
  void InitializeInternal() override {}
  void DisposeInternal() override {}
};

class NewCasePopup final : public CaseProgressPopup<std::shared_ptr<INewCasePopupModel>, INewCaseMenuEventsListener> {
 public:
  engine::WeakRef<engine::ui::Text> _caseTitle;
  engine::WeakRef<CaseInfoWidget> _caseInfoWidget;
  engine::WeakRef<engine::ui::Text> _caseDescription;
  engine::WeakRef<SceneListWidget> _sceneListWidget;
  engine::WeakRef<CaseExperienceWidget> _caseExperienceWidget;
  engine::WeakRef<core::ui::ButtonBase> _startButton;

  void Refresh(bool refreshInstantly) override;
  core::ui::ButtonBase* ContinueButton() const override { return _startButton.Get(); }

 protected:
  void SetDataInternal(const std::shared_ptr<INewCasePopupModel>& model) override;
  void OnButtonPressed(INewCaseMenuEventsListener& listener) override { listener.OnStartButtonPressed(); }
  void InitializeInternal() override;
  void DisposeInternal() override;
};

class StageCompletionMenuController final : public VexmoorMenuController<StageCompletionMenu>,
                                            public IFollowUpMenuController,
                                            public IStageCompletionMenuEventsListener {
 public:
  StageCompletionMenuController(StageCompletionMenu* menu, VexmoorUISystem* ui, IUICasesService* cases)
      : VexmoorMenuController(menu, ui), _uiCasesService(cases) {}
  void Show() override;
  // The reward leaves the queue at once; the menu fades out after the trail.
  void OnContinueButtonClicked() override;

 private:
  IUICasesService* _uiCasesService;
};

class CaseCompletionMenuController final : public VexmoorMenuController<CaseCompletionMenu>,
                                           public IFollowUpMenuController,
                                           public ICaseCompletionMenuEventsListener {
 public:
  CaseCompletionMenuController(CaseCompletionMenu* menu, VexmoorUISystem* ui, IUICasesService* cases)
      : VexmoorMenuController(menu, ui), _uiCasesService(cases) {}
  void Show() override;
  void OnContinueButtonClicked() override;

 private:
  IUICasesService* _uiCasesService;
};

class NewCasePopupController final : public VexmoorMenuController<NewCasePopup>,
                                     public IFollowUpMenuController,
                                     public INewCaseMenuEventsListener {
 public:
  NewCasePopupController(NewCasePopup* menu, VexmoorUISystem* ui, IUICasesService* cases)
      : VexmoorMenuController(menu, ui), _uiCasesService(cases) {}
  // Marks the case shown before anything is drawn, so the popup comes once per case.
  void Show() override;
  void OnStartButtonPressed() override { HideMenu(); }

 private:
  IUICasesService* _uiCasesService;
};

// The script command that opens the new-case popup; it reads no arguments.
class TxtCommandOpenNewCasePopup final : public txtcommands::TxtCommandBase {
 public:
  VexmoorUISystem* _uiSystem = nullptr;
  NewCasePopupController* _newCasePopupController = nullptr;
  explicit TxtCommandOpenNewCasePopup(engine::Injector& injector);
  engine::Routine Process() override;
};

void RegisterCasePopupsComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::vexmoor::ui
