/*
 * Follows a delivered clue through the case system to its effects: stage and case changes, queued
 * rewards, payment at the office and the messages to each receiver. Fakes write one line per call
 * into a journal, so tests compare the order of calls and not just whether they happened. The
 * first fixture starts a two-stage case and then empties the journal, the second adds the clue
 * registry, a wallet and an office zone, and the last test puts the real emitter in place of the
 * fake one.
 */
#include <gtest/gtest.h>

#include "cases/cases/CasesSystem.h"
#include "kernel/analytics/AnalyticsEvents.h"
#include "zones/game/domain/Primary.h"
#include "kernel/json/Json.h"
#include "platform/log/Log.h"
#include "tests/cases/CaseFakes.h"
#include "tests/zones/game/GameZoneFakes.h"
#include "zones/game/domain/Controllers.h"

namespace zentaro::vexmoor::cases::cases {
namespace {

using testing::ScriptedRandom;

// One log for the scenes' and the emitter's calls, so their order shows.
struct Journal {
  std::vector<std::string> lines;
  bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
};

// Only the calls that take a scene down are written to the journal. Adding clues and showing the
// scene leave no line, so the expected lists stay free of them.
struct JournalScene : ICaseScene {
  JournalScene(std::string id, Journal& journal) : id(std::move(id)), journal(journal) {}
  std::string Id() const override { return id; }
  void AddClue(const std::string&, int32_t) override {}
  void Show() override {}
  void Destroy() override { journal.lines.push_back("destroy " + id); }
  void UnassignDetectives() override { journal.lines.push_back("unassign detectives " + id); }
  void UnassignInspector() override { journal.lines.push_back("unassign inspector " + id); }
  std::string id;
  // Held by reference, so the journal must outlive the scenes, which also write to it while a
  // stage is being closed.
  Journal& journal;
};

struct JournalSceneFactory : ICaseSceneFactory {
  explicit JournalSceneFactory(Journal& journal) : journal(journal) {}
  std::unique_ptr<ICaseScene> CreateCaseSceneByStaticId(const std::string& staticId) override {
    // The counter runs on across stages: the single scene of the first stage is "A#0" and that of
    // the second is "A#1", although both come from "A". This lets a test tell which stage a
    // destroyed scene belonged to.
    return std::make_unique<JournalScene>(staticId + "#" + std::to_string(made++), journal);
  }
  std::unique_ptr<ICaseScene> CreateCaseSceneById(const std::string& id) override {
    return std::make_unique<JournalScene>(id, journal);
  }
  Journal& journal;
  int made = 0;
};

struct JournalEmitter : ICaseEventsEmitter {
  explicit JournalEmitter(Journal& journal) : journal(journal) {}
  void OnStageStarted(const IStageController&) override { journal.lines.push_back("stage started"); }
  void OnScenesForCurrentStagePrepared(ICaseController&) override { journal.lines.push_back("scenes prepared"); }
  // The remaining count is the one for this type after the delivery, or -1 when the stage does not
  // ask for the type.
  void OnClueDelivered(const std::string& type, int32_t remaining) override {
    journal.lines.push_back("clue delivered " + type + " " + std::to_string(remaining));
  }
  void OnStageCompleted(ICaseController& c) override {
    // Reads the index at the moment of the call. A line "stage completed 0" therefore also proves
    // that the case had not yet moved to stage 1 when the emitter was told.
    journal.lines.push_back("stage completed " + std::to_string(c.Model().CurrentStageIndex()));
  }
  void CaseCompleted(ICaseController& c) override { journal.lines.push_back("case completed " + c.Id()); }
  void CaseStarted(ICaseController& c) override { journal.lines.push_back("case started " + c.Id()); }
  Journal& journal;
};

game::models::VexmoorGameCaseStaticModel CaseRecord(const std::string& id, const std::string& definition) {
  game::models::VexmoorGameCaseStaticModel record;
  record.id = id;
  core::json::ReadText(definition, record.Case);
  return record;
}

// Two stages of one dna each, then a single-stage case that follows it.
constexpr const char* kTwoStages = R"({"valid_levels_range":[1,1],"stage_experience":15,"completion_experience":60,
    "scenes":["A"],"stages":[
      {"clues":[{"clue":"dna","min_amount":1,"max_amount":1,"target_scenes":[0]}]},
      {"clues":[{"clue":"fingerprint","min_amount":1,"max_amount":1,"target_scenes":[0]}]}]})";

