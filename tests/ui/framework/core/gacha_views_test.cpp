// The prize views: which prize ids name a resource, and the example menu's cards.
#include "vexmoor/SourcePaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "kernel/scenes/KernelTasks.h"
#include "platform/canvas/CanvasComponents.h"
#include "platform/canvas/Graphics.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/Painter.h"
#include "platform/render/RenderState.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"
#include "platform/tween/TweenComponents.h"
#include "tests/support/LogLines.h"
#include "tests/support/TempDir.h"
#include "ui/framework/core/CoreUIComponents.h"
#include "ui/framework/core/GachaViews.h"

namespace zentaro::core::ui::gacha_views_test {
namespace {

// Thirty steps of this length make half a second, the time the example menu gets below to show and
// again to hide.
constexpr float kFrame = 1.0f / 60.0f;

using Lines = ::vexmoor::testing::LogLines;

bool Contains(const Lines& log, const std::string& part) {
  return std::any_of(log.lines.begin(), log.lines.end(),
                     [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

GachaPrizesModel Prize(const std::string& type, const std::string& json, int value, bool highlight = false) {
  GachaPrizesModel prize;
  prize.type = type;
  prize.json = json;
  prize.value = value;
  prize.highlight = highlight;
  return prize;
}

// Runs before a scene is loaded or a prize resource is read, because resource files name their
// components by string, such as "SpriteRenderer" in the files HostileRig writes.
void Register(engine::Engine& engine) {
  engine::tween::RegisterTweenComponents(engine.Components());
  engine::physics::RegisterPhysicsComponents(engine.Components());
  engine::RegisterRenderComponents(engine.Components());
  engine::ui::RegisterCanvasComponents(engine.Components(), engine.GetResources());
  RegisterCoreUIComponents(engine.Components(), engine.GetResources());
  RegisterKernelTaskComponents(engine.Components());
  RegisterGachaViewComponents(engine.Components(), engine.GetResources());
}

TEST(PrizeIds, OnlyLettersDigitsAndUnderscoreNameAResourceInThePrizeFolder) {
  struct Case {
    std::string id;
    bool safe;
  };
  // The length limit is inclusive: kMaxPrizeIdLength letters pass and one more fails. The id with
  // a zero byte is built with an explicit length of 5; without it the string would stop at "ge",
  // which is letters alone and would pass.
  for (const Case& c : std::vector<Case>{
           {"gems", true},
           {"INSPECTOR_01", true},
           {std::string(kMaxPrizeIdLength, 'a'), true},
           {"", false},
           {"../x", false},
           {"..", false},
           {"a/b", false},
           {"/etc/passwd", false},
           {"a\\b", false},
           {"a.b", false},
           {"a b", false},
           {"gems\n", false},
           {std::string("ge\0ms", 5), false},
           {"ni\xC3\xB1o", false},
           {"\xEF\xBC\xA1", false},
           {std::string(kMaxPrizeIdLength + 1, 'a'), false},
           {std::string(100000, 'a'), false},
       }) {
    // Cut to 40 characters so that a failure on the 100000-letter id stays readable.
    EXPECT_EQ(IsSafePrizeId(c.id), c.safe) << c.id.substr(0, 40);
    // Made anew for each case and after the IsSafePrizeId call, so the count of one below covers
    // just what PrizeResourcePath logs.
    Lines log;
    auto path = PrizeResourcePath(c.id, "Icon");
    EXPECT_EQ(path.has_value(), c.safe);
    if (c.safe) {
      EXPECT_EQ(*path, "Gacha/Prizes/" + c.id + "Icon");
    } else {
      ASSERT_EQ(log.lines.size(), 1u);
      EXPECT_LT(log.lines[0].size(), 200u) << "a long id is cut short in the log";
      // Ids with a newline, a zero byte or UTF-8 bytes must not reach the log raw. Where char is
      // signed, a byte such as 0xC3 is negative and fails the lower bound; where it is unsigned,
      // it fails the upper one.
      for (char ch : log.lines[0]) EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << "the log line stays printable";
    }
  }
}

// A resources folder with pictures inside and outside the prize folder.
struct HostileRig : ::testing::Test {
  // Declared before the engine and so destroyed after it: the engine's paths point into this
  // folder for as long as the engine lives.
  vexmoor_testing::TempDir dir;
  std::unique_ptr<engine::Engine> engine;

  // Writes a resource with one object P whose SpriteRenderer names the picture; the picture file
  // itself is not created. The temporary stream closes at the end of its statement, so the file is
  // complete when Write returns.
  void Write(const std::filesystem::path& relative, const std::string& picture) {
    std::filesystem::create_directories((dir / relative).parent_path());
    std::ofstream(dir / relative) << R"({"objects": [{"name": "P", "components": [{"type": "SpriteRenderer", "fields": {"sprite": ")" +
                                        picture + R"("}}]}]})";
  }
  // The three files besides okIcon are what the bad ids would reach if they were simply joined to
  // the folder: "../x" leads to Gacha/xIcon.json, "../../x" to xIcon.json and "a/b" to
  // Gacha/Prizes/a/bIcon.json. Since they exist, an empty icon means a refusal and not a missing
  // file.
  HostileRig() {
    Write("Gacha/Prizes/okIcon.json", "ok.png");
    Write("Gacha/xIcon.json", "outside.png");
    Write("Gacha/Prizes/a/bIcon.json", "nested.png");
    Write("xIcon.json", "root.png");
    engine = std::make_unique<engine::Engine>(
        engine::EngineOptions(std::make_shared<engine::ManualClock>(), dir.Path(), dir.Path()));
    Register(*engine);
  }
};

