/*
 * Registers the canvas's components by their scene-file names and, where a type has fields, gives
 * the registry a reader that copies them from a FieldReader into a component.
 * RegisterCanvasComponents is the one way in and calls five functions grouped by theme, which
 * share small helpers for enumerations, colours and the fields common to graphics and layout
 * groups. Readers that end in a setter call make it last, once the fields beside it are in place.
 */
#include "platform/canvas/CanvasComponents.h"

#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Controls.h"
#include "platform/canvas/Events.h"
#include "platform/canvas/Graphics.h"
#include "platform/canvas/Lists.h"
#include "platform/log/Log.h"
#include "platform/render/Painter.h"
#include "platform/resources/ResourcePath.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"

namespace engine::ui {

namespace {

// An enumeration field by name; an unknown name is logged and leaves the field as it is.
// The names are a list on the stack, not a map: a map made at each call cost every component
// read its allocations, whether or not it had the field.
template <class E>
using EnumNames = std::initializer_list<std::pair<std::string_view, E>>;

// With a braced list at the call, E is deduced from the field alone, so each listed value has to
// be of the field's own type. Names match whole and case-sensitively: "simple" is not "Simple".
template <class E>
void ReadEnum(const FieldReader& f, std::string_view key, E& field, EnumNames<E> names) {
  if (!f.Has(key)) return;
  const std::string text = f.Get<std::string>(key);
  for (const auto& [name, value] : names)
    if (name == text) {
      field = value;
      return;
    }
  Log::Error("#UI# " + f.Source() + ": '" + text + "' is no value of " + std::string(key));
}

// The key is a parameter because a particle system's colour is "startColor". A text that doesn't
// parse leaves the colour as it was.
void ReadColor(const FieldReader& f, Color& color, const char* key = "color") {
  if (!f.Has(key)) return;
  const std::string text = f.Get<std::string>(key);
  // The test is for a parsed result, not its value, so a packed colour of zero is still taken.
  if (auto argb = ParseHexColor(text))
    color = FromArgb(*argb);
  else
    Log::Error("#UI# " + f.Source() + ": the colour '" + text + "' is not #RRGGBB or #RRGGBBAA");
}

void ReadGraphic(Graphic& g, const FieldReader& f) {
  ReadColor(f, g.color);
  f.Read("raycastTarget", g.raycastTarget);
}

// Both layout groups read through here, so a field added to their common base needs reading in
// this one place.
void ReadLayoutGroup(LayoutGroup& g, const FieldReader& f) {
  // Padding is replaced as a whole: a side the object leaves out becomes 0 instead of keeping its
  // former value. {"left": 8} gives left 8 and 0 for right, top and bottom.
  if (f.Has("padding")) {
    const auto& p = f.Fields().at("padding");
    // Filled by position, so this has to stay the member order of the padding type; swapped floats
    // would still compile.
    g.padding = {p.value("left", 0.0f), p.value("right", 0.0f), p.value("top", 0.0f), p.value("bottom", 0.0f)};
  }
  f.Read("spacing", g.spacing);
  f.Read("childControlWidth", g.childControlWidth);
  f.Read("childControlHeight", g.childControlHeight);
  f.Read("childForceExpandWidth", g.childForceExpandWidth);
  f.Read("childForceExpandHeight", g.childForceExpandHeight);
}

// Shared by both axes of ContentSizeFitter. At namespace scope the list's backing array lives for
// the whole run, so passing it by value copies no pairs.
const EnumNames<eFitMode> kFitModes = {{"Unconstrained", eFitMode::Unconstrained},
                                       {"PreferredSize", eFitMode::PreferredSize}};

// The canvas, its scaler and groups, and the rectangles every canvas object has.
void RegisterCanvasRects(ComponentRegistry& registry) {
  // Read once per description: the rows and pooled views of the menus are thousands of
  // instances of a few hundred.
  struct RectFields {
    // Optional, so a field left out can be told from one set to (0, 0).
    std::optional<Vector2> anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot;
  };
  // The first function reads straight into a component, the second turns a description into
  // RectFields, the third copies such a set onto a component. A new field belongs in the struct
  // and in all three, or the two ways would give different rectangles.
  registry.RegisterReadOnce<RectTransform, RectFields>(
      "RectTransform",
      [](RectTransform& r, const FieldReader& f) {
        f.Read("anchorMin", r.anchorMin);
        f.Read("anchorMax", r.anchorMax);
        f.Read("anchoredPosition", r.anchoredPosition);
        f.Read("sizeDelta", r.sizeDelta);
        f.Read("pivot", r.pivot);
      },
      [](const FieldReader& f) {
        auto get = [&f](const char* key) -> std::optional<Vector2> {
          // A null counts as absent, so Get is not asked to make a Vector2 of it.
          if (!f.Has(key) || f.Fields().at(key).is_null()) return std::nullopt;
          return f.Get<Vector2>(key);
        };
        // Filled by position: the members share one type, so a key out of the struct's order would
        // compile and land in the wrong field.
        return RectFields{get("anchorMin"), get("anchorMax"), get("anchoredPosition"), get("sizeDelta"), get("pivot")};
      },
      [](RectTransform& r, const RectFields& read) {
        // Only what was read is written. A description with just sizeDelta (200, 50) leaves the
        // other four empty, so a new RectTransform keeps its anchors and pivot at (0.5, 0.5).
        if (read.anchorMin) r.anchorMin = *read.anchorMin;
        if (read.anchorMax) r.anchorMax = *read.anchorMax;
        if (read.anchoredPosition) r.anchoredPosition = *read.anchoredPosition;
        if (read.sizeDelta) r.sizeDelta = *read.sizeDelta;
        if (read.pivot) r.pivot = *read.pivot;
      });
  registry.Register<Canvas>("Canvas", [](Canvas& c, const FieldReader& f) {
    f.Read("overrideSorting", c.overrideSorting);
    f.Read("sortingLayerName", c.sortingLayerName);
    f.Read("sortingOrder", c.sortingOrder);
  });
  registry.Register<CanvasScaler>("CanvasScaler", [](CanvasScaler& s, const FieldReader& f) {
    ReadEnum(f, "uiScaleMode", s.uiScaleMode,
             {{"ConstantPixelSize", eCanvasScaleMode::ConstantPixelSize},
              {"ScaleWithScreenSize", eCanvasScaleMode::ScaleWithScreenSize}});
    f.Read("scaleFactor", s.scaleFactor);
    f.Read("referenceResolution", s.referenceResolution);
    f.Read("matchWidthOrHeight", s.matchWidthOrHeight);
  });
  registry.Register<CanvasGroup>("CanvasGroup", [](CanvasGroup& g, const FieldReader& f) {
    f.Read("alpha", g.alpha);
    f.Read("interactable", g.interactable);
    f.Read("blocksRaycasts", g.blocksRaycasts);
    f.Read("ignoreParentGroups", g.ignoreParentGroups);
  });
}

// Images, texts and masks.
void RegisterCanvasGraphics(ComponentRegistry& registry, const Resources& resources) {
  // Holds the resources by reference, so they have to live as long as the registry may still read
  // an image.
  registry.Register<Image>("Image", [&resources](Image& image, const FieldReader& f) {
    ReadGraphic(image, f);
    // The root is asked for at each read, not once at registration.
    if (f.Has("sprite")) image.sprite = SceneSprite(resources.Root(), f.Get<std::string>("sprite"));
    ReadEnum(f, "type", image.type, {{"Simple", eImageType::Simple}, {"Filled", eImageType::Filled}});
    ReadEnum(f, "fillMethod", image.fillMethod,
             {{"Horizontal", eFillMethod::Horizontal}, {"Vertical", eFillMethod::Vertical}});
    f.Read("fillOrigin", image.fillOrigin);
    f.Read("fillAmount", image.fillAmount);
    f.Read("preserveAspect", image.preserveAspect);
  });
  registry.Register<RawImage>("RawImage", [](RawImage& image, const FieldReader& f) { ReadGraphic(image, f); });
  registry.Register<Text>("Text", [](Text& t, const FieldReader& f) {
    ReadGraphic(t, f);
    f.Read("text", t.text);
    f.Read("richText", t.richText);
    f.Read("fontSize", t.fontSize);
    f.Read("bold", t.bold);
    f.Read("wrap", t.wrap);
    ReadEnum(f, "alignment", t.alignment,
             {{"UpperLeft", eTextAnchor::UpperLeft}, {"UpperCenter", eTextAnchor::UpperCenter},
              {"UpperRight", eTextAnchor::UpperRight}, {"MiddleLeft", eTextAnchor::MiddleLeft},
              {"MiddleCenter", eTextAnchor::MiddleCenter}, {"MiddleRight", eTextAnchor::MiddleRight},
              {"LowerLeft", eTextAnchor::LowerLeft}, {"LowerCenter", eTextAnchor::LowerCenter},
              {"LowerRight", eTextAnchor::LowerRight}});
  });
  registry.Register<Mask>("Mask", [](Mask& m, const FieldReader& f) { f.Read("showMaskGraphic", m.showMaskGraphic); });
  registry.Register<RectMask2D>("RectMask2D");
}

// Buttons, toggles, sliders, scroll views and dropdowns.
void RegisterCanvasControls(ComponentRegistry& registry) {
  registry.Register<Button>("Button", [](Button& b, const FieldReader& f) { f.Read("interactable", b.interactable); });
  registry.Register<Toggle>("Toggle", [](Toggle& t, const FieldReader& f) {
    f.Read("interactable", t.interactable);
    if (f.Has("graphic")) t.graphic = f.Ref<Graphic>("graphic");
    // Set after the graphic, so the setter runs with that reference assigned. An absent isOn
    // passes the current state back in.
    t.SetIsOnWithoutNotify(f.Get<bool>("isOn", t.IsOn()));
  });
  registry.Register<Slider>("Slider", [](Slider& s, const FieldReader& f) {
    f.Read("interactable", s.interactable);
    f.Read("minValue", s.minValue);
    f.Read("maxValue", s.maxValue);
    f.Read("wholeNumbers", s.wholeNumbers);
    ReadEnum(f, "direction", s.direction,
             {{"LeftToRight", eSliderDirection::LeftToRight}, {"RightToLeft", eSliderDirection::RightToLeft},
              {"BottomToTop", eSliderDirection::BottomToTop}, {"TopToBottom", eSliderDirection::TopToBottom}});
    if (f.Has("fillRect")) s.fillRect = f.Ref<RectTransform>("fillRect");
    if (f.Has("handleRect")) s.handleRect = f.Ref<RectTransform>("handleRect");
    // The value comes last so that the setter runs with this description's range, whole-number
    // flag, direction and rectangles. With minValue 10, maxValue 20 and value 15, an earlier call
    // would meet the range the slider had before. An absent value sends the current one through
    // the setter again, now under the new range.
    s.SetValueWithoutNotify(f.Get<float>("value", s.Value()));
  });
  registry.Register<ScrollRect>("ScrollRect", [](ScrollRect& s, const FieldReader& f) {
    if (f.Has("content")) s.content = f.Ref<RectTransform>("content");
    if (f.Has("viewport")) s.viewport = f.Ref<RectTransform>("viewport");
    f.Read("horizontal", s.horizontal);
    f.Read("vertical", s.vertical);
    ReadEnum(f, "movementType", s.movementType,
             {{"Clamped", eMovementType::Clamped}, {"Unrestricted", eMovementType::Unrestricted}});
    f.Read("scrollSensitivity", s.scrollSensitivity);
  });
  registry.Register<RecyclingScroller>("RecyclingScroller", [](RecyclingScroller& s, const FieldReader& f) {
    if (f.Has("scrollRect")) s.scrollRect = f.Ref<ScrollRect>("scrollRect");
    f.Read("spacing", s.spacing);
  });
  registry.Register<Dropdown>("Dropdown", [](Dropdown& d, const FieldReader& f) {
    f.Read("interactable", d.interactable);
    if (f.Has("captionText")) d.captionText = f.Ref<Text>("captionText");
    if (f.Has("list")) d.list = f.Ref<RectTransform>("list");
    f.Read("itemHeight", d.itemHeight);
    f.Read("itemFontSize", d.itemFontSize);
    // The options go in after the caption, the list and the item sizes, so AddOptions runs with
    // those set.
    d.AddOptions(f.Get<std::vector<std::string>>("options"));
  });
}

// Layout elements, groups and fitters.
void RegisterCanvasLayouts(ComponentRegistry& registry) {
  registry.Register<LayoutElement>("LayoutElement", [](LayoutElement& e, const FieldReader& f) {
    f.Read("ignoreLayout", e.ignoreLayout);
    f.Read("preferredWidth", e.preferredWidth);
    f.Read("preferredHeight", e.preferredHeight);
  });
  registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup",
                                           [](HorizontalLayoutGroup& g, const FieldReader& f) { ReadLayoutGroup(g, f); });
  registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup",
                                         [](VerticalLayoutGroup& g, const FieldReader& f) { ReadLayoutGroup(g, f); });
  registry.Register<ContentSizeFitter>("ContentSizeFitter", [](ContentSizeFitter& c, const FieldReader& f) {
    ReadEnum(f, "horizontalFit", c.horizontalFit, kFitModes);
    ReadEnum(f, "verticalFit", c.verticalFit, kFitModes);
  });
}

