// The banner that tells the player a save could not be written.
#include <gtest/gtest.h>

#include <string>

#include "game/save/SaveService.h"
#include "tests/ui/UIFixture.h"
#include "ui/framework/game/SaveProblemBanner.h"

namespace zentaro::vexmoor::ui::save_problem_banner_test {
namespace {

// Save service in which only the problem text matters: empty stands for saves that succeed,
// anything else is the cause of the failure. Loading and saving do nothing.
struct Saves final : core::save::ISaveService {
  void Initialize() override {}
  void Dispose() override {}
  void Load(core::save::ISaveDataEventListener*) override {}
  void Save(core::save::ISaveDataEventListener*) override {}
  void ForceSaveInRemote(core::save::ISaveDataEventListener*) override {}
  core::save::GamePersistentModelBase* PersistentModelBase() override { return nullptr; }
  core::save::GamePersistentModelBase* LastSerializedModelBase() override { return nullptr; }
  std::string LocalSaveProblem() const override { return problem; }
  std::string problem;
};

class SaveProblemBannerTest : public core::ui::testing::UIFixture {};

// Shown with the cause for as long as saves fail, gone once one is written.
TEST_F(SaveProblemBannerTest, ShowsTheCauseWhileSavesFailAndGoesWhenOneIsWritten) {
  auto& holder = Node(*canvas, "SaveProblem", {0, 0}, {1000, 40});
  // The label sits on a child, apart from the banner component. The checks look at this child, so
  // hiding the message does not require the banner's own object to be switched off.
  auto& text = holder.GetGameObject().CreateChild("Text");
  text.AddComponent<engine::ui::RectTransform>();
  auto& banner = holder.GetGameObject().AddComponent<SaveProblemBanner>();
  banner.label = &text.AddComponent<engine::ui::Text>();
  Saves saves;
  banner.SetSaveService(&saves);

  // No problem has been set yet, so the first refresh must leave the text hidden.
  banner.Refresh();
  EXPECT_FALSE(text.ActiveSelf());
  saves.problem = "the disk is full";
  banner.Refresh();
  EXPECT_TRUE(text.ActiveSelf());
  // Searches for the cause inside the text instead of comparing it whole, so the wording around it
  // can change freely.
  EXPECT_NE(banner.label.Get()->text.find("the disk is full"), std::string::npos) << banner.label.Get()->text;
  saves.problem.clear();
  banner.Refresh();
  EXPECT_FALSE(text.ActiveSelf());
}

}  // namespace
}  // namespace zentaro::vexmoor::ui::save_problem_banner_test
