// Script events (sent, heard, remembered) and named targets (registered, found, looked up by
// the targeting commands).
#include <gtest/gtest.h>

#include "scripts/domain/Targetables.h"
#include "scripts/domain/TxtCommandTargetable.h"
#include "scripts/domain/TxtEvents.h"
#include "tests/scripts/ScriptFixture.h"

namespace zentaro::txtcommands {
namespace {

// Several ears write "name:event" into one shared list, which they don't own, so the order between
// receivers can be read from a single vector. The hook runs after the line is written: a receiver
// that changes the service while hearing an event still leaves its own entry first.
struct Ear final : ITxtEventReceiver {
  std::string name;
  std::vector<std::string>* heard;
  std::function<void()> onEvent;
  Ear(std::string n, std::vector<std::string>* h) : name(std::move(n)), heard(h) {}
  void OnEvent(const std::string& e) override {
    heard->push_back(name + ":" + e);
    if (onEvent) onEvent();
  }
};

TEST(TxtEventService, EventsAreRememberedExactlyAndHeardInOrderWithRepeats) {
  TxtEventService service;
  std::vector<std::string> heard;
  Ear a("a", &heard), b("b", &heard);
  service.SendEvent("UI/OPEN/ShopMenu");
  EXPECT_TRUE(service.HasBeenFired("UI/OPEN/ShopMenu"));
  // Names are compared with their case, so "ShopMenu" and "shopmenu" are different events.
  EXPECT_FALSE(service.HasBeenFired("UI/OPEN/shopmenu"));

  service.AddListener(&a);
  service.AddListener(&b);
  service.AddListener(&a);
  service.SendEvent("E");
  EXPECT_EQ(heard, (std::vector<std::string>{"a:E", "b:E", "a:E"}));
  // Removing takes out the first match alone: {a, b, a} becomes {b, a}, which is why "F" reaches b
  // before a.
  service.RemoveListener(&a);
  heard.clear();
  service.SendEvent("F");
  EXPECT_EQ(heard, (std::vector<std::string>{"b:F", "a:F"}));
  service.RemoveListener(&b);
  service.RemoveListener(&b);  // absent: nothing
  EXPECT_EQ(service.ListenerCount(), 1u);
}

TEST(TxtEventService, AHandlerThatChangesTheReceiversDoesNotUpsetTheWalk) {
  TxtEventService service;
  std::vector<std::string> heard;
  Ear first("first", &heard), gone("gone", &heard), late("late", &heard), last("last", &heard);
  // The first receiver removes a later one and adds a new one while the event is handed out.
  first.onEvent = [&] {
    service.RemoveListener(&gone);
    service.AddListener(&late);
  };
  for (Ear* ear : {&first, &gone, &last}) service.AddListener(ear);
  service.SendEvent("E");
  // "gone" was on the list when the event was sent but is removed before its turn, so it hears
  // nothing. "late" joins during the walk and has to wait for the next event.
  EXPECT_EQ(heard, (std::vector<std::string>{"first:E", "last:E"}));
  heard.clear();
  // Without this the second event would add "late" once more, and a repeated receiver is heard
  // twice.
  first.onEvent = nullptr;
  service.SendEvent("G");
  EXPECT_EQ(heard, (std::vector<std::string>{"first:G", "last:G", "late:G"}));
}

// Notes each registration and stores no target, so a key registered twice shows up twice here,
// where the real registry would keep the first and hide the repeat.
struct CountingRegistry final : ITargetableService {
  std::vector<std::string> registered;
  void Initialize() override {}
  void Dispose() override {}
  void Register(const std::string& key, ITargetable*) override { registered.push_back(key); }
  void Unregister(const std::string&) override {}
  ITargetable* GetTarget(const std::string&) const override { return nullptr; }
  bool HasTarget(const std::string&) const override { return false; }
};

class TargetsTest : public testing::ScriptFixture {
 protected:
  // Key and flag are set before the caller injects the registry, because injection is the moment
  // an automatic target registers itself.
  Targetable& Target(const std::string& object, const std::string& key, bool autoRegister = true) {
    auto& t = scene.CreateObject(object).AddComponent<Targetable>();
    t._keyId = key;
    t._autoRegister = autoRegister;
    return t;
  }
  // A targeting command's look-up of `line`'s field 1, as a command does when it runs.
  struct Probe : TxtCommandTargetable {
    using TxtCommandTargetable::TxtCommandTargetable;
    engine::Routine Process() override { co_return; }
    std::vector<std::string> Fields(const std::string& line) { return GetParsedLine(line); }
    // A line without field 1 looks up the empty string instead of reading past the end of the
    // fields.
    void Find(const std::string& line) {
      Parse(line);
      auto fields = GetParsedLine(line);
      ParseTarget(fields.size() > 1 ? fields[1] : "");
    }
  };
  Probe MakeProbe() { return Probe(&registry, &engine.Scenes()); }
  TargetableService registry;
  engine::LogCapture log;
};

TEST_F(TargetsTest, AKeyKeepsItsFirstTargetAndAnEmptyKeyNeverRegisters) {
  Targetable& first = Target("First", "HQ");
  Targetable& second = Target("Second", "HQ");
  Targetable& nameless = Target("Nameless", "");
  // The order of injection decides who owns "HQ": First comes before Second.
  for (Targetable* t : {&first, &second, &nameless}) t->InjectDependencies(&registry);
  EXPECT_EQ(registry.GetTarget("HQ"), &first);
  EXPECT_TRUE(log.Contains("Second is trying to register the id HQ, but it's already registered to First"));
  EXPECT_FALSE(registry.HasTarget(""));

  first.SetKey("BOSS");
  EXPECT_EQ(registry.GetTarget("BOSS"), &first);
  // A new key is added beside the old one, so both "BOSS" and "HQ" now lead to First.
  EXPECT_EQ(registry.GetTarget("HQ"), &first);
  registry.Dispose();
  EXPECT_FALSE(registry.HasTarget("BOSS"));
}

TEST_F(TargetsTest, OnlyTheFirstInjectionRegistersAndOnlyWhenAutomatic) {
  CountingRegistry counting;
  Targetable& automatic = Target("Auto", "A");
  Targetable& manual = Target("Manual", "M", false);
  for (int i = 0; i < 2; ++i) {
    automatic.InjectDependencies(&counting);
    manual.InjectDependencies(&counting);
  }
  EXPECT_EQ(counting.registered, (std::vector<std::string>{"A"}));
  // Setting a key registers even a target that isn't automatic.
  manual.SetKey("M2");
  EXPECT_EQ(counting.registered, (std::vector<std::string>{"A", "M2"}));
}

TEST_F(TargetsTest, AFreedTargetReadsAsGone) {
  Targetable& t = Target("Temporary", "TEMP");
  t.InjectDependencies(&registry);
  t.GetGameObject().Destroy();
  Frames(1);
  EXPECT_EQ(registry.GetTarget("TEMP"), nullptr);
}

TEST_F(TargetsTest, CommandsFindTheRegistryFirstThenAnActiveObjectByName) {
  Targetable& key = Target("Elsewhere", "Shared");
  key.InjectDependencies(&registry);
  engine::GameObject& sameName = scene.CreateObject("Shared");
  engine::GameObject& plain = scene.CreateObject("Plain Name");
  scene.CreateObject("Hidden").SetActive(false);

  Probe probe = MakeProbe();
  probe.Find("POINT Shared");
  // "Shared" is both a registered key and another object's name; the registry wins.
  EXPECT_EQ(probe.Target(), &key.GetGameObject());
  EXPECT_NE(probe.Target(), &sameName);

  probe.Find("CLICK \"Plain Name\" EVENT (1,2,0)");
  EXPECT_EQ(probe.Target(), &plain);
  // The quoted name reads as "_" among the fields, yet Find still reached the object. Parse
  // therefore has to see the whole line before ParseTarget is given field 1.
  EXPECT_EQ(probe.Fields("CLICK \"Plain Name\" EVENT (1,2,0)"), (std::vector<std::string>{"CLICK", "_", "EVENT", "(1,2,0)"}));

  probe.Find("POINT Hidden");
  EXPECT_EQ(probe.Target(), nullptr);
  EXPECT_TRUE(log.Contains("Command targetable: target not found Hidden"));
}

}  // namespace
}  // namespace zentaro::txtcommands
