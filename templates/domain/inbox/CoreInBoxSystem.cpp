/*
 * Reads the player's inbox from the dynamic model and changes it only by asking the server.
 * Refresh, Delete and Claim go through one Send, which picks the call type and fills in a message
 * id where there is one. The getters look the inbox up again each time and give an empty result
 * when it is absent. Subscriptions to the message count are kept here and end with the object.
 */
#include "templates/domain/inbox/CoreInBoxSystem.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "server/calls/CallFactory.h"
#include "server/calls/catalogue/TemplateCalls.h"

namespace zentaro::core::game::base {

CoreInBoxSystem::CoreInBoxSystem(engine::Injector& injector)
    : CoreInBoxSystem(injector.Resolve<data::IGameDynamicModel>(), injector.Resolve<networking::CallFactory>()) {}

// The observed inbox belongs to the dynamic model and can outlive this object, so the
// subscriptions are ended here; otherwise callbacks could go on running after the system is gone.
CoreInBoxSystem::~CoreInBoxSystem() {
  for (engine::Subscription& subscription : subscriptions_) subscription.Dispose();
}

template <class TCall>
void CoreInBoxSystem::Send(const std::string* messageId, CallCallback onOk, CallCallback onFail) {
  auto call = _callFactory ? _callFactory->Create<TCall>() : nullptr;
  if (!call) return;
  // Tested at compile time, so one template serves call types with and without a MessageId setter;
  // for the latter this branch is not compiled.
  if constexpr (requires(TCall& c) { c.MessageId(std::string()); }) {
    if (messageId) call->MessageId(*messageId);
  }
  call->Call(guard_.Wrap([onOk](networking::CallBase& done) {
               if (onOk) onOk(done);
             }),
             guard_.Wrap([onFail](networking::CallBase& done) {
               if (onFail) onFail(done);
             }));
}

void CoreInBoxSystem::Refresh(CallCallback onOk, CallCallback onFail) {
  // Refresh concerns the whole inbox, so it passes null for the message id.
  Send<networking::CallInBoxRefresh>(nullptr, std::move(onOk), std::move(onFail));
}

void CoreInBoxSystem::Delete(const std::string& messageId, CallCallback onOk, CallCallback onFail) {
  Send<networking::CallInBoxDelete>(&messageId, std::move(onOk), std::move(onFail));
}

void CoreInBoxSystem::Claim(const std::string& messageId, CallCallback onOk, CallCallback onFail) {
  Send<networking::CallInBoxClaim>(&messageId, std::move(onOk), std::move(onFail));
}

void CoreInBoxSystem::SubscribeToMessageCount(std::function<void()> subscription) {
  data::InBoxModel* inbox = model();
  // An empty callback is refused here, because the wrapper below calls it without checking.
  if (!inbox || !subscription) return;
  // The dynamic model keeps its inbox when replies replace its contents, so this lasts.
  subscriptions_.push_back(inbox->message_count.SubscribeToChanges(
      [subscription = std::move(subscription)](const int32_t&) { subscription(); }));
}

std::vector<std::string> CoreInBoxSystem::GetMessagesIds() const {
  const data::InBoxModel* inbox = model();
  if (!inbox || !inbox->messages) return {};
  return inbox->messages->Keys();
}

std::vector<std::string> CoreInBoxSystem::GetSortedMessagesIds() const {
  std::vector<std::string> ids = GetMessagesIds();
  const data::InBoxModel* inbox = model();
  if (!inbox || !inbox->messages) return ids;
  const auto& messages = *inbox->messages;
  // Being stable, the sort keeps messages of equal expiration in their key order: a at 300, b at
  // 100 and c at 300 come out as b, a, c.
  std::stable_sort(ids.begin(), ids.end(), [&messages](const std::string& a, const std::string& b) {
    // Find is dereferenced without a check because the ids are the keys of this same dictionary,
    // read just above. Ids from any other source would need one.
    return messages.Find(a)->expiration < messages.Find(b)->expiration;
  });
  return ids;
}

int32_t CoreInBoxSystem::GetMessageCount() const {
  const data::InBoxModel* inbox = model();
  // Reads the observable count, the value subscribers are told about, not the size of the message
  // dictionary.
  return inbox ? inbox->message_count.Value() : 0;
}

// An absent inbox gives null quietly, while an unknown id also logs an error. The pointer is into
// the model's own data, so it should not be kept across replies that change the inbox.
const data::Message* CoreInBoxSystem::GetMessage(const std::string& messageId) const {
  const data::InBoxModel* inbox = model();
  if (!inbox || !inbox->messages) return nullptr;
  const data::Message* message = inbox->messages->Find(messageId);
  if (!message) engine::Log::Error("#InBox# The InBoxModel does not contains a message with key: " + messageId);
  return message;
}

}  // namespace zentaro::core::game::base
