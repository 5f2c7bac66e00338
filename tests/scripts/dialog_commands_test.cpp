// The dialog's script commands as scripts write them, against a dialog service that records
// what it is asked and answers shows and hides when the test says.
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "scripts/dialog/DialogTxtCommands.h"
#include "tests/scripts/ScriptFixture.h"

namespace zentaro::dialogs::txtcommands {
namespace {

using dialog::Callback;
using dialog::DialogBoxData;
using dialog::DialogCharacterData;
using dialog::DialogCharacterDataPtr;
using dialog::DialogMessageData;
using dialog::DialogTitleData;

// Runs script lines through the real commands against a recording dialog service, then checks the
// calls it got, their data and the character model the commands keep. The recorder never ends a
// show, a hide or a line by itself: it holds the callbacks until a test fires them, which puts the
// length of each wait in the test's hands. RunThrough fires only the line callback, so scripts
// with DIALOG SHOW or HIDE are launched directly and released through the pending lists. The model
// outlives a script, so one script in a test can start from what an earlier one left.
struct RecordingDialogService final : IDialogService {
  struct Line {
    DialogMessageData message;
    std::optional<DialogTitleData> title;
  };
  std::vector<std::string> calls;
  std::vector<Line> lines;
  // Copies, so an entry keeps the values of its own call even if the shared record changes later.
  std::vector<DialogCharacterData> shown;
  // Only the newest line's callback is kept; showing another line replaces it.
  Callback lastLineCallback;
  std::vector<Callback> pendingShows, pendingHides;
  // The records GetActiveCharacterData answers from: showing a character puts its record in,
  // hiding takes it out.
  std::map<std::string, DialogCharacterDataPtr> active;
  dialog::DialogBoxData box;
  // Starts away from zero, so an offset that was set to zero differs from one that was never set.
  engine::Vector2 offset{-1.0f, -1.0f};
  std::string image;

