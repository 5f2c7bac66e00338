/*
 * Checks camera rays, ray and sphere queries, box overlap and trigger reporting, mostly against
 * positions worked out by hand. The fixture owns an engine with one scene; its helpers build
 * boxes, trigger areas, walkers and cameras there, and listeners write what they hear to a list
 * reached through a global pointer. Ray and overlap queries are asked directly. Trigger tests add
 * a TriggerDriver, change the scene, call engine.Step and only then read the list, because enters
 * and exits are told during a step and not when something is moved.
 */
#include "platform/physics/Physics.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/scene/Layers.h"

namespace engine::physics {
namespace {

// AddComponent creates the listeners without arguments, so they find the running test's list
// through this pointer. It is null outside a PhysicsTest.
std::vector<std::string>* gEvents = nullptr;

// An entry names the hearer first and the other collider last, so one overlap between two
// listeners gives two entries.
struct Listener : Component, ITriggerListener {
  void OnTriggerEnter(BoxCollider& other) override { gEvents->push_back(Name() + " enter " + other.Name()); }
  void OnTriggerExit(BoxCollider& other) override { gEvents->push_back(Name() + " exit " + other.Name()); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() { gEvents = &events; }
  // Members are destroyed after this body, so the engine goes down with the pointer already null.
  // Nothing may be told to a Listener at that stage.
  ~PhysicsTest() override { gEvents = nullptr; }

  // The size is the full length of each side around the position: the default box at the origin
  // reaches from -0.5 to 0.5 on each axis.
  BoxCollider& Box(const std::string& name, Vector3 position, Vector3 size = Vector3::One(),
                   const char* layer = "Gameplay") {
    GameObject& o = scene.CreateObject(name);
    o.GetTransform().SetPosition(position);
    o.SetLayer(Layers::NameToLayer(layer));
    auto& box = o.AddComponent<BoxCollider>();
    box.size = size;
    return box;
  }
  // A trigger box and a moving body, each telling the test what it hears.
  BoxCollider& Area(const std::string& name, Vector3 position, Vector3 size) {
    BoxCollider& area = Box(name, position, size);
    area.isTrigger = true;
    area.GetGameObject().AddComponent<Listener>();
    return area;
  }
  // The body makes it a mover. It reaches 0.25 to each side in x and z, which the distances in the
  // tests count on.
  BoxCollider& Walker(const std::string& name, Vector3 position) {
    BoxCollider& person = Box(name, position, {0.5f, 2, 0.5f});
    person.GetGameObject().AddComponent<Rigidbody>();
    person.GetGameObject().AddComponent<Listener>();
    return person;
  }
  Camera& CameraAt(Vector3 position, Quaternion rotation) {
    GameObject& o = scene.CreateObject("camera");
    o.GetTransform().SetPositionAndRotation(position, rotation);
    auto& camera = o.AddComponent<Camera>();
    // A fixed size in pixels, so that (400, 300) is the centre of the view.
    camera.pixelWidth = 800;
    camera.pixelHeight = 600;
    return camera;
  }

  Engine engine{EngineOptions{std::make_shared<ManualClock>()}};
  // Refers to a scene owned by engine, so it has to be declared after it.
  Scene& scene = engine.Scenes().CreateScene("S");
  std::vector<std::string> events;
};

TEST_F(PhysicsTest, CameraRaysThroughScreenPointsAndBack) {
  // Ten up, ten back and pitched down by 45 degrees, the camera looks straight at the world's
  // origin, along (0, -1, 1) made unit length.
  Camera& camera = CameraAt({0, 10, -10}, Quaternion::Euler(45, 0, 0));
  Ray centre = camera.ScreenPointToRay({400, 300});
  EXPECT_TRUE(Vector3::Approximately(centre.origin, {0, 10, -10}));
  EXPECT_TRUE(Vector3::Approximately(centre.direction, Vector3{0, -1, 1}.Normalized()));
  Vector3 ground{3, 0, 2};
  Vector3 screen = camera.WorldToScreenPoint(ground);
  Ray back = camera.ScreenPointToRay({screen.x, screen.y});
  // Measures how far along the returned ray the ground point lies. The point at that distance must
  // be the ground point again, which shows that the two conversions undo each other.
  float along = Vector3::Dot(ground - back.origin, back.direction);
  EXPECT_TRUE(Vector3::Approximately(back.GetPoint(along), ground, 1e-3f));

  camera.orthographic = true;
  camera.orthographicSize = 3;
  // (1, 1) is the top right corner of the view. Without perspective all rays are parallel, so it
  // points the same way as the centre ray.
  Ray corner = camera.ViewportPointToRay({1, 1});
  EXPECT_TRUE(Vector3::Approximately(corner.direction, centre.direction));
  // Five units along the corner ray must still be at x = 1 and y = 1, with 5 as its depth.
  Vector3 v = camera.WorldToViewportPoint(corner.origin + corner.direction * 5.0f);
  EXPECT_NEAR(v.x, 1.0f, 1e-4f);
  EXPECT_NEAR(v.y, 1.0f, 1e-4f);
  EXPECT_NEAR(v.z, 5.0f, 1e-4f);
}

TEST_F(PhysicsTest, FrustumPlanesEncloseWhatTheCameraSees) {
  Camera& camera = CameraAt({0, 10, -10}, Quaternion::Euler(45, 0, 0));
  for (bool ortho : {false, true}) {
    camera.orthographic = ortho;
    auto planes = camera.FrustumPlanes();
    // A point is in view when it is on the inner side of each plane; one failing plane is enough
    // to rule it out.
    auto seen = [&](Vector3 p) {
      for (const auto& plane : planes)
        if (!plane.GetSide(p)) return false;
      return true;
    };
    Ray centre = camera.ViewportPointToRay({0.5f, 0.5f});
    EXPECT_TRUE(seen(centre.GetPoint(10))) << ortho;
    EXPECT_TRUE(seen(camera.ViewportPointToRay({0.05f, 0.95f}).GetPoint(10))) << ortho;
    EXPECT_FALSE(seen(camera.ViewportPointToRay({-0.05f, 0.5f}).GetPoint(10))) << "left of the view " << ortho;
    // Pins the order of the planes as well: index 0 is the left one and index 3 the top one.
    EXPECT_FALSE(planes[0].GetSide(camera.ViewportPointToRay({-0.05f, 0.5f}).GetPoint(10))) << ortho;
    EXPECT_FALSE(planes[3].GetSide(camera.ViewportPointToRay({0.5f, 1.05f}).GetPoint(10))) << ortho;
    EXPECT_FALSE(seen(centre.GetPoint(0.1f))) << "before the near plane " << ortho;
    EXPECT_FALSE(seen(centre.GetPoint(2000))) << "past the far plane " << ortho;
  }
  Plane ground;
  // From height 10, going down at 45 degrees, the ray meets the ground 10 units ahead, about 14.14
  // along. The upward ray further down finds no hit.
  auto t = ground.Raycast({{0, 10, 0}, Vector3{0, -1, 1}.Normalized()});
  ASSERT_TRUE(t);
  EXPECT_TRUE(Vector3::Approximately(Ray{{0, 10, 0}, Vector3{0, -1, 1}.Normalized()}.GetPoint(*t), {0, 0, 10}, 1e-3f));
  EXPECT_FALSE(ground.Raycast({{0, 10, 0}, {0, 1, 0}}));
}

TEST_F(PhysicsTest, RaycastHitsTheNearestBoxOfTheMaskedLayers) {
  // The far box is created first, so returning the first box found would give the wrong answer.
  Box("far", {0, 0, 10});
  Box("near", {0, 0, 5});
  Box("other-layer", {0, 0, 2}, Vector3::One(), "Decor");
  BoxCollider& trigger = Box("trigger", {0, 0, 3});
  trigger.isTrigger = true;
  Ray ray{{0, 0, 0}, {0, 0, 1}};
  uint32_t gameplay = LayerMask({"Gameplay"});

  auto hit = Raycast(engine.Scenes(), ray, 100, gameplay);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->Name(), "near");
  // The near box is centred at 5 and its face stands half a unit closer, at 4.5. The normal points
  // back towards the ray's start.
  EXPECT_FLOAT_EQ(hit->distance, 4.5f);
  EXPECT_TRUE(Vector3::Approximately(hit->normal, {0, 0, -1}));
  // Triggers are passed over unless asked for; once they are, the trigger's face at 2.5 comes
  // before the near box.
  EXPECT_EQ(Raycast(engine.Scenes(), ray, 100, gameplay, eTriggers::Collide)->collider, &trigger);
  EXPECT_EQ(Raycast(engine.Scenes(), ray, 100)->collider->Name(), "other-layer");
  // A length of 4 ends before the face at 4.5.
  EXPECT_FALSE(Raycast(engine.Scenes(), ray, 4.0f, gameplay)) << "beyond the ray's length";
  EXPECT_FALSE(Raycast(engine.Scenes(), {{0, 0, 5}, {0, 0, 1}}, 100, LayerMask({"Nothing"})));
}

TEST_F(PhysicsTest, RaycastFollowsRotationScaleAndSkipsInactiveBoxes) {
  BoxCollider& turned = Box("turned", {0, 0, 10}, {4, 1, 1});
  turned.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));  // long side now along z
  // The scale works on the box's own axes, before the turn: 4 times 2 makes 8 along local x, which
  // now lies along world z. The box reaches from 6 to 14, hence the distance of 6.
  turned.GetTransform().SetLocalScale({2, 1, 1});
  auto hit = RaycastBox(turned, {{0, 0, 0}, {0, 0, 1}}, 100);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 6.0f, 1e-4f);
  EXPECT_FALSE(RaycastBox(turned, {{0, 0, 10}, {0, 0, 1}}, 100)) << "a ray from inside does not hit";
  turned.GetGameObject().SetActive(false);
  EXPECT_FALSE(Raycast(engine.Scenes(), {{0, 0, 0}, {0, 0, 1}}));
}

