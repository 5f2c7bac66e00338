/*
 * Plays currency bursts and flying resource trails frame by frame on a manual clock, with
 * recorders in place of the wallet and the UI. A reward is credited inside the call that asks for
 * it, while the refresh of its counter waits for the trail to land, or comes at once if the
 * resource has no trail. Bursts are borrowed from a pool and go back only when the system is
 * ticked after they finish. The last test checks the order in which a facade starts, ticks and
 * stops the wallet, the bursts and the trails.
 */
#include <gtest/gtest.h>

#include "economy/effects/Effects.h"
#include "platform/canvas/CanvasComponents.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/time/Clock.h"
#include "platform/tween/Tween.h"
#include "tests/economy/EconomyFakes.h"

namespace zentaro::vexmoor::economy::effects {
namespace {

// Each credit becomes one line such as "MONEY 40 Vip/Vip": resource, amount, item type and item
// id. The amount is cut to a whole number, so a fraction would not show in a comparison.
struct Landings : currencies::IResourceEffectsCurrencyService {
  void AddCurrencyAmount(eResource resource, double amount, const std::string& itemType,
                         const std::string& itemId) override {
    credits.push_back(ResourceName(resource) + " " + std::to_string(static_cast<int>(amount)) + " " + itemType + "/" +
                      itemId);
  }
  std::vector<std::string> credits;
};

class EffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ui::RegisterCanvasComponents(engine.Components(), engine.GetResources());
    RegisterEffectsComponents(engine.Components());
  }
  // The engine and the tween manager are advanced separately, so both need the same step or trails
  // and particles would drift apart. 61 frames make about 1.02 seconds.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      engine.Step(kFrame);
      engine::tween::TweenManager::Default().Update(kFrame);
    }
  }
  engine::ui::ParticleSystem* Node(engine::GameObject& parent, const std::string& name, engine::Vector2 at) {
    engine::GameObject& node = parent.CreateChild(name);
    node.AddComponent<engine::ui::RectTransform>().anchoredPosition = at;
    return &node.AddComponent<engine::ui::ParticleSystem>();
  }
  // The default tween manager is shared beyond this fixture. A tween left running would go on into
  // the next test, with its targets already destroyed.
  void TearDown() override { engine::tween::TweenManager::Default().KillAll(); }

  static constexpr float kFrame = 1.0f / 60.0f;
  // The scene reference is taken from the engine while the members are being initialized, so the
  // engine has to be declared first.
  engine::Engine engine{engine::EngineOptions{std::make_shared<engine::ManualClock>()}};
  engine::Scene& scene = engine.Scenes().CreateScene("Game");
  engine::DiContainer container;
  testing::RecordedUI ui;
  Landings landings;
};

TEST_F(EffectsTest, BurstsComeFromAPoolOfFiveAndGoBackTheTickAfterTheyFinish) {
  engine::GameObject& root = scene.CreateObject("CurrencyEffects");
  auto& bursts = root.AddComponent<CurrencyEffectsSystem>();
  bursts.sceneManager = &engine.Scenes();
  bursts.container = &container;
  bursts.moneyPrefab = "Vexmoor/Effects/MoneyBurst";
  bursts.Initialize();
  // Passing true counts inactive children too, so this sees the whole pool before anything has
  // played.
  EXPECT_EQ(root.GetComponentsInChildren<CurrencyParticleSystem>(true).size(), 5u);

  for (int i = 0; i < 6; ++i) bursts.ShowInPosition("money", {1.0f * i, 0, 0});
  EXPECT_EQ(bursts.PlayingCount(), 6u);
  EXPECT_EQ(root.GetComponentsInChildren<CurrencyParticleSystem>(true).size(), 6u);  // grown by one
  // A tick right after the start must take nothing back, since all six bursts are still running.
  bursts.Tick(kFrame);
  EXPECT_EQ(bursts.PlayingCount(), 6u);
  Frames(61);  // the template's burst lasts one second
  bursts.Tick(kFrame);
  EXPECT_EQ(bursts.PlayingCount(), 0u);
  // Passing false counts only active objects: finished bursts are switched off and kept for reuse.
  EXPECT_TRUE(root.GetComponentsInChildren<CurrencyParticleSystem>(false).empty());

  engine::LogCapture log;
  // Only a money prefab was set, so another currency is logged and plays nothing.
  bursts.ShowInPosition("gems", {});
  EXPECT_TRUE(log.Contains("gems is not defined"));
  EXPECT_EQ(bursts.PlayingCount(), 0u);
  bursts.Dispose();
}

