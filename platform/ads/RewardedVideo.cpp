/*
 * Simulates rewarded videos by playing a queue of scripted outcomes, then a fallback once the
 * queue is empty. Show announces the video and its revenue, then either finishes at once or puts
 * up a countdown that Tick runs down to Finish. Finish takes the outcome off the queue, sends the
 * matching reports and then announces whether another video is ready. Until then the outcome stays
 * at the front, so Next gives the same answer throughout one video.
 */
#include "platform/ads/RewardedVideo.h"

#include <cmath>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Graphics.h"
#include "platform/input/Keyboard.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace engine::ads {
namespace {
float defaultCountdown = 0.0f;
}

// Negative values and NaN both fail the comparison and become 0. Only objects built afterwards
// pick up the new default, because the constructor copies it.
void DesktopRewardedVideo::SetDefaultCountdownSeconds(float seconds) { defaultCountdown = seconds > 0 ? seconds : 0; }
float DesktopRewardedVideo::DefaultCountdownSeconds() { return defaultCountdown; }

ImpressionDataFeed& ImpressionDataFeed::Default() {
  static ImpressionDataFeed feed;
  return feed;
}

DesktopRewardedVideo::DesktopRewardedVideo() : countdown_(defaultCountdown) {}

DesktopRewardedVideo::~DesktopRewardedVideo() { DropOverlay(); }

void DesktopRewardedVideo::Initialize(const std::string& appKey, const std::string& userId) {
  userId_ = userId;
  (void)appKey;
  Log::Info("#Ads# Desktop rewarded videos ready (no ad network; videos are simulated)");
  lastAvailability_ = IsAvailable();
  // Sent even when nothing changed, so the listener learns the starting state; reports must
  // therefore be set before this call to hear it.
  if (reports_.availabilityChanged) reports_.availabilityChanged(lastAvailability_);
}

bool DesktopRewardedVideo::IsAvailable() const { return Next() != eVideoOutcome::NO_FILL; }

eVideoOutcome DesktopRewardedVideo::Next() const { return script_.empty() ? fallback_ : script_.front(); }

void DesktopRewardedVideo::Script(std::deque<eVideoOutcome> outcomes, eVideoOutcome fallback) {
  script_ = std::move(outcomes);
  fallback_ = fallback;
  // Compared here first because ReportAvailability would repeat an unchanged true.
  if (IsAvailable() != lastAvailability_) ReportAvailability();
}

void DesktopRewardedVideo::Show() {
  if (showing_) return;
  const eVideoOutcome outcome = Next();
  if (outcome == eVideoOutcome::NO_FILL) {
    // The empty slot is used up, so a script of NO_FILL, REWARD fails the first Show with -1 and
    // then reports a video available.
    if (!script_.empty()) script_.pop_front();
    if (reports_.showFailed) reports_.showFailed(-1);
    ReportAvailability();
    return;
  }
  // Set before the callbacks run, so a listener calling Show from one of them returns at the check
  // above.
  showing_ = true;
  ++shown_;
  if (reports_.opened) reports_.opened();
  if (reports_.started) reports_.started();
  ImpressionDataFeed::Default().Notify(ImpressionData{revenue_, "desktop", "DESKTOP", "ND", "RewardedVideo", "0"});
  left_ = countdown_;
  if (left_ <= 0.0f) {
    Finish();
    return;
  }
  BuildOverlay();
}

void DesktopRewardedVideo::Tick(float deltaTime) {
  // Does nothing between videos, so it can be called on every frame.
  if (!showing_ || left_ <= 0.0f) return;
  left_ -= deltaTime;
  if (left_ > 0.0f) {
    WriteCountdown();
    return;
  }
  Finish();
}

