// The start-up against a game server that takes the connection and never answers, in a real
// start-up stepped frame by frame; the call engine's tries run on a clock the test moves.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "kernel/base/ConnectionStatus.h"
#include "platform/canvas/Controls.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Clock.h"
#include "tests/app/RunningGame.h"
#include "ui/framework/core/Widgets.h"

namespace {

using vexmoor_testing::RunningGame;

// A listening socket nobody accepts from: connections complete, requests are never read.
class SilentServer {
 public:
  SilentServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(fd_, 64) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
      return;
    url_ = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
  }
  ~SilentServer() {
    if (fd_ >= 0) ::close(fd_);
  }
  const std::string& Url() const { return url_; }

 private:
  int fd_ = -1;
  std::string url_;
};

// The splash says at once that the game is connecting and which try waits; the login-error
// popup opens within 35 s of the first try (three tries of at most 10 s), not after 90 s.
TEST(StalledServerRun, TheSplashShowsEachTryAndTheLoginErrorPopupOpensWithin35Seconds) {
  SilentServer silent;
  ASSERT_FALSE(silent.Url().empty());
  engine::ManualClock clock;
  RunningGame run(silent.Url(), &clock);
  ASSERT_TRUE(run.started);
  ASSERT_TRUE(run.engine.Scenes().LoadScene("Kernel", engine::eLoadSceneMode::Single));

  zentaro::core::ConnectionStatusLabel* status = nullptr;
  zentaro::core::ui::LoginErrorPopup* popup = nullptr;
  std::vector<std::string> shown;
  double popupAt = -1;
  constexpr float kFrame = 0.05f;
  for (int frame = 0; frame < 1200 && popupAt < 0; ++frame) {
    clock.Advance(kFrame);
    run.engine.Step(kFrame);
    if (!status)
      for (auto* label : run.engine.Scenes().FindObjectsOfType<zentaro::core::ConnectionStatusLabel>())
        if (label->GetGameObject().GetScene().Name() == "Kernel") status = label;
    if (!popup) popup = run.engine.Scenes().FindObjectOfType<zentaro::core::ui::LoginErrorPopup>(true);
    if (status && status->Showing() && status->label.Get()) {
      const std::string& text = status->label.Get()->text;
      if (shown.empty() || shown.back() != text) shown.push_back(text);
    }
    if (popup && popup->IsVisible) popupAt = clock.Now();
  }
  ASSERT_GT(popupAt, 0) << "the login-error popup never opened";
  EXPECT_LT(popupAt, 35.0);
  EXPECT_GT(popupAt, 29.0) << "each try waited its time-out";
  EXPECT_EQ(shown, (std::vector<std::string>{"Connecting to the game server (try 1 of 3)...",
                                             "Connecting to the game server (try 2 of 3)...",
                                             "Connecting to the game server (try 3 of 3)..."}));
  ASSERT_NE(status, nullptr);
  EXPECT_FALSE(status->Showing()) << "nothing waits behind the popup";
}

}  // namespace
