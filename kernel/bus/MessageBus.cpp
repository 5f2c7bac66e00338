/*
 * Posts a message by looking up its type in a map and calling a copy of that type's handler list
 * in order. The controller joins two buses: it owns the global one, borrows the local one, and a
 * post finishes with the global handlers before it reaches the local ones. Disposal is one-way,
 * since nothing sets the flag back.
 */
#include "kernel/bus/MessageBus.h"

#include <algorithm>

namespace zentaro::core {

void MessageBus::AddHandler(std::type_index channel, MessageHandler handler) {
  if (!initialised_) return;
  handlers_[channel].push_back(std::move(handler));
}

void MessageBus::RemoveHandler(std::type_index channel, const void* target, const void* operation) {
  if (!initialised_) return;
  auto it = handlers_.find(channel);
  if (it == handlers_.end()) return;
  auto& list = it->second;
  auto last = std::find_if(list.rbegin(), list.rend(), [&](const MessageHandler& h) {
    return h.target == target && h.operation == operation;
  });
  if (last == list.rend()) return;
  // A reverse iterator's base() lies one element past it, so the iterator is advanced first.
  // Removing A from [A, B, A] finds index 2; last.base() would be 3, std::next(last).base() is 2,
  // leaving [A, B].
  list.erase(std::next(last).base());
  // Contains and Count look only at the map's keys, so an emptied list must not stay behind.
  if (list.empty()) handlers_.erase(it);
}

void MessageBus::Deliver(std::type_index channel, const IMessageBusEvent& message) {
  if (!initialised_) return;
  auto it = handlers_.find(channel);
  if (it == handlers_.end()) return;
  // Handlers may subscribe or unsubscribe while they run, which would invalidate iterators into
  // the live list. One removed during a post still gets this message; one added waits for the
  // next.
  const std::vector<MessageHandler> snapshot = it->second;
  for (const MessageHandler& handler : snapshot) {
    try {
      handler.call(message);
    } catch (...) {
      RemoveHandler(channel, handler.target, handler.operation);
    }
  }
}

void MessageBus::Dispose() {
  handlers_.clear();
  initialised_ = false;
}

bool MessageBus::Contains(std::type_index channel) const { return handlers_.count(channel) > 0; }

size_t MessageBus::Count() const { return handlers_.size(); }

size_t MessageBus::HandlerCount() const {
  size_t n = 0;
  for (const auto& [channel, handlers] : handlers_) n += handlers.size();
  return n;
}

// Unlike Dispose, leaves the bus accepting new handlers.
void MessageBus::Clear() { handlers_.clear(); }

MessageBusController::MessageBusController(IMessageBus* localBus)
    : globalBus_(std::make_unique<MessageBus>()), localBus_(localBus) {}

MessageBusController::MessageBusController(engine::Injector& injector)
    : MessageBusController(injector.Resolve<IMessageBus>()) {}

void MessageBusController::AddGlobalHandler(std::type_index channel, MessageHandler handler) {
  if (globalBus_) globalBus_->AddHandler(channel, std::move(handler));
}

void MessageBusController::RemoveGlobalHandler(std::type_index channel, const void* target, const void* operation) {
  if (globalBus_) globalBus_->RemoveHandler(channel, target, operation);
}

void MessageBusController::AddHandler(std::type_index channel, MessageHandler handler) {
  if (localBus_) localBus_->AddHandler(channel, std::move(handler));
}

void MessageBusController::RemoveHandler(std::type_index channel, const void* target, const void* operation) {
  if (localBus_) localBus_->RemoveHandler(channel, target, operation);
}

void MessageBusController::Deliver(std::type_index channel, const IMessageBusEvent& message) {
  if (globalBus_) globalBus_->Deliver(channel, message);
  if (localBus_) localBus_->Deliver(channel, message);
}

void MessageBusController::ClearLocalBus() {
  if (localBus_) localBus_->Dispose();
}

void MessageBusController::Dispose() {
  if (globalBus_) globalBus_->Dispose();
  if (localBus_) localBus_->Dispose();
  // With both pointers null, later calls stop at the null checks. The local bus is disposed but
  // not deleted.
  globalBus_.reset();
  localBus_ = nullptr;
}

void DIMessageBusInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<IMessageBus, MessageBus>().To<MessageBus>().NonLazy();
  container.Bind<IMessageBusGlobalSubscriber>().To<MessageBusController>().NonLazy();
}

}  // namespace zentaro::core
