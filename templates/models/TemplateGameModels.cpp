/*
 * Reads JSON text into the template game's static and dynamic models and gives access to the clans
 * and combat log entries held there. RegisterTemplateModelTypes ties type names to these classes
 * and has to run before such text is read.
 */
#include "templates/models/TemplateGameModels.h"

#include "kernel/data/DataTypes.h"
#include "kernel/json/JsonSystem.h"

namespace zentaro::templates::models {

bool TemplateGameStaticModel::Load(const std::string& text) {
  // The document is a short-lived wrapper pointing at this model, so the text fills this object
  // and not a new one.
  core::data::GameDataDocument document{this};
  return Set(core::json::Ref(document), text);
}

// Null for an unknown id. The model keeps ownership, so callers must not delete the result.
frameworks::clans::ClanDynamicModel* TemplateGameDynamicModel::GetClan(const std::string& id) const {
  const auto* held = clans_.Find(id);
  return held ? held->get() : nullptr;
}

frameworks::combatlog::CombatLogEntryDynamicModel* TemplateGameDynamicModel::GetCombatLogEntry(
    const std::string& id) const {
  const auto* held = combatLog_.Find(id);
  return held ? held->get() : nullptr;
}

// Writes into the existing model instead of replacing it, so pointers to the model itself stay
// valid. A failure is logged here and also returned.
bool TemplateGameDynamicModel::Populate(const std::string& text) {
  const core::json::JsonResult result = jsonSystem_.PopulateObject(text, *this);
  if (!result) engine::Log::Error("#DynamicModel# The reply's dynamicData doesn't fit: " + result.error);
  return result.ok;
}

void RegisterTemplateModelTypes() {
  // A static local is initialised once per process, so every further context can call this without
  // registering the types twice.
  static const bool registered = [] {
    core::data::RegisterDataTypes();
    core::json::RegisterSubtype<core::data::IGameStaticModel, TemplateGameStaticModel>(
        "Zentaro.Templates.Models.TemplateGameStaticModel, Templates");
    core::json::RegisterSubtype<core::data::IGameDynamicModel, TemplateGameDynamicModel>(
        "Zentaro.Templates.Models.TemplateGameDynamicModel, Templates");
    core::json::RegisterSubtype<frameworks::clans::IClanMember, frameworks::clans::ClanMember>(
        "Zentaro.Frameworks.Clans.Model.ClanMember, Templates");
    return true;
  }();
  (void)registered;
}

}  // namespace zentaro::templates::models
