// The game's dialog popup as a player meets it: it shows and hides with its sequences, types
// lines out at their speed, and a tap on the screen completes a line and then dismisses it.
#include "tests/scripts/DialogFixture.h"

#include "platform/log/Log.h"

namespace zentaro::dialog::testing {
namespace {

using widgets::DialogMessageWidget;

// Plays the popup frame by frame, through service calls and script lines, and checks how long its
// sequences take, what a tap does at each stage and in which order callbacks come. The tests start
// with the popup hidden and open it themselves. Many checks depend on where in a sequence the test
// stops: 0.1 s after a show is still inside it, 0.5 s is past it, and a show or hide that begins
// early completes the running one first. A tap reaches a line only while the popup isn't changing
// visibility and box 0 was asked for.
class DialogPopupTest : public DialogFixture {
 protected:
  float Alpha(const std::string& name) const { return driver.Find(name)->GetComponent<engine::ui::CanvasGroup>()->alpha; }
  // A plain box of the test's own: a rectangle and a canvas group, no label.
  DialogMessageWidget* ExtraBox(const std::string& name) {
    engine::GameObject& o = popupObject->CreateChild(name);
    auto& rect = o.AddComponent<engine::ui::RectTransform>();
    auto& box = o.AddComponent<DialogMessageWidget>();
    box.canvasGroup = &o.AddComponent<engine::ui::CanvasGroup>();
    box._rectTransform = &rect;
    box.InjectDependencies(colors);
    return &box;
  }
};

TEST_F(DialogPopupTest, AShowTakesThePopupsFadeAndTheBoxsOwnMotion) {
  struct Case {
    bool boxAnimation;
    float seconds;
  };
  // The animated case has to come first, because the next line clears the box's animation for
  // good. The tolerance is one and a half frames at 60 a second, 0.025 s.
  for (const Case& c : {Case{true, 0.35f}, Case{false, 0.65f}}) {
    if (!c.boxAnimation) Box()->_animation = {};
    bool shown = false;
    service->Show([&] { shown = true; });
    EXPECT_TRUE(service->IsVisible() || !shown);
    EXPECT_NEAR(SecondsUntil([&] { return shown; }), c.seconds, 1.5f / 60.0f) << c.boxAnimation;
    EXPECT_TRUE(popup->IsVisible());
    EXPECT_FLOAT_EQ(Alpha("DialogPopup"), 1.0f);
    EXPECT_FLOAT_EQ(Box()->GetGameObject().GetTransform().LocalScale().x, 1.0f);
    // Shown already: the callback comes at once.
    bool again = false;
    service->Show([&] { again = true; });
    EXPECT_TRUE(again);
    bool hidden = false;
    service->Hide([&] { hidden = true; });
    SecondsUntil([&] { return hidden; });
    EXPECT_FALSE(service->IsVisible());
    EXPECT_FALSE(driver.IsActive("DialogPopup"));
  }
}

TEST_F(DialogPopupTest, ATapWhileTypingCompletesTheLineAndTheNextTapDismissesIt) {
  // The script can only reach DIALOG HIDE once the line of SAY has been dismissed, so the end of
  // the script marks the second tap's effect.
  Run("DIALOG SHOW\nCHARACTER CELESTE\nSAY SIXTY\nDIALOG HIDE");
  // Shown, the character placed, the old line faded: the new one types.
  Seconds(0.35f + 0.3f + 0.5f);
  // SIXTY has 60 characters and types at 30 a second for 2 s, so it is well short of its end here.
  ASSERT_TRUE(Box()->IsPlayingLine());
  EXPECT_EQ(Title(), "Celeste");
  engine::ui::Text* label = Label("Message");
  EXPECT_GT(label->maxVisibleCharacters, 0);
  EXPECT_LT(label->maxVisibleCharacters, 60);
  EXPECT_FLOAT_EQ(Alpha("Arrow"), 0.0f);

  TapScreen();
  EXPECT_FALSE(Box()->IsPlayingLine());
  EXPECT_EQ(label->maxVisibleCharacters, 60) << "the whole line at once";
  EXPECT_FLOAT_EQ(Alpha("Arrow"), 1.0f) << "and the box's arrow";
  Seconds(1.0f);
  EXPECT_FALSE(finished) << "the line waits for the next tap";

  TapScreen();
  EXPECT_GT(SecondsUntil([&] { return finished; }), 0.0f);
  EXPECT_FALSE(driver.IsActive("DialogPopup"));
  EXPECT_EQ(select.locks[2], "DialogBackgroundButton") << "SAY let taps reach only the dialog's background";
}

TEST_F(DialogPopupTest, TapsDuringAShowOrALineChangeAreIgnored) {
  int dismissed = 0;
  popup->OnLineDismissed().AddListener([&] { ++dismissed; });
  service->Show(nullptr);
  Seconds(0.1f);
  TapScreen();
  Seconds(0.5f);
  service->ShowMessage(DialogMessageData("HELLO", "DIALOG"), nullptr, nullptr);
  Seconds(0.1f);
  ASSERT_TRUE(service->IsVisible());
  // The service is already visible while the popup still changes, which is why IsVisible alone
  // doesn't tell whether a tap will count.
  ASSERT_TRUE(popup->IsChangingVisibility());
  TapScreen();
  Seconds(1.0f);
  EXPECT_EQ(dismissed, 0);
  EXPECT_EQ(Label("Message")->maxVisibleCharacters, 12) << "the line typed out by itself";
  // The listener does hear a tap once the popup rests, and the count of 1 shows that the earlier
  // two weren't saved up.
  TapScreen();
  EXPECT_EQ(dismissed, 1);
}

TEST_F(DialogPopupTest, ALinesTypingTimeCountsItsTagsButTheyAreNotRevealed) {
  using S = DialogMessageData::eTextSpeed;
  struct Case {
    std::string key;
    S speed;
    float seconds;
    int revealed;
  };
  // All 65 characters count towards the time, 65 / 30 or about 2.17 s, while the 28 left without
  // the tags are what the label reveals.
  const std::string tagged = "<b>Bold</b> and <i>slanted</i> and <color=#aa00ff>purple</color>.";
  const Case cases[] = {
      {"SIXTY", S::Normal, 2.0f, 60},
      {"SIXTY", S::Slow, 3.0f, 60},
      {"SIXTY", S::Fast, 60.0f / 45.0f, 60},
      {"TAGGED", S::Normal, static_cast<float>(tagged.size()) / 30.0f, 28},
  };
  service->Show(nullptr);
  Seconds(0.5f);
  for (const Case& c : cases) {
    const DialogMessageData message(c.key, "DIALOG", c.speed, "DEFAULT");
    bool typed = false;
    // ShowLine returns its sequence, so a callback appended to it fires after the typing and the
    // arrow's fade.
    Box()->ShowLine(message, nullptr, message.textSpeed()).AppendCallback([&] { typed = true; });
    // The box's arrow fades in for 0.2 s after the typing.
    EXPECT_NEAR(SecondsUntil([&] { return typed; }), c.seconds + 0.2f, 1.5f / 60.0f) << c.key;
    EXPECT_EQ(Label("Message")->maxVisibleCharacters, c.revealed) << c.key;
  }
  EXPECT_EQ(DialogMessageWidget::StripTags(tagged), "Bold and slanted and purple.");
  // Upper-case digits are no colour tag to the typing: the count runs past what shows.
  EXPECT_EQ(DialogMessageWidget::StripTags("<color=#AA00FF>purple</color>"), "<color=#AA00FF>purple");
}

TEST_F(DialogPopupTest, ANewLineCompletesTheOneStillTyping) {
  int finishedLines = 0;
  popup->OnLineFinishedDisplaying().AddListener([&] { ++finishedLines; });
  service->Show(nullptr);
  Seconds(0.5f);
  service->ShowMessage(DialogMessageData("SIXTY", "DIALOG"), nullptr, nullptr);
  Seconds(0.5f);
  // Half a second is a quarter of the 2 s the line needs, so its event can't have come by itself.
  ASSERT_EQ(finishedLines, 0);
  service->ShowMessage(DialogMessageData("HELLO", "DIALOG"), nullptr, nullptr);
  Seconds(0.25f);
  EXPECT_EQ(finishedLines, 1) << "the first line ended, its event raised, before the second types";
  // The second line's 12 characters need 0.4 s, so it ends well inside this second.
  Seconds(1.0f);
  EXPECT_EQ(finishedLines, 2);
  EXPECT_EQ(Message(), "Hello there.");
}

TEST_F(DialogPopupTest, NarratorLinesHaveNoTitleNorBoxArrowButStillWaitForTheTap) {
  Run("DIALOG SHOW\nCHARACTER CELESTE\nSAY HELLO\nCHARACTER NONE\nSAY HELLO");
  Seconds(2.0f);
  TapScreen();
  // The tap dismisses the first line; CHARACTER NONE then takes no time and the second line has
  // 1.5 s to type.
  Seconds(1.5f);
  EXPECT_FLOAT_EQ(TitleAlpha(), 0.0f);
  EXPECT_FLOAT_EQ(Alpha("Arrow"), 0.0f);
  EXPECT_TRUE(driver.IsActive("ContinueArrow")) << "the popup's own arrow shows";
  EXPECT_EQ(driver.ColorOf("DialogBox"), ColorFor("dialog_background_{0}", "NARRATOR"));
  EXPECT_EQ(Label("Message")->color, ColorFor("dialog_message_{0}", "NARRATOR"));
  EXPECT_FALSE(finished);
  TapScreen();
  Seconds(0.1f);
  EXPECT_TRUE(finished);
}

TEST_F(DialogPopupTest, AShowDuringAHideCompletesTheHideFirstAndTheOtherWayRound) {
  int closed = 0;
  popup->OnClose().AddListener([&] { ++closed; });
  bool shown = false;
  service->Show([&] { shown = true; });
  Seconds(0.1f);
  // A hide during the show completes the show first, its callback included.
  service->Hide(nullptr);
  // No frame has run since the hide was asked for, so the show's callback came from inside that
  // call.
  EXPECT_TRUE(shown);
  Seconds(0.05f);
  ASSERT_TRUE(popup->IsHiding());
  EXPECT_TRUE(service->IsVisible()) << "visible until the hide has ended";
  service->Show(nullptr);
  EXPECT_EQ(closed, 1) << "the hide ended at once";
  Seconds(1.0f / 60.0f);
  EXPECT_LT(Alpha("DialogPopup"), 0.3f) << "the show starts from nothing";
  Seconds(0.5f);
  EXPECT_TRUE(popup->IsVisible());
  // The hide cut short has raised its event once and doesn't raise it again later.
  EXPECT_EQ(closed, 1);
}

TEST_F(DialogPopupTest, BoxesAreClampedAndOnlyBoxZeroTakesTheContinueTap) {
  // Kept in a variable, since Box() answers with the selected box and that changes below.
  DialogMessageWidget* first = Box();
  DialogMessageWidget* second = ExtraBox("SecondBox");
  DialogMessageWidget* third = ExtraBox("ThirdBox");
  popup->_messageWidgets = {first, second, third};
  struct Case {
    std::string line;
    DialogMessageWidget* box;
    bool continueButton;
  };
  // The button follows the number asked for, not the box it selects.
  for (const Case& c : {Case{"BOX 7", third, false}, Case{"BOX -2", first, false}, Case{"BOX 1", second, false},
                        Case{"BOX x", first, true}}) {
    // With three boxes 7 lands on index 2 and -2 on index 0, both with the button off. BOX x reads
    // as 0 and so is the case that has the button on.
    Run(c.line);
    EXPECT_EQ(Box(), c.box) << c.line;
    EXPECT_EQ(driver.Find("DialogBackgroundButton")->ActiveSelf(), c.continueButton) << c.line;
  }
  // In box 1 no tap dismisses its lines.
  Run("BOX 1");
  int dismissed = 0;
  popup->OnLineDismissed().AddListener([&] { ++dismissed; });
  service->Show(nullptr);
  Seconds(1.0f);
  TapScreen();
  Seconds(0.1f);
  TapScreen();
  EXPECT_EQ(dismissed, 0);
}

TEST_F(DialogPopupTest, AnOffsetMovesTheBoxUntilTheNextHide) {
  // Read before any offset, so it is the place the box must come back to.
  const engine::Vector2 rest = Box()->OriginalPosition();
  auto position = [&] { return Box()->GetGameObject().GetComponent<engine::ui::RectTransform>()->anchoredPosition; };
  Run("DIALOG SHOW\nBOX_OFFSET (40,-25)");
  Seconds(0.5f);
  EXPECT_EQ(position(), (engine::Vector2{rest.x + 40.0f, rest.y - 25.0f}));
  Run("DIALOG HIDE\nDIALOG SHOW");
  Seconds(1.0f);
  EXPECT_TRUE(finished);
  EXPECT_EQ(position(), rest);
}

TEST_F(DialogPopupTest, PicturesAskedForInARowShowOneAfterAnother) {
  for (const char* name : {"clue_a", "clue_b", "clue_c"}) sprites.Add(name);
  auto& panel = *popupObject->GetComponentInChildren<DialogPopupExtraImageContent>(true);
  auto picture = [&] {
    const auto& sprite = driver.Find("ExtraImage")->GetComponent<engine::ui::Image>()->sprite;
    return sprite ? sprite->name : std::string("none");
  };
  service->Show(nullptr);
  Seconds(0.5f);
  std::vector<std::string> seen;
  Run("IMAGE clue_a\nIMAGE clue_b\nIMAGE clue_c");
  for (int frame = 0; frame < 240; ++frame) {
    // A picture is noted only when it is visible and differs from the last one noted, so many
    // frames of the same picture give one entry.
    if (panel.IsPictureVisible() && (seen.empty() || seen.back() != picture())) seen.push_back(picture());
    driver.Step();
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"clue_a", "clue_b", "clue_c"}));
  EXPECT_TRUE(panel.IsPictureVisible()) << "the last one stays";
  EXPECT_EQ(panel.Waiting(), 0u);

