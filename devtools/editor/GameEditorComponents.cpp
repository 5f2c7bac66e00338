/*
 * Registers the overlay's three scene components under their scene names and fills the installer's
 * two layouts from the scene's JSON. The reader runs for the installer alone; its `settings` field
 * then holds the layouts that `InstallBindings` offers to the container.
 */
#include "devtools/editor/GameEditorComponents.h"

#include "devtools/editor/GameEditorMenus.h"

namespace zentaro::core {

void DIGameEditorInstaller::InstallBindings(engine::DiContainer& container) {
  // Binds the address of this component's own field, so what is read into `settings` is what the
  // binding points at.
  container.Bind<gameeditor::GameEditorSettings>().FromInstance(&settings);
}

}  // namespace zentaro::core

namespace zentaro::gameeditor {

namespace {
// A missing key, or one that isn't an object, leaves the layout as it was.
void ReadLayout(const engine::FieldReader& f, const char* key, PlatformGameEditorSettings& layout) {
  const nlohmann::json& fields = f.Fields();
  const auto found = fields.find(key);
  if (found == fields.end() || !found->is_object()) return;
  // A field counts only as a JSON integer: 18 is taken, while 18.5 or "18" leaves the value
  // already in the layout.
  auto read = [&](const char* name, int32_t& value) {
    if (auto v = found->find(name); v != found->end() && v->is_number_integer()) value = v->get<int32_t>();
  };
  read("_menuBarHeight", layout._menuBarHeight);
  read("_menuBarPadding", layout._menuBarPadding);
  read("_menuBarButtonWidth", layout._menuBarButtonWidth);
  read("_menuWidth", layout._menuWidth);
  read("_menuButtonW", layout._menuButtonW);
  read("_fontSize", layout._fontSize);
  read("_toggleSize", layout._toggleSize);
}
}  // namespace

void RegisterGameEditorComponents(engine::ComponentRegistry& registry) {
  registry.Register<core::DIGameEditorInstaller>(
      "DIGameEditorInstaller", [](core::DIGameEditorInstaller& installer, const engine::FieldReader& f) {
        ReadLayout(f, "desktopUI", installer.settings.desktopUI);
        ReadLayout(f, "mobileUI", installer.settings.mobileUI);
      });
  registry.Register<GameEditor>("GameEditor");
  registry.Register<core::GameEditorRegister>("GameEditorRegister");
}

}  // namespace zentaro::gameeditor