  bool IsVisible() const override { return false; }
  void Initialize() override {}
  void Tick(float) override {}
  void Dispose() override {}
  void FinishCurrentDialog() override {}
  void Show(Callback done) override {
    calls.push_back("Show");
    pendingShows.push_back(std::move(done));
  }
  void Hide(Callback done) override {
    calls.push_back("Hide");
    pendingHides.push_back(std::move(done));
  }
  void SetBoxData(const DialogBoxData& data) override {
    calls.push_back("SetBoxData");
    box = data;
  }
  void SetBoxOffset(engine::Vector2 o) override {
    calls.push_back("SetBoxOffset");
    offset = o;
  }
  void SetColors(const std::string& code) override { calls.push_back("SetColors " + code); }
  void ShowExtraImage(const std::string& name) override {
    calls.push_back("ShowExtraImage");
    image = name;
  }
  void HideExtraImage() override { calls.push_back("HideExtraImage"); }
  void ShowArrow() override { calls.push_back("ShowArrow"); }
  void HideArrow() override { calls.push_back("HideArrow"); }
  void ShowMessage(const DialogMessageData& message, const DialogTitleData* title, Callback done) override {
    calls.push_back("ShowMessage");
    // The title comes as a pointer that may be null, so it is copied into the line, with null kept
    // as an empty optional.
    lines.push_back({message, title ? std::optional<DialogTitleData>(*title) : std::nullopt});
    lastLineCallback = std::move(done);
  }
  void ShowMessage(const DialogMessageData& message, const DialogTitleData* title, const DialogBoxData&,
                   Callback done) override {
    ShowMessage(message, title, std::move(done));
  }
  DialogCharacterDataPtr GetActiveCharacterData(const std::string& id) const override {
    auto it = active.find(id);
    return it != active.end() ? it->second : nullptr;
  }
  void ShowCharacter(const DialogCharacterDataPtr& data) override {
    calls.push_back("ShowCharacter " + data->characterId);
    shown.push_back(*data);
    active[data->characterId] = data;
  }
  void HideCharacter(const std::string& id, dialog::eCharacterAlignment) override {
    calls.push_back("HideCharacter " + id);
    // Erasing an id that isn't there does nothing, so a hide is recorded whether or not the
    // character was shown.
    active.erase(id);
  }
  void Dismiss() {
    // Empty until a line has been shown. The callback isn't cleared, so a second call fires it
    // again.
    if (lastLineCallback) lastLineCallback();
  }
};

class DialogCommandsTest : public ::zentaro::txtcommands::testing::ScriptFixture {
 protected:
  DialogCommandsTest() {
    // The container gets the address of the member, so the commands talk to the same recorder the
    // test reads.
    container.Bind<IDialogService>().FromInstance(static_cast<IDialogService*>(&dialog));
    DialogTxtCommandsInstaller().InstallBindings(container);
  }
  DialogModelService& Model() { return *container.Resolve<DialogModelService>(); }
  // Runs the script to its end, dismissing every line shown.
  void RunThrough(const std::string& text) {
    // The limit of 600 frames turns a script that never ends into a failure instead of a hang.
    // ASSERT_TRUE leaves only this helper, so the calling test goes on after the failure.
    bool done = false;
    txt->Launch(text, [&] { done = true; }, "t");
    for (int i = 0; i < 600 && !done; ++i) {
      // Dismissing before each frame releases a SAY that began in the launch or in the last frame
      // before the next one runs.
      dialog.Dismiss();
      Frames(1);
    }
    ASSERT_TRUE(done) << text;
  }
  // Before a dot, dialog is this member, while before a double colon it is still the namespace,
  // because that lookup ignores variables.
  RecordingDialogService dialog;
};

TEST_F(DialogCommandsTest, CharacterWordsArePlacesFlipsFocusMovesOrTheExpression) {
  using A = dialog::eCharacterAlignment;
  struct Case {
    // Appended to the name as it stands, so the leading blank belongs to the words.
    std::string words;
    A alignment;
    bool flipped, focus, exits;
    std::string expression;
  };
  // A line without words gives the defaults: left, not flipped, in focus and TALK_01. In the
  // fourth row focus comes after LOST_FOCUS and wins, and ENTER isn't taken for an expression.
  const Case cases[] = {
      {"", A::Left, false, true, false, "TALK_01"},
      {" right flipped", A::Right, true, true, false, "TALK_01"},
      {" Center NOT_FLIPPED lost_focus", A::Center, false, false, false, "TALK_01"},
      {" LOST_FOCUS focus ENTER happy", A::Left, false, true, false, "happy"},
      {" EXIT", A::Left, false, true, true, "TALK_01"},
      // Only upper-case ENTER and EXIT move; a later expression word wins.
      {" exit", A::Left, false, true, false, "exit"},
      {" sad angry", A::Left, false, true, false, "angry"},
      // Two blanks make an empty word, taken as the expression.
      {"  RIGHT", A::Right, false, true, false, ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each case needs a name of its own, because placement and expression carry over under the
    // same name.
    const std::string name = "PERSON" + std::to_string(n++);
    RunThrough("CHARACTER " + name + c.words);
    const DialogCharacterModel* model = Model().GetCharacter(name);
    ASSERT_NE(model, nullptr) << c.words;
    EXPECT_EQ(model->Position, c.alignment) << c.words;
    EXPECT_EQ(model->Flipped, c.flipped) << c.words;
    EXPECT_EQ(model->Focus, c.focus) << c.words;
    EXPECT_EQ(model->Expression, c.expression) << c.words;
    EXPECT_EQ(dialog.calls.back(), (c.exits ? "HideCharacter " : "ShowCharacter ") + name) << c.words;
  }
}

TEST_F(DialogCommandsTest, ANamedPlacementCarriesOverAndOnlyWhatALineNamesChanges) {
  RunThrough("CHARACTER CELESTE RIGHT FLIPPED\nCHARACTER CELESTE LOST_FOCUS\nCHARACTER CELESTE happy");
  ASSERT_EQ(dialog.shown.size(), 3u);
  const DialogCharacterData& last = dialog.shown.back();
  EXPECT_EQ(last.alignment, dialog::eCharacterAlignment::Right);
  EXPECT_EQ(last.entryPoint, dialog::eCharacterAlignment::Right);
  EXPECT_TRUE(last.flipped);
  EXPECT_TRUE(last.focus) << "a later line without LOST_FOCUS has the focus again";
  EXPECT_EQ(last.expression, "happy");
  EXPECT_EQ(last.colorCode, "DEFAULT");
  EXPECT_FALSE(dialog.shown[1].focus);
  EXPECT_EQ(dialog.shown[1].alignment, dialog::eCharacterAlignment::Right) << "losing the focus does not move";

  // Another script starts from the same placements.
  RunThrough("CHARACTER CELESTE");
  EXPECT_EQ(dialog.shown.back().alignment, dialog::eCharacterAlignment::Right);
  EXPECT_EQ(dialog.shown.back().expression, "happy");
  // Leaving keeps the record: the character comes back where it stood.
  RunThrough("CHARACTER CELESTE EXIT\nCHARACTER CELESTE");
  // The last call is the show of the return, so the hide is the one before it.
  EXPECT_EQ(dialog.calls[dialog.calls.size() - 2], "HideCharacter CELESTE");
  EXPECT_EQ(dialog.shown.back().alignment, dialog::eCharacterAlignment::Right);
  EXPECT_EQ(Model().LastCharacter(), "CELESTE");
}

TEST_F(DialogCommandsTest, CharacterTakesThreeTenthsOfASecondTheNarratorNone) {
  // Time advances in steps of 0.01 s, so the end may be seen one step late; the tolerance is just
  // over one step.
  EXPECT_NEAR(SecondsToEnd("CHARACTER CELESTE", 0.01f), 0.3f, 0.011f);
  EXPECT_NEAR(SecondsToEnd("CHARACTER CELESTE EXIT", 0.01f), 0.3f, 0.011f);
  bool done = false;
  txt->Launch("CHARACTER NONE", [&] { done = true; }, "narrator");
  // No frame has run since the launch, so the line must have ended inside it.
  EXPECT_TRUE(done);
  const DialogCharacterData& narrator = dialog.shown.back();
  EXPECT_EQ(narrator.characterId, "NONE");
  EXPECT_EQ(narrator.expression, "NONE");
  EXPECT_EQ(narrator.colorCode, "NARRATOR");
  // A line without a name does nothing and holds nothing up.
  done = false;
  engine::LogCapture log;
  txt->Launch("CHARACTER", [&] { done = true; }, "nameless");
  EXPECT_TRUE(done);
  EXPECT_EQ(log.Count("names no character"), 1u);
}

TEST_F(DialogCommandsTest, SayShowsTheLineUnderItsSpeakersTitleAndWaitsForTheTap) {
  RunThrough("CHARACTER CELESTE RIGHT");
  bool done = false;
  // Launched directly, because RunThrough would dismiss the line before the wait could be seen.
  txt->Launch("SAY HELLO", [&] { done = true; }, "say");
  EXPECT_EQ(select.filter, "DialogBackgroundButton");
  ASSERT_EQ(dialog.lines.size(), 1u);
  const auto& line = dialog.lines[0];
  EXPECT_EQ(line.message.messageKey, "HELLO");
  EXPECT_EQ(line.message.sheet, "DIALOG");
  EXPECT_EQ(line.message.colorCode, "DEFAULT");
  EXPECT_EQ(line.message.textSpeed(), 30.0f);
  ASSERT_TRUE(line.title.has_value());
  EXPECT_EQ(line.title->titleKey, "CELESTE");
  EXPECT_EQ(line.title->titleSheet, "DIALOG");
  EXPECT_EQ(line.title->colorCode, "DEFAULT");
  EXPECT_EQ(line.title->alignment, DialogTitleData::eAlignment::Right);
  EXPECT_EQ(dialog.calls.back(), "ShowArrow");
  Frames(30);
  EXPECT_FALSE(done) << "it waits for the player";
  dialog.Dismiss();
  Frames(1);
  EXPECT_TRUE(done);

  // The narrator: no title, the narrator's colours, and still the wait.
  RunThrough("CHARACTER NONE");
  done = false;
  txt->Launch("SAY HELLO", [&] { done = true; }, "narrator");
  EXPECT_FALSE(dialog.lines.back().title.has_value());
  EXPECT_EQ(dialog.lines.back().message.colorCode, "NARRATOR");
  EXPECT_EQ(dialog.calls.back(), "ShowArrow");
  Frames(30);
  EXPECT_FALSE(done);
  dialog.Dismiss();
  Frames(1);
  EXPECT_TRUE(done);
}

TEST_F(DialogCommandsTest, SayWordsSetTheExpressionAndWhetherToWait) {
  struct Case {
    std::string line;
    std::string key, expression;
    bool noWait;
  };
  // The key is the second word and the expression at most the third. In the fourth row NO_WAIT
  // takes the third place, so happy is not read as an expression; in the last row the lower-case
  // word is no NO_WAIT but an expression.
  const Case cases[] = {
      {"SAY HELLO", "HELLO", "", false},
      {"SAY HELLO happy", "HELLO", "happy", false},
      {"SAY HELLO happy NO_WAIT", "HELLO", "happy", true},
      {"SAY HELLO NO_WAIT happy", "HELLO", "", true},
      {"SAY HELLO no_wait", "HELLO", "no_wait", false},
  };
  for (const Case& c : cases) {
    // Parse reads just the words of the line, so the second argument can be null here.
    TxtCommandSay say(&dialog, nullptr);
    say.Parse(c.line);
    EXPECT_EQ(say.Key(), c.key) << c.line;
    EXPECT_EQ(say.Expression(), c.expression) << c.line;
    EXPECT_EQ(say.NoWait(), c.noWait) << c.line;
  }
  // With NO_WAIT the line shows and the script goes on at once, without the arrow.
  RunThrough("CHARACTER CELESTE");
  bool done = false;
  txt->Launch("SAY HELLO happy NO_WAIT", [&] { done = true; }, "nowait");
  EXPECT_TRUE(done);
  EXPECT_EQ(dialog.calls.back(), "HideArrow");
  EXPECT_EQ(dialog.shown.back().expression, "happy") << "the portrait changes";
  // The model keeps its own expression for the next CHARACTER line.
  RunThrough("CHARACTER CELESTE");
  // SAY's happy went into the shown record alone: TALK_01 returns because the CHARACTER line takes
  // its expression from the model.
  EXPECT_EQ(dialog.shown.back().expression, "TALK_01");
}

// Mended: the model is kept under the name in upper case, which is how SAY looks it up.
TEST_F(DialogCommandsTest, ASpeakerNamedInLowerCaseFindsItsPlace) {
  RunThrough("CHARACTER celeste RIGHT");
  EXPECT_EQ(Model().LastCharacter(), "CELESTE");
  EXPECT_EQ(Model().GetCharacterAlignment("CELESTE"), dialog::eCharacterAlignment::Right);
  RunThrough("SAY HELLO");
  ASSERT_TRUE(dialog.lines.back().title.has_value());
  EXPECT_EQ(dialog.lines.back().title->titleKey, "CELESTE");
  EXPECT_EQ(dialog.lines.back().title->alignment, DialogTitleData::eAlignment::Right);
}

// Mended: an expression for a speaker the service holds no record of is skipped; the line shows.
TEST_F(DialogCommandsTest, AnExpressionForASpeakerNotOnTheDialogIsSkipped) {
  // Before any CHARACTER line the title has no key.
  RunThrough("SAY HELLO");
  EXPECT_EQ(dialog.lines.back().title->titleKey, "");
  engine::LogCapture log;
  RunThrough("CHARACTER CELESTE\nCHARACTER CELESTE EXIT\nSAY HELLO happy");
  // One line from each script: the skipped expression doesn't hold back its message.
  EXPECT_EQ(dialog.lines.size(), 2u);
  EXPECT_EQ(dialog.shown.size(), 1u) << "no second show of a record that isn't there";
  EXPECT_EQ(log.Count("is not on the dialog, so the expression happy is skipped"), 1u);
}

TEST_F(DialogCommandsTest, ALineCallbackOutlivingItsScriptReachesNothing) {
  txt->Launch("SAY HELLO", nullptr, "first");
  // Copied out first, because the launch below replaces the script that the callback belongs to.
  Callback stale = dialog.lastLineCallback;
  txt->Launch("WAIT 1", nullptr, "second");
  Frames(2);
  stale();  // the first SAY is gone; the service would still call its callback on a dismissal
  // There is no value to compare: the test passes when the call above returns.
  SUCCEED();
}

TEST_F(DialogCommandsTest, DialogShowsOrHidesAndWaitsForTheSequence) {
  bool done = false;
  txt->Launch("DIALOG show", [&] { done = true; }, "show");
  ASSERT_EQ(dialog.pendingShows.size(), 1u);
  Frames(5);
  EXPECT_FALSE(done);
  dialog.pendingShows[0]();
  Frames(1);
  EXPECT_TRUE(done);

  done = false;
  txt->Launch("DIALOG HIDE", [&] { done = true; }, "hide");
  ASSERT_EQ(dialog.pendingHides.size(), 1u);
  dialog.pendingHides[0]();
  Frames(1);
  EXPECT_TRUE(done);

  // Nothing would end the wait of another word: logged, and the script goes on.
  engine::LogCapture log;
  done = false;
  txt->Launch("DIALOG TOGGLE", [&] { done = true; }, "other");
  EXPECT_TRUE(done);
  EXPECT_EQ(log.Count("is neither SHOW nor HIDE"), 1u);
  // The two are the earlier show and hide, so the third word asked the service for nothing.
  EXPECT_EQ(dialog.pendingShows.size() + dialog.pendingHides.size(), 2u);
}

TEST_F(DialogCommandsTest, BoxOffsetAndImageReadTheirWords) {
  struct BoxCase {
    std::string line;
    int box;
  };
  // Only a whole number is read; a word, nothing at all or 1.5 gives 0. The negative number is
  // passed on as it is, since the command doesn't clamp. BOX two follows BOX -2, so the 0 it
  // leaves was really set.
  for (const BoxCase& c : {BoxCase{"BOX 2", 2}, BoxCase{"BOX -2", -2}, BoxCase{"BOX two", 0}, BoxCase{"BOX", 0},
                           BoxCase{"BOX 1.5", 0}}) {
    RunThrough(c.line);
    EXPECT_EQ(dialog.box.boxType, c.box) << c.line;
  }
  RunThrough("BOX_OFFSET (12.5,-40)");
  EXPECT_EQ(dialog.offset, (engine::Vector2{12.5f, -40.0f}));
  engine::LogCapture log;
  // The offset still holds (12.5,-40) here, so the zeros checked next come from this line.
  RunThrough("BOX_OFFSET (1;2)");
  EXPECT_EQ(dialog.offset, (engine::Vector2{0.0f, 0.0f})) << "a bad vector puts the box back at rest";

  // IMAGE: a name shows it, HIDE in any place and case hides; it ends after one frame.
  bool done = false;
  txt->Launch("IMAGE clue_photo", [&] { done = true; }, "image");
  EXPECT_FALSE(done);
  Frames(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(dialog.image, "clue_photo");
  RunThrough("IMAGE clue_photo hide");
  EXPECT_EQ(dialog.calls.back(), "HideExtraImage");
  RunThrough("IMAGE");
  EXPECT_EQ(dialog.calls.back(), "HideExtraImage") << "no name and no HIDE asks nothing";
}

}  // namespace
}  // namespace zentaro::dialogs::txtcommands
