#pragma once
// The save service: keeps the one save document in memory, writes it to the local file and
// to the server, and on start chooses between the local copy and the server's copies. It knows
// nothing of the modules: the game's generator builds the document.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/save/SaveService.h"
#include "kernel/json/JsonSystem.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "server/save/DocumentText.h"
#include "server/save/SaveController.h"
#include "server/notices/PlayerNotices.h"
#include "server/save/SaveSettings.h"
#include "server/user/UserModel.h"

namespace zentaro::core::save {

template <class T>
class GameSaveSerializerService {
 public:
  explicit GameSaveSerializerService(json::IJsonSystem& jsonSystem) : json_(jsonSystem) {}

  // Empty (and logged) when the document can't be written. One buffer serves every save, so
  // a save allocates no text: the answer holds until the next call.
  const std::string& Serialize(const T& document) {
    if (DocumentText<T>::Write(document, text_)) return text_;
    text_.clear();
    if (const json::JsonResult result = json_.SerializeObject(document, text_); !result) {
      engine::Log::Error("Failed to serialize save model.");
      text_.clear();
    }
    return text_;
  }

  // The document as far as the text filled it; `ok` says whether all of it could be read.
  std::shared_ptr<T> Deserialize(const std::string& text, bool* ok = nullptr) {
    auto document = std::make_shared<T>();
    if (DocumentText<T>::Read(text, *document)) {
      if (ok) *ok = true;
      return document;
    }
    // Read again the usual way, which fills and fails as it always has.
    document = std::make_shared<T>();
    const json::JsonResult result = json_.PopulateObject(text, *document);
    if (!result) engine::Log::Warning("Failed to deserialize save model.\n" + result.error);
    if (ok) *ok = result.ok;
    return document;
  }

 private:
  json::IJsonSystem& json_;
  std::string text_;
};

template <class T>
class SaveService final : public ISaveService, public ISaveEventListener {
 public:
  SaveService(const SaveSecrets& secrets, const SaveSettings& settings, SaveCoreAdapter& adapter,
              IPersistentModelGeneratorService<T>& generator, const networking::UserModel* user,
              GameSaveSerializerService<T>& serializer, std::filesystem::path dataFolder,
              networking::PlayerNotices* notices = nullptr)
      : notices_(notices),
        secrets_(secrets),
        settings_(settings),
        adapter_(adapter),
        generator_(generator),
        user_(user),
        serializer_(serializer),
        dataFolder_(std::move(dataFolder)) {}

  void Initialize() override {
    PersistentModel = generator_.CreateNewPersistentModel();
    controller_ = adapter_.GetSaveController(eSaveEncodeType::AESEncryption, settings_.minSecondsBetweenRemoteSaves,
                                             secrets_.passPhrase, secrets_.salt, *this);
    localFilePath_ = std::filesystem::path(dataFolder_.string() + settings_.localSaveFilePath);
    loading_ = false;
  }

  void Dispose() override { controller_.reset(); }

  void Load(ISaveDataEventListener* listener) override {
    listener_ = listener;
    if (!controller_) {
      engine::Log::Error("#Save# Load before Initialize");
      if (listener_) listener_->OnSaveDataLoadFailed();
      return;
    }
    loading_ = true;
    readWhole_ = false;
    partlyRead_.reset();
    keptAside_.clear();
    played_ = ePlayed::NewGame;
    controller_->LoadLocal(localFilePath_);
  }

  void Save(ISaveDataEventListener* listener) override { SaveInternal(listener, false); }
  void ForceSaveInRemote(ISaveDataEventListener* listener) override { SaveInternal(listener, true); }

  GamePersistentModelBase* PersistentModelBase() override { return PersistentModel.get(); }
  GamePersistentModelBase* LastSerializedModelBase() override { return LastModelSerialized.get(); }
  std::string LocalSaveProblem() const override { return controller_ ? controller_->LocalSaveProblem() : std::string(); }

