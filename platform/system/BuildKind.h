#pragma once
// Whether this program is a developer build (any build type but Release, RelWithDebInfo and
// MinSizeRel): developer shortcuts act only then, and stay inert components otherwise.
namespace engine {

bool IsDeveloperBuild();

}  // namespace engine
