#include "kernel/bus/MessageBus.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "kernel/bus/Messages.h"
#include "platform/di/Context.h"

namespace zentaro::core {
namespace {

struct Ping : IMessageBusEvent {
  int n = 0;
};
struct LoudPing : Ping {};

struct Recorder {
  explicit Recorder(std::vector<std::string>& log, std::string name, bool throws = false)
      : log(&log), name(std::move(name)), throws(throws) {}
  void OnPing(const Ping& p) {
    log->push_back(name + ":" + std::to_string(p.n));
    if (throws) throw std::runtime_error("handler failed");
  }
  void OnLoud(const LoudPing&) { log->push_back(name + ":loud"); }
  std::vector<std::string>* log;
  std::string name;
  bool throws;
};

TEST(MessageBus, GlobalFirstThenLocalAndAThrowingHandlerIsDroppedSilently) {
  MessageBus local;
  MessageBusController controller(&local);
  std::vector<std::string> calls;
  Recorder h1(calls, "h1"), h2(calls, "h2", true), h3(calls, "h3"), g1(calls, "g1");
  controller.Subscribe<&Recorder::OnPing>(&h1);
  controller.Subscribe<&Recorder::OnPing>(&h2);
  controller.Subscribe<&Recorder::OnPing>(&h3);
  controller.SubscribeToGlobalBus<&Recorder::OnPing>(&g1);

  Ping ping;
  ping.n = 1;
  controller.Notify(ping);
  ping.n = 2;
  controller.Notify(ping);
  EXPECT_EQ(calls, (std::vector<std::string>{"g1:1", "h1:1", "h2:1", "h3:1", "g1:2", "h1:2", "h3:2"}));

  calls.clear();
  LoudPing loud;
  controller.Notify(loud);
  EXPECT_TRUE(calls.empty()) << "a derived message must not reach handlers of its base";
  controller.Notify<Ping>(loud);
  EXPECT_EQ(calls, (std::vector<std::string>{"g1:0", "h1:0", "h3:0"}));
}

TEST(MessageBus, LocalPostsReachOnlyLocalHandlersAndEachBusIsLeftAndClearedApart) {
  MessageBus local;
  MessageBusController controller(&local);
  std::vector<std::string> calls;
  Recorder l(calls, "local"), g(calls, "global");
  controller.Subscribe<&Recorder::OnPing>(&l);
  controller.SubscribeToGlobalBus<&Recorder::OnPing>(&g);
  local.Notify(Ping{});
  EXPECT_EQ(calls, (std::vector<std::string>{"local:0"}));

  calls.clear();
  controller.SubscribeToGlobalBus<&Recorder::OnPing>(&l);
  controller.UnSubscribeFromGlobalBus<&Recorder::OnPing>(&l);
  controller.Notify(Ping{});
  EXPECT_EQ(calls, (std::vector<std::string>{"global:0", "local:0"})) << "the local subscription stays";

  calls.clear();
  controller.ClearLocalBus();
  EXPECT_FALSE(local.IsInitialised());
  controller.Notify(Ping{});
  EXPECT_EQ(calls, (std::vector<std::string>{"global:0"})) << "the global bus goes on";

  calls.clear();
  controller.Dispose();
  controller.SubscribeToGlobalBus<&Recorder::OnPing>(&g);
  controller.Notify(Ping{});
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(controller.LocalBus(), nullptr);
}

TEST(MessageBus, ThrowingHandlerStaysOnTheOtherBus) {
  MessageBus local;
  MessageBusController controller(&local);
  std::vector<std::string> calls;
  Recorder both(calls, "both", true);
  controller.Subscribe<&Recorder::OnPing>(&both);
  controller.SubscribeToGlobalBus<&Recorder::OnPing>(&both);
  local.Notify(Ping{});
  EXPECT_FALSE(local.Contains<Ping>());
  calls.clear();
  controller.Notify(Ping{});
  EXPECT_EQ(calls, (std::vector<std::string>{"both:0"}));
}

TEST(MessageBus, ChannelsComeAndGoWithTheirHandlers) {
  MessageBus bus;
  std::vector<std::string> calls;
  Recorder a(calls, "a");
  bus.Subscribe<&Recorder::OnPing>(&a);
  bus.Subscribe<&Recorder::OnLoud>(&a);
  EXPECT_EQ(bus.Count(), 2u);
  bus.UnSubscribe<&Recorder::OnPing>(&a);
  EXPECT_FALSE(bus.Contains<Ping>());
  EXPECT_TRUE(bus.Contains<LoudPing>());
  EXPECT_EQ(bus.Count(), 1u);
  bus.UnSubscribe<&Recorder::OnPing>(&a);  // not subscribed: nothing happens
  bus.Notify(Ping{});
  EXPECT_TRUE(calls.empty());
  bus.Clear();
  EXPECT_EQ(bus.Count(), 0u);
}

TEST(MessageBus, HandlerSubscribedTwiceRunsTwiceAndOneRemovalLeavesOne) {
  MessageBus bus;
  std::vector<std::string> calls;
  Recorder a(calls, "a"), b(calls, "b");
  bus.Subscribe<&Recorder::OnPing>(&a);
  bus.Subscribe<&Recorder::OnPing>(&b);
  bus.Subscribe<&Recorder::OnPing>(&a);
  bus.Notify(Ping{});
  EXPECT_EQ(calls, (std::vector<std::string>{"a:0", "b:0", "a:0"}));
  calls.clear();
  bus.UnSubscribe<&Recorder::OnPing>(&a);  // the last one goes
  bus.Notify(Ping{});
  EXPECT_EQ(calls, (std::vector<std::string>{"a:0", "b:0"}));
}

TEST(MessageBus, IdentityIsObjectAndMethodOrOwnerAndType) {
  MessageBus bus;
  std::vector<std::string> calls;
  Recorder a(calls, "a");
  int owner = 0;
  bus.Subscribe<&Recorder::OnPing>(&a);
  bus.Subscribe<Ping>(&owner, [&](const Ping&) { calls.push_back("lambda"); });
  bus.UnSubscribe<Ping>(&a);  // a's lambda-less identity: not the method handler
  bus.UnSubscribe<&Recorder::OnLoud>(&a);
  bus.Notify(Ping{});
  EXPECT_EQ(calls, (std::vector<std::string>{"a:0", "lambda"}));
  calls.clear();
  bus.UnSubscribe<Ping>(&owner);
  bus.Notify(Ping{});
  EXPECT_EQ(calls, (std::vector<std::string>{"a:0"}));
}

TEST(MessageBus, DeliveryUsesTheListAsItWasWhenThePostStarted) {
  MessageBus bus;
  std::vector<std::string> calls;
  Recorder late(calls, "late"), victim(calls, "victim");
  int owner = 0;
  bus.Subscribe<Ping>(&owner, [&](const Ping& p) {
    calls.push_back("first");
    bus.Subscribe<&Recorder::OnPing>(&late);
    bus.UnSubscribe<&Recorder::OnPing>(&victim);
    if (p.n == 0) {
      Ping inner;
      inner.n = 9;
      bus.Notify(inner);  // re-entrant: delivered completely before the outer post goes on
    }
  });
  bus.Subscribe<&Recorder::OnPing>(&victim);
  bus.Notify(Ping{});
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "late:9", "victim:0"}));
}

