#pragma once
// Small shared utilities of the UI: where a scroll view must stand for a child to be centred
// or at its top, the colour, icon and name of a currency, and a scene list turned into a
// lookup by each value's own id.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/Controls.h"
#include "platform/di/DiContainer.h"
#include "platform/resources/Sprite.h"
#include "platform/tween/Tween.h"
#include "ui/framework/game/UIPorts.h"

namespace zentaro::core::assets {
class IAssetProvider;
}

namespace zentaro::vexmoor::economy::improvements::Secondary {
class IImprovementStaticModel;
}

namespace zentaro::vexmoor::zones::domain {
class VexmoorZoneController;
class IZoneStatsCalculator;
}  // namespace zentaro::vexmoor::zones::domain

namespace zentaro::vexmoor::zones::usecases {
class UIZoneStatsUseCases;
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

class UIImprovementsUtils {
 public:
  static constexpr const char* NAME_FORMAT = "{0}_NAME";
  static constexpr const char* DESCRIPTION_FORMAT = "{0}_DESC";
  static std::string GetImprovementName(const economy::improvements::Secondary::IImprovementStaticModel& staticModel);
  static std::string GetImprovementDescription(
      const economy::improvements::Secondary::IImprovementStaticModel& staticModel);
};

// One statistic line of an improvement widget: its value, icon and colour.
class IImprovementStatWidgetModel {
 public:
  virtual ~IImprovementStatWidgetModel() = default;
  virtual std::string GetValue() = 0;
  virtual std::shared_ptr<const engine::Sprite> GetIcon() = 0;
  virtual engine::Color GetColor() = 0;
};

// Reads the zone's calculator at every call, so a refresh shows the live value. Without its
// stat use cases (not injected) it has no icon and the default colour.
class ImprovementWidgetStatsModel : public IImprovementStatWidgetModel, public engine::IInjectable {
 public:
  ImprovementWidgetStatsModel(zones::domain::VexmoorZoneController* zone, zones::domain::IZoneStatsCalculator* calculator,
                              std::string statId)
      : _zone(zone), _statCalculator(calculator), _statId(std::move(statId)) {}
  void Inject(engine::Injector& injector) override;
  std::shared_ptr<const engine::Sprite> GetIcon() override;

 protected:
  zones::usecases::UIZoneStatsUseCases* _uiZoneStatsUseCases = nullptr;
  zones::domain::VexmoorZoneController* _zone;
  zones::domain::IZoneStatsCalculator* _statCalculator;
  std::string _statId;
};

class CurrentImprovementWidgetStatModel final : public ImprovementWidgetStatsModel {
 public:
  using ImprovementWidgetStatsModel::ImprovementWidgetStatsModel;
  std::string GetValue() override;
  engine::Color GetColor() override;
};

// The value after one more improvement level.
class NextImprovementWidgetStatModel final : public ImprovementWidgetStatsModel {
 public:
  using ImprovementWidgetStatsModel::ImprovementWidgetStatsModel;
  std::string GetValue() override;
  engine::Color GetColor() override;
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
