/*
 * Keeps the controller's in-memory tables: templates by id, buildings by id, and the number of
 * buildings per template id. Init fills the templates from JSON, SetTemplates takes ready objects,
 * and SetData adds buildings and raises the counts. Run Init before SetData, because Init puts the
 * count of each id it loads at 0. Lookups give null for an absent or unknown id, which Resolve
 * turns into an error record.
 */
#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "rules/buildings/BuildingsController.h"
#include "rules/common/JsonFields.h"

namespace zentaro::buildings {
namespace {

constexpr const char* kTag = "#Buildings# ";

// A key missing from the object leaves the model's default in place without a warning, so the key
// strings must match the input exactly. The per-level arrays are read independently and may differ
// in length, which is why later code checks each index.
BuildingsController::TemplatePtr TemplateFromJson(const nlohmann::json& object) {
  namespace jf = json_fields;
  auto t = std::make_shared<BuildingStaticModel>();
  jf::Read(object, "id", t->id, kTag);
  jf::Read(object, "name", t->name, kTag);
  jf::Read(object, "width", t->width, kTag);
  jf::Read(object, "height", t->height, kTag);
  jf::Read(object, "category", t->category, kTag);
  jf::Read(object, "worker_required", t->worker_required, kTag);
  jf::Read(object, "build_resource_1", t->build_resource_1, kTag);
  jf::Read(object, "build_cost_1", t->build_cost_1, kTag);
  jf::Read(object, "build_resource_2", t->build_resource_2, kTag);
  jf::Read(object, "build_cost_2", t->build_cost_2, kTag);
  jf::Read(object, "build_duration", t->build_duration, kTag);
  jf::Read(object, "experience_reward", t->experience_reward, kTag);
  jf::Read(object, "main_building_requeriment", t->main_building_requeriment, kTag);
  jf::Read(object, "max_per_main_building_level", t->max_per_main_building_level, kTag);
  jf::Read(object, "resource_produced", t->resource_produced, kTag);
  jf::Read(object, "resource_production", t->resource_production, kTag);
  jf::Read(object, "resource_storage", t->resource_storage, kTag);
  jf::Read(object, "boost_cost", t->boost_cost, kTag);
  jf::Read(object, "boost_duration", t->boost_duration, kTag);
  jf::Read(object, "boost_factor", t->boost_factor, kTag);
  jf::Read(object, "produce_when_full", t->produce_when_full, kTag);
  return t;
}

}  // namespace

// The price methods dereference resources directly, so it starts out pointing at a warehouse
// instead of null.
BuildingsController::BuildingsController()
    : main_building_id("MAIN_BUILDING"), resources(std::make_shared<::zentaro::resources::ResourcesWarehouse>()) {}

bool BuildingsController::Init(const std::string& buildingsJson) {
  std::vector<nlohmann::json> objects;
  // Leaves before any table is touched, so unreadable input keeps the templates loaded earlier.
  if (!json_fields::ParseObjectArray(buildingsJson, kTag, "Building templates", objects)) return false;
  for (const auto& object : objects) {
    auto tmpl = TemplateFromJson(object);
    if (!tmpl->id) {
      engine::Log::Warning(std::string(kTag) + "Skipped a building template without an id");
      continue;
    }
    // Templates are merged into those already loaded; when an id occurs twice, the later one wins.
    buildings_templates[*tmpl->id] = tmpl;
    buildings_type_quantities[*tmpl->id] = 0;
  }
  return true;
}

void BuildingsController::Clear() {
  // Must come before ClearTemplates: ClearData walks the templates to find which counts to erase.
  ClearData();
  ClearTemplates();
}

void BuildingsController::ClearTemplates() { buildings_templates.clear(); }

void BuildingsController::ClearData() {
  buildings_data.clear();
  for (const auto& [id, tmpl] : buildings_templates) buildings_type_quantities.erase(id);
}

void BuildingsController::SetTemplates(const std::vector<TemplatePtr>& templates) {
  for (const auto& tmpl : templates) {
    if (!tmpl || !tmpl->id) continue;
    buildings_templates[*tmpl->id] = tmpl;
  }
}

void BuildingsController::SetData(const std::vector<DataPtr>& buildings) {
  for (const auto& data : buildings) {
    if (!data || !data->id) continue;
    // The first building with an id wins. Skipping repeats also keeps the count right: two entries
    // with id "a1" add 1, not 2.
    if (buildings_data.count(*data->id) != 0) continue;
    buildings_data[*data->id] = data;
    if (data->templateId) buildings_type_quantities[*data->templateId] = QuantityOf(data->templateId) + 1;
  }
}

int32_t BuildingsController::QuantityOf(const Text& templateId) {
  if (!templateId) return 0;
  auto it = buildings_type_quantities.find(*templateId);
  // A template without a count entry reads as 0, so SetTemplates needn't create one.
  return it == buildings_type_quantities.end() ? 0 : it->second;
}

BuildingsController::TemplatePtr BuildingsController::GetTemplate(const Text& id) {
  if (!id) return nullptr;
  auto it = buildings_templates.find(*id);
  return it == buildings_templates.end() ? nullptr : it->second;
}

BuildingsController::DataPtr BuildingsController::GetData(const Text& id) {
  if (!id) return nullptr;
  auto it = buildings_data.find(*id);
  return it == buildings_data.end() ? nullptr : it->second;
}

void BuildingsController::RemoveData(const Text& id) {
  if (id) buildings_data.erase(*id);
}

// One template "a" gives "[a,]" and none gives "[]".
std::string BuildingsController::TemplatesList() {
  std::string list = "[";
  for (const auto& [id, tmpl] : buildings_templates) list += id + ",";
  return list + "]";
}

void BuildingsController::UpdateTime(int32_t newTime) { time = newTime; }

// Only ASCII letters count, whatever the locale: "12" is refused, "a12" is accepted, and an id
// without characters is refused.
bool BuildingsController::IsValidId(const Text& id) {
  if (!id) return false;
  for (char c : *id) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  }
  return false;
}

// An absent id counts as available; it is IsValidId that refuses it.
bool BuildingsController::IsIdAvailable(const Text& id) { return !id || buildings_data.count(*id) == 0; }

}  // namespace zentaro::buildings
