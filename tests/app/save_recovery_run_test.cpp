// The built game over a played folder whose save, server database or account file is damaged
// or says what the game never wrote: the player is never kept from an intact copy, every file
// refused is kept aside byte for byte, and the player is told.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "kernel/data/static/GameStaticModel.h"
#include "localserver/GameServer.h"
#include "localserver/LocalServerSettings.h"
#include "platform/prefs/Preferences.h"
#include "server/login/Login.h"
#include "tests/app/GameRun.h"
#include "tests/app/PlayedFolder.h"
#include "tests/app/RunningGame.h"
#include "tests/support/TempDir.h"
#include "ui/framework/game/VexmoorUISystem.h"

namespace {

namespace fs = std::filesystem;

using nlohmann::ordered_json;
using vexmoor_testing::FileBytes;
using vexmoor_testing::GameRun;
using vexmoor_testing::ProgressOf;
using vexmoor_testing::Quoted;
using vexmoor_testing::ReadSaveDocument;
using vexmoor_testing::RunGame;

bool Has(const GameRun& run, const std::string& text) { return run.output.find(text) != std::string::npos; }

// A save file that reads as a document but says what the game never wrote: the file is kept
// aside as it was, under a name no earlier one holds, the server's copy is played with all it
// held, and the player is told.
TEST(SaveRecoveryRun, ASaveTheGameCannotTakeIsKeptAsideAsItWasAndTheServerCopyIsPlayed) {
  struct Case {
    const char* name;
    std::function<void(ordered_json&)> damage;
    const char* why;     // what the log says of the refused file
    int keptBefore = 0;  // files earlier starts kept aside
  };
  const Case cases[] = {
      {"a save time of 0", [](ordered_json& d) { d["timestamp"] = 0; }, "holds no save time (0)"},
      {"a save time below zero", [](ordered_json& d) { d["timestamp"] = -5; }, "holds no save time (-5)"},
      {"a city level of 10^9", [](ordered_json& d) { d["cityLevel"] = 1000000000; },
       "city level \"1000000000\" is not in the game data"},
      {"a city level of -5", [](ordered_json& d) { d["cityLevel"] = -5; }, "city level \"-5\" is not in the game data"},
      {"a case id that is a number", [](ordered_json& d) { d["cases"]["currentCase"]["id"] = 3; },
       "case \"3\" is not in the game data"},
      {"a tier id that is a number", [](ordered_json& d) { d["improvements"]["tiers"][0]["tierId"] = 7; },
       "improvement tier of zone LAB_DNA \"7\" is not in the game data"},
      {"a clue id that is true", [](ordered_json& d) { d["clues"]["currentClues"].begin().value()["id"] = true; },
       "names itself \"True\""},
      {"a scene id that is null", [](ordered_json& d) { d["scenes"]["scenes"].begin().value()["id"] = nullptr; },
       "names itself \"\""},
      {"a zone level of -3", [](ordered_json& d) { d["zones"]["zones"]["LAB_DNA"]["level"] = -3; },
       "the level of zone LAB_DNA -3 is outside 0.."},
      {"the 1,001st save kept aside", [](ordered_json& d) { d["timestamp"] = 0; }, "holds no save time (0)", 1000},
  };
  const fs::path played = vexmoor_testing::PlayedFolder();
  const ordered_json intact = ReadSaveDocument(played / "vexmoor.sav");
  ASSERT_TRUE(intact.is_object());
  ASSERT_FALSE(intact["clues"]["currentClues"].empty()) << "the played game has clues";
  ASSERT_FALSE(intact["scenes"]["scenes"].empty()) << "and a case's scenes";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vexmoor_testing::TempDir data;
    vexmoor_testing::CopyFolder(played, data.Path());
    auto aside = [&](int n) { return data / ("vexmoor.sav.unreadable" + (n ? "." + std::to_string(n) : std::string())); };
    // Written plainly: a thousand synced writes would only make the test wait for the disk.
    for (int n = 0; n < c.keptBefore; ++n) std::ofstream(aside(n), std::ios::binary) << "kept " << n;
    ordered_json damaged = intact;
    c.damage(damaged);
    const std::string bytes = vexmoor_testing::SaveBytes(damaged);
    ASSERT_TRUE(engine::AtomicWriteFile(data / "vexmoor.sav", bytes));

    const GameRun run = RunGame("--headless --seconds 2 --data-dir " + Quoted(data.Path()));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Has(run, c.why)) << run.output;
    EXPECT_FALSE(Has(run, "#Save# Loaded save data from local file")) << run.output;
    EXPECT_TRUE(Has(run, "#Save# Loaded save data from remote S3.")) << run.output;
    EXPECT_EQ(FileBytes(aside(c.keptBefore)), bytes) << "kept aside as it was";
    for (int n = 0; n < c.keptBefore; ++n) ASSERT_EQ(FileBytes(aside(n)), "kept " + std::to_string(n)) << n;
    for (const std::string& told : {"#UI# The player is told: UI_NOTICE_SAVE_KEPT_ASIDE " + aside(c.keptBefore).string(),
                                    std::string("#UI# The player is told: UI_NOTICE_PLAYED_SERVER_COPY")})
      EXPECT_TRUE(Has(run, told)) << told << "\n" << run.output;
    vexmoor_testing::ExpectNothingLost(ProgressOf(ReadSaveDocument(data / "vexmoor.sav")), ProgressOf(intact));
  }
}

