#pragma once
// The push-messaging service: it hands the app a device token and the messages sent to it. A
// desktop has none; the stand-in hands out one token per installation (made from the
// installation's identifier, so it stays the same from run to run) and receives no messages
// unless a test delivers one. Handlers hear from it in Poll, once a frame, as from a service
// that answers later.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class IPreferences;
}

namespace engine::push {

struct PushMessage {
  std::string from;
  std::map<std::string, std::string> data;
};

enum class eDependencyStatus { Available, Unavailable };

class IPushMessaging {
 public:
  using TokenHandler = std::function<void(const std::string& token)>;
  using MessageHandler = std::function<void(const PushMessage& message)>;

  virtual ~IPushMessaging() = default;
  // The handler hears the current token at the next poll, and every later one.
  virtual int AddTokenReceived(TokenHandler handler) = 0;
  virtual void RemoveTokenReceived(int id) = 0;
  virtual int AddMessageReceived(MessageHandler handler) = 0;
  virtual void RemoveMessageReceived(int id) = 0;
  // The service's start-up check; answers at a later poll.
  virtual void CheckDependencies(std::function<void(eDependencyStatus)> done) = 0;
  virtual void Poll() = 0;
};

class DesktopPushMessaging final : public IPushMessaging {
 public:
  explicit DesktopPushMessaging(IPreferences& preferences);

  int AddTokenReceived(TokenHandler handler) override;
  void RemoveTokenReceived(int id) override;
  int AddMessageReceived(MessageHandler handler) override;
  void RemoveMessageReceived(int id) override;
  void CheckDependencies(std::function<void(eDependencyStatus)> done) override;
  void Poll() override;

  const std::string& Token() const { return token_; }
  // For tests: the service renews the token, or sends a message.
  void RotateToken(std::string token);
  void Deliver(PushMessage message);

 private:
  std::string token_;
  std::vector<std::pair<int, TokenHandler>> tokenHandlers_;
  std::vector<std::pair<int, MessageHandler>> messageHandlers_;
  std::vector<int> tokenDue_;  // handlers that have not heard the current token
  std::vector<PushMessage> messages_;
  std::vector<std::function<void(eDependencyStatus)>> checks_;
  int next_ = 1;
};

}  // namespace engine::push
