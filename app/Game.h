#pragma once
#include "app/AppOptions.h"

namespace engine {
class Engine;
}

namespace vexmoor::app {

// Every scene component, behaviour action, installer and graph loader the game's scenes name.
void RegisterGameTypes(engine::Engine& engine);

// One run of the game: the kernel scene is loaded, the kernel boots through its start-up task
// graph and enters the initial scene, and frames run until a limit, Ctrl-C or a stop. Answers
// the exit code; a fatal start-up error (a scene file missing or malformed, a kernel scene
// without a kernel) prints one line "vexmoor: cannot start: <reason>" and answers 1.
int RunGame(const AppOptions& options);

}  // namespace vexmoor::app
