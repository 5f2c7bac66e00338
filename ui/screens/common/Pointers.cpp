/*
 * Drives the tutorial hands through animator flags and tween sequences. A service switches the
 * hand's object on and passes the request to the pointer, which places the hand, raises its
 * visible flag and reports back from a sequence callback. Hiding runs the other way: the flag
 * drops first and the object is switched off after a delay. A separate component reads the same
 * flags each frame to show the picture and move it in a tapping rhythm. Sequences outlive the
 * calls that start them, so their callbacks hold weak references to the hands.
 */
#include "ui/screens/common/Pointers.h"

#include <algorithm>
#include <cmath>

#include "game/world/camera/CameraBounds3d.h"
#include "game/world/camera/CameraService.h"
#include "platform/log/Log.h"
#include "platform/physics/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"

namespace zentaro::vexmoor::ui {

using engine::tween::TweenManager;

// ---- Screen hand ----------------------------------------------------------------------

void ScreenPointer::Prepare() {
  // Needs the canvas and the animator assigned beforehand; the service's constructor calls it.
  // Without the hand's rectangle ShowPointerAt can still raise the flags but cannot place the
  // hand.
  if (auto* c = _canvas.Get()) _canvasRect = c->GetGameObject().GetComponent<engine::ui::RectTransform>();
  if (engine::GameObject* hand = HandObject()) _rect = hand->GetComponent<engine::ui::RectTransform>();
}

engine::GameObject* ScreenPointer::HandObject() const {
  if (auto* a = _pointer.Get()) return &a->GetGameObject();
  return nullptr;
}

bool ScreenPointer::IsVisible() const { return _pointer && _pointer->GetBool(VISIBLE_HASH); }

void ScreenPointer::SetVisible(bool visible) {
  if (auto* a = _pointer.Get()) a->SetBool(VISIBLE_HASH, visible);
}

void ScreenPointer::ShowPointerOver(engine::ui::RectTransform* element, engine::Vector2 offset, bool isStatic,
                                    Callback callback) {
  if (!element) {
    engine::Log::Error("Unable to show pointer over null object.");
    return;
  }
  // The element's pivot on the viewport (the canvas draws in screen pixels), then in the
  // canvas's space with its origin at the centre, moved to the middle of the element.
  const engine::Vector2 world = element->TransformPoint({0, 0});
  // At least 1, because both sizes are used as divisors below.
  const float sw = static_cast<float>(std::max(1, engine::Screen::Width()));
  const float sh = static_cast<float>(std::max(1, engine::Screen::Height()));
  const engine::Vector2 canvas = _canvasRect ? _canvasRect->Size() : engine::Vector2{sw, sh};
  // On a 1000 by 500 screen with a 2000 by 1000 canvas, the point (750, 250) becomes (500, 0). An
  // element 100 wide with pivot x 0 then adds 50, giving x 550; with pivot x 0.5 it adds nothing.
  engine::Vector2 point{world.x / sw * canvas.x - canvas.x / 2, world.y / sh * canvas.y - canvas.y / 2};
  const engine::Vector2 size = element->Size();
  point.x += size.x * (0.5f - element->pivot.x);
  point.y += size.y * (0.5f - element->pivot.y);
  ShowPointerAt(point + offset, isStatic, std::move(callback));
}

void ScreenPointer::ShowPointerAt(engine::Vector2 position, bool isStatic, Callback callback) {
  // Ends an earlier request that may still be waiting out its interval, so it cannot move the hand
  // after the new one.
  if (_sequence.IsActive()) _sequence.Kill();
  _sequence = TweenManager::Default().NewSequence();
  engine::WeakRef<ScreenPointer> self(this);
  // A hand already showing is hidden for half a second before it moves, so it does not jump across
  // the screen. A hidden hand gets no such wait.
  if (IsVisible()) {
    SetVisible(false);
    _sequence.AppendInterval(0.5f);
  }
  _sequence.AppendCallback([self, position, isStatic, callback] {
    ScreenPointer* p = self.Get();
    if (!p) return;
    if (auto* r = p->_rect.Get()) {
      r->anchoredPosition = position;
      // The hand is mirrored on the right half so it points inwards.
      r->GetTransform().SetLocalScale(position.x > 0 ? engine::Vector3{-1, 1, 1} : engine::Vector3{1, 1, 1});
    }
    if (auto* a = p->_pointer.Get()) {
      // Both flags are written on each show, since the hand is reused and may still carry the
      // style of the previous request.
      a->SetBool(DYNAMIC_HASH, !isStatic);
      a->SetBool(STATIC_HASH, isStatic);
      a->SetBool(VISIBLE_HASH, true);
    }
    if (callback) callback();
  });
}

ScreenPointerService::ScreenPointerService(ScreenPointer* pointer) : _pointer(pointer) {
  if (!pointer) return;
  pointer->Prepare();
  // The hand stays switched off until the first request. Prepare has already taken its rectangle
  // by then.
  if (engine::GameObject* hand = pointer->HandObject()) hand->SetActive(false);
}

void ScreenPointerService::ShowScreenPointer(engine::ui::RectTransform* element, engine::Vector2 offset, bool isStatic,
                                             Callback onFinished) {
  ScreenPointer* p = _pointer.Get();
  // A hand gone with its scene: whoever waits for it is not kept waiting.
  if (!p) return onFinished ? onFinished() : void();
  // A pending hide would otherwise switch the hand's object off shortly after this show has
  // switched it on.
  if (_hideSequence.IsActive()) _hideSequence.Kill();
  if (engine::GameObject* hand = p->HandObject()) hand->SetActive(true);
  p->ShowPointerOver(element, offset, isStatic, std::move(onFinished));
}

void ScreenPointerService::HideScreenPointer(Callback onFinished) {
  ScreenPointer* p = _pointer.Get();
  if (!p) return onFinished ? onFinished() : void();
  // The flag drops now but the object stays active for another quarter of a second, which leaves
  // the animator time to react before it disappears.
  p->SetVisible(false);
  engine::WeakRef<ScreenPointer> ref(p);
  _hideSequence = TweenManager::Default().NewSequence();
  _hideSequence.AppendInterval(0.25f);
  _hideSequence.AppendCallback([ref, onFinished = std::move(onFinished)] {
    if (ScreenPointer* hand = ref.Get())
      if (engine::GameObject* o = hand->HandObject()) o->SetActive(false);
    if (onFinished) onFinished();
  });
}

// ---- World hand -----------------------------------------------------------------------

void WorldPointer::Inject(engine::Injector& injector) {
  _cameraService = injector.TryResolve<cameramanager::ICameraService>();
}

void WorldPointer::SetVisible(bool visible) {
  if (auto* a = _animator.Get()) a->SetBool(VISIBLE_HASH, visible);
}

void WorldPointer::PlaceAt(engine::Vector3 point) {
  engine::Camera* camera = _cameraService ? _cameraService->Camera() : nullptr;
  // Without a camera the default forward direction stands in, so the hand is still placed. With
  // forward (0, 0, 1), point (0, 0, 0) and offset (0, 2, 0), the hand lands at (0, -2, -15): the
  // offset is subtracted.
  const engine::Vector3 forward = camera ? camera->GetTransform().Forward() : engine::Vector3::Forward();
  // In front of the point, toward the camera.
  GetTransform().SetPosition(point - _offset - forward * CAMERA_DISTANCE);
}

void WorldPointer::Show(engine::Vector3 worldPoint, Callback onFinished) {
  // A fixed point cancels any earlier following; otherwise Update would pull the hand back to the
  // old object.
  _isFollowing = false;
  _offset = {};
  if (_sequence.IsActive()) _sequence.Kill();
  engine::WeakRef<WorldPointer> self(this);
  _sequence = TweenManager::Default().NewSequence();
  _sequence.AppendCallback([self, worldPoint] {
    if (WorldPointer* p = self.Get()) {
      p->PlaceAt(worldPoint);
      p->SetVisible(true);
    }
  });
  // The caller hears back one second after the hand was placed, not at once.
  _sequence.AppendInterval(1.0f);
  _sequence.AppendCallback([onFinished = std::move(onFinished)] {
    if (onFinished) onFinished();
  });
}

void WorldPointer::Follow(engine::GameObject& worldObject, engine::Vector3 offset, Callback onFinished) {
  Show(worldObject.GetTransform().Position(), std::move(onFinished));
  // Set after Show, which resets the follow state and the offset. In the other order the hand
  // would stay at the object's starting position.
  _isFollowing = true;
  _followingObject = &worldObject;
  _offset = offset;
}

void WorldPointer::Hide(Callback onFinished) {
  _isFollowing = false;
  _offset = {};
  // Showing and hiding share this one sequence, so whichever was asked for last replaces the
  // other.
  if (_sequence.IsActive()) _sequence.Kill();
  engine::WeakRef<WorldPointer> self(this);
  _sequence = TweenManager::Default().NewSequence();
  _sequence.AppendCallback([self] {
    if (WorldPointer* p = self.Get()) p->SetVisible(false);
  });
  _sequence.AppendInterval(1.0f);
  _sequence.AppendCallback([onFinished = std::move(onFinished)] {
    if (onFinished) onFinished();
  });
}

void WorldPointer::Update(float) {
  auto* zoom = _cameraService ? _cameraService->WorldCameraZoom() : nullptr;
  const float z = zoom ? zoom->ZoomFactor() : 0.0f;
  const float c = std::clamp(_scaleOnMaxZoom, 0.0f, 1.0f);
  _scale = z + (_scaleOnMinZoom - z) * c;
  GetTransform().SetLocalScale({_scale, _scale, _scale});
  // Placed again on each update, because both the object and the camera can move. If the object is
  // gone, the hand stays where it was last put.
  if (_isFollowing)
    if (engine::GameObject* o = _followingObject.Get()) PlaceAt(o->GetTransform().Position());
}

// ---- The hands' look ------------------------------------------------------------------

void PointerHandLook::Update(float deltaTime) {
  engine::Animator* animator = _animator.Get();
  engine::GameObject* picture = _picture.Get();
  if (!animator || !picture) return;
  const bool visible = animator->GetBool(ScreenPointer::VISIBLE_HASH);
  if (picture->ActiveSelf() != visible) picture->SetActive(visible);
  auto* rect = picture->GetComponent<engine::ui::RectTransform>();
  // The resting place is read once, before any tap offset has been applied. Reading it on later
  // updates would add each offset to the last and the picture would drift.
  if (!restTaken_) {
    rest_ = rect ? engine::Vector3{rect->anchoredPosition.x, rect->anchoredPosition.y, 0}
                 : picture->GetTransform().LocalPosition();
    restTaken_ = true;
  }
  const bool taps = visible && (_tapsWhenVisible || animator->GetBool(ScreenPointer::DYNAMIC_HASH));
  // The phase wraps within one period and returns to 0 when tapping stops, which puts the picture
  // back at rest and starts the next tap from the touch.
  phase_ = taps ? std::fmod(phase_ + deltaTime, TAP_PERIOD) : 0.0f;
  // Touching at the start of each tap, drawn back half-way through.
  away_ = _tapDistance * 0.5f * (1.0f - std::cos(2.0f * 3.14159265f * phase_ / TAP_PERIOD));
  // With distance 12, phase 0 gives 0, phase 0.225 gives 6 and phase 0.45 gives 12. The direction
  // is not normalised, so (1, -1, 0) at 12 shifts the picture by (12, -12).
  const engine::Vector3 at = rest_ + _tapDirection * away_;
  if (rect)
    rect->anchoredPosition = {at.x, at.y};
  else
    picture->GetTransform().SetLocalPosition(at);
}

WorldPointerService::WorldPointerService(WorldPointer* pointer) : _pointer(pointer) {
  if (pointer) pointer->GetGameObject().SetActive(false);
}

void WorldPointerService::ShowWorldPointer(engine::Vector3 worldPoint, Callback onFinished) {
  WorldPointer* p = _pointer.Get();
  if (!p) return onFinished ? onFinished() : void();
  p->GetGameObject().SetActive(true);
  p->Show(worldPoint, std::move(onFinished));
}

void WorldPointerService::ShowWorldPointer(engine::GameObject& worldObject, engine::Vector3 offset, Callback onFinished) {
  WorldPointer* p = _pointer.Get();
  if (!p) return onFinished ? onFinished() : void();
  p->GetGameObject().SetActive(true);
  p->Follow(worldObject, offset, std::move(onFinished));
}

void WorldPointerService::HideWorldPointer(Callback onFinished) {
  WorldPointer* p = _pointer.Get();
  if (!p) return onFinished ? onFinished() : void();
  engine::WeakRef<WorldPointer> ref(p);
  // The object is switched off from the closing callback, a second after the flag drops, and
  // before the caller is told. A show made in the meantime kills that sequence, so the hand stays
  // on.
  p->Hide([ref, onFinished = std::move(onFinished)] {
    if (WorldPointer* hand = ref.Get()) hand->GetGameObject().SetActive(false);
    if (onFinished) onFinished();
  });
}

}  // namespace zentaro::vexmoor::ui
