/*
 * Turns one serialised document into an encoded local file and, when the interval allows or the
 * caller forces it, a remote save. Results come back through the listener, either before the
 * method returns or later from a writer or remote callback. Those later callbacks hold a weak
 * reference to alive_ and do nothing once the controller is gone. The time of the last successful
 * server save lives in the preferences, so the interval carries over from one run to the next.
 */
#include "server/save/SaveController.h"

#include <cerrno>
#include <optional>

#include "game/save/SaveService.h"
#include "platform/crypto/Crypto.h"
#include "platform/log/Log.h"
#include "server/save/SaveRemote.h"
#include "server/time/ServerTimeController.h"

namespace zentaro::core::save {

AESDataEncoder::AESDataEncoder(const std::string& passPhrase, const std::string& salt) {
  const std::string password = engine::crypto::Sha256(passPhrase);
  std::string derived;
  if (!engine::crypto::Pbkdf2(password, salt, 1000, engine::crypto::kAesKeySize + engine::crypto::kAesBlockSize,
                              engine::crypto::eHmac::Sha1, derived)) {
    // The constructor still completes here, with key_ and iv_ left empty.
    engine::Log::Error("#Save# The save file key can't be derived");
    return;
  }
  // The output is cut in two without overlap: bytes 0 to 31 are the key and bytes 32 to 47 the IV.
  // Changing either size or the order would make existing files undecodable.
  key_ = derived.substr(0, engine::crypto::kAesKeySize);
  iv_ = derived.substr(engine::crypto::kAesKeySize, engine::crypto::kAesBlockSize);
}

// An empty result means failure, and SaveLocal and WriteAside test for it. It can't be mistaken
// for an encoded empty text, since the padding turns even that into one 16-byte block.
std::string AESDataEncoder::EncodeData(const std::string& text) {
  std::string out;
  if (!engine::crypto::Aes256CbcEncrypt(key_, iv_, text, out)) return {};
  return out;
}

bool AESDataEncoder::DecodeData(const std::string& bytes, std::string& text) {
  return engine::crypto::Aes256CbcDecrypt(key_, iv_, bytes, text);
}

int64_t SaveTimeReaderCore::GetCurrentTimestamp() { return clock_.GetServerTimestamp(); }

SaveController::SaveController(std::unique_ptr<ISaveDataEncoder> encoder, ISaveEventListener& listener,
                               ISaveRemoteService* remote, ISaveTimeReader& timeReader,
                               engine::IPreferences& preferences, int32_t minServerDelay,
                               engine::DurableWriter* writer)
    : encoder_(std::move(encoder)),
      listener_(listener),
      remote_(remote),
      timeReader_(timeReader),
      preferences_(preferences),
      minServerDelay_(minServerDelay),
      writer_(writer) {}

// Gives 0 when no server save has been recorded, so the elapsed time in Save is then the whole
// timestamp.
int64_t SaveController::LastServerSaveTime() const { return preferences_.GetInt(kLastServerSaveTimeKey, 0); }

void SaveController::Save(const std::string& content, const std::filesystem::path& filePath,
                          const std::string& dataName, bool forceRemoteSave) {
  // The local write is started first and its outcome isn't consulted: the remote save below goes
  // ahead even if the local one failed.
  SaveLocal(content, filePath);
  const int64_t now = timeReader_.GetCurrentTimestamp();
  const int64_t last = LastServerSaveTime();
  // The delay itself must be exceeded: with a delay of 60 and a last save at 1000, a save at 1060
  // stays local and one at 1061 goes to the server. A skipped remote save is not reported to the
  // listener.
  if (!forceRemoteSave && now - last <= minServerDelay_) return;
  if (!remote_) {
    listener_.OnRemoteSaveError("#Save# There is no server connection to save to");
    return;
  }
  std::weak_ptr<int> alive = alive_;
  remote_->Save(
      dataName, content,
      [this, alive] {
        if (alive.expired()) return;
        // Recorded only on success and with the time of the reply, so a failed remote save doesn't
        // start a new interval and the next Save may try again at once.
        preferences_.SetInt(kLastServerSaveTimeKey, ToWireSeconds(timeReader_.GetCurrentTimestamp()));
        // The interval must hold across a crash too.
        preferences_.Save();
        listener_.OnRemoteSaveSuccess();
      },
      [this, alive](const std::string& message) {
        if (!alive.expired()) listener_.OnRemoteSaveError(message);
      });
}

void SaveController::SaveLocal(const std::string& content, const std::filesystem::path& filePath) {
  const std::string bytes = encoder_->EncodeData(content);
  // Returning here leaves the previous save file untouched.
  if (bytes.empty()) {
    localSaveProblem_ = "the save can't be encoded";
    listener_.OnLocalSaveError("#Save# Exception thrown while trying to save. Exception Message: the text can't be encoded");
    return;
  }
  // Written beside the old file and renamed over it, so a crash leaves one or the other whole.
  if (!writer_) {
    const bool written = writeFault_ ? engine::AtomicWriteFile(filePath, bytes, writeFault_)
                                     : engine::AtomicWriteFile(filePath, bytes);
    // Without a writer the outcome is told before Save goes on to the server; errno is read at
    // once, before another call can change it.
    LocalWriteEnded(written, written ? 0 : errno, filePath);
    return;
  }
  // The fault is asked here, step by step as a write would, so it runs on this thread alone.
  std::optional<engine::eWriteStep> failAt;
  if (writeFault_)
    for (const engine::eWriteStep step : {engine::eWriteStep::Open, engine::eWriteStep::Write, engine::eWriteStep::Sync,
                                          engine::eWriteStep::Rename, engine::eWriteStep::SyncFolder})
      if (writeFault_(step)) {
        // The first step the fault accepts wins and later steps aren't asked: a fault set for Sync
        // is asked about Open, Write and Sync, then the loop ends.
        failAt = step;
        break;
      }
  std::weak_ptr<int> alive = alive_;
  // The path is captured by value because the caller's reference may be gone when the write ends.
  // The listener hears nothing until then.
  writer_->Write(
      filePath, bytes,
      [this, alive, filePath](bool written, int error) {
        if (!alive.expired()) LocalWriteEnded(written, error, filePath);
      },
      failAt);
}

// Both write routes end here, so the stored problem and the listener's report agree. The problem
// is set before the listener is called, which lets it read LocalSaveProblem() from inside the
// callback.
void SaveController::LocalWriteEnded(bool written, int error, const std::filesystem::path& filePath) {
  if (!written) {
    localSaveProblem_ = engine::DescribeWriteError(error);
    listener_.OnLocalSaveError("#Save# Exception thrown while trying to save. Exception Message: the file " +
                               filePath.string() + " can't be written: " + localSaveProblem_);
    return;
  }
  localSaveProblem_.clear();
  listener_.OnLocalSaveSuccess();
}

// Uses the same encoder as the save file, so the copy can be read back in the same way. A failure
// shows only in the empty result: neither the listener nor localSaveProblem_ is touched.
std::optional<std::filesystem::path> SaveController::WriteAside(const std::string& content,
                                                                const std::filesystem::path& beside,
                                                                std::string_view suffix) {
  const std::string bytes = encoder_->EncodeData(content);
  if (bytes.empty()) return std::nullopt;
  return engine::WriteAside(beside, suffix, bytes);
}

void SaveController::LoadLocal(const std::filesystem::path& filePath) {
  // The file read is the last one saved.
  if (writer_) writer_->Finish();
  std::string bytes;
  std::error_code ec;
  // The error_code overload keeps a failed existence check from throwing; a missing file and an
  // unreadable one give the same error.
  if (!std::filesystem::exists(filePath, ec) || !engine::ReadFile(filePath, bytes)) {
    listener_.OnLocalLoadError("#Save# Exception thrown while trying to load. Exception Message: the file " +
                               filePath.string() + " can't be read");
    return;
  }
  std::string text;
  // A file that does not decrypt is read as it stands: an unencrypted JSON file still loads.
  if (!encoder_->DecodeData(bytes, text)) text = std::move(bytes);
  // Success means only that the bytes were read. Text that failed to decrypt arrives here too, so
  // the listener must still check that it parses.
  listener_.OnLocalLoadSuccess(text);
}

void SaveController::LoadRemote(const std::string& dataName) {
  LoadThrough(&ISaveRemoteService::LoadServerCall, dataName, &ISaveEventListener::OnRemoteLoadSuccess,
              &ISaveEventListener::OnRemoteLoadError);
}

// Reports through its own pair of listener methods, because the save service answers a failed
// storage read by trying the server call next.
void SaveController::LoadS3(const std::string& dataName) {
  LoadThrough(&ISaveRemoteService::LoadWebRequest, dataName, &ISaveEventListener::OnS3LoadSuccess,
              &ISaveEventListener::OnS3LoadError);
}

// Shared body of both remote reads: the member pointers choose the request and the two listener
// methods that answer it. With no remote service the error is told before this returns.
void SaveController::LoadThrough(RemoteLoad load, const std::string& dataName, ListenerText onText,
                                 ListenerText onError) {
  if (!remote_) {
    (listener_.*onError)("#Save# There is no server connection to load from");
    return;
  }
  std::weak_ptr<int> alive = alive_;
  (remote_->*load)(
      dataName,
      [this, alive, onText](const std::string& text) {
        if (!alive.expired()) (listener_.*onText)(text);
      },
      [this, alive, onError](const std::string& message) {
        if (!alive.expired()) (listener_.*onError)(message);
      });
}

// The controller keeps pointers and references to the adapter's collaborators, so they must
// outlive it. Controllers built over the same preferences also share one last server save time.
std::unique_ptr<SaveController> SaveCoreAdapter::GetSaveController(eSaveEncodeType type, int32_t minServerDelay,
                                                                   const std::string& passPhrase,
                                                                   const std::string& salt,
                                                                   ISaveEventListener& listener) {
  return std::make_unique<SaveController>(GetEncoder(type, passPhrase, salt), listener, remote_, timeReader_,
                                          preferences_, minServerDelay, writer_);
}

// A type other than AESEncryption gives the plain encoder, which ignores the pass phrase and salt.
std::unique_ptr<ISaveDataEncoder> SaveCoreAdapter::GetEncoder(eSaveEncodeType type, const std::string& passPhrase,
                                                              const std::string& salt) {
  if (type == eSaveEncodeType::AESEncryption) return std::make_unique<AESDataEncoder>(passPhrase, salt);
  return std::make_unique<PlainDataEncoder>();
}

}  // namespace zentaro::core::save
