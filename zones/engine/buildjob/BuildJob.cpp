/*
 * Runs a build timer whose pace depends on a speed level. Elapsed time is counted as work at
 * factor 1, and the duration and remaining time given to callers are converted by the current
 * factor. StartJob or Load sets the job going, Tick moves it, and reaching the duration ends it
 * and cuts off the listener.
 */
#include "zones/engine/buildjob/BuildJob.h"

#include <algorithm>

namespace zentaro::buildjob {

BuildJobController::BuildJobController(std::vector<float> speedFactors, float duration, IBuildJobListener* listener,
                                       IBuildJobBonusProvider* bonusProvider)
    : listener_(listener), bonusProvider_(bonusProvider) {
  model_.speedFactors = std::move(speedFactors);
  model_.duration = duration;
}

float BuildJobController::SpeedFactor() const {
  float bonus = bonusProvider_ ? bonusProvider_->Bonus() : 1.0f;
  // An empty or out-of-range factor list would be read past its end; treat it as stopped.
  if (model_.speedLevel < 0 || model_.speedLevel >= static_cast<int>(model_.speedFactors.size())) return 0.0f;
  return bonus * model_.speedFactors[static_cast<size_t>(model_.speedLevel)];
}

float BuildJobController::Duration() const {
  float factor = SpeedFactor();
  // With a duration of 60 and a factor of 2 the job takes 30; a stopped job (factor 0) reports the
  // plain 60 instead of dividing by zero.
  return factor > 0 ? model_.duration / factor : model_.duration;
}

float BuildJobController::Progress() const {
  // A zero duration can't be divided by; 0 elapsed already counts as complete, giving 1.
  if (model_.duration <= 0) return model_.timeElapsed >= model_.duration ? 1.0f : 0.0f;
  return std::clamp(model_.timeElapsed / model_.duration, 0.0f, 1.0f);
}

float BuildJobController::RemainingDuration() const { return Duration() * (1.0f - Progress()); }

void BuildJobController::StartJob() {
  model_.timeElapsed = 0;
  isWorking_ = true;
  model_.speedLevel = 0;
  if (listener_) listener_->OnBuildJobStarted();
}

void BuildJobController::Tick(float deltaTime) {
  if (!isWorking_) return;
  // Half a second at factor 2 adds 1.0, so a speed change affects only the work still to come.
  model_.timeElapsed += deltaTime * SpeedFactor();
  if (model_.timeElapsed >= model_.duration) {
    FinishJob();
    return;
  }
  if (listener_) listener_->OnBuildJobUpdated(Progress());
}

void BuildJobController::FinishJob() {
  if (!isWorking_) return;
  // The listener may drop this job's owner's reference; keep what we need first.
  IBuildJobListener* listener = listener_;
  if (listener) listener->OnBuildJobFinished();
  model_.speedLevel = 0;
  isWorking_ = false;
  listener_ = nullptr;
}

void BuildJobController::SetSpeedLevel(int level) {
  // With no factors the size less one is -1, and std::clamp needs an upper bound not below the
  // lower one. With three factors, levels stop at 2.
  int maxLevel = std::max(0, static_cast<int>(model_.speedFactors.size()) - 1);
  model_.speedLevel = std::clamp(level, 0, maxLevel);
  if (listener_) listener_->OnBuildJobSpeedChanged(model_.speedLevel);
}

void BuildJobController::SpeedUp() { SetSpeedLevel(model_.speedLevel + 1); }
void BuildJobController::SpeedDown() { SetSpeedLevel(model_.speedLevel - 1); }

BuildJobSaveModel BuildJobController::Save() const {
  return BuildJobSaveModel{model_.duration, model_.timeElapsed, model_.speedLevel};
}

void BuildJobController::Load(const BuildJobSaveModel& saveModel) {
  // A saved level outside the factor list (old or edited save) would stop the job forever.
  int maxLevel = std::max(0, static_cast<int>(model_.speedFactors.size()) - 1);
  model_.speedLevel = std::clamp(saveModel.speedLevel, 0, maxLevel);
  model_.timeElapsed = saveModel.timeElapsed;
  // The saved duration is not read: the constructor's value decides whether the job goes on or is
  // reported finished at once, without isWorking_ being set.
  if (model_.timeElapsed < model_.duration) {
    isWorking_ = true;
    if (listener_) {
      listener_->OnBuildJobStarted();
      listener_->OnBuildJobUpdated(Progress());
    }
  } else if (listener_) {
    listener_->OnBuildJobFinished();
  }
}

}  // namespace zentaro::buildjob
