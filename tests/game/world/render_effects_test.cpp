/*
 * Drives shader-global, image-effect, rotation, animation and interior-material components through
 * a real engine and scene, without a window or real time. The engine runs on a manual clock, so
 * time passes only when a test calls Frame with a step or calls a component's own stepping method.
 * Results are read back from the shared ShaderGlobals instance, from output images, or from the
 * renderers, animator and transforms in the scene. The interior tests build on the same fixture,
 * adding a figure and trigger areas whose contacts are worked out while a frame runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/world/effects/AnimationSelection.h"
#include "game/world/effects/Materials.h"
#include "game/world/effects/RenderEffects.h"
#include "game/models/VisitorsVipVisualData.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneFile.h"
#include "platform/time/Clock.h"

namespace {

using engine::Material;
using engine::MaterialPtr;
using engine::ShaderGlobals;

// ShaderGlobals is one instance for the whole process, so it is cleared on both sides of a test;
// otherwise a value set by one test could satisfy another. A derived fixture that overrides SetUp
// has to call this one.
class RenderEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override { ShaderGlobals::Instance().Clear(); }
  void TearDown() override { ShaderGlobals::Instance().Clear(); }
  void Frame(float dt = 1.0f / 60.0f) { engine.Step(dt); }

  engine::Engine engine{engine::EngineOptions{std::make_shared<engine::ManualClock>()}};
  // A reference into the engine, so it must stay declared after it: members are initialised in
  // declaration order.
  engine::Scene& scene = engine.Scenes().CreateScene("Main");
};

TEST_F(RenderEffectsTest, DayCycleWrapsEverySecondsPerDay) {
  auto& cycle = scene.CreateObject("Sun").AddComponent<zentaro::core::shaders::SetDayCycleTime>();
  struct Case {
    // The cases build on each other and can't be reordered. 2.5 gives 0.25, so a day lasts 10
    // seconds by default; 8 more make 10.5 seconds, or 1.05 days, which wraps to 0.05.
    float advance, expected;
  } cases[] = {{2.5f, 0.25f}, {8.0f, 0.05f}};
  for (const auto& c : cases) {
    cycle.Advance(c.advance);
    EXPECT_NEAR(ShaderGlobals::Instance().GetFloat("_CyclePosition"), c.expected, 1e-5f);
  }
  // With animation off, Advance leaves the progress at 0.05. SetDayCycle then writes only the
  // shader global, which is why the two values differ at the end.
  cycle.isAnimated = false;
  cycle.Advance(3);
  EXPECT_NEAR(cycle.dayProgress, 0.05f, 1e-5f);
  cycle.SetDayCycle(0.7f);
  EXPECT_FLOAT_EQ(ShaderGlobals::Instance().GetFloat("_CyclePosition"), 0.7f);
  EXPECT_NEAR(cycle.dayProgress, 0.05f, 1e-5f);
}

TEST_F(RenderEffectsTest, DayCycleRunsFromTheFrames) {
  auto& cycle = scene.CreateObject("Sun").AddComponent<zentaro::core::shaders::SetDayCycleTime>();
  cycle.secondsPerDay = 4;
  // Sixty steps of 1/60 make one second, a quarter of the four-second day. The tolerance is wider
  // here because sixty rounded steps are summed.
  for (int i = 0; i < 60; ++i) Frame(1.0f / 60.0f);
  EXPECT_NEAR(ShaderGlobals::Instance().GetFloat("_CyclePosition"), 0.25f, 1e-3f);
}

TEST_F(RenderEffectsTest, MaskPlanesAreSetOnceAtStartWithTurnedNormals) {
  auto& planes = scene.CreateObject("Planes").AddComponent<zentaro::core::shaders::SetMaskPlanes>();
  planes.plane1Position = {1, 2, 3};
  // A quarter turn about z lays the up vector (0, 1, 0) along the x axis. The check takes the
  // absolute x, so it doesn't depend on which way a positive angle turns.
  planes.plane2Rotation = {0, 0, 90};
  // The planes are published when the component starts, so their fields have to be filled in
  // before this first frame.
  Frame();
  ShaderGlobals& g = ShaderGlobals::Instance();
  EXPECT_EQ(g.GetVector("_Plane1Position"), (engine::Vector4{1, 2, 3, 0}));
  engine::Vector4 up = g.GetVector("_Plane1Normal");
  EXPECT_NEAR(up.y, 1, 1e-5f);
  engine::Vector4 turned = g.GetVector("_Plane2Normal");
  EXPECT_NEAR(std::abs(turned.x), 1, 1e-5f);
  EXPECT_NEAR(turned.y, 0, 1e-5f);
  EXPECT_EQ(turned.w, 0);
  // Planes 3 and 4 were left at their defaults and must still be published.
  for (const char* name : {"_Plane3Position", "_Plane3Normal", "_Plane4Position", "_Plane4Normal"})
    EXPECT_TRUE(g.HasVector(name)) << name;
}

TEST_F(RenderEffectsTest, CameraImageEffectPassesTheImageThroughItsMaterial) {
  auto& effect = scene.CreateObject("Camera").AddComponent<zentaro::imageeffects::CameraImageEffect>();
  engine::RenderImage source{2, 1, {0xFF000000u, 0xFF102030u}}, out;
  // Without a material the effect copies the source unchanged.
  effect.OnRenderImage(source, out);
  EXPECT_EQ(out.pixels, source.pixels);
  effect.EffectMaterial = std::make_shared<Material>("Invert");
  // Inverts the colour bits and keeps the alpha byte: 0xFF102030 becomes 0xFFEFDFCF.
  effect.EffectMaterial->pixelPass = [](uint32_t p) { return (p & 0xFF000000u) | (~p & 0x00FFFFFFu); };
  effect.OnRenderImage(source, out);
  EXPECT_EQ(out.pixels, (std::vector<uint32_t>{0xFFFFFFFFu, 0xFFEFDFCFu}));
}

// A scene's effect material with a colour grades every pixel by it; one named only copies.
TEST_F(RenderEffectsTest, ASceneEffectMaterialWithAColourGradesThePicture) {
  // The component types have to be registered before the scene is added, since the scene data
  // refers to them by name.
  zentaro::vexmoor::game::RegisterRenderEffectsComponents(engine.Components());
  auto data = engine::ParseSceneData(R"({"objects": [
      {"name": "graded", "components": [{"type": "CameraImageEffect",
          "fields": {"EffectMaterial": {"name": "Grade", "color": "#FF8000"}}}]},
      {"name": "named", "components": [{"type": "CameraImageEffect", "fields": {"EffectMaterial": "Plain"}}]}]})",
                                     "effects.json");
  ASSERT_TRUE(data);
  engine::Scene& loaded = engine.Scenes().AddScene("Effects", *data, engine::eLoadSceneMode::Additive);
  const engine::RenderImage source{3, 1, {0xFFFFFFFFu, 0x80402010u, 0xFF000000u}};
  engine::RenderImage out;
  loaded.FindObject("graded")->GetComponent<zentaro::imageeffects::CameraImageEffect>()->OnRenderImage(source, out);
  // Each colour channel is multiplied by the material's and alpha is kept. For 0x80402010 with
  // #FF8000, red stays 0x40, green is 0x20 * 0x80 / 0xFF = 0x10, and blue becomes 0.
  EXPECT_EQ(out.pixels, (std::vector<uint32_t>{0xFFFF8000u, 0x80401000u, 0xFF000000u}));
  loaded.FindObject("named")->GetComponent<zentaro::imageeffects::CameraImageEffect>()->OnRenderImage(source, out);
  EXPECT_EQ(out.pixels, source.pixels);
}

TEST_F(RenderEffectsTest, RotateTurnsTheBodyAboutItsAxis) {
  engine::GameObject& spinner = scene.CreateObject("Spinner");
  spinner.AddComponent<engine::physics::Rigidbody>();
  auto& rotate = spinner.AddComponent<zentaro::imageeffects::Rotate>();
  rotate.Axis = {0, 1, 0};
  rotate.RotationSpeed = 90;
  // A frame of zero length lets the components start without turning anything, so the 90 degrees
  // come from the one-second Step alone.
  Frame(0.0f);
  rotate.Step(1.0f);
  EXPECT_NEAR(spinner.GetTransform().EulerAngles().y, 90, 1e-3f);
}

// Sits on the parent of the object with the animator, so it hears of an index only if the
// behaviour looks upwards from the animator for listeners.
struct IndexListener : engine::Component, zentaro::vexmoor::animationutils::primary::IAnimationEventsListener {
  void OnIndexChanged(int index) override { indices.push_back(index); }
  std::vector<int> indices;
};

TEST_F(RenderEffectsTest, AnimationSelectionDrawsFromOneToRangeAndTellsTheViewAbove) {
  using zentaro::vexmoor::animationutils::primary::AnimationSelection;
  engine::GameObject& person = scene.CreateObject("Person");
  auto& listener = person.AddComponent<IndexListener>();
  engine::GameObject& body = person.CreateChild("Body");
  auto& animator = body.AddComponent<engine::Animator>();
  // The fixed seed makes the 200 draws the same on each run, so the check that all three values
  // turn up can't fail by chance.
  engine::Random random(7);
  animator.AddStateBehaviour("Talk", std::make_unique<AnimationSelection>(3, random));
  animator.AddStateBehaviour("Sit", std::make_unique<AnimationSelection>(1, random));
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    animator.Play("Talk");
    int index = animator.GetInteger("AnimIndex");
    EXPECT_GE(index, 1);
    EXPECT_LE(index, 3);
    seen.insert(index);
  }
  EXPECT_EQ(seen.size(), 3u);
  // One notice per Play, even though the same state is entered again each time and the index often
  // repeats.
  EXPECT_EQ(listener.indices.size(), 200u);
  animator.Play("Sit");
  EXPECT_EQ(animator.GetInteger("AnimIndex"), 1);
  EXPECT_EQ(listener.indices.back(), 1);
}

// A figure with two renderers; one wears a material the switcher must leave alone.
class InteriorTest : public RenderEffectsTest {
 protected:
  // The name contains the excluded word "NoSwap" set in SetUp, which is what keeps this material
  // on its renderer.
  MaterialPtr skin = std::make_shared<Material>("Skin_NoSwap");
  MaterialPtr cloth = std::make_shared<Material>("Cloth");
  MaterialPtr inside = std::make_shared<Material>("Inside");
  MaterialPtr outside = std::make_shared<Material>("Outside");
  engine::GameObject& figure = scene.CreateObject("Figure");
  engine::Renderer* clothRenderer = nullptr;
  engine::Renderer* skinRenderer = nullptr;
  zentaro::materials::InteriorMaterialChanger* changer = nullptr;

  // The TriggerDriver must be in the scene for overlaps to become contact calls during a frame.
  // Initialize is left to each test, because one of them checks what happens without it.
  void SetUp() override {
    RenderEffectsTest::SetUp();
    scene.CreateObject("Triggers").AddComponent<engine::physics::TriggerDriver>();
    figure.AddComponent<engine::physics::Rigidbody>();
    figure.AddComponent<engine::physics::BoxCollider>().size = {0.2f, 0.2f, 0.2f};
    clothRenderer = &figure.CreateChild("Cloth").AddComponent<engine::Renderer>();
    clothRenderer->SetSharedMaterial(cloth);
    skinRenderer = &figure.CreateChild("Skin").AddComponent<engine::Renderer>();
    skinRenderer->SetSharedMaterial(skin);
    changer = &figure.AddComponent<zentaro::materials::InteriorMaterialChanger>();
    changer->insideMaterial = inside;
    changer->outsideMaterial = outside;
    changer->materialExcludeWords = {"NoSwap"};
  }

  // The box is 4 units wide and centred on the given point, so an area reaches 2 units each way.
  // The collider is handed to the area explicitly through OnColliderChange.
  engine::GameObject& Area(const std::string& name, engine::Vector3 at) {
    engine::GameObject& area = scene.CreateObject(name);
    area.GetTransform().SetPosition(at);
    auto& box = area.AddComponent<engine::physics::BoxCollider>();
    box.size = {4, 4, 4};
    area.AddComponent<zentaro::materials::InteriorArea>().OnColliderChange(box);
    return area;
  }
  // Moving alone reports no contact; the frame that follows does.
  void MoveTo(engine::Vector3 p) {
    figure.GetTransform().SetPosition(p);
    Frame();
  }
};

TEST_F(InteriorTest, InsideMaterialHoldsUntilTheFigureHasLeftEveryArea) {
  Area("A", {0, 0, 0});
  // A covers x from -2 to 2 and B from 1 to 5, so they overlap between 1 and 2. That lets the
  // figure enter both and then leave just one.
  Area("B", {3, 0, 0});
  MoveTo({10, 0, 0});
  changer->Initialize();
  EXPECT_EQ(clothRenderer->SharedMaterial(), outside);
  MoveTo({1.5f, 0, 0});  // in both
  EXPECT_EQ(clothRenderer->SharedMaterial(), inside);
  EXPECT_EQ(changer->AreasInside(), 2u);
  MoveTo({4.5f, 0, 0});  // left A, still in B
  EXPECT_EQ(clothRenderer->SharedMaterial(), inside);
  MoveTo({10, 0, 0});
  EXPECT_EQ(clothRenderer->SharedMaterial(), outside);
  EXPECT_EQ(skinRenderer->SharedMaterial(), skin);
  // Dispose puts back the material the renderer wore before Initialize.
  changer->Dispose();
  EXPECT_EQ(clothRenderer->SharedMaterial(), cloth);
}

TEST_F(InteriorTest, ContactsBeforeInitializeAreIgnored) {
  Area("A", {0, 0, 0});
  MoveTo({0, 0, 0});
  EXPECT_EQ(clothRenderer->SharedMaterial(), cloth);
  EXPECT_EQ(changer->AreasInside(), 0u);
}

TEST_F(InteriorTest, ForceOverlapThenRefreshReadsWhereTheFigureStands) {
  Area("A", {0, 0, 0});
  figure.GetTransform().SetPosition({20, 0, 0});
  changer->Initialize();
  // Shows the wrong material on purpose, so that Refresh has something to correct. No frame runs
  // in this test, so the result comes from ForceOverlap reading the figure's position, not from
  // trigger contacts.
  changer->ShowInsideMaterial();
  changer->ForceOverlap();
  changer->Refresh();
  EXPECT_EQ(clothRenderer->SharedMaterial(), outside);
  figure.GetTransform().SetPosition({0.5f, 0, 0});
  changer->ForceOverlap();
  changer->Refresh();
  EXPECT_EQ(clothRenderer->SharedMaterial(), inside);
}

TEST(MaterialChangerTest, OutOfRangeIndicesAreIgnoredAndMissingRenderersSkipped) {
  zentaro::materials::MaterialChanger changer({nullptr});
  changer.SaveOriginalMaterial(5, std::make_shared<Material>("x"));
  EXPECT_EQ(changer.GetOriginalMaterial(5), nullptr);
  EXPECT_EQ(changer.GetOriginalMaterial(-1), nullptr);
  // These calls have no expectations: the test passes if they get past the null renderer without
  // touching it.
  changer.ChangeMaterial(std::make_shared<Material>("y"), nullptr);
  changer.ResetMaterial();
  zentaro::materials::MaterialChanger::SetMaterial(nullptr, nullptr);
}

// A visitor's entrance fires its trigger at once and ends after its clip's length, stepped by
// frames; showing and hiding switch the figure, not the component's own object.
TEST_F(RenderEffectsTest, VipVisitorPlaysItsClipThenEnds) {
  engine::GameObject& view = scene.CreateObject("Vip");
  engine::GameObject& figure = view.CreateChild("Figure");
  auto& animator = figure.AddComponent<engine::Animator>();
  auto& visual = view.AddComponent<zentaro::vexmoor::game::models::VisitorsVipVisualData>();
  visual._animator = &animator;
  visual._inTrigger = "in";
  visual._inAnimation = {"VipIn", 0.5f};
  engine::GameObject& spawn = scene.CreateObject("Spawn");
  spawn.GetTransform().SetPosition({2, 0, 3});
  visual._spawnPosition = &spawn;
  EXPECT_EQ(visual.GetSpawnPosition(), (engine::Vector3{2, 0, 3}));

  visual.Hide();
  EXPECT_FALSE(figure.ActiveSelf());
  EXPECT_TRUE(view.ActiveSelf());
  visual.Show();
  EXPECT_TRUE(figure.ActiveSelf());

  // The routine runs up to its first wait inside StartRoutine, so the trigger is already set
  // before any frame.
  engine::RoutineHandle entrance = visual.StartRoutine(visual.DoInAnimation());
  EXPECT_TRUE(animator.IsTriggerSet("in"));
  int frames = 0;
  // The cap of 100 keeps a routine that never ends from hanging the test. A 0.5 second clip at 0.1
  // per frame needs five frames; a sixth is allowed because the summed steps may round just below
  // the length.
  while (entrance.IsRunning() && frames < 100) {
    Frame(0.1f);
    ++frames;
  }
  EXPECT_GE(frames, 5);
  EXPECT_LE(frames, 6);
}

}  // namespace
