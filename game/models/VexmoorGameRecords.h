/*
 * Holds the game's plain data records and ties each one to its JSON form. Each record has a
 * templated Describe that hands a mapper pairs of JSON key and member pointer, so one list of
 * fields serves reading and writing alike. Cases nest stages and clues and travel as JSON inside a
 * text, and three records extend core ones by describing the core fields first. Little is computed
 * here: a token entity derives its highest level once its lists are filled, and an inspector turns
 * a level into a bonus.
 */
#pragma once
// The game's static records and the token-entity save record, under their JSON keys.
// Per-level arrays are read at index level - 1, clamped; level 0 reads as 0.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kernel/data/records/CoreStaticRecords.h"
#include "kernel/json/Json.h"
#include "kernel/json/JsonInstances.h"

namespace zentaro::vexmoor::game::models {

// One buildable zone of the bureau.
struct VexmoorGameZoneStaticModel {
  std::string id, zoneType, controllerType;
  int32_t maxLevel = 0;
  std::vector<float> buildDuration;
  std::vector<double> buildCost;
  std::vector<float> jobDuration;
  std::vector<double> jobReward;
  std::vector<int32_t> visualLevels;
  bool manualLoad = false;
  std::vector<std::string> improvementTiers;
  std::string icon, localizationKey, generalLocalizationKey;
  std::vector<std::string> stats;
  std::vector<int32_t> playerLevelRequired;
  std::string buildImage;

  // The texts are the keys of the data and the pointers say which member each one fills, so "type"
  // lands in zoneType. A member can be renamed freely, but a changed key no longer matches
  // existing data. A new member takes no part in the JSON until it gets a line here.
  template <class M>
  static void Describe(M& m) {
    using T = VexmoorGameZoneStaticModel;
    m.Field("id", &T::id);
    m.Field("type", &T::zoneType);
    m.Field("controller_type", &T::controllerType);
    m.Field("max_level", &T::maxLevel);
    m.Field("build_duration", &T::buildDuration).Fixed();
    m.Field("build_cost", &T::buildCost).Fixed();
    m.Field("job_duration", &T::jobDuration).Fixed();
    m.Field("job_reward", &T::jobReward).Fixed();
    m.Field("visual_levels", &T::visualLevels).Fixed();
    m.Field("manual_load", &T::manualLoad);
    m.Field("improvement_tiers", &T::improvementTiers).Fixed();
    m.Field("icon", &T::icon);
    m.Field("localization_key", &T::localizationKey);
    m.Field("general_localization_key", &T::generalLocalizationKey);
    m.Field("stats", &T::stats).Fixed();
    m.Field("player_level_required", &T::playerLevelRequired).Fixed();
    m.Field("build_image", &T::buildImage);
  }
};

// One clue quota of a stage, drawn between min and max, both included.
struct StageClueDefinition {
  std::string clue;
  // A minimum of 2 and a maximum of 4 allow 2, 3 or 4 clues; equal values fix the amount.
  int32_t minAmount = 0, maxAmount = 0;
  // Scenes are given as numbers here, while CaseDefinition::scenes holds texts.
  std::vector<int32_t> targetScenes;
  template <class M>
  static void Describe(M& m) {
    using T = StageClueDefinition;
    m.Field("clue", &T::clue);
    m.Field("min_amount", &T::minAmount);
    m.Field("max_amount", &T::maxAmount);
    m.Field("target_scenes", &T::targetScenes).Fixed();
  }
};

// Wraps the clue list in an object of its own, so a stage in the JSON is {"clues": [...]} and not
// a bare array.
struct StageDefinition {
  std::vector<StageClueDefinition> clues;
  template <class M>
  static void Describe(M& m) {
    m.Field("clues", &StageDefinition::clues).Fixed();
  }
};

// The content of one case: its stages in list order, each with its clue quotas. It is no section
// record and has no id, because it lives inside VexmoorGameCaseStaticModel as the parsed form of
// the "definition" text.
struct CaseDefinition {
  // [3, 7] covers levels 3, 4, 5, 6 and 7. The list is empty by default, so check its size before
  // reading either end.
  std::vector<int32_t> validLevelsRange;  // [lowest, highest], both included
  int32_t stageExperience = 0;
  std::vector<std::string> scenes;
  std::vector<StageDefinition> stages;
  int32_t completionExperience = 0;
  int32_t experiencePerHour = 0;
  template <class M>
  static void Describe(M& m) {
    using T = CaseDefinition;
    m.Field("valid_levels_range", &T::validLevelsRange).Fixed();
    m.Field("stage_experience", &T::stageExperience);
    m.Field("scenes", &T::scenes).Fixed();
    m.Field("stages", &T::stages).Fixed();
    m.Field("completion_experience", &T::completionExperience);
    // The key is shortened to exp, unlike the two other experience keys, which spell the word out.
    m.Field("exp_per_hour", &T::experiencePerHour);
  }
};

// One investigation; "definition" is a JSON document in a text, parsed when read.
struct VexmoorGameCaseStaticModel {
  std::string id;
  // Holds the parsed form only; the text is made anew on each write and not kept. The capital
  // letter matters, since case in lower case is a C++ keyword.
  CaseDefinition Case;