// Particles and the event system.
void RegisterCanvasParticlesAndEvents(ComponentRegistry& registry) {
  registry.Register<ParticleSystem>("ParticleSystem", [](ParticleSystem& p, const FieldReader& f) {
    f.Read("playOnAwake", p.playOnAwake);
    f.Read("duration", p.duration);
    f.Read("loop", p.loop);
    f.Read("rateOverTime", p.rateOverTime);
    f.Read("burst", p.burst);
    f.Read("startLifetime", p.startLifetime);
    f.Read("startSpeed", p.startSpeed);
    f.Read("startSize", p.startSize);
    f.Read("spreadAngle", p.spreadAngle);
    f.Read("gravity", p.gravity);
    f.Read("maxParticles", p.maxParticles);
    ReadColor(f, p.startColor, "startColor");
  });
  registry.Register<ParticleSystemRenderer>("ParticleSystemRenderer",
                                            [](ParticleSystemRenderer& r, const FieldReader& f) {
                                              f.Read("sortingLayerName", r.sortingLayerName);
                                              f.Read("sortingOrder", r.sortingOrder);
                                            });
  registry.Register<EventSystem>("EventSystem",
                                 [](EventSystem& e, const FieldReader& f) { f.Read("pixelDragThreshold", e.pixelDragThreshold); });
  registry.Register<StandaloneInputModule>("StandaloneInputModule");
}

}  // namespace

// Only the graphics need the resources, for their sprites. The five groups use distinct names, so
// none registers a type under another's name.
void RegisterCanvasComponents(ComponentRegistry& registry, const Resources& resources) {
  RegisterCanvasRects(registry);
  RegisterCanvasGraphics(registry, resources);
  RegisterCanvasControls(registry);
  RegisterCanvasLayouts(registry);
  RegisterCanvasParticlesAndEvents(registry);
}

}  // namespace engine::ui
