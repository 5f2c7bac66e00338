#pragma once
// The platform's game-service sign-in. A desktop has no such service: the stand-in answers
// "not available" unless a test gives it an account.
//
// A platform id alone proves nothing (anyone can send one), so a signed-in account also
// comes with a proof that the game server checks before it links the id to a player, as a
// phone's game server checks the platform's token. The stand-in's proof is a keyed digest of
// the id under the service key of "settings/signin.json", which the local server reads too.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine::signin {

class ISignInService {
 public:
  using OnSucceed = std::function<void(const std::string& userId)>;
  using OnError = std::function<void(const std::string& message)>;

  virtual ~ISignInService() = default;
  // Answers later or at once; exactly one callback runs.
  virtual void SignIn(OnSucceed onSucceed, OnError onError) = 0;
  virtual bool IsSignedIn() const = 0;
  virtual std::string UserId() const = 0;
  virtual void SignOut() = 0;
  // The proof of the signed-in account for the game server; empty when nobody is signed in.
  virtual std::string IdentityProof() const { return {}; }
};

// 64 hex digits; empty without a key or an id.
std::string DesktopSignInProof(std::string_view serviceKey, std::string_view userId);
// The service key of a "signin.json" file ("serviceKey"); empty (logged) when the file is
// missing or has none, and then no link can be proved.
std::string ReadSignInServiceKey(const std::string& path);

class DesktopSignInService final : public ISignInService {
 public:
  explicit DesktopSignInService(std::string serviceKey = {}) : serviceKey_(std::move(serviceKey)) {}

  void SignIn(OnSucceed onSucceed, OnError onError) override {
    if (!account_) {
      signedIn_ = false;
      if (onError) onError("not available");
      return;
    }
    signedIn_ = true;
    if (onSucceed) onSucceed(*account_);
  }
  bool IsSignedIn() const override { return signedIn_; }
  std::string UserId() const override { return signedIn_ && account_ ? *account_ : std::string(); }
  void SignOut() override { signedIn_ = false; }
  std::string IdentityProof() const override {
    return signedIn_ && account_ ? DesktopSignInProof(serviceKey_, *account_) : std::string();
  }

  // For tests: the account a sign-in succeeds with (none: "not available").
  void SetFakeAccount(std::optional<std::string> userId) { account_ = std::move(userId); }

 private:
  std::string serviceKey_;
  std::optional<std::string> account_;
  bool signedIn_ = false;
};

}  // namespace engine::signin
