/*
 * Works out scroll positions and supplies the texts, icons and colours of currencies and
 * improvements. For scrolling, the target's bounds are brought into the view's local space, the
 * distance to the wanted place is measured there, and MoveBy turns it into a clamped normalised
 * position that is either set at once or tweened. The lookups build a key from a resource name or
 * localization key and pass it to the matching service. The stat models read through pointers that
 * may be null and then return an empty value.
 */
#include "ui/framework/game/UIExtensions.h"

#include <algorithm>
#include <limits>

#include "game/root/Settings.h"
#include "kernel/assets/AssetProvider.h"
#include "kernel/util/Texts.h"
#include "economy/improvements/Improvements.h"
#include "platform/scene/GameObject.h"
#include "zones/game/domain/Controllers.h"
#include "zones/game/domain/Secondary.h"
#include "zones/game/usecases/ZoneUseCases.h"

namespace zentaro::vexmoor::ui {

using engine::Vector2;
using engine::ui::RectTransform;
using engine::ui::ScrollRect;

namespace {

// Without an explicit viewport the scroll's own rectangle serves as the view. The result can still
// be null, which callers check for.
const RectTransform* ViewOf(const ScrollRect& scroll) {
  if (auto* viewport = scroll.viewport.Get()) return viewport;
  return scroll.GetGameObject().GetComponent<RectTransform>();
}

// Axis 0 is horizontal and 1 vertical. Any other value yields 0 for both sizes, hence a zero
// range, and NormalizeScrollDistance then returns 0.
float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : 0.0f; }

// The view's rectangle in its own space.
Bounds2 ViewBounds(const RectTransform& view) {
  // Rect() gives a corner and a size, while Bounds2 wants the centre: y = -300 with height 600
  // becomes centre 0, and Max().y is 300.
  const engine::ScreenRect r = view.Rect();
  return {{r.x + r.width / 2, r.y + r.height / 2}, {r.width, r.height}};
}

// A positive distance lowers the normalised position. The clamp stops at the ends of the content:
// from 0.1, a step of 0.25 gives -0.15, which becomes 0.
float MoveBy(const ScrollRect& scroll, float distance) {
  const float pos = scroll.VerticalNormalizedPosition() - UIExtensions::NormalizeScrollDistance(scroll, 1, distance);
  return std::clamp(pos, 0.0f, 1.0f);
}

engine::tween::Sequence TweenTo(ScrollRect& scroll, float target, float duration) {
  engine::tween::Sequence s = engine::tween::TweenManager::Default().NewSequence();
  ScrollRect* sr = &scroll;
  // The getter and setter below hold a raw pointer, so this weak reference, checked through
  // SetLink, is what ties the tween to the scroll's lifetime.
  engine::WeakRef<ScrollRect> alive(sr);
  s.Append(engine::tween::TweenManager::Default()
               .To<float>([sr] { return sr->VerticalNormalizedPosition(); },
                          [sr](float y) { sr->SetVerticalNormalizedPosition(y); }, target, duration)
               .SetLink([alive] { return alive.Alive(); }));
  // OutBack runs a little past its end value before settling, so the eased motion can overshoot
  // the target.
  s.SetEase(engine::tween::eEase::OutBack);
  return s;
}

}  // namespace

