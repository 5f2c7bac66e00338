#pragma once
// The tutorial hands: one on the interface canvas that points at an element, one in the bureau
// that points at a world position or follows an object at a readable size. Their services
// show and hide them with a completion callback.
#include <functional>
#include <string>

#include "cases/Secondary.h"
#include "platform/canvas/Canvas.h"
#include "platform/di/DiContainer.h"
#include "platform/render/RenderState.h"
#include "platform/tween/Tween.h"

namespace zentaro::cameramanager {
class ICameraService;
}

namespace zentaro::vexmoor::ui {

using Callback = std::function<void()>;

class ScreenPointer final : public engine::Component {
 public:
  static constexpr const char* VISIBLE_HASH = "IsVisible";
  static constexpr const char* STATIC_HASH = "IsStatic";
  static constexpr const char* DYNAMIC_HASH = "IsDynamic";

  engine::WeakRef<engine::Animator> _pointer;
  engine::WeakRef<engine::ui::Canvas> _canvas;

  // The canvas's and the hand's rectangles, taken once.
  void Prepare();
  void ShowPointerOver(engine::ui::RectTransform* element, engine::Vector2 offset, bool isStatic, Callback callback);
  void ShowPointerAt(engine::Vector2 position, bool isStatic, Callback callback);
  bool IsVisible() const;
  void SetVisible(bool visible);
  engine::GameObject* HandObject() const;

 private:
  engine::WeakRef<engine::ui::RectTransform> _canvasRect, _rect;
  engine::tween::Sequence _sequence;
};

class IScreenPointerService {
 public:
  virtual ~IScreenPointerService() = default;
  virtual void ShowScreenPointer(engine::ui::RectTransform* element, engine::Vector2 offset, bool isStatic,
                                 Callback onFinished) = 0;
  virtual void HideScreenPointer(Callback onFinished) = 0;
};

class ScreenPointerService final : public IScreenPointerService {
 public:
  explicit ScreenPointerService(ScreenPointer* pointer);
  void ShowScreenPointer(engine::ui::RectTransform* element, engine::Vector2 offset, bool isStatic,
                         Callback onFinished) override;
  void HideScreenPointer(Callback onFinished) override;

 private:
  engine::WeakRef<ScreenPointer> _pointer;
  engine::tween::Sequence _hideSequence;
};

class WorldPointer final : public engine::Component, public engine::IInjectable {
 public:
  static constexpr const char* VISIBLE_HASH = "IsVisible";
  static constexpr float CAMERA_DISTANCE = 15.0f;

  engine::WeakRef<engine::Animator> _animator;
  float _scaleOnMinZoom = 1.0f;
  float _scaleOnMaxZoom = 1.0f;
  cameramanager::ICameraService* _cameraService = nullptr;

  void Inject(engine::Injector& injector) override;
  void Show(engine::Vector3 worldPoint, Callback onFinished);
  void Follow(engine::GameObject& worldObject, engine::Vector3 offset, Callback onFinished);
  void Hide(Callback onFinished);
  float Scale() const { return _scale; }

 protected:
  void Update(float deltaTime) override;

 private:
  void PlaceAt(engine::Vector3 point);
  void SetVisible(bool visible);
  engine::tween::Sequence _sequence;
  bool _isFollowing = false;
  engine::WeakRef<engine::GameObject> _followingObject;
  engine::Vector3 _offset;
  float _scale = 1.0f;
};

// What the hands' animation parameters look like: the picture shows only while "IsVisible",
// and taps toward what the hand points at while "IsDynamic" (the world hand, which has no such
// parameter, whenever it shows). The picture is a child, so the tap never fights the hand's
// own placement.
class PointerHandLook final : public engine::Component {
 public:
  static constexpr float TAP_PERIOD = 0.9f;
  engine::WeakRef<engine::Animator> _animator;
  engine::WeakRef<engine::GameObject> _picture;
  // The way the picture draws back from the point, and how far (canvas units or world units).
  engine::Vector3 _tapDirection{1, -1, 0};
  float _tapDistance = 12.0f;
  bool _tapsWhenVisible = false;

  // How far the picture is drawn back now.
  float Away() const { return away_; }

 protected:
  void Update(float deltaTime) override;

 private:
  float phase_ = 0.0f;
  float away_ = 0.0f;
  bool restTaken_ = false;
  engine::Vector3 rest_;
};

class IWorldPointerService : public cases::Secondary::IWorldPointerService {
 public:
  virtual void ShowWorldPointer(engine::Vector3 worldPoint, Callback onFinished) = 0;
  virtual void ShowWorldPointer(engine::GameObject& worldObject, engine::Vector3 offset, Callback onFinished) = 0;
  virtual void HideWorldPointer(Callback onFinished) = 0;
  void ShowWorldPointer(engine::Vector3 point) override { ShowWorldPointer(point, nullptr); }
};

class WorldPointerService final : public IWorldPointerService {
 public:
  explicit WorldPointerService(WorldPointer* pointer);
  using IWorldPointerService::ShowWorldPointer;
  void ShowWorldPointer(engine::Vector3 worldPoint, Callback onFinished) override;
  void ShowWorldPointer(engine::GameObject& worldObject, engine::Vector3 offset, Callback onFinished) override;
  void HideWorldPointer(Callback onFinished) override;

 private:
  engine::WeakRef<WorldPointer> _pointer;
};

}  // namespace zentaro::vexmoor::ui
