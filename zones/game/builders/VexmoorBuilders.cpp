/*
 * Gives the builders' engine the game's side of its work: the zones being built, the builder slot
 * type, new builder models, log lines and type names. The data provider and the listener look up
 * their systems on first need and keep the pointer, so they can be created before those systems
 * are available.
 */
#include "zones/game/builders/VexmoorBuilders.h"

#include <charconv>

#include "platform/log/Log.h"
#include "zones/engine/slots/Slots.h"

namespace zentaro::vexmoor::builders {

std::vector<zentaro::zones::ZoneController*> VexmoorBuildersDataProvider::GetCurrentBuildingZones() {
  // A failed lookup isn't remembered: this call returns an empty list and the next one tries
  // again.
  if (!_zonesSystem && _container) _zonesSystem = _container->TryResolve<zentaro::zones::IZonesSystem>();
  if (!_zonesSystem) return {};
  return _zonesSystem->Find(
      [](const zentaro::zones::ZoneController& zone) { return zone.Build() && zone.Build()->IsBuilding(); });
}

int VexmoorBuildersDataProvider::GetBuilderSlotType() { return static_cast<int>(zentaro::zones::eSlotType::BUILDERS); }

std::unique_ptr<zentaro::builders::BuilderModel> VexmoorBuildersFactory::Create(int, const std::string&) {
  // Both arguments are ignored, so every model gets the same slot type.
  return std::make_unique<zentaro::builders::BuilderModel>(_dataProvider.GetBuilderSlotType());
}

std::string VexmoorBuildersEventsListener::Counts() {
  if (!_service && _container) _service = _container->TryResolve<zentaro::builders::IBuildersService>();
  if (!_service) return "-";
  // Idle builders come first, then the total: three builders with one at work give "2/3".
  return std::to_string(_service->IdleBuilders().size()) + "/" + std::to_string(_service->Builders().size());
}

void VexmoorBuildersEventsListener::OnBuilderCreated(zentaro::builders::IBuilderController&) {
  RefreshHeader();
  engine::Log::Info("#Builders# A builder joins the bureau: builders " + Counts());
}

void VexmoorBuildersEventsListener::OnBuilderGoToWork(zentaro::builders::IBuilderController& builder) {
  RefreshHeader();
  engine::Log::Info("#Builders# A builder works on " + builder.WorkingZoneId() + ": builders " + Counts());
}

void VexmoorBuildersEventsListener::OnBuilderGoToRest(zentaro::builders::IBuilderController&) {
  RefreshHeader();
  engine::Log::Info("#Builders# A builder is back from its build: builders " + Counts());
}

std::string BuilderTypeConversionService::ConvertToBuilderTypeString(int index) {
  if (index == static_cast<int>(eVexmoorBuilderType::BLUE)) return "BLUE";
  // Other types are written as digits, which ConvertToBuilderType reads back to the same number.
  return std::to_string(index);
}

int BuilderTypeConversionService::ConvertToBuilderType(const std::string& text) {
  if (text == "BLUE") return static_cast<int>(eVexmoorBuilderType::BLUE);
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character that doesn't fit, so the end check rejects "12a" while
  // "12" gives 12. Empty, malformed or overflowing text falls back to BLUE.
  if (ec != std::errc() || ptr != end || text.empty()) return static_cast<int>(eVexmoorBuilderType::BLUE);
  return value;
}

}  // namespace zentaro::vexmoor::builders
