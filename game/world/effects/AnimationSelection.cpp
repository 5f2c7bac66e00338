#include "game/world/effects/AnimationSelection.h"

#include "platform/scene/GameObject.h"

namespace zentaro::vexmoor::animationutils::primary {

void AnimationSelection::OnStateEnter(engine::Animator& animator, const std::string&, int) {
  int index = random_.Range(1, range + 1);
  animator.SetInteger(ANIM_INDEX, index);
  if (auto* listener = animator.GetGameObject().GetComponentInParent<IAnimationEventsListener>(true))
    listener->OnIndexChanged(index);
}

}  // namespace zentaro::vexmoor::animationutils::primary
