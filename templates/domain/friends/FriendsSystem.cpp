/*
 * Turns each friends operation into one server call of its own type. The public methods differ
 * only in the call they name and the fields they fill in; creating the call, sending it and
 * passing on the outcome are done once, in Send. Callbacks are optional, and a failure is reported
 * by its error code alone.
 */
#include "templates/domain/friends/FriendsSystem.h"

#include "server/calls/CallFactory.h"
#include "server/calls/catalogue/FriendsCalls.h"

namespace zentaro::core {

namespace friends = networking::friends;

FriendsSystem::FriendsSystem(engine::Injector& injector) : FriendsSystem(injector.Resolve<networking::CallFactory>()) {}

// The setup runs before Send returns, which is why the lambdas below may capture their arguments
// by reference. The two callbacks are captured by value because they are needed when the reply
// arrives, after the arguments are gone.
template <class TCall, class Setup>
void FriendsSystem::Send(Setup setup, OnSuccess onSuccess, OnFailure onFailure) {
  auto call = _callFactory ? _callFactory->Create<TCall>() : nullptr;
  // With no factory or no call, nothing is sent and neither callback runs.
  if (!call) return;
  setup(*call);
  call->Call(guard_.Wrap([onSuccess](networking::CallBase&) {
               if (onSuccess) onSuccess();
             }),
             guard_.Wrap([onFailure](networking::CallBase& done) {
               if (onFailure) onFailure(done.errorCode);
             }));
}

void FriendsSystem::InviteFriend(const std::string& fullNick, OnSuccess onSuccess, OnFailure onFailure) {
  Send<friends::CallInvite>([&](friends::CallInvite& call) { call.Nick(fullNick); }, std::move(onSuccess),
                            std::move(onFailure));
}

// Needs the message id as well as the nick, since the call carries both.
void FriendsSystem::AcceptFriend(const std::string& fullNick, const std::string& messageId, OnSuccess onSuccess,
                                 OnFailure onFailure) {
  Send<friends::CallAccept>(
      [&](friends::CallAccept& call) {
        call.Nick(fullNick);
        call.MessageId(messageId);
      },
      std::move(onSuccess), std::move(onFailure));
}

void FriendsSystem::CancelFriend(const std::string& fullNick, const std::string& messageId, OnSuccess onSuccess,
                                 OnFailure onFailure) {
  Send<friends::CallCancel>(
      [&](friends::CallCancel& call) {
        call.Nick(fullNick);
        call.MessageId(messageId);
      },
      std::move(onSuccess), std::move(onFailure));
}

// The whole list goes out in one call, so there is one success or failure for all the nicks
// together, not one for each.
void FriendsSystem::DeleteFriends(const std::vector<std::string>& fullNicks, OnSuccess onSuccess, OnFailure onFailure) {
  Send<friends::CallRemove>([&](friends::CallRemove& call) { call.Nicks(fullNicks); }, std::move(onSuccess),
                            std::move(onFailure));
}

void FriendsSystem::RefreshFriends(OnSuccess onSuccess, OnFailure onFailure) {
  // This call has no fields to fill in, so the setup is empty.
  Send<friends::CallRefresh>([](friends::CallRefresh&) {}, std::move(onSuccess), std::move(onFailure));
}

void FriendsSystem::SendGift(const std::string& fullNick, OnSuccess onSuccess, OnFailure onFailure) {
  Send<friends::CallSendGift>([&](friends::CallSendGift& call) { call.Nick(fullNick); }, std::move(onSuccess),
                              std::move(onFailure));
}

}  // namespace zentaro::core
