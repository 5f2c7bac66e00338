// The builders follow the user record's "builder" resource: the amount the login brings, and
// every later reply that changes it.
#include <gtest/gtest.h>

#include <fstream>

#include "kernel/json/JsonSystem.h"
#include "server/user/BuildersUser.h"
#include "server/user/UserController.h"
#include "vexmoor/SourcePaths.h"
#include "zones/game/builders/VexmoorBuilders.h"

namespace zentaro::core::networking {
namespace {

// Both arguments of Create are ignored: each builder is made with type 8, the same number NoBuilds
// returns as the builder slot type.
struct Factory : zentaro::builders::IBuildersFactory {
  std::unique_ptr<zentaro::builders::BuilderModel> Create(int, const std::string&) override {
    return std::make_unique<zentaro::builders::BuilderModel>(8);
  }
};

// With no zone under construction, a builder has nothing to be assigned to, so the idle count must
// equal the total after the start.
struct NoBuilds : zentaro::builders::IBuildersDataProvider {
  std::string GetResourceName() override { return vexmoor::builders::VexmoorBuildersDataProvider::RESOURCE_NAME; }
  std::string GetDefaultVariant() override { return "default"; }
  std::vector<zentaro::zones::ZoneController*> GetCurrentBuildingZones() override { return {}; }
  int GetBuilderSlotType() override { return 8; }
};

class BuildersUserTest : public ::testing::Test {
 protected:
  BuildersUserTest() {
    controller.InitialView = &view;
    controller.SetServices(&user);
  }
  // ASSERT_TRUE returns only from this helper, so a refused reply marks the test failed but the
  // test body still runs on.
  void Reply(const std::string& player) { ASSERT_TRUE(json.PopulateObject(player, user)); }

  json::JsonSystem json;
  UserModel user;
  UserView view;
  UserController controller;
  BuildersUserController port{&controller};
  NoBuilds data;
  Factory factory;
  vexmoor::builders::BuilderTypeConversionService types;
  // Declared last and so destroyed first, while the port, data, factory and types it was given
  // pointers to still exist.
  zentaro::builders::BuildersService service;
};

// Traced by the amounts: 2 gives two builders, 3 adds one, 1 takes none away, and 9 stops at the
// cap of four.
TEST_F(BuildersUserTest, TheBuildersFollowTheRecordsBuilderResourceUpButNeverDown) {
  Reply(R"({"resources":{"money":10,"builder":2}})");
  service.ResolveDependencies(&port, &data, &factory, nullptr, nullptr, &types, nullptr);
  service.Initialize();
  service.StartService();
  EXPECT_EQ(service.Builders().size(), 2u);
  EXPECT_EQ(service.IdleBuilders().size(), 2u);

  Reply(R"({"resources":{"builder":3}})");
  EXPECT_EQ(service.Builders().size(), 3u) << "a reply that raises the amount adds a builder at once";
  Reply(R"({"resources":{"builder":1}})");
  EXPECT_EQ(service.Builders().size(), 3u);
  Reply(R"({"resources":{"builder":9}})");
  EXPECT_EQ(service.Builders().size(), 4u) << "at most four";

  service.Dispose();
  Reply(R"({"resources":{"builder":2}})");  // nobody listens any more
  // Dispose ends the service's listening only; the controller still reads the new amount from the
  // user record.
  EXPECT_EQ(controller.GetResourceAmount("builder"), 2);
}

TEST_F(BuildersUserTest, WithoutTheResourceThereAreNoBuildersAndNothingToUnsubscribe) {
  Reply(R"({"resources":{"money":10}})");
  EXPECT_EQ(port.GetResourceAmount("builder"), 0);
  // With no such resource in the record the subscription comes back already disposed, and passing
  // it to UnSubscribeLocal must do no harm.
  engine::Subscription none = port.SubscribeLocal("builder", [](int) { FAIL() << "nothing to hear"; });
  EXPECT_TRUE(none.IsDisposed());
  port.UnSubscribeLocal(none);
  // A port without a controller answers as one without the resource does: amount 0 and a disposed
  // subscription.
  BuildersUserController unbound{nullptr};
  EXPECT_EQ(unbound.GetResourceAmount("builder"), 0);
  EXPECT_TRUE(unbound.SubscribeLocal("builder", [](int) {}).IsDisposed());
}

// The builders' resource is the game data's: the server hands each player its initial amount.
TEST(BuildersResource, TheShippedGameDataHoldsTheResourceTheBuildersCount) {
  std::ifstream in(std::string(VEXMOOR_SOURCE_DATA_DIR) + "/gamedata/gamedata.json", std::ios::binary);
  // A file that could not be opened reads as empty input, on which parse throws, so a wrong data
  // directory fails the test here.
  const auto bundle = nlohmann::ordered_json::parse(in);
  NoBuilds data;
  const std::string resource = data.GetResourceName();
  // The assertion also guards the next line, since operator[] on a const json must not be given a
  // missing key.
  ASSERT_TRUE(bundle["gameData"]["resources"].contains(resource)) << resource;
  EXPECT_GT(bundle["gameData"]["resources"][resource].value("initial", 0), 0) << "a new player can build";
}

}  // namespace
}  // namespace zentaro::core::networking
