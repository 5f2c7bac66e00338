#pragma once
// Presses keys and mouse buttons on a timetable, so a scene can be watched playing without
// a player (a headless run has no window to feed the devices). Each step goes down on the
// frame its time comes and up on the next; with a loop the timetable starts again every
// `loop` seconds. Time is the scaled frame time the component is updated with, so put it
// first in its scene: the others then see this frame's presses.
//
// Scene-file name "ScriptedInput": {"steps": [{"at": 1.5, "key": "A"},
// {"at": 2, "mouseButton": 0}], "loop": 10}. Keys: Escape, Return, Space, Plus, Minus, Left,
// Right, Up, Down, A, D, 1, 2, 3, F5, F6.
//
// The finger too: {"at": 3, "tap": "Menu/Button"} taps a canvas node where it is drawn, only
// when a player could (a refusal is logged and nothing is pressed); {"at": 4, "drag": "Card",
// "to": "Slot 2", "frames": 10} presses on the first node as a tap would, moves to the centre
// of the second over the frames and lets go there. One finger gesture plays at a time: a
// later one waits for it. Nodes are named as FindNode reads them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Keyboard.h"
#include "platform/input/MouseButtons.h"
#include "platform/input/TouchInput.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace engine::input {

struct ScriptedPress {
  double at = 0;
  std::optional<eKey> key;
  int mouseButton = -1;
  // A finger gesture: a tap on `node`, or a drag from it to `dragTo` over `frames`.
  std::string node;
  std::string dragTo;
  int frames = 10;
  bool IsGesture() const { return !node.empty(); }
};

class ScriptedInput final : public Component {
 public:
  std::vector<ScriptedPress> steps;
  // 0: the timetable plays once.
  double loop = 0;

  // The devices pressed; the defaults unless a test gives others.
  void SetDevices(Keyboard& keys, MouseButtons& buttons) {
    keys_ = &keys;
    buttons_ = &buttons;
  }
  bool GestureInProgress() const { return gesture_.has_value(); }

 protected:
  void Update(float deltaTime) override;

 private:
  void Press(const ScriptedPress& step, bool down);
  // False when the gesture can't start (logged).
  bool StartGesture(const ScriptedPress& step);
  void MoveGesture();

  struct Gesture {
    Vector2 from, to, at;
    int frame = 0;
    int frames = 0;
  };
  std::optional<Gesture> gesture_;

  Keyboard* keys_ = &Keyboard::Default();
  MouseButtons* buttons_ = &MouseButtons::Default();
  TouchInput* touch_ = &TouchInput::Default();
  double clock_ = 0;
  size_t next_ = 0;
  std::vector<ScriptedPress> held_;
};

// A key by the name above; nothing for an unknown one.
std::optional<eKey> KeyByName(std::string_view name);

// "ScriptedInput".
void RegisterInputComponents(ComponentRegistry& registry);

}  // namespace engine::input
