/*
 * Keeps achievement progress in memory and answers each request through its callback before the
 * call returns. Define adds an entry at the same index in three parallel vectors (record, steps
 * done, total steps), and the other methods find that entry by id. Nothing is loaded or changed
 * unless the sign-in reports a signed-in player.
 */
#include "platform/achievements/Achievements.h"

#include <algorithm>

#include "platform/signin/SignIn.h"

namespace engine::achievements {

bool DesktopAchievements::IsAuthenticated() const { return signIn_.IsSignedIn(); }

void DesktopAchievements::Define(const std::string& nativeId, int totalSteps) {
  records_.push_back({nativeId, false, 0.0});
  steps_.push_back(0);
  // At least one step, since the total later divides the step count.
  totals_.push_back(std::max(totalSteps, 1));
}

AchievementRecord* DesktopAchievements::Find(const std::string& nativeId) {
  for (AchievementRecord& r : records_)
    if (r.id == nativeId) return &r;
  return nullptr;
}

void DesktopAchievements::LoadAchievements(std::function<void(std::optional<std::vector<AchievementRecord>>)> done) {
  if (!done) return;
  if (!IsAuthenticated()) {
    done(std::nullopt);
    return;
  }
  done(records_);
}

void DesktopAchievements::ReportProgress(const std::string& nativeId, double percent, std::function<void(bool)> done) {
  AchievementRecord* record = IsAuthenticated() ? Find(nativeId) : nullptr;
  if (record) {
    // Progress never goes down: after 40, a report of 25 leaves 40, while 130 is cut to 100 and
    // completes.
    record->percentCompleted = std::clamp(std::max(record->percentCompleted, percent), 0.0, 100.0);
    record->completed = record->percentCompleted >= 100.0;
  }
  if (done) done(record != nullptr);
}

void DesktopAchievements::IncrementAchievement(const std::string& nativeId, int steps, std::function<void(bool)> done) {
  AchievementRecord* record = IsAuthenticated() ? Find(nativeId) : nullptr;
  if (record) {
    // The record's offset in its vector is also its index in steps_ and totals_.
    const size_t i = static_cast<size_t>(record - records_.data());
    steps_[i] = std::min(steps_[i] + std::max(steps, 0), totals_[i]);
    record->percentCompleted = 100.0 * steps_[i] / totals_[i];
    record->completed = steps_[i] >= totals_[i];
  }
  if (done) done(record != nullptr);
}

}  // namespace engine::achievements
