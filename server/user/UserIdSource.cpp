/*
 * Gives the user id out through IUserIdSource, so code that needs only the id doesn't depend on
 * the user record, and offers an installer for that binding.
 */
#include "server/user/UserIdSource.h"

#include "platform/scene/ComponentRegistry.h"
#include "server/user/UserModel.h"

namespace zentaro::core::networking {

UserModelIdSource::UserModelIdSource(engine::Injector& injector) : model_(injector.TryResolve<UserModel>()) {}

// Read from the record at each call, so a changed id is seen at once; without a record it is
// empty.
std::string UserModelIdSource::UserId() const { return model_ ? model_->id_user : std::string(); }

void UserIdSourceInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<IUserIdSource>().To<UserModelIdSource>();
}

void RegisterUserIdSourceComponents(engine::ComponentRegistry& registry) {
  registry.Register<UserIdSourceInstaller>("UserIdSourceInstaller");
}

}  // namespace zentaro::core::networking
