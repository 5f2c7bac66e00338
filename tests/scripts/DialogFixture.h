/*
 * Sets up in two stages: the constructor registers component types, writes the texts and binds
 * what the services need, then SetUp takes the popup from the scene data, resolves the dialog
 * service and makes the script engine. A test starts a script with Run, steps frames, and reads
 * labels and alpha back from the scene. The container and the global text lookup hold plain
 * pointers to members of the fixture, so the destructor disposes the service and clears the lookup
 * before those members go.
 */
#pragma once
// The game's dialog popup built from the shipped scene data, with the dialog service, the
// script engine and its command table (the dialog's commands included), a tap selection that
// records the filter, a colour library of the dialog's colour keys and texts of the test's
// own. Taps go in at screen points through the window's input path.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "kernel/assets/AssetProvider.h"
#include "game/root/Settings.h"
#include "kernel/util/Texts.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderState.h"
#include "platform/text/Localization.h"
#include "scripts/TxtCommandsInstallers.h"
#include "scripts/dialog/DialogInstallers.h"
#include "scripts/dialog/DialogPopup.h"
#include "scripts/dialog/DialogService.h"
#include "scripts/dialog/DialogTxtCommands.h"
#include "scripts/domain/TxtCommandEngine.h"
#include "tests/scripts/ScriptFixture.h"
#include "tests/support/TempDir.h"
#include "tests/ui/DataUIFixture.h"
#include "ui/framework/game/ColorLibrary.h"

namespace zentaro::dialog::testing {

// Pictures by name, each a sprite of that name.
struct NamedSprites final : core::assets::IAssetProvider {
  // The transparent comparator lets Provide look up a string_view without building a string.
  std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> sprites;
  void Add(const std::string& name) { sprites[name] = std::make_shared<engine::Sprite>(engine::Sprite{name, {}}); }
  // The request is ignored: the name alone decides, and an unknown name gives null.
  std::shared_ptr<const void> Provide(std::string_view name, const core::assets::AssetRequest&) override {
    auto it = sprites.find(name);
    return it != sprites.end() ? it->second : nullptr;
  }
  bool UnloadResource(std::string_view) override { return false; }
};

// A line of exactly 60 letters.
inline const std::string kSixty = "Sixty letters exactly: 0123456789 abcdefghij klmnopqrstuvwxy";

class DialogFixture : public vexmoor::ui::testing::DataUIFixture {
 protected:
  // The table takes the directory's path, so textsDir has to stay declared before texts; members
  // are built in declaration order.
  DialogFixture() : texts(textsDir.Path()) {
    // Component types are registered here, before SetUp builds the popup from scene data.
    engine::RegisterRenderComponents(engine.Components());
    engine::physics::RegisterPhysicsComponents(engine.Components());
    RegisterDialogComponents(engine.Components(), engine.GetResources());
    WriteTexts({{"CELESTE", "Celeste"},
                {"CHIEF", "Chief"},
                {"HELLO", "Hello there."},
                {"SIXTY", kSixty},
                {"TAGGED", "<b>Bold</b> and <i>slanted</i> and <color=#aa00ff>purple</color>."},
                {"UPPER", "<color=#AA00FF>purple</color>"}});
    // This is global state pointing at a member, which is why the destructor sets it back to null.
    core::Texts::SetLocalization(&texts);
    engine::GameObject& library = scene.CreateObject("Colors");
    colors = &library.AddComponent<vexmoor::ui::ColorLibrary>();
    colors->defaultColor = engine::Color{1, 1, 1, 1};
    // Two codes times four formats give eight entries. CELESTE and CHIEF have texts but no colours
    // of their own here.
    for (const char* code : {"DEFAULT", "NARRATOR"})
      for (const char* format : {"dialog_background_{0}", "dialog_message_{0}", "dialog_border_{0}", "dialog_title_{0}"})
        colors->colors.push_back({vexmoor::game::FormatWith(format, code), ColorFor(format, code)});
    container.Bind<widgets::IColorLibrary>().FromInstance(static_cast<widgets::IColorLibrary*>(colors));
    container.Bind<core::assets::IAssetProvider>().FromInstance(static_cast<core::assets::IAssetProvider*>(&sprites));
    container.Bind<vexmoor::game::ISelectService>().FromInstance(&select);
    txtcommands::TxtCommandsInstaller::InstallServicesAndCommands(container);
    dialogs::txtcommands::DialogTxtCommandsInstaller().InstallBindings(container);
  }
  ~DialogFixture() override {
    // The service is still null when an assertion in SetUp stopped before resolving it.
    if (service) service->Dispose();
    core::Texts::SetLocalization(nullptr);
  }