// A spin available for a while holds a time left below zero (the tick does not stop at zero,
// and a long frame, such as the return from a long absence, goes far past it): the save that
// holds one is the game's own, and is played.
TEST(SaveRecoveryRun, ASaveWhoseSpinWasAvailableForAWhileIsPlayed) {
  const fs::path played = vexmoor_testing::PlayedFolder();
  ordered_json document = ReadSaveDocument(played / "vexmoor.sav");
  ASSERT_TRUE(document.is_object());
  ASSERT_TRUE(document["spins"]["spins"].contains("VIDEO_SPIN")) << document["spins"].dump();
  document["spins"]["spins"]["VIDEO_SPIN"]["timeLeft"] = -14081.6;
  vexmoor_testing::TempDir data;
  vexmoor_testing::CopyFolder(played, data.Path());
  ASSERT_TRUE(engine::AtomicWriteFile(data / "vexmoor.sav", vexmoor_testing::SaveBytes(document)));

  const GameRun run = RunGame("--headless --seconds 2 --data-dir " + Quoted(data.Path()));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(Has(run, "#Save# Loaded save data from local file")) << run.output;
  EXPECT_FALSE(Has(run, "can't be read")) << run.output;
  EXPECT_FALSE(fs::exists(data / "vexmoor.sav.unreadable"));
}

