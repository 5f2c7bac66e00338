// The user record's controller is the scene's one-view controller: the scene's installer binds
// it and its view, and every read goes through the view, which shows the record the login
// fills in place.
#include <gtest/gtest.h>

#include <memory>

#include "kernel/json/JsonSystem.h"
#include "platform/di/Context.h"
#include "platform/di/SceneContexts.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"
#include "server/ServerComponents.h"
#include "server/user/UserController.h"

namespace zentaro::core::networking {
namespace {

// Loads the scene from JSON beneath a project context that holds the record. Member order matters:
// contexts takes the engine and the project, so it is declared after both. The component types are
// registered in the constructor, before Load names them in its JSON.
class UserControllerScene : public ::testing::Test {
 protected:
  UserControllerScene() {
    RegisterServerComponents(engine.Components());
    project.Container().Bind<UserModel>().FromInstance(&user);
    project.Run();
  }
  // Fills the existing record instead of replacing it, so pointers to it stay valid and fields
  // absent from the reply keep their values.
  void Reply(const std::string& player) { ASSERT_TRUE(json.PopulateObject(player, user)); }
  engine::Scene& Load() {
    // The installer and the controller both point to the object whose id is "user". The
    // installer's reference comes before that object in the list, so references can't depend on
    // the order of objects.
    auto data = engine::ParseSceneData(R"({"objects": [
        {"name": "Installers", "components": [
          {"type": "DIUserControllerInstaller", "fields": {"userController": {"$ref": "user"}}}]},
        {"id": "user", "name": "UserController", "components": [
          {"type": "UserView"},
          {"type": "UserController", "fields": {"InitialView": {"$ref": "user"}}}]}]})",
                                       "test.json");
    // ASSERT macros need a function returning void, and this one returns a scene, hence EXPECT.
    EXPECT_TRUE(data);
    return engine.Scenes().AddScene("Kernel", *data, engine::eLoadSceneMode::Single);
  }

  json::JsonSystem json;
  UserModel user;
  engine::Engine engine{engine::EngineOptions{std::make_shared<engine::ManualClock>()}};
  engine::Context project{"Project"};
  engine::SceneContexts contexts{engine.Scenes(), project};
};

TEST_F(UserControllerScene, TheSceneBindsItsControllerAndViewAndTheViewShowsTheRecordOnFirstUse) {
  engine::Scene& scene = Load();
  engine::GameObject* object = scene.FindObject("UserController");
  ASSERT_NE(object, nullptr);
  engine::DiContainer& container = contexts.ContextOf(scene).Container();
  auto* controller = container.Resolve<UserController>();
  auto* view = container.Resolve<UserView>();
  // Comparing addresses shows that the container hands out the scene's own components and has not
  // made a second pair.
  EXPECT_EQ(controller, object->GetComponent<UserController>());
  EXPECT_EQ(view, object->GetComponent<UserView>());
  ASSERT_TRUE(controller && view);
  EXPECT_EQ(view->Model, nullptr) << "nobody initialised it yet";

  Reply(R"({"id_user": "u-1", "resources": {"gems": 10}})");
  EXPECT_EQ(controller->GetResourceAmount("gems"), 10);
  EXPECT_EQ(view->Model, &user) << "the first read initialised the controller";
  EXPECT_EQ(controller->View, view);

  // Later replies fill the same record, which the view keeps showing.
  int heard = 0;
  auto subscription = controller->SubscribeLocal("gems", [&](const int32_t& gems) { heard = gems; });
  // The reply changes gems from 10 to 40, which runs the handler. It carries no id_user, so the id
  // from the first reply stays.
  Reply(R"({"resources": {"gems": 40}})");
  EXPECT_EQ(heard, 40);
  EXPECT_EQ(controller->GetIdUser(), "u-1");
  EXPECT_EQ(controller->GetResourceAmount("gems"), 40);

  // Reads still work after Dispose: the view stays alive and the amount is still 40.
  controller->Dispose();
  EXPECT_FALSE(object->IsDestroyed()) << "disposing keeps the view";
  EXPECT_EQ(controller->GetResourceAmount("gems"), 40);
}

TEST_F(UserControllerScene, TheWalletChangesOnlyTheIdsTheRecordHolds) {
  engine::Scene& scene = Load();
  auto* controller = contexts.ContextOf(scene).Container().Resolve<UserController>();
  ASSERT_NE(controller, nullptr);
  Reply(R"({"resources": {"money": 5}})");

  // For an id the record doesn't hold, adding and spending both return 0 and change nothing, so a
  // resource has to come from a reply before it can be changed here.
  EXPECT_EQ(controller->AddResourceAmount("gems", 5), 0);
  EXPECT_EQ(user.resources().Find("gems"), nullptr) << "an unknown id is not created";
  EXPECT_EQ(controller->SpendResource("gems", 1), 0);
  // The returned value is the new amount: 5 - 8 = -3, and adding 4 to that gives 1 on the next
  // line.
  EXPECT_EQ(controller->SpendResource("money", 8), -3) << "spending has no lower bound";
  EXPECT_EQ(controller->AddResourceAmount("money", 4), 1);
  // Subscribing to an unknown id gives null instead of a subscription, so a caller has to check
  // before using it.
  EXPECT_EQ(controller->SubscribeLocal("gems", [](const int32_t&) {}), nullptr);
  EXPECT_EQ(controller->GetUserCurrentLevel(), -1) << "no main-player character";

  int calls = 0;
  auto money = controller->SubscribeLocal("money", [&](const int32_t&) { ++calls; });
  auto elo = controller->SubscribeElo([&](const int32_t&) { ++calls; });
  ASSERT_TRUE(money && elo);
  // Discards calls made while subscribing, so only those after the unsubscribe are counted.
  calls = 0;
  // Ends the elo subscription as well as those on resources.
  controller->UnSubscribeLocalAll();
  EXPECT_TRUE(money->IsDisposed() && elo->IsDisposed());
  // Changes both watched values, so a handler still attached to either would raise the count.
  Reply(R"({"elo": 7, "resources": {"money": 50}})");
  EXPECT_EQ(calls, 0);
}

// A context built in code has no scene: the installer makes the controller and its view.
TEST(UserControllerInCode, WithoutASceneControllerTheInstallerMakesOneOverTheBoundRecord) {
  // Declared before the container so that it outlives it; the container is given only the record's
  // address.
  UserModel user;
  json::JsonSystem json;
  // There is no parent container to look in, so the record has to be bound here before the
  // installer runs.
  engine::DiContainer container{nullptr, "Code"};
  container.Bind<UserModel>().FromInstance(&user);
  DIUserControllerInstaller installer;
  container.Install(installer);
  container.Start();
  auto* controller = container.Resolve<UserController>();
  ASSERT_NE(controller, nullptr);
  // The record is filled after the controller was resolved, and the reads below still see the new
  // values, because the view points to the record and holds no copy.
  ASSERT_TRUE(json.PopulateObject(R"({"id_user": "u-2", "nick": "Ana", "resources": {"gems": 3}})", user));
  EXPECT_EQ(controller->GetResourceAmount("gems"), 3);
  EXPECT_EQ(controller->GetNick(), "Ana");
  EXPECT_EQ(controller->View, container.Resolve<UserView>());
  EXPECT_EQ(container.Resolve<UserView>()->Model, &user);
}

}  // namespace
}  // namespace zentaro::core::networking