TEST(MessageBus, DisposedBusIgnoresEverything) {
  MessageBus bus;
  std::vector<std::string> calls;
  Recorder a(calls, "a");
  bus.Subscribe<&Recorder::OnPing>(&a);
  bus.Dispose();
  EXPECT_FALSE(bus.IsInitialised());
  bus.UnSubscribe<&Recorder::OnPing>(&a);
  bus.Subscribe<&Recorder::OnPing>(&a);
  bus.Notify(Ping{});
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(bus.Count(), 0u);
}

TEST(MessageBus, InstallerBindsTheLocalBusAndAControllerOverIt) {
  engine::Context context("Scene");
  context.AddInstaller(std::make_unique<DIMessageBusInstaller>());
  context.Run();
  auto& c = context.Container();
  auto* local = c.Resolve<IMessageBus>();
  auto* controller = dynamic_cast<MessageBusController*>(c.Resolve<IMessageBusGlobalSubscriber>());
  ASSERT_TRUE(local && controller);
  EXPECT_EQ(local, c.Resolve<MessageBus>());
  EXPECT_EQ(controller->LocalBus(), local);

  int got = 0;
  local->Subscribe<LoginOkEvent>(&got, [&](const LoginOkEvent&) { ++got; });
  controller->Notify(LoginOkEvent{});
  EXPECT_EQ(got, 1);
  context.Dispose();
  EXPECT_FALSE(c.TryResolve<IMessageBus>());
}

}  // namespace
}  // namespace zentaro::core
