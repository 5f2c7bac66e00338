// The game root's facades in the running game: every name of the game's services order is
// registered by its module, and every facade the game system drives resolves to one binding
// (the root skips a facade it can't resolve, so a missing or doubled one would go unseen).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/root/GameInstallers.h"
#include "tests/app/RunningGame.h"

namespace {

using namespace zentaro::vexmoor::game;

TEST(GameServicesRun, EveryNameOfTheServicesOrderIsRegisteredAndEveryFacadeResolvesOnceTheGameIsPlaying) {
  vexmoor_testing::RunningGame run;
  ASSERT_TRUE(run.started);
  for (const std::string& name : VexmoorGameServicesOrder())
    EXPECT_TRUE(ModuleInstallers::Global().Has(name)) << name << " is registered by no module";
  ASSERT_TRUE(run.engine.Scenes().LoadScene("Kernel", engine::eLoadSceneMode::Single));
  ASSERT_TRUE(run.StepUntil([&] { return run.Playing(); }));
  const std::vector<std::pair<const char*, const void*>> facades = {
      {"UI", run.InGame<IGameUIService>()},
      {"statistics", run.InGame<IGameStatisticsService>()},
      {"city", run.InGame<IGameCityService>()},
      {"people", run.InGame<IGamePeopleService>()},
      {"select", run.InGame<IGameSelectService>()},
      {"zones", run.InGame<IGameZonesService>()},
      {"camera", run.InGame<IGameCameraService>()},
      {"workers", run.InGame<IGameWorkersService>()},
      {"save", run.InGame<IGameSaveService>()},
      {"currencies", run.InGame<IGameCurrenciesService>()},
      {"detectives", run.InGame<IGameDetectivesService>()},
      {"timed jobs", run.InGame<IGameTimedJobsService>()},
      {"scenes", run.InGame<IGameScenesService>()},
      {"bonuses", run.InGame<IGameBonusesService>()},
      {"improvements", run.InGame<IGameImprovementsService>()},
      {"clues", run.InGame<IGameCluesService>()},
      {"alerts", run.InGame<IGameAlertsService>()},
      {"spins", run.InGame<IGameSpinsService>()},
      {"progress-time reduction", run.InGame<IGameProgressTimeReductionService>()},
      {"token entities", run.InGame<IGameTokenEntitiesService>()},
      {"items", run.InGame<IGameItemsService>()},
      {"cases", run.InGame<IGameCasesService>()},
      {"player level", run.InGame<IGamePlayerLevelService>()},
      {"quests", run.InGame<IGameQuestsService>()},
      {"inspectors", run.InGame<IGameInspectorsService>()},
      {"builders", run.InGame<IGameBuildersService>()},
      {"managers", run.InGame<IGameManagersService>()},
  };
  for (const auto& [facade, bound] : facades) EXPECT_NE(bound, nullptr) << "the " << facade << " facade";
}

}  // namespace