  template <class M>
  static void Describe(M& m) {
    using T = VexmoorGameCaseStaticModel;
    m.Field("id", &T::id);
    // Goes through a pair of functions instead of a member pointer, because the JSON holds a
    // string where the record holds a structure. The word template is required: M is a template
    // parameter, and without it the compiler would take the < for a comparison.
    m.template Property<std::string>(
        "definition",
        [](const T& t) {
          // The inner document gets a context of its own, apart from the one that writes the outer
          // record. The result is dumped to a string, so its quotes appear escaped in the outer
          // JSON.
          core::json::WriteContext ctx;
          return core::json::WriteValue(t.Case, ctx).dump();
        },
        [](T& t, std::string text) {
          // Starts from an empty definition, so that reading over a record already in use can't
          // leave stages or scenes of the old case behind where the new text lacks those keys.
          t.Case = CaseDefinition{};
          core::json::ReadText(text, t.Case);
        });
  }
};

struct VexmoorGameSceneStaticModel {
  std::string id, visualSuffix, iconName, localizationKey;
  template <class M>
  static void Describe(M& m) {
    using T = VexmoorGameSceneStaticModel;
    m.Field("id", &T::id);
    m.Field("visual_suffix", &T::visualSuffix);
    m.Field("icon_name", &T::iconName);
    m.Field("localization_key", &T::localizationKey);
  }
};

struct VexmoorGamePeopleStaticModel {
  std::string id, type, controllerType;
  template <class M>
  static void Describe(M& m) {
    using T = VexmoorGamePeopleStaticModel;
    m.Field("id", &T::id);
    m.Field("type", &T::type);
    m.Field("controller_type", &T::controllerType);
  }
};

// One bureau: "BUREAU_" and its two-digit number.
struct VexmoorGameCityStaticModel {
  // The number is padded to two digits, so bureau 3 is BUREAU_03; an id built without the zero
  // finds nothing.
  std::string id, sceneName;
  double initialMoney = 0.0, entranceMoneyBase = 0.0;
  std::vector<double> moneyCapacity;
  template <class M>
  static void Describe(M& m) {
    using T = VexmoorGameCityStaticModel;
    m.Field("id", &T::id);
    // The key is plain "scene", while the member is sceneName.
    m.Field("scene", &T::sceneName);
    m.Field("initial_money", &T::initialMoney);
    m.Field("entrance_money_base", &T::entranceMoneyBase);
    m.Field("money_capacity", &T::moneyCapacity).Fixed();
  }
};

// Improvement at level L is improveFactor x L.
struct VexmoorGameImprovementStaticModel {
  std::string id;
  int32_t maxLevel = 0;
  std::string statId, applicatorData;
  // With an improveFactor of 0.05, level 3 improves by 0.15 and level 0 by nothing.
  float priceBase = 0.0f, priceFactor = 0.0f, improveFactor = 0.0f;
  std::string applicator_type, iconName, localizationFormat, localizationKey;
  template <class M>
  static void Describe(M& m) {
    using T = VexmoorGameImprovementStaticModel;
    m.Field("id", &T::id);
    m.Field("max_level", &T::maxLevel);
    m.Field("stat_id", &T::statId);
    m.Field("applicator_data", &T::applicatorData);
    m.Field("price_base", &T::priceBase);
    m.Field("price_factor", &T::priceFactor);
    // The key says per level, which matches how improveFactor is multiplied by the level.
    m.Field("improve_per_level", &T::improveFactor);
    m.Field("applicator_type", &T::applicator_type);
    m.Field("icon_name", &T::iconName);
    m.Field("localization_format", &T::localizationFormat);
    m.Field("localization_key", &T::localizationKey);
  }
};

// Prize i is prizeResouce[i] x prizeAmount[i], reached at progressNeeded[i].
struct VexmoorGameImprovementTierStaticModel {
  std::string id;
  // The member is spelled prizeResouce, but its key is "prize_resource"; only the key has to match
  // the data.
  std::vector<std::string> improvements, prizeResouce;
  // Read together with prizeResouce and progressNeeded at the same index, so the three lists need
  // equal lengths. With resources {A, B}, amounts {10, 500} and progress {0.5, 1}, the second
  // prize is 500 of B, reached at 1.
  std::vector<double> prizeAmount;
  std::vector<float> progressNeeded;
  template <class M>
  static void Describe(M& m) {
    using T = VexmoorGameImprovementTierStaticModel;
    m.Field("id", &T::id);
    m.Field("improvements", &T::improvements).Fixed();
    m.Field("prize_resource", &T::prizeResouce).Fixed();
    m.Field("prize", &T::prizeAmount).Fixed();
    m.Field("progress_needed", &T::progressNeeded).Fixed();
  }
};

// One kind of VIP visitor ("VIP_MONEY" is the money VIP); availableTime 0 is unlimited.
struct GameVipStaticModel {
  std::string id;
  float initialDelay = 0.0f;
  std::vector<float> delays, multipliers;
  // The default is 0, so a visitor has no time limit unless the data sets one.
  float availableTime = 0.0f;
  template <class M>
  static void Describe(M& m) {
    using T = GameVipStaticModel;
    m.Field("id", &T::id);
    m.Field("initial_delay", &T::initialDelay);
    m.Field("delays", &T::delays).Fixed();
    m.Field("multipliers", &T::multipliers).Fixed();
    m.Field("available_time", &T::availableTime);
  }
};

// An entity levelled with tokens, such as an inspector.
struct GameTokenEntityStaticModel {
  std::string id;
  bool autoLevelUp = false;
  // With {5, 10, 20}, going from level 0 to 1 takes 5 tokens, from 1 to 2 takes 10 and from 2 to 3
  // takes 20. Three entries therefore allow at most level 3, and an empty list leaves the entity
  // at level 0.
  std::vector<int32_t> levelUpTokens;  // tokens from level i to i+1 at index i
  // Per level the resources paid; absent means no list.
  std::optional<std::vector<std::optional<std::vector<std::string>>>> levelUpResources;
  // When present, its outer length limits the highest level just as the resource list's does. The
  // single entry [[0]] is turned into absent by OnDeserialized, so it sets no limit.
  std::optional<std::vector<std::vector<int32_t>>> levelUpResourcesAmounts;
  std::string leftoverTokensResource;
  int32_t leftoverTokensResourceAmount = 0;
  // Its length plays no part in the highest level, unlike that of the three lists OnDeserialized
  // looks at.
  std::vector<std::vector<int32_t>> levelUpMoneyAmounts;
  int32_t tokenToGems = 0;
  std::string type;

