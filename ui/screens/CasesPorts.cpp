/*
 * Decides whether a follow-up menu is due and sends the experience it promises to the player
 * level. The public methods of UICasesService run Resolve() first, directly or through
 * MayShowFollowUp(), then work with whatever was found: without a cases system the answers are
 * false or 0 and the actions do nothing. ContinueAtOnceFollowUp stands in for a screen by turning
 * its kind into one call on the same service.
 */
#include "ui/screens/CasesPorts.h"

#include "cases/cases/CasesSystem.h"
#include "economy/effects/Effects.h"
#include "platform/log/Log.h"

namespace zentaro::vexmoor::ui {

// Fills in just the pointers that are still null, so a collaborator assigned to a public field
// beforehand is kept.
void UICasesService::Resolve() {
  lazy_.Once([this](engine::Injector& in) {
    if (!_casesSystem) _casesSystem = in.TryResolve<cases::cases::ICasesSystem>();
    if (!_tutorialsSystem) _tutorialsSystem = in.TryResolve<cases::Secondary::ITutorialsSystem>();
    if (!_uiSystem) _uiSystem = in.TryResolve<VexmoorUISystem>();
    if (!_resourcesEffects) _resourcesEffects = in.TryResolve<economy::effects::IResourcesEffectsService>();
  });
}

// A true result also proves that _casesSystem is set. The three ShouldShow methods rely on this
// when they dereference it straight after the &&.
bool UICasesService::MayShowFollowUp() {
  Resolve();
  if (_tutorialsSystem && _tutorialsSystem->IsAnyTutorialRunning()) return false;
  if (_uiSystem && _uiSystem->HasCurrentMenuInStack()) return false;
  return _casesSystem != nullptr;
}

bool UICasesService::ShouldShowStageCompletionMenu() {
  return MayShowFollowUp() && _casesSystem->HasPendingStageReward();
}

bool UICasesService::ShouldShowCaseCompletionMenu() {
  return MayShowFollowUp() && _casesSystem->HasPendingCaseReward();
}

bool UICasesService::ShouldShowNewCasePopup() { return MayShowFollowUp() && _casesSystem->HasPendingShowNewCase(); }

float UICasesService::GetCurrentStageProgress() {
  Resolve();
  return _casesSystem ? _casesSystem->CurrentStageProgress() : 0.0f;
}

// Doesn't resolve anything itself, so callers must have run Resolve() first; with no effects
// service the experience isn't credited.
void UICasesService::FlyExperience(int experience) {
  // From the canvas centre; the effects credit the player level at once and only animate.
  if (_resourcesEffects)
    _resourcesEffects->AddCurrencyAnimatedFromUiPoint(economy::eResource::PLAYER_LEVEL, experience, {0.0f, 0.0f}, "");
}

void UICasesService::AddStageCompletionExperience() {
  Resolve();
  if (!_casesSystem || !_casesSystem->HasPendingStageReward()) {
    engine::Log::Error("#UI# Tried to add completion experience with no pending stage reward");
    return;
  }
  // The reward is tested before use, so a pending stage that yields none adds nothing.
  if (auto reward = _casesSystem->GetCaseStageReward(true)) FlyExperience(reward->Experience());
}

void UICasesService::AddCaseCompletionExperience() {
  Resolve();
  if (!_casesSystem || !_casesSystem->HasPendingCaseReward()) {
    engine::Log::Error("#UI# Tried to add completion experience with no pending case reward");
    return;
  }
  if (auto reward = _casesSystem->GetCaseCompletionReward(true)) FlyExperience(reward->Experience());
}

void UICasesService::SetCaseShown() {
  Resolve();
  if (cases::cases::ICaseController* current = _casesSystem ? _casesSystem->CurrentCase() : nullptr)
    current->SetCaseShown();
}

void ContinueAtOnceFollowUp::Show() {
  if (!cases_) return;
  switch (kind_) {
    case eKind::STAGE_COMPLETION: cases_->AddStageCompletionExperience(); break;
    case eKind::CASE_COMPLETION: cases_->AddCaseCompletionExperience(); break;
    case eKind::NEW_CASE: cases_->SetCaseShown(); break;
  }
}

}  // namespace zentaro::vexmoor::ui
