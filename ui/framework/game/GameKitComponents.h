#pragma once
// Scene-file names of the game's buttons, tabs and menu animations and their fields (refs
// are {"$ref": id}, colours "#RRGGBB[AA]", sprites paths inside the resources, resources
// "money", "gems" ...). Every button also takes the kit button's fields.
//   VexmoorButton, GoButton       _notificationColor, _onlyAnimateColor
//   BonusButton                   + _bonusImage (ref)
//   ExpeditionOnGoingButton       + _parent (ref)
//   BuyButton, BuyHoldableButton  + _changeTextColor, enabledTextColor, disabledTextColor,
//                                 _resourceIcon, priceLabel (refs), _moneyIcon, _gemsIcon,
//                                 _moneyFormatToUse ("A" | "B"), resource, price
//   AnimationBuyButton            + _animation (ref to an "Animation"),
//                                 _interactableAnimation, _nonInteractableAnimation (clips)
//   RepeatableBuyButton           the repeatable kit button's and the buy button's fields
//   TwoResourcesBuyButton         _resourceImage, _priceLabel, _secondPrice,
//                                 _secondResourceImage, _secondPriceLabel (refs), _moneyIcon,
//                                 _resource, _secondResource, moneyPrice, secondResourcePrice
//   ToggleButton                  _backgroundOn, _backgroundOff, _switchTransform,
//                                 _switchOnTransform, _switchOffTransform (refs),
//                                 _animationDuration, _soundOnName, _soundOffName, _isOn
//   VideoButton                   _videoAvailableGroup, _noAdsUnLockedGroup, _videoWatchedGroup,
//                                 _videoIcon, _loadingIcon (refs), _hasVideoWatchedState, _context
//   VexmoorTabButton, FolderTabButton (+ _activeTabColor, _inactiveTabColor), VexmoorTabButtonsGroup
//   CinematicMenuAnimation        _showAnimationClip, _hideAnimationClip ({"name", "length"});
//                                 plays its object's "Animator"
#include "platform/scene/ComponentRegistry.h"

namespace engine {
class Resources;
}

namespace zentaro::vexmoor::ui {

void RegisterGameKitComponents(engine::ComponentRegistry& registry, const engine::Resources& resources);

}  // namespace zentaro::vexmoor::ui