Bounds2 UIExtensions::TransformBoundsTo(const RectTransform* source, const RectTransform& target) {
  // A null source gives zero bounds at the origin, not an error.
  if (!source) return {};
  // Both extremes start inverted so that the first corner replaces them. The upper one starts at
  // -max() because min() of a float is the smallest positive normal number, which would be wrong
  // for negative coordinates.
  Vector2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vector2 max{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
  // Going through world corners accounts for differing scale and position; for a rotated source
  // the result is the enclosing upright box.
  for (Vector2 corner : source->GetWorldCorners()) {
    const Vector2 p = target.InverseTransformPoint(corner);
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
  return {(min + max) * 0.5f, max - min};
}

float UIExtensions::NormalizeScrollDistance(const ScrollRect& scroll, int axis, float distance) {
  const RectTransform* view = ViewOf(scroll);
  if (!view) return 0.0f;
  const Bounds2 viewBounds = ViewBounds(*view);
  const Bounds2 content = scroll.content.Get() ? TransformBoundsTo(scroll.content.Get(), *view) : Bounds2{};
  // The range is the length that can be scrolled: content 1000 in a view of 600 leaves 400, so a
  // distance of 100 becomes 0.25.
  const float range = Axis(content.size, axis) - Axis(viewBounds.size, axis);
  // Content no longer than the view has nowhere to scroll: the position stays.
  if (!(std::abs(range) > 1e-6f)) return 0.0f;
  return distance / range;
}

float UIExtensions::GetScrollToCenterPos(const ScrollRect& scroll, const RectTransform& target) {
  const RectTransform* view = ViewOf(scroll);
  // With no view to measure against, the current position is returned, so a caller applying it
  // moves nothing.
  if (!view) return scroll.VerticalNormalizedPosition();
  const Bounds2 t = TransformBoundsTo(&target, *view);
  // With the view's centre at 0 and the target's at -100, the distance is 100; over a range of
  // 400, a position of 1 becomes 0.75.
  return MoveBy(scroll, ViewBounds(*view).center.y - t.center.y);
}

void UIExtensions::ScrollToCenter(ScrollRect& scroll, const RectTransform& target) {
  scroll.SetVerticalNormalizedPosition(GetScrollToCenterPos(scroll, target));
}

engine::tween::Sequence UIExtensions::SmoothScrollToCenter(ScrollRect& scroll, const RectTransform& target,
                                                           float duration) {
  return TweenTo(scroll, GetScrollToCenterPos(scroll, target), duration);
}

engine::tween::Sequence UIExtensions::ScrollToTop(ScrollRect& scroll, const RectTransform& target, float duration) {
  const RectTransform* view = ViewOf(scroll);
  float pos = scroll.VerticalNormalizedPosition();
  // Aligns top edges instead of centres: view top 300 and target top 150 give a distance of 150,
  // which over a range of 400 takes position 1 to 0.625.
  if (view) pos = MoveBy(scroll, ViewBounds(*view).Max().y - TransformBoundsTo(&target, *view).Max().y);
  if (duration <= 0.0f) {
    // Immediate: the view is there within this frame.
    scroll.SetVerticalNormalizedPosition(pos);
    return engine::tween::TweenManager::Default().NewSequence();
  }
  return TweenTo(scroll, pos, duration);
}

engine::Color UICurrenciesUtils::GetResourceColor(eResource resource, zones::Secondary::IColorLibrary& colorLibrary) {
  // MONEY, for example, asks the library for "text_money".
  return colorLibrary.GetAssociatedColor(game::FormatWith(COLOR_FORMAT, ResourceName(resource)));
}

std::shared_ptr<const engine::Sprite> UICurrenciesUtils::GetResourceIcon(eResource resource,
                                                                         core::assets::IAssetProvider& assets) {
  return assets.ProvideResourceByName<engine::Sprite>(game::FormatWith(ICON_FORMAT, ResourceName(resource)));
}

std::string UICurrenciesUtils::GetResourceName(eResource resource) {
  // This is the text for display, looked up by the raw name; ResourceName itself returns the id.
  return core::Texts::Get(ResourceName(resource), "RESOURCES");
}

std::string UIImprovementsUtils::GetImprovementName(
    const economy::improvements::Secondary::IImprovementStaticModel& staticModel) {
  // A localization key K is looked up as "K_NAME"; the description below uses "K_DESC" in the same
  // way.
  return core::Texts::Get(game::FormatWith(NAME_FORMAT, staticModel.LocalizationKey()), "IMPROVEMENTS");
}

std::string UIImprovementsUtils::GetImprovementDescription(
    const economy::improvements::Secondary::IImprovementStaticModel& staticModel) {
  return core::Texts::Get(game::FormatWith(DESCRIPTION_FORMAT, staticModel.LocalizationKey()), "IMPROVEMENTS");
}

void ImprovementWidgetStatsModel::Inject(engine::Injector& injector) {
  // May leave the pointer null, which is why the icon and colour getters test it at each call.
  _uiZoneStatsUseCases = injector.TryResolve<zones::usecases::UIZoneStatsUseCases>();
}

std::shared_ptr<const engine::Sprite> ImprovementWidgetStatsModel::GetIcon() {
  return _uiZoneStatsUseCases && _zone ? _uiZoneStatsUseCases->GetZoneStatIcon(*_zone, _statId) : nullptr;
}

std::string CurrentImprovementWidgetStatModel::GetValue() {
  // The calculator comes from the constructor, not from Inject, so the value can be shown even
  // when the use cases are absent.
  return _statCalculator && _zone ? _statCalculator->GetCurrentStatModel(_zone->Id(), _statId).statFormatted : "";
}

engine::Color CurrentImprovementWidgetStatModel::GetColor() {
  // The current value takes the stat's default colour, while the next-level model asks
  // GetZoneStatColor.
  return _uiZoneStatsUseCases && _zone ? _uiZoneStatsUseCases->GetZoneStatDefaultColor(*_zone, _statId)
                                       : engine::Color{};
}

std::string NextImprovementWidgetStatModel::GetValue() {
  return _statCalculator && _zone ? _statCalculator->GetNextLevelStatModel(_zone->Id(), _statId).statFormatted : "";
}

engine::Color NextImprovementWidgetStatModel::GetColor() {
  return _uiZoneStatsUseCases && _zone ? _uiZoneStatsUseCases->GetZoneStatColor(*_zone, _statId) : engine::Color{};
}

}  // namespace zentaro::vexmoor::ui