TEST_F(PhysicsTest, OverlapSphereTouchesBoxesWithinReach) {
  Box("a", {0, 0, 0});
  Box("b", {3, 0, 0});
  // Turned by 45 degrees, the box reaches 0.707 instead of 0.5 along z, so its corner is at about
  // 1.193.
  Box("c", {0, 0, 1.9f}).GetTransform().SetRotation(Quaternion::Euler(0, 45, 0));
  auto names = [](const std::vector<BoxCollider*>& list) {
    std::vector<std::string> out;
    for (auto* c : list) out.push_back(c->Name());
    return out;
  };
  EXPECT_EQ(names(OverlapSphere(engine.Scenes(), {0, 0, 0}, 0.1f)), (std::vector<std::string>{"a"}));
  // The sphere reaches from 0.5 to 2.5 in x, exactly to the faces of a and b, so touching counts
  // as overlap.
  EXPECT_EQ(names(OverlapSphere(engine.Scenes(), {1.5f, 0, 0}, 1.0f)), (std::vector<std::string>{"a", "b"}));
  // The sphere reaches z = 1.2, just past the corner at 1.193. Unturned, the box would begin at
  // 1.4 and be missed.
  EXPECT_EQ(names(OverlapSphere(engine.Scenes(), {0, 0, 0.9f}, 0.3f)), (std::vector<std::string>{"c"}))
      << "the turned box's corner reaches towards the sphere; a's face stays 0.4 away";
}