// With the embedded server's database gone, emptied or damaged, or the account file damaged,
// nothing can log the stored player in: a new player is registered at once and the local save
// is played under it, with all it held. What could not be used is kept aside as it was.
TEST(SaveRecoveryRun, AStartThatCannotLogTheStoredPlayerInPlaysTheLocalSaveUnderANewPlayer) {
  const std::string database = "server/vexmoor-server.db";
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
    const char* told;
    std::string keptAside;  // the damaged file, kept aside as "<file>.unreadable"; empty: none
  };
  const Case cases[] = {
      {"the server's database removed", [&](const fs::path& d) { fs::remove(d / database); },
       "UI_NOTICE_SERVER_FORGOT_PLAYER", ""},
      {"the server's database emptied", [&](const fs::path& d) { ASSERT_TRUE(engine::AtomicWriteFile(d / database, "")); },
       "UI_NOTICE_SERVER_FORGOT_PLAYER", ""},
      {"the server's database damaged",
       [&](const fs::path& d) {
         std::string bytes = FileBytes(d / database);
         ASSERT_GT(bytes.size(), 8192u);
         // Past its header, the first page (the tables' list) is overwritten.
         for (size_t i = 100; i < 4096; ++i) bytes[i] = '\x5a';
         ASSERT_TRUE(engine::AtomicWriteFile(d / database, bytes));
       },
       "UI_NOTICE_SERVER_RECORDS_KEPT_ASIDE", database},
      {"the account file damaged",
       [](const fs::path& d) { ASSERT_TRUE(engine::AtomicWriteFile(d / "account.json", "{\"lpid\": \"\x01")); },
       "UI_NOTICE_ACCOUNT_KEPT_ASIDE", "account.json"},
  };
  const fs::path played = vexmoor_testing::PlayedFolder();
  const ordered_json intact = ReadSaveDocument(played / "vexmoor.sav");
  ASSERT_TRUE(intact.is_object());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vexmoor_testing::TempDir data;
    vexmoor_testing::CopyFolder(played, data.Path());
    const std::string account = FileBytes(data / "account.json");
    c.damage(data.Path());
    const std::string damaged = c.keptAside.empty() ? std::string() : FileBytes(data / c.keptAside);

    const GameRun run = RunGame("--headless --seconds 2 --data-dir " + Quoted(data.Path()));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Has(run, "/index.php/User/Register")) << run.output;
    EXPECT_TRUE(Has(run, "#Save# Loaded save data from local file")) << run.output;
    EXPECT_TRUE(Has(run, std::string("#UI# The player is told: ") + c.told)) << run.output;
    if (!c.keptAside.empty()) {
      const fs::path aside = data / (c.keptAside + ".unreadable");
      EXPECT_EQ(FileBytes(aside), damaged) << "kept aside as it was";
      EXPECT_TRUE(Has(run, std::string("#UI# The player is told: ") + c.told + " " + aside.string()))
          << "the player is told where\n" << run.output;
    } else {
      // The account the new player replaces is kept too.
      EXPECT_EQ(FileBytes(data / "account.json.replaced"), account);
    }
    vexmoor_testing::ExpectNothingLost(ProgressOf(ReadSaveDocument(data / "vexmoor.sav")), ProgressOf(intact));
    // The next start logs the new player in and plays on.
    const GameRun next = RunGame("--headless --seconds 1 --data-dir " + Quoted(data.Path()));
    ASSERT_EQ(next.exitCode, 0) << next.output;
    EXPECT_FALSE(Has(next, "/index.php/User/Register")) << next.output;
    EXPECT_FALSE(Has(next, "The player is told")) << next.output;
  }
}

}  // namespace

