// Game data: a bundle text through the caching loader and its checksum check, the cached copy
// read back, and the model's lookups over what was read.
#include "game/models/VexmoorGameStaticModel.h"
#include "kernel/json/JsonSystem.h"
#include "platform/crypto/Crypto.h"
#include "platform/prefs/Preferences.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace zentaro::vexmoor::game::models;
namespace core = zentaro::core;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vexmoor_fuzz::QuietLog();
  static const bool registered = (RegisterModelTypes(), true);
  (void)registered;
  const std::string text(vexmoor_fuzz::Text(data, size));
  core::json::JsonSystem json;
  engine::MemoryPreferences prefs;
  core::data::MemoryGameDataCache cache;
  VexmoorGameStaticModel model{json, prefs, nullptr};
  model.SetCache(&cache);
  core::data::GameDataDocument document{&model};
  // A text whose checksum is not the announced one is refused whatever it holds.
  vexmoor_fuzz::Require(!model.SetAndSave(core::json::Ref(document), "gamedata.json", "0", text));
  const std::string crc = engine::crypto::Md5Hex(text);
  if (!model.SetAndSave(core::json::Ref(document), "gamedata.json", crc, text)) return 0;
  for (const auto* resource : model.GetResourcesArray()) model.GetResource(resource->id);
  model.GetPremiumResourceId();
  for (const auto& [id, zone] : model.zones) model.zones.Contains(id);

  VexmoorGameStaticModel cached{json, prefs, nullptr};
  cached.SetCache(&cache);
  core::data::GameDataDocument cachedDocument{&cached};
  vexmoor_fuzz::Require(cached.UseBundleInCache(core::json::Ref(cachedDocument), "gamedata.json", crc));
  return 0;
}
