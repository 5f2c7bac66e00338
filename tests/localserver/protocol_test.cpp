/*
 * Pins down what the parsing helpers accept and refuse, mostly by pairing a valid input with near
 * misses; a refusal is a result that tests false, not an exception.
 */
#include <gtest/gtest.h>

#include "localserver/Protocol.h"

namespace zentaro::localserver {
namespace {

// The limit of 64 applies to a value without its name: 64 x's pass although the whole text is 66
// bytes. Broken escapes and a repeated name refuse the whole form.
TEST(LocalServerProtocol, FormFields) {
  const auto form = ParseForm("data=%7B%22a%22%3A1%7D&data2=ab+c&empty=", 64);
  ASSERT_TRUE(form);
  EXPECT_EQ(form->at("data"), R"({"a":1})");
  EXPECT_EQ(form->at("data2"), "ab c");
  EXPECT_EQ(form->at("empty"), "");
  for (const char* bad : {"a=%", "a=%4", "a=%zz", "a=1&a=2"}) EXPECT_FALSE(ParseForm(bad, 64)) << bad;
  EXPECT_FALSE(ParseForm("a=" + std::string(65, 'x'), 64));
  EXPECT_TRUE(ParseForm("a=" + std::string(64, 'x'), 64));
  EXPECT_FALSE(ParseForm("a=%41%41%41", 2)) << "the limit counts decoded bytes";
}

TEST(LocalServerProtocol, RequestsAreObjectsOfBoundedDepth) {
  EXPECT_TRUE(ParseRequest(R"({"a":[1,{"b":2}]})"));
  const std::string deep = "{\"a\":" + std::string(300, '[') + std::string(300, ']') + "}";
  EXPECT_FALSE(ParseRequest(deep));
  EXPECT_TRUE(ParseRequest("{\"a\":\"" + std::string(300, '[') + "\"}")) << "brackets in strings don't count";
  for (const char* bad : {"[]", "1", "\"x\"", "{", "{} {}", ""}) EXPECT_FALSE(ParseRequest(bad)) << bad;
}

// A number with no fraction counts as an integer, so 3.0 gives 3 while 3.5 is refused. Text must
// be plain digits here, as "1e3" fails, and TextParam does not turn the number 5 into text.
TEST(LocalServerProtocol, NumbersComeAsNumbersOrText) {
  const Json params = Json::parse(R"({"n":5,"t":"12","f":3.0,"h":3.5,"x":"1e3","b":true,"e":""})");
  EXPECT_EQ(IntParam(params, "n"), 5);
  EXPECT_EQ(IntParam(params, "t"), 12);
  EXPECT_EQ(IntParam(params, "f"), 3);
  for (const char* bad : {"h", "x", "b", "e", "missing"}) EXPECT_FALSE(IntParam(params, bad)) << bad;
  EXPECT_FALSE(TextParam(params, "n"));
  EXPECT_EQ(TextParam(params, "t"), "12");
}

TEST(LocalServerProtocol, SafeNames) {
  for (const char* good : {"save", "save_1.json", "A-b"}) EXPECT_TRUE(IsSafeName(good)) << good;
  for (const char* bad : {"", ".", "..", "a/b", "a\\b", ".hidden", "a b", "a%2f"}) EXPECT_FALSE(IsSafeName(bad)) << bad;
  EXPECT_FALSE(IsSafeName(std::string(65, 'a')));
}

}  // namespace
}  // namespace zentaro::localserver
