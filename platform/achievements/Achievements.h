#pragma once
// The phone platform's achievements: the engine's social-platform interface (the signed-in
// player, loading their achievements, reporting progress as a percentage) and the game
// service's incremental achievements. The desktop's stand-in answers through the platform
// sign-in, which has no account on a desktop: the player is never signed in there, and every
// request is refused. Tests give the sign-in an account and script the answers.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine::signin {
class ISignInService;
}

namespace engine::achievements {

struct AchievementRecord {
  std::string id;  // the store's native id
  bool completed = false;
  double percentCompleted = 0.0;  // 0 to 100
};

class ISocialPlatform {
 public:
  virtual ~ISocialPlatform() = default;
  virtual bool IsAuthenticated() const = 0;
  // Answers with the player's achievements, or with none when the load failed.
  virtual void LoadAchievements(std::function<void(std::optional<std::vector<AchievementRecord>>)> done) = 0;
  virtual void ReportProgress(const std::string& nativeId, double percent, std::function<void(bool success)> done) = 0;
};

class IGameServiceAchievements {
 public:
  virtual ~IGameServiceAchievements() = default;
  virtual void IncrementAchievement(const std::string& nativeId, int steps, std::function<void(bool success)> done) = 0;
};

// Records kept in memory for a signed-in (test) account; an achievement of N steps completes
// when its steps reach N.
class DesktopAchievements final : public ISocialPlatform, public IGameServiceAchievements {
 public:
  explicit DesktopAchievements(const signin::ISignInService& signIn) : signIn_(signIn) {}
  bool IsAuthenticated() const override;
  void LoadAchievements(std::function<void(std::optional<std::vector<AchievementRecord>>)> done) override;
  void ReportProgress(const std::string& nativeId, double percent, std::function<void(bool)> done) override;
  void IncrementAchievement(const std::string& nativeId, int steps, std::function<void(bool)> done) override;

  // For tests: the achievements the store knows, with their number of steps.
  void Define(const std::string& nativeId, int totalSteps);
  const std::vector<AchievementRecord>& Records() const { return records_; }

 private:
  AchievementRecord* Find(const std::string& nativeId);
  const signin::ISignInService& signIn_;
  std::vector<AchievementRecord> records_;
  std::vector<int> steps_, totals_;
};

}  // namespace engine::achievements
