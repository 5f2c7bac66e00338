// The save service, its controller and file cipher, the game's document and its load order.
#include <gtest/gtest.h>

#include "economy/statistics/Statistics.h"
#include "game/world/city/VexmoorCity.h"
#include "kernel/json/JsonSystem.h"
#include "platform/crypto/Crypto.h"
#include "platform/log/Log.h"
#include "tests/server/SaveTestKit.h"

namespace zentaro::vexmoor::save::testing {
namespace {

namespace cs = core::save;

// Notes the service's callbacks in the order they arrive. The tests compare the whole list, so a
// callback that is missing, doubled or out of order fails as surely as a wrong one; loops that
// reuse one listener clear the list first.
class Listener final : public cs::ISaveDataEventListener {
 public:
  void OnSaveDataLoadFinished(cs::GamePersistentModelBase* model) override {
    events.push_back("loaded");
    loadedTimestamp = model ? model->timestamp : -1;
  }
  void OnSaveDataLoadFailed() override { events.push_back("load failed"); }
  void OnSaveDataSaveFinished() override { events.push_back("saved"); }
  void OnSaveDataSaveFailed() override { events.push_back("save failed"); }
  std::vector<std::string> events;
  int64_t loadedTimestamp = -1;
};

// Builds the text by plain concatenation, so the mark must hold nothing that JSON would escape.
// DocumentText(5) gives {"timestamp":5,"cityLevel":1,"zones":{"mark":"z"}}; the mark tells
// afterwards which copy a document came from.
std::string DocumentText(int64_t timestamp, const std::string& zonesMark = "z") {
  return "{\"timestamp\":" + std::to_string(timestamp) + ",\"cityLevel\":1,\"zones\":{\"mark\":\"" + zonesMark +
         "\"}}";
}

// Gives the bytes a save file would hold for this text. A new encoder for each call is fine,
// because the result depends only on the pass phrase, the salt and the text.
std::string Encrypted(const cs::SaveSecrets& secrets, const std::string& text) {
  return cs::AESDataEncoder(secrets.passPhrase, secrets.salt).EncodeData(text);
}

// The output must be repeatable, both from one encoder and from a second one with the same
// secrets, as a file is read by a later run. The text here is 50 bytes long, so the shortest
// result that is longer and made of whole 16-byte blocks is 64 bytes.
TEST(SaveFileCipher, SameTextSameBytesInWholeBlocksWithNoHeader) {
  cs::AESDataEncoder encoder("Ab12Cd34Ef56Gh78Ij90", "saltsalt9");
  const std::string text = DocumentText(5);
  const std::string first = encoder.EncodeData(text);
  EXPECT_EQ(first, encoder.EncodeData(text));
  EXPECT_EQ(first, cs::AESDataEncoder("Ab12Cd34Ef56Gh78Ij90", "saltsalt9").EncodeData(text));
  EXPECT_EQ(first.size() % 16, 0u);
  EXPECT_GT(first.size(), text.size());
  EXPECT_EQ(first.find("timestamp"), std::string::npos);
  std::string back;
  ASSERT_TRUE(encoder.DecodeData(first, back));
  EXPECT_EQ(back, text);
}

// Rebuilds the cipher from the plain crypto calls, so a change to the digest, the salt's use, the
// round count or the split would show here before it made stored files unreadable.
TEST(SaveFileCipher, KeyAndIvAreOneDerivationOverTheDigestOfThePassPhrase) {
  // Key = bytes 1-32 and IV = bytes 33-48 of one PBKDF2-HMAC-SHA1 output over SHA-256(phrase).
  std::string derived;
  // All 48 bytes must come from one call. Two calls with the same inputs would both start at the
  // first output block, and the IV would then repeat the first 16 bytes of the key.
  ASSERT_TRUE(engine::crypto::Pbkdf2(engine::crypto::Sha256("Ab12Cd34Ef56Gh78Ij90"), "saltsalt9", 1000, 48,
                                     engine::crypto::eHmac::Sha1, derived));
  std::string expected;
  ASSERT_TRUE(engine::crypto::Aes256CbcEncrypt(derived.substr(0, 32), derived.substr(32, 16), "hello", expected));
  EXPECT_EQ(cs::AESDataEncoder("Ab12Cd34Ef56Gh78Ij90", "saltsalt9").EncodeData("hello"), expected);
  // The phrase differs in its last character only, which is enough to change the result.
  EXPECT_NE(cs::AESDataEncoder("Ab12Cd34Ef56Gh78Ij91", "saltsalt9").EncodeData("hello"), expected);
}

// Runs the real service over a rig with three recording sections: zones, cityLevel and detectives.
// The other parts of the document have no module here, and several tests depend on that. The rig
// is declared before the sections because they take the address of its journal.
class SaveServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A section's "current" value is what it hands over when a save asks for its record, so a
    // saved file is expected to show this mark and city level 3.
    zones.current = Json{{"mark", "live"}};
    rig.Install({{"zones", &zones}, {"cityLevel", &city}, {"detectives", &detectives}});
    city.current = 3;
    Service().Initialize();
  }
  VexmoorSaveService& Service() { return rig.Service(); }
  // ASSERT_TRUE can only stand in a function that returns void, and on failure it leaves this
  // helper, not the test that called it.
  void WriteFile(const std::string& bytes) { ASSERT_TRUE(engine::AtomicWriteFile(rig.FilePath(), bytes)); }
  // Returns the decrypted text of the save file, or an empty string when there is no file. Parsing
  // an empty string as JSON throws, so a test that parses the result fails when nothing was
  // written.
  std::string ReadBack() {
    std::string bytes, text;
    if (!engine::ReadFile(rig.FilePath(), bytes)) return {};
    cs::AESDataEncoder(rig.secrets.passPhrase, rig.secrets.salt).DecodeData(bytes, text);
    return text;
  }

