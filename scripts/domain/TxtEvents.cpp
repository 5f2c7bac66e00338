/*
 * Delivers named script events to registered receivers and remembers the names sent;
 * TxtEventRegistration ties one receiver to one service.
 */
#include "scripts/domain/TxtEvents.h"

#include <algorithm>

namespace zentaro::txtcommands {

void TxtEventService::AddListener(ITxtEventReceiver* receiver) {
  if (receiver) _listeners.push_back({_nextId++, receiver});
}

void TxtEventService::RemoveListener(ITxtEventReceiver* receiver) {
  // Takes out the first match, so a receiver added twice needs two removals.
  auto it = std::find_if(_listeners.begin(), _listeners.end(), [&](const Entry& e) { return e.receiver == receiver; });
  if (it != _listeners.end()) _listeners.erase(it);
}

void TxtEventService::SendEvent(const std::string& eventName) {
  // Recorded before delivery, so a handler that asks HasBeenFired about this event gets true.
  _eventHistory.insert(eventName);
  // A handler may add or remove receivers (a wait that ends can start the next script).
  const std::vector<Entry> snapshot = _listeners;
  for (const Entry& entry : snapshot) {
    // Compared by id, not by pointer: a receiver removed and added again during the walk has a new
    // id and waits for the next event.
    const bool stillThere =
        std::any_of(_listeners.begin(), _listeners.end(), [&](const Entry& e) { return e.id == entry.id; });
    if (stillThere) entry.receiver->OnEvent(eventName);
  }
}

bool TxtEventService::HasBeenFired(const std::string& eventName) const { return _eventHistory.count(eventName) > 0; }

void TxtEventRegistration::Add(ITxtEventService* service, ITxtEventReceiver* receiver) {
  // Dropping the old registration first keeps a second Add from leaving an entry that Remove could
  // no longer reach.
  Remove();
  if (!service || !receiver) return;
  service->AddListener(receiver);
  _service = service;
  _receiver = receiver;
}

void TxtEventRegistration::Remove() {
  if (!_service) return;
  _service->RemoveListener(_receiver);
  _service = nullptr;
  _receiver = nullptr;
}

}  // namespace zentaro::txtcommands
