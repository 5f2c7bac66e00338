// The dialog's characters on the shipped popup: portraits that come in, move, lose the focus,
// mirror and leave, and the displayers that film the shipped figures into them.
#include "tests/scripts/DialogFixture.h"

#include "platform/render/Shapes.h"

namespace zentaro::dialog::testing {
namespace {

using widgets::DialogCharacterWidget;

// Opens the dialog popup, runs CHARACTER lines or service calls against it and reads back what the
// portraits became: place, scale, tint, sibling order, lit expression and filmed pixels. SetUp
// shows the dialog and lets half a second pass, so the tests begin with the popup open. A test
// then runs a script, lets enough time pass for its lines to end and looks portraits up by
// character id. Comparing a widget pointer kept from earlier with a fresh lookup tells a reused
// portrait from a new one.
class DialogCharactersTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    Run("DIALOG SHOW");
    Seconds(0.5f);
  }
  DialogCharacterWidget* Portrait(const std::string& id) const { return Characters().ActiveWidget(id); }
  engine::Vector2 Position(const DialogCharacterWidget* w) const {
    return w->GetGameObject().GetComponent<engine::ui::RectTransform>()->anchoredPosition;
  }
  engine::Vector3 Scale(const DialogCharacterWidget* w) const { return w->GetGameObject().GetTransform().LocalScale(); }
  engine::Vector2 Point(const std::string& name) const {
    return driver.Find(name)->GetComponent<engine::ui::RectTransform>()->anchoredPosition;
  }
  engine::Color Tint(const DialogCharacterWidget* w) const { return w->GetGameObject().GetComponent<engine::ui::RawImage>()->color; }
  // Counted among the parent's children: the last child is in front and index 0 is behind the
  // others.
  int SiblingIndex(const DialogCharacterWidget* w) const {
    const auto& siblings = w->GetGameObject().Parent()->Children();
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), &w->GetGameObject()) - siblings.begin());
  }
  // The expressions a displayer's model has switched on.
  std::vector<std::string> ShownExpressions(const DialogCharacterWidget* w, const std::string& id) const {
    // Body is left out because it is not an expression. A character whose id names no child of the
    // displayer, or whose visuals are all off, gives an empty list.
    std::vector<std::string> out;
    for (engine::GameObject* child : w->Displayer()->GetGameObject().Children())
      if (child->Name() == id)
        for (engine::GameObject* visual : child->Children())
          if (visual->ActiveSelf() && visual->Name() != "Body") out.push_back(visual->Name());
    return out;
  }
  // How many pixels of the portrait's texture the camera covered.
  int FilmedPixels(const DialogCharacterWidget* w) const {
    // The cameras have to render first, or the pixels read below could be those of an earlier
    // frame.
    engine::RenderCameraTextures(engine.Scenes());
    const auto& image = w->Displayer()->RenderTexture()->Image();
    // The top eight bits are the alpha, so a pixel counts as soon as it isn't fully transparent.
    return static_cast<int>(std::count_if(image.pixels.begin(), image.pixels.end(), [](uint32_t p) { return (p >> 24) != 0; }));
  }
};

TEST_F(DialogCharactersTest, APortraitStandsAtItsPlaceMirroredAndDimsWhenItLosesTheFocus) {
  // The third line names neither place nor flip, so the checks also show that both carry over from
  // the first. Three lines at 0.3 s each end after 0.9 s, which leaves 0.3 s for the last motion.
  Run("CHARACTER CELESTE RIGHT FLIPPED\nCHARACTER CHIEF LEFT\nCHARACTER CELESTE happy");
  Seconds(1.2f);
  DialogCharacterWidget* celeste = Portrait("CELESTE");
  ASSERT_NE(celeste, nullptr);
  EXPECT_EQ(Position(celeste), Point("StandRight"));
  EXPECT_EQ(Scale(celeste), (engine::Vector3{-1.0f, 1.0f, 1.0f}));
  EXPECT_EQ(Tint(celeste), celeste->_focusColor);
  EXPECT_EQ(SiblingIndex(celeste), static_cast<int>(celeste->GetGameObject().Parent()->Children().size()) - 1) << "in front";
  EXPECT_EQ(ShownExpressions(celeste, "CELESTE"), std::vector<std::string>{"happy"});

  Run("CHARACTER CELESTE LOST_FOCUS");
  Seconds(0.5f);
  EXPECT_EQ(Position(celeste), Point("StandRight")) << "it stays where it is";
  // The mirroring is the sign of x, so the shrink to 0.95 has to keep it negative.
  EXPECT_EQ(Scale(celeste), (engine::Vector3{-0.95f, 0.95f, 0.95f}));
  EXPECT_EQ(Tint(celeste), celeste->_unfocusColor);
  EXPECT_EQ(SiblingIndex(celeste), 0) << "behind the others";
  EXPECT_EQ(Portrait("CELESTE"), celeste) << "the same portrait, not a new one";
}

TEST_F(DialogCharactersTest, ANewPortraitComesInFromItsEntryPointAnOldOneOnlyMoves) {
  Run("CHARACTER CHIEF LEFT");
  // One frame is enough to create the portrait but not to finish its entrance, so position and
  // alpha are caught near their start.
  driver.Step();
  DialogCharacterWidget* chief = Portrait("CHIEF");
  ASSERT_NE(chief, nullptr);
  EXPECT_LT(Position(chief).x, Point("StandLeft").x) << "from the left edge";
  EXPECT_LT(chief->GetGameObject().GetComponent<engine::ui::CanvasGroup>()->alpha, 0.5f);
  Seconds(0.5f);
  EXPECT_EQ(Position(chief), Point("StandLeft"));

  Run("CHARACTER CHIEF CENTER");
  driver.Step();
  EXPECT_FLOAT_EQ(chief->GetGameObject().GetComponent<engine::ui::CanvasGroup>()->alpha, 1.0f) << "no second entrance";
  EXPECT_GT(Position(chief).x, Point("StandLeft").x);
  Seconds(0.5f);
  EXPECT_EQ(Position(chief), Point("StandCenter"));
}

