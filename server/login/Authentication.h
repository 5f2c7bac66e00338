#pragma once
// Platform sign-in and the account-link calls.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/signin/SignIn.h"
#include "server/calls/catalogue/CatalogueCall.h"

namespace engine {
class IPreferences;
}
namespace zentaro::core::analytics {
class IAnalyticsProvider;
}

namespace zentaro::core::networking {

class IAuthenticationSystem {
 public:
  using OnSucceed = std::function<void(const std::string& userId)>;
  using OnError = std::function<void(const std::string& info)>;

  virtual ~IAuthenticationSystem() = default;
  virtual std::string SocialNetworkName() const = 0;
  virtual void Authenticate(OnSucceed onSucceed, OnError onError) = 0;
  virtual bool IsAuthenticated() const = 0;
  // Null when nobody is signed in.
  virtual std::optional<std::string> GetUserId() const = 0;
  virtual void SignOff() = 0;
  // What proves the signed-in platform account to the game server, which links a platform id
  // only with it; empty when nobody is signed in.
  virtual std::string GetUserProof() const { return {}; }
};

// Over the platform's game service ("GooglePlay"); on the desktop that is the stand-in, which
// is not available unless a test gives it an account.
class AndroidAuthenticationSystem final : public IAuthenticationSystem {
 public:
  static constexpr const char* kHasBeenAuthenticatedKey = "HasBeenAuthenticated";
  static constexpr const char* kHasTriedAuthenticationKey = "HasTriedAuthentication";

  AndroidAuthenticationSystem(engine::signin::ISignInService& service, engine::IPreferences& preferences,
                              analytics::IAnalyticsProvider* analytics)
      : service_(service), preferences_(preferences), analytics_(analytics) {}

  std::string SocialNetworkName() const override { return "GooglePlay"; }
  void Authenticate(OnSucceed onSucceed, OnError onError) override;
  bool IsAuthenticated() const override { return service_.IsSignedIn(); }
  std::optional<std::string> GetUserId() const override;
  void SignOff() override;
  std::string GetUserProof() const override { return service_.IsSignedIn() ? service_.IdentityProof() : std::string(); }

 private:
  void SendDesignEvent(const std::string& name);

  engine::signin::ISignInService& service_;
  engine::IPreferences& preferences_;
  analytics::IAnalyticsProvider* analytics_;
  OnSucceed onSucceed_;
  OnError onError_;
};

class CallCheckLink final : public CatalogueCall {
 public:
  static constexpr std::string_view ClassName = "CallCheckLink";
  using Factory = CallCreator<CallCheckLink>;
  explicit CallCheckLink(const CallServices& services)
      : CatalogueCall(services, "User/CheckLink", eSession::AtCreation, kPlayer) {}
  void id(const std::string& value) { AddParameter("id", value); }
};

class CallUpdateLink final : public CatalogueCall {
 public:
  static constexpr std::string_view ClassName = "CallUpdateLink";
  using Factory = CallCreator<CallUpdateLink>;
  explicit CallUpdateLink(const CallServices& services)
      : CatalogueCall(services, "User/UpdateLink", eSession::AtCreation, kPlayer | kChangesState) {}
  void id(const std::string& value) { AddParameter("id", value); }
  void idUser(const std::string& value) { AddParameter("idUser", value); }
  void socialNetwork(const std::string& value) { AddParameter("socialNetwork", value); }
  void realName(const std::string& value) { AddParameter("realName", value); }
  void email(const std::string& value) { AddParameter("email", value); }
  void extra(const std::string& value) { AddParameter("extra", value); }
  void forceOverride(bool value) { AddParameter("forceOverride", value); }
  // The sign-in's proof of the platform id; the server links nothing without it.
  void proof(const std::string& value) { AddParameter("proof", value); }
};

}  // namespace zentaro::core::networking
