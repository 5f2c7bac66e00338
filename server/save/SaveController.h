#pragma once
// Stores the serialised save document: always in the local file, encrypted, and on the game
// server when forced or when enough server time has passed since the last server save; reads
// the file back (plain text when it does not decrypt) and starts the two remote reads.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/di/Roles.h"
#include "platform/files/DurableWriter.h"
#include "platform/files/Files.h"
#include "platform/prefs/Preferences.h"

namespace zentaro::core::networking {
class ServerTimeController;
}

namespace zentaro::core::save {

class ISaveRemoteService;

enum class eSaveEncodeType : int { PLAIN = 0, AESEncryption = 1 };

class ISaveDataEncoder {
 public:
  virtual ~ISaveDataEncoder() = default;
  virtual std::string EncodeData(const std::string& text) = 0;
  // False when the bytes don't decode (a wrong key, a file never encrypted).
  virtual bool DecodeData(const std::string& bytes, std::string& text) = 0;
};

// AES-256-CBC with PKCS#7 padding; key and IV from one 48-byte PBKDF2-HMAC-SHA1 output
// (1000 iterations) over the SHA-256 of the pass phrase and the salt. They depend on the
// secrets alone, so they are derived once and the same text always gives the same bytes.
class AESDataEncoder final : public ISaveDataEncoder {
 public:
  AESDataEncoder(const std::string& passPhrase, const std::string& salt);
  std::string EncodeData(const std::string& text) override;
  bool DecodeData(const std::string& bytes, std::string& text) override;

 private:
  std::string key_;
  std::string iv_;
};

class PlainDataEncoder final : public ISaveDataEncoder {
 public:
  std::string EncodeData(const std::string& text) override { return text; }
  bool DecodeData(const std::string& bytes, std::string& text) override {
    text = bytes;
    return true;
  }
};

class ISaveTimeReader {
 public:
  virtual ~ISaveTimeReader() = default;
  virtual int64_t GetCurrentTimestamp() = 0;
};

// The server clock's timestamp.
class SaveTimeReaderCore final : public ISaveTimeReader {
 public:
  explicit SaveTimeReaderCore(networking::ServerTimeController& clock) : clock_(clock) {}
  int64_t GetCurrentTimestamp() override;

 private:
  networking::ServerTimeController& clock_;
};

// Implemented by the save service; the controller and the remote side report to it.
class ISaveEventListener {
 public:
  virtual ~ISaveEventListener() = default;
  virtual void OnLocalSaveSuccess() = 0;
  virtual void OnLocalLoadSuccess(const std::string& text) = 0;
  virtual void OnLocalSaveError(const std::string& message) = 0;
  virtual void OnLocalLoadError(const std::string& message) = 0;
  virtual void OnRemoteSaveSuccess() = 0;
  virtual void OnRemoteLoadSuccess(const std::string& text) = 0;
  virtual void OnRemoteSaveError(const std::string& message) = 0;
  virtual void OnRemoteLoadError(const std::string& message) = 0;
  virtual void OnS3LoadSuccess(const std::string& text) = 0;
  virtual void OnS3LoadError(const std::string& message) = 0;
};

class ISaveController {
 public:
  virtual ~ISaveController() = default;
  virtual void Save(const std::string& content, const std::filesystem::path& filePath, const std::string& dataName,
                    bool forceRemoteSave) = 0;
  virtual void LoadLocal(const std::filesystem::path& filePath) = 0;
  virtual void LoadRemote(const std::string& dataName) = 0;
  virtual void LoadS3(const std::string& dataName) = 0;
};

class SaveController final : public ISaveController {
 public:
  static constexpr const char* kLastServerSaveTimeKey = "LAST_SERVER_SAVE_TIME";

  // With a writer, the local file is written on its thread and the save told written (or
  // failed) once the file is durable, from the writer's Deliver(); without one, at once.
  SaveController(std::unique_ptr<ISaveDataEncoder> encoder, ISaveEventListener& listener,
                 ISaveRemoteService* remote, ISaveTimeReader& timeReader, engine::IPreferences& preferences,
                 int32_t minServerDelay, engine::DurableWriter* writer = nullptr);

  void Save(const std::string& content, const std::filesystem::path& filePath, const std::string& dataName,
            bool forceRemoteSave) override;
  void LoadLocal(const std::filesystem::path& filePath) override;
  void LoadRemote(const std::string& dataName) override;
  void LoadS3(const std::string& dataName) override;

  // Writes a text as the save file holds one, as a new file of the first free name of
  // "<beside><suffix>", "<beside><suffix>.N" (a copy kept aside); nothing when it can't be.
  std::optional<std::filesystem::path> WriteAside(const std::string& content, const std::filesystem::path& beside,
                                                  std::string_view suffix);

  int64_t LastServerSaveTime() const;
  // Why the last local write failed, as the player is told it ("the disk is full"); empty
  // once a write has succeeded.
  const std::string& LocalSaveProblem() const { return localSaveProblem_; }
  // Fails the local write at the given step, as a crash there would; for tests.
  void SetWriteFault(engine::WriteFault fault) { writeFault_ = std::move(fault); }

 private:
  using RemoteLoad = void (ISaveRemoteService::*)(const std::string&, std::function<void(const std::string&)>,
                                                   std::function<void(const std::string&)>);
  using ListenerText = void (ISaveEventListener::*)(const std::string&);

  void SaveLocal(const std::string& content, const std::filesystem::path& filePath);
  void LocalWriteEnded(bool written, int error, const std::filesystem::path& filePath);
  void LoadThrough(RemoteLoad load, const std::string& dataName, ListenerText onText, ListenerText onError);

  std::unique_ptr<ISaveDataEncoder> encoder_;
  ISaveEventListener& listener_;
  ISaveRemoteService* remote_;
  ISaveTimeReader& timeReader_;
  engine::IPreferences& preferences_;
  int32_t minServerDelay_;
  engine::DurableWriter* writer_;
  engine::WriteFault writeFault_;
  std::string localSaveProblem_;
  // Remote replies that arrive after the controller was dropped find it gone.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Builds the controller with the chosen encryption over the injected collaborators. The
// listener is the save service that asks, so it is given with the request.
class SaveCoreAdapter {
 public:
  SaveCoreAdapter(ISaveRemoteService* remote, ISaveTimeReader& timeReader, engine::IPreferences& preferences,
                  engine::DurableWriter* writer = nullptr)
      : remote_(remote), timeReader_(timeReader), preferences_(preferences), writer_(writer) {}

  std::unique_ptr<SaveController> GetSaveController(eSaveEncodeType type, int32_t minServerDelay,
                                                    const std::string& passPhrase, const std::string& salt,
                                                    ISaveEventListener& listener);
  static std::unique_ptr<ISaveDataEncoder> GetEncoder(eSaveEncodeType type, const std::string& passPhrase,
                                                      const std::string& salt);

 private:
  ISaveRemoteService* remote_;
  ISaveTimeReader& timeReader_;
  engine::IPreferences& preferences_;
  engine::DurableWriter* writer_;
};

// The game's writer of save files, off the game thread; each frame tells the writes that ended.
class SaveFileWriter final : public engine::ITickable {
 public:
  engine::DurableWriter& Writer() { return writer_; }
  void Tick(float) override { writer_.Deliver(); }

 private:
  engine::DurableWriter writer_;
};

}  // namespace zentaro::core::save
