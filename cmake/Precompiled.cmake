# Precompiled headers: the standard library, nlohmann-json and, for the tests, GoogleTest,
# which most units include and which cost a few seconds to parse each time. Two shared
# headers (one for the libraries, one for the test programs) are built once and reused by
# every target whose flags match theirs; the platform library's own flags differ (SDL2_mixer's
# feature macros), so it precompiles its own copy. Their one project header is
# platform/json/Nlohmann.h, so a change to the game rebuilds none of them.
#
# ccache caches these compiles when its sloppiness has pch_defines,time_macros; without them
# it compiles them uncached, which is slower but correct.
option(VEXMOOR_PCH "Precompile the standard, JSON and test headers" ON)
if(VEXMOOR_FUZZ)
  # clang rejects, rather than ignores, a precompiled header built with other options, and
  # one fuzz unit is built with options of its own.
  set(VEXMOOR_PCH OFF)
endif()

set(VEXMOOR_PCH_HEADERS
  <algorithm> <array> <chrono> <cmath> <cstdint> <filesystem> <fstream> <functional> <limits>
  <map> <memory> <optional> <set> <sstream> <string> <string_view> <unordered_map> <utility>
  <vector> "${CMAKE_SOURCE_DIR}/platform/json/Nlohmann.h")
set(VEXMOOR_TEST_PCH_HEADERS ${VEXMOOR_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)

# The holders take every module's usage requirements from vexmoor_platform, so they see the
# same definitions as the targets that reuse them (an object library links nothing).
set(VEXMOOR_PCH_DEPS vexmoor_options vexmoor_platform)

if(VEXMOOR_PCH)
  set(_vexmoor_pch_source ${CMAKE_BINARY_DIR}/generated/vexmoor_pch.cpp)
  file(WRITE ${_vexmoor_pch_source} "")
  add_library(vexmoor_pch OBJECT ${_vexmoor_pch_source})
  target_link_libraries(vexmoor_pch PRIVATE ${VEXMOOR_PCH_DEPS})
  target_precompile_headers(vexmoor_pch PRIVATE ${VEXMOOR_PCH_HEADERS})
  if(VEXMOOR_TESTS)
    add_library(vexmoor_test_pch OBJECT ${_vexmoor_pch_source})
    target_link_libraries(vexmoor_test_pch PRIVATE ${VEXMOOR_PCH_DEPS} GTest::gtest GTest::gmock)
    target_precompile_headers(vexmoor_test_pch PRIVATE ${VEXMOOR_TEST_PCH_HEADERS})
  endif()
endif()

# vexmoor_use_pch(TARGET HOLDER): TARGET's units start from HOLDER's precompiled header.
function(vexmoor_use_pch target holder)
  if(VEXMOOR_PCH AND TARGET ${target})
    target_precompile_headers(${target} REUSE_FROM ${holder})
  endif()
endfunction()
