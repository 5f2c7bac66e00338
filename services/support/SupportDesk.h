#pragma once
// Customer support: the screens ask `IHelpSystem` for the FAQ or a conversation; the desk
// adapter identifies the player to the outside support desk by the server's user id, hands it
// the stored push token and the display options of the "SupportDeskSettings" asset.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "kernel/support/HelpSystem.h"
#include "platform/di/DiContainer.h"
#include "platform/support/SupportDesk.h"

namespace engine {
class IPreferences;
class Resources;
}  // namespace engine
namespace zentaro::core::networking {
class UserModel;
}

namespace zentaro::help {

class IHelpProviderService {
 public:
  virtual ~IHelpProviderService() = default;
  virtual void ShowConversation() = 0;
  virtual void ShowFAQS() = 0;
};

}  // namespace zentaro::help

namespace zentaro::core::supportdesk {

using Config = engine::support::ISupportDesk::Config;

struct SupportDeskSettings {
  enum class SUPPORTDESK_SETTINGS_YES_NO : int32_t { yes = 0, no = 1 };
  enum class SUPPORTDESK_SETTINGS_SCREEN_ORIENTATION : int32_t {
    SCREEN_ORIENTATION_UNSPECIFIED = -1,
    SCREEN_ORIENTATION_LANDSCAPE = 0,
    SCREEN_ORIENTATION_PORTRAIT = 1,
  };
  enum class SUPPORTDESK_SETTINGS_CONTACT_US_OPTIONS : int32_t {
    always = 0,
    never = 1,
    after_viewing_faqs = 2,
    after_marking_answer_unhelpful = 3,
  };
  using YesNo = SUPPORTDESK_SETTINGS_YES_NO;

  std::string _apiKey;
  std::string _domainName;
  std::string _appIdAndroid;
  std::string _appIdIos;
  std::string _objectName;
  YesNo enableInAppNotification = YesNo::yes;
  YesNo enableLogging = YesNo::yes;
  SUPPORTDESK_SETTINGS_SCREEN_ORIENTATION screenOrientation =
      SUPPORTDESK_SETTINGS_SCREEN_ORIENTATION::SCREEN_ORIENTATION_PORTRAIT;
  std::vector<std::string> supportedFileFormats{"token"};
  SUPPORTDESK_SETTINGS_CONTACT_US_OPTIONS enableContactUs = SUPPORTDESK_SETTINGS_CONTACT_US_OPTIONS::after_viewing_faqs;
  YesNo gotoConversationAfterContactUs = YesNo::no;
  YesNo requireEmail = YesNo::no;
  YesNo hideNameAndEmail = YesNo::no;
  YesNo enableFullPrivacy = YesNo::no;
  YesNo showSearchOnNewConversation = YesNo::no;
  YesNo showConversationResolutionQuestion = YesNo::yes;
  YesNo enableTypingIndicator = YesNo::yes;
  YesNo showConversationInfoScreen = YesNo::yes;

  const std::string& ApiKey() const { return _apiKey; }
  const std::string& DomainName() const { return _domainName; }
  const std::string& AppIdAndroid() const { return _appIdAndroid; }
  const std::string& AppIdIos() const { return _appIdIos; }

  Config MapInstallConfig() const;
  Config MapApiConfig() const;
  Config MapFlowConfig() const { return MapApiConfig(); }

  // The asset's JSON: the field names above; a member left out keeps its default, and one
  // that can't be read is logged and keeps it too.
  static SupportDeskSettings FromJson(const nlohmann::json& asset);
};

class SupportDeskProvider final : public help::IHelpProviderService {
 public:
  SupportDeskProvider(const networking::UserModel* userModel, engine::support::ISupportDesk& sdk,
                      SupportDeskSettings settings, engine::IPreferences* preferences);

  void ShowConversation() override;
  void ShowFAQS() override { ShowFAQS(""); }
  void ShowFAQS(const std::string& sectionId);
  // A push message of the desk's own is handed to it; every other one is left alone.
  void OnPushMessage(const Config& data);
  void OnDeviceToken(const std::string& token);

  void OnSessionBegan(const std::string& payload);
  void OnSessionEnded(const std::string& payload);
  void OnConversationEnded(const std::string& payload);
  void OnUnreadMessagesCount(const std::string& payload);
  void OnConversationActive(const std::string& payload);

 private:
  void ConfigureUser();

  const networking::UserModel* _userModel;
  engine::support::ISupportDesk& _sdk;
  SupportDeskSettings _settings;
  engine::IPreferences* preferences_;
};

class SupportDeskSystem final : public help::IHelpSystem {
 public:
  explicit SupportDeskSystem(help::IHelpProviderService& provider) : _provider(provider) {}
  void ShowConversation() override { _provider.ShowConversation(); }
  void ShowFAQS() override { _provider.ShowFAQS(); }

 private:
  help::IHelpProviderService& _provider;
};

// Bound by nothing: for a build without a desk.
class DummyProviderService final : public help::IHelpProviderService {
 public:
  void ShowConversation() override;
  void ShowFAQS() override;
};

// The preferences key of the push token the push registration stores.
inline constexpr const char* kLastTokenKey = "last_token";

// The FAQ page the desktop's desk opens, under the resources.
inline constexpr const char* kFaqPage = "Support/faq.html";

// Loads "SupportDeskSettings" from the resources; without it the desk can't be configured,
// which is logged, and the defaults stand in.
SupportDeskSettings LoadSupportDeskSettings(const engine::Resources& resources);

}  // namespace zentaro::core::supportdesk

// Binds `IHelpProviderService` to the desk adapter and `IHelpSystem` to the help system over it.
class SupportDeskInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

namespace zentaro::core::supportdesk {
// Registers "SupportDeskInstaller" with the game's module installers.
void RegisterSupportDeskInstallers();
}  // namespace zentaro::core::supportdesk