namespace {

// An outside server that does not know the stored player: the login-error popup says so and
// offers a new player, whom only the player's press registers; the saved bureau is played
// under it, and the banner over the bureau says what happened until the player closes it.
TEST(SaveRecoveryUi, AnOutsideServerThatDoesNotKnowThePlayerIsAskedForANewPlayerOnlyByThePlayer) {
  vexmoor_testing::TempDir data;
  vexmoor_testing::CopyFolder(vexmoor_testing::PlayedFolder(), data.Path());
  const ordered_json intact = ReadSaveDocument(data / "vexmoor.sav");
  ASSERT_TRUE(intact.is_object());
  const std::string account = FileBytes(data / "account.json");
  const std::string storedId = engine::JsonFilePreferences(data / "account.json").GetString("lpid");
  ASSERT_FALSE(storedId.empty());
  // A server of its own, which never saw this player.
  vexmoor_testing::TempDir elsewhere;
  std::string error;
  auto settings = zentaro::localserver::LocalServerSettings::Load(zentaro::localserver::DefaultSettingsDir(),
                                                                  elsewhere.Path(), error);
  ASSERT_TRUE(settings) << error;
  zentaro::localserver::GameServer outside(std::move(*settings));
  ASSERT_TRUE(outside.Open(error) && outside.Start(0, error)) << error;

  engine::JsonFilePreferences preferences(data / "prefs.json");
  engine::JsonFilePreferences accountFile(data / "account.json");
  engine::SplitPreferences split(preferences, accountFile,
                                 {zentaro::core::data::StaticModelCore::kLocalUserIdKey,
                                  zentaro::core::networking::CallUserRegisterLoginBase::kInstallSecretKey});
  vexmoor_testing::RunningGame run(&data, &split, 0, outside.BaseUrl());
  ASSERT_TRUE(run.started);
  ASSERT_TRUE(run.engine.Scenes().LoadScene("Kernel", engine::eLoadSceneMode::Single));

  const std::string newPlayer = "LoginErrorPopup/NewPlayerButton";
  ASSERT_TRUE(run.StepUntil([&] { return run.driver.CanTap(newPlayer); })) << run.driver.LastRefusal();
  EXPECT_NE(run.driver.Label("LoginErrorPopup/Message").find("does not know the player stored on this computer"),
            std::string::npos)
      << run.driver.Label("LoginErrorPopup/Message");
  EXPECT_TRUE(run.driver.CanTap("LoginErrorPopup/RetryButton"));
  run.Seconds(3.0f);
  EXPECT_FALSE(run.Playing()) << "nobody is registered unasked";
  EXPECT_EQ(FileBytes(data / "account.json"), account);

  ASSERT_TRUE(run.TapWhenShown(newPlayer)) << run.driver.LastRefusal();
  ASSERT_TRUE(run.StepUntil([&] { return run.Playing(); }));
  EXPECT_EQ(FileBytes(data / "account.json.replaced"), account) << "the replaced account is kept";
  EXPECT_NE(engine::JsonFilePreferences(data / "account.json").GetString("lpid"), storedId)
      << "the new player's account is stored";

  // The banner over the bureau, under the popups that open by themselves at a start, which
  // a player goes through first: the welcome back, the sale, and a stage the saved game left
  // pending, with the tutorial that speaks over its popup.
  const std::string close = "PlayerNotices/PlayerNoticeCloseButton";
  ASSERT_TRUE(run.StepUntil([&] {
    for (const char* popup : {"WelcomeBackMenu/ContinueButton", "SaleMenu/CloseButton", "DialogPopup/DialogBackgroundButton"})
      if (run.driver.CanTap(popup)) (void)run.driver.Tap(popup);
    run.ContinueCasePopups();
    // Each popup closed shows the main menu again, which may open the next.
    auto* ui = run.InGame<zentaro::vexmoor::ui::VexmoorUISystem>();
    auto* tutorials = run.InGame<zentaro::tutorial::ITutorialsSystem>();
    const bool settled = ui && ui->MenusStack().empty() && ui->MainMenu() && ui->MainMenu()->IsVisible &&
                         !ui->MainMenu()->IsTransitioning && tutorials && !tutorials->IsAnyTutorialRunning();
    return settled && run.driver.CanTap(close);
  })) << run.driver.LastRefusal();
  EXPECT_NE(run.driver.Label("PlayerNoticeText").find("You play as a new player now"), std::string::npos)
      << run.driver.Label("PlayerNoticeText");
  ASSERT_TRUE(run.TapWhenShown(close)) << run.driver.LastRefusal();
  run.Seconds(0.5f);
  EXPECT_FALSE(run.driver.IsActive("PlayerNoticePanel"));

  // The bureau saved under the new player (the main menu's show saves) holds all the saved one
  // did.
  ASSERT_TRUE(run.StepUntil([&] {
    const ordered_json saved = ReadSaveDocument(data / "vexmoor.sav");
    return saved.is_object() && saved["timestamp"] > intact["timestamp"];
  }));
  vexmoor_testing::ExpectNothingLost(ProgressOf(ReadSaveDocument(data / "vexmoor.sav")), ProgressOf(intact));
  outside.Stop();
}

}  // namespace
