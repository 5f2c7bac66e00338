#pragma once
// Colour conversions and small scene helpers of the core kit: hexadecimal colours, a channel
// distance, the CIE94 difference of two colours, the editor's input prefix, and instantiating
// a template at a pose under a parent.
#include <string>
#include <string_view>

#include "platform/canvas/Events.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace zentaro::core {

class Tools {
 public:
  struct CIE_LAB {
    float L = 0, A = 0, B = 0;
  };

  // "FF8000" (a leading "#" is skipped) to (1, 0.502, 0) with alpha 1; a text that is not
  // six hexadecimal digits is logged and reads black.
  static engine::Color HexToRGB(std::string_view hex);
  // The colour's red, green and blue bytes as upper-case hexadecimal, alpha left out.
  static std::string ColorToHex(const engine::Color& color);
  // The sum over red, green and blue of the whole part of |a - b| x 255; alpha is ignored.
  static int Distance(const engine::Color& a, const engine::Color& b);
  // The CIE94 difference (graphic-arts constants) of the two colours' Lab values.
  static float ColorDistance(const engine::Color& a, const engine::Color& b);
  // Linear sRGB scaled by 100 through the sRGB matrix.
  static engine::Vector3 RGBToXYZ(const engine::Color& a);
  // Applied to X, Y and Z as they are, without a reference white.
  static CIE_LAB XYZToCIE_LAB(const engine::Vector3& xyz);
  // Only the desktop editor has the prefix; a built game never does.
  static bool IsEditorInputPrefixPressed() { return false; }

  // The template at the pose, then put under the parent keeping its world pose.
  static engine::GameObject* Instantiate(engine::SceneManager& scenes, const engine::ObjectTemplate& tmpl,
                                         engine::GameObject* parent, engine::Vector3 position,
                                         engine::Quaternion rotation, bool worldPositionStays = true);
  // The same, answering the new object's component of type T, re-parented with the flag.
  template <class T>
  static T* Instantiate(engine::SceneManager& scenes, const engine::ObjectTemplate& tmpl, engine::GameObject* parent,
                        engine::Vector3 position, engine::Quaternion rotation, bool worldPositionStays) {
    engine::GameObject* made = Place(scenes, tmpl, position, rotation);
    if (!made) return nullptr;
    made->SetParent(parent, worldPositionStays);
    return made->GetComponent<T>();
  }
  // At the origin with no rotation.
  template <class T>
  static T* Instantiate(engine::SceneManager& scenes, const engine::ObjectTemplate& tmpl) {
    engine::GameObject* made = Place(scenes, tmpl, engine::Vector3{}, engine::Quaternion::Identity());
    return made ? made->GetComponent<T>() : nullptr;
  }

 private:
  static engine::GameObject* Place(engine::SceneManager& scenes, const engine::ObjectTemplate& tmpl,
                                   engine::Vector3 position, engine::Quaternion rotation);
};

// Turns its target about the target's own up axis as the pointer is dragged sideways.
class RotateTargetByTouch final : public engine::Component, public engine::ui::IDragHandler {
 public:
  engine::WeakRef<engine::GameObject> target;
  void OnDrag(engine::ui::PointerEventData& data) override;
};

}  // namespace zentaro::core