// The journal comes first because scenes, emitter and cases all lead back to it. The same emitter
// is given to the case factory and to the case system, as both have events to report.
struct DeliveryWorld : ::testing::Test {
  Journal journal;
  ScriptedRandom random;
  JournalSceneFactory scenes{journal};
  JournalEmitter emitter{journal};
  StageControllerFactory stages{&random};
  CasesRepositoryService repository{nullptr, &random};
  CaseControllerFactory factory{&repository, &scenes, &stages, &emitter, &random};
  CasesSystem cases{&factory, &scenes, &stages, &emitter, nullptr};

  void SetUp() override {
    repository.Add(CaseRecord("C", kTwoStages));
    cases.Initialize();
    CasesSystemPersistentData fresh;
    cases.LoadPersistentData(&fresh);
    // Starting the first case has already written lines. They are dropped so that each test sees
    // only what its own deliveries cause.
    journal.lines.clear();
  }
};

TEST_F(DeliveryWorld, TheLastClueOfAMiddleStageCompletesItAndStartsTheNext) {
  cases.DeliverClue("dna");
  // The order matters here: people are unassigned before their scene is destroyed, and the old
  // scene is gone before the next stage starts. The completion is reported first, while the old
  // scenes still exist.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"clue delivered dna 0", "stage completed 0",
                                                     "unassign detectives A#0", "unassign inspector A#0", "destroy A#0",
                                                     "stage started", "scenes prepared"}));
  ASSERT_TRUE(cases.HasPendingStageReward());
  // This text counts stages from 1 while the reward below counts from 0, so stage 2/2 stands
  // beside a waiting reward with StageNumber 0. Reading the text leaves the reward in its queue.
  EXPECT_EQ(DescribeCurrentCase(cases), "C stage 2/2 clues 0/1 rewards waiting 1, this run: delivered 1 stages 1 solved 0")
      << "the popup still to come reads stage 1 while the case is at its second";
  std::optional<CaseStageReward> reward = cases.GetCaseStageReward(true);
  ASSERT_TRUE(reward);
  EXPECT_EQ(reward->StageNumber(), 0);
  EXPECT_EQ(reward->TotalStages(), 2);
  // The 15 comes from stage_experience in the definition and is paid per stage. The experience for
  // the whole case waits in a separate queue, which is still empty.
  EXPECT_EQ(reward->Experience(), 15);
  EXPECT_FALSE(cases.HasPendingCaseReward());
  EXPECT_EQ(cases.CurrentCase()->Model().CurrentStageIndex(), 1);
  EXPECT_EQ(DescribeCurrentCase(cases), "C stage 2/2 clues 0/1 rewards waiting 0, this run: delivered 1 stages 1 solved 0");
}