  // Returns the stored result of OnDeserialized, so it is 0 for a record whose lists were filled
  // without that call.
  int32_t MaxLevel() const { return maxLevel_; }
  const std::vector<std::vector<int32_t>>& LevelUpResourcesAmounts() const { return levelUpMoneyAmounts; }

  // Has to run after the fields are filled, and again after a change to the level lists, or
  // MaxLevel keeps its old answer. It also rewrites the resource list: a level with null gets a
  // list holding one empty text, so that later code finds a list at every level.
  void OnDeserialized();

  template <class M>
  static void Describe(M& m) {
    using T = GameTokenEntityStaticModel;
    m.Field("id", &T::id);
    m.Field("auto_level_up", &T::autoLevelUp);
    m.Field("level_up_tokens", &T::levelUpTokens).Fixed();
    m.Field("level_up_resources", &T::levelUpResources).Replace();
    m.Field("level_up_resources_amounts", &T::levelUpResourcesAmounts).Replace();
    m.Field("leftover_tokens_resource", &T::leftoverTokensResource);
    m.Field("leftover_tokens_resource_amount", &T::leftoverTokensResourceAmount);
    m.Field("level_up_money_amounts", &T::levelUpMoneyAmounts).Fixed();
    m.Field("token_to_gems", &T::tokenToGems);
    m.Field("type", &T::type);
  }

