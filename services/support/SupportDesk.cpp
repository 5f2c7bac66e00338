/*
 * Connects the game's help screens to a support-desk SDK. Settings are read field by field from a
 * JSON asset over built-in defaults, then turned into two option maps: one for installing the SDK,
 * one for opening a screen. The provider installs the SDK, logs the user in and hands over the
 * push token when it is built and again before a screen opens; it also forwards the push messages
 * meant for the desk. The installer at the end chains SDK, provider and help system, each made
 * from the one before it.
 */
#include "services/support/SupportDesk.h"

#include <initializer_list>
#include <utility>

#include "game/root/GameInstallers.h"
#include "platform/engine/Engine.h"
#include "platform/json/JsonLimits.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/resources/Resources.h"
#include "server/user/UserModel.h"

namespace zentaro::core::supportdesk {
namespace {

using YesNo = SupportDeskSettings::YesNo;
using Orientation = SupportDeskSettings::SUPPORTDESK_SETTINGS_SCREEN_ORIENTATION;
using ContactUs = SupportDeskSettings::SUPPORTDESK_SETTINGS_CONTACT_US_OPTIONS;

// The desk reads the members' names, so they are spelled as declared.
const char* Name(YesNo value) { return value == YesNo::no ? "no" : "yes"; }
// The switch has no default, so a compiler can warn when a new member lacks a name. The return
// after it serves a value outside the enum, which a cast could produce.
const char* Name(ContactUs value) {
  switch (value) {
    case ContactUs::always: return "always";
    case ContactUs::never: return "never";
    case ContactUs::after_viewing_faqs: return "after_viewing_faqs";
    case ContactUs::after_marking_answer_unhelpful: return "after_marking_answer_unhelpful";
  }
  return "after_viewing_faqs";
}

// Accepts a member either by its exact, case-sensitive name or by its integer value, so "never"
// and the number behind ContactUs::never read the same. The value passed in doubles as the
// default: it changes only on a match. A missing key is normal and stays silent, while an unknown
// name, an unlisted number or another JSON type, such as true or 1.0, is logged.
template <class E>
void ReadEnum(const nlohmann::json& asset, const char* key, E& value, std::initializer_list<std::pair<const char*, E>> names) {
  if (!asset.contains(key)) return;
  const nlohmann::json& v = asset.at(key);
  if (v.is_string()) {
    for (const auto& [name, member] : names)
      if (v.get_ref<const std::string&>() == name) {
        value = member;
        return;
      }
  } else if (v.is_number_integer()) {
    for (const auto& [name, member] : names)
      if (v.get<int64_t>() == static_cast<int64_t>(member)) {
        value = member;
        return;
      }
  }
  engine::Log::Error(std::string("#Support# SupportDeskSettings: ") + key + " can't be read; its default stays");
}

void ReadYesNo(const nlohmann::json& asset, const char* key, YesNo& value) {
  ReadEnum(asset, key, value, {{"yes", YesNo::yes}, {"no", YesNo::no}});
}

// Works like ReadEnum for plain texts: a missing key is silent, and anything but a string, null
// included, is logged and leaves the default. The log names the key but not the value found.
void ReadText(const nlohmann::json& asset, const char* key, std::string& value) {
  if (!asset.contains(key)) return;
  if (asset.at(key).is_string()) {
    value = asset.at(key).get<std::string>();
    return;
  }
  engine::Log::Error(std::string("#Support# SupportDeskSettings: ") + key + " is not a text; its default stays");
}

}  // namespace

// The yes/no options travel as words, but the orientation goes as its number, so the enum's
// numeric values are part of what the SDK receives and must not be renumbered freely.
Config SupportDeskSettings::MapInstallConfig() const {
  Config map = Config::object();
  map["enableInAppNotification"] = Name(enableInAppNotification);
  map["enableLogging"] = Name(enableLogging);
  map["screenOrientation"] = static_cast<int32_t>(screenOrientation);
  map["supportedFileFormats"] = supportedFileFormats;
  return map;
}

// Every option here is sent as a word. enableContactUs has four possible words, the others just
// "yes" or "no".
Config SupportDeskSettings::MapApiConfig() const {
  Config map = Config::object();
  map["enableContactUs"] = Name(enableContactUs);
  map["gotoConversationAfterContactUs"] = Name(gotoConversationAfterContactUs);
  map["requireEmail"] = Name(requireEmail);
  map["hideNameAndEmail"] = Name(hideNameAndEmail);
  map["enableFullPrivacy"] = Name(enableFullPrivacy);
  map["showSearchOnNewConversation"] = Name(showSearchOnNewConversation);
  map["showConversationResolutionQuestion"] = Name(showConversationResolutionQuestion);
  map["enableTypingIndicator"] = Name(enableTypingIndicator);
  map["showConversationInfoScreen"] = Name(showConversationInfoScreen);
  return map;
}

// Starts from a fully defaulted object and overwrites it key by key, so one unreadable field costs
// only that field and the rest of the asset still counts.
SupportDeskSettings SupportDeskSettings::FromJson(const nlohmann::json& asset) {
  SupportDeskSettings s;
  if (!asset.is_object()) {
    engine::Log::Error("#Support# SupportDeskSettings is not an object; the defaults stand in");
    return s;
  }
  ReadText(asset, "_apiKey", s._apiKey);
  ReadText(asset, "_domainName", s._domainName);
  ReadText(asset, "_appIdAndroid", s._appIdAndroid);
  ReadText(asset, "_appIdIos", s._appIdIos);
  ReadText(asset, "_objectName", s._objectName);
  ReadYesNo(asset, "enableInAppNotification", s.enableInAppNotification);
  ReadYesNo(asset, "enableLogging", s.enableLogging);
  ReadEnum(asset, "screenOrientation", s.screenOrientation,
           {{"SCREEN_ORIENTATION_UNSPECIFIED", Orientation::SCREEN_ORIENTATION_UNSPECIFIED},
            {"SCREEN_ORIENTATION_LANDSCAPE", Orientation::SCREEN_ORIENTATION_LANDSCAPE},
            {"SCREEN_ORIENTATION_PORTRAIT", Orientation::SCREEN_ORIENTATION_PORTRAIT}});
  // The list is taken whole or not at all: ["pdf", 3] keeps the default, because converting a
  // number to a string would throw. An empty array passes the check and replaces the default with
  // no formats.
  if (asset.contains("supportedFileFormats")) {
    const nlohmann::json& formats = asset.at("supportedFileFormats");
    bool texts = formats.is_array();
    if (texts)
      for (const auto& f : formats) texts = texts && f.is_string();
    if (texts) {
      s.supportedFileFormats = formats.get<std::vector<std::string>>();
    } else {
      engine::Log::Error("#Support# SupportDeskSettings: supportedFileFormats is not a list of texts; its default stays");
    }
  }
  ReadEnum(asset, "enableContactUs", s.enableContactUs,
           {{"always", ContactUs::always},
            {"never", ContactUs::never},
            {"after_viewing_faqs", ContactUs::after_viewing_faqs},
            {"after_marking_answer_unhelpful", ContactUs::after_marking_answer_unhelpful}});
  ReadYesNo(asset, "gotoConversationAfterContactUs", s.gotoConversationAfterContactUs);
  ReadYesNo(asset, "requireEmail", s.requireEmail);
  ReadYesNo(asset, "hideNameAndEmail", s.hideNameAndEmail);
  ReadYesNo(asset, "enableFullPrivacy", s.enableFullPrivacy);
  ReadYesNo(asset, "showSearchOnNewConversation", s.showSearchOnNewConversation);
  ReadYesNo(asset, "showConversationResolutionQuestion", s.showConversationResolutionQuestion);
  ReadYesNo(asset, "enableTypingIndicator", s.enableTypingIndicator);
  ReadYesNo(asset, "showConversationInfoScreen", s.showConversationInfoScreen);
  return s;
}

// Always returns usable settings: a missing asset or text that does not parse is logged and gives
// the defaults, so callers need no error path.
SupportDeskSettings LoadSupportDeskSettings(const engine::Resources& resources) {
  auto asset = resources.LoadText("SupportDeskSettings");
  if (!asset) {
    engine::Log::Error("#Support# There is no SupportDeskSettings asset; the desk can't be configured");
    return {};
  }
  nlohmann::json json;
  if (std::string error; !engine::json_limits::Parse(asset->text, json, error)) {
    engine::Log::Error("#Support# SupportDeskSettings can't be read: " + error);
    return {};
  }
  return SupportDeskSettings::FromJson(json);
}

// The user model and the preferences may be null, but the SDK is held by reference and must
// outlive the provider. Configuring starts inside the constructor, so the SDK is already called
// while the provider is being built; all members are set by then.
SupportDeskProvider::SupportDeskProvider(const networking::UserModel* userModel, engine::support::ISupportDesk& sdk,
                                         SupportDeskSettings settings, engine::IPreferences* preferences)
    : _userModel(userModel), _sdk(sdk), _settings(std::move(settings)), preferences_(preferences) {
  ConfigureUser();
}

// Again before every screen, so a user id that changed since (a new registration) reaches it.
void SupportDeskProvider::ConfigureUser() {
  // Install runs on every pass, not just the first, and comes before the login and the token.
  _sdk.Install(_settings.AppIdAndroid(), _settings.DomainName(), _settings.MapInstallConfig());
  // Without a user model the id is empty, and the login still goes ahead with it. The same id
  // serves as the user's name, and the email is sent as an explicit null.
  const std::string id = _userModel ? _userModel->id_user : std::string();
  Config user = Config::object();
  user["userId"] = id;
  user["userEmail"] = nullptr;
  user["userName"] = id;
  _sdk.Login(user);
  // The token is read from the preferences each time, so one stored since the last pass is picked
  // up. An empty result means that none is stored, and nothing is registered.
  const std::string token = preferences_ ? preferences_->GetString(kLastTokenKey, "") : std::string();
  if (!token.empty()) _sdk.RegisterDeviceToken(token);
}

void SupportDeskProvider::ShowConversation() {
  ConfigureUser();
  _sdk.ShowConversation(_settings.MapApiConfig());
}

// An empty section id opens the whole FAQ; any other goes to the SDK as it is, with no check that
// the section exists.
void SupportDeskProvider::ShowFAQS(const std::string& sectionId) {
  ConfigureUser();
  if (sectionId.empty()) {
    _sdk.ShowFAQs(_settings.MapApiConfig());
  } else {
    _sdk.ShowFAQSection(sectionId, _settings.MapApiConfig());
  }
}

// Hands a fresh token on at once, without waiting for the next screen. Nothing is stored here;
// ConfigureUser relies on what the preferences hold.
void SupportDeskProvider::OnDeviceToken(const std::string& token) { _sdk.RegisterDeviceToken(token); }

// Push messages of other origins are ignored without a log. The order of the tests matters: at()
// throws when the key is missing, so contains() has to come first, and the object test before
// both.
void SupportDeskProvider::OnPushMessage(const Config& data) {
  if (!data.is_object() || !data.contains("origin") || data.at("origin") != engine::support::DesktopSupportDesk::kOrigin)
    return;
  // Builds a separate object for the SDK, so the caller's message is not handed over itself.
  Config copy = Config::object();
  for (const auto& [key, value] : data.items()) copy[key] = value;
  _sdk.HandlePushNotification(copy);
}

// This and the callbacks below only log the payload; no state in the provider depends on them.
void SupportDeskProvider::OnSessionBegan(const std::string& payload) { engine::Log::Info("#Support# Session began " + payload); }
void SupportDeskProvider::OnSessionEnded(const std::string& payload) { engine::Log::Info("#Support# Session ended " + payload); }
void SupportDeskProvider::OnConversationEnded(const std::string& payload) {
  engine::Log::Info("#Support# Conversation ended " + payload);
}
void SupportDeskProvider::OnUnreadMessagesCount(const std::string& payload) {
  engine::Log::Info("#Support# Unread messages " + payload);
}
void SupportDeskProvider::OnConversationActive(const std::string& payload) {
  engine::Log::Info("#Support# Conversation active " + payload);
}

// The dummy opens no screen and leaves just an error in the log, so a call that reaches it can be
// noticed.
void DummyProviderService::ShowConversation() { engine::Log::Error("#Support# ShowConversation is not implemented"); }
void DummyProviderService::ShowFAQS() { engine::Log::Error("#Support# ShowFAQS is not implemented"); }

// Registers a factory under a name, and each call of it makes a new installer. It has to run
// before that name is looked up.
void RegisterSupportDeskInstallers() {
  vexmoor::game::ModuleInstallers::Global().Register("SupportDeskInstaller",
                                                     [] { return std::make_unique<SupportDeskInstaller>(); });
}

}  // namespace zentaro::core::supportdesk