TEST_F(PhysicsTest, TriggerVolumesTellEnterAndExitToBothSides) {
  BoxCollider& area = Box("door-area", {0, 0, 0}, {2, 2, 2});
  area.isTrigger = true;
  area.GetGameObject().AddComponent<Listener>();
  BoxCollider& person = Box("person", {5, 0, 0}, {0.5f, 2, 0.5f});
  person.GetGameObject().AddComponent<Rigidbody>();
  person.GetGameObject().AddComponent<Listener>();
  Box("wall", {0, 0, 0});  // no body: never reported
  auto& driver = scene.CreateObject("physics").AddComponent<TriggerDriver>();

  engine.Step(0.1f);
  EXPECT_TRUE(events.empty());
  // The area ends at x = 1 and the person, 0.25 to each side, now begins at 0.85. The second step
  // after this checks that an enter is told only once.
  person.GetGameObject().GetComponent<Rigidbody>()->SetPosition({1.1f, 0, 0});
  engine.Step(0.1f);
  engine.Step(0.1f);
  // The trigger's own listener hears first, then the mover's.
  EXPECT_EQ(events, (std::vector<std::string>{"door-area enter person", "person enter door-area"}));
  events.clear();
  // Switching the object off counts as leaving, though its position stays inside the area.
  person.GetGameObject().SetActive(false);  // back to the pool
  engine.Step(0.1f);
  EXPECT_EQ(events, (std::vector<std::string>{"door-area exit person", "person exit door-area"}));
  EXPECT_EQ(driver.System().OverlapCount(), 0u);
  events.clear();
  person.GetGameObject().SetActive(true);
  engine.Step(0.1f);
  // Destroying the object ends the overlap in the next step, and the destroyed object's own
  // listener still hears the exit.
  person.GetGameObject().Destroy();
  engine.Step(0.1f);
  EXPECT_EQ(events, (std::vector<std::string>{"door-area enter person", "person enter door-area",
                                              "door-area exit person", "person exit door-area"}));
}

