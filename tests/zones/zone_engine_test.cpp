/*
 * Drives zones through creation, level builds, display, saving, hierarchy and timed work, with
 * fakes in place of scene views. Templates go into the world's static models before zones are
 * created from them, since Create returns null for an unknown template. Build time passes through
 * w.zones.Tick and work job time through w.jobs.Tick, so a test decides exactly how many seconds
 * go by. Results are read from the zones and from the strings that the fake listener and views
 * record, which pin the order of calls as well as their number.
 */
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "tests/zones/ZoneFakes.h"

namespace zentaro::zones {
namespace {

using testing::FakeSlotView;
using testing::FakeZoneView;
using testing::ZoneWorld;
using Calls = std::vector<std::string>;

// Level n reads entry n - 1, with the index clamped to both ends: level 5 of three values gives
// the third, 30, and level -2 gives the first, 10. Level 0 is not clamped but gives 0, and so does
// an empty array at level 3.
TEST(ZoneLevelArrays, ReadAtLevelMinusOneClampedAndZeroForLevelZero) {
  const std::vector<float> values = {10, 20, 30};
  struct Case {
    int level;
    float expected;
  } cases[] = {{0, 0}, {1, 10}, {3, 30}, {5, 30}, {-2, 10}};
  for (const auto& c : cases) EXPECT_EQ(GetValueFromLevelArray(values, c.level), c.expected) << c.level;
  EXPECT_EQ(GetValueFromLevelArray(std::vector<float>{}, 3), 0.0f);
}

// The duration belongs to the level being built, not the one already reached. At level 0 the zone
// reads entry 1, which is 5, and after finishing it reads entry 2, which is 50.
TEST(ZoneBuild, DurationIsReadAtNextLevelAndFinishingRaisesLevel) {
  ZoneWorld w;
  w.statics.Add("lab", 3, {5, 50, 500});
  ZoneController* zone = w.zones.Create("lab_1", "lab");
  ASSERT_NE(zone, nullptr);
  EXPECT_FLOAT_EQ(zone->GetCurrentBuildDuration(), 5);
  zone->Build()->LevelUp();
  EXPECT_TRUE(zone->Build()->IsBuilding());
  EXPECT_FLOAT_EQ(zone->Build()->RemainingTime(), 5);
  // Two of five seconds give 0.4, and the next tick of 3 lands exactly on the end, which is enough
  // to finish.
  w.zones.Tick(2);
  EXPECT_FLOAT_EQ(zone->Build()->Progress(), 0.4f);
  w.zones.Tick(3);
  EXPECT_EQ(zone->Level(), 1);
  EXPECT_FALSE(zone->Build()->IsBuilding());
  EXPECT_EQ(w.listener.events, (Calls{"started:lab_1", "finished:lab_1"}));
  EXPECT_FLOAT_EQ(zone->GetCurrentBuildDuration(), 50);
}

TEST(ZoneBuild, ZeroDurationLevelsUpAtOnceWithoutStartEvent) {
  ZoneWorld w;
  // A duration of 0 finishes inside LevelUp itself, so no tick is needed and listeners must cope
  // with a finish that had no start before it.
  w.statics.Add("desk", 2, {0, 0});
  ZoneController* zone = w.zones.Create("desk_1", "desk");
  zone->Build()->LevelUp();
  EXPECT_EQ(zone->Level(), 1);
  EXPECT_EQ(w.listener.events, (Calls{"finished:desk_1"}));
}

TEST(ZoneBuild, FinishingAtMaxLevelStaysAtMax) {
  ZoneWorld w;
  w.statics.Add("desk", 1, {0});
  ZoneController* zone = w.zones.Create("desk_1", "desk");
  // The level is set directly on the model, past the build, so the zone is already at its maximum
  // of 1. LevelUp is still accepted here, and the cap is applied when the job finishes.
  zone->Model().level = 1;
  zone->Build()->LevelUp();
  EXPECT_EQ(zone->Level(), 1);
  EXPECT_TRUE(zone->IsAtMaxLevel());
}

TEST(ZoneBuild, FinishedListenerMayStartTheNextLevelAtOnce) {
  ZoneWorld w;
  w.statics.Add("lab", 3, {2, 3, 0});
  ZoneController* zone = w.zones.Create("lab_1", "lab");
  // The finishing job is still running its own finish while the next level starts.
  w.listener.onFinished = [](ZoneController& z) {
    // CanLevelUp ends the chain: without it the callback would call LevelUp again at the maximum,
    // where a zero-duration build finishes at once and calls back once more.
    if (z.Build()->CanLevelUp()) z.Build()->LevelUp();
  };
  zone->Build()->LevelUp();
  // The job started from the callback keeps its full 3 seconds, so the tick that ended the first
  // job must not be applied to the second one as well.
  w.zones.Tick(2);
  EXPECT_EQ(zone->Level(), 1);
  EXPECT_TRUE(zone->Build()->IsBuilding());
  EXPECT_FLOAT_EQ(zone->Build()->RemainingTime(), 3);
  w.zones.Tick(3);  // level 2, then the zero-duration build to 3 completes inside the same finish
  EXPECT_EQ(zone->Level(), 3);
  EXPECT_FALSE(zone->Build()->IsBuilding());
  // No job is left, so this tick must add no event to the list. A job wrongly kept after the
  // nested finishes would show up here.
  w.zones.Tick(1);
  EXPECT_EQ(w.listener.events,
            (Calls{"started:lab_1", "finished:lab_1", "started:lab_1", "finished:lab_1", "finished:lab_1"}));
}

TEST(ZoneModelAssignment, SecondModelIsRefusedAndLogged) {
  ZoneWorld w;
  w.statics.Add("lab", 3, {1});
  ZoneController* zone = w.zones.Create("lab_1", "lab");
  engine::LogCapture log;
  // The refused model carries another id, so the id check afterwards proves that the first model
  // stayed in place, not just that an error was logged.
  zone->SetModel(std::make_unique<ZoneModel>("other", w.statics.FindZoneStaticModel("lab")));
  EXPECT_TRUE(log.Contains("ERROR: Trying to set model twice in ZoneController. Model id:lab_1"));
  EXPECT_EQ(zone->Id(), "lab_1");
}

TEST(ZoneBuild, DefaultEngineSpeedFactorsHoldProgressUntilSpeedUp) {
  ZoneWorld w;
  // Elapsed time is scaled by the current speed factor. The first factor is 0, so 5 seconds add
  // nothing; SpeedUp moves on to factor 1, and the next 5 of 10 seconds give 0.5.
  w.settings.buildSpeedFactors = {0, 1};
  w.statics.Add("lab", 3, {10});
  ZoneController* zone = w.zones.Create("lab_1", "lab");
  zone->Build()->LevelUp();
  w.zones.Tick(5);
  EXPECT_EQ(zone->Build()->Progress(), 0.0f);
  zone->Build()->SpeedUp();
  w.zones.Tick(5);
  EXPECT_FLOAT_EQ(zone->Build()->Progress(), 0.5f);
}

TEST(ZoneBuild, FinishBuildingProcessCompletesAtOnce) {
  ZoneWorld w;
  w.statics.Add("lab", 3, {100});
  ZoneController* zone = w.zones.Create("lab_1", "lab");
  zone->Build()->LevelUp();
  zone->Build()->FinishBuildingProcess();
  EXPECT_EQ(zone->Level(), 1);
  zone->Build()->FinishBuildingProcess();  // no job any more: nothing happens
  EXPECT_EQ(zone->Level(), 1);
}

// What a view shows depends on the zones above it too. The child has level 2 throughout, but it is
// hidden and counts as not built while its parent is at level 0.
TEST(ZoneView, ShowsLevelOnlyWhenAncestorsAreBuilt) {
  ZoneWorld w;
  w.statics.Add("lab", 3, {1});
  w.statics.Add("ws", 3, {1});
  FakeZoneView parentView("lab_1", "lab");
  FakeZoneView childView("ws_1", "ws", 2, &parentView);
  ZoneController* parent = w.zones.Create("lab_1", "lab");
  ZoneController* child = w.zones.Create("ws_1", "ws");
  child->Model().level = 2;
  parent->BindView(&parentView);
  child->BindView(&childView);
  childView.calls.clear();
  // Adding the child to a parent refreshes its view at once, with no separate show call.
  parent->Hierarchy()->Add(child);
  EXPECT_EQ(childView.calls, (Calls{"hide"}));  // parent at level 0
  childView.calls.clear();
  // The view is already hidden, so showing again sends no second hide.
  child->ShowViewCurrentLevel();
  EXPECT_TRUE(childView.calls.empty());
  EXPECT_FALSE(child->IsBuilt());

  parent->Model().level = 1;
  parentView.calls.clear();
  // Showing the parent also refreshes the zones below it, which is how the child appears without
  // being asked to.
  parent->ShowViewCurrentLevel();
  EXPECT_EQ(parentView.calls, (Calls{"level:1"}));
  EXPECT_EQ(childView.calls, (Calls{"level:2"}));
  EXPECT_TRUE(child->IsBuilt());
}

TEST(ZoneView, UnbuiltZoneUnderBuiltParentShowsLevelZeroOnly) {
  ZoneWorld w;
  w.statics.Add("zone", 3, {1});
  FakeZoneView view("z", "zone");
  FakeSlotView slot;
  view.slots = {&slot};
  ZoneController* zone = w.zones.Create("z", "zone");
  zone->BindView(&view);
  // The overrides must reach the view before the first level does, because they decide which model
  // a level maps to. A zone with no parent is treated like one whose parent is built.
  EXPECT_EQ(view.calls, (Calls{"overrides", "level:0"}));
}

TEST(ZoneView, LevelZeroUnderBuiltParentRefreshesNeitherSlotsNorZoneLogic) {
  // Counts the logic refreshes, which makes a skipped refresh visible to the test.
  struct CountingZone : ZoneController {
    using ZoneController::ZoneController;
    int logicRefreshes = 0;
    void RefreshZoneLogicInternal() override { ++logicRefreshes; }
  };
  ZoneWorld w;
  w.statics.Add("zone", 3, {1});
  w.statics.Add("parent", 3, {1});
  ZoneController* parent = w.zones.Create("p", "parent");
  parent->Model().level = 1;
  // This zone is made outside the zone system, so the test has to initialize it, and it lives on
  // the stack instead of being owned by w.
  CountingZone zone(std::make_unique<ZoneModel>("z", w.statics.FindZoneStaticModel("zone")), w.subControllers);
  zone.Initialize();
  parent->Hierarchy()->Add(&zone);
  FakeZoneView view("z", "zone");
  FakeSlotView a, b;
  view.slots = {&a};
  zone.BindView(&view);
  // Binding has collected the one slot the view had at that time. The second slot is added to the
  // view afterwards, so the count of 1 or 2 tells whether a later show collected them again.
  ASSERT_EQ(zone.Slots()->Slots().size(), 1u);
  view.slots = {&a, &b};
  view.calls.clear();
  zone.ShowViewCurrentLevel();
  EXPECT_EQ(view.calls, (Calls{"level:0"}));
  EXPECT_EQ(zone.Slots()->Slots().size(), 1u);
  EXPECT_EQ(zone.logicRefreshes, 0);
  zone.Model().level = 1;
  zone.ShowViewCurrentLevel();  // built: slots and logic follow
  EXPECT_EQ(zone.Slots()->Slots().size(), 2u);
  EXPECT_EQ(zone.logicRefreshes, 1);
  // The zone is destroyed before w, so it must be unlinked first or the parent would still list a
  // zone that is gone.
  parent->Hierarchy()->Remove(&zone);
}

TEST(ZoneView, BuildingZoneShowsBuildingModel) {
  ZoneWorld w;
  w.statics.Add("zone", 3, {4});
  FakeZoneView view("z", "zone");
  ZoneController* zone = w.zones.Create("z", "zone");
  zone->BindView(&view);
  view.calls.clear();
  zone->Build()->LevelUp();
  w.zones.Tick(1);
  EXPECT_EQ(view.calls, (Calls{"building", "progress"}));
}

// A running build is saved as the old level plus its elapsed time. With 4 of 10 seconds done, the
// restored job stands at 0.4 and needs 6 more seconds to reach level 1.
TEST(ZonePersistence, SaveAndRestoreBuildingZone) {
  ZoneWorld w;
  w.statics.Add("lab", 3, {10, 20});
  ZoneController* zone = w.zones.Create("lab_1", "lab");
  zone->Build()->LevelUp();
  w.zones.Tick(4);
  auto saved = zone->Save();
  EXPECT_EQ(saved->id, "lab_1");
  EXPECT_EQ(saved->templateId, "lab");
  EXPECT_EQ(saved->level, 0);
  ASSERT_TRUE(saved->buildJob.has_value());
  EXPECT_FLOAT_EQ(saved->buildJob->timeElapsed, 4);

  ZoneWorld w2;
  w2.statics.Add("lab", 3, {10, 20});
  ZoneController* restored = w2.zones.Create("lab_1", "lab");
  FakeZoneView view("lab_1", "lab");
  restored->BindView(&view);
  view.calls.clear();
  restored->Load(*saved);
  EXPECT_TRUE(restored->Build()->IsBuilding());
  EXPECT_FLOAT_EQ(restored->Build()->Progress(), 0.4f);
  // Restoring creates a job, which starts, and then restores it, which reports a start again.
  // Listeners must therefore accept two starts for one build.
  EXPECT_EQ(w2.listener.events, (Calls{"started:lab_1", "started:lab_1"}));
  // Started by the new job, started again by its restore, then its progress, then the load's own show.
  EXPECT_EQ(view.calls, (Calls{"building", "building", "progress", "building"}));
  w2.zones.Tick(6);
  EXPECT_EQ(restored->Level(), 1);
}

TEST(ZonePersistence, RestoreAgainstShorterCurrentDurationFinishesTheBuild) {
  ZoneWorld w;
  w.statics.Add("lab", 3, {3});
  ZoneController* zone = w.zones.Create("lab_1", "lab");
  ZoneSaveModel save;
  save.level = 0;
  // The saved job had done 5 of 10 seconds, but the template now asks for 3. The current duration
  // wins, so 5 elapsed seconds are more than enough and Load finishes the build.
  save.buildJob = buildjob::BuildJobSaveModel{10, 5, 0};
  zone->Load(save);
  EXPECT_EQ(zone->Level(), 1);
  EXPECT_EQ(w.listener.events.back(), "finished:lab_1");
}

TEST(ZonePersistence, RunOutSavedJobIsDroppedAndLevelsAreClamped) {
  ZoneWorld w;
  w.statics.Add("lab", 3, {3});
  ZoneController* zone = w.zones.Create("lab_1", "lab");
  ZoneSaveModel save;
  save.level = 2;
  // Here the saved job has used all of its own 10 seconds. It is dropped without events and
  // without raising the level, unlike the job above that ran out only against the new duration.
  save.buildJob = buildjob::BuildJobSaveModel{10, 10, 0};
  zone->Load(save);
  EXPECT_EQ(zone->Level(), 2);
  EXPECT_TRUE(w.listener.events.empty());

  engine::LogCapture log;
  // Level 9 comes down to the template's maximum of 3 and -4 goes up to 0. Each correction logs
  // once, hence the count of 2.
  for (auto [saved, expected] : {std::pair{9, 3}, std::pair{-4, 0}}) {
    ZoneSaveModel bad;
    bad.level = saved;
    zone->Load(bad);
    EXPECT_EQ(zone->Level(), expected);
  }
  EXPECT_EQ(log.Count("clamped"), 2u);
}

TEST(ZoneHierarchy, FindParentStartsWithTheZoneItselfAndRemoveMovesChildUp) {
  ZoneWorld w;
  w.statics.Add("zone", 3, {1});
  ZoneController* a = w.zones.Create("a", "zone");
  ZoneController* b = w.zones.Create("b", "zone");
  ZoneController* c = w.zones.Create("c", "zone");
  a->Hierarchy()->Add(b);
  b->Hierarchy()->Add(c);
  b->Hierarchy()->Add(c);  // already a child
  EXPECT_EQ(b->Hierarchy()->Children().size(), 1u);
  // The search starts at the zone itself, so without a condition it returns c and not b. A caller
  // who wants a true ancestor has to exclude the zone in the condition.
  EXPECT_EQ(c->Hierarchy()->FindParent<ZoneController>(), c);
  EXPECT_EQ(c->Hierarchy()->FindParent<ZoneController>([](const ZoneController& z) { return z.Id() == "a"; }), a);
  // Removing c from b hands it to b's own parent, so it ends up under a and not at the root.
  b->Hierarchy()->Remove(c);
  EXPECT_EQ(c->Hierarchy()->ParentZone(), a);
  EXPECT_EQ(b->Hierarchy()->Find("c"), nullptr);
}

TEST(ZoneProgress, SumsLevelsOverTheSubtree) {
  ZoneWorld w;
  w.statics.Add("zone", 4, {1});
  ZoneController* a = w.zones.Create("a", "zone");
  EXPECT_FLOAT_EQ(a->ZoneProgress(), 0);
  a->Model().level = 2;
  EXPECT_FLOAT_EQ(a->ZoneProgress(), 0.5f);
  ZoneController* b = w.zones.Create("b", "zone");
  // Progress is the sum of levels over the sum of maximum levels in the subtree. An unbuilt child
  // with 4 levels turns 2/4 into 2/8, so adding a zone lowers the progress.
  a->Hierarchy()->Add(b);
  EXPECT_FLOAT_EQ(a->ZoneProgress(), 0.25f);
  // Two of the eight levels are built, so the 6 passed in make up exactly what is missing from
  // full progress.
  EXPECT_FLOAT_EQ(a->GetZoneProgress(6), 1.0f);
  a->Model().level = 4;
  b->Model().level = 4;
  EXPECT_FLOAT_EQ(a->ZoneProgress(), 1.0f);
}

TEST(ZoneTimedJobs, WorkJobUsesLevelDurationAndRoutesEventsToItsListener) {
  ZoneWorld w;
  // The second list holds the work durations, apart from the build durations. At level 2 the job
  // takes the second entry, 2 seconds.
  w.statics.Add("ws", 3, {1}, {4, 2});
  FakeZoneView view("ws_1", "ws");
  ZoneController* zone = w.zones.Create("ws_1", "ws");
  zone->Model().level = 2;
  zone->BindView(&view);
  struct L : timedjobs::ITimedJobEventsListener {
    Calls events;
    void OnJobStarted(timedjobs::TimedJobController&) override { events.push_back("start"); }
    void OnJobProgress(timedjobs::TimedJobController&) override { events.push_back("progress"); }
    void OnJobFinished(timedjobs::TimedJobController&) override { events.push_back("finish"); }
  } l;
  auto job = zone->TimedJobs()->CreateJob(&l);
  EXPECT_FLOAT_EQ(job->Model().duration, 2);
  view.calls.clear();
  job->Start();
  w.jobs.Tick(1);
  w.jobs.Tick(1);
  // The tick that ends the job reports a finish and no progress, so two ticks of 1 give one of
  // each. The view hears of start and finish but gets no progress from a work job.
  EXPECT_EQ(l.events, (Calls{"start", "progress", "finish"}));
  EXPECT_EQ(view.calls, (Calls{"use:start", "use:finish"}));
  // The finished job has dropped its listener entry, so entries do not pile up as jobs come and
  // go.
  EXPECT_EQ(zone->TimedJobs()->RegisteredListenerCount(), 0u);

  engine::LogCapture log;
  // Asking for a job type without a duration provider is not an error: the job gets the level's
  // duration, and the log tells of the fallback.
  auto typed = zone->TimedJobs()->CreateJob(&l, 3);
  EXPECT_FLOAT_EQ(typed->Model().duration, 2);
  EXPECT_TRUE(log.Contains("The optionalJobDurationProvider hasn't been injected. Using the default job creator."));
}

TEST(ZoneLevelOverrides, FindFinalLevelRules) {
  ZoneLevelOverrideService s;
  EXPECT_EQ(s.FindFinalLevel(4), 4);
  // Position in the list stands for the level, counted from 1, so level 3 maps to 2. Above the
  // last record its shift carries on: 3 to 2 is one down, so 5 gives 4. Level 0 lies below the
  // first record and stays as it is.
  s.Add(std::vector<int>{1, 1, 2});
  struct Case {
    int level, expected;
  } cases[] = {{1, 1}, {2, 1}, {3, 2}, {5, 4}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(s.FindFinalLevel(c.level), c.expected) << c.level;

  ZoneLevelOverrideService gaps;
  // Level 4 lies between the records and takes the shift of 2 to 5, which is +3, and so gives 7.
  gaps.Add(std::map<int, int>{{2, 5}, {6, 7}});
  EXPECT_EQ(gaps.FindFinalLevel(4), 7);  // between: shifted like the lowest record
  EXPECT_EQ(gaps.FindFinalLevel(1), 1);
  // Adding a level that has a record replaces it, so the size stays at 2.
  gaps.Add(2, 3);
  EXPECT_EQ(gaps.Overrides().size(), 2u);
  EXPECT_EQ(gaps.FindFinalLevel(2), 3);
}

TEST(ZonesSystem, CreateIsIdempotentAndMissingTemplatesRegisterNothing) {
  ZoneWorld w;
  w.statics.Add("lab", 3, {1});
  ZoneController* first = w.zones.Create("lab_1", "lab");
  // A known id returns the existing zone, even though the template named here does not exist.
  EXPECT_EQ(w.zones.Create("lab_1", "other"), first);
  EXPECT_EQ(w.zones.Create("x", "missing"), nullptr);
  EXPECT_EQ(w.zones.Create("", "lab"), nullptr);
  EXPECT_EQ(w.zones.All().size(), 1u);
  w.zones.Remove("nope");
  EXPECT_EQ(w.zones.All().size(), 1u);
  w.zones.Remove("lab_1");
  EXPECT_EQ(w.zones.FindFirst([](const ZoneController&) { return true; }), nullptr);
  EXPECT_TRUE(w.zones.Find([](const ZoneController&) { return true; }).empty());
}

// Hands over a fixed list of views in place of a scene search; the views stay owned by the test.
struct ViewsInScene : IZonesInSceneService {
  std::vector<IZoneView*> views;
  std::vector<IZoneView*> FindZoneViewsInScene() override { return views; }
};

TEST(ZonesCreation, ViewsBecomeZonesLinkedToTheirParentView) {
  ZoneWorld w;
  w.statics.Add("lab", 3, {1});
  w.statics.Add("ws", 3, {1});
  FakeZoneView labView("lab_1", "lab", 1);
  FakeZoneView wsView("ws_1", "ws", 0, &labView);
  // Its template has no static model, so creation logs the failure and goes on. The view after it
  // in the list still gets its zone.
  FakeZoneView badView("ghost_1", "ghost");
  FakeZoneView negativeView("ws_2", "ws", -2, &labView);
  ViewsInScene scene;
  scene.views = {&labView, &wsView, &badView, &negativeView};
  ZonesCreationDefaultService creation;
  creation.InjectDependencies(nullptr, &w.zones, &scene);
  engine::LogCapture log;
  creation.Create();
  EXPECT_TRUE(log.Contains("Failed to create controller for zone view ghost_1"));
  ASSERT_NE(w.zones.Find("lab_1"), nullptr);
  EXPECT_EQ(w.zones.Find("lab_1")->Level(), 1);
  EXPECT_EQ(w.zones.Find("ws_1")->Level(), 0);
  EXPECT_EQ(w.zones.Find("ws_2")->Level(), 0);
  EXPECT_EQ(labView.calls.front(), "init");

  ZonesHierarchyDefaultService hierarchy;
  hierarchy.InjectDependencies(&w.zones);
  // Linking is a second pass because a parent's zone has to exist before a child can be attached
  // to it. Once all zones are made, the order of the views no longer matters.
  hierarchy.ResolveHierarchy();
  EXPECT_EQ(w.zones.Find("ws_1")->Hierarchy()->ParentZone(), w.zones.Find("lab_1"));
}

}  // namespace
}  // namespace zentaro::zones
