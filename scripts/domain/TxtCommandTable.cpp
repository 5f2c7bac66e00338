/*
 * Holds the list of known ids and the command that stands in for one with nothing bound. The text
 * processor asks the list once the container finds no factory, to tell such an id from a mistyped
 * one.
 */
#include "scripts/domain/TxtCommandTable.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace zentaro::txtcommands {

const std::vector<std::string>& TxtCommandIds() {
  static const std::vector<std::string> ids = {
      "CAMERA", "WAIT", "WAIT_EVENT", "PARTICLE", "CLICK", "FILTER", "FILTER_FINDABLE", "POINT",
      "WAIT_MULTI_EVENT", "SCROLL", "RELEASE_BUTTON",
      "CHARACTER", "SAY", "DIALOG", "BOX", "BOX_OFFSET", "IMAGE",
      "CAMERA_ON_CLUE", "SCENE_CAMERA_CENTER", "SCENE_FILTER", "SCENE_POINT", "NEW_CASE_POPUP"};
  return ids;
}

// Compares exactly, so the id must already be upper-cased, as the processor does.
bool IsTableCommandId(const std::string& id) {
  const auto& ids = TxtCommandIds();
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

engine::Routine TxtCommandNotBuilt::Process() {
  engine::Log::Warning("#TxtCommands# The command " + _id + " is not available in this build; line " +
                       std::to_string(LineNumber) + " skipped: " + _line);
  // Makes this function a coroutine, which the awaiting engine needs even though there is nothing
  // to wait for.
  co_return;
}

}  // namespace zentaro::txtcommands