TEST_F(PhysicsTest, TriggersSeeCollidersAndBodiesThatComeAfterTheFirstFrame) {
  BoxCollider& area = Box("area", {0, 0, 0}, {2, 2, 2});
  area.isTrigger = true;
  area.GetGameObject().AddComponent<Listener>();
  scene.CreateObject("physics").AddComponent<TriggerDriver>();
  // One step with the area alone, so that everything below is new to a driver that is already
  // running.
  engine.Step(0.1f);
  // A collider inside the area without a body yet: not a mover.
  GameObject& carrier = scene.CreateObject("carrier");
  BoxCollider& person = Box("person", {0.5f, 0, 0});
  engine.Step(0.1f);
  EXPECT_TRUE(events.empty());
  // Put under an object that gets a body: it moves now.
  person.GetGameObject().SetParent(&carrier);
  // The body is on the parent and the collider on the child: a body further up the hierarchy is
  // enough to make a collider a mover. Only the area has a listener, hence one entry.
  carrier.AddComponent<Rigidbody>();
  engine.Step(0.1f);
  EXPECT_EQ(events, (std::vector<std::string>{"area enter person"}));
  events.clear();
  // Moved out from under the body: it no longer counts.
  person.GetGameObject().SetParent(nullptr);
  // The person's box still lies inside the area, so the exit comes from losing the body and not
  // from a move.
  engine.Step(0.1f);
  EXPECT_EQ(events, (std::vector<std::string>{"area exit person"}));
}

// A world box is kept between frames: each way it can change without the mover walking must
// still be seen, and a box the mover walks out of (along one axis only) must end the overlap.
TEST_F(PhysicsTest, TriggersSeeEveryChangeOfAKeptBox) {
  // One way to make two separate boxes overlap; what names it in a failure message.
  struct Case {
    const char* what;
    std::function<void(BoxCollider& area, BoxCollider& person, GameObject& carrier)> change;
  };
  // At the start the area ends at x = 1 and the person begins at 3.5. Each change closes that gap
  // by itself: the grown and the scaled area reach 4, the moved center gives 2.5 to 4.5, the moved
  // carrier brings the person to 0, and the grown person begins at 0.5.
  const Case cases[] = {
      {"the area moved onto the person", [](BoxCollider& a, BoxCollider&, GameObject&) { a.GetTransform().SetPosition({4, 0, 0}); }},
      {"the area grew", [](BoxCollider& a, BoxCollider&, GameObject&) { a.size = {8, 2, 2}; }},
      {"the area's center moved", [](BoxCollider& a, BoxCollider&, GameObject&) { a.center = {3.5f, 0, 0}; }},
      {"the area scaled", [](BoxCollider& a, BoxCollider&, GameObject&) { a.GetTransform().SetLocalScale({4, 1, 1}); }},
      {"the person's carrier moved", [](BoxCollider&, BoxCollider&, GameObject& c) { c.GetTransform().SetPosition({-4, 0, 0}); }},
      {"the person's box grew", [](BoxCollider&, BoxCollider& p, GameObject&) { p.size = {7, 1, 1}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& root = scene.CreateObject("root");
    BoxCollider& area = Box("area", {0, 0, 0}, {2, 2, 2});
    area.isTrigger = true;
    area.GetGameObject().SetParent(&root);
    GameObject& carrier = scene.CreateObject("carrier");
    // Only the carrier has a body, so moving it must also refresh the box of the person below it.
    carrier.AddComponent<Rigidbody>();
    carrier.SetParent(&root);
    BoxCollider& person = Box("person", {4, 0, 0});
    person.GetGameObject().SetParent(&carrier);
    person.GetGameObject().AddComponent<Listener>();
    auto& driver = scene.CreateObject("physics").AddComponent<TriggerDriver>();
    // Two steps without a change, so the world boxes have been worked out and kept before the
    // change comes.
    engine.Step(0.1f);
    engine.Step(0.1f);
    ASSERT_TRUE(events.empty());
    c.change(area, person, carrier);
    engine.Step(0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"person enter area"}));
    events.clear();
    // Moves along z only: the person then begins at 2.5 while the area ends at 1. The boxes still
    // overlap in x and y, so a test of those axes alone would miss the exit.
    carrier.GetTransform().SetPosition(carrier.GetTransform().Position() + Vector3{0, 0, 3});
    engine.Step(0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"person exit area"}));
    EXPECT_EQ(driver.System().OverlapCount(), 0u);
    events.clear();
    // Takes the area, the carrier and the person along, as they are all below root. The step then
    // clears them away before the next case builds its own.
    root.Destroy();
    driver.GetGameObject().Destroy();
    engine.Step(0.1f);
  }
}

