#pragma once
// Callbacks handed to hands, tweens and camera moves outlive the command that asked for them
// (a hand's hide calls back twice, the second time after the command has ended). Guarded
// callbacks do nothing once the command has finished or is gone.
#include <memory>
#include <utility>

#include "scripts/domain/Primary.h"

namespace zentaro::txtcommands {

class CommandLifetime {
 public:
  template <class F>
  Callback Guard(F call) const {
    return [alive = std::weak_ptr<const bool>(_alive), call = std::move(call)]() mutable {
      if (alive.lock()) call();
    };
  }
  // Every guarded callback made so far does nothing from now on.
  void End() { _alive = std::make_shared<const bool>(true); }

 private:
  std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

}  // namespace zentaro::txtcommands