// A desk that the container can already resolve is kept, so a caller can supply its own by binding
// it first. The provider and the help system are bound in either case.
void SupportDeskInstaller::InstallBindings(engine::DiContainer& container) {
  using namespace zentaro::core::supportdesk;
  // The desktop's desk opens the FAQ page the game ships beside its other resources.
  if (!container.TryResolve<engine::support::ISupportDesk>())
    container.Bind<engine::support::ISupportDesk>().FromMethod(
        [](engine::Injector& in) -> std::unique_ptr<engine::support::ISupportDesk> {
          // Without an engine there is no resource folder to search, so the desk is made without a
          // page.
          auto* engine = in.TryResolve<engine::Engine>();
          if (!engine) return std::make_unique<engine::support::DesktopSupportDesk>();
          // The error_code overload keeps absolute() from throwing on a filesystem failure; the
          // desk then gets an empty path instead.
          std::error_code error;
          const auto page = std::filesystem::absolute(engine->GetResources().Root() / kFaqPage, error);
          return std::make_unique<engine::support::DesktopSupportDesk>(error ? std::string() : page.string());
        });
  container.Bind<zentaro::help::IHelpProviderService>().FromMethod(
      [](engine::Injector& in) -> std::unique_ptr<zentaro::help::IHelpProviderService> {
        // The provider needs a reference to the SDK, so a missing one ends in a null provider
        // instead of a dereferenced null pointer.
        auto* sdk = in.Resolve<engine::support::ISupportDesk>();
        if (!sdk) return nullptr;
        auto* engine = in.TryResolve<engine::Engine>();
        // The settings are loaded when the provider is made, not when the bindings are installed.
        // With no engine to load from, the defaults are used.
        SupportDeskSettings settings = engine ? LoadSupportDeskSettings(engine->GetResources()) : SupportDeskSettings{};
        return std::make_unique<SupportDeskProvider>(in.TryResolve<zentaro::core::networking::UserModel>(), *sdk,
                                                     std::move(settings), in.TryResolve<engine::IPreferences>());
      });
  container.Bind<zentaro::help::IHelpSystem>().FromMethod(
      [](engine::Injector& in) -> std::unique_ptr<zentaro::help::IHelpSystem> {
        // A null provider is passed along as a null help system, so whoever resolves IHelpSystem
        // has to allow for null.
        auto* provider = in.Resolve<zentaro::help::IHelpProviderService>();
        return provider ? std::make_unique<SupportDeskSystem>(*provider) : nullptr;
      });
}
