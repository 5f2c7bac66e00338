/*
 * Looks up clue weights and builds the inspectors' texts and portrait names. The inspector methods
 * mostly work alike: FormatWith puts the localization key into a format, and the result is a text
 * key or a resource name.
 */
#include "game/root/Settings.h"

#include "kernel/util/Extensions.h"
#include "kernel/util/Texts.h"
#include "platform/text/NumberFormat.h"

namespace zentaro::vexmoor::game {

int CluesSettings::GetWeight(const std::string& clue) const {
  for (const ClueWeights& entry : _clueWeights)
    if (entry.clue == clue) return entry.weight;
  return 0;
}

std::string FormatWith(std::string format, const std::string& value) {
  static constexpr std::string_view kPlaceholder = "{0}";
  // The search goes on behind the inserted value, so a value that itself holds "{0}" is not
  // expanded again and the loop ends.
  for (size_t at = format.find(kPlaceholder); at != std::string::npos;
       at = format.find(kPlaceholder, at + value.size()))
    format.replace(at, kPlaceholder.size(), value);
  return format;
}

std::string InspectorsSharedUtils::GetInspectorName(const Secondary::IInspector& inspector) {
  return core::Texts::Get(FormatWith(NAME_FORMAT, inspector.LocalizationKey()), SHEET);
}

std::string InspectorsSharedUtils::GetInspectorDescription(const Secondary::IInspector& inspector) {
  // A bonus of 0.125 becomes 12.5 here, with two decimals at most.
  std::string percent =
      engine::text::FormatNumber(static_cast<double>(inspector.CurrentBonus()) * 100.0, "#,0.##") + "%";
  // The inner call builds the text's key, the outer one fills the percentage into the text found.
  return FormatWith(core::Texts::Get(FormatWith(DESCRIPTION_FORMAT, inspector.LocalizationKey()), SHEET), percent);
}

std::shared_ptr<const engine::Sprite> InspectorsSharedUtils::GetInspectorPortraitSprite(
    const Secondary::IInspector& inspector, core::assets::IAssetProvider& assetProvider) {
  // Only the portrait name takes the key in lower case; the text keys keep theirs.
  std::string key = core::StringExtensions::ToLowerInvariant(inspector.LocalizationKey());
  return assetProvider.ProvideResourceByName<engine::Sprite>(FormatWith(PORTRAIT_FORMAT, key));
}

std::string InspectorsSharedUtils::GetInspectorLevel(const Secondary::IInspector& inspector) {
  if (inspector.IsMaxLevel()) return core::Texts::Get("UI_MAX", "UI");
  return core::IntExtensions::ToDotSeparated(inspector.Level(), "N0");
}

}  // namespace zentaro::vexmoor::game
