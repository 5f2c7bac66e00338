#pragma once
// A thin client of the server's friends service: invite, accept or cancel a request, delete
// friends, refresh the lists and send a gift. It decides nothing and keeps nothing: each
// operation sends one call and tells the caller how it went; the replies update the friends
// lists of the dynamic model. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/di/DiContainer.h"
#include "templates/services/CallGuard.h"

namespace zentaro::core::networking {
class CallBase;
class CallFactory;
}  // namespace zentaro::core::networking

namespace zentaro::core {

class FriendsSystem {
 public:
  using OnSuccess = std::function<void()>;
  using OnFailure = std::function<void(int32_t errorCode)>;

  explicit FriendsSystem(networking::CallFactory* callFactory) : _callFactory(callFactory) {}
  explicit FriendsSystem(engine::Injector& injector);

  void InviteFriend(const std::string& fullNick, OnSuccess onSuccess = nullptr, OnFailure onFailure = nullptr);
  void AcceptFriend(const std::string& fullNick, const std::string& messageId, OnSuccess onSuccess = nullptr,
                    OnFailure onFailure = nullptr);
  void CancelFriend(const std::string& fullNick, const std::string& messageId, OnSuccess onSuccess = nullptr,
                    OnFailure onFailure = nullptr);
  void DeleteFriends(const std::vector<std::string>& fullNicks, OnSuccess onSuccess = nullptr,
                     OnFailure onFailure = nullptr);
  void RefreshFriends(OnSuccess onSuccess = nullptr, OnFailure onFailure = nullptr);
  void SendGift(const std::string& fullNick, OnSuccess onSuccess = nullptr, OnFailure onFailure = nullptr);

 private:
  template <class TCall, class Setup>
  void Send(Setup setup, OnSuccess onSuccess, OnFailure onFailure);

  networking::CallFactory* _callFactory;
  templates::CallGuard guard_;
};

}  // namespace zentaro::core
