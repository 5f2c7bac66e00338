#pragma once
// Small shared utilities of the UI: where a scroll view must stand for a child to be centred
// or at its top, the colour, icon and name of a currency, and a scene list turned into a
// lookup by each value's own id.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/Controls.h"
#include "platform/resources/Sprite.h"
#include "platform/tween/Tween.h"
#include "ui/framework/game/UIPorts.h"

namespace zentaro::core::assets {
class IAssetProvider;
}

namespace zentaro::vexmoor::ui {

// Axis-aligned bounds in a node's local space.
struct Bounds2 {
  engine::Vector2 center;
  engine::Vector2 size;
  engine::Vector2 Min() const { return center - size * 0.5f; }
  engine::Vector2 Max() const { return center + size * 0.5f; }
};

class UIExtensions {
 public:
  static Bounds2 TransformBoundsTo(const engine::ui::RectTransform* source, const engine::ui::RectTransform& target);
  // A view distance as a change of the normalised position; 0 when the content is no longer
  // than the view, so the position stays where it is.
  static float NormalizeScrollDistance(const engine::ui::ScrollRect& scrollRect, int axis, float distance);
  static void ScrollToCenter(engine::ui::ScrollRect& scrollRect, const engine::ui::RectTransform& target);
  static float GetScrollToCenterPos(const engine::ui::ScrollRect& scrollRect, const engine::ui::RectTransform& target);
  static float GetNormalizedPos(const engine::ui::ScrollRect& scrollRect, const engine::ui::RectTransform& target) {
    return GetScrollToCenterPos(scrollRect, target);
  }
  static engine::tween::Sequence SmoothScrollToCenter(engine::ui::ScrollRect& scrollRect,
                                                      const engine::ui::RectTransform& target, float duration);
  static engine::tween::Sequence ScrollToTop(engine::ui::ScrollRect& scrollRect, const engine::ui::RectTransform& target,
                                             float duration);
};

class UICurrenciesUtils {
 public:
  static constexpr const char* COLOR_FORMAT = "text_{0}";
  static constexpr const char* ICON_FORMAT = "icon_{0}";
  static engine::Color GetResourceColor(eResource resource, zones::Secondary::IColorLibrary& colorLibrary);
  static std::shared_ptr<const engine::Sprite> GetResourceIcon(eResource resource, core::assets::IAssetProvider& assets);
  static std::string GetResourceName(eResource resource);
};

template <class TKey>
struct IIndexable {
  virtual ~IIndexable() = default;
  virtual TKey Id() const = 0;
};

// The first value of an id wins; lookups find nothing before Initialize().
template <class TKey, class TValue>
class SerializableDictionary {
 public:
  SerializableDictionary() = default;
  explicit SerializableDictionary(std::vector<TValue> values) : _values(std::move(values)) {}
  void Initialize() {
    for (auto& value : _values) _dictionary.emplace(IdOf(value), &value);
  }
  TValue* GetValue(const TKey& id) const {
    auto it = _dictionary.find(id);
    return it == _dictionary.end() ? nullptr : it->second;
  }
  bool Contains(const TKey& id) const { return _dictionary.count(id) > 0; }
  void Clear() { _dictionary.clear(); }
  std::vector<TValue>& Values() { return _values; }

 private:
  static TKey IdOf(const TValue& v) {
    if constexpr (std::is_pointer_v<TValue>) return v->Id();
    else return v.Id();
  }
  std::vector<TValue> _values;
  std::map<TKey, TValue*> _dictionary;
};

}  // namespace zentaro::vexmoor::ui
