/*
 * Opens one library that doesn't exist and one that does, and checks what callers get back and
 * what is logged under the "#Test# " prefix.
 */
#include "platform/system/SharedLibrary.h"

#include <gtest/gtest.h>


#include "platform/log/Log.h"

namespace engine {
namespace {

TEST(SharedLibrary, AMissingLibraryIsLoggedWithTheLoadersReasonAndGivesNoFunctions) {
  LogCapture capture;
  SharedLibrary library("libvexmoor-missing.so.0", "#Test# ");
  EXPECT_FALSE(library.InProcess());
  EXPECT_FALSE(library.Open());
  EXPECT_FALSE(library.IsOpen());
  EXPECT_NE(library.Error().find("libvexmoor-missing.so.0 can't be loaded: "), std::string::npos) << library.Error();
  EXPECT_TRUE(capture.Contains("#Test# libvexmoor-missing.so.0 can't be loaded: "));
  // Starts as null so that the check after the failed Bind shows no address was written.
  double (*cosine)(double) = nullptr;
  EXPECT_FALSE(library.Bind(cosine, "cos"));
  EXPECT_EQ(cosine, nullptr);
}

TEST(SharedLibrary, BindsALoadedLibrarysFunctionsAndLogsOneItLacks) {
  LogCapture capture;
  SharedLibrary library("libm.so.6", "#Test# ");
  // Asked before Open, so the answer can't come from this object having loaded the library itself.
  EXPECT_TRUE(library.InProcess());  // the game links it
  ASSERT_TRUE(library.Open()) << library.Error();
  double (*cosine)(double) = nullptr;
  ASSERT_TRUE(library.Bind(cosine, "cos"));
  // Calling the function shows that the bound address is really that of the cosine.
  EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
  void (*missing)() = nullptr;
  EXPECT_FALSE(library.Bind(missing, "vexmoor_no_such_function"));
  EXPECT_TRUE(capture.Contains("#Test# libm.so.6 has no vexmoor_no_such_function"));
}

}  // namespace
}  // namespace engine
