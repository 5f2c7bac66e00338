/*
 * Answers from VEXMOOR_DEVELOPER_BUILD, fixed when this file is compiled.
 */
#include "platform/system/BuildKind.h"

namespace engine {

bool IsDeveloperBuild() {
#ifdef VEXMOOR_DEVELOPER_BUILD
  return true;
#else
  return false;
#endif
}

}  // namespace engine
