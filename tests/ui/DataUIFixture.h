#pragma once
// A canvas scene over the shipped resources with every UI component registered, for tests that
// build screens from the game's scene data.
#include "vexmoor/SourcePaths.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "kernel/pools/Pools.h"
#include "platform/canvas/CanvasComponents.h"
#include "platform/canvas/CanvasDriver.h"
#include "platform/canvas/Events.h"
#include "platform/engine/Engine.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/TweenDriver.h"
#include "ui/framework/core/CoreUIComponents.h"
#include "ui/framework/core/FilteredInput.h"
#include "ui/framework/game/VexmoorUISystem.h"
#include "ui/screens/common/UIWiring.h"

namespace zentaro::vexmoor::ui::testing {

inline const std::filesystem::path kData = VEXMOOR_SOURCE_DATA_DIR;

class DataUIFixture : public ::testing::Test {
 protected:
  DataUIFixture() {
    engine::Screen::Reset();
    engine::tween::TweenManager::Default().KillAll();
    engine::ui::RegisterCanvasComponents(engine.Components(), engine.GetResources());
    core::ui::RegisterCoreUIComponents(engine.Components(), engine.GetResources());
    RegisterUIComponents(engine.Components(), engine.GetResources());
    engine::GameObject& es = scene.CreateObject("EventSystem");
    es.AddComponent<engine::ui::EventSystem>();
    input = &es.AddComponent<core::ui::FilteredInputModule>();
    scene.CreateObject("Tweens").AddComponent<engine::tween::TweenDriver>();
    canvas = &scene.CreateObject("UICanvas");
    canvas->AddComponent<engine::ui::RectTransform>();
    canvas->AddComponent<engine::ui::Canvas>().sortingLayerName = "UI";
    ui = &scene.CreateObject("GameUI").AddComponent<VexmoorUISystem>();
    ui->InjectDependencies(input);
    container.Bind<engine::SceneManager>().FromInstance(&engine.Scenes());
    container.Bind<VexmoorUISystem>().FromInstance(ui);
  }
  ~DataUIFixture() override { engine::tween::TweenManager::Default().KillAll(); }
  void Seconds(float s) { driver.Step(static_cast<int>(s * 60.0f + 0.5f)); }
  // An object tree from a shipped template, injected by the test's container.
  engine::GameObject* FromTemplate(const std::string& path, engine::GameObject& parent) {
    engine::GameObject* o = engine.Scenes().Instantiate(path, &parent, engine::eInjection::None);
    if (o) core::InjectObject(&container, *o);
    return o;
  }

  // A player's tap on the control where it is drawn, through the window's input path; fails
  // the test when something else would take it.
  void TapOn(const engine::Component* control) {
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(driver.Tap(control->GetGameObject())) << driver.LastRefusal();
  }

  // One object of the game scene (by its id) with its children, built under the canvas and
  // injected by the test's container.
  engine::GameObject* FromGameScene(const std::string& id) { return FromSceneFile("Game.json", id); }
  engine::GameObject* FromSceneFile(const std::string& file, const std::string& id) {
    std::ifstream in(kData / "scenes" / file);
    const nlohmann::json scene = nlohmann::json::parse(in);
    std::function<const nlohmann::json*(const nlohmann::json&)> find = [&](const nlohmann::json& o) -> const nlohmann::json* {
      if (o.is_object() && o.contains("id") && o["id"].is_string() && o["id"] == id) return &o;
      if (o.is_structured())
        for (const auto& v : o)
          if (const auto* r = find(v)) return r;
      return nullptr;
    };
    const nlohmann::json* object = find(scene);
    if (!object) return nullptr;
    const nlohmann::json objects = {{"objects", nlohmann::json::array({*object})}};
    auto data = engine::ParseSceneData(objects.dump(), file + "#" + id);
    if (!data) return nullptr;
    engine::GameObject* o = engine.Scenes().Instantiate(engine::ObjectTemplate(*data), canvas, engine::eInjection::None);
    if (o) core::InjectObject(&container, *o);
    return o;
  }

  engine::Engine engine{engine::EngineOptions(nullptr, kData / "resources", kData / "scenes")};
  engine::Scene& scene = engine.Scenes().CreateScene("UI");
  engine::ui::CanvasDriver driver{engine};
  engine::DiContainer container;
  core::ui::FilteredInputModule* input = nullptr;
  engine::GameObject* canvas = nullptr;
  VexmoorUISystem* ui = nullptr;
};

}  // namespace zentaro::vexmoor::ui::testing