  // Both missing: a new document; one missing: the other; else `other` only when strictly newer.
  std::shared_ptr<T> SelectBestSaveModel(std::shared_ptr<T> current, std::shared_ptr<T> other) {
    if (!current && !other) return generator_.CreateNewPersistentModel();
    if (!current) return other;
    if (!other) return current;
    return other->timestamp > current->timestamp ? other : current;
  }

  bool IsLoading() const { return loading_; }
  const std::filesystem::path& LocalFilePath() const { return localFilePath_; }
  SaveController* Controller() { return controller_.get(); }

  // ISaveEventListener
  void OnLocalSaveSuccess() override {
    engine::Log::Info("#Save# Saved save data to local file " + localFilePath_.string());
    if (listener_) listener_->OnSaveDataSaveFinished();
  }
  void OnLocalSaveError(const std::string& message) override {
    engine::Log::Error("Failed to save game to local file " + localFilePath_.string() + " with error " + message);
    if (listener_) listener_->OnSaveDataSaveFailed();
  }
  void OnRemoteSaveSuccess() override {
    engine::Log::Info("#Save# Saved save data to remote server.");
    if (listener_) listener_->OnSaveDataSaveFinished();
  }
  void OnRemoteSaveError(const std::string& message) override {
    engine::Log::Warning(message);
    if (listener_) listener_->OnSaveDataSaveFailed();
  }

  // A copy that can't be read whole counts as no copy: it is kept aside and the chain goes on
  // as if that source had failed, so a partly read document never replaces a good one.
  void OnLocalLoadSuccess(const std::string& text) override {
    std::shared_ptr<T> loaded = ReadWhole(text, "the local file");
    if (!loaded) {
      KeepUnreadableFileAside();
      OnLocalLoadError("#Save# The save file " + localFilePath_.string() + " can't be read whole");
      return;
    }
    readWhole_ = true;
    Choose(loaded, ePlayed::LocalCopy);
    engine::Log::Info("#Save# Loaded save data from local file " + localFilePath_.string());
    if (PersistentModel->timestamp < ServerSaveTime()) {
      LoadStorageCopy();
      return;
    }
    FinishLoad(loaded.get());
  }
  void OnLocalLoadError(const std::string& message) override {
    engine::Log::Warning("#Save# Local load failed. Trying to load from remote.");
    engine::Log::Info(message);
    LoadStorageCopy();
  }
  void OnS3LoadSuccess(const std::string& text) override {
    std::shared_ptr<T> loaded = ReadWhole(text, "the storage copy");
    if (!loaded) {
      KeepServerCopyAside(text);
      LoadServerCopy();
      return;
    }
    readWhole_ = true;
    Choose(loaded, ePlayed::ServerCopy);
    engine::Log::Info("#Save# Loaded save data from remote S3.");
    FinishLoad(loaded.get());
  }
  void OnS3LoadError(const std::string&) override { LoadServerCopy(); }
  void OnRemoteLoadSuccess(const std::string& text) override {
    std::shared_ptr<T> loaded = ReadWhole(text, "the server copy");
    if (!loaded) {
      KeepServerCopyAside(text);
      OnRemoteLoadError("#Save# The server copy can't be read whole");
      return;
    }
    readWhole_ = true;
    Choose(loaded, ePlayed::ServerCopy);
    engine::Log::Info("#Save# Loaded save data from remote server.");
    FinishLoad(loaded.get());
  }
  void OnRemoteLoadError(const std::string& message) override {
    engine::Log::Warning("Remote load failed with error " + message);
    FailLoad();
  }

  std::shared_ptr<T> PersistentModel;
  std::shared_ptr<T> LastModelSerialized;

 private:
  int64_t ServerSaveTime() const { return user_ ? user_->data_save_time : 0; }
  int64_t Difference() const { return ServerSaveTime() - PersistentModel->timestamp; }

