#pragma once
// The plain steps of the template's simple menus: nothing happens and the show and hide
// sequences are empty.
#include "ui/framework/core/Menu.h"

namespace zentaro::core {

class PlainMenu : public ui::Menu {
 protected:
  void InitializeInternal() override {}
  void DisposeInternal() override {}
  void SubscribeToEventsInternal() override {}
  void UnSubscribeToEventsInternal() override {}
  ui::Sequence ShowInternal() override;
  ui::Sequence HideInternal() override;
  void ShowInstantlyInternal() override {}
  void HideInstantlyInternal() override {}
};

}  // namespace zentaro::core
