/*
 * Drives the hiring system from its public calls down to fakes for the records, the save service
 * and the views. The fixture fills the records and starts the system; a test then hires by id or
 * loads a saved list, and reads the effect in three places: the number of saves, the list of
 * states a view was told to show, and the bonus totals per type. Views join through
 * InitializeScene, which may come before or after a hire, so both orders are covered.
 */
#include <gtest/gtest.h>

#include "economy/managers/Managers.h"
#include "game/save/SaveService.h"

namespace zentaro::vexmoor::economy::managers {
namespace {

struct Records : Secondary::IManagerStaticModelsService {
  std::vector<std::pair<std::string, ManagerStaticModel>> all;
  // The id is copied into both the key and the record, so it must not be moved; the type is used
  // once and can be.
  void Add(std::string id, std::string type, float value) { all.push_back({id, {id, std::move(type), "GLOBAL", value}}); }
  // Hands the caller a copy of its own, so changing the result leaves the list as it was. With a
  // duplicate id the first entry added wins.
  std::unique_ptr<ManagerStaticModel> FindManagerStaticModel(const std::string& id) override {
    for (auto& [key, record] : all)
      if (key == id) return std::make_unique<ManagerStaticModel>(record);
    return nullptr;
  }
  std::vector<std::pair<std::string, ManagerStaticModel>> GetManagerStaticModels() override { return all; }
};

struct Saves : core::save::ISaveService {
  void Initialize() override {}
  void Dispose() override {}
  void Load(core::save::ISaveDataEventListener*) override {}
  void Save(core::save::ISaveDataEventListener* listener) override {
    ++saves;
    // The system saves without asking to be called back. The check sits inside the fake, so it
    // covers every hire in these tests.
    EXPECT_EQ(listener, nullptr);
  }
  void ForceSaveInRemote(core::save::ISaveDataEventListener*) override {}
  core::save::GamePersistentModelBase* PersistentModelBase() override { return nullptr; }
  core::save::GamePersistentModelBase* LastSerializedModelBase() override { return nullptr; }
  int saves = 0;
};

// The id is what ties a view to its record. The calls are kept in order rather than as a last
// state, so that showing the same state twice is noticed.
struct View : Secondary::IManagerView {
  explicit View(std::string id) : id(std::move(id)) {}
  std::string GetId() override { return id; }
  void ShowUnlocked() override { shown.push_back("unlocked"); }
  void ShowLocked() override { shown.push_back("locked"); }
  std::string id;
  std::vector<std::string> shown;
};

struct Views : Secondary::IManagersView {
  void Initialize() override {}
  void Dispose() override {}
  std::vector<Secondary::IManagerView*> GetManagerViews() override { return views; }
  // Plain pointers without ownership: the views are locals of the test.
  std::vector<Secondary::IManagerView*> views;
};

class ManagersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    records.Add("OFF_A", "OFFLINE", 1.5f);
    records.Add("OFF_B", "OFFLINE", 2.0f);
    records.Add("INC_A", "INCOME", 0.1f);
    records.Add("INC_B", "INCOME", 0.2f);
    records.Add("INC_C", "INCOME", 0.3f);
    // Differs from INCOME by case alone, so it would add 5 to the income sums if types were
    // compared loosely.
    records.Add("ODD", "Income", 5.0f);
    records.Add("LAB_A", "LAB_PROCESSING_SPEED", 1.0f);
    records.Add("LAB_B", "LAB_PROCESSING_SPEED", 1.0f);
    records.Add("LAB_BIG", "LAB_PROCESSING_SPEED", 16777216.0f);
    system.Initialize();
  }
  // Members are built in this order and destroyed in reverse, so what the service and the system
  // point to exists before them and outlives them.
  Records records;
  Saves saves;
  ManagersServiceEventListener listener;
  ManagersService service{&records, &saves, &listener};
  ManagersSystem system{&service, &records};
};

TEST_F(ManagersTest, HiringTwiceHiresOnceSavesOnceAndShowsTheViewOnce) {
  View view("OFF_A");
  Views views;
  views.views = {&view};
  system.InitializeScene(views);
  // Joining the scene already shows the present state, hence one entry before any hire.
  EXPECT_EQ(view.shown, (std::vector<std::string>{"locked"}));

  system.HireManager("OFF_A");
  // The repeat must leave no trace: no second save, no second count and no second "unlocked".
  system.HireManager("OFF_A");
  EXPECT_EQ(saves.saves, 1);
  EXPECT_EQ(service.TotalManagerHired(), 1);
  EXPECT_EQ(view.shown, (std::vector<std::string>{"locked", "unlocked"}));

  system.HireManager("NOBODY");
  EXPECT_EQ(saves.saves, 1) << "an id without a record hires nothing";
}

