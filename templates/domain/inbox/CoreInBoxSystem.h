#pragma once
// The template's inbox: the messages the server keeps for the player (plain messages,
// rewards, prize draws, friend requests), read from the player's server records, listed by
// expiration, and refreshed, deleted and claimed through the server, whose replies change the
// records. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kernel/data/dynamic/GameDynamicModel.h"
#include "platform/di/DiContainer.h"
#include "platform/observable/Subscription.h"
#include "templates/services/CallGuard.h"

namespace zentaro::core::networking {
class CallBase;
class CallFactory;
}  // namespace zentaro::core::networking

namespace zentaro::core::game::base::model::inbox {

class IInBoxSystem {
 public:
  using CallCallback = std::function<void(networking::CallBase&)>;
  virtual ~IInBoxSystem() = default;
  virtual void Refresh(CallCallback onOk, CallCallback onFail) = 0;
  virtual void Delete(const std::string& messageId, CallCallback onOk, CallCallback onFail) = 0;
  virtual void Claim(const std::string& messageId, CallCallback onOk, CallCallback onFail) = 0;
  // The callback runs whenever the inbox's message count changes.
  virtual void SubscribeToMessageCount(std::function<void()> subscription) = 0;
  virtual std::vector<std::string> GetMessagesIds() const = 0;
  virtual int32_t GetMessageCount() const = 0;
  virtual const data::Message* GetMessage(const std::string& messageId) const = 0;
};

}  // namespace zentaro::core::game::base::model::inbox

namespace zentaro::core::game::base {

class CoreInBoxSystem final : public model::inbox::IInBoxSystem {
 public:
  CoreInBoxSystem(data::IGameDynamicModel* gameDynamicModel, networking::CallFactory* callFactory)
      : _gameDynamicModel(gameDynamicModel), _callFactory(callFactory) {}
  explicit CoreInBoxSystem(engine::Injector& injector);
  ~CoreInBoxSystem() override;
  CoreInBoxSystem(const CoreInBoxSystem&) = delete;
  CoreInBoxSystem& operator=(const CoreInBoxSystem&) = delete;

  void Refresh(CallCallback onOk = nullptr, CallCallback onFail = nullptr) override;
  void Delete(const std::string& messageId, CallCallback onOk = nullptr, CallCallback onFail = nullptr) override;
  void Claim(const std::string& messageId, CallCallback onOk = nullptr, CallCallback onFail = nullptr) override;
  void SubscribeToMessageCount(std::function<void()> subscription) override;
  std::vector<std::string> GetMessagesIds() const override;
  // Soonest expiration first.
  std::vector<std::string> GetSortedMessagesIds() const;
  int32_t GetMessageCount() const override;
  const data::Message* GetMessage(const std::string& messageId) const override;

  data::InBoxModel* model() const { return _gameDynamicModel ? _gameDynamicModel->GetInbox() : nullptr; }

 private:
  template <class TCall>
  void Send(const std::string* messageId, CallCallback onOk, CallCallback onFail);

  data::IGameDynamicModel* _gameDynamicModel;
  networking::CallFactory* _callFactory;
  std::vector<engine::Subscription> subscriptions_;
  templates::CallGuard guard_;
};

}  // namespace zentaro::core::game::base
