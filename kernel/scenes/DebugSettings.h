#pragma once
// Settings for trying the game by hand in a development build, bound as single instances for
// whoever reads them: the server-call engine's debug record and the assertion system's
// settings. The kernel scene holds the installer.
#include <string>

#include "kernel/assertions/AssertionSystem.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace zentaro::core {

// Delays and a forced reply for the server calls. The call engine is given the record but
// applies none of it: it adds no delay and never replaces a reply.
struct WebCallJsonEngineSettings {
  float SendDelay = 0.0f;
  float ReceiveDelay = 0.0f;
  bool ForceCallReply = false;
  std::string ForcedCallReplyContent = "NO_CONTENT";
};

class DebugSettings final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;

  WebCallJsonEngineSettings webCallEngineSettings;
  AssertionSystemSettings assertionSystemSettings;
};

void RegisterDebugSettings(engine::ComponentRegistry& registry);

}  // namespace zentaro::core
