/*
 * Checks the three kinds of micro task, which run their work directly, on another thread or as an
 * engine routine, and then the bundle repositories that load through such a task. Work that
 * succeeds leads to the follow-ups added with Then, and work that fails leads to the error
 * callback instead. The threaded kind puts its report into a MainThreadDispatcher, so nothing is
 * heard until Pump. The routine kind and the repositories make progress as the engine is stepped.
 */
#include "kernel/tasking/MicroTasks.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "kernel/assets/BundleRepositories.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace {

using namespace zentaro::kernel::tasking;

// An exception_ptr can be read only by throwing it again. The pointer must not be null, and an
// exception not derived from std::exception passes on to the caller.
std::string What(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ex.what();
  }
}

TEST(MicroTask, FollowUpsRunAfterTheWorkUnlessItFails) {
  std::vector<std::string> journal;
  auto ok = MicroTaskFactory::CreateMicroTask([&] { journal.push_back("work"); }, [&](auto) { journal.push_back("error"); });
  ok->Then([&] { journal.push_back("then"); });
  ok->Run();
  EXPECT_EQ(journal, (std::vector<std::string>{"work", "then"}));
  ok->Run();  // the work was forgotten
  // The second run adds neither a work entry nor another follow-up.
  EXPECT_EQ(journal.size(), 2u);

  journal.clear();
  auto bad = MicroTaskFactory::CreateMicroTask([] { throw std::runtime_error("boom"); },
                                               [&](std::exception_ptr e) { journal.push_back(What(e)); });
  bad->Then([&] { journal.push_back("then"); });
  bad->Run();
  // The error callback is the single entry: the follow-up was registered but is skipped after a
  // failure.
  EXPECT_EQ(journal, std::vector<std::string>{"boom"});
}

TEST(MicroTask, WithoutAnErrorCallbackTheFailureReachesTheCaller) {
  auto task = MicroTaskFactory::CreateMicroTask([] { throw std::runtime_error("boom"); }, nullptr);
  try {
    task->Run();
    FAIL();
  } catch (const std::runtime_error& e) {
    // The caller gets the general failure, not the "boom" thrown by the work.
    EXPECT_STREQ(e.what(), "task failed");
  }
}

TEST(AsyncMicroTask, ReportsOnTheMainThreadOnly) {
  MainThreadDispatcher dispatcher;
  const auto mainThread = std::this_thread::get_id();
  std::thread::id workThread, thenThread;
  auto task = std::make_shared<AsyncMicroTask>(dispatcher);
  MicroTaskFactory::PopulateTask(*task, [&] { workThread = std::this_thread::get_id(); }, [](auto) {});
  task->Then([&] { thenThread = std::this_thread::get_id(); });
  task->Run();
  // Waits for the worker to end, so workThread can be read without a race and the report is
  // already in the queue.
  task->Join();
  EXPECT_NE(workThread, mainThread);
  // A default-constructed id stands for no thread, so this shows the follow-up has not run
  // anywhere.
  EXPECT_EQ(thenThread, std::thread::id());  // not yet: it waits for the frame
  EXPECT_EQ(dispatcher.Pending(), 1u);
  // Pump runs the queued report on the thread that calls it, here the test's own.
  dispatcher.Pump();
  EXPECT_EQ(thenThread, mainThread);

  std::string error;
  auto failing = std::make_shared<AsyncMicroTask>(dispatcher);
  MicroTaskFactory::PopulateTask(*failing, [] { throw std::runtime_error("far away"); },
                                 [&](std::exception_ptr e) { error = What(e); });
  bool thenRan = false;
  failing->Then([&] { thenRan = true; });
  failing->Run();
  failing->Join();
  // Failures wait for the pump just as successes do.
  EXPECT_TRUE(error.empty());
  dispatcher.Pump();
  EXPECT_EQ(error, "far away");
  EXPECT_FALSE(thenRan);

  // The default error action raises on the main thread: logged, the next reports still run.
  auto unhandled = std::make_shared<AsyncMicroTask>(dispatcher);
  MicroTaskFactory::PopulateTask(*unhandled, [] { throw std::runtime_error("x"); }, nullptr);
  unhandled->Run();
  unhandled->Join();
  // The capture is set up before Pump, because that is where the failure is raised and logged.
  engine::LogCapture log;
  dispatcher.Pump();
  EXPECT_TRUE(log.Contains("#Tasks# A micro task's report failed: task failed"));
}

// Does one step at once and one after the next frame. It reports a failure by calling onError and
// does not throw. The callback is taken by value, so it lives in the routine across the wait,
// while steps is a reference that has to outlive it.
engine::Routine Steps(int& steps, ErrorAction onError, bool fail) {
  ++steps;
  co_await engine::NextFrame{};
  ++steps;
  if (fail) onError(std::make_exception_ptr(std::runtime_error("routine failed")));
}