  void SaveInternal(ISaveDataEventListener* listener, bool force) {
    if (!controller_) {
      engine::Log::Error("#Save# Save before Initialize");
      if (listener) listener->OnSaveDataSaveFailed();
      return;
    }
    // Until the load has chosen a document the modules hold nothing worth keeping; a save now
    // would put a new game over the player's progress. The refusal goes to this caller alone:
    // the load's listener still waits for the load's end.
    if (loading_) {
      engine::Log::Warning("#Save# Save skipped: the saved game is still being loaded");
      if (listener) listener->OnSaveDataSaveFailed();
      return;
    }
    listener_ = listener;
    LastModelSerialized = generator_.GeneratePersistentModel();
    if (!LastModelSerialized) {
      engine::Log::Error("#Save# Save skipped: no document was generated");
      if (listener_) listener_->OnSaveDataSaveFailed();
      return;
    }
    const std::string& text = serializer_.Serialize(*LastModelSerialized);
    if (text.empty()) {
      engine::Log::Error("#Save# Save skipped: the document could not be serialised; nothing was overwritten");
      if (listener_) listener_->OnSaveDataSaveFailed();
      return;
    }
    controller_->Save(text, localFilePath_, settings_.remoteSaveFilePath, force);
  }

  void LoadStorageCopy() {
    LoadCopy("S3", "NO_S3_SAVE", [this] { controller_->LoadS3(settings_.remoteSaveFilePath); },
             [this](const std::string& error) { OnS3LoadError(error); });
  }
  void LoadServerCopy() {
    LoadCopy("remote", "NO_REMOTE_SAVE", [this] { controller_->LoadRemote(settings_.remoteSaveFilePath); },
             [this](const std::string& error) { OnRemoteLoadError(error); });
  }

  // Fetches a server copy unless there is none or it is older than the current document.
  template <class Fetch, class NoCopy>
  void LoadCopy(const char* source, const char* noCopyError, Fetch fetch, NoCopy noCopy) {
    if (ServerSaveTime() == 0) {
      noCopy(noCopyError);
      return;
    }
    const int64_t difference = Difference();
    if (difference >= 0) {
      // A document never saved has no time: the difference would be the server's clock.
      if (PersistentModel->timestamp == 0) {
        engine::Log::Info(std::string("#Save# There is no local save model. Loading ") + source + " save.");
      } else {
        engine::Log::Info("#Save# Remote save is newer than local save model by " + std::to_string(difference) +
                          " seconds. Loading " + source + " save.");
      }
      fetch();
      return;
    }
    engine::Log::Info("#Save# Remote save is older than local save by " + std::to_string(difference) +
                      " seconds. Ignoring " + source + " load operation.");
    FailLoad();
  }

  // The document a text holds when every record of it can be read; else nothing. A document
  // whose records failed is kept as the last resort (the newest one wins), for when no source
  // gives a whole one.
  std::shared_ptr<T> ReadWhole(const std::string& text, const char* source) {
    bool ok = false;
    std::shared_ptr<T> loaded = serializer_.Deserialize(text, &ok);
    if (!ok) {
      engine::Log::Error(std::string("#Save# ") + source + " is not a save document; it is not used");
      return nullptr;
    }
    // Every save is stamped with the server's time: a document without a time after the epoch
    // was never written by a save, and taken it would lose the choice to a new game.
    if (loaded->timestamp <= 0) {
      engine::Log::Error(std::string("#Save# ") + source + " holds no save time (" + std::to_string(loaded->timestamp) +
                         "); it is not used");
      return nullptr;
    }
    const std::vector<std::string> unreadable = generator_.UnreadableRecords(*loaded);
    if (unreadable.empty()) return loaded;
    std::string names;
    for (const std::string& name : unreadable) names += (names.empty() ? "" : ", ") + name;
    engine::Log::Error(std::string("#Save# ") + source + " holds records that can't be read (" + names +
                       "); another copy is preferred");
    if (!partlyRead_ || loaded->timestamp > partlyRead_->timestamp) partlyRead_ = loaded;
    return nullptr;
  }