TEST_F(DeliveryWorld, TheLastClueOfTheLastStageQueuesBothRewardsAndStartsANewCase) {
  cases.DeliverClue("dna");
  // Drops the lines of the first stage, so the list below covers the final delivery alone.
  journal.lines.clear();
  cases.DeliverClue("fingerprint");
  // The finished case reports its completion only after its last scene is destroyed. The new case
  // then starts its stage and prepares its scenes before "case started" is sent, so receivers of
  // that event find a case that is ready.
  std::vector<std::string> expected{"clue delivered fingerprint 0", "stage completed 1", "unassign detectives A#1",
                                    "unassign inspector A#1", "destroy A#1", "case completed C",
                                    "stage started", "scenes prepared", "case started C"};
  EXPECT_EQ(journal.lines, expected);
  EXPECT_TRUE(cases.HasPendingCaseReward());
  EXPECT_EQ(cases.GetCaseCompletionReward(true)->Experience(), 60);
  // Two stage rewards, oldest first: peeking leaves both.
  EXPECT_EQ(cases.GetCaseStageReward(false)->StageNumber(), 0);
  EXPECT_EQ(cases.GetCaseStageReward(true)->StageNumber(), 0);
  // Finishing the last stage queues a stage reward as well as the case reward. With the one from
  // the first stage still waiting, that makes two.
  EXPECT_EQ(cases.GetCaseStageReward(true)->StageNumber(), 1);
  engine::LogCapture log;
  // Asking an empty queue is not fatal: the result is an empty optional and a message is logged.
  EXPECT_FALSE(cases.GetCaseStageReward(true));
  EXPECT_TRUE(log.Contains("Tried to get stage reward when 0 available"));
  EXPECT_FALSE(cases.CurrentCase()->IsCompleted());
  // C is the only record in the repository, so the new case is C again, back at its first stage
  // with nothing done.
  EXPECT_EQ(cases.CurrentCase()->Model().CurrentStageIndex(), 0);
  EXPECT_TRUE(cases.HasPendingShowNewCase());
}

// A type that is not needed still reaches the emitter, with -1 as the remaining count, but the
// stage keeps its one open clue and no reward is queued.
TEST_F(DeliveryWorld, ATypeTheStageDoesNotNeedIsLoggedAndChangesNothing) {
  engine::LogCapture log;
  cases.DeliverClue("ballistic");
  EXPECT_TRUE(log.Contains("Tried to deliver clue type ballistic not required"));
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"clue delivered ballistic -1"}));
  EXPECT_EQ(cases.CurrentCase()->CurrentStage()->Model().CluesLeft(), 1);
  EXPECT_FALSE(cases.HasPendingStageReward());
}

TEST_F(DeliveryWorld, RewardsAreSavedAndRestoredInOrder) {
  cases.DeliverClue("dna");
  cases.DeliverClue("fingerprint");
  core::json::WriteContext ctx;
  const std::string text = core::json::WriteValue(cases.GeneratePersistentData(), ctx).dump();
  CasesSystemPersistentData saved;
  core::json::ReadText(text, saved);
  // Restores into a second system, so the rewards read below can only come from the saved text.
  // Both deliveries were made without taking a reward, which leaves two stage rewards and one case
  // reward to carry over.
  CasesSystem again{&factory, &scenes, &stages, &emitter, nullptr};
  again.LoadPersistentData(&saved);
  EXPECT_EQ(again.GetCaseStageReward(true)->StageNumber(), 0);
  EXPECT_EQ(again.GetCaseStageReward(true)->StageNumber(), 1);
  EXPECT_EQ(again.GetCaseCompletionReward(true)->CaseId(), "C");
}

// ---- delivery at the office ----

struct Wallet : zones::Secondary::ICurrenciesSystem, zones::Secondary::ICurrencyController,
                zones::Secondary::ICurrencyEffectsSystem {
  ICurrencyController* MoneyController() override { return this; }
  bool CanAffordCurrencyPrice(double) const override { return true; }
  bool SpendAmount(double, const std::string&, const std::string&, const std::string&) override { return false; }
  void AddAmount(double amount, const std::string& type, const std::string& id, const std::string& tag) override {
    // The cast cuts off any fraction, so a reward of 10.9 would also read as 10 in this line.
    added.push_back(std::to_string(static_cast<int>(amount)) + " " + type + " " + id + " [" + tag + "]");
  }
  void ShowInPosition(const std::string& currency, engine::Vector3 p) override {
    // Only x is kept, which is enough to tell that the position given by the caller was passed on.
    shown.push_back(currency + " " + std::to_string(static_cast<int>(p.x)));
  }
  std::vector<std::string> added, shown;
};

