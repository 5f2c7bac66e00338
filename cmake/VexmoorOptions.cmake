# Common compile settings, applied to every Vexmoor target through vexmoor_target().
add_library(vexmoor_options INTERFACE)
target_compile_options(vexmoor_options INTERFACE -Wall -Wextra)
if(VEXMOOR_WERROR)
  target_compile_options(vexmoor_options INTERFACE -Werror)
endif()
if(VEXMOOR_FUZZ)
  # Every library gets libFuzzer's coverage hooks; only the fuzz targets link libFuzzer itself.
  # clang 14 cannot emit coroutines with both coverage hooks and the function-type check
  # ("Cannot represent a difference across sections"), so that one check is off here.
  target_compile_options(vexmoor_options INTERFACE -O1 -fsanitize=fuzzer-no-link,address,undefined
                         -fno-sanitize=function -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(vexmoor_options INTERFACE -fsanitize=address,undefined)
elseif(VEXMOOR_SANITIZE)
  # Compressed debug sections: every test program links the whole game, and uncompressed
  # they take about 9 GB per build tree.
  # Unoptimised, the undefined-behaviour sanitiser's null and alignment checks guard every
  # member access and every dereference: half of each object's code and a quarter of its
  # compile time. A null dereference still stops the program with the address sanitiser's
  # report; the fuzz build (optimised) keeps both checks.
  target_compile_options(vexmoor_options INTERFACE -fsanitize=address,undefined -fno-sanitize=null,alignment
                         -fno-omit-frame-pointer -fno-sanitize-recover=undefined -gz)
  # Position-dependent test programs: the sanitisers' metadata is full of pointers, and as
  # PIE each needs a run-time relocation (a third of every test program's size).
  target_link_options(vexmoor_options INTERFACE -fsanitize=address,undefined -gz -no-pie)
  # Each test program links most of the game, tens of thousands of sections per object:
  # lld links one about four times faster than the default linker, gold about twice.
  include(CheckLinkerFlag)
  foreach(linker lld gold)
    check_linker_flag(CXX -fuse-ld=${linker} VEXMOOR_LINKER_${linker})
    if(VEXMOOR_LINKER_${linker})
      target_link_options(vexmoor_options INTERFACE -fuse-ld=${linker})
      break()
    endif()
  endforeach()
endif()
if(NOT VEXMOOR_FUZZ AND NOT VEXMOOR_SANITIZE)
  # The position-independent game carries tens of thousands of relative relocations: packed,
  # the loader reads a few kilobytes instead of a megabyte of them before main.
  include(CheckLinkerFlag)
  check_linker_flag(CXX "LINKER:-z,pack-relative-relocs" VEXMOOR_LINKER_PACKED_RELOCS)
  if(VEXMOOR_LINKER_PACKED_RELOCS)
    target_link_options(vexmoor_options INTERFACE "LINKER:-z,pack-relative-relocs")
  endif()
endif()
configure_file(${CMAKE_SOURCE_DIR}/cmake/SourcePaths.h.in ${CMAKE_BINARY_DIR}/generated/vexmoor/SourcePaths.h @ONLY)
target_include_directories(vexmoor_options INTERFACE ${CMAKE_BINARY_DIR}/generated)

# Sources that instantiate the JSON system over the game models take one to three GB each
# to compile under the sanitisers. With Ninja they go to a pool of their own, so a wide -j
# can't start them all at once and run the machine out of memory; the other sources still
# use every job. The default allows one such compile per 5 GB of memory. The list holds
# regular expressions over paths from the source root; *Json.cpp units hold the one copy
# of a header's records' JSON forms (kernel/json/JsonInstances.h).
set(VEXMOOR_HEAVY_SOURCES
  "^game/models/" "^kernel/data/" "^server/DICoreServerInstaller[.]cpp$" "^templates/models/" "Json[.]cpp$"
  "^tests/game/models/" "^tests/kernel/data/" "^tests/kernel/json/" "^tests/kernel/assets/"
  "^tests/server/call_factory_test[.]cpp$" "^tests/templates/TemplatesTestKit[.]cpp$")
cmake_host_system_information(RESULT _vexmoor_memory_mb QUERY TOTAL_PHYSICAL_MEMORY)
math(EXPR _vexmoor_heavy_jobs "${_vexmoor_memory_mb} / 5120")
if(_vexmoor_heavy_jobs LESS 1)
  set(_vexmoor_heavy_jobs 1)
endif()
set(VEXMOOR_HEAVY_JOBS ${_vexmoor_heavy_jobs} CACHE STRING "How many memory-heavy sources compile at once (Ninja)")
set_property(GLOBAL APPEND PROPERTY JOB_POOLS vexmoor_heavy=${VEXMOOR_HEAVY_JOBS})

# vexmoor_heavy_split(TARGET SOURCES_VAR): takes the heavy sources out of SOURCES_VAR and
# compiles them in the heavy pool as an object library whose objects go into TARGET. They
# get the target's own flags as well, so settings added to TARGET later reach them too.
function(vexmoor_heavy_split target sources_var)
  set(light)
  set(heavy)
  foreach(source IN LISTS ${sources_var})
    get_filename_component(absolute ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${absolute})
    set(is_heavy FALSE)
    foreach(pattern IN LISTS VEXMOOR_HEAVY_SOURCES)
      if(relative MATCHES "${pattern}")
        set(is_heavy TRUE)
      endif()
    endforeach()
    if(is_heavy)
      list(APPEND heavy ${source})
    else()
      list(APPEND light ${source})
    endif()
  endforeach()
  set(${sources_var} ${light} PARENT_SCOPE)
  set(${target}_HEAVY ${heavy} PARENT_SCOPE)
endfunction()

function(vexmoor_heavy_objects target deps)
  if(NOT ${target}_HEAVY)
    return()
  endif()
  set(objects ${target}_heavy)
  add_library(${objects} OBJECT ${${target}_HEAVY})
  target_link_libraries(${objects} PRIVATE ${deps})
  target_include_directories(${objects} PRIVATE $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
  target_compile_definitions(${objects} PRIVATE $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)
  target_compile_options(${objects} PRIVATE $<TARGET_PROPERTY:${target},COMPILE_OPTIONS>)
  set_property(TARGET ${objects} PROPERTY JOB_POOL_COMPILE vexmoor_heavy)
  target_sources(${target} PRIVATE $<TARGET_OBJECTS:${objects}>)
endfunction()

# Unity builds of the unoptimised trees (the sanitiser tree above all): a module's or a test
# program's sources compile a few to a unit. Most of such a unit's time is code generation for
# the inline functions and templates it uses (the containers, std::function, GoogleTest), which
# each source would otherwise generate again; a batch of 6 test sources compiles in about half
# the time the six take one by one. Names private to a source (anonymous namespaces, statics)
# must therefore differ across its target. Optimised trees keep one unit per source, so their
# code and the benchmarks' figures do not depend on how sources are batched; the fuzz build
# keeps them too, so it still notices a source that misses an include.
if(CMAKE_BUILD_TYPE STREQUAL "Debug" AND NOT VEXMOOR_FUZZ)
  set(_vexmoor_unity_default ON)
else()
  set(_vexmoor_unity_default OFF)
endif()
option(VEXMOOR_UNITY "Compile each target's sources a few to a unit" ${_vexmoor_unity_default})
set(VEXMOOR_UNITY_BATCH 6 CACHE STRING "Sources per unit in unity builds")

# vexmoor_unity(TARGET): TARGET's sources compile in batches when VEXMOOR_UNITY is on.
function(vexmoor_unity target)
  if(VEXMOOR_UNITY AND TARGET ${target})
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VEXMOOR_UNITY_BATCH})
    # gcc warns about a member whose type is private to a source (an anonymous namespace's, a
    # coroutine's frame) unless that source is the unit's main file, which in a batch none is.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# vexmoor_module(NAME SOURCES... DEPS ...): one static library per folder.
