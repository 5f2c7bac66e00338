#pragma once
// The models of a template game: the base game's static and dynamic models with the sections
// only the template systems read (seasons and their rewards; clans and the combat log). A
// template scene binds these in place of the base game's; the bureau never does.
#include <memory>
#include <string>
#include <vector>

#include "kernel/data/dynamic/GameDynamicModel.h"
#include "kernel/data/static/GameStaticModel.h"
#include "kernel/data/template/ServerModels.h"
#include "templates/domain/clans/ClanModels.h"
#include "templates/domain/combatlog/CombatLogModels.h"

namespace zentaro::templates::models {

class TemplateGameStaticModel final : public core::data::GameStaticModel<> {
 public:
  using GameStaticModel::GameStaticModel;

  core::data::Section<std::shared_ptr<core::data::SeasonStaticModel>> seasons;
  core::data::Section<std::shared_ptr<core::data::SeasonRewardStaticModel>> seasonRewards;

  // Fills the model from a game-data text ({"gameData": {...}}); false (logged) when it
  // doesn't fit.
  bool Load(const std::string& text);

  template <class M>
  static void Describe(M& m) {
    using T = TemplateGameStaticModel;
    GameStaticModel::Describe(m);
    m.Field("seasons", &T::seasons);
    m.Field("seasonRewards", &T::seasonRewards);
  }
};

class TemplateGameDynamicModel final : public core::data::GameDynamicModel,
                                       public frameworks::clans::IClansContainer,
                                       public frameworks::combatlog::ICombatLogContainer {
 public:
  using ClanSection = core::OrderedDictionary<std::string, std::shared_ptr<frameworks::clans::ClanDynamicModel>>;
  using CombatLogSection =
      core::OrderedDictionary<std::string, std::shared_ptr<frameworks::combatlog::CombatLogEntryDynamicModel>>;

  using GameDynamicModel::GameDynamicModel;

  ClanSection& clans() override { return clans_; }
  std::vector<std::string> Clans() const override { return clans_.Keys(); }
  frameworks::clans::ClanDynamicModel* GetClan(const std::string& id) const override;

  std::vector<std::string> CombatLogEntries() const override { return combatLog_.Keys(); }
  frameworks::combatlog::CombatLogEntryDynamicModel* GetCombatLogEntry(const std::string& id) const override;

  // Fills the model in place from a reply's "dynamicData" text; false (logged) when it
  // doesn't fit.
  bool Populate(const std::string& text);

  template <class M>
  static void Describe(M& m) {
    using T = TemplateGameDynamicModel;
    GameDynamicModel::Describe(m);
    m.Field("clans", &T::clans_).Merge().OmitNull();
    m.Field("combatLog", &T::combatLog_).Merge().OmitNull();
  }

 private:
  ClanSection clans_;
  CombatLogSection combatLog_;
};

// The JSON names of the template's interface-typed records; once per program.
void RegisterTemplateModelTypes();

}  // namespace zentaro::templates::models
