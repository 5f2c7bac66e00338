#pragma once
// Tells the player, over the game, what the game had to do on their behalf (a damaged file
// kept aside, a player registered anew, which copy of the save was played), until they close
// it with its button.
#include <cstdint>

#include "platform/canvas/Graphics.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace engine {
class ComponentRegistry;
}
namespace zentaro::core::networking {
class PlayerNotices;
}
namespace zentaro::core::ui {
class ButtonBase;
}

namespace zentaro::vexmoor::ui {

// Sits on the banner's parent, which stays active; shows `panel` while notices wait, one line
// each in `label` (the notice's text of the "UI" sheet with its {0}, {1}, ... filled in). The
// close button dismisses them.
class PlayerNoticeBanner final : public engine::Component, public engine::IInjectable {
 public:
  engine::WeakRef<engine::GameObject> panel;
  engine::WeakRef<engine::ui::Text> label;
  engine::WeakRef<core::ui::ButtonBase> closeButton;

  void Inject(engine::Injector& injector) override;
  // Tests give what the container would.
  void SetNotices(core::networking::PlayerNotices* notices);
  void Refresh();
  bool Showing() const { return showing_; }

 protected:
  void Update(float) override { Refresh(); }
  void OnDestroy() override;

 private:
  void Listen();
  core::networking::PlayerNotices* notices_ = nullptr;
  uint64_t shownVersion_ = 0;
  bool refreshed_ = false;
  bool showing_ = false;
  int closeListener_ = 0;
};

void RegisterPlayerNoticeComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::vexmoor::ui