  // A failed ASSERT ends SetUp, and the test body is then skipped, so tests can use the pointers
  // set here without checking them.
  void SetUp() override {
    popupObject = FromGameScene("dialogPopup");
    ASSERT_NE(popupObject, nullptr);
    popup = popupObject->GetComponent<DialogPopup>();
    ASSERT_NE(popup, nullptr);
    // The dialog bindings go in only after the popup is known to stand in the scene.
    DialogInstaller().InstallBindings(container);
    service = container.Resolve<Primary::IDialogService>();
    ASSERT_NE(service, nullptr);
    service->Initialize();
    txt = &scene.CreateObject("TxtCommands").AddComponent<txtcommands::TxtCommandEngine>();
    // No listener is given, so scripts report their end through the Launch callback alone.
    txt->InjectDependencies(&select, &container, nullptr);
  }

  // A distinct colour per key, so a test can tell which key a graphic took.
  static engine::Color ColorFor(const std::string& format, const std::string& code) {
    // The hash covers the raw format, braces included, so a test passes the same pair, such as
    // "dialog_title_{0}" and "NARRATOR". Its base-251 digits become the channels: a hash of 505
    // gives 3, 2 and 0 over 255. No channel passes 250/255, so no key gets the white default. Hash
    // values may differ between runs; compare with this method, not with fixed numbers.
    const size_t h = std::hash<std::string>{}(format + code);
    return {static_cast<float>(h % 251) / 255.0f, static_cast<float>((h / 251) % 251) / 255.0f,
            static_cast<float>((h / 63001) % 251) / 255.0f, 1.0f};
  }

  // Replaces the whole sheet, so a second call must pass each key it still needs.
  void WriteTexts(const std::map<std::string, std::string>& lines) {
    std::filesystem::create_directories(textsDir / "EN");
    nlohmann::json sheet = nlohmann::json::object();
    for (const auto& [key, text] : lines) sheet[key] = text;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // language switch.
    std::ofstream(textsDir / "EN" / "DIALOG.json") << sheet.dump();
    texts.SwitchLanguage(engine::text::eLanguageCode::EN);
  }

  // The screen's middle: on the dialog's full-screen background, clear of the box.
  engine::Vector2 Middle() const {
    return {static_cast<float>(engine::Screen::Width()) * 0.5f, static_cast<float>(engine::Screen::Height()) * 0.6f};
  }
  void TapScreen() { driver.Tap(Middle()); }
  // Steps fixed frames until the condition holds; the game seconds it took, or -1 past the limit.
  float SecondsUntil(const std::function<bool()>& done, float limit = 10.0f) {
    float seconds = 0.0f;
    while (!done()) {
      if (seconds > limit) return -1.0f;
      driver.Step();
      seconds += 1.0f / 60.0f;
    }
    return seconds;
  }
  void Run(const std::string& script) {
    // Cleared before Launch, because a short script can finish inside it and a later reset would
    // wipe that out.
    finished = false;
    txt->Launch(script, [this] { finished = true; }, "test");
  }

  widgets::DialogMessageWidget* Box() const { return popup->CurrentMessageWidget(); }
  engine::ui::Text* Label(const std::string& name) const {
    // A missing object gives null here, while TitleAlpha needs both the Title object and its
    // canvas group to exist.
    engine::GameObject* o = driver.Find(name);
    return o ? o->GetComponent<engine::ui::Text>() : nullptr;
  }
  std::string Message() const { return driver.Label("Message"); }
  std::string Title() const { return driver.Label("TitleLabel"); }
  float TitleAlpha() const { return driver.Find("Title")->GetComponent<engine::ui::CanvasGroup>()->alpha; }
  DialogPopupCharactersContent& Characters() const { return *popupObject->GetComponentInChildren<DialogPopupCharactersContent>(true); }

  vexmoor_testing::TempDir textsDir;
  engine::text::LocalizationTable texts;
  vexmoor::ui::ColorLibrary* colors = nullptr;
  NamedSprites sprites;
  txtcommands::testing::RecordingSelect select;
  // These pointers do not own their objects and stay null until SetUp fills them.
  engine::GameObject* popupObject = nullptr;
  DialogPopup* popup = nullptr;
  Primary::IDialogService* service = nullptr;
  txtcommands::TxtCommandEngine* txt = nullptr;
  bool finished = false;
};

}  // namespace zentaro::dialog::testing
