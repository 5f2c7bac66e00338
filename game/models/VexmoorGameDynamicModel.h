#pragma once
// The game's dynamic model: the core sections plus the saved state of token entities.
#include <memory>
#include <string>

#include "game/models/VexmoorGameRecords.h"
#include "kernel/data/dynamic/GameDynamicModel.h"
#include "kernel/json/JsonInstances.h"

namespace zentaro::vexmoor::game::models {

class VexmoorGameDynamicModel : public core::data::GameDynamicModel {
 public:
  using TokenEntitySection = core::OrderedDictionary<std::string, std::shared_ptr<TokenEntityDynamicModel>>;

  explicit VexmoorGameDynamicModel(core::json::IJsonSystem& jsonSystem) : GameDynamicModel(jsonSystem) {}

  const TokenEntitySection& TokenEntities() const { return tokenEntities_; }
  // Merges into the held entries instead of replacing the dictionary.
  void SetTokenEntities(const TokenEntitySection& entities);

  template <class M>
  static void Describe(M& m) {
    using T = VexmoorGameDynamicModel;
    GameDynamicModel::Describe(m);
    m.Field("tokenEntities", &T::tokenEntities_).Merge().OmitNull();
  }

 private:
  TokenEntitySection tokenEntities_;
};

}  // namespace zentaro::vexmoor::game::models

// Read and written by one copy, in VexmoorGameDynamicModelJson.cpp.
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::game::models::VexmoorGameDynamicModel);
