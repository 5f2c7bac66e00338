#pragma once
// The advertising id and the device id sent at every login, the inert tracking-consent flow,
// and the push-token call.
#include <functional>
#include <string>
#include <string_view>

#include "platform/canvas/Controls.h"
#include "platform/canvas/Graphics.h"
#include "platform/device/Device.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "server/calls/catalogue/CatalogueCall.h"
#include "server/login/Login.h"

namespace zentaro::core::analytics {
class IAnalyticsProvider;
}

namespace zentaro::core::networking {

// The store class's two identifier lookups.
class InAppSystem final : public IIdfaProvider {
 public:
  InAppSystem(engine::device::IAdvertisingIdClient& client, engine::IPreferences& preferences)
      : client_(client), preferences_(preferences) {}
  // The advertising id; the device model when tracking is limited, the id is empty or the
  // client fails.
  std::string GetIDFA() override;
  std::string GetIDFV() override;

 private:
  engine::device::IAdvertisingIdClient& client_;
  engine::IPreferences& preferences_;
};

// The tracking-consent menu of the kernel scene: it is there, hidden, and this platform never
// shows it.
class IdfaConfirmationMenu final : public engine::Component {
 public:
  IdfaConfirmationMenu();
  ~IdfaConfirmationMenu() override;
  // The one menu: the last one made, while it lives.
  static IdfaConfirmationMenu* Instance();

  void Show();
  void Hide();
  void SetText(const std::string& text);
  void SetCallback(std::function<void()> callback) { callback_ = std::move(callback); }
  bool IsShown() const;

  engine::WeakRef<engine::ui::Button> button;
  engine::WeakRef<engine::ui::Text> text;
  engine::WeakRef<engine::GameObject> background;
  engine::WeakRef<engine::GameObject> content;

 protected:
  void Start() override { Hide(); }

 private:
  void OnClick();
  std::function<void()> callback_;
};

// The consent flow is inert on this platform: the menu never shows and a request calls back
// at once.
class IdfaSystem final {
 public:
  explicit IdfaSystem(analytics::IAnalyticsProvider* analytics) : analytics_(analytics) {}
  bool ShouldShowMenu() const { return false; }
  void ShowMenu(bool showPrevious, std::function<void()> callback);
  // Hides the consent menu, then calls back the request that showed it, if any.
  void OnMenuOk();

  bool AdvertisingTrackingEnabled = true;
  bool AdvertisingTrackingPending = false;

 private:
  analytics::IAnalyticsProvider* analytics_;
  std::function<void()> callback_;
};

class CallAdvertisingTrackingRequest final : public CatalogueCall {
 public:
  static constexpr std::string_view ClassName = "CallAdvertisingTrackingRequest";
  using Factory = CallCreator<CallAdvertisingTrackingRequest>;
  explicit CallAdvertisingTrackingRequest(const CallServices& services)
      : CatalogueCall(services, "Config/AdvertisingTrackingRequest", eSession::AtCreation, kNoRecords) {
    ReplyField("showPrevious", showPrevious);
    ReplyField("isEnabled", isEnabled);
  }
  bool showPrevious = false;
  bool isEnabled = false;
};

// The advertising-tracking call's factory (made at once) and the consent system.
class IdfaInstaller final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// "IdfaConfirmationMenu" and "IdfaInstaller".
void RegisterIdfaComponents(engine::ComponentRegistry& registry);

// Made with the user record: "id_user", "session" and "platform" are set when it is made.
class CallUserUpdateToken final : public CatalogueCall {
 public:
  static constexpr std::string_view ClassName = "CallUserUpdateToken";
  CallUserUpdateToken(const CallServices& services, const LoginCallServices& login);
  void language(const std::string& value) { AddParameter("language", value); }
  void token(const std::string& value) { AddParameter("token", value); }
};

}  // namespace zentaro::core::networking