class FlyToTest : public EffectsTest {
 protected:
  // Only money gets a trail and a target here, so any other resource takes the path without a
  // flight. The references are filled in before Initialize is called.
  void SetUp() override {
    EffectsTest::SetUp();
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::ui::RectTransform>().sizeDelta = {1280, 720};
    service = &canvas.AddComponent<ResourcesEffectsService>();
    service->currencyService = &landings;
    service->uiSystem = &ui;
    service->uiCanvas = engine::WeakRef<engine::ui::RectTransform>(canvas.GetComponent<engine::ui::RectTransform>());
    service->moneyTrail = engine::WeakRef<engine::ui::ParticleSystem>(Node(canvas, "MoneyTrail", {}));
    service->moneyTarget = engine::WeakRef<engine::ui::ParticleSystem>(Node(canvas, "MoneyTarget", {-500, 330}));
    service->Initialize();
  }
  ResourcesEffectsService* service = nullptr;
};

TEST_F(FlyToTest, ARewardIsCreditedWhenAskedForSoATrailInFlightLosesNothing) {
  service->AddCurrencyAnimatedFromUiPoint(eResource::MONEY, 40, {0, 0}, "Vip");
  // The one text handed in is used both as item type and as item id, hence "Vip/Vip".
  EXPECT_EQ(landings.credits, (std::vector<std::string>{"MONEY 40 Vip/Vip"}));
  EXPECT_TRUE(ui.calls.empty());  // the counter follows when the trail lands
  Frames(10);
  // Torn down mid-flight: the money is already in the wallet, and nothing lands later.
  service->Dispose();
  // Two seconds is well past the 70 frames in which the other tests see a trail land, so a late
  // callback would have shown by now.
  Frames(120);
  EXPECT_EQ(landings.credits.size(), 1u);
  EXPECT_TRUE(ui.calls.empty());
}

TEST_F(FlyToTest, ASecondTrailFinishesTheFirstAndEachAmountIsCreditedOnce) {
  service->AddCurrencyAnimatedFromUiPoint(eResource::MONEY, 40, {0, 0}, "Vip");
  Frames(10);
  service->AddCurrencyAnimatedFromUiPoint(eResource::MONEY, 60, {0, 0}, "Vip");
  EXPECT_EQ(landings.credits, (std::vector<std::string>{"MONEY 40 Vip/Vip", "MONEY 60 Vip/Vip"}));
  // The refresh of the first trail arrives during the second call, with no frame run in between.
  // Both trails use the same particle node, which can follow one flight at a time.
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"refresh MONEY"}));  // the first one landed at once
  Frames(70);
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"refresh MONEY", "refresh MONEY"}));
  EXPECT_EQ(landings.credits.size(), 2u);
  auto* target = service->moneyTarget.Get();
  // After landing, the target stays active while the trail itself is switched off.
  EXPECT_TRUE(target->GetGameObject().ActiveSelf());
  EXPECT_FALSE(service->moneyTrail.Get()->GetGameObject().ActiveSelf());
}

