#pragma once
// Staging commands, all with input locked: "CAMERA UNLOCK | LOCK [target] | CENTER target
// [seconds [offset]] | ZOOM factor [seconds]" ("NO_WAIT" in any field: end at once while the
// camera goes on moving), "SCROLL target position [seconds]" (the scroll view on the target's
// own object, 0 bottom to 1 top, 1 s by default) and "PARTICLE PLAY resource target [offset]"
// (an effect from the resources folder made a child of the target). A target that is not
// found is logged and the command ends; the camera's lock outlives the command.
// ScrollRectUtils scrolls a view so that an element's top edge meets the view's top.
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/tween/Tween.h"
#include "scripts/domain/TxtCommandTargetable.h"

namespace engine::ui {
class RectTransform;
class ScrollRect;
}  // namespace engine::ui
namespace zentaro::cameramanager {
class ICameraService;
}

namespace zentaro::txtcommands {

class TxtCommandCamera final : public TxtCommandTargetable {
 public:
  static constexpr const char* UNLOCK_TYPE = "UNLOCK";
  static constexpr const char* LOCK_TARGET_TYPE = "LOCK";
  static constexpr const char* CENTER_TARGET_TYPE = "CENTER";
  static constexpr const char* ZOOM_TYPE = "ZOOM";
  static constexpr const char* NO_WAIT = "NO_WAIT";

  explicit TxtCommandCamera(engine::Injector& injector);
  TxtCommandCamera(ITargetableService* targets, engine::SceneManager* scenes, cameramanager::ICameraService* camera)
      : TxtCommandTargetable(targets, scenes), _cameraService(camera) {}

  void Parse(const std::string& line) override;
  engine::Routine Process() override;

  const std::string& Action() const { return _action; }
  float Time() const { return _time; }
  float Zoom() const { return _zoom; }
  const engine::Vector3& Offset() const { return _offset; }
  bool Wait() const { return _wait; }

 private:
  cameramanager::ICameraService* _cameraService;
  std::vector<std::string> _fields;
  std::string _targetTag;
  std::string _action;
  float _time = 0.0f;
  float _zoom = 1.0f;
  engine::Vector3 _offset;
  bool _wait = true;
};

class TxtCommandScroll final : public TxtCommandTargetable {
 public:
  using TxtCommandTargetable::TxtCommandTargetable;
  void Parse(const std::string& line) override;
  engine::Routine Process() override;
  float Value() const { return _value; }
  float Duration() const { return _duration; }

 private:
  std::vector<std::string> _fields;
  float _value = 0.0f;
  float _duration = 1.0f;
  engine::tween::Tween _tween;
};

class TxtCommandParticle final : public TxtCommandTargetable {
 public:
  static constexpr const char* PLAY_TYPE = "PLAY";
  using TxtCommandTargetable::TxtCommandTargetable;
  void Parse(const std::string& line) override;
  engine::Routine Process() override;

 private:
  std::vector<std::string> _fields;
  std::string _targetTag;
  std::string _particleName;
  std::string _action;
  std::optional<engine::Vector3> _offset;
};

struct Bounds3 {
  engine::Vector3 min, max;
  engine::Vector3 Size() const { return max - min; }
  engine::Vector3 Center() const { return (min + max) * 0.5f; }
};

class ScrollRectUtils {
 public:
  static void ScrollToTarget(engine::ui::ScrollRect& scrollView, engine::ui::RectTransform* element);
  // The source rectangle's corners in the target's space; the empty box without a source.
  static Bounds3 TransformBoundsTo(engine::ui::RectTransform* source, engine::ui::RectTransform& target);
  // The distance as a fraction of what the content can scroll on the axis (0 x, 1 y, 2 z);
  // 0 when the content is no larger than the view, or for any other axis (logged).
  static float NormalizeScrollDistance(engine::ui::ScrollRect& scrollView, int axis, float distance);

 private:
  static engine::ui::RectTransform* View(engine::ui::ScrollRect& scrollView);
};

}  // namespace zentaro::txtcommands
