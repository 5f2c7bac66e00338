#pragma once
// What the ad-network adapter posts on the message bus as a video plays. Nothing in the game
// listens; they are there for listeners a game adds.
#include <string>

#include "kernel/bus/MessageBus.h"

namespace zentaro::video::events {

// A video started ("Video") or opened ("Rewarded Video").
struct StartedVideo : core::IMessageBusEvent {
  explicit StartedVideo(std::string type = {}) : type(std::move(type)) {}
  std::string type;
};

struct ClosedVideo : core::IMessageBusEvent {
  explicit ClosedVideo(std::string type = {}) : type(std::move(type)) {}
  std::string type;
};

struct EndedVideo : core::IMessageBusEvent {};
struct RewardedVideo : core::IMessageBusEvent {};
struct FailedVideo : core::IMessageBusEvent {};

}  // namespace zentaro::video::events
