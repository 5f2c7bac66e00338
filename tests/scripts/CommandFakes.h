/*
 * Turns camera and hand calls into journal lines, so a test can compare a script's effects by
 * order and exact text. The journal pointers start null and the recording methods use them
 * unchecked, so a test sets them before a command reaches a fake. Camera moves return at once
 * without a task, while hand callbacks are stored until the test releases them.
 */
#pragma once
// What the staging and input commands drive, as fakes that write into the scripts' journal:
// the world camera, the tutorial hands' adapter (placing when told to) and the tap selection.
#include <string>
#include <vector>

#include "game/world/camera/CameraService.h"
#include "platform/canvas/Canvas.h"
#include "platform/physics/Camera.h"
#include "scripts/services/PointerServiceAdapter.h"
#include "tests/scripts/ScriptFixture.h"

namespace zentaro::txtcommands::testing {

// Shortens each number: 2 prints as "2.000000", loses its zeros to become "2." and then its dot.
// The dot stops the trimming, so 10 stays "10".
inline std::string Describe(engine::Vector3 v) {
  auto n = [](float f) {
    std::string s = std::to_string(f);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  };
  return "(" + n(v.x) + "," + n(v.y) + "," + n(v.z) + ")";
}

struct FakeCamera final : cameramanager::ICameraService {
  Journal* journal = nullptr;
  engine::Camera* camera = nullptr;
  engine::Camera* Camera() const override { return camera; }
  camerabounds3d::CameraBounds3d* WorldCamera() const override { return nullptr; }
  camerabounds3d::CameraBounds3dZoom* WorldCameraZoom() const override { return nullptr; }
  void Initialize() override {}
  void Dispose() override {}
  void Tick(float) override {}
  void SetLimits(engine::GameObject*, engine::GameObject*) override {}
  vexmoor::game::GameTaskPtr CenterOn(engine::Vector3 point, float duration) override {
    // The duration is not shortened as the point is: one second reads "1.000000" in expected
    // lines.
    journal->Add("center " + Describe(point) + " in " + std::to_string(duration));
    return nullptr;
  }
  void ZoomTo(float zoom, float duration) override {
    journal->Add("zoom " + std::to_string(zoom) + " in " + std::to_string(duration));
  }
  void CenterOnPoint(engine::Vector3, float, float) override {}
  void CenterOn(engine::Vector3, float, float, float) override {}
  void Lock() override { journal->Add("camera lock"); }
  void LockOnElement(engine::GameObject* element) override { journal->Add("camera follows " + element->Name()); }
  void Unlock() override { journal->Add("camera unlock"); }
  engine::Vector3 ViewportToWorldPoint(engine::Vector2) const override { return {}; }
  void HideCamera() override {}
  void ShowCamera() override {}
};

// Keeps each callback until Place() or Hide() runs it, as a hand that takes its time.
struct FakePointers final : IPointerServiceAdapter {
  Journal* journal = nullptr;
  std::vector<Callback> placing, hiding;
  void PointToInterface(engine::ui::RectTransform* element, engine::Vector2 offset, int type, Callback cb) override {
    journal->Add("hand on " + element->GetGameObject().Name() + " " + Describe({offset.x, offset.y, 0}) + " type " +
                 std::to_string(type));
    placing.push_back(std::move(cb));
  }
  // The unnamed int is left out of the journal, unlike the type in PointToInterface.
  void PointToWorld(engine::GameObject* target, engine::Vector3 offset, int, Callback cb) override {
    journal->Add("hand at " + target->Name() + " " + Describe(offset));
    placing.push_back(std::move(cb));
  }
  void FollowWorldObject(engine::GameObject* target, engine::Vector3 offset, Callback cb) override {
    journal->Add("hand follows " + target->Name() + " " + Describe(offset));
    placing.push_back(std::move(cb));
  }
  void HidePointers(Callback cb) override {
    journal->Add("hide hands");
    hiding.push_back(std::move(cb));
  }
  void Place() {
    // The list is moved out first, so a callback that points again adds to the emptied member and
    // waits for the next Place() without disturbing this loop.
    auto pending = std::move(placing);
    for (auto& cb : pending)
      if (cb) cb();
  }
  // The screen hand's call, then the world hand's, as the adapter makes them.
  void Hide() {
    auto pending = std::move(hiding);
    for (auto& cb : pending)
      if (cb) {
        // One HidePointers call therefore gives two callback runs, and whoever waits on it must
        // count both.
        cb();
        cb();
      }
  }
};

}  // namespace zentaro::txtcommands::testing