TEST_F(HostileRig, AnIconViewLoadsOnlyASafeIdAndStillShowsTheAmount) {
  auto& object = engine->Scenes().CreateScene("Views").CreateObject("Card");
  auto& image = object.AddComponent<engine::ui::Image>();
  auto& label = object.CreateChild("Amount").AddComponent<engine::ui::Text>();
  auto& view = object.AddComponent<IconGachaView>();
  view.image = engine::WeakRef<engine::ui::Image>(&image);
  view.amountLabel = engine::WeakRef<engine::ui::Text>(&label);

  // The id "ok" becomes the path Gacha/Prizes/okIcon, and the sprite's name is that of ok.png
  // without the extension.
  view.Setup(Prize("RESOURCES", "ok", 7));
  ASSERT_NE(view.icon, nullptr);
  EXPECT_EQ(view.icon->name, "ok");
  EXPECT_EQ(image.sprite, view.icon);

  for (const std::string& hostile : {std::string("../x"), std::string("../../x"), std::string("a/b"), std::string(""),
                                     std::string(300, 'z'), std::string("\xC3\xA9t\xC3\xA9")}) {
    Lines log;
    // Cleared in each round, so that a picture left from the good id or an earlier round can't
    // hide or fake a result.
    view.icon = nullptr;
    image.sprite = nullptr;
    view.Setup(Prize("RESOURCES", hostile, 12));
    EXPECT_EQ(view.icon, nullptr) << hostile.substr(0, 20);
    EXPECT_EQ(image.sprite, nullptr);
    EXPECT_TRUE(Contains(log, "#Gacha# Refused the prize id")) << hostile.substr(0, 20);
    EXPECT_EQ(label.text, "12") << "the amount is shown whatever the picture";
  }
}

TEST_F(HostileRig, ACharacterViewInstantiatesNothingForAHostileId) {
  auto& object = engine->Scenes().CreateScene("Views").CreateObject("Character");
  auto& view = object.AddComponent<CharacterGachaView>();
  Lines log;
  // A character's path is the id with no Icon suffix, so this one would lead to Gacha/xIcon.json,
  // which the rig did write. That is also why the good id in this test is "okIcon".
  view.Setup(Prize("CHARACTERS", "../xIcon", 1));
  EXPECT_EQ(view.Character(), nullptr);
  EXPECT_TRUE(object.Children().empty());
  view.Setup(Prize("CHARACTERS", "okIcon", 1));
  ASSERT_NE(view.Character(), nullptr) << "a safe id inside the folder";
  EXPECT_EQ(view.Character()->GetTransform().Parent(), &object.GetTransform());
  // This id passes the character check but has no file, so the complaint comes from the resource
  // lookup and not from the id check.
  view.Setup(Prize("CHARACTERS", "missing", 1));
  EXPECT_TRUE(Contains(log, "Unable to find Gacha/Prizes/missing in resources"));
}

