/*
 * Teaches the component registry to build the game's buttons, tab parts and menu animation from a
 * scene file, copying named fields into public members. RegisterGameKitComponents ties a scene
 * name to a C++ type and, for nearly all of them, a loader. Loaders are layered: the kit button's
 * fields come first, then those shared by game or buy buttons, then the type's own. They only fill
 * members; they do not call the components' own methods such as SetPrice or UpdateSwitch.
 */
#include "ui/framework/game/GameKitComponents.h"

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "ui/framework/core/CoreUIComponents.h"
#include "ui/framework/game/GameButtons.h"
#include "ui/framework/game/Tabs.h"
#include "ui/framework/game/VexmoorMenu.h"

namespace zentaro::vexmoor::ui {

using engine::FieldReader;

namespace {

// A missing key keeps the member's default, so a BuyButton without "resource" stays on MONEY. An
// unknown name is logged with its source and loading carries on.
void ReadResourceField(const FieldReader& f, std::string_view key, eResource& resource) {
  if (!f.Has(key)) return;
  const std::string name = f.Get<std::string>(key);
  if (!ParseResource(name, resource)) engine::Log::Error("#UI# " + f.Source() + ": unknown resource '" + name + "'");
}

// T is deduced from the member, so the member's declared type decides what the reference is looked
// up as: priceLabel asks for a Text, _resourceIcon for an Image.
template <class T>
void ReadRef(const FieldReader& f, std::string_view key, engine::WeakRef<T>& ref) {
  if (f.Has(key)) ref = f.Ref<T>(key);
}

void ReadObject(const FieldReader& f, std::string_view key, engine::WeakRef<engine::GameObject>& ref) {
  if (f.Has(key)) ref = f.Object(key);
}

// The optional is filled whenever the key is present, even if the node is incomplete: {"name":
// "Open"} gives a clip named Open with length 0. Without the key it is left untouched, so "no
// clip" and "clip of zero length" stay distinct.
void ReadClip(const FieldReader& f, std::string_view key, std::optional<engine::AnimationClip>& clip) {
  if (!f.Has(key)) return;
  const auto& node = f.Fields().at(std::string(key));
  engine::AnimationClip c;
  c.name = node.value("name", std::string());
  c.length = node.value("length", 0.0f);
  clip = c;
}

// Holds a plain pointer and owns nothing. Every copy shares it, so the Resources object must
// outlive any use of the registered loaders.
struct Readers {
  const engine::Resources* resources;