 private:
  // Derived from the lists and left out of Describe on purpose of the format: it is neither read
  // from the JSON nor written to it.
  int32_t maxLevel_ = 0;
};

// A band of remaining times, minTime <= t < maxTime, for the video time reduction.
struct GameProgressTimeReductionTierStaticModel {
  // The upper end is excluded, so bands can touch without overlapping: with 0 to 60 and 60 to 120,
  // a time of 60 belongs to the second alone. A band whose two ends are equal, as in a default
  // record, matches no time.
  int32_t minTime = 0, maxTime = 0, timeReduction = 0, cooldown = 0, adsPerProgressLimit = 0;
  template <class M>
  static void Describe(M& m) {
    using T = GameProgressTimeReductionTierStaticModel;
    m.Field("min_time", &T::minTime);
    m.Field("max_time", &T::maxTime);
    m.Field("time_reduction", &T::timeReduction);
    m.Field("cooldown", &T::cooldown);
    m.Field("ads_per_progress_limit", &T::adsPerProgressLimit);
  }
};

// A booster of a zone.
struct GameItemStaticModel {
  std::string id, associatedId, bonusType;
  std::vector<float> bonusAmount;
  std::string tokenEntityId, localizationKey, iconName, colorKey;
  template <class M>
  static void Describe(M& m) {
    using T = GameItemStaticModel;
    m.Field("id", &T::id);
    m.Field("associated_id", &T::associatedId);
    m.Field("bonus_type", &T::bonusType);
    m.Field("bonus_amount", &T::bonusAmount).Fixed();
    m.Field("token_entity_id", &T::tokenEntityId);
    m.Field("localization_key", &T::localizationKey);
    m.Field("icon_name", &T::iconName);
    m.Field("color_key", &T::colorKey);
  }
};

// zonesUnlocked ("NONE" for no zone) and levelsUnlocked run in parallel.
struct GamePlayerLevelStaticModel {
  std::string id;
  int32_t experience = 0;
  // With zones {A, NONE, B} and levels {1, 0, 3}, zone B goes with 3. NONE holds its place in the
  // list; leaving the entry out would shift each later zone to the wrong level.
  std::vector<std::string> zonesUnlocked;
  std::vector<int32_t> levelsUnlocked;
  template <class M>
  static void Describe(M& m) {
    using T = GamePlayerLevelStaticModel;
    m.Field("id", &T::id);
    m.Field("experience", &T::experience);
    m.Field("zones_unlocked", &T::zonesUnlocked).Fixed();
    m.Field("levels_unlocked", &T::levelsUnlocked).Fixed();
  }
};

// Unlike the other records, this one answers a question itself: GetBonus applies the per-level
// reading rule, so callers needn't index bonusAmount.
struct GameInspectorStaticModel {
  std::string id, type, tokenEntityId;
  std::vector<float> bonusAmount;
  std::string visualSuffix, iconName, localizationKey;

