#pragma once
// The core's messages.
#include <string>

#include "kernel/bus/MessageBus.h"

namespace zentaro::core {

struct LoadingStartEvent : IMessageBusEvent {
  explicit LoadingStartEvent(float startTime = 0.0f) : startTime(startTime) {}
  float startTime;  // real seconds since the application started
};

struct LoadingEndEvent : IMessageBusEvent {
  LoadingEndEvent(float endTime = 0.0f, float delta = 0.0f, std::string scene = {})
      : endTime(endTime), delta(delta), scene(std::move(scene)) {}
  float endTime;
  float delta;  // seconds since the start
  std::string scene;
};

struct SyncErrorEvent : IMessageBusEvent {
  explicit SyncErrorEvent(int errorCode = 0) : ErrorCode(errorCode) {}
  int ErrorCode;
};

struct LoginOkEvent : IMessageBusEvent {};

struct LoginErrorEvent : IMessageBusEvent {
  LoginErrorEvent(int result = 0, int errorCode = 0) : result(result), errorCode(errorCode) {}
  int result;
  int errorCode;
};

struct EventRequestToken : IMessageBusEvent {};

// A scene is being left; holders of scene-scoped assets let them go.
struct ExitSceneEvent : IMessageBusEvent {};

}  // namespace zentaro::core
