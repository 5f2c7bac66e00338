/*
 * Runs a stored callback at most once, through state shared by a handle's copies.
 */
#include "platform/observable/Subscription.h"

#include <utility>

namespace engine {

Subscription::Subscription(std::function<void()> dispose)
    : state_(std::make_shared<State>(State{std::move(dispose), false})) {}

void Subscription::Dispose() {
  if (!state_ || state_->disposed) return;
  // Marked before the callback runs, so a nested Dispose returns at once.
  state_->disposed = true;
  auto dispose = std::move(state_->dispose);
  if (dispose) dispose();
}

bool Subscription::IsDisposed() const { return !state_ || state_->disposed; }

}  // namespace engine