  // A hide asked for while the panel moves is dropped.
  Run("IMAGE HIDE");
  Seconds(0.05f);
  // IsShowing is true while the panel is on its way out too, so it doesn't mean that the picture
  // is coming in.
  ASSERT_TRUE(panel.IsShowing());
  service->HideExtraImage();
  Seconds(0.5f);
  EXPECT_FALSE(panel.IsPictureVisible());
  EXPECT_FALSE(panel.IsShowing());
  // A name nobody holds: the panel shows without a picture.
  engine::LogCapture log;
  Run("IMAGE missing_picture");
  Seconds(0.5f);
  EXPECT_TRUE(panel.IsPictureVisible());
  EXPECT_EQ(picture(), "none");
  EXPECT_EQ(log.Count("No picture named missing_picture"), 1u);
}

TEST_F(DialogPopupTest, EachDismissalCallsTheCallbackOfTheLineShownLast) {
  service->Show(nullptr);
  Seconds(0.5f);
  int first = 0, second = 0;
  service->ShowMessage(DialogMessageData("HELLO", "DIALOG"), nullptr, [&] { ++first; });
  service->ShowMessage(DialogMessageData("HELLO", "DIALOG"), nullptr, [&] { ++second; });
  Seconds(1.5f);
  // No line is shown between the two taps, so both find the second callback still in place.
  TapScreen();
  TapScreen();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 2) << "the callback stays until another line replaces it";
}

