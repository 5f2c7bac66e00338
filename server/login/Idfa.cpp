#include "server/login/Idfa.h"

#include "server/user/UserModel.h"

namespace zentaro::core::networking {

std::string InAppSystem::GetIDFA() {
  engine::device::AdvertisingIdInfo info;
  if (!client_.GetAdvertisingIdInfo(info) || info.limitAdTracking || info.id.empty())
    return engine::device::DeviceModel();
  return info.id;
}

std::string InAppSystem::GetIDFV() { return engine::device::DeviceUniqueIdentifier(preferences_); }

void IdfaSystem::ShowMenu(bool, std::function<void()> callback) {
  if (callback) callback();
}

void IdfaSystem::OnMenuOk() {
  auto callback = std::move(callback_);
  if (callback) callback();
}

CallUserUpdateToken::CallUserUpdateToken(const CallServices& services, const LoginCallServices& login)
    : CatalogueCall(services, "User/UpdateToken", eSession::AtCreation, kNoRecords) {
  AddParameter("id_user", login.user ? login.user->id_user : std::string());
  AddParameter("platform", "ANDROID");
}

}  // namespace zentaro::core::networking