struct OfficeDelivery : DeliveryWorld {
  testing::CountingIds ids;
  clues::ClueControllerFactory clueControllers{&ids};
  clues::CluesSystem clues{clueControllers};
  Wallet wallet;
  DeliverCluesUseCases deliver{&cases, &wallet, &wallet, &clues};
  zones::testing::GameZoneWorld zones;
  zones::domain::OfficeController* officeZone = nullptr;
  void SetUp() override {
    // The base set-up must run first because it starts the case that the office delivers to. The
    // static record with the job reward of 10 is added before the zone is made from it.
    DeliveryWorld::SetUp();
    clues.Initialize();
    zones.statics.Add("office", "office").jobReward = {10};
    officeZone = zones.Make<zones::domain::OfficeController>(zones.View("OFFICE", "office"), 1);
    ASSERT_NE(officeZone, nullptr);
  }
};

TEST_F(OfficeDelivery, EveryDeliveredClueLeavesTheRegistryAndPaysEvenWhenTheStageDoesNotCountIt) {
  // Takes a copy of the id, since delivery removes the clue from the registry and the id is needed
  // afterwards to look for it.
  const std::string dna = clues.CreateClue("dna")->Model().Id();
  const std::string ballistic = clues.CreateClue("ballistic")->Model().Id();
  EXPECT_TRUE(deliver.DeliverClue(*officeZone, dna, true, {3, 0, 0}));
  // Ballistic is on neither stage, yet the clue is used up and the office pays its 10 just as for
  // dna. The false flag keeps the money effect from being shown, so the only effect is the one at
  // x = 3.
  EXPECT_TRUE(deliver.DeliverClue(*officeZone, ballistic, false, {}));
  EXPECT_EQ(clues.FindClue(dna), nullptr);
  EXPECT_EQ(clues.FindClue(ballistic), nullptr);
  EXPECT_EQ(wallet.added, (std::vector<std::string>{"10 Job Job []", "10 Job Job []"}));
  EXPECT_EQ(wallet.shown, (std::vector<std::string>{"money 3"}));
  // Only dna counted toward the case. It was the single clue of the first stage, so exactly one
  // stage is finished.
  EXPECT_EQ(cases.Counters().stagesCompleted, 1);
}

TEST_F(OfficeDelivery, AnUnknownClueIdIsLoggedAndPaysNothing) {
  engine::LogCapture log;
  EXPECT_FALSE(deliver.DeliverClue(*officeZone, "nope", true, {}));
  EXPECT_TRUE(log.Contains("No clue found with id nope"));
  EXPECT_TRUE(wallet.added.empty());
  // The empty journal shows that the call ended before reaching the case system, so an unknown id
  // affects neither the stage nor the wallet.
  EXPECT_TRUE(journal.lines.empty());
}

struct JournalZones : zones::domain::IZonesEventsListener {
  explicit JournalZones(Journal& journal) : journal(journal) {}
  void OnClueDelivered(const std::string& type, int remaining) override {
    journal.lines.push_back("office clue " + type + " " + std::to_string(remaining));
  }
  void OnStageStarted(const zones::domain::StageClues& quotas) override {
    std::string line = "office stage";
    // Writes the quotas in the order the container gives them, for example "office stage dna=2
    // trace=1".
    for (const auto& [type, count] : quotas) line += " " + type + "=" + std::to_string(count);
    journal.lines.push_back(line);
  }
  void OnStageClosed() override { journal.lines.push_back("office closed"); }
  void OnPlayerLevelGained(int) override {}
  Journal& journal;
};

// Adds lines for the four case events only. The rest of the interface is left to the recording
// base class.
struct JournalUI : testing::RecordingUI {
  explicit JournalUI(Journal& journal) : journal(journal) {}
  void OnClueDelivered(const std::string& type) override { journal.lines.push_back("ui clue " + type); }
  void OnStageCompleted() override { journal.lines.push_back("ui stage completed"); }
  void OnCaseCompleted() override { journal.lines.push_back("ui case completed"); }
  void OnCaseStarted() override { journal.lines.push_back("ui case started"); }
  Journal& journal;
};

