#pragma once
// The platform's game-service sign-in. A desktop has no such service: the stand-in answers
// "not available" unless a test gives it an account.
#include <functional>
#include <optional>
#include <string>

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
};

class DesktopSignInService final : public ISignInService {
 public:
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

  // For tests: the account a sign-in succeeds with (none: "not available").
  void SetFakeAccount(std::optional<std::string> userId) { account_ = std::move(userId); }

 private:
  std::optional<std::string> account_;
  bool signedIn_ = false;
};

}  // namespace engine::signin