void DesktopRewardedVideo::Finish() {
  // Read before the pop, which would otherwise expose the next video's outcome.
  const eVideoOutcome outcome = Next();
  if (!script_.empty()) script_.pop_front();
  DropOverlay();
  // Cleared before the reports, so IsShowing is already false when a listener hears them.
  showing_ = false;
  switch (outcome) {
    case eVideoOutcome::REWARD:
      Log::Info("#Ads# Video watched to the end: rewarded");
      if (reports_.ended) reports_.ended();
      if (reports_.rewarded) reports_.rewarded();
      if (reports_.closed) reports_.closed();
      break;
    case eVideoOutcome::CANCEL:
      Log::Info("#Ads# Video closed before its end: not rewarded");
      if (reports_.closed) reports_.closed();
      break;
    case eVideoOutcome::ERROR:
    case eVideoOutcome::NO_FILL:
      Log::Info("#Ads# Video failed to play");
      if (reports_.showFailed) reports_.showFailed(kPlaybackErrorCode);
      break;
  }
  ReportAvailability();
}

// After each video the network has loaded the next one, or has none.
void DesktopRewardedVideo::ReportAvailability() {
  const bool available = IsAvailable();
  // A repeated false is dropped, but a repeated true is sent again: each finished video with
  // another behind it announces that one.
  if (available == lastAvailability_ && !available) return;
  lastAvailability_ = available;
  if (reports_.availabilityChanged) reports_.availabilityChanged(available);
}

void DesktopRewardedVideo::BuildOverlay() {
  GameObject* parent = overlayParent_.Get();
  // Without a parent there is no overlay, yet the countdown still runs in Tick.
  if (!parent) return;
  GameObject& root = parent->CreateChild("RewardedVideoOverlay");
  auto& rect = root.AddComponent<ui::RectTransform>();
  rect.anchorMin = {0.0f, 0.0f};
  rect.anchorMax = {1.0f, 1.0f};
  rect.sizeDelta = {0.0f, 0.0f};
  auto& canvas = root.AddComponent<ui::Canvas>();
  canvas.overrideSorting = true;
  canvas.sortingLayerName = std::string(ui::SortingLayers::OVERLAY);
  canvas.sortingOrder = 32000;
  // The dark backdrop takes every tap while the video plays.
  auto& backdrop = root.AddComponent<ui::Image>();
  backdrop.color = Color{0.0f, 0.0f, 0.0f, 0.85f};
  GameObject& labelObject = root.CreateChild("Countdown");
  auto& labelRect = labelObject.AddComponent<ui::RectTransform>();
  labelRect.anchorMin = {0.0f, 0.0f};
  labelRect.anchorMax = {1.0f, 1.0f};
  labelRect.sizeDelta = {0.0f, 0.0f};
  auto& label = labelObject.AddComponent<ui::Text>();
  label.color = Color{1.0f, 1.0f, 1.0f, 1.0f};
  label.fontSize = 40;
  label.alignment = ui::eTextAnchor::MiddleCenter;
  label.raycastTarget = false;
  overlay_ = &root;
  label_ = &label;
  input::Keyboard::Default().SetTakenByOverlay(true);
  // Remembers that this object claimed the keyboard, so DropOverlay releases only a claim made
  // here.
  tookKeys_ = true;
  WriteCountdown();
}

// Rounds up, so 2.1 seconds left reads as 3 and the last fraction reads as 1, not 0. Does nothing
// when no label exists.
void DesktopRewardedVideo::WriteCountdown() {
  if (ui::Text* label = label_.Get())
    label->text = "Rewarded video: " + std::to_string(static_cast<int>(std::ceil(left_))) + " s";
}

// Runs from both Finish and the destructor, also when no overlay was built. The flag and the weak
// references make a repeated call harmless, and an overlay already destroyed with its parent is
// skipped.
void DesktopRewardedVideo::DropOverlay() {
  if (tookKeys_) input::Keyboard::Default().SetTakenByOverlay(false);
  tookKeys_ = false;
  if (GameObject* overlay = overlay_.Get()) overlay->Destroy();
  overlay_.Reset();
  label_.Reset();
}

}  // namespace engine::ads