TEST_F(FlyToTest, WithoutATrailTheCreditAndTheRefreshComeAtOnce) {
  service->AddCurrencyAnimatedFromUiPoint(eResource::BUILDER, 1, {0, 0}, "Improvement");
  service->AddCurrencyAnimatedFromUiPoint(eResource::PLAYER_LEVEL, 25, {0, 0}, "");
  // No frames run before this check, so both credits and both refreshes happened inside the calls.
  // The empty type leaves just the slash in the second entry.
  EXPECT_EQ(landings.credits, (std::vector<std::string>{"BUILDER 1 Improvement/Improvement", "PLAYER_LEVEL 25 /"}));
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"refresh BUILDER", "refresh PLAYER_LEVEL"}));
  // A trail without credit refreshes when it ends, and credits nothing.
  service->ShowCurrencyTrail(eResource::MONEY);
  Frames(70);
  EXPECT_EQ(landings.credits.size(), 2u);
  EXPECT_EQ(ui.calls.back(), "refresh MONEY");
}

// Does nothing for all three interfaces at once, so a derived recorder overrides only the calls it
// wants to log. One Initialize or Dispose here overrides the function of that name in each base
// that declares it.
struct Order : currencies::ICurrenciesSystem, ICurrencyEffectsSystem, IResourcesEffectsService {
  void Initialize() override {}
  void Dispose() override {}
  currencies::IPremiumCurrencyController* GemsController() override { return nullptr; }
  currencies::IVexmoorCurrencyController* MoneyController() override { return nullptr; }
  currencies::IVexmoorCurrencyController* GetCurrencyController(const std::string&) override { return nullptr; }
  void LoadPersistentData(const currencies::CurrenciesSystemPersistentData*) override {}
  currencies::CurrenciesSystemPersistentData GeneratePersistentData() override { return {}; }
  void Tick(float) override {}
  void ShowInPosition(const std::string&, engine::Vector3) override {}
  engine::tween::Sequence AddCurrencyAnimatedFromUiPoint(eResource, double, engine::Vector2, const std::string&) override {
    return {};
  }
  engine::tween::Sequence AddCurrencyAnimatedFromWorldPosition(eResource, double, engine::Vector3,
                                                               const std::string&) override {
    return {};
  }
  void ShowCurrencyExplosion(eResource) override {}
  engine::tween::Sequence ShowCurrencyTrail(eResource) override { return {}; }
};

TEST(GameCurrenciesServiceTest, StartsAndStopsTheWalletThenTheBurstsThenTheTrailsAndTicksOnlyTheBursts) {
  // The three recorders share this list by reference, which is what makes the order between them
  // visible and not just the order within each.
  std::vector<std::string> calls;
  struct Wallet : Order {
    explicit Wallet(std::vector<std::string>& c) : calls(c) {}
    void Initialize() override { calls.push_back("wallet init"); }
    void Dispose() override { calls.push_back("wallet dispose"); }
    std::vector<std::string>& calls;
  } wallet{calls};
  struct Bursts : Order {
    explicit Bursts(std::vector<std::string>& c) : calls(c) {}
    void Initialize() override { calls.push_back("bursts init"); }
    void Dispose() override { calls.push_back("bursts dispose"); }
    void Tick(float) override { calls.push_back("bursts tick"); }
    std::vector<std::string>& calls;
  } bursts{calls};
  struct Trails : Order {
    explicit Trails(std::vector<std::string>& c) : calls(c) {}
    void Initialize() override { calls.push_back("trails init"); }
    void Dispose() override { calls.push_back("trails dispose"); }
    // Recorded so that a tick passed on to the trails would break the expected list.
    void Tick(float) override { calls.push_back("trails tick"); }
    std::vector<std::string>& calls;
  } trails{calls};
  GameCurrenciesService facade{&wallet, &bursts, &trails};
  facade.Initialize();
  facade.Tick(0.1f);
  facade.Dispose();
  // Stopping runs in the same order as starting, not in reverse.
  EXPECT_EQ(calls, (std::vector<std::string>{"wallet init", "bursts init", "trails init", "bursts tick",
                                             "wallet dispose", "bursts dispose", "trails dispose"}));
  // Each part may be null, and the facade then has to skip it in all three calls.
  GameCurrenciesService empty{nullptr, nullptr, nullptr};
  empty.Initialize();
  empty.Tick(0.1f);
  empty.Dispose();
}

}  // namespace
}  // namespace zentaro::vexmoor::economy::effects
