/*
 * Lets scene files give a SpriteRenderer its sprite and colour. The reader keeps `resources` by
 * reference, so that object must outlive the registry's use of it.
 */
#include "platform/render/SpriteRenderer.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/render/Painter.h"
#include "platform/render/RenderState.h"
#include "platform/resources/ResourcePath.h"
#include "platform/resources/Resources.h"

namespace engine {

void RegisterSpriteRenderer(ComponentRegistry& registry, const Resources& resources) {
  registry.Register<SpriteRenderer>("SpriteRenderer", [&resources](SpriteRenderer& r, const FieldReader& f) {
    if (f.Has("sprite")) r.sprite = SceneSprite(resources.Root(), f.Get<std::string>("sprite"));
    // A colour that doesn't parse is logged and skipped; the component then keeps the one it had.
    if (f.Has("color")) {
      const std::string text = f.Get<std::string>("color");
      if (auto argb = ParseHexColor(text)) {
        r.color = FromArgb(*argb);
      } else {
        Log::Error("#Render# " + f.Source() + ": the colour '" + text + "' is not #RRGGBB or #RRGGBBAA");
      }
    }
  });
}

}  // namespace engine