struct ShippedExample : ::testing::Test {
  engine::Engine engine{engine::EngineOptions(std::make_shared<engine::ManualClock>(),
                                              std::filesystem::path(VEXMOOR_SOURCE_DATA_DIR) / "resources",
                                              std::filesystem::path(VEXMOOR_SOURCE_DATA_DIR) / "scenes")};
  ShippedExample() {
    // The default tween manager is shared by the tests of one process; tweens left over from an
    // earlier one would otherwise run on during these frames.
    engine::tween::TweenManager::Default().KillAll();
    Register(engine);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
};

TEST_F(ShippedExample, TheMenuLaysThePrizeListOutAsCardsAndACharacterAndClearsThemWhenHidden) {
  Lines log;
  ASSERT_TRUE(engine.Scenes().LoadScene("GachaDemo", engine::eLoadSceneMode::Single));
  Frames(30);
  auto* menu = engine.Scenes().FindObjectOfType<ExampleGachaMenu>();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->IsVisible);
  EXPECT_TRUE(menu->previewCamera.Get()->Enabled()) << "on while shown";
  // Four prizes split into two cards, one character and one token prize that gets no view.
  ASSERT_EQ(menu->Prizes().size(), 4u);

  std::vector<IconGachaView*> cards = menu->IconsCreated();
  ASSERT_EQ(cards.size(), 2u) << "one card per resource; the token prize has no view";
  const std::vector<engine::GameObject*> inGrid = menu->iconsGrid.Get()->Children();
  ASSERT_EQ(inGrid.size(), 2u);
  EXPECT_EQ(inGrid[0], &cards[0]->GetGameObject()) << "in the list's order";
  EXPECT_EQ(cards[0]->amountLabel.Get()->text, "50");
  EXPECT_EQ(cards[1]->amountLabel.Get()->text, "1200");
  ASSERT_NE(cards[0]->icon, nullptr);
  EXPECT_EQ(cards[0]->icon->name, "gems");
  EXPECT_EQ(cards[1]->icon->name, "money");
  EXPECT_EQ(cards[0]->image.Get()->color, cards[0]->highlightColor) << "highlighted";
  EXPECT_NE(cards[1]->image.Get()->color, cards[1]->highlightColor);

  CharacterGachaView* character = menu->CharacterCreated();
  ASSERT_NE(character, nullptr);
  ASSERT_NE(character->Character(), nullptr);
  EXPECT_EQ(character->Character()->Name(), "INSPECTOR_01");
  EXPECT_EQ(character->GetGameObject().GetTransform().Parent(), &menu->characterPlaceholder.Get()->GetTransform());
  EXPECT_TRUE(Contains(log, "#Gacha# Example menu with 4 prizes: gems x50, money x1200, INSPECTOR_01, "
                           "TE_ITEM_BALLISTIC_GEL x5; 2 cards, character INSPECTOR_01"));
  // Failed resource lookups start with these words, so their absence shows that the prizes'
  // pictures and the character were found.
  EXPECT_FALSE(Contains(log, "Unable to"));

  // Hiding has to take the created views away, not just make them invisible: the checks below want
  // the lists, the grid and the placeholder empty.
  menu->Hide().Play();
  Frames(30);
  EXPECT_FALSE(menu->IsVisible);
  EXPECT_FALSE(menu->previewCamera.Get()->Enabled());
  EXPECT_TRUE(menu->IconsCreated().empty());
  EXPECT_EQ(menu->CharacterCreated(), nullptr);
  EXPECT_TRUE(menu->iconsGrid.Get()->Children().empty());
  EXPECT_TRUE(menu->characterPlaceholder.Get()->Children().empty());
  // Searches the scenes by name, which would still find a character that was only detached from
  // its placeholder.
  EXPECT_EQ(engine.Scenes().FindObject("INSPECTOR_01"), nullptr);
}

}  // namespace
}  // namespace zentaro::core::ui::gacha_views_test
