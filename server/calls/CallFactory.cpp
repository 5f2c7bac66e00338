/*
 * Keeps the registry of call creators by type, without owning them; the latest registration for a
 * type wins.
 */
#include "server/calls/CallFactory.h"

namespace zentaro::core::networking {

void CallFactory::Add(std::type_index type, std::string_view className, ICallCreator& creator, bool overwrite) {
  if (factories.contains(type) && !overwrite) {
    engine::Log::Warning("#networking# Overwriting call: CallFactory already contains " + std::string(className) +
                         " registered call type.");
  }
  factories[type] = &creator;
}

// A creator that was replaced may go later than its successor came; comparing pointers keeps the
// successor registered.
void CallFactory::Remove(std::type_index type, const ICallCreator& creator) {
  const auto it = factories.find(type);
  if (it != factories.end() && it->second == &creator) factories.erase(it);
}

}  // namespace zentaro::core::networking
