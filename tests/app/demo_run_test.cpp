// The demonstration scenes, run by the built game the way a player opens them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/GameRun.h"
#include "tests/support/TempDir.h"

namespace {

using vexmoor_testing::GameRun;
using vexmoor_testing::Quoted;
using vexmoor_testing::RunGame;

// Runs the six scenes one after another, each as its own launch of the game. The checks are all
// EXPECT, so a scene that fails still lets its other checks and the later scenes run, and one pass
// reports everything that broke.
TEST(DemoRun, EachDemoSceneRunsAloneForFixedFramesAndShowsItsBehaviourInTheLog) {
  // Stays an aggregate so that the table can fill it by position. A row that stops after its lines
  // leaves withServer false, as the WalkDemo row does, while CityBuildingTest ends with true.
  struct Case {
    std::string scene;
    // Used twice: as the --frames argument, and again in the closing "Ran 600 frames" text, so a
    // run that stops early fails. It must also be long enough for the last expected line: WalkDemo
    // waits for one stamped 10.0 s.
    int frames;
    // Pieces of log text, each searched for from the start of the output. Their order in the list
    // is not checked, and a piece may stop before a part that varies, such as "walking to (".
    std::vector<std::string> lines;
    // The template examples that play against the game server have it started for them.
    bool withServer = false;
  };
  // The vector type has to be spelled out, because nested braces alone give the loop no type to
  // deduce. The temporary lives until the loop ends.
  for (const Case& c : std::vector<Case>{
           {"FSMDemo",
            600,
            {"#FSMDemo# Machine DemoFsm started", "#Input# Scripted mouse button 0",
             "#FSMDemo# LeftClick to Main", "#FSMDemo# Machine ChildFsm enabled", "#FSMDemo# MiddleClick to ChildFsm",
             "#FSMDemo# Cube colour #", "#FSMDemo# Machine ChildFsm returns CHILD_RETURNED to DemoFsm",
             "#FSMDemo# RightClick to Main", "#FSMDemo# Cube reset"}},
           {"WalkDemo",
            600,
            {"#WalkDemo# Unit_1 spawned, walking to (", "#WalkDemo# Unit_12 spawned", "#WalkDemo# Unit_12 paused",
             "#WalkDemo# Unit_12 resumed", "#WalkDemo# Unit_12 speed 5", "#WalkDemo# Unit_12 removed",
             "#WalkDemo# Unit_11 removed", "#WalkDemo# Unit_13 spawned", "#WalkDemo# [10.0 s] 11 units, ",
             " reached ("}},
           {"GachaDemo",
            60,
            {"#Gacha# Example menu with 4 prizes: gems x50, money x1200, INSPECTOR_01, TE_ITEM_BALLISTIC_GEL x5; "
             "2 cards, character INSPECTOR_01",
             "#UI# Element ExampleGachaMenu finished showing."}},
           {"TemplateExample",
            480,
            {"#Achievements# Nobody is signed in to the platform: no achievements are loaded",
             "#UI# Element ExampleMainMenu finished showing.", "#UI# Element ExampleNavigationMenu finished showing.",
             "#Input# Scripted key 1", "#UI# Menu is already somewhere in the menus stack. It can't be shown again.",
             "#UI# Added menu ExampleGachaMenu into the menus stack.",
             "#UI# Removed menu ExampleGachaMenu from the menus stack", "#UI# Added menu ExampleSalesMenu into the menus stack.",
             "#UI# Removed menu ExampleSalesMenu from the menus stack"}},
           // Headless frames run unthrottled while the player registers on the server: the
           // frames leave room for a registration slowed many times over by a busy machine.
           {"CityBuildingTest",
            72000,
            {"#Templates# The example player is registered", "#Buildings# CityBuildingMenu: ERROR: NO BUILDING SELECTED",
             "#Input# Scripted tap on TemplateDropdown/List/Item 0", "#Buildings# CityBuildingMenu: SUCCESS",
             "#Buildings# CityBuildingMenu: SUCCESS, resources collected: "},
            true},
           {"InventoryExample",
            72000,
            {"#Templates# The example player is registered",
             "#Items# SWORD-2 moved from PLAYERBASE slot 1 to EQUIPMENT slot 0",
             "#Items# MATERIAL_WOOD-2 moved from PLAYERBASE slot 0 to PLAYERBASE slot 4",
             "#Items# MATERIAL_WOOD-2 removed from PLAYERBASE slot 4"},
            true},
       }) {
    // A new folder for each scene. With a shared one, the server folder made for CityBuildingTest
    // would satisfy InventoryExample's check even if no server had started for it.
    vexmoor_testing::TempDir data;
    GameRun run = RunGame("--headless --scene " + c.scene + " --frames " + std::to_string(c.frames) + " --data-dir " +
                          Quoted(data.Path()));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("#App# Demonstration scene " + c.scene), std::string::npos) << run.output;
    for (const std::string& line : c.lines) EXPECT_NE(run.output.find(line), std::string::npos) << c.scene << ": " << line;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    // Compares two booleans, so it works both ways: a server scene must mention the game server,
    // and a scene such as FSMDemo must not. The folder check below pairs with it in the same way.
    EXPECT_EQ(run.output.find("game server") != std::string::npos, c.withServer) << c.scene;
    EXPECT_EQ(std::filesystem::exists(data / "server"), c.withServer) << c.scene;
    EXPECT_EQ(run.output.find("refused"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("#App# Ran " + std::to_string(c.frames) + " frames"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("the start-up had not completed"), std::string::npos);
  }
}

// A name has to match a listed scene as a whole. "Kernel" is a scene the game itself loads, and
// "../scenes/WalkDemo" ends in a listed name, yet both are turned away.
TEST(DemoRun, OnlyTheListedDemoScenesOpen) {
  for (const std::string& scene : {std::string("Game"), std::string("Kernel"), std::string("../scenes/WalkDemo"),
                                   std::string("Demos")}) {
    vexmoor_testing::TempDir data;
    GameRun run = RunGame("--headless --frames 2 --scene " + Quoted(scene) + " --data-dir " + Quoted(data.Path()));
    EXPECT_EQ(run.exitCode, 1) << scene;
    // The message repeats the name as it was given and then the whole list in this order, so
    // adding or reordering a demonstration scene means changing this text too, along with the
    // table above.
    EXPECT_NE(run.output.find("vexmoor: cannot start: '" + scene +
                              "' is no demonstration scene (FSMDemo, WalkDemo, GachaDemo, TemplateExample, "
                              "CityBuildingTest, InventoryExample)"),
              std::string::npos)
        << run.output;
  }
}

}  // namespace
