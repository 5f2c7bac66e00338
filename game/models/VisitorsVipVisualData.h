#pragma once
// The look of a VIP visitor: its figure comes and goes with an animation. The bureau's money
// VIPs live in the main menu's VIP button and have no figure, so no shipped layout places it.
#include <string>

#include "platform/render/RenderState.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

namespace zentaro::vexmoor::game::models {

class VisitorsVipVisualData final : public engine::Component {
 public:
  engine::WeakRef<engine::Animator> _animator;
  engine::AnimationClip _inAnimation;
  engine::AnimationClip _outAnimation;
  std::string _inTrigger;
  std::string _outTrigger;
  engine::WeakRef<engine::GameObject> _spawnPosition;

  void Show() { SetFigureActive(true); }
  void Hide() { SetFigureActive(false); }
  // Where the visitor appears; the origin without a spawn point.
  engine::Vector3 GetSpawnPosition() const {
    const engine::GameObject* spawn = _spawnPosition.Get();
    return spawn ? spawn->GetTransform().Position() : engine::Vector3::Zero();
  }
  // Fire the trigger, then wait as long as its clip plays.
  engine::Routine DoInAnimation() { return Animate(_inTrigger, _inAnimation.length); }
  engine::Routine DoOutAnimation() { return Animate(_outTrigger, _outAnimation.length); }

 private:
  void SetFigureActive(bool active) {
    if (engine::Animator* animator = _animator.Get()) animator->GetGameObject().SetActive(active);
  }
  engine::Routine Animate(std::string trigger, float seconds);
};

}  // namespace zentaro::vexmoor::game::models
