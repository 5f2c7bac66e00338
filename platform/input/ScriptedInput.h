#pragma once
// Presses keys and mouse buttons on a timetable, so a scene can be watched playing without
// a player (a headless run has no window to feed the devices). Each step goes down on the
// frame its time comes and up on the next; with a loop the timetable starts again every
// `loop` seconds. Time is the scaled frame time the component is updated with, so put it
// first in its scene: the others then see this frame's presses.
//
// Scene-file name "ScriptedInput": {"steps": [{"at": 1.5, "key": "A"},
// {"at": 2, "mouseButton": 0}], "loop": 10}. Keys: Escape, Return, Space, Plus, Minus, Left,
// Right, Up, Down, A, D, 1, 2, 3, F5.
#include <optional>
#include <string_view>
#include <vector>

#include "platform/input/Keyboard.h"
#include "platform/input/MouseButtons.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace engine::input {

struct ScriptedPress {
  double at = 0;
  std::optional<eKey> key;
  int mouseButton = -1;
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

 protected:
  void Update(float deltaTime) override;

 private:
  void Press(const ScriptedPress& step, bool down);

  Keyboard* keys_ = &Keyboard::Default();
  MouseButtons* buttons_ = &MouseButtons::Default();
  double clock_ = 0;
  size_t next_ = 0;
  std::vector<ScriptedPress> held_;
};

// A key by the name above; nothing for an unknown one.
std::optional<eKey> KeyByName(std::string_view name);

// "ScriptedInput".
void RegisterInputComponents(ComponentRegistry& registry);

}  // namespace engine::input