  void Button(VexmoorButton& b, const FieldReader& f) const {
    core::ui::ReadButtonFields(b, f, *resources);
    core::ui::ReadColorField(f, "_notificationColor", b._notificationColor);
    f.Read("_onlyAnimateColor", b._onlyAnimateColor);
  }
  // A template because BuyButton and RepeatableBuyButton have no common base holding these fields;
  // they match by member name alone. _gemsIcon is left to Buy, since RepeatableBuyButton has no
  // such member.
  template <class B>
  void Price(B& b, const FieldReader& f) const {
    f.Read("_changeTextColor", b._changeTextColor);
    core::ui::ReadColorField(f, "enabledTextColor", b.enabledTextColor);
    core::ui::ReadColorField(f, "disabledTextColor", b.disabledTextColor);
    ReadRef(f, "_resourceIcon", b._resourceIcon);
    ReadRef(f, "priceLabel", b.priceLabel);
    core::ui::ReadSpriteField(f, "_moneyIcon", *resources, b._moneyIcon);
    // Only the exact string "B" selects B; anything else, "b" included, silently gives A.
    if (f.Has("_moneyFormatToUse"))
      b._moneyFormatToUse = f.template Get<std::string>("_moneyFormatToUse") == "B" ? core::MoneyUtils::FORMAT::B
                                                                                   : core::MoneyUtils::FORMAT::A;
    ReadResourceField(f, "resource", b.resource);
    f.Read("price", b.price);
  }
  void Buy(BuyButton& b, const FieldReader& f) const {
    Button(b, f);
    Price(b, f);
    core::ui::ReadSpriteField(f, "_gemsIcon", *resources, b._gemsIcon);
  }
};

}  // namespace

void RegisterGameKitComponents(engine::ComponentRegistry& registry, const engine::Resources& resources) {
  // Loaders capture this by value, because the local is gone once the function returns.
  const Readers r{&resources};
  registry.Register<VexmoorButton>("VexmoorButton", [r](VexmoorButton& b, const FieldReader& f) { r.Button(b, f); });
  registry.Register<GoButton>("GoButton", [r](GoButton& b, const FieldReader& f) { r.Button(b, f); });
  registry.Register<BonusButton>("BonusButton", [r](BonusButton& b, const FieldReader& f) {
    r.Button(b, f);
    ReadRef(f, "_bonusImage", b._bonusImage);
  });
  registry.Register<ExpeditionOnGoingButton>("ExpeditionOnGoingButton",
                                             [r](ExpeditionOnGoingButton& b, const FieldReader& f) {
                                               r.Button(b, f);
                                               ReadObject(f, "_parent", b._parent);
                                             });
  registry.Register<BuyButton>("BuyButton", [r](BuyButton& b, const FieldReader& f) { r.Buy(b, f); });
  registry.Register<BuyHoldableButton>("BuyHoldableButton", [r](BuyHoldableButton& b, const FieldReader& f) { r.Buy(b, f); });
  registry.Register<AnimationBuyButton>("AnimationBuyButton", [r](AnimationBuyButton& b, const FieldReader& f) {
    r.Buy(b, f);
    ReadRef(f, "_animation", b._animation);
    f.Read("_interactableAnimation", b._interactableAnimation);
    f.Read("_nonInteractableAnimation", b._nonInteractableAnimation);
  });
  // Derives from the kit's ButtonRepeatable, not VexmoorButton, so Button() cannot take it and
  // _notificationColor is not read here.
  registry.Register<RepeatableBuyButton>("RepeatableBuyButton", [r](RepeatableBuyButton& b, const FieldReader& f) {
    core::ui::ReadButtonFields(b, f, *r.resources);
    r.Price(b, f);
  });
  registry.Register<TwoResourcesBuyButton>("TwoResourcesBuyButton", [r](TwoResourcesBuyButton& b, const FieldReader& f) {
    r.Button(b, f);
    ReadRef(f, "_resourceImage", b._resourceImage);
    ReadRef(f, "_priceLabel", b._priceLabel);
    core::ui::ReadSpriteField(f, "_moneyIcon", *r.resources, b._moneyIcon);
    ReadResourceField(f, "_resource", b._resource);
    ReadObject(f, "_secondPrice", b._secondPrice);
    ReadRef(f, "_secondResourceImage", b._secondResourceImage);
    ReadRef(f, "_secondPriceLabel", b._secondPriceLabel);
    // With neither resource key given, the first price is in MONEY and the second in GEMS.
    ReadResourceField(f, "_secondResource", b._secondResource);
    f.Read("moneyPrice", b.moneyPrice);
    f.Read("secondResourcePrice", b.secondResourcePrice);
  });
  registry.Register<ToggleButton>("ToggleButton", [r](ToggleButton& b, const FieldReader& f) {
    r.Button(b, f);
    ReadRef(f, "_backgroundOn", b._backgroundOn);
    ReadRef(f, "_backgroundOff", b._backgroundOff);
    ReadRef(f, "_switchTransform", b._switchTransform);
    ReadRef(f, "_switchOnTransform", b._switchOnTransform);
    ReadRef(f, "_switchOffTransform", b._switchOffTransform);
    f.Read("_animationDuration", b._animationDuration);
    f.Read("_soundOnName", b._soundOnName);
    f.Read("_soundOffName", b._soundOffName);
    // Sets the flag alone: OnValueChanged is not raised and neither the backgrounds nor the handle
    // move at this point.
    f.Read("_isOn", b._isOn);
  });
  registry.Register<VideoButton>("VideoButton", [r](VideoButton& b, const FieldReader& f) {
    r.Button(b, f);
    ReadObject(f, "_videoAvailableGroup", b._videoAvailableGroup);
    ReadObject(f, "_noAdsUnLockedGroup", b._noAdsUnLockedGroup);
    ReadObject(f, "_videoWatchedGroup", b._videoWatchedGroup);
    ReadObject(f, "_videoIcon", b._videoIcon);
    ReadObject(f, "_loadingIcon", b._loadingIcon);
    f.Read("_hasVideoWatchedState", b._hasVideoWatchedState);
    f.Read("_context", b._context);
  });
  registry.Register<VexmoorTabButton>("VexmoorTabButton", [r](VexmoorTabButton& b, const FieldReader& f) {
    core::ui::ReadButtonFields(b, f, *r.resources);
  });
  registry.Register<FolderTabButton>("FolderTabButton", [r](FolderTabButton& b, const FieldReader& f) {
    core::ui::ReadButtonFields(b, f, *r.resources);
    core::ui::ReadColorField(f, "_activeTabColor", b._activeTabColor);
    core::ui::ReadColorField(f, "_inactiveTabColor", b._inactiveTabColor);
  });
  // Registered without a loader, so no scene fields are copied into it here.
  registry.Register<VexmoorTabButtonsGroup>("VexmoorTabButtonsGroup");
  // Captures nothing, as clips are read from the node itself and need no resources.
  registry.Register<CinematicMenuAnimation>("CinematicMenuAnimation", [](CinematicMenuAnimation& a, const FieldReader& f) {
    ReadClip(f, "_showAnimationClip", a._showAnimationClip);
    ReadClip(f, "_hideAnimationClip", a._hideAnimationClip);
  });
}

}  // namespace zentaro::vexmoor::ui
