/*
 * Runs the save module against fakes that a test steers by hand. SaveRig owns the collaborators,
 * and its Install binds them into the container before the service is resolved. Remote requests
 * queue up in ScriptedRemote until the test answers them, so the state between a request and its
 * reply can be checked. Sections write their loads to a journal they may share, which shows the
 * order across modules.
 */
#pragma once
// A save module in a container of its own: a scripted remote side, a settable server clock,
// in-memory preferences, the user record and a data folder per fixture.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/save/LoadPersistenceSubService.h"
#include "game/save/PersistenceSections.h"
#include "platform/di/DiContainer.h"
#include "platform/files/Files.h"
#include "platform/prefs/Preferences.h"
#include "server/save/SaveRemote.h"
#include "server/save/VexmoorSave.h"
#include "server/time/ServerTimeController.h"
#include "server/user/UserModel.h"
#include "tests/support/TempDir.h"

namespace zentaro::vexmoor::save::testing {

// Remote calls wait until the test answers them, oldest first.
class ScriptedRemote final : public core::save::ISaveRemoteService {
 public:
  // One unanswered request. A save fills onSaved and a load fills onText; the other stays empty,
  // which is how Succeed knows what to call.
  struct Pending {
    std::string kind;  // "save", "load", "storage"
    std::string dataName;
    std::string content;
    OnSuccess onSaved;
    OnText onText;
    OnError onError;
  };

  void Save(const std::string& dataName, const std::string& content, OnSuccess onSuccess, OnError onError) override {
    pending.push_back({"save", dataName, content, std::move(onSuccess), nullptr, std::move(onError)});
  }
  void LoadServerCall(const std::string& dataName, OnText onSuccess, OnError onError) override {
    pending.push_back({"load", dataName, {}, nullptr, std::move(onSuccess), std::move(onError)});
  }
  void LoadWebRequest(const std::string& dataName, OnText onSuccess, OnError onError) override {
    pending.push_back({"storage", dataName, {}, nullptr, std::move(onSuccess), std::move(onError)});
  }

  // Answers the oldest pending request: success with `text`, or an error.
  void Succeed(const std::string& text = {}) {
    // The request leaves the queue before its callback runs, so a callback that sends a new
    // request adds it to a queue that no longer holds this one.
    Pending p = Take();
    if (p.onSaved) p.onSaved();
    if (p.onText) p.onText(text);
  }
  // The taken request lives until the end of this statement, so its callback stays valid while it
  // runs.
  void Fail(const std::string& message) { Take().onError(message); }

  std::vector<std::string> Kinds() const {
    std::vector<std::string> kinds;
    for (const auto& p : pending) kinds.push_back(p.kind);
    return kinds;
  }

  std::deque<Pending> pending;

 private:
  // The queue must hold a request: front() on an empty deque is undefined behaviour. Check Kinds()
  // or pending first.
  Pending Take() {
    Pending p = std::move(pending.front());
    pending.pop_front();
    return p;
  }
};

// A module record kept as plain JSON, counting its loads.
class RecordingSection final : public IPersistenceSection {
 public:
  // The journal is not owned and may be null, in which case nothing is logged.
  explicit RecordingSection(std::vector<std::string>* journal, std::string name)
      : journal_(journal), name_(std::move(name)) {}
  Json GenerateDefaultPersistentData() override { return Json{{"default", name_}}; }
  Json GeneratePersistentData() override { return current; }
  game::GameTaskPtr LoadPersistentData(const Json& record) override {
    if (journal_) journal_->push_back(name_);
    loaded = record;
    // Hands back whatever the test put in pendingLoad, so the test decides which task the loader
    // gets.
    return pendingLoad;
  }
  void PostLoad(const Json&) override {
    // The suffix sets the two phases apart: section "a" logs "a" on load and "a:post" afterwards.
    if (journal_) journal_->push_back(name_ + ":post");
  }
  // A record marked {"bad": true} is one the module can't take.
  bool CanRead(const Json& record) override { return !(record.is_object() && record.value("bad", false)); }

  Json current;
  Json loaded;
  game::GameTaskPtr pendingLoad;

 private:
  std::vector<std::string>* journal_;
  std::string name_;
};

// The container is declared after the objects bound into it, so it is destroyed while they still
// exist.
struct SaveRig {
  vexmoor_testing::TempDir folder;
  engine::MemoryPreferences preferences;
  int64_t phoneNow = 1'700'000'000;
  // phoneNow is read through this at each call, so a test moves time by assigning it. The captured
  // pointer also means a rig must not be copied or moved.
  core::networking::ServerTimeController clock{[this] { return phoneNow; }, [] { return 0; }};
  core::networking::UserModel user;
  ScriptedRemote remote;
  core::save::SaveSettings settings;
  core::save::SaveSecrets secrets{"Ab67Iq53Fq68Pg11Sq20", "saltsalt9"};
  engine::DiContainer container;
  std::vector<std::string> journal;

  SaveRig() {
    engine::SetDataFolder(folder.Path());
    settings.localSaveFilePath = "/save/game.sav";
    settings.minSecondsBetweenRemoteSaves = 60;
  }

  // Binds the rig's collaborators and the save module; `sections` are bound under their names.
  void Install(const std::vector<std::pair<std::string, RecordingSection*>>& sections = {}) {
    container.Bind<engine::IPreferences>().FromInstance(&preferences);
    container.Bind<core::networking::ServerTimeController>().FromInstance(&clock);
    container.Bind<core::networking::UserModel>().FromInstance(&user);
    // Bound for SaveCoreAdapter only; a request for this interface from another class does not
    // match this binding.
    container.Bind<core::save::ISaveRemoteService>().FromInstance(&remote).WhenInjectedInto<core::save::SaveCoreAdapter>();
    container.Bind<core::save::SaveSettings>().FromInstance(&settings);
    container.Bind<core::save::SaveSecrets>().FromInstance(&secrets);
    for (const auto& [name, section] : sections)
      container.Bind<IPersistenceSection>().FromInstance(section).WithId(name);
    container.Install<VexmoorSaveModuleInstaller>();
    container.Bind<game::IGameSaveService>().To<GameSaveService>();
    container.Bind<LoadPersistenceSubService>().To<LoadPersistenceSubService>();
  }

  // Install must have run first, since it makes the bindings this resolves.
  VexmoorSaveService& Service() { return *container.Resolve<VexmoorSaveService>(); }
  // Joined as strings on purpose: the setting starts with a slash, and the path operator / would
  // treat "/save/game.sav" as absolute on POSIX and drop the folder.
  std::filesystem::path FilePath() const { return folder.Path().string() + settings.localSaveFilePath; }
};

}  // namespace zentaro::vexmoor::save::testing
