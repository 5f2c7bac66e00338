/*
 * Tells the component registry how to fill the screen's components from scene data. Each
 * registration pairs a type name with a callback that receives the component and a FieldReader,
 * and the keys it reads repeat the names of the C++ members. Single references are guarded by Has,
 * so an absent key leaves the member as its class initialised it. Fields that several types share
 * are read by a small helper, which the callbacks call before reading their own.
 * RegisterZoneInfoComponents is the one function visible outside, and it runs the three groups in
 * turn.
 */
#include "ui/screens/common/ScreenFamilies.h"

#include "platform/scene/ComponentRegistry.h"
#include "ui/framework/core/CoreUIComponents.h"
#include "ui/framework/game/GameButtons.h"
#include "ui/screens/common/CurrencyWidget.h"
#include "ui/screens/zones/InfoZoneMenu.h"
#include "ui/screens/common/UIWiring.h"
#include "ui/screens/zones/ZoneWidgets.h"

// The zone-info screen's parts: its own unit, since it registers more types than any other
// screen.
namespace zentaro::vexmoor::ui {

using engine::FieldReader;

namespace {

// A pooled displayer's template, its first size and the parent its widgets go under.
template <class TDisplayer>
void ReadZoneDisplayer(TDisplayer& d, const FieldReader& f) {
  // Read gets the member itself as its target, so these two lines need no Has test of their own.
  f.Read("_widgetPrefab", d._widgetPrefab);
  f.Read("_initialSize", d._initialSize);
  // Object returns a value to assign, so without the test an absent key would still overwrite the
  // parent.
  if (f.Has("_widgetParent")) d._widgetParent = f.Object("_widgetParent");
}

// The zone-info screen's improvements and the next level's gains.
void RegisterImprovementComponents(engine::ComponentRegistry& registry) {
  // Fills the ImprovementLabels struct and not a widget, so the three states that embed it share
  // one reader. It captures nothing, and the callbacks copy it by value, so they hold no reference
  // to a local of this function if they run after it has returned.
  auto labels = [](ImprovementLabels& l, const FieldReader& f) {
    if (f.Has("_improvementNameLabel")) l._improvementNameLabel = f.Ref<engine::ui::Text>("_improvementNameLabel");
    if (f.Has("_improvementDescriptionLabel"))
      l._improvementDescriptionLabel = f.Ref<engine::ui::Text>("_improvementDescriptionLabel");
    if (f.Has("_improvementIcon")) l._improvementIcon = f.Ref<engine::ui::Image>("_improvementIcon");
  };
  // One registration covers both uses of the type, the current and the next stat of
  // ImprovementInProgressState.
  registry.Register<ImprovementStatWidget>("ImprovementStatWidget", [](ImprovementStatWidget& w, const FieldReader& f) {
    if (f.Has("_icon")) w._icon = f.Ref<engine::ui::Image>("_icon");
    if (f.Has("_valueLabel")) w._valueLabel = f.Ref<engine::ui::Text>("_valueLabel");
    if (f.Has("_panel")) w._panel = f.Ref<engine::ui::Image>("_panel");
  });
  // Covers only what the scene supplies. The base colour, the tween and the click listener number
  // are running state of the widget and have no key here.
  registry.Register<ImprovementInProgressState>("ImprovementInProgressState",
                                                [labels](ImprovementInProgressState& w, const FieldReader& f) {
    labels(w.labels, f);
    if (f.Has("_levelImprovementButton"))
      w._levelImprovementButton = f.Ref<RepeatableBuyButton>("_levelImprovementButton");
    if (f.Has("_levelsLabel")) w._levelsLabel = f.Ref<engine::ui::Text>("_levelsLabel");
    // Assigned without a Has test, unlike the single references, so the vector takes whatever Refs
    // returns for the key and any earlier content is replaced.
    w._imagesToColor = f.Refs<engine::ui::Image>("_imagesToColor");
    if (f.Has("_levelSlider")) w._levelSlider = f.Ref<engine::ui::Slider>("_levelSlider");
    if (f.Has("_progressFillImage")) w._progressFillImage = f.Ref<engine::ui::Image>("_progressFillImage");
    if (f.Has("_currentStatWidget")) w._currentStatWidget = f.Ref<ImprovementStatWidget>("_currentStatWidget");
    if (f.Has("_nextStatWidget")) w._nextStatWidget = f.Ref<ImprovementStatWidget>("_nextStatWidget");
  });
  // Registered once but referenced twice, as _completedState and as _maxedState of
  // ImprovementWidget. A field added here therefore applies to both looks.
  registry.Register<ImprovementDoneState>("ImprovementDoneState", [labels](ImprovementDoneState& w, const FieldReader& f) {
    labels(w.labels, f);
    w._imagesToColor = f.Refs<engine::ui::Image>("_imagesToColor");
  });
  registry.Register<ImprovementLockedState>("ImprovementLockedState",
                                            [labels](ImprovementLockedState& w, const FieldReader& f) {
    labels(w.labels, f);
    if (f.Has("_iconPanel")) w._iconPanel = f.Ref<engine::ui::Image>("_iconPanel");
    if (f.Has("_availabilityLabel")) w._availabilityLabel = f.Ref<engine::ui::Text>("_availabilityLabel");
  });
  // The keys match the states that ImprovementWidget lists in ForEachState. A state that the data
  // leaves out stays an empty reference, so it cannot be shown even when the model calls for it.
  registry.Register<ImprovementWidget>("ImprovementWidget", [](ImprovementWidget& w, const FieldReader& f) {
    if (f.Has("_inProgressState")) w._inProgressState = f.Ref<ImprovementInProgressState>("_inProgressState");
    if (f.Has("_completedState")) w._completedState = f.Ref<ImprovementDoneState>("_completedState");
    if (f.Has("_maxedState")) w._maxedState = f.Ref<ImprovementDoneState>("_maxedState");
    if (f.Has("_lockedState")) w._lockedState = f.Ref<ImprovementLockedState>("_lockedState");
  });
  // Reads the same three fields as ReadZoneDisplayer but spells them out, so a field added to that
  // helper has to be added here as well to reach this displayer.
  registry.Register<ImprovementWidgetDisplayer>("ImprovementWidgetDisplayer",
                                                [](ImprovementWidgetDisplayer& d, const FieldReader& f) {
    f.Read("_widgetPrefab", d._widgetPrefab);
    f.Read("_initialSize", d._initialSize);
    if (f.Has("_widgetParent")) d._widgetParent = f.Object("_widgetParent");
  });
  // Some keys, such as _improvementNameLabel and _icon, also occur in other components. They do
  // not clash, since each callback reads through the reader it is given.
  registry.Register<NextLevelImprovementWidget>("NextLevelImprovementWidget",
                                                [](NextLevelImprovementWidget& w, const FieldReader& f) {
    if (f.Has("_improvementNameLabel")) w._improvementNameLabel = f.Ref<engine::ui::Text>("_improvementNameLabel");
    if (f.Has("_improvementValueLabel")) w._improvementValueLabel = f.Ref<engine::ui::Text>("_improvementValueLabel");
    if (f.Has("_backgroundImage")) w._backgroundImage = f.Ref<engine::ui::Image>("_backgroundImage");
    if (f.Has("_icon")) w._icon = f.Ref<engine::ui::Image>("_icon");
  });
  // The lambda fixes the parameter types and forwards; ReadZoneDisplayer is a template, so its
  // displayer type is deduced from d and cannot be left open in the registration itself.
  registry.Register<NextLevelImprovementWidgetsDisplayer>(
      "NextLevelImprovementWidgetsDisplayer",
      [](NextLevelImprovementWidgetsDisplayer& d, const FieldReader& f) { ReadZoneDisplayer(d, f); });
  registry.Register<UpgradeImprovementsState>("UpgradeImprovementsState",
                                              [](UpgradeImprovementsState& w, const FieldReader& f) {
    if (f.Has("_improvementWidgetDisplayer"))
      w._improvementWidgetDisplayer = f.Ref<ImprovementWidgetDisplayer>("_improvementWidgetDisplayer");
  });
  registry.Register<ImprovementsMaxedState>("ImprovementsMaxedState", [](ImprovementsMaxedState& w, const FieldReader& f) {
    if (f.Has("_buildZoneWidget")) w._buildZoneWidget = f.Ref<LevelUpZoneWidget>("_buildZoneWidget");
    if (f.Has("_nextLevelImprovementWidgetsDisplayer"))
      w._nextLevelImprovementWidgetsDisplayer =
          f.Ref<NextLevelImprovementWidgetsDisplayer>("_nextLevelImprovementWidgetsDisplayer");
  });
  // A further state of the upgrade block takes a new member, an entry in its ForEachState, a case
  // in GetWidgetToShow and a line here; without this line its reference would stay empty.
  registry.Register<UpgradeZoneWidget>("UpgradeZoneWidget", [](UpgradeZoneWidget& w, const FieldReader& f) {
    if (f.Has("_improvementsMaxedState")) w._improvementsMaxedState = f.Ref<ImprovementsMaxedState>("_improvementsMaxedState");
    if (f.Has("_upgradeImprovementsState"))
      w._upgradeImprovementsState = f.Ref<UpgradeImprovementsState>("_upgradeImprovementsState");
    if (f.Has("_zoneBuildingState")) w._zoneBuildingState = f.Ref<ZoneBuildingState>("_zoneBuildingState");
  });
}

// The zone-info screen's improvement tier and its prizes.
void RegisterTierComponents(engine::ComponentRegistry& registry) {
  // Typed on the base class, so both bar states can be passed in through an implicit conversion.
  // It reaches only the bar and the prizes; what a derived state adds is read in that state's own
  // callback.
  auto tierBar = [](ImprovementTierBarState& w, const FieldReader& f) {
    if (f.Has("_progressBar")) w._progressBar = f.Ref<engine::ui::Slider>("_progressBar");
    if (f.Has("_prizesDisplayer")) w._prizesDisplayer = f.Ref<ImprovementTierPrizeWidgetsDisplayer>("_prizesDisplayer");
  };
  // No key is read for _baseColor, so after loading it still has its initial value of 1 in each
  // component until code changes it.
  registry.Register<ImprovementTierInProgressState>("ImprovementTierInProgressState",
                                                    [tierBar](ImprovementTierInProgressState& w, const FieldReader& f) {
    tierBar(w, f);
    if (f.Has("_rankLabel")) w._rankLabel = f.Ref<engine::ui::Text>("_rankLabel");
    if (f.Has("_progressImage")) w._progressImage = f.Ref<engine::ui::Image>("_progressImage");
  });
  // Has no fields beyond the shared ones but still needs its own entry: the base class is not
  // registered here, and _maxRankState refers to exactly this type.
  registry.Register<ImprovementTierMaxedState>("ImprovementTierMaxedState",
                                               [tierBar](ImprovementTierMaxedState& w, const FieldReader& f) {
    tierBar(w, f);
  });
  // There is nothing to read, so the callback is empty. The entry is still needed for scene data
  // to use the type by name and for _claimedState to refer to it.
  registry.Register<ImprovementTierPrizeClaimedState>("ImprovementTierPrizeClaimedState",
                                                      [](ImprovementTierPrizeClaimedState&, const FieldReader&) {});
  registry.Register<ImprovementTierPrizeNotClaimedState>(
      "ImprovementTierPrizeNotClaimedState", [](ImprovementTierPrizeNotClaimedState& w, const FieldReader& f) {
        if (f.Has("_currencyWidget")) w._currencyWidget = f.Ref<CurrencyWidget>("_currencyWidget");
      });
  // The slider is read beside the two states and not inside one of them, so the prize keeps its
  // place on the bar whether it has been claimed or not.
  registry.Register<ImprovementTierPrizeWidget>("ImprovementTierPrizeWidget",
                                                [](ImprovementTierPrizeWidget& w, const FieldReader& f) {
    if (f.Has("_progressNeededSlider")) w._progressNeededSlider = f.Ref<engine::ui::Slider>("_progressNeededSlider");
    if (f.Has("_claimedState")) w._claimedState = f.Ref<ImprovementTierPrizeClaimedState>("_claimedState");
    if (f.Has("_notClaimedState")) w._notClaimedState = f.Ref<ImprovementTierPrizeNotClaimedState>("_notClaimedState");
  });
  registry.Register<ImprovementTierPrizeWidgetsDisplayer>(
      "ImprovementTierPrizeWidgetsDisplayer",
      [](ImprovementTierPrizeWidgetsDisplayer& d, const FieldReader& f) { ReadZoneDisplayer(d, f); });
  // The three keys are tested separately. If only _nextRankLabel is present, that reference is set
  // and the other label and the slider stay empty.
  registry.Register<ImprovementTierUpgradingState>("ImprovementTierUpgradingState",
                                                   [](ImprovementTierUpgradingState& w, const FieldReader& f) {
    if (f.Has("_currentRankLabel")) w._currentRankLabel = f.Ref<engine::ui::Text>("_currentRankLabel");
    if (f.Has("_nextRankLabel")) w._nextRankLabel = f.Ref<engine::ui::Text>("_nextRankLabel");
    if (f.Has("_nextRankSlider")) w._nextRankSlider = f.Ref<engine::ui::Slider>("_nextRankSlider");
  });
  // The key _inProgressState also occurs in ImprovementWidget, but with another type: here it must
  // lead to an ImprovementTierInProgressState, there to an ImprovementInProgressState.
  registry.Register<ImprovementTierWidget>("ImprovementTierWidget", [](ImprovementTierWidget& w, const FieldReader& f) {
    if (f.Has("_inProgressState")) w._inProgressState = f.Ref<ImprovementTierInProgressState>("_inProgressState");
    if (f.Has("_maxRankState")) w._maxRankState = f.Ref<ImprovementTierMaxedState>("_maxRankState");
    if (f.Has("_upgradingState")) w._upgradingState = f.Ref<ImprovementTierUpgradingState>("_upgradingState");
  });
}

// The zone-info screen itself, its statistics and its chief.
void RegisterZoneItemsComponents(engine::ComponentRegistry& registry) {
  registry.Register<ZoneStatWidget>("ZoneStatWidget", [](ZoneStatWidget& w, const FieldReader& f) {
    if (f.Has("_tabImage")) w._tabImage = f.Ref<engine::ui::Image>("_tabImage");
    if (f.Has("_valueLabel")) w._valueLabel = f.Ref<engine::ui::Text>("_valueLabel");
    if (f.Has("_statTextLabel")) w._statTextLabel = f.Ref<engine::ui::Text>("_statTextLabel");
    if (f.Has("_icon")) w._icon = f.Ref<engine::ui::Image>("_icon");
  });
  registry.Register<ZoneStatsContainerWidget>("ZoneStatsContainerWidget",
                                              [](ZoneStatsContainerWidget& w, const FieldReader& f) {
    // A list laid out in the scene and not a pooled set: no template or initial size is read, so
    // the data decides how many stat widgets there are.
    w._statWidgets = f.Refs<ZoneStatWidget>("_statWidgets");
  });
  registry.Register<ZoneItemWidget>("ZoneItemWidget", [](ZoneItemWidget& w, const FieldReader& f) {
    if (f.Has("_icon")) w._icon = f.Ref<engine::ui::Image>("_icon");
    // Like Read, ReadColorField gets the member as its target, so the two colours are passed in
    // directly and not assigned from a returned value.
    core::ui::ReadColorField(f, "_assignedColor", w._assignedColor);
    core::ui::ReadColorField(f, "_unassignedColor", w._unassignedColor);
  });
  registry.Register<ZoneItemWidgetDisplayer>("ZoneItemWidgetDisplayer",
                                             [](ZoneItemWidgetDisplayer& d, const FieldReader& f) { ReadZoneDisplayer(d, f); });
  // Reads what both chief states inherit from ChiefStateBase, the items button and the item
  // displayer, so a zone's items can be shown with or without a chief.
  auto chief = [](ChiefStateBase& w, const FieldReader& f) {
    if (f.Has("_itemsInfoButton")) w._itemsInfoButton = f.Ref<VexmoorButton>("_itemsInfoButton");
    if (f.Has("_zoneItemWidgetDisplayer"))
      w._zoneItemWidgetDisplayer = f.Ref<ZoneItemWidgetDisplayer>("_zoneItemWidgetDisplayer");
  };
  registry.Register<ChiefUnassignedState>("ChiefUnassignedState",
                                          [chief](ChiefUnassignedState& w, const FieldReader& f) { chief(w, f); });
  // Adds the portrait, name, level and income to the shared part. These belong to an assigned
  // chief, so the unassigned state has no keys for them.
  registry.Register<ChiefAssignedState>("ChiefAssignedState", [chief](ChiefAssignedState& w, const FieldReader& f) {
    chief(w, f);
    if (f.Has("_chiefPortrait")) w._chiefPortrait = f.Ref<engine::ui::Image>("_chiefPortrait");
    if (f.Has("_chiefNameLabel")) w._chiefNameLabel = f.Ref<engine::ui::Text>("_chiefNameLabel");
    if (f.Has("_chiefLevelLabel")) w._chiefLevelLabel = f.Ref<engine::ui::Text>("_chiefLevelLabel");
    if (f.Has("_income")) w._income = f.Ref<CurrencyWidget>("_income");
  });
  // Each state has its own button and item displayer, so the scene has to wire both; setting them
  // up in one does nothing for the other.
  registry.Register<ZoneItemsInfoWidget>("ZoneItemsInfoWidget", [](ZoneItemsInfoWidget& w, const FieldReader& f) {
    if (f.Has("_chiefUnassignedState")) w._chiefUnassignedState = f.Ref<ChiefUnassignedState>("_chiefUnassignedState");
    if (f.Has("_chiefAssignedState")) w._chiefAssignedState = f.Ref<ChiefAssignedState>("_chiefAssignedState");
  });
  registry.Register<InfoZoneMenu>("InfoZoneMenu", [](InfoZoneMenu& m, const FieldReader& f) {
    // Leaves the fields of the menu base class to the shared reader, so the lines below deal only
    // with what this screen adds.
    ReadVexmoorMenu(m, f);
    if (f.Has("_title")) m._title = f.Ref<engine::ui::Text>("_title");
    if (f.Has("_titleTab")) m._titleTab = f.Ref<engine::ui::Image>("_titleTab");
    if (f.Has("_improvementTierWidget")) m._improvementTierWidget = f.Ref<ImprovementTierWidget>("_improvementTierWidget");
    if (f.Has("_upgradeZoneWidget")) m._upgradeZoneWidget = f.Ref<UpgradeZoneWidget>("_upgradeZoneWidget");
    // Uses Object and not Ref because the member points to a whole GameObject, while the
    // neighbouring fields point to components.
    if (f.Has("_backgroundHolder")) m._backgroundHolder = f.Object("_backgroundHolder");
    if (f.Has("_backgroundGradient")) m._backgroundGradient = f.Ref<engine::ui::Image>("_backgroundGradient");
    if (f.Has("_background")) m._background = f.Ref<engine::ui::Image>("_background");
    if (f.Has("_zoneStatsContainerWidget"))
      m._zoneStatsContainerWidget = f.Ref<ZoneStatsContainerWidget>("_zoneStatsContainerWidget");
    if (f.Has("_zoneItemsInfoWidget")) m._zoneItemsInfoWidget = f.Ref<ZoneItemsInfoWidget>("_zoneItemsInfoWidget");
  });
}

}  // namespace

// The groups depend on one another through their references: InfoZoneMenu, from the last one,
// points to UpgradeZoneWidget from the first and ImprovementTierWidget from the second. All three
// therefore have to be registered before a scene with this screen is loaded.
void RegisterZoneInfoComponents(engine::ComponentRegistry& registry) {
  RegisterImprovementComponents(registry);
  RegisterTierComponents(registry);
  RegisterZoneItemsComponents(registry);
}

}  // namespace zentaro::vexmoor::ui
