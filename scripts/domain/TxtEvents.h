#pragma once
// The script event service: the interface and the game send named events, waiting commands
// hear them, and every name sent is remembered so a script can ask whether it already
// happened. It also answers the zones' and the cases' event ports, which only send.
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "cases/Secondary.h"
#include "scripts/domain/Primary.h"
#include "zones/game/domain/Secondary.h"

namespace zentaro::txtcommands {

class TxtEventService final : public ITxtEventService,
                              public vexmoor::cases::Secondary::ITxtEventService,
                              public vexmoor::zones::domain::ITxtEventService {
 public:
  void AddListener(ITxtEventReceiver* receiver) override;
  void RemoveListener(ITxtEventReceiver* receiver) override;
  // Walks the receivers as they stood when the event was sent, in order and with repeats; a
  // receiver removed meanwhile (by another's handler) is not called, one added waits for the
  // next event.
  void SendEvent(const std::string& eventName) override;
  bool HasBeenFired(const std::string& eventName) const override;
  size_t ListenerCount() const { return _listeners.size(); }

 private:
  struct Entry {
    uint64_t id;
    ITxtEventReceiver* receiver;
  };
  std::vector<Entry> _listeners;
  std::unordered_set<std::string> _eventHistory;
  uint64_t _nextId = 1;
};

// Keeps one receiver registered between Add and Remove; Remove is harmless when not added.
class TxtEventRegistration {
 public:
  void Add(ITxtEventService* service, ITxtEventReceiver* receiver);
  void Remove();
  bool IsAdded() const { return _service != nullptr; }

 private:
  ITxtEventService* _service = nullptr;
  ITxtEventReceiver* _receiver = nullptr;
};

}  // namespace zentaro::txtcommands