  // Element min(L-1, length-1); 0 below level 1.
  float GetBonus(int32_t level) const {
    // Both checks must come before the index is worked out. Level 0 would turn into a huge
    // unsigned number and be clamped to the last, highest entry, and an empty list would make
    // length - 1 wrap around.
    if (level < 1 || bonusAmount.empty()) return 0.0f;
    // With {1.5, 2, 3}, level 2 reads index 1 and gives 2, while level 9 is held at index 2 and
    // gives 3.
    const size_t at = std::min(static_cast<size_t>(level - 1), bonusAmount.size() - 1);
    return bonusAmount[at];
  }

  template <class M>
  static void Describe(M& m) {
    using T = GameInspectorStaticModel;
    m.Field("id", &T::id);
    m.Field("type", &T::type);
    m.Field("token_entity_id", &T::tokenEntityId);
    m.Field("bonus_amount", &T::bonusAmount).Fixed();
    m.Field("visual_suffix", &T::visualSuffix);
    m.Field("icon_name", &T::iconName);
    m.Field("localization_key", &T::localizationKey);
  }
};

struct GameManagerStaticModel {
  std::string id, type, subtype;
  // A single value, not a list per level as an inspector's bonusAmount is.
  float value = 0.0f;
  std::string iconName, localizationKey;
  template <class M>
  static void Describe(M& m) {
    using T = GameManagerStaticModel;
    m.Field("id", &T::id);
    m.Field("type", &T::type);
    m.Field("subtype", &T::subtype);
    m.Field("value", &T::value);
    m.Field("icon_name", &T::iconName);
    m.Field("localization_key", &T::localizationKey);
  }
};

struct GameSaleInfoStaticModel {
  std::string id, icon, localizationKey;
  // The pack on sale.
  std::string inApp;
  template <class M>
  static void Describe(M& m) {
    using T = GameSaleInfoStaticModel;
    m.Field("id", &T::id);
    m.Field("icon", &T::icon);
    m.Field("localization_key", &T::localizationKey);
    // Written "inApp" in camel case, although the key above it uses underscores.
    m.Field("inApp", &T::inApp);
  }
};

// The game's pack: the core pack with its looks and the managers it hires. An absent manager
// list and an empty one mean different things to the sales.
struct VexmoorInAppStaticModel : core::data::InAppStaticModel {
  std::string icon, localizationKey, color;
  // The optional keeps three cases apart: no list, an empty list and a list of managers. Test
  // has_value before looking at the size; a plain vector would merge the first two.
  std::optional<std::vector<std::string>> managers;
  int32_t fakePercentDiscount = 0;
  template <class M>
  static void Describe(M& m) {
    using T = VexmoorInAppStaticModel;
    // Describes the inherited fields on the same mapper, so core and game keys sit side by side in
    // one JSON object. A key added here must therefore not repeat a core one.
    core::data::InAppStaticModel::Describe(m);
    m.Field("icon", &T::icon);
    // This record's keys are in camel case, so "localizationKey" differs from the
    // "localization_key" of the other records.
    m.Field("localizationKey", &T::localizationKey);
    m.Field("color", &T::color);
    m.Field("managers", &T::managers).OmitNull().Fixed();
    m.Field("fakePercentDiscount", &T::fakePercentDiscount);
  }
};

// The core spin record with the game's token draws.
struct GameVexmoorSpinStaticModel : core::data::GachaSpinStaticModel {
  std::string controllerType;
  std::vector<std::string> tokenType;
  // Quantity and amount are separate ranges, each held as a list of lower and a list of upper
  // bounds.
  std::vector<int32_t> minTokenQuantity, maxTokenQuantity, minTokenAmount, maxTokenAmount;
  std::string iconName, localizationKey;
  template <class M>
  static void Describe(M& m) {
    using T = GameVexmoorSpinStaticModel;
    // The core spin fields come first, then the game's own, all in one JSON object.
    core::data::GachaSpinStaticModel::Describe(m);
    m.Field("controller_type", &T::controllerType);
    m.Field("token_type", &T::tokenType).Fixed();
    m.Field("min_token_quantity", &T::minTokenQuantity).Fixed();
    m.Field("max_token_quantity", &T::maxTokenQuantity).Fixed();
    m.Field("min_token_amount", &T::minTokenAmount).Fixed();
    m.Field("max_token_amount", &T::maxTokenAmount).Fixed();
    m.Field("icon_name", &T::iconName);
    m.Field("localization_key", &T::localizationKey);
  }
};

// The core configuration record with the game's own settings.
struct VexmoorConfigurationStaticModel : core::data::ConfigurationStaticModel {
  int32_t incomeMultiplyCost = 0;  // gems to multiply the offline earnings
  int32_t noAdsVisible = 0;        // watched videos from which the no-ads manager is offered
  template <class M>
  static void Describe(M& m) {
    using T = VexmoorConfigurationStaticModel;
    // Without this call the core settings would drop out of the record's JSON.
    core::data::ConfigurationStaticModel::Describe(m);
    m.Field("income_multiply_cost", &T::incomeMultiplyCost);
    m.Field("no_ads_visible", &T::noAdsVisible);
  }
};

// Saved state of one token entity; no entry counts as level 0 with 0 tokens.
struct TokenEntityDynamicModel {
  // Ties the saved state to its static record by id. The key is in camel case and is part of the
  // save format, so changing it would cut off existing saves.
  std::string templateId;
  // The defaults equal the state of an entity without an entry, so a fresh record and a missing
  // one mean the same.
  int32_t level = 0;
  int32_t tokens = 0;
  template <class M>
  static void Describe(M& m) {
    using T = TokenEntityDynamicModel;
    m.Field("templateId", &T::templateId);
    m.Field("level", &T::level);
    m.Field("tokens", &T::tokens);
  }
};

}  // namespace zentaro::vexmoor::game::models

