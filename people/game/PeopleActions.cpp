#include "people/game/GamePeople.h"

namespace zentaro::vexmoor::people {

void RegisterPeopleActions(engine::fsm::ActionRegistry& registry) { (void)registry; }

}  // namespace zentaro::vexmoor::people