TEST_F(DialogPopupTest, ACharactersRecordOutlivesAHideAndAShowWaitsForThePopup) {
  auto celeste = std::make_shared<DialogCharacterData>("CELESTE", "happy");
  // No Show comes before this: showing a character opens the hidden popup by itself, and the
  // portrait follows once that has ended.
  service->ShowCharacter(celeste);
  EXPECT_EQ(Characters().ActiveCount(), 0u) << "placed once the popup has shown";
  EXPECT_EQ(driver.ColorOf("DialogBox"), colors->defaultColor) << "the character's colours (none) first";
  Seconds(0.5f);
  EXPECT_EQ(Characters().ActiveCount(), 1u);
  bool hidden = false;
  service->Hide([&] { hidden = true; });
  SecondsUntil([&] { return hidden; });
  EXPECT_EQ(Characters().ActiveCount(), 0u) << "the portraits go with the popup";
  service->Show(nullptr);
  Seconds(0.5f);
  // The very same record, not an equal one: the service keeps the pointer through the hide until
  // HideCharacter drops it.
  EXPECT_EQ(service->GetActiveCharacterData("CELESTE"), celeste);
  service->HideCharacter("CELESTE", eCharacterAlignment::Left);
  EXPECT_EQ(service->GetActiveCharacterData("CELESTE"), nullptr);
  service->HideCharacter("NOBODY", eCharacterAlignment::Left);
}

TEST_F(DialogPopupTest, WithoutAPopupTheServiceSaysSoAndDoesNothing) {
  engine::LogCapture log;
  DialogService lonely(nullptr);
  lonely.Initialize();
  EXPECT_EQ(log.Count("No dialog popup 'binded'. Configure it in the game scene."), 1u);
  lonely.Show(nullptr);
  lonely.ShowCharacter(std::make_shared<DialogCharacterData>("CELESTE", "happy"));
  EXPECT_FALSE(lonely.IsVisible());
  // The record is kept even though there is no popup to place a portrait in.
  EXPECT_NE(lonely.GetActiveCharacterData("CELESTE"), nullptr);
}

}  // namespace
}  // namespace zentaro::dialog::testing
