#pragma once
// What the player sees of a server that is slow to answer: which try of the call is waiting.
// The call engine tells it; a label on the splash and one in the loading popup show it, so a
// stalled server is seen at once instead of as a frozen screen.
#include "platform/canvas/Graphics.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace engine {
class ComponentRegistry;
}

namespace zentaro::core {

class IServerConnectionStatus {
 public:
  virtual ~IServerConnectionStatus() = default;
  // The try under way of the call waiting for the server, from 1; 0 when none is waiting.
  virtual int WaitingTry() const = 0;
  virtual int Tries() const = 0;
};

// Shows "UI_CONNECTING" ({0} the try, {1} the tries) on its label while a call waits, and hides
// the label's object otherwise. It sits on the label's parent, which stays active.
class ConnectionStatusLabel final : public engine::Component, public engine::IInjectable {
 public:
  static constexpr const char* TEXT_KEY = "UI_CONNECTING";
  engine::WeakRef<engine::ui::Text> label;

  void Inject(engine::Injector& injector) override;
  // Tests give what the container would.
  void SetStatus(const IServerConnectionStatus* status) { status_ = status; }
  void Refresh();
  bool Showing() const { return shownTry_ > 0; }

 protected:
  void Update(float) override { Refresh(); }

 private:
  const IServerConnectionStatus* status_ = nullptr;
  int shownTry_ = -1;
};

void RegisterConnectionStatusComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::core