// Read and written by one copy, in VexmoorGameRecordsJson.cpp.
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::game::models::VexmoorGameZoneStaticModel);
// Each name declared here has its VEXMOOR_JSON_INSTANTIATE line in VexmoorGameRecordsJson.cpp, and
// the two must be added or removed together. The names are written out in full because these lines
// stand outside the namespace.
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::game::models::StageClueDefinition);
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::game::models::StageDefinition);
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::game::models::CaseDefinition);
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::game::models::VexmoorGameCaseStaticModel);
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::game::models::VexmoorGameSceneStaticModel);
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::game::models::VexmoorGamePeopleStaticModel);
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::game::models::VexmoorGameCityStaticModel);
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::game::models::VexmoorGameImprovementStaticModel);
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::game::models::VexmoorGameImprovementTierStaticModel);
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::game::models::GameVipStaticModel);
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::game::models::GameTokenEntityStaticModel);
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::game::models::GameProgressTimeReductionTierStaticModel);
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::game::models::GameItemStaticModel);
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::game::models::GamePlayerLevelStaticModel);
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::game::models::GameInspectorStaticModel);
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::game::models::GameManagerStaticModel);
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::game::models::GameSaleInfoStaticModel);
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::game::models::VexmoorInAppStaticModel);
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::game::models::GameVexmoorSpinStaticModel);
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::game::models::VexmoorConfigurationStaticModel);
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::game::models::TokenEntityDynamicModel);
