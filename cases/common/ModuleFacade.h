#pragma once
// A game-root facade that only starts and stops its module's system.
#include "platform/di/DiContainer.h"

namespace zentaro::vexmoor::cases {

template <class TFacade, class TSystem>
class ModuleFacade final : public TFacade {
 public:
  explicit ModuleFacade(TSystem* system) : system(system) {}
  explicit ModuleFacade(engine::Injector& injector) : ModuleFacade(injector.Resolve<TSystem>()) {}
  void Initialize() override {
    if (system) system->Initialize();
  }
  void Dispose() override {
    if (system) system->Dispose();
  }

 private:
  TSystem* system;
};

}  // namespace zentaro::vexmoor::cases