  SaveRig rig;
  RecordingSection zones{&rig.journal, "zones"};
  RecordingSection city{&rig.journal, "cityLevel"};
  RecordingSection detectives{&rig.journal, "detectives"};
  Listener listener;
};

// Shows where a new document's parts come from: zones from its section's default, statistics and
// tutorials from default records though no section is installed for them, and gachas and cases
// stay null. Timestamp 0 marks a document that was never saved.
TEST_F(SaveServiceTest, ANewDocumentHoldsEveryDefaultAndTimestampZero) {
  auto* document = Service().GetPersistentModel<VexmoorGamePersistentModel>();
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->timestamp, 0);
  EXPECT_EQ(document->zones, (Json{{"default", "zones"}}));
  EXPECT_TRUE(document->gachas.is_null());
  EXPECT_EQ(document->statistics, DefaultStatisticsRecord());
  EXPECT_EQ(document->tutorials, DefaultTutorialsRecord());
  EXPECT_TRUE(document->cases.is_null());  // no cases module bound
}

TEST_F(SaveServiceTest, ASaveWritesTheModulesRecordsWithServerTimeAndKeepsWhatNoModuleOwns) {
  // The server's time is given once and the phone's clock then moves on by 5 seconds, so the save
  // must be stamped 1'800'000'000 + 5: the server's time plus what has passed since.
  rig.clock.ServerReferenceTime(1'800'000'000);
  rig.phoneNow += 5;
  auto* document = Service().GetPersistentModel<VexmoorGamePersistentModel>();
  // Neither gachas nor cases has a section in this fixture, so both are set on the document
  // itself. The save must leave them alone rather than reset them to null.
  document->gachas = Json{{"Id", "SPIN_1"}, {"timeLeft", 2.5}};
  document->cases = Json{{"kept", true}};
  Service().Save(&listener);
  // The same pointer comes back: a save fills in and writes the live document, not a copy of it,
  // which is why the new timestamp can be read from it on the next line.
  EXPECT_EQ(Service().GetLastSerializedModel<VexmoorGamePersistentModel>(), document);
  EXPECT_EQ(document->timestamp, 1'800'000'005);
  const Json saved = Json::parse(ReadBack());
  EXPECT_EQ(saved["timestamp"], 1'800'000'005);
  EXPECT_EQ(saved["cityLevel"], 3);
  EXPECT_EQ(saved["zones"], (Json{{"mark", "live"}}));
  EXPECT_EQ(saved["gachas"]["Id"], "SPIN_1");
  EXPECT_EQ(saved["cases"]["kept"], true);
  // The text keeps the order in which the document describes its members. Sorted by name, "cases"
  // would come first.
  EXPECT_EQ(saved.begin().key(), "timestamp");
}

// The interval is 60 seconds here and must be exceeded, not just reached: 60 seconds after the
// last server save the copy stays local, at 61 it is sent. Force skips the comparison, so one
// second is enough.
TEST_F(SaveServiceTest, TheServerCopyGoesWhenTheIntervalHasPassedOrTheSaveIsForced) {
  struct Case {
    const char* name;
    int64_t sinceLast;
    bool force;
    bool remote;
  };
  for (const Case c : {Case{"at D stays local", 60, false, false}, Case{"at D+1 goes", 61, false, true},
                       Case{"forced a second later goes", 1, true, true}}) {
    SCOPED_TRACE(c.name);
    // Set again in each round, because a server save that succeeds moves this time forward and
    // would shift the next case.
    rig.preferences.SetInt(cs::SaveController::kLastServerSaveTimeKey, 1'700'000'000);
    rig.phoneNow = 1'700'000'000 + c.sinceLast;
    listener.events.clear();
    if (c.force) {
      Service().ForceSaveInRemote(&listener);
    } else {
      Service().Save(&listener);
    }
    EXPECT_EQ(rig.remote.pending.size(), c.remote ? 1u : 0u);
    // The local file is written before the server answers, so the first "saved" is already there
    // while the request is pending. The answer brings a second one.
    EXPECT_EQ(listener.events, std::vector<std::string>{"saved"});
    if (!rig.remote.pending.empty()) {
      EXPECT_EQ(rig.remote.pending.front().dataName, "save");
      EXPECT_EQ(Json::parse(rig.remote.pending.front().content)["timestamp"], rig.phoneNow);
      // The clock moves between request and answer to tell the two times apart. The document
      // carries the time of the request, while the stored last server save time is that of the
      // answer.
      rig.phoneNow += 2;
      rig.remote.Succeed();
      EXPECT_EQ(rig.preferences.GetInt(cs::SaveController::kLastServerSaveTimeKey), rig.phoneNow);
      EXPECT_EQ(listener.events, (std::vector<std::string>{"saved", "saved"}));
    }
  }
}

TEST_F(SaveServiceTest, AFailedServerSaveLeavesTheLastServerSaveTime) {
  // A time this far back means the interval has long passed, so an unforced save also goes to the
  // server.
  rig.preferences.SetInt(cs::SaveController::kLastServerSaveTimeKey, 1'000);
  Service().Save(&listener);
  ASSERT_EQ(rig.remote.pending.size(), 1u);
  rig.remote.Fail("#Save# SAVE CALL ERROR CODE: 100");
  // The old time must stay. The next save then still finds the interval passed and tries the
  // server again, instead of waiting as if this one had arrived.
  EXPECT_EQ(rig.preferences.GetInt(cs::SaveController::kLastServerSaveTimeKey), 1'000);
  EXPECT_EQ(listener.events, (std::vector<std::string>{"saved", "save failed"}));
}

TEST_F(SaveServiceTest, AnInterruptedWriteAtAnyStepKeepsThePreviousSave) {
  rig.phoneNow = 1'700'000'100;
  Service().Save(nullptr);
  const std::string before = ReadBack();
  ASSERT_FALSE(before.empty());
  zones.current = Json{{"mark", "newer"}};
  // Each round makes one step of the atomic write fail. The player's message depends on the step:
  // a failed Open reads as a read-only folder, a failed Write as a full disk.
  struct Case {
    engine::eWriteStep step;
    const char* problem;  // what the player is told
  };
  for (Case c : {Case{engine::eWriteStep::Open, "the data folder is read-only"},
                 Case{engine::eWriteStep::Write, "the disk is full"}, Case{engine::eWriteStep::Sync, "Input/output error"},
                 Case{engine::eWriteStep::Rename, "Invalid cross-device link"}}) {
    const engine::eWriteStep step = c.step;
    SCOPED_TRACE(engine::ToString(step));
    // The fault stays set until the next call replaces it, so the step is captured by value and
    // does not refer to this round's variables.
    Service().Controller()->SetWriteFault([step](engine::eWriteStep at) { return at == step; });
    listener.events.clear();
    Service().Save(&listener);
    EXPECT_EQ(listener.events.front(), "save failed");
    EXPECT_EQ(Service().LocalSaveProblem(), c.problem);
    EXPECT_EQ(ReadBack(), before);
    // A write that fails must also remove its own temporary file. The folder is listed in full, so
    // a leftover under whatever name would show up beside game.sav.
    std::vector<std::string> leftovers;
    for (const auto& entry : std::filesystem::directory_iterator(rig.FilePath().parent_path()))
      leftovers.push_back(entry.path().filename().string());
    EXPECT_EQ(leftovers, std::vector<std::string>{"game.sav"});
  }
  // A failed folder sync happens after the rename: the new file is whole.
  Service().Controller()->SetWriteFault([](engine::eWriteStep at) { return at == engine::eWriteStep::SyncFolder; });
  // The fault is still raised here, but by then the rename has put the new file in place. The save
  // therefore counts as written, and the message left by the failed rename in the last round is
  // cleared.
  Service().Save(nullptr);
  EXPECT_EQ(Json::parse(ReadBack())["zones"]["mark"], "newer");
  EXPECT_EQ(Service().LocalSaveProblem(), "") << "a written save clears the problem";
}

// A document whose text can't be written (here a member that refuses) must not replace the
// saved copies with an empty text.
struct UnwritableDocument : cs::GamePersistentModelBase {
  // Stands at namespace scope because a class declared inside a function can't have a member
  // template, and Describe has to be one.
  template <class M>
  static void Describe(M& m) {
    // The getter throws as soon as the serialiser asks for the value, so no text can be produced.
    // The word "template" is needed because the type of m depends on M; without it the "<" would
    // be read as a comparison.
    m.template Property<int32_t>(
        "timestamp", [](const UnwritableDocument&) -> int32_t { throw core::json::JsonError("refused"); },
        [](UnwritableDocument&, int32_t) {});
  }
};

struct UnwritableGenerator final : cs::IPersistentModelGeneratorService<UnwritableDocument> {
  std::shared_ptr<UnwritableDocument> GeneratePersistentModel() override {
    return std::make_shared<UnwritableDocument>();
  }
  std::shared_ptr<UnwritableDocument> CreateNewPersistentModel() override {
    return std::make_shared<UnwritableDocument>();
  }
};

// The service is put together by hand from the core classes, since the rig's own service works on
// the game's document type. The rig still lends its secrets, settings, clock, preferences, remote
// and folder.
TEST(SaveServiceEmptyText, ADocumentThatCannotBeSerialisedOverwritesNothing) {
  SaveRig rig;
  core::json::JsonSystem jsonSystem;
  cs::GameSaveSerializerService<UnwritableDocument> serializer(jsonSystem);
  UnwritableGenerator generator;
  cs::SaveTimeReaderCore timeReader(rig.clock);
  cs::SaveCoreAdapter adapter(&rig.remote, timeReader, rig.preferences);
  cs::SaveService<UnwritableDocument> service(rig.secrets, rig.settings, adapter, generator, &rig.user, serializer,
                                              rig.folder.Path());
  service.Initialize();
  ASSERT_TRUE(engine::AtomicWriteFile(rig.FilePath(), "previous"));
  Listener listener;
  // Forced, so that both the local and the server copy are asked for. With no text neither may be
  // touched, and the listener hears of one failure, not one for each copy.
  service.ForceSaveInRemote(&listener);
  EXPECT_EQ(listener.events, std::vector<std::string>{"save failed"});
  std::string bytes;
  ASSERT_TRUE(engine::ReadFile(rig.FilePath(), bytes));
  EXPECT_EQ(bytes, "previous");
  EXPECT_TRUE(rig.remote.pending.empty());
}

// The load chain: which copy wins, and what is fetched on the way.
TEST_F(SaveServiceTest, LoadChainChoosesTheNewerCopy) {
  // One row describes a start: what lies on disk, what the server claims, which requests must
  // follow and how it ends. "chosen" is the timestamp of the document the service holds at the
  // end, after a failed load as well.
  struct Case {
    const char* name;
    const char* file;       // "none", "encrypted", "plain", "garbage"
    int64_t localTime;
    int64_t serverTime;     // data_save_time
    std::vector<std::string> fetches;  // remote requests in order, each answered as below
    bool storageFails;
    int64_t remoteDocTime;  // the fetched copy's own timestamp
    int64_t chosen;
    const char* outcome;
  };
  // With the local copy at 499 and the server at 500, the storage copy is fetched. If it turns out
  // to be stamped 400, the local 499 stands, because the document's own time decides and not the
  // one the server announced. In the last row both fetched copies carry time 0, so the load fails
  // and the local 100 stays in place.
  const std::vector<Case> cases = {
      {"local equal to server", "encrypted", 500, 500, {}, false, 0, 500, "loaded"},
      {"local newer", "encrypted", 600, 500, {}, false, 0, 600, "loaded"},
      {"plain JSON file loads", "plain", 600, 0, {}, false, 0, 600, "loaded"},
      {"server one second newer: storage", "encrypted", 499, 500, {"storage"}, false, 500, 500, "loaded"},
      {"storage copy older than local", "encrypted", 499, 500, {"storage"}, false, 400, 499, "loaded"},
      {"storage fails: LoadData", "encrypted", 100, 500, {"storage", "load"}, true, 500, 500, "loaded"},
      {"no file, no server copy", "none", 0, 0, {}, false, 0, 0, "load failed"},
      {"no file, server copy", "none", 0, 500, {"storage"}, false, 500, 500, "loaded"},
      {"unreadable file, server copy", "garbage", 0, 500, {"storage"}, false, 500, 500, "loaded"},
      // The file could not be read: the default document stands, and the file is kept aside.
      {"unreadable file, no server copy", "garbage", 0, 0, {}, false, 0, 0, "load failed"},
      // A document with no save time was never saved by the game: it is no copy either.
      {"file without a save time, server copy", "timeless", 0, 500, {"storage"}, false, 500, 500, "loaded"},
      {"file with a negative save time, server copy", "negative", -5, 500, {"storage"}, false, 500, 500, "loaded"},
      {"file without a save time, no server copy", "timeless", 0, 0, {}, false, 0, 0, "load failed"},
      {"storage copy without a save time: LoadData", "encrypted", 100, 500, {"storage", "load"}, false, 0, 100,
       "load failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A rig of its own for each case, so that no file, file kept aside or pending request is
    // carried into the next one.
    SaveRig rig2;
    rig2.Install();
    rig2.user.data_save_time = c.serverTime;
    auto& service = rig2.Service();
    service.Initialize();
    const std::string text = DocumentText(c.localTime, "local");
    const std::string file = c.file;
    std::string bytes;
    if (file == "encrypted") bytes = Encrypted(rig2.secrets, text);
    if (file == "plain") bytes = text;
    // The length 14 takes in the literal's 13 characters and its closing zero. That is no whole
    // number of 16-byte blocks, and the text is not JSON either, so reading it fails both as an
    // encrypted and as a plain file.
    if (file == "garbage") bytes = std::string("\x01\x02 not a save", 14);
    // These files decrypt and parse well. Only their time, 0 or -5, keeps them from counting as a
    // copy.
    if (file == "timeless" || file == "negative") bytes = Encrypted(rig2.secrets, text);
    if (!bytes.empty()) {
      ASSERT_TRUE(engine::AtomicWriteFile(rig2.FilePath(), bytes));
    }
    engine::LogCapture log;
    Listener l;
    service.Load(&l);
    for (const std::string& fetch : c.fetches) {
      // Checked before each answer: exactly one request may be waiting, so LoadData is asked only
      // once storage has failed or given no usable copy, never alongside it.
      ASSERT_EQ(rig2.remote.Kinds(), std::vector<std::string>{fetch});
      if (fetch == "storage" && c.storageFails) {
        rig2.remote.Fail("HTTP 404");
      } else {
        rig2.remote.Succeed(DocumentText(c.remoteDocTime, "remote"));
      }
    }
    EXPECT_TRUE(rig2.remote.pending.empty());
    EXPECT_EQ(l.events, std::vector<std::string>{c.outcome});
    EXPECT_FALSE(service.IsLoading());
    EXPECT_EQ(service.PersistentModel->timestamp, c.chosen);
    // A file that doesn't count is moved, not copied: its bytes are found unchanged under the new
    // name and the old path is gone, whether or not a server copy was loaded instead. A later save
    // can't overwrite it there.
    if (file == "garbage" || file == "timeless" || file == "negative") {
      std::string kept;
      EXPECT_TRUE(engine::ReadFile(rig2.FilePath().string() + ".unreadable", kept));
      EXPECT_EQ(kept, bytes);
      EXPECT_FALSE(std::filesystem::exists(rig2.FilePath()));
      EXPECT_FALSE(log.Contains("#Save# Loaded save data from local file"));
    }
  }
}

// A copy that can't be read whole (the document itself, or a module's record in it) is no
// copy: it is kept aside, and another is preferred even when older; only when no whole copy
// exists does the newest partly read one stand.
TEST(SaveLoadChain, ACopyThatCannotBeReadWholeIsKeptAsideAndAnotherPreferred) {
  // Both texts carry time 900, later than any other copy in this test, so they would win if time
  // alone decided. The first is a valid document holding a zones record its section refuses; the
  // second has text where the city level needs a number.
  const std::string badRecord = R"({"timestamp":900,"cityLevel":1,"zones":{"bad":true}})";
  const std::string badAfterTimestamp = R"({"timestamp":900,"cityLevel":"one","zones":{"mark":"x"}})";
  struct Case {
    const char* name;
    std::string local;                   // the file's text; empty: no file
    int64_t serverTime;                  // data_save_time
    std::vector<std::string> answers;    // texts the remote fetches answer, in order
    int64_t chosen;
    const char* outcome;
    bool localKeptAside;
    int serverCopiesKeptAside;
  };
  // In the first row the local 900 is set aside and the older 500 is loaded. In the fourth, both
  // answers are refused, so the local 100 stays, two copies are kept aside and the load is
  // reported as failed. In the last there is nothing else to prefer, so the 900 stands although
  // its file is kept aside too.
  const std::vector<Case> cases = {
      {"local record unreadable: the older server copy wins", badRecord, 500, {DocumentText(500, "remote")}, 500,
       "loaded", true, 0},
      {"local unreadable after its timestamp: the older server copy wins", badAfterTimestamp, 500,
       {DocumentText(500, "remote")}, 500, "loaded", true, 0},
      {"storage copy unreadable: the server call's copy wins", DocumentText(100, "local"), 500,
       {badAfterTimestamp, DocumentText(500, "remote")}, 500, "loaded", false, 1},
      {"both server copies unreadable: the older local file stands", DocumentText(100, "local"), 500,
       {badRecord, badRecord}, 100, "load failed", false, 2},
      {"no whole copy anywhere: the newest partly read one", badRecord, 0, {}, 900, "loaded", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveRig rig;
    RecordingSection zones{nullptr, "zones"};
    rig.Install({{"zones", &zones}});
    rig.user.data_save_time = c.serverTime;
    auto& service = rig.Service();
    service.Initialize();
    if (!c.local.empty()) {
      ASSERT_TRUE(engine::AtomicWriteFile(rig.FilePath(), Encrypted(rig.secrets, c.local)));
    }
    Listener l;
    service.Load(&l);
    for (const std::string& answer : c.answers) {
      ASSERT_EQ(rig.remote.pending.size(), 1u);
      // Each answer is given only after its request is seen waiting. An unreadable storage copy
      // must lead to the second request, and an unreadable second copy must end the chain.
      rig.remote.Succeed(answer);
    }
    EXPECT_TRUE(rig.remote.pending.empty());
    EXPECT_EQ(l.events, std::vector<std::string>{c.outcome});
    EXPECT_FALSE(service.IsLoading());
    EXPECT_EQ(service.PersistentModel->timestamp, c.chosen);
    const std::string path = rig.FilePath().string();
    EXPECT_EQ(std::filesystem::exists(path + ".unreadable"), c.localKeptAside);
    for (int n = 0; n < 2; ++n) {
      // The first server copy set aside has no number and the second ends in ".1", so a second bad
      // copy doesn't overwrite the first.
      const std::string aside = path + ".server.unreadable" + (n ? "." + std::to_string(n) : "");
      std::string bytes, text;
      const bool kept = engine::ReadFile(aside, bytes);
      EXPECT_EQ(kept, n < c.serverCopiesKeptAside) << aside;
      if (!kept) continue;
      // The server's copies arrive as plain text but are kept encrypted with the same secrets as
      // the save file.
      ASSERT_TRUE(cs::AESDataEncoder(rig.secrets.passPhrase, rig.secrets.salt).DecodeData(bytes, text));
      EXPECT_EQ(text, c.answers[static_cast<size_t>(n)]);
    }
    // What the next save writes is the chosen document, never the copy that was set aside.
    zones.current = service.PersistentModel->zones;
    // The section now hands back the chosen document's zones, as a module would after loading
    // them, so the file and the document must agree. In the last case that means the refused
    // record is written back as it was.
    service.Save(nullptr);
    std::string bytes, text;
    ASSERT_TRUE(engine::ReadFile(rig.FilePath(), bytes));
    ASSERT_TRUE(cs::AESDataEncoder(rig.secrets.passPhrase, rig.secrets.salt).DecodeData(bytes, text));
    EXPECT_EQ(Json::parse(text)["zones"], service.PersistentModel->zones);
  }
}

// The load's log says what happened: nothing "loaded" from a file that could not be read, and
// no difference in seconds for a document that was never saved (its time would read as the
// epoch).
TEST_F(SaveServiceTest, TheLoadsLogLinesSayWhatHappened) {
  struct Case {
    const char* file;  // "none", "encrypted", "garbage"
    int64_t localTime;
    std::vector<std::string> logged;
    std::vector<std::string> notLogged;
  };
  // The first row is one second behind the server, 1'699'999'999 against 1'700'000'000, so the log
  // must give a difference of 1. The other two have no local time to compare and must not mention
  // seconds.
  const Case cases[] = {
      {"encrypted", 1'699'999'999, {"#Save# Loaded save data from local file", "newer than local save model by 1 seconds"},
       {"There is no local save model"}},
      {"garbage", 0, {"#Save# There is no local save model. Loading S3 save."},
       {"Loaded save data from local file", "seconds. Loading"}},
      {"none", 0, {"#Save# There is no local save model. Loading S3 save."}, {"seconds. Loading"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    SaveRig rig2;
    rig2.Install();
    rig2.user.data_save_time = 1'700'000'000;
    auto& service = rig2.Service();
    service.Initialize();
    const std::string file = c.file;
    std::string bytes;
    if (file == "encrypted") bytes = Encrypted(rig2.secrets, DocumentText(c.localTime, "local"));
    if (file == "garbage") bytes = "\x01 not a save";
    if (!bytes.empty()) {
      ASSERT_TRUE(engine::AtomicWriteFile(rig2.FilePath(), bytes));
    }
    // The capture begins after the set-up, so it sees the lines of the load only. The request is
    // left unanswered, which is enough because these lines are written before the answer comes.
    engine::LogCapture log;
    Listener l;
    service.Load(&l);
    for (const std::string& line : c.logged) EXPECT_TRUE(log.Contains(line)) << line;
    for (const std::string& line : c.notLogged) EXPECT_FALSE(log.Contains(line)) << line;
  }
}

TEST_F(SaveServiceTest, ASaveWhileTheLoadIsFetchingChangesNeitherCopy) {
  // Local 100 against server 500 makes the load ask for the storage copy, and leaving that request
  // open holds the service in the middle of its load.
  WriteFile(Encrypted(rig.secrets, DocumentText(100, "local")));
  rig.user.data_save_time = 500;
  Service().Load(&listener);
  ASSERT_EQ(rig.remote.Kinds(), std::vector<std::string>{"storage"});
  Listener saver;
  Service().ForceSaveInRemote(&saver);
  EXPECT_EQ(saver.events, std::vector<std::string>{"save failed"});
  // Still the one storage request: a forced save is refused outright while loading, neither sent
  // nor queued. Otherwise the old local document could replace the newer server copy being
  // fetched.
  EXPECT_EQ(rig.remote.Kinds(), std::vector<std::string>{"storage"});
  EXPECT_EQ(Json::parse(ReadBack())["zones"]["mark"], "local");
  // The refused save took nothing from the load: its end reaches the load's caller.
  rig.remote.Succeed(DocumentText(500, "remote"));
  EXPECT_EQ(listener.events, std::vector<std::string>{"loaded"});
  EXPECT_EQ(saver.events, std::vector<std::string>{"save failed"});
  // The refusal ends with the load: the next save goes through to the server.
  Service().Save(nullptr);
  EXPECT_EQ(rig.remote.Kinds(), std::vector<std::string>{"save"});
}

// A module's own save (a manager hired: no listener) during the start-up load used to leave
// the load task waiting for ever.
TEST_F(SaveServiceTest, TheStartUpLoadEndsThoughASaveIsAskedForWhileItWaits) {
  rig.user.data_save_time = 500;
  auto* facade = rig.container.Resolve<game::IGameSaveService>();
  facade->Initialize();
  auto loaded = facade->Load();
  ASSERT_EQ(rig.remote.Kinds(), std::vector<std::string>{"storage"});
  // Asks once without a listener and once through the facade with force. Neither may displace the
  // callback that the load task is waiting for.
  Service().Save(nullptr);
  facade->Save(true);
  EXPECT_FALSE(loaded->IsDone());
  rig.remote.Succeed(DocumentText(500, "remote"));
  EXPECT_TRUE(loaded->IsCompleted());
  EXPECT_EQ(Service().PersistentModel->timestamp, 500);
}

TEST_F(SaveServiceTest, TheFacadeLoadsThenHandsEveryModuleItsRecordInOrder) {
  WriteFile(Encrypted(rig.secrets,
                      "{\"timestamp\":700,\"cityLevel\":2,\"zones\":{\"z\":1},\"detectives\":{\"d\":1}}"));
  auto* facade = rig.container.Resolve<game::IGameSaveService>();
  facade->Initialize();
  auto loaded = facade->Load();
  ASSERT_TRUE(loaded->IsCompleted());
  // The city's load returns this task, which the test completes by hand. It has to be set before
  // Deserialize, or the wait could not be seen.
  city.pendingLoad = game::GameTask::Create();
  auto deserialized = facade->Deserialize();
  // The city's load is awaited before the rest.
  EXPECT_EQ(rig.journal, std::vector<std::string>{"cityLevel"});
  EXPECT_EQ(city.loaded, 2);
  EXPECT_FALSE(deserialized->IsDone());
  city.pendingLoad->Complete();
  EXPECT_TRUE(deserialized->IsCompleted());
  // The sections were installed as zones, cityLevel, detectives, yet they load as cityLevel,
  // detectives, zones, so the order doesn't come from the installation. The "post" step of
  // detectives follows after the last record is loaded.
  EXPECT_EQ(rig.journal, (std::vector<std::string>{"cityLevel", "detectives", "zones", "detectives:post"}));
  EXPECT_EQ(zones.loaded, (Json{{"z", 1}}));
}

TEST_F(SaveServiceTest, TheFacadeForcesTheServerCopyOnlyWhenAsked) {
  // The last server save is set to this very moment, so the interval can't be what sends a copy
  // and only the force flag can.
  rig.preferences.SetInt(cs::SaveController::kLastServerSaveTimeKey, static_cast<int>(rig.phoneNow));
  auto* facade = rig.container.Resolve<game::IGameSaveService>();
  facade->Save(false);
  EXPECT_TRUE(rig.remote.pending.empty());
  facade->Save(true);
  EXPECT_EQ(rig.remote.Kinds(), std::vector<std::string>{"save"});
}

// What a save writes is read back: the statistics get their record when the load ends (before
// the other modules), and the "gachas" record no module owns is written back as it was read.
TEST(SaveDocumentSections, StatisticsAreLoadedAndGachasKeptAcrossALoadAndASave) {
  SaveRig rig;
  RecordingSection statistics{&rig.journal, "statistics"};
  rig.Install({{"statistics", &statistics}});
  const Json stats = {{"intValues", {{"CASES_SOLVED", 3}}}, {"doubleValues", Json::object()},
                      {"floatValues", Json::object()}};
  const Json gachas = {{"Id", "SPIN_1"}, {"timeLeft", 2.5}};
  ASSERT_TRUE(engine::AtomicWriteFile(
      rig.FilePath(), Encrypted(rig.secrets, Json{{"timestamp", 10}, {"statistics", stats}, {"gachas", gachas}}.dump())));
  auto* facade = rig.container.Resolve<game::IGameSaveService>();
  facade->Initialize();
  ASSERT_TRUE(facade->Load()->IsCompleted());
  // Load alone has handed over the statistics; Deserialize was not called, and it is what serves
  // the other modules.
  EXPECT_EQ(rig.journal, std::vector<std::string>{"statistics"});
  EXPECT_EQ(statistics.loaded, stats);
  statistics.current = stats;
  // Raised from 3 to 4 so that the file shows whether the save asked the section again or wrote
  // back the record it had loaded.
  statistics.current["intValues"]["CASES_SOLVED"] = 4;
  facade->Save(false);
  std::string bytes, text;
  ASSERT_TRUE(engine::ReadFile(rig.FilePath(), bytes));
  ASSERT_TRUE(cs::AESDataEncoder(rig.secrets.passPhrase, rig.secrets.salt).DecodeData(bytes, text));
  const Json saved = Json::parse(text);
  EXPECT_EQ(saved["statistics"]["intValues"]["CASES_SOLVED"], 4);
  EXPECT_EQ(saved["gachas"], gachas);
}

// The game starts its modules while the save is still loading (the login comes first), so the
// statistics have started before their record arrives; they must take it when it does.
TEST(SaveDocumentSections, SavedStatisticsAreRestoredThoughTheyStartedBeforeTheLoadEnded) {
  namespace stats = vexmoor::economy::statistics;
  SaveRig rig;
  rig.Install();
  rig.container.Install<stats::VexmoorStatisticsModuleInstaller>();
  rig.container.Install<VexmoorSaveSectionsInstaller>();
  const Json saved = {{"intValues", {{"INVESTIGATIONS", 3}}}, {"doubleValues", {{"INCOME", 2.5}}},
                      {"floatValues", {{"SPEED", 0.5}}}};
  ASSERT_TRUE(engine::AtomicWriteFile(rig.FilePath(),
                                      Encrypted(rig.secrets, Json{{"timestamp", 10}, {"statistics", saved}}.dump())));
  auto* statistics = rig.container.Resolve<stats::IStatisticsSystem>();
  auto* facade = rig.container.Resolve<game::IGameSaveService>();
  facade->Initialize();
  statistics->Initialize();  // the game's initialisation, before the load's answer
  // A value the saved record doesn't have. If loading merged the two it would still be 1
  // afterwards; 0 shows that the record replaced everything.
  statistics->SetInt("STARTUP_WRITE", 1);
  ASSERT_TRUE(facade->Load()->IsCompleted());
  EXPECT_EQ(statistics->GetInt("INVESTIGATIONS"), 3);
  EXPECT_EQ(statistics->GetDouble("INCOME"), 2.5);
  EXPECT_EQ(statistics->GetFloat("SPEED"), 0.5f);
  EXPECT_EQ(statistics->GetInt("STARTUP_WRITE"), 0) << "the saved record replaces what the start-up wrote";
  // And the next save writes them back.
  statistics->AddInt("INVESTIGATIONS", 1);
  // INVESTIGATIONS was loaded as 3 and raised by 1, so 4 in the file proves that the restored
  // values, and not those of the start-up, are what is saved.
  facade->Save(false);
  std::string bytes, text;
  ASSERT_TRUE(engine::ReadFile(rig.FilePath(), bytes));
  ASSERT_TRUE(cs::AESDataEncoder(rig.secrets.passPhrase, rig.secrets.salt).DecodeData(bytes, text));
  EXPECT_EQ(Json::parse(text)["statistics"]["intValues"]["INVESTIGATIONS"], 4);
}

// Keeps each level it is handed, in order, so one object can show what several starts gave it. Its
// default is 1, and "level" is what the next save will ask for.
struct BureauRecord : city::IVexmoorCityPersistenceSystem {
  int32_t level = 1;
  std::vector<int> loaded;
  int32_t GeneratePersistentData() override { return level; }
  game::GameTaskPtr LoadPersistentData(int32_t saved) override {
    loaded.push_back(saved);
    return game::GameTask::CompletedTask();
  }
  int32_t GenerateDefaultPersistentData() override { return 1; }
};

TEST(BureauSaveSection, AFirstStartHandsTheDefaultBureauAndTheNextStartTheSavedOne) {
  BureauRecord bureau;
  // One start over a rig: its save loaded and handed to the bureau.
  auto start = [&](SaveRig& rig) {
    // The bureau is bound before its section, and both before the rig is installed, so the service
    // finds a cityLevel section when it starts.
    rig.container.Bind<city::IVexmoorCityPersistenceSystem>().FromInstance(&bureau);
    city::BindCityLevelSection(rig.container);
    rig.Install();
    auto* facade = rig.container.Resolve<game::IGameSaveService>();
    facade->Initialize();
    // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda returns the
    // facade. On a first start there is no file, yet the facade's load still completes and the
    // defaults can be handed out.
    EXPECT_TRUE(facade->Load()->IsCompleted());
    EXPECT_TRUE(facade->Deserialize()->IsCompleted());
    return facade;
  };
  std::string savedBytes;
  {
    // The first rig lives in this block only, so nothing but the saved bytes reaches the second
    // start. The second rig can read them because both rigs use the same secrets.
    SaveRig first;
    auto* facade = start(first);
    EXPECT_EQ(bureau.loaded, std::vector<int>{1});
    bureau.level = 4;
    facade->Save(false);
    ASSERT_TRUE(engine::ReadFile(first.FilePath(), savedBytes));
  }
  SaveRig next;
  ASSERT_TRUE(engine::AtomicWriteFile(next.FilePath(), savedBytes));
  start(next);
  // The list runs over both starts: 1 is the default from the first, 4 the level set before its
  // save.
  EXPECT_EQ(bureau.loaded, (std::vector<int>{1, 4}));
}

// Declared outside the test because a local class can't have a member template. The level 7 is
// chosen to differ from the 3 that is saved and the 5 that is loaded, so the result shows which
// one was used.
struct LevelRecord {
  int level = 7;
  template <class M>
  static void Describe(M& m) {
    m.Field("level", &LevelRecord::level);
  }
};

TEST(TypedPersistenceSection, ARecordThatDoesNotFitLoadsAsTheDefault) {
  using Record = LevelRecord;
  int loaded = 0;
  // The first function makes the default record, the second the current one for a save, and the
  // third receives what was loaded. The third returns an empty task pointer, as there is nothing
  // to wait for.
  TypedPersistenceSection<Record> section(
      "test", [] { return Record{}; }, [] { return Record{3}; },
      [&](const Record& r) {
        loaded = r.level;
        return game::GameTaskPtr();
      });
  EXPECT_EQ(section.GeneratePersistentData(), (Json{{"level", 3}}));
  section.LoadPersistentData(Json{{"level", 5}});
  EXPECT_EQ(loaded, 5);
  // Text can't be read into an int, so the section hands over the default record, level 7, and
  // doesn't keep the 5 from before or pass on a half-read record. A null record is treated the
  // same way.
  section.LoadPersistentData(Json{{"level", "five"}});
  EXPECT_EQ(loaded, 7);
  section.LoadPersistentData(Json());
  EXPECT_EQ(loaded, 7);
}

}  // namespace
}  // namespace zentaro::vexmoor::save::testing
