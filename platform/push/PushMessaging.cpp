/*
 * Plays a push service by queueing everything and answering only in Poll. Adding a token handler,
 * rotating the token, asking for the dependency check and delivering a message each put work in a
 * queue; Poll empties the queues in the order checks, tokens, messages.
 */
#include "platform/push/PushMessaging.h"

#include <algorithm>

#include "platform/crypto/Crypto.h"
#include "platform/device/Device.h"

namespace engine::push {
namespace {

template <class H>
void Remove(std::vector<std::pair<int, H>>& handlers, int id) {
  handlers.erase(std::remove_if(handlers.begin(), handlers.end(), [id](const auto& h) { return h.first == id; }),
                 handlers.end());
}

}  // namespace

DesktopPushMessaging::DesktopPushMessaging(IPreferences& preferences)
    : token_(crypto::Sha256Hex("push-token:" + device::DeviceUniqueIdentifier(preferences))) {}

// Token and message handlers draw ids from the same counter, so an id is unique across both lists:
// a token handler may get 1 and the next message handler 2.
int DesktopPushMessaging::AddTokenReceived(TokenHandler handler) {
  tokenHandlers_.emplace_back(next_, std::move(handler));
  tokenDue_.push_back(next_);
  return next_++;
}

void DesktopPushMessaging::RemoveTokenReceived(int id) {
  Remove(tokenHandlers_, id);
  // The pending notice goes too, so the queue holds no id without a handler.
  tokenDue_.erase(std::remove(tokenDue_.begin(), tokenDue_.end(), id), tokenDue_.end());
}

int DesktopPushMessaging::AddMessageReceived(MessageHandler handler) {
  messageHandlers_.emplace_back(next_, std::move(handler));
  return next_++;
}

void DesktopPushMessaging::RemoveMessageReceived(int id) { Remove(messageHandlers_, id); }

void DesktopPushMessaging::CheckDependencies(std::function<void(eDependencyStatus)> done) {
  checks_.push_back(std::move(done));
}

void DesktopPushMessaging::RotateToken(std::string token) {
  token_ = std::move(token);
  // Cleared before refilling so a handler still waiting for the old token is called once, with the
  // new one.
  tokenDue_.clear();
  for (const auto& [id, handler] : tokenHandlers_) tokenDue_.push_back(id);
}

void DesktopPushMessaging::Deliver(PushMessage message) { messages_.push_back(std::move(message)); }

void DesktopPushMessaging::Poll() {
  // Each queue is swapped for an empty one before its callbacks run, so a check requested from
  // inside one waits for the next Poll.
  for (auto& done : std::exchange(checks_, {}))
    if (done) done(eDependencyStatus::Available);
  // A handler may add or remove handlers: each hears from a copy of the list.
  for (int id : std::exchange(tokenDue_, {})) {
    const auto handlers = tokenHandlers_;
    for (const auto& [hid, handler] : handlers)
      if (hid == id && handler) handler(token_);
  }
  for (const PushMessage& message : std::exchange(messages_, {})) {
    // Copied anew for each message, so a handler added during one message hears the next.
    const auto handlers = messageHandlers_;
    for (const auto& [id, handler] : handlers)
      if (handler) handler(message);
  }
}

}  // namespace engine::push
