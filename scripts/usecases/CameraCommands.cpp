/*
 * Runs three script commands that move the camera, scroll a view and play an effect, and holds the
 * rectangle arithmetic for scrolling a view to an element. Parse only splits the line and keeps
 * the values, so it must run before Process, which looks the target up at the moment the command
 * executes. Process is a coroutine: it starts the work and, where the command waits, stays
 * suspended until the movement is over. The scroll helpers keep no state and measure both
 * rectangles in the view's own space.
 */
#include "scripts/usecases/CameraCommands.h"

#include <algorithm>
#include <cmath>

#include "game/world/camera/CameraService.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Controls.h"
#include "platform/log/Log.h"
#include "platform/log/LogText.h"
#include "platform/resources/ResourcePath.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tween.h"

namespace zentaro::txtcommands {

// ---- CAMERA ---------------------------------------------------------------------------

TxtCommandCamera::TxtCommandCamera(engine::Injector& injector)
    : TxtCommandCamera(injector.TryResolve<ITargetableService>(), injector.TryResolve<engine::SceneManager>(),
                       injector.TryResolve<cameramanager::ICameraService>()) {}

// Field 0 is the command word, so in "CAMERA CENTER door 2" field 1 is the action, field 2 the
// target and field 3 the seconds. ZOOM has no target and reads its factor from field 2 instead.
void TxtCommandCamera::Parse(const std::string& line) {
  TxtCommandTargetable::Parse(line);
  _fields = GetParsedLine(line);
  _action = _fields.size() > 1 ? _fields[1] : std::string();
  if (_action == ZOOM_TYPE) {
    if (_fields.size() > 2) TryParseFloat(_fields[2], _zoom);
  } else if (_fields.size() > 2) {
    _targetTag = _fields[2];
  }
  // Without this field the time stays 0, and a waiting CENTER or ZOOM then holds the script for
  // 0.1 s only.
  if (_fields.size() > 3) TryParseFloat(_fields[3], _time);
  if (_fields.size() > 4) _offset = ParseToVector3(_fields[4]);
  _wait = std::find(_fields.begin(), _fields.end(), NO_WAIT) == _fields.end();
}

engine::Routine TxtCommandCamera::Process() {
  if (!_cameraService) {
    engine::Log::Error("#TxtCommands# CAMERA has no camera service; it ends at once");
    co_return;
  }
  // A bare LOCK names no target, so the lookup is skipped; ZOOM skips it because its field 2 is a
  // number.
  if (_fields.size() > 2 && _action != ZOOM_TYPE) ParseTarget(_targetTag);
  engine::GameObject* target = Target();
  if (_action == UNLOCK_TYPE) {
    _cameraService->Unlock();
  } else if (_action == LOCK_TARGET_TYPE) {
    if (target)
      _cameraService->LockOnElement(target);
    else
      _cameraService->Lock();
  } else if (_action == CENTER_TARGET_TYPE) {
    // The lock comes before the target check, so a CENTER whose target is not found still leaves
    // the camera locked.
    _cameraService->Lock();
    if (!target) co_return;
    _cameraService->CenterOn(target->GetTransform().Position() + _offset, _time);
    // The wait runs 0.1 s past the move, so 2 s of movement holds the script for 2.1 s. It counts
    // time and does not ask the camera whether it has arrived.
    if (_wait) co_await engine::WaitSeconds{_time + 0.1f};
  } else if (_action == ZOOM_TYPE) {
    _cameraService->Lock();
    _cameraService->ZoomTo(_zoom, _time);
    if (_wait) co_await engine::WaitSeconds{_time + 0.1f};
  } else {
    engine::Log::Error("#TxtCommands# Invalid camera command");
  }
}

// ---- SCROLL ---------------------------------------------------------------------------

void TxtCommandScroll::Parse(const std::string& line) {
  TxtCommandTargetable::Parse(line);
  _fields = GetParsedLine(line);
  if (_fields.size() > 2) TryParseFloat(_fields[2], _value);
  if (_fields.size() >= 4) TryParseFloat(_fields[3], _duration);
}

engine::Routine TxtCommandScroll::Process() {
  ParseTarget(_fields.size() > 1 ? _fields[1] : std::string());
  engine::GameObject* target = Target();
  if (!target) co_return;
  auto* scroll = target->GetComponent<engine::ui::ScrollRect>();
  if (!scroll) {
    engine::Log::Error("#TxtCommands# SCROLL: " + engine::LogText(target->Name()) + " has no scroll view");
    co_return;
  }
  // With no duration there is nothing to animate: the position is set at once and no tween is
  // made.
  if (_duration <= 0.0f) {
    scroll->SetVerticalNormalizedPosition(_value);
    co_return;
  }
  // The tween holds the view weakly: a view freed meanwhile ends the scroll.
  engine::WeakRef<engine::ui::ScrollRect> view(scroll);
  // The tween is a member, not a local, so that the wait below can reach it through this alone. It
  // starts from wherever the view stands and ends at the parsed position.
  _tween = engine::tween::To<float>(
      [view] { return view ? view->VerticalNormalizedPosition() : 0.0f; },
      [view](float y) {
        if (view) view->SetVerticalNormalizedPosition(y);
      },
      _value, _duration);
  // The link ties the tween to the view's life. Without it the tween would run on to its full
  // duration after the view was freed, and the command would wait for it.
  _tween.SetLink([view] { return view.Get() != nullptr; });
  // The predicate captures only this: the compiler mishandles richer captures inside co_await.
  co_await engine::WaitUntil{[this] { return !_tween.IsActive(); }};
}

// ---- PARTICLE -------------------------------------------------------------------------

void TxtCommandParticle::Parse(const std::string& line) {
  TxtCommandTargetable::Parse(line);
  _fields = GetParsedLine(line);
  _action = _fields.size() > 1 ? _fields[1] : std::string();
  // The effect name and target are read only for PLAY with a name present; in "PARTICLE PLAY
  // fx/spark door" they are fields 2 and 3, and the optional offset is field 4.
  if (_action == PLAY_TYPE && _fields.size() > 2) {
    _particleName = _fields[2];
    _targetTag = _fields.size() > 3 ? _fields[3] : std::string();
  }
  if (_fields.size() >= 5) _offset = ParseToVector3(_fields[4]);
}

engine::Routine TxtCommandParticle::Process() {
  if (_action == PLAY_TYPE) {
    ParseTarget(_targetTag);
    engine::GameObject* target = Target();
    // The name comes from the script text and is used as a resource path, so it is checked before
    // anything is loaded. Null means accepted; otherwise the result is the reason, which goes into
    // the log.
    const char* refused = engine::UnsafeRelativePathReason(_particleName);
    if (refused) {
      engine::Log::Error("#TxtCommands# PARTICLE: refused the effect path '" + engine::LogText(_particleName) + "': " + refused);
    } else if (target && _scenes) {
      if (engine::GameObject* effect = _scenes->Instantiate(_particleName, target)) {
        const engine::Vector3 at = _offset.value_or(engine::Vector3{});
        // An interface node is placed by its rectangle, a world object by its transform.
        if (auto* rect = effect->GetComponent<engine::ui::RectTransform>())
          rect->anchoredPosition = {at.x, at.y};
        else
          effect->GetTransform().SetLocalPosition(at);
        // The systems are started after the effect has been placed, including those on nested
        // objects.
        for (auto* particles : effect->GetComponentsInChildren<engine::ui::ParticleSystem>()) particles->Play();
      } else {
        engine::Log::Error("#TxtCommands# PARTICLE: no effect at " + engine::LogText(_particleName));
      }
    }
  }
  // Every path, a refused name or an unknown action included, ends one frame later.
  co_await engine::NextFrame{};
}

// ---- ScrollRectUtils ------------------------------------------------------------------

engine::ui::RectTransform* ScrollRectUtils::View(engine::ui::ScrollRect& scrollView) {
  // The viewport is the visible part; a scroll view without one is measured by its own rectangle.
  if (auto* viewport = scrollView.viewport.Get()) return viewport;
  return scrollView.GetGameObject().GetComponent<engine::ui::RectTransform>();
}

Bounds3 ScrollRectUtils::TransformBoundsTo(engine::ui::RectTransform* source, engine::ui::RectTransform& target) {
  if (!source) return {};
  // The box starts inside out, so the first corner replaces all four limits. Depth stays 0 because
  // the corners are flat.
  Bounds3 box{{INFINITY, INFINITY, 0}, {-INFINITY, -INFINITY, 0}};
  // All four corners are converted, not just two opposite ones, since a rotated source can have
  // its extremes at any of them.
  for (const engine::Vector2& corner : source->GetWorldCorners()) {
    const engine::Vector2 local = target.InverseTransformPoint(corner);
    box.min.x = std::min(box.min.x, local.x);
    box.min.y = std::min(box.min.y, local.y);
    box.max.x = std::max(box.max.x, local.x);
    box.max.y = std::max(box.max.y, local.y);
  }
  return box;
}

// With content 1000 high in a view of 400, 600 can be scrolled, so a distance of 150 on axis 1
// gives 150 / 600 = 0.25.
float ScrollRectUtils::NormalizeScrollDistance(engine::ui::ScrollRect& scrollView, int axis, float distance) {
  if (axis < 0 || axis > 2) {
    engine::Log::Error("#TxtCommands# NormalizeScrollDistance: no axis " + std::to_string(axis));
    return 0.0f;
  }
  engine::ui::RectTransform* view = View(scrollView);
  if (!view) return 0.0f;
  const engine::Vector2 viewSize = view->Size();
  const engine::Vector3 viewBox{viewSize.x, viewSize.y, 0.0f};
  const Bounds3 content = TransformBoundsTo(scrollView.content.Get(), *view);
  const engine::Vector3 contentBox = content.Size();
  // Each row pairs the content's size with the view's. Both depths are 0, so axis 2 passes the
  // range check but yields 0.
  const float axes[3][2] = {{contentBox.x, viewBox.x}, {contentBox.y, viewBox.y}, {contentBox.z, viewBox.z}};
  const float scrollable = axes[axis][0] - axes[axis][1];
  // Content no larger than the view has nothing to scroll.
  if (!(scrollable > 0.0f)) return 0.0f;
  const float n = distance / scrollable;
  // A tiny scrollable length can overflow the division; 0 then means no movement, where an
  // infinite value would throw the view to one end.
  return std::isfinite(n) ? n : 0.0f;
}

void ScrollRectUtils::ScrollToTarget(engine::ui::ScrollRect& scrollView, engine::ui::RectTransform* element) {
  engine::ui::RectTransform* view = View(scrollView);
  if (!view) return;
  const Bounds3 box = TransformBoundsTo(element, *view);
  // The distance is positive when the element's top lies below the view's top. With the view's top
  // at 200 and the element's at 50 it is 150.
  const float d = view->Rect().YMax() - box.max.y;
  const float n = NormalizeScrollDistance(scrollView, 1, d);
  // Position 1 is the top, so moving down subtracts: a fraction of 0.25 takes 1.0 to 0.75. The
  // clamp stops at the ends, so an element near the bottom of the content may not reach the view's
  // top.
  scrollView.SetVerticalNormalizedPosition(std::clamp(scrollView.VerticalNormalizedPosition() - n, 0.0f, 1.0f));
}

}  // namespace zentaro::txtcommands