// A mover that stops inside keeps its overlap without being told again; a collider switched
// off while overlapping ends it at once, on both sides, and starts it again when back on.
TEST_F(PhysicsTest, TriggersKeepAStandingMoverAndEndOverlapsOfCollidersSwitchedOff) {
  BoxCollider& area = Area("area", {0, 0, 0}, {4, 2, 4});
  BoxCollider& person = Walker("person", {6, 0, 0});
  scene.CreateObject("physics").AddComponent<TriggerDriver>();
  Transform& walker = person.GetTransform();
  // The area ends at x = 2 and the walker reaches 0.25 ahead of its centre. At 4.0 and 2.5 its
  // near side is at 3.75 and 2.25, still outside; at 1.0 it is at 0.75, so only the third step
  // tells an enter.
  for (float x : {4.0f, 2.5f, 1.0f}) {
    walker.SetPosition({x, 0, 0});
    engine.Step(0.1f);
  }
  EXPECT_EQ(events, (std::vector<std::string>{"area enter person", "person enter area"})) << "walked in";
  events.clear();
  for (int frame = 0; frame < 5; ++frame) engine.Step(0.1f);
  EXPECT_TRUE(events.empty()) << "stopped inside";
  const std::vector<std::string> exits{"area exit person", "person exit area"};
  const std::vector<std::string> enters{"area enter person", "person enter area"};
  // Switches one participant off or on; the expected entries are the same for a collider and for
  // its whole object, on either side.
  struct Case {
    const char* what;
    std::function<void(bool on)> switchTo;
  };
  const Case cases[] = {
      {"the person's collider", [&](bool on) { person.SetEnabled(on); }},
      {"the area's collider", [&](bool on) { area.SetEnabled(on); }},
      {"the person's object", [&](bool on) { person.GetGameObject().SetActive(on); }},
      {"the area's object", [&](bool on) { area.GetGameObject().SetActive(on); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.switchTo(false);
    engine.Step(0.1f);
    EXPECT_EQ(events, exits);
    events.clear();
    // A second step while switched off must stay silent, as the exit has been told already.
    engine.Step(0.1f);
    EXPECT_TRUE(events.empty());
    // Nobody has moved, yet the overlap starts anew with an enter on both sides.
    c.switchTo(true);
    engine.Step(0.1f);
    EXPECT_EQ(events, enters);
    events.clear();
  }
  // The area ends at z = 2 and the walker now begins at 4.75.
  walker.SetPosition({1.0f, 0, 5});
  engine.Step(0.1f);
  EXPECT_EQ(events, exits) << "walked out";
}

// A listener may switch colliders off while the frame's overlaps are being told: an overlap
// not told yet must see it, whether it is kept from the last frame or new.
struct SwitchingListener : Component, ITriggerListener {
  // The entry is written before the callback runs, so the list keeps the order in which things
  // were told even if the callback changes the scene.
  void OnTriggerEnter(BoxCollider& other) override {
    gEvents->push_back(Name() + " enter " + other.Name());
    if (onEnter) onEnter();
  }
  void OnTriggerExit(BoxCollider& other) override {
    gEvents->push_back(Name() + " exit " + other.Name());
    if (onExit) onExit();
  }
  std::function<void()> onEnter, onExit;
};

TEST_F(PhysicsTest, CollidersSwitchedOffByAListenerAreSeenInTheSameFrame) {
  BoxCollider& area = Box("area", {0, 0, 0}, {4, 2, 4});
  area.isTrigger = true;
  auto& listener = area.GetGameObject().AddComponent<SwitchingListener>();
  BoxCollider& first = Box("first", {8, 0, 0}, {0.5f, 2, 0.5f});
  BoxCollider& second = Box("second", {8, 0, 1}, {0.5f, 2, 0.5f});
  for (BoxCollider* person : {&first, &second}) person->GetGameObject().AddComponent<Rigidbody>();
  scene.CreateObject("physics").AddComponent<TriggerDriver>();
  engine.Step(0.1f);

  // Both people enter in the same step and the first is told first. Its enter switches the second
  // off, so the second must get no enter at all.
  listener.onEnter = [&] { second.SetEnabled(false); };
  first.GetTransform().SetPosition({0, 0, 0});
  second.GetTransform().SetPosition({0, 0, 1});
  engine.Step(0.1f);
  EXPECT_EQ(events, (std::vector<std::string>{"area enter first"})) << "the second was switched off by the first's enter";
  events.clear();
  listener.onEnter = nullptr;
  // The second still stands inside and had no enter yet, so switching it on gives its first one.
  second.SetEnabled(true);
  engine.Step(0.1f);
  EXPECT_EQ(events, (std::vector<std::string>{"area enter second"}));
  events.clear();

  // Both kept from the last frame; the first's exit switches the second off.
  listener.onExit = [&] { second.SetEnabled(false); };
  // Only the first walks out. Its exit switches off the second, whose overlap was told earlier and
  // must therefore end with an exit of its own in this same step.
  first.GetTransform().SetPosition({8, 0, 0});
  engine.Step(0.1f);
  EXPECT_EQ(events, (std::vector<std::string>{"area exit first", "area exit second"}));
}

// The hierarchy changing around a kept overlap (objects made, moved under others) must
// neither end it nor start it again; walking out still ends it.
TEST_F(PhysicsTest, TriggersKeepTheirOverlapsWhileTheHierarchyChanges) {
  BoxCollider& area = Box("area", {0, 0, 0}, {4, 2, 4});
  area.isTrigger = true;
  BoxCollider& person = Box("person", {0.5f, 0, 0}, {0.5f, 2, 0.5f});
  person.GetGameObject().AddComponent<Rigidbody>();
  person.GetGameObject().AddComponent<Listener>();
  auto& driver = scene.CreateObject("physics").AddComponent<TriggerDriver>();
  engine.Step(0.1f);
  EXPECT_EQ(events, (std::vector<std::string>{"person enter area"}));
  events.clear();
  GameObject& shelf = scene.CreateObject("shelf");
  // Adds a collider and changes a parent away from the overlap, between two steps that must tell
  // nothing.
  Box("crate", {5, 0, 0}).GetGameObject().SetParent(&shelf);
  engine.Step(0.1f);
  Box("door", {-5, 0, 0}).isTrigger = true;
  // Moves the overlapping area itself under another object. The shelf stands at the origin, so the
  // area stays where it is and the overlap has to go on.
  area.GetGameObject().SetParent(&shelf);
  engine.Step(0.1f);
  EXPECT_TRUE(events.empty());
  // Silence alone could also mean that the overlap was forgotten; the count shows that it is still
  // held.
  EXPECT_EQ(driver.System().OverlapCount(), 1u);
  person.GetGameObject().GetComponent<Rigidbody>()->SetPosition({0.5f, 0, 9});
  engine.Step(0.1f);
  EXPECT_EQ(events, (std::vector<std::string>{"person exit area"}));
}

// Whatever moves, turns, switches off or is moved in the hierarchy, the overlaps the triggers
// have told (enters less exits) are the boxes that overlap now, checked pair by pair.
struct AreaLog : Component, ITriggerListener {
  // Inserting must add a new pair, so a second enter without an exit between fails at once.
  // Likewise an exit has to find its pair to erase.
  void OnTriggerEnter(BoxCollider& other) override { EXPECT_TRUE(inside->insert({Name(), other.Name()}).second); }
  void OnTriggerExit(BoxCollider& other) override { EXPECT_EQ(inside->erase({Name(), other.Name()}), 1u); }
  // Set by the test right after the component is added; both handlers use it without a check, so
  // it must be set before the first step.
  std::set<std::pair<std::string, std::string>>* inside = nullptr;
};

TEST_F(PhysicsTest, TriggersToldOverlapsMatchTheBoxesThroughRandomChanges) {
  std::set<std::pair<std::string, std::string>> told;
  std::vector<BoxCollider*> areas, people;
  for (int i = 0; i < 4; ++i) {
    // Areas stand 3 apart and are 4 wide, so neighbours share a strip, for example from x = 1 to
    // 2. One person can thus be in two areas at once.
    BoxCollider& area = Box("area" + std::to_string(i), {i * 3.0f, 0, 0}, {4, 2, 3});
    area.isTrigger = true;
    area.GetGameObject().AddComponent<AreaLog>().inside = &told;
    areas.push_back(&area);
  }
  GameObject& crowd = scene.CreateObject("crowd");
  for (int i = 0; i < 12; ++i) {
    BoxCollider& person = Box("person" + std::to_string(i), {i * 1.0f, 0, 0}, {0.5f, 1.8f, 0.5f});
    person.GetGameObject().AddComponent<Rigidbody>();
    people.push_back(&person);
  }
  scene.CreateObject("physics").AddComponent<TriggerDriver>();
  // A fixed seed repeats the same sequence of numbers in each run, so a failing frame can be found
  // again.
  std::mt19937 random(59);
  auto pick = [&](const std::vector<BoxCollider*>& from) { return from[random() % from.size()]; };
  // Draws from -1 up to the given span, so people land inside, between and just outside the areas.
  auto coordinate = [&](float span) { return std::uniform_real_distribution<float>(-1.0f, span)(random); };
  for (int frame = 0; frame < 400; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    // Several changes go into one step, so they can also meet on one object, such as a move and a
    // switch-off.
    for (int change = 0; change < 3; ++change) {
      switch (random() % 8) {
        case 0:
        // Two of the eight numbers lead here, so plain moves come up twice as often as each other
        // kind of change.
        case 1: pick(people)->GetTransform().SetPosition({coordinate(11), coordinate(1.5f) * 0.5f, coordinate(3)}); break;
        case 2: pick(people)->GetTransform().SetRotation(Quaternion::Euler(0, coordinate(360), 0)); break;
        case 3: {
          GameObject& person = pick(people)->GetGameObject();
          person.SetActive(!person.ActiveSelf());
          break;
        }
        case 4: {
          GameObject& person = pick(people)->GetGameObject();
          // Goes under the crowd or back out of it. The crowd has no body and each person has one,
          // so people stay movers either way, but those below it also move when it does.
          person.SetParent(person.Parent() ? nullptr : &crowd);
          break;
        }
        case 5: pick(areas)->GetTransform().SetRotation(Quaternion::Euler(0, coordinate(90), 0)); break;
        case 6: crowd.GetTransform().SetPosition({coordinate(1), 0, coordinate(1)}); break;
        case 7: {
          // People are picked two times out of three, areas otherwise.
          BoxCollider& box = *pick(random() % 3 ? people : areas);
          box.SetEnabled(!box.Enabled());
          break;
        }
      }
    }
    engine.Step(0.1f);
    // Works out the expected pairs from nothing, over all 4 times 12 combinations, so it keeps no
    // state that could go stale along with the triggers'.
    std::set<std::pair<std::string, std::string>> boxes;
    for (BoxCollider* area : areas)
      for (BoxCollider* person : people)
        if (area->Participates() && person->Participates() && BoxesOverlap(*area, *person))
          boxes.insert({area->Name(), person->Name()});
    // Stops at the first frame that differs, since the told set carries its contents on into later
    // frames.
    ASSERT_EQ(told, boxes);
  }
}

TEST(BoxesOverlap, SeparatingAxesOfTurnedBoxes) {
  Engine engine{EngineOptions{std::make_shared<ManualClock>()}};
  Scene& scene = engine.Scenes().CreateScene("S");
  auto& a = scene.CreateObject("a").AddComponent<BoxCollider>();
  auto& b = scene.CreateObject("b").AddComponent<BoxCollider>();
  // Box a ends at 0.5. Unturned, b begins at 1.2 - 0.5 = 0.7, so there is a gap. Turned by 45
  // degrees it reaches 0.707 and begins at 0.493, just inside a; from 1.25 the same corner stops
  // at 0.543.
  b.GetTransform().SetPosition({1.2f, 0, 0});
  EXPECT_FALSE(BoxesOverlap(a, b));
  b.GetTransform().SetRotation(Quaternion::Euler(0, 0, 45));  // a corner now points at a
  EXPECT_TRUE(BoxesOverlap(a, b));
  b.GetTransform().SetPosition({1.25f, 0, 0});
  EXPECT_FALSE(BoxesOverlap(a, b));
}

// Boxes turned about the vertical axis only take a shorter test: it must agree with the
// general one on and around the corners, and boxes turned otherwise keep the general one.
TEST(BoxesOverlap, UprightBoxesOverlapWhereTheirFootprintsAndHeightsDo) {
  Engine engine{EngineOptions{std::make_shared<ManualClock>()}};
  Scene& scene = engine.Scenes().CreateScene("S");
  auto& a = scene.CreateObject("a").AddComponent<BoxCollider>();
  auto& b = scene.CreateObject("b").AddComponent<BoxCollider>();
  struct Case {
    const char* what;
    Vector3 position;
    Quaternion rotation;
    bool overlap;
  };
  // Limits follow from half sides of 0.5 and half diagonals of 0.707. In the diagonal cases b
  // faces a's corner with a flat side, so they meet up to 0.707 + 0.5 = 1.207 along the diagonal:
  // (1, 0, 1) is 1.414 away, (0.8, 0, 0.8) only 1.131. At (1, 0, 1) b begins at 0.293 on x and z,
  // so a's own axes show no gap; only b's axes do. In the last case an upright box 1.2 up would
  // clear a, and only the tilt brings it down far enough.
  const Case cases[] = {
      {"side by side, a gap between", {1.05f, 0, 0}, Quaternion::Identity(), false},
      {"side by side, touching over", {0.95f, 0, 0}, Quaternion::Identity(), true},
      {"a corner turned towards a's face", {1.2f, 0, 0}, Quaternion::Euler(0, 45, 0), true},
      {"the corner just short of it", {1.25f, 0, 0}, Quaternion::Euler(0, 45, 0), false},
      {"corner to corner, diagonally apart", {1.0f, 0, 1.0f}, Quaternion::Euler(0, 45, 0), false},
      {"corner to corner, diagonally into a", {0.8f, 0, 0.8f}, Quaternion::Euler(0, 45, 0), true},
      {"above a, the footprints over each other", {0.2f, 1.05f, 0.2f}, Quaternion::Euler(0, 30, 0), false},
      {"standing on a, sunk in a little", {0.2f, 0.95f, 0.2f}, Quaternion::Euler(0, 30, 0), true},
      {"turned about another axis too", {0, 1.2f, 0}, Quaternion::Euler(45, 0, 45), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Sets position and rotation together, so nothing of the case before stays on b.
    b.GetTransform().SetPositionAndRotation(c.position, c.rotation);
    a.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));  // a's axes turned, its box the same
    EXPECT_EQ(BoxesOverlap(a, b), c.overlap);
  }
}

TEST(PhysicsComponents, SceneFilesFillColliderAndCameraFields) {
  Engine engine{EngineOptions{std::make_shared<ManualClock>()}};
  ComponentRegistry registry;
  RegisterPhysicsComponents(registry);
  GameObject& o = engine.Scenes().CreateScene("S").CreateObject("zone");
  auto& box = o.AddComponent<BoxCollider>();
  auto fields = nlohmann::json::parse(R"({"center": {"x": 0, "y": 1, "z": 0}, "size": {"x": 4, "y": 2, "z": 4},
                                          "isTrigger": true})");
  // Looks up the reader by the component's registered name and runs it on the fields directly,
  // without loading a scene file.
  registry.Find("BoxCollider")->reader(box, FieldReader(fields, nullptr, "test"));
  EXPECT_EQ(box.center, (Vector3{0, 1, 0}));
  EXPECT_EQ(box.size, (Vector3{4, 2, 4}));
  EXPECT_TRUE(box.isTrigger);
  // For these three only the registration is checked, not what their readers do.
  for (const char* name : {"Camera", "Rigidbody", "TriggerDriver"}) EXPECT_TRUE(registry.Contains(name)) << name;
}

}  // namespace
}  // namespace engine::physics
