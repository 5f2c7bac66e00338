// The script language as the parser reads it: comments, ids, macros, line numbers, and the
// lines it cannot use.
#include <gtest/gtest.h>

#include "scripts/domain/TextProcessor.h"
#include "scripts/domain/TxtCommandTable.h"
#include "scripts/usecases/PointerCommands.h"
#include "scripts/usecases/WaitCommands.h"
#include "tests/scripts/CommandFakes.h"

namespace zentaro::txtcommands {
namespace {

using testing::ProbeCommand;

class TextProcessorTest : public testing::ScriptFixture {
 protected:
  TxtCommandList Process(const std::string& text) { return processor.ProcessLines(TxtCommandEngine::SplitLines(text)); }
  // "line number: argument text" of each probe; other commands by their class.
  std::vector<std::string> Describe(const TxtCommandList& commands) {
    std::vector<std::string> out;
    for (const auto& c : commands) {
      std::string what;
      if (auto* probe = dynamic_cast<ProbeCommand*>(c.get())) what = probe->Line();
      else if (auto* wait = dynamic_cast<TxtCommandWait*>(c.get())) what = "wait " + std::to_string(wait->Time());
      else if (auto* point = dynamic_cast<TxtCommandPoint*>(c.get()))
        what = "point " + point->TargetTag() + " " + testing::Describe(point->Offset());
      else if (auto* missing = dynamic_cast<TxtCommandNotBuilt*>(c.get())) what = "not built " + missing->Id();
      else what = "other";
      out.push_back(std::to_string(c->LineNumber) + ": " + what);
    }
    return out;
  }
  TextProcessor processor{&container};
  engine::LogCapture log;
};

TEST_F(TextProcessorTest, AMacroCallBecomesItsBodyWithTheCallsWordsAndLine) {
  auto commands = Process("MACRO SHOW\nPOINT $1 (0,0,0)\nEND MACRO\nSHOW BuildButton");
  EXPECT_EQ(Describe(commands), (std::vector<std::string>{"4: point BuildButton (0,0,0)"}));
  EXPECT_EQ(log.Count("#macro# Expanding POINT $1 (0,0,0) to POINT BuildButton (0,0,0)"), 1u);
}

TEST_F(TextProcessorTest, CommentsBlankLinesAndIdsInAnyCase) {
  auto commands = Process(
      "\n"
      "   // a comment after blanks\n"
      "wait 1.5\n"
      "PROBE a Lock 0 // more words\n"
      "Probe b\n"
      "FOO x\n"
      "PROBE c");
  EXPECT_EQ(Describe(commands), (std::vector<std::string>{"3: wait 1.500000", "4: PROBE a Lock 0 // more words",
                                                          "5: Probe b", "7: PROBE c"}));
  EXPECT_TRUE(log.Contains("Not recognized command on dialog. Command FOO x"));
  EXPECT_TRUE(Process("").empty());
}

TEST_F(TextProcessorTest, TwoLinesOfOneIdAreTwoObjects) {
  auto commands = Process("PROBE a\nPROBE b");
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_NE(commands[0].get(), commands[1].get());
}

TEST_F(TextProcessorTest, PlaceholdersTakeTheLongestIndexTheCallHasAndNeverReadWhatTheyPutIn) {
  const std::vector<std::string> eleven = {"M", "w1", "w2", "w3", "w4", "w5", "w6", "w7", "w8", "w9", "w10"};
  struct Case {
    const char* body;
    std::vector<std::string> words;
    const char* expanded;
  } cases[] = {
      {"$10 $1 $0", eleven, "w10 w1 M"},
      {"$10", {"M", "a"}, "a0"},          // no word 10: word 1 and a plain 0
      {"$100", eleven, "w100"},           // word 10, then a plain 0
      {"$01", eleven, "M1"},              // indices carry no leading zero
      {"$7 left $9", {"M", "x"}, "$7 left $9"},
      {"$1 $2", {"M", "$2", "b"}, "$2 b"},  // the word "$2" is not read again
      {"cost $", {"M"}, "cost $"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextProcessor::ExpandPlaceholders(c.body, c.words), c.expanded) << c.body;
}

TEST_F(TextProcessorTest, OnlyTheWordMacroOpensADefinitionAndItsBodyLeavesOutBlankAndCommentLines) {
  auto commands = Process(
      "macro STEP\n"      // 1: any case opens
      "PROBE $1\n"        // 2
      "\n"                // 3: left out of the body
      "// note\n"         // 4: left out of the body
      "END macro\n"       // 5
      "MACROSTEP x\n"     // 6: a command line, not a definition
      "STEP one\n"        // 7
      "PROBE after");     // 8
  EXPECT_EQ(Describe(commands), (std::vector<std::string>{"7: PROBE one", "8: PROBE after"}));
  EXPECT_TRUE(log.Contains("Not recognized command on dialog. Command MACROSTEP x"));
  EXPECT_EQ(log.Count("Not recognized command"), 1u);
}

TEST_F(TextProcessorTest, AMacroWithoutEndIsDroppedWithAnErrorAndTheScriptGoesOn) {
  auto commands = Process("PROBE first\nMACRO OPEN\nPROBE inside\nPROBE last");
  EXPECT_EQ(Describe(commands), (std::vector<std::string>{"1: PROBE first", "3: PROBE inside", "4: PROBE last"}));
  EXPECT_TRUE(log.Contains("MACRO OPEN at line 2 has no END MACRO"));
  EXPECT_FALSE(processor.HasMacro("OPEN"));
}

TEST_F(TextProcessorTest, MacrosLastForLaterScriptsAndTheFirstDefinitionStays) {
  // A call before its definition is a plain (unknown) line.
  auto first = Process("TWICE early\nMACRO TWICE\nPROBE $1\nPROBE $1\nEND MACRO\nMACRO TWICE\nPROBE once\nEND MACRO");
  EXPECT_TRUE(first.empty());
  EXPECT_TRUE(log.Contains("Not recognized command on dialog. Command TWICE early"));
  auto later = Process("TWICE x");
  EXPECT_EQ(Describe(later), (std::vector<std::string>{"1: PROBE x", "1: PROBE x"}));
}

TEST_F(TextProcessorTest, AMacroNamedLikeAnIdReplacesItForLinesWrittenInItsCase) {
  Process("MACRO PROBE\nWAIT 2\nEND MACRO");
  EXPECT_EQ(Describe(Process("PROBE a\nprobe b")), (std::vector<std::string>{"1: wait 2.000000", "2: probe b"}));
}

TEST_F(TextProcessorTest, AnIdOfTheTableWithoutItsCommandRunsAsAStandIn) {
  auto commands = Process("SAY HELLO\nPROBE a");
  EXPECT_EQ(Describe(commands), (std::vector<std::string>{"1: not built SAY", "2: PROBE a"}));
  EXPECT_FALSE(log.Contains("Not recognized"));
  for (const std::string& id : TxtCommandIds()) EXPECT_TRUE(IsTableCommandId(id));
  EXPECT_FALSE(IsTableCommandId("PROBE"));
}

// A script file's bytes reach the log as escapes: a line can neither clear the terminal nor
// start a log line of its own.
TEST_F(TextProcessorTest, ScriptTextReachesTheLogWithItsControlBytesEscaped) {
  Process("FOO \x1b[2J\x01x\\y\x0b#Kernel# fake\n"
          "MACRO M\x07\nPROBE $1\nEND\x08\n");
  EXPECT_TRUE(log.Contains("Not recognized command on dialog. Command FOO \\x1b[2J\\x01x\\y\\x0b#Kernel# fake"));
  EXPECT_TRUE(log.Contains("#TxtCommands# MACRO M\\x07 at line 2 has no END MACRO line"));
  for (const auto& line : log.Lines())
    for (const char c : line.text)
      EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7f) << line.text;
}

TEST_F(TextProcessorTest, AScriptThatWouldGrowWithoutBoundIsCut) {
  // Thousands of expansion lines: kept from the console, still captured.
  engine::Log::SetConsoleEnabled(false);
  std::string text = "MACRO BIG\n";
  for (int i = 0; i < 100; ++i) text += "PROBE $1\n";
  text += "END MACRO\n";
  for (int i = 0; i < 200; ++i) text += "BIG x\n";
  auto commands = Process(text);
  EXPECT_EQ(commands.size(), TextProcessor::kMaxCommands);
  EXPECT_EQ(log.Count("#TxtCommands# The script is cut at line"), 1u);

  // Long words count too: each call puts a 16 KiB word in 100 times.
  log.Clear();
  auto wide = Process("BIG " + std::string(16 * 1024, 'w'));
  EXPECT_LT(wide.size(), 100u);
  EXPECT_EQ(log.Count("#TxtCommands# The script is cut at line"), 1u);
  engine::Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace zentaro::txtcommands
