/*
 * Fires the trigger if there is an animator, and waits the given seconds in either case.
 */
#include "game/models/VisitorsVipVisualData.h"

namespace zentaro::vexmoor::game::models {

engine::Routine VisitorsVipVisualData::Animate(std::string trigger, float seconds) {
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(trigger);
  co_await engine::WaitSeconds{seconds};
}

}  // namespace zentaro::vexmoor::game::models
