#pragma once
// Scene-file names of the UI kit's components and their fields (refs are {"$ref": id}):
//   FilteredInputModule   (the event system's pointer module with the click filter)
//   UISystem              _menusInitialSortOrder, _uiContainer, _menusContainer, _topBarRect,
//                         _mainMenu (refs)
//   DIUIInstaller         uiSystem (ref)
//   TaskInitializeUi      the task fields
//   every menu            closeButton (ref to an object with a Button or a kit button)
//   LoadingScreen         _progressBar (ref)
//   LoginErrorPopup       errorCodeLabel, errorMessageLabel, contentArea (refs)
//   NewVersionPopup       _downloadButton, contentArea (refs)
//   LoginErrorPopups      loginErrorPopup, retryTask (refs)
//   TextLocalize          key, sheet
//   ButtonBase and every kit button: _background (ref), _changeSprite, _enabledSprite,
//                         _disabledSprite (sprite paths), _changeColor, _enabledColor,
//                         _disabledColor ("#RRGGBB[AA]"), _animateOnClick, _onClickedFx (ref),
//                         _useCustomSound, _soundName
//   ButtonRepeatable      _secondClickDelay, _startClicksDelay, _finalClicksDelay,
//                         _clicksForFinalDelay, _clickFxMinDelay
//   TabButton             _nonSelectedArea, _selectedArea, _resizableArea (refs),
//                         _nonSelectedWidth, _selectedWidth; TabButtonsGroup
//   ProgressButton        _progressSlider (ref), _animationDuration
//   ButtonToggle          _element, _label, _icon, _background, _nameGroup (refs),
//                         _normalSize, _expandedSize, _normalBackground, _expandedBackground,
//                         _normalBackgroundColor, _normalLabelColor, _expandedBackgroundColor,
//                         _expandedLabelColor, _audioSource (ref to an "AudioSource")
//   AudioSource           the engine's audio source (clip, group), registered here
#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/resources/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace engine {
class Resources;
}

namespace zentaro::core::ui {

class Menu;
class ButtonBase;
class UISystem;

// Field readers the game's components share with the kit's.
void ReadMenuFields(Menu& menu, const engine::FieldReader& fields);
void ReadUISystemFields(UISystem& system, const engine::FieldReader& fields);
// The button on the referenced object: a kit button first, else the engine's.
engine::WeakRef<engine::Component> ButtonRef(const engine::FieldReader& fields, std::string_view key);
void ReadButtonFields(ButtonBase& button, const engine::FieldReader& fields, const engine::Resources& resources);
void ReadColorField(const engine::FieldReader& fields, std::string_view key, engine::Color& color);
void ReadSpriteField(const engine::FieldReader& fields, std::string_view key, const engine::Resources& resources,
                     std::shared_ptr<const engine::Sprite>& sprite);

void RegisterCoreUIComponents(engine::ComponentRegistry& registry, const engine::Resources& resources);

}  // namespace zentaro::core::ui