function(vexmoor_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    # A module whose folder has no sources yet still builds, so later modules can link it.
    set(empty ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${empty} "")
    set(ARG_SOURCES ${empty})
  endif()
  vexmoor_heavy_split(${name} ARG_SOURCES)
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC vexmoor_options ${ARG_DEPS})
  vexmoor_unity(${name})
  vexmoor_heavy_objects(${name} "vexmoor_options;${ARG_DEPS}")
  if(VEXMOOR_PCH)
    if(name STREQUAL vexmoor_platform)
      target_precompile_headers(${name} PRIVATE ${VEXMOOR_PCH_HEADERS})
    else()
      vexmoor_use_pch(${name} vexmoor_pch)
      vexmoor_use_pch(${name}_heavy vexmoor_pch)
    endif()
  endif()
endfunction()

# vexmoor_test(NAME SOURCES... DEPS ... [FIXTURES fixture...]): one GoogleTest program
# registered with ctest; with FIXTURES each of its tests requires those ctest fixtures.
function(vexmoor_test name)
  cmake_parse_arguments(ARG "" "WORKING_DIRECTORY;FIXTURES_FILTER" "SOURCES;DEPS;FIXTURES" ${ARGN})
  vexmoor_heavy_split(${name} ARG_SOURCES)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE vexmoor_options GTest::gtest GTest::gmock GTest::gtest_main ${ARG_DEPS})
  vexmoor_unity(${name})
  vexmoor_heavy_objects(${name} "vexmoor_options;GTest::gtest;GTest::gmock;${ARG_DEPS}")
  vexmoor_use_pch(${name} vexmoor_test_pch)
  vexmoor_use_pch(${name}_heavy vexmoor_test_pch)
  set(wd ${CMAKE_CURRENT_BINARY_DIR})
  if(ARG_WORKING_DIRECTORY)
    set(wd ${ARG_WORKING_DIRECTORY})
  endif()
  if(ARG_FIXTURES AND ARG_FIXTURES_FILTER)
    # Only the tests of the filter wait for the fixtures; the program's others start at once.
    gtest_discover_tests(${name} WORKING_DIRECTORY ${wd} DISCOVERY_TIMEOUT 60 TEST_FILTER "-${ARG_FIXTURES_FILTER}")
    gtest_discover_tests(${name} WORKING_DIRECTORY ${wd} DISCOVERY_TIMEOUT 60 TEST_FILTER "${ARG_FIXTURES_FILTER}"
                         PROPERTIES FIXTURES_REQUIRED "${ARG_FIXTURES}")
  elseif(ARG_FIXTURES)
    gtest_discover_tests(${name} WORKING_DIRECTORY ${wd} DISCOVERY_TIMEOUT 60 PROPERTIES FIXTURES_REQUIRED "${ARG_FIXTURES}")
  else()
    gtest_discover_tests(${name} WORKING_DIRECTORY ${wd} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
