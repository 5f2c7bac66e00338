#pragma once
// The customer-support desk as the game reaches it: install, identify the player, register the
// push token, open the FAQ or a conversation, hand on the desk's own push messages. The desktop
// has no desk; its stand-in keeps what it is given, opens the FAQ page the game ships (when it
// is given one) and no conversation.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::support {

class ISupportDesk {
 public:
  using Config = nlohmann::ordered_json;  // an object of option names and values
  virtual ~ISupportDesk() = default;
  virtual void Install(const std::string& platformId, const std::string& domain, const Config& config) = 0;
  virtual void Login(const Config& user) = 0;
  virtual void RegisterDeviceToken(const std::string& token) = 0;
  virtual void ShowConversation(const Config& config) = 0;
  virtual void ShowFAQs(const Config& config) = 0;
  virtual void ShowFAQSection(const std::string& sectionId, const Config& config) = 0;
  virtual void HandlePushNotification(const Config& data) = 0;
};

class DesktopSupportDesk final : public ISupportDesk {
 public:
  // The value desk push messages carry under "origin".
  static constexpr const char* kOrigin = "supportdesk";
  // Opens a page the desk shows; false when it could not.
  using Opener = std::function<bool(const std::string& path)>;

  DesktopSupportDesk() = default;
  // `faqPage`: the FAQ as a page of its own (an absolute path), opened with `open` (the
  // desktop's opener unless a test gives another).
  explicit DesktopSupportDesk(std::string faqPage, Opener open = {});

  struct Call {
    std::string name;  // "Install", "Login", "RegisterDeviceToken", "ShowConversation", ...
    std::string text;  // the platform id, token or section id
    Config config;
  };

  void Install(const std::string& platformId, const std::string& domain, const Config& config) override;
  void Login(const Config& user) override;
  void RegisterDeviceToken(const std::string& token) override;
  void ShowConversation(const Config& config) override;
  void ShowFAQs(const Config& config) override;
  void ShowFAQSection(const std::string& sectionId, const Config& config) override;
  void HandlePushNotification(const Config& data) override;

  const std::vector<Call>& Calls() const { return calls_; }

 private:
  void NotAvailable(const char* screen);
  void OpenFaq();
  std::vector<Call> calls_;
  std::string faqPage_;
  Opener open_;
};

}  // namespace engine::support
