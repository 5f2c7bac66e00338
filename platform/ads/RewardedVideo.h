#pragma once
// The rewarded-video ad network. A desktop has none: the stand-in always has a video unless
// told otherwise, and plays it either at once (headless, tests) or behind a countdown overlay
// drawn on the canvas (a window). Tests script what each shown video does.
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "platform/ads/ImpressionData.h"
#include "platform/scene/Object.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace engine::ads {

// What a shown video ends with. NO_FILL has no video to show at all.
enum class eVideoOutcome { REWARD, CANCEL, ERROR, NO_FILL };

// The network's reports, as its listener hears them. A shown video reports opened and started,
// then rewarded (only when it was watched to the end) and closed; a video that can't be shown
// reports show-failed with the network's code.
struct RewardedVideoReports {
  std::function<void(bool available)> availabilityChanged;
  std::function<void()> opened, started, ended, rewarded, closed;
  std::function<void(int code)> showFailed;
};

class IRewardedVideoNetwork {
 public:
  virtual ~IRewardedVideoNetwork() = default;
  virtual void Initialize(const std::string& appKey, const std::string& userId) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void SetReports(RewardedVideoReports reports) = 0;
  virtual bool IsAvailable() const = 0;
  virtual void Show() = 0;
  virtual bool IsShowing() const = 0;
  // Plays a countdown on; called once per frame with the frame time.
  virtual void Tick(float deltaTime) = 0;
};

class DesktopRewardedVideo final : public IRewardedVideoNetwork {
 public:
  // The network's code for a video that failed to play.
  static constexpr int kPlaybackErrorCode = 510;

  // How long the overlay counts down before the video ends; 0 (the default) ends it at once.
  // The app sets it when a window is open.
  static void SetDefaultCountdownSeconds(float seconds);
  static float DefaultCountdownSeconds();

  DesktopRewardedVideo();
  ~DesktopRewardedVideo() override;
  DesktopRewardedVideo(const DesktopRewardedVideo&) = delete;
  DesktopRewardedVideo& operator=(const DesktopRewardedVideo&) = delete;

  void Initialize(const std::string& appKey, const std::string& userId) override;
  void SetUserId(const std::string& userId) override { userId_ = userId; }
  void SetReports(RewardedVideoReports reports) override { reports_ = std::move(reports); }
  // False while the next video is scripted as NO_FILL.
  bool IsAvailable() const override;
  void Show() override;
  bool IsShowing() const override { return showing_; }
  void Tick(float deltaTime) override;

  // The outcomes of the next videos, in order; after them every video is `fallback`.
  void Script(std::deque<eVideoOutcome> outcomes, eVideoOutcome fallback = eVideoOutcome::REWARD);
  void SetCountdownSeconds(float seconds) { countdown_ = seconds; }
  // The revenue each shown video reports (0 by default: the desktop earns nothing; none: a
  // report without a value).
  void SetImpressionRevenue(std::optional<double> revenue) { revenue_ = revenue; }
  // Where the overlay is drawn: a new root canvas under this object (none: no overlay).
  void SetOverlayParent(GameObject* parent) { overlayParent_ = parent; }
  const std::string& UserId() const { return userId_; }
  int VideosShown() const { return shown_; }

 private:
  eVideoOutcome Next() const;
  void Finish();
  void ReportAvailability();
  void BuildOverlay();
  void DropOverlay();
  void WriteCountdown();

  RewardedVideoReports reports_;
  std::deque<eVideoOutcome> script_;
  eVideoOutcome fallback_ = eVideoOutcome::REWARD;
  std::string userId_;
  float countdown_;
  float left_ = 0.0f;
  bool showing_ = false;
  bool lastAvailability_ = true;
  int shown_ = 0;
  std::optional<double> revenue_ = 0.0;
  WeakRef<GameObject> overlayParent_;
  WeakRef<GameObject> overlay_;
  bool tookKeys_ = false;
  WeakRef<ui::Text> label_;
};

}  // namespace engine::ads