TEST_F(ManagersTest, BonusesAddUpByTypeAndATypeInAnotherCaseNeverCounts) {
  system.HireManager("OFF_A");
  system.HireManager("OFF_B");
  system.HireManager("ODD");
  EXPECT_FLOAT_EQ(system.GetUnlockedManagerBonusByType(eManagerType::OFFLINE), 3.5f);
  EXPECT_EQ(system.GetUnlockedManagerCountByType(eManagerType::OFFLINE), 2);
  // ODD was hired with a value of 5, yet the hired sum stays 0 and the maximum stays 0.1 + 0.2 +
  // 0.3 = 0.6.
  EXPECT_FLOAT_EQ(system.GetUnlockedManagerBonusByType(eManagerType::INCOME), 0.0f);
  EXPECT_FLOAT_EQ(system.GetManagerMaxBonusByType(eManagerType::INCOME), 0.6f);
  EXPECT_TRUE(system.HasAllManagersOfType(eManagerType::OFFLINE));
}

TEST_F(ManagersTest, AllOfATypeIsTheirIdsNotTheirSums) {
  system.HireManager("INC_A");
  EXPECT_FALSE(system.HasAllManagersOfType(eManagerType::INCOME));
  // Hired in another order than the records are listed, which must make no difference.
  system.HireManager("INC_C");
  system.HireManager("INC_B");
  EXPECT_TRUE(system.HasAllManagersOfType(eManagerType::INCOME));

  // Hired big one first, each 1 is lost in single precision: the sums differ, yet all are hired.
  system.HireManager("LAB_BIG");
  system.HireManager("LAB_A");
  system.HireManager("LAB_B");
  // Hired order gives 16777216 + 1 + 1 = 16777216, as a float of that size moves in steps of 2.
  // Record order gives 1 + 1 + 16777216 = 16777218. Comparing sums would therefore call a complete
  // set incomplete.
  EXPECT_NE(system.GetUnlockedManagerBonusByType(eManagerType::LAB_PROCESSING_SPEED),
            system.GetManagerMaxBonusByType(eManagerType::LAB_PROCESSING_SPEED));
  EXPECT_TRUE(system.HasAllManagersOfType(eManagerType::LAB_PROCESSING_SPEED));
  // With no records of the type there is nothing left to hire, so the answer is true.
  EXPECT_TRUE(system.HasAllManagersOfType(eManagerType::NO_ADS)) << "no manager of the type in the data";
}

TEST_F(ManagersTest, ASavedHireShowsUnlockedOnceTheSceneRegistersAndDisposeLocksEveryView) {
  ManagersSystemPersistentData saved;
  saved.model = std::make_shared<ManagerServicePersistentModel>();
  // GONE has no record: it adds no bonus, but it stays in the hired list and is written out again
  // below.
  saved.model->unlockedManagers = {"INC_B", "GONE"};
  // Loaded before any view is known, so the view's first call must already be "unlocked", with no
  // "locked" ahead of it.
  system.LoadPersistentData(&saved);
  EXPECT_TRUE(system.HasManager("INC_B"));
  EXPECT_FLOAT_EQ(system.GetUnlockedManagerBonusByType(eManagerType::INCOME), 0.2f) << "unknown ids are skipped";

  View hired("INC_B"), other("INC_A");
  Views views;
  views.views = {&hired, &other};
  system.InitializeScene(views);
  EXPECT_EQ(hired.shown, (std::vector<std::string>{"unlocked"}));
  EXPECT_EQ(other.shown, (std::vector<std::string>{"locked"}));
  EXPECT_EQ(system.GeneratePersistentData().model->unlockedManagers, (std::vector<std::string>{"INC_B", "GONE"}));

  system.Dispose();
  EXPECT_EQ(hired.shown.back(), "locked");
  EXPECT_FALSE(system.HasManager("INC_B"));

  // Neither a null record nor one without a model may crash or bring back a hire after the
  // dispose.
  system.LoadPersistentData(nullptr);
  ManagersSystemPersistentData empty;
  system.LoadPersistentData(&empty);
  EXPECT_EQ(service.TotalManagerHired(), 0);
}

}  // namespace
}  // namespace zentaro::vexmoor::economy::managers