TEST_F(DialogCharactersTest, ACharacterShownAgainAtOnceGetsANewPortraitWhileTheOldOneLeaves) {
  Run("CHARACTER CHIEF RIGHT");
  Seconds(0.5f);
  DialogCharacterWidget* leaving = Portrait("CHIEF");
  ASSERT_NE(leaving, nullptr);
  // Both calls come with no frame between them, so the old portrait hasn't left when the new one
  // is asked for.
  service->HideCharacter("CHIEF", eCharacterAlignment::Right);
  service->ShowCharacter(std::make_shared<DialogCharacterData>("CHIEF", "TALK_01", true, false, eCharacterAlignment::Right,
                                                               eCharacterAlignment::Right, engine::Vector2{}, "DEFAULT"));
  Seconds(0.1f);
  DialogCharacterWidget* back = Portrait("CHIEF");
  ASSERT_NE(back, nullptr);
  EXPECT_NE(back, leaving);
  EXPECT_EQ(Characters().ActiveCount(), 1u);
  EXPECT_TRUE(leaving->GetGameObject().ActiveSelf()) << "still leaving";
  EXPECT_GT(Position(leaving).x, Point("StandRight").x) << "towards the right edge";
  EXPECT_GT(Position(back).x, Point("StandRight").x) << "coming in from the right edge";
  Seconds(0.3f);
  EXPECT_FALSE(leaving->GetGameObject().ActiveSelf()) << "gone back to its pool";
  EXPECT_EQ(Portrait("CHIEF"), back);
  EXPECT_EQ(Position(back), Point("StandRight"));
}

// Mended: a displayer lent out again is placed from where it first stood, not moved further.
TEST_F(DialogCharactersTest, DisplayersStandAHundredUnitsApartAndDoNotDriftWhenReused) {
  // The offset is measured from the displayer's original position, so it reads as 0, 100, 200 in
  // the order the characters came.
  auto offsets = [&](std::initializer_list<const char*> ids) {
    std::vector<float> out;
    for (const char* id : ids) {
      DialogCharacterDisplayer* d = Portrait(id)->Displayer();
      out.push_back(d->GetTransform().LocalPosition().x - d->OriginalPosition().x);
    }
    return out;
  };
  Run("CHARACTER A\nCHARACTER B\nCHARACTER C\nCHARACTER D");
  Seconds(1.5f);
  EXPECT_EQ(offsets({"A", "B", "C", "D"}), (std::vector<float>{0, 100, 200, 300}));
  // Drift would add up from round to round: a displayer standing at 100 and moved by another 100
  // would read 200.
  for (int round = 0; round < 3; ++round) {
    bool hidden = false;
    service->Hide([&] { hidden = true; });
    SecondsUntil([&] { return hidden; });
    Run("DIALOG SHOW\nCHARACTER A\nCHARACTER B");
    Seconds(1.2f);
    EXPECT_EQ(offsets({"A", "B"}), (std::vector<float>{0, 100})) << "round " << round;
  }
}

TEST_F(DialogCharactersTest, TheDisplayerFilmsTheShippedFigureAndNothingForAnUnknownOne) {
  Run("CHARACTER CELESTE LEFT\nCHARACTER CHIEF RIGHT angry\nCHARACTER NOBODY CENTER");
  Seconds(1.2f);
  const int celeste = FilmedPixels(Portrait("CELESTE"));
  EXPECT_GT(celeste, 256 * 320 / 4) << "a figure fills much of the picture";
  EXPECT_EQ(ShownExpressions(Portrait("CELESTE"), "CELESTE"), std::vector<std::string>{"TALK_01"});
  EXPECT_EQ(ShownExpressions(Portrait("CHIEF"), "CHIEF"), std::vector<std::string>{"angry"});
  // The unknown character still gets an active portrait with a displayer; only its texture stays
  // uncovered.
  EXPECT_EQ(FilmedPixels(Portrait("NOBODY")), 0) << "an empty portrait";
  EXPECT_EQ(Portrait("CELESTE")->GetGameObject().GetComponent<engine::ui::RawImage>()->texture,
            Portrait("CELESTE")->Displayer()->RenderTexture());

  // An expression the character lacks shows it with none.
  Run("CHARACTER CELESTE confused");
  Seconds(0.5f);
  EXPECT_TRUE(ShownExpressions(Portrait("CELESTE"), "CELESTE").empty());
  // Body isn't in the list of expressions, so that list can be empty while pixels are still
  // covered.
  EXPECT_GT(FilmedPixels(Portrait("CELESTE")), 0);
}

TEST_F(DialogCharactersTest, EveryCharacterHasEveryExpressionTheScriptsUse) {
  // One portrait goes through the seven expressions in turn, so one that was left switched on
  // would appear as a second name in the list.
  for (const char* id : {"CHIEF", "CELESTE"})
    for (const char* expression : {"TALK_01", "TALK_02", "happy", "sad", "angry", "surprised", "worried"}) {
      Run(std::string("CHARACTER ") + id + " " + expression);
      Seconds(0.35f);
      EXPECT_EQ(ShownExpressions(Portrait(id), id), std::vector<std::string>{expression}) << id << " " << expression;
    }
}

}  // namespace
}  // namespace zentaro::dialog::testing
