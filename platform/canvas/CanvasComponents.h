#pragma once
// Scene-file names of the canvas's components and their fields:
//   RectTransform  anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot ({"x", "y"})
//   Canvas         overrideSorting, sortingLayerName, sortingOrder
//   CanvasScaler   uiScaleMode ("ConstantPixelSize" | "ScaleWithScreenSize"), scaleFactor,
//                  referenceResolution, matchWidthOrHeight
//   CanvasGroup    alpha, interactable, blocksRaycasts, ignoreParentGroups
//   Image          color ("#RRGGBB" | "#RRGGBBAA"), sprite (a picture under the resources
//                  root), raycastTarget, type ("Simple" | "Filled"), fillMethod
//                  ("Horizontal" | "Vertical"), fillOrigin, fillAmount, preserveAspect
//   RawImage       color, raycastTarget (its texture is set in code)
//   Text           text, fontSize, bold, color, alignment ("UpperLeft" ... "LowerRight"),
//                  wrap, richText, raycastTarget
//   Mask           showMaskGraphic; RectMask2D
//   Button         interactable; Toggle interactable, isOn, graphic (ref)
//   Slider         interactable, minValue, maxValue, value, wholeNumbers, direction,
//                  fillRect, handleRect (refs)
//   ScrollRect     content, viewport (refs), horizontal, vertical, movementType
//                  ("Clamped" | "Unrestricted"), scrollSensitivity
//   RecyclingScroller  scrollRect (ref; its own object's when absent), spacing
//   Dropdown       interactable, options (texts), captionText (ref), list (ref: the panel
//                  the options open in), itemHeight, itemFontSize
//   LayoutElement  ignoreLayout, preferredWidth, preferredHeight
//   HorizontalLayoutGroup, VerticalLayoutGroup  padding {left, right, top, bottom}, spacing,
//                  childControlWidth, childControlHeight, childForceExpandWidth,
//                  childForceExpandHeight
//   ContentSizeFitter  horizontalFit, verticalFit ("Unconstrained" | "PreferredSize")
//   ParticleSystem playOnAwake, duration, loop, rateOverTime, burst, startLifetime,
//                  startSpeed, startSize, spreadAngle, gravity, maxParticles, startColor
//                  ("#RRGGBB" | "#RRGGBBAA"); ParticleSystemRenderer sortingLayerName,
//                  sortingOrder
//   EventSystem    pixelDragThreshold; StandaloneInputModule
namespace engine {
class ComponentRegistry;
class Resources;
}  // namespace engine

namespace engine::ui {

void RegisterCanvasComponents(ComponentRegistry& registry, const Resources& resources);

}  // namespace engine::ui