struct JournalScripts : Secondary::ITxtEventService {
  explicit JournalScripts(Journal& journal) : journal(journal) {}
  void SendEvent(const std::string& name) override { journal.lines.push_back("script " + name); }
  Journal& journal;
};

struct JournalAnalytics : core::analytics::IAnalyticsProvider {
  explicit JournalAnalytics(Journal& journal) : journal(journal) {}
  void Initialize() override {}
  void SetUserId(const std::string&) override {}
  void SetCurrencyCode(const std::string&) override {}
  void Resume() override {}
  bool SendEvent(const core::analytics::IEvent& e) override {
    // The provider receives events through their base type, and only design events have the name
    // and categories wanted here. Another kind is written as "?", and at(0) throws if a design
    // event has no category.
    const auto* design = dynamic_cast<const core::analytics::DesignEvent*>(&e);
    journal.lines.push_back("analytics " + (design ? design->Name + " " + design->Categories.at(0) : "?"));
    return true;
  }
  Journal& journal;
};

// The real emitter: scripts hear of a clue before the screens and the office board; a stage's
// end reaches the screens, then closes the office panel, then analytics.
TEST_F(DeliveryWorld, TheEmitterTellsEachReceiverInItsOrder) {
  // Uses a journal of its own. The scenes of the fixture still write to the other one, so this
  // list holds only what the real emitter passes on.
  Journal events;
  JournalUI ui(events);
  JournalZones office(events);
  JournalScripts scripts(events);
  JournalAnalytics analytics(events);
  CaseEventsEmitter real(&ui, &office, &scripts, &analytics, nullptr);
  // The fixture's factory is tied to the fake emitter, so a second one is needed. Both it and the
  // system below get the real emitter, since otherwise part of the events would go to the fake.
  CaseControllerFactory realFactory{&repository, &scenes, &stages, &real, &random};
  CasesSystem system(&realFactory, &scenes, &stages, &real, nullptr);
  repository.Add(CaseRecord("ONE", R"({"valid_levels_range":[1,1],"scenes":["A"],"stages":[
      {"clues":[{"clue":"dna","min_amount":2,"max_amount":2,"target_scenes":[0]},
                {"clue":"trace","min_amount":1,"max_amount":1,"target_scenes":[0]}]}]})"));
  // Chooses the case by id, because C is also valid at level 1 and a choice by level could return
  // either.
  system.CreateCaseById("ONE");
  // Creating a case by id tells the office its quotas but sends no "ui case started". That line
  // appears only at the end, when the follow-up case begins.
  EXPECT_EQ(events.lines, (std::vector<std::string>{"office stage dna=2 trace=1"}));
  events.lines.clear();
  system.DeliverClue("dna");
  EXPECT_EQ(events.lines, (std::vector<std::string>{"script CLUE_DELIVERED", "ui clue dna", "office clue dna 1"}));
  events.lines.clear();
  // This brings dna to 0, but one trace is still open, so the stage goes on. Completion follows
  // the total of all types and comes with the next delivery.
  system.DeliverClue("dna");
  system.DeliverClue("trace");
  const std::vector<std::string> expected = {
      "script CLUE_DELIVERED", "ui clue dna", "office clue dna 0",
      "script CLUE_DELIVERED", "ui clue trace", "office clue trace 0",
      "ui stage completed", "office closed", "analytics STAGE_COMPLETED Progress",
      "ui case completed", "analytics CASE_COMPLETED Progress"};
  ASSERT_GE(events.lines.size(), expected.size());
  // Compares only the leading lines. After them the next case starts, and its quotas depend on
  // which of the two records was drawn. The size check above must be fatal, because the range
  // built here would otherwise run past the end of a shorter list.
  EXPECT_EQ(std::vector<std::string>(events.lines.begin(), events.lines.begin() + expected.size()), expected);
  // Whichever case follows, its start is announced to the screens last, after its first stage has
  // been set up.
  EXPECT_EQ(events.lines.back(), "ui case started");
}

}  // namespace
}  // namespace zentaro::vexmoor::cases::cases