  // A server copy that can't be read is written beside the save file, as the local file is
  // kept, since the next server save replaces it.
  void KeepServerCopyAside(const std::string& text) {
    if (text.empty() || !controller_) return;
    const std::optional<std::filesystem::path> aside = controller_->WriteAside(text, localFilePath_, ".server.unreadable");
    if (!aside) {
      engine::Log::Error("#Save# The server copy can't be read and can't be kept beside " + localFilePath_.string());
      return;
    }
    engine::Log::Error("#Save# The server copy can't be read; kept as " + aside->string());
    keptAside_.push_back({"UI_NOTICE_SERVER_SAVE_KEPT_ASIDE", {aside->string()}});
  }

  // A player's progress is never silently replaced: the file that can't be read is renamed
  // before the next save writes over its place.
  void KeepUnreadableFileAside() {
    const std::optional<std::filesystem::path> aside = engine::KeepAside(localFilePath_, ".unreadable");
    if (!aside) {
      engine::Log::Error("#Save# The save file " + localFilePath_.string() + " can't be read and can't be kept aside");
      return;
    }
    engine::Log::Error("#Save# The save file " + localFilePath_.string() + " can't be read; kept aside as " +
                       aside->string());
    keptAside_.push_back({"UI_NOTICE_SAVE_KEPT_ASIDE", {aside->string()}});
  }

  // Which copy the game plays, for the player's notice.
  enum class ePlayed { NewGame, LocalCopy, ServerCopy, PartOfACopy };

  void Choose(const std::shared_ptr<T>& loaded, ePlayed source) {
    PersistentModel = SelectBestSaveModel(PersistentModel, loaded);
    if (PersistentModel == loaded) played_ = source;
  }

  // A copy kept aside is the player's to know of, with the copy the game plays instead.
  void TellThePlayer() {
    if (!notices_ || keptAside_.empty()) return;
    for (networking::PlayerNotice& notice : keptAside_) notices_->Add(std::move(notice));
    keptAside_.clear();
    static constexpr const char* kPlayed[] = {"UI_NOTICE_PLAYED_NEW_GAME", "UI_NOTICE_PLAYED_LOCAL_COPY",
                                              "UI_NOTICE_PLAYED_SERVER_COPY", "UI_NOTICE_PLAYED_PART"};
    notices_->Add({kPlayed[static_cast<int>(played_)], {}});
  }

  void FinishLoad(GamePersistentModelBase* loaded) {
    partlyRead_.reset();
    loading_ = false;
    TellThePlayer();
    if (listener_) listener_->OnSaveDataLoadFinished(loaded);
  }
  void FailLoad() {
    // With no whole copy anywhere the newest partly read one is better than a new game: its
    // files are kept aside, and only its unreadable records start over.
    if (!readWhole_ && partlyRead_) {
      PersistentModel = std::move(partlyRead_);
      played_ = ePlayed::PartOfACopy;
      engine::Log::Error("#Save# No copy of the save could be read whole; the newest partly read one is used");
      FinishLoad(PersistentModel.get());
      return;
    }
    partlyRead_.reset();
    loading_ = false;
    TellThePlayer();
    if (listener_) listener_->OnSaveDataLoadFailed();
  }

  networking::PlayerNotices* notices_;
  const SaveSecrets& secrets_;
  const SaveSettings& settings_;
  SaveCoreAdapter& adapter_;
  IPersistentModelGeneratorService<T>& generator_;
  const networking::UserModel* user_;
  GameSaveSerializerService<T>& serializer_;
  std::filesystem::path dataFolder_;
  std::filesystem::path localFilePath_;
  std::unique_ptr<SaveController> controller_;
  ISaveDataEventListener* listener_ = nullptr;
  bool loading_ = false;
  // Whether this load has read a whole copy, and the newest copy it read only in part.
  bool readWhole_ = false;
  std::shared_ptr<T> partlyRead_;
  // What this load kept aside, and the copy it plays.
  std::vector<networking::PlayerNotice> keptAside_;
  ePlayed played_ = ePlayed::NewGame;
};

}  // namespace zentaro::core::save
