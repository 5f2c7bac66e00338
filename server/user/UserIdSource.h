#pragma once
// The splash screen's view of the user record: the user id the login filled in. Its
// installer sits after the server's in the kernel scene.
#include <string>

#include "kernel/base/SplashScreen.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/Component.h"

namespace engine {
class ComponentRegistry;
}

namespace zentaro::core::networking {

class UserModel;

class UserModelIdSource final : public IUserIdSource {
 public:
  explicit UserModelIdSource(engine::Injector& injector);
  std::string UserId() const override;

 private:
  const UserModel* model_ = nullptr;
};

class UserIdSourceInstaller final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

void RegisterUserIdSourceComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::core::networking
