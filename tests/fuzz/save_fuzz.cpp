// The save file as the game reads it: the file's bytes decrypted (or taken as plain text when
// they don't decrypt), the document parsed, and each module's record read into its own type.
#include "cases/clues/Clues.h"
#include "cases/scenes/SceneModel.h"
#include "economy/statistics/Statistics.h"
#include "game/save/PersistenceSections.h"
#include "game/save/VexmoorGamePersistentModel.h"
#include "kernel/json/JsonSystem.h"
#include "server/save/SaveController.h"
#include "server/save/SaveServiceCore.h"
#include "tests/fuzz/FuzzSupport.h"
#include "zones/game/persistence/ZonesPersistence.h"

namespace {

using zentaro::vexmoor::save::Json;
using zentaro::vexmoor::save::TypedPersistenceSection;
using zentaro::vexmoor::save::VexmoorGamePersistentModel;

// A module that takes its record and saves it again: a record that doesn't fit must reach it
// as its default, never as an escaped exception, and the load must agree with the check that
// decides whether the copy counts; whatever the module then writes must read back whole.
template <class TRecord>
void ReadRecord(const Json& record) {
  TRecord held{};
  bool loaded = false;
  TypedPersistenceSection<TRecord> section(
      "fuzz", [] { return TRecord{}; }, [&held] { return held; },
      [&](const TRecord& r) {
        held = r;
        loaded = true;
        return zentaro::vexmoor::game::GameTaskPtr();
      });
  const bool readable = section.CanRead(record);
  section.LoadPersistentData(record);
  vexmoor_fuzz::Require(loaded);
  const Json written = section.GeneratePersistentData();
  vexmoor_fuzz::Require(!written.is_null() && section.CanRead(written));
  if (readable) {
    // Read once more, it writes the same: nothing in it is lost on the way round.
    section.LoadPersistentData(written);
    vexmoor_fuzz::Require(section.GeneratePersistentData() == written);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vexmoor_fuzz::QuietLog();
  static zentaro::core::save::AESDataEncoder encoder("FuzzPassPhrase000000", "fuzzsalt1");
  static zentaro::core::json::JsonSystem jsonSystem;
  static zentaro::core::save::GameSaveSerializerService<VexmoorGamePersistentModel> serializer(jsonSystem);
  if (size == 0) return 0;
  // The first byte chooses whether the rest is the file's bytes or a document text the game
  // wrote (encrypted here first, as a save does).
  std::string input(vexmoor_fuzz::Text(data + 1, size - 1));
  std::string text;
  if (data[0] & 1) {
    const std::string bytes = encoder.EncodeData(input);
    vexmoor_fuzz::Require(bytes.size() % 16 == 0 && bytes.size() > input.size());
    vexmoor_fuzz::Require(encoder.DecodeData(bytes, text) && text == input);
  } else if (!encoder.DecodeData(input, text)) {
    text = std::move(input);
  }
  bool ok = false;
  auto document = serializer.Deserialize(text, &ok);
  vexmoor_fuzz::Require(document != nullptr);
  ReadRecord<zentaro::vexmoor::zones::persistence::ZonesSystemPersistentData>(document->zones);
  ReadRecord<zentaro::vexmoor::cases::scenes::ScenesSystemPersistentData>(document->scenes);
  ReadRecord<zentaro::vexmoor::cases::clues::CluesSystemPersistentData>(document->clues);
  ReadRecord<zentaro::vexmoor::economy::statistics::StatisticsSaveModel>(document->statistics);
  // A document that was read writes again, and reads back to the same text.
  if (ok) {
    const std::string again = serializer.Serialize(*document);
    vexmoor_fuzz::Require(!again.empty());
    bool reread = false;
    auto back = serializer.Deserialize(again, &reread);
    vexmoor_fuzz::Require(reread && serializer.Serialize(*back) == again);
  }
  return 0;
}
