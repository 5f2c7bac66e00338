/*
 * Declares a timer that its owner drives through Tick and that reports to a listener, with a small
 * struct to save and restore it.
 */
#pragma once
// The timer of one zone level-up, advancing at the factor of its speed level.
#include <vector>

namespace zentaro::buildjob {

// Borrowed by the job and may be null, in which case nothing is reported. Progress runs from 0 to
// 1.
class IBuildJobListener {
 public:
  virtual ~IBuildJobListener() = default;
  virtual void OnBuildJobStarted() = 0;
  virtual void OnBuildJobUpdated(float progress) = 0;
  virtual void OnBuildJobSpeedChanged(int speedLevel) = 0;
  virtual void OnBuildJobFinished() = 0;
};

class IBuildJobBonusProvider {
 public:
  virtual ~IBuildJobBonusProvider() = default;
  // Multiplies the level's factor: 1.5 on a factor of 2 gives 3. Without a provider the bonus is
  // 1.
  virtual float Bonus() const = 0;
};

struct BuildJobModel {
  std::vector<float> speedFactors;
  float duration = 0;
  // Work done at factor 1, not clock time, so it compares with duration at whatever speed level.
  float timeElapsed = 0;
  int speedLevel = 0;
};

// Saved inside the zone; the field names are also the JSON keys.
struct BuildJobSaveModel {
  float duration = 0;
  float timeElapsed = 0;
  int speedLevel = 0;
};

class BuildJobController {
 public:
  BuildJobController(std::vector<float> speedFactors, float duration, IBuildJobListener* listener,
                     IBuildJobBonusProvider* bonusProvider = nullptr);

  bool IsWorking() const { return isWorking_; }
  int SpeedLevel() const { return model_.speedLevel; }
  // Skips both the clamp and the listener call of SetSpeedLevel; a level outside the list makes
  // SpeedFactor return 0 and the job stand still.
  void SetSpeedLevelRaw(int level) { model_.speedLevel = level; }
  float SpeedFactor() const;
  float OriginalDuration() const { return model_.duration; }
  float Duration() const;
  float Progress() const;
  float RemainingDuration() const;

  void StartJob();
  void Tick(float deltaTime);
  void FinishJob();
  void SpeedUp();
  void SpeedDown();
  void SetSpeedLevel(int level);

  BuildJobSaveModel Save() const;
  void Load(const BuildJobSaveModel& saveModel);

  const BuildJobModel& Model() const { return model_; }

 private:
  BuildJobModel model_;
  IBuildJobListener* listener_;
  IBuildJobBonusProvider* bonusProvider_;
  bool isWorking_ = false;
};

}  // namespace zentaro::buildjob
