/*
 * Attaches a behaviour to an animator state at start; on each entry to that state it writes a
 * drawn index to the animator and passes the same number to a listener.
 */
#include "game/world/effects/AnimationSelection.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace zentaro::vexmoor::animationutils::primary {

void AnimationSelection::OnStateEnter(engine::Animator& animator, const std::string&, int) {
  // Variants count from 1; the + 1 allows for an exclusive upper bound, so range 3 calls Range(1,
  // 4) for 1, 2 or 3.
  int index = random_.Range(1, range + 1);
  animator.SetInteger(ANIM_INDEX, index);
  if (auto* listener = animator.GetGameObject().GetComponentInParent<IAnimationEventsListener>(true))
    listener->OnIndexChanged(index);
}

void AnimationSelectionOnState::Start() {
  engine::Animator* animator = GetGameObject().GetComponentInParent<engine::Animator>(true);
  if (!animator || range < 1) {
    engine::Log::Warning("#Render# " + GetGameObject().Name() + ": an animation selection for '" + state +
                         (animator ? "' with no variants" : "' without an animator"));
    return;
  }
  if (!_random) {
    _ownRandom = std::make_unique<engine::Random>(reinterpret_cast<uintptr_t>(this));
    _random = _ownRandom.get();
  }
  // The behaviour stores a reference to the generator, so the generator must outlive it.
  animator->AddStateBehaviour(state, std::make_unique<AnimationSelection>(range, *_random));
}

}  // namespace zentaro::vexmoor::animationutils::primary