TEST(CoroutineMicroTask, FollowUpsRunOnceAfterTheRoutineUnlessItReportedAnError) {
  engine::Engine engine;
  engine::Component& host = engine.Scenes().CreateScene("S").CreateObject("Host").AddComponent<engine::Component>();
  for (bool fail : {false, true}) {
    int steps = 0, thens = 0;
    std::string error;
    auto task = MicroTaskFactory::CreateCoroutineMicroTask(
        &host, [&](ErrorAction onError) { return Steps(steps, std::move(onError), fail); },
        [&](std::exception_ptr e) { error = What(e); });
    task->Then([&] { ++thens; });
    task->Run();
    // The part before the first wait runs inside Run; the rest needs engine frames.
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(thens, 0);
    engine.Step(0.016f);
    engine.Step(0.016f);
    EXPECT_EQ(steps, 2);
    // A reported error cancels the follow-ups even though the routine itself ran to its end.
    EXPECT_EQ(thens, fail ? 0 : 1) << fail;
    EXPECT_EQ(error, fail ? "routine failed" : "");
    EXPECT_EQ(task->Failed(), fail);
  }
}

// --- Bundle repositories --------------------------------------------------------------

using zentaro::core::game::bundles::BundleRepositories;
using zentaro::core::game::bundles::RepositoryConfig;

// Works in a temporary folder that holds the cache and, beside it, a folder named outside. The
// loader is given the cache alone, so the second folder is a real place it must not reach.
class BundleRepositoriesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(cache / "ui_bundle");
    std::filesystem::create_directories(root / "outside");
  }
  void TearDown() override { std::filesystem::remove_all(root); }

  RepositoryConfig Config(std::string name, std::string url, std::string* error) {
    RepositoryConfig config;
    config.monoB = &host;
    config.bundleName = std::move(name);
    config.url = std::move(url);
    // Keeps the pointer to the caller's string, which therefore has to live until the task has
    // reported.
    config.taskOnError = [error](std::exception_ptr e) { *error = What(e); };
    return config;
  }

  // The test name is part of the folder name, so tests of this class running side by side do not
  // delete each other's files in TearDown.
  std::filesystem::path root = std::filesystem::temp_directory_path() /
                               ("vexmoor-bundles-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::path cache = root / "cache";
  zentaro::core::assets::FolderAssetBundleLoader loader{cache};
  // Built on the loader, which in turn takes the cache path, so these members depend on their
  // order of declaration.
  BundleRepositories repositories{loader};
  engine::Engine engine;
  engine::Component& host = engine.Scenes().CreateScene("S").CreateObject("Host").AddComponent<engine::Component>();
};

TEST_F(BundleRepositoriesTest, ARepositoryIsReadyOnceItsBundleLoads) {
  std::string error;
  auto* repository = repositories.CreateNewBundleRepositoryWithConfig(Config("ui", "ui_bundle", &error));
  ASSERT_NE(repository, nullptr);
  // A name can be used once. The second request gives null and leaves the first repository with
  // its own address.
  EXPECT_EQ(repositories.CreateNewBundleRepositoryWithConfig(Config("ui", "other", &error)), nullptr);
  EXPECT_EQ(repositories.Find("ui")->config.url, "ui_bundle");
  // Creating a repository only registers it; it becomes ready when its task has run.
  EXPECT_FALSE(repositories.IsRepositoryInitializated("ui"));
  EXPECT_FALSE(repositories.IsRepositoryInitializated(""));
  EXPECT_FLOAT_EQ(repositories.GetBundleProgress("ui"), 0.0f);

  bool then = false;
  auto task = repository->InitializeRepositoryTask();
  task->Then([&] { then = true; });
  task->Run();
  engine.Step(0.016f);
  engine.Step(0.016f);
  EXPECT_TRUE(then);
  EXPECT_TRUE(error.empty());
  EXPECT_TRUE(repositories.IsRepositoryInitializated("ui"));
  // The progress reads 0 even after loading, so readiness has to be taken from
  // IsRepositoryInitializated.
  EXPECT_FLOAT_EQ(repositories.GetBundleProgress("ui"), 0.0f);
  repositories.FreeBundlesResources();
  EXPECT_TRUE(repositories.IsRepositoryInitializated("ui"));  // freed, still initialised
  EXPECT_TRUE(repositories.UnloadRepository("ui"));
  // The first unload removed the repository, so there is nothing left under that name.
  EXPECT_FALSE(repositories.UnloadRepository("ui"));
}

TEST_F(BundleRepositoriesTest, AnAddressOutsideTheCacheIsRefusedAndReportedOnce) {
  // Three ways to miss: a relative path that climbs out to an existing folder, an absolute path,
  // and a name inside the cache with no folder behind it.
  for (const std::string url : {"../outside", "/etc", "missing"}) {
    std::string error;
    int thens = 0;
    auto* repository = repositories.CreateNewBundleRepositoryWithConfig(Config(url, url, &error));
    // An address is not checked on creation; the refusal comes when the task runs.
    ASSERT_NE(repository, nullptr);
    auto task = repository->InitializeRepositoryTask();
    task->Then([&] { ++thens; });
    task->Run();
    engine.Step(0.016f);
    engine.Step(0.016f);
    // All three get the same message, which does not tell whether the folder exists.
    EXPECT_EQ(error, "WWW download had an error:no bundle inside the bundle cache (url:" + url + ")");
    EXPECT_EQ(thens, 0);
    EXPECT_FALSE(repositories.IsRepositoryInitializated(url));
  }
}

}  // namespace
