#pragma once
// The pointer input module with a click filter by object name. While a filter is set only the
// named object (and the objects of an optional silent list) get presses, releases and
// clicks; every other click is swallowed and reported as unhandled. Scripts let the player tap
// only the object they point at; the menu stack locks all clicks while a menu animates, over
// the script's filter rather than in its place, so the filter comes back when the menu is shown.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas/Events.h"

namespace zentaro::core::ui {

struct InputConstants {
  // No text: the filter is off.
  static inline const std::optional<std::string> NO_FILTER = std::nullopt;
  // No object is ever given this name, so nothing passes.
  static inline const std::string LOCK_ALL_FILTER = "\x01LOCK_ALL\x01";
  // Under this filter the back key still reaches the top menu.
  static inline const std::string BACK_BUTTON_NAME = "BackButton";
};

class FilteredInputModule : public engine::ui::StandaloneInputModule {
 public:
  using OnTouchUnhandled = std::function<void()>;
  using OnTouchHandled = std::function<void()>;

  std::optional<std::string> clickableObject;
  std::optional<std::vector<std::string>> clickableWithoutCallbackObjects;
  OnTouchUnhandled onTouchUnhandled;
  OnTouchHandled onTouchHandled;

  bool isFilterEnabled() const { return clickableObject.has_value() && !clickableObject->empty(); }
  void Lock() { SetFilter(InputConstants::LOCK_ALL_FILTER); }
  void Unlock() { SetFilter(InputConstants::NO_FILTER); }
  // Writes none to the filter, the silent list and both reports.
  void ClearFilter();
  // The owner's filter (a script's, a tutorial's): in force whenever no menu animates. Written
  // while one does, it waits for the animation to end.
  void SetFilter(const std::optional<std::string>& filter);
  // From the first menu animation to the last nothing passes; the end gives back the owner's
  // filter, not none.
  void HoldForTransition();
  void ReleaseTransition();
  bool IsHeldForTransition() const { return heldForTransition_; }

  // Whether a press or release may reach `target`; `report` says whether a click that
  // passes is reported as handled.
  bool IsClickable(const engine::GameObject* target, bool pressed, bool released, bool& report) const;
  bool TakesPress(const engine::GameObject& target) const override {
    bool report = false;
    return IsClickable(&target, true, false, report);
  }
  uint64_t KeptPresses() const override { return kept_; }

 protected:
  void ProcessPress(engine::ui::PointerEventData& data) override;
  void ProcessRelease(engine::ui::PointerEventData& data) override;

 private:
  bool heldForTransition_ = false;
  std::optional<std::string> ownerFilter_;
  uint64_t kept_ = 0;
};

}  // namespace zentaro::core::ui
