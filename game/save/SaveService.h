#pragma once
// What the game sees of the save service: one save document in memory, loaded at start from
// the newer of the local file and the server's copies, and saved to the file at every request
// and to the server when due or forced. The service itself lives with the server connection;
// this side only names it, so the game root and every module can reach it.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace zentaro::core::save {

// Unix seconds stay 64-bit in memory; files and the server keep 32-bit fields, so a value
// leaving the process saturates instead of wrapping.
inline int32_t ToWireSeconds(int64_t seconds) {
  if (seconds > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (seconds < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(seconds);
}

// The base of every save document.
struct GamePersistentModelBase {
  virtual ~GamePersistentModelBase() = default;
  // Server Unix seconds of the last generation for saving; 0 in a new document.
  int64_t timestamp = 0;
};

// What a caller of Load, Save or ForceSaveInRemote implements.
class ISaveDataEventListener {
 public:
  virtual ~ISaveDataEventListener() = default;
  virtual void OnSaveDataLoadFinished(GamePersistentModelBase* model) = 0;
  virtual void OnSaveDataLoadFailed() = 0;
  virtual void OnSaveDataSaveFinished() = 0;
  virtual void OnSaveDataSaveFailed() = 0;
};

class ISaveService {
 public:
  virtual ~ISaveService() = default;
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
  // The listener (may be null) replaces the one of any earlier call.
  virtual void Load(ISaveDataEventListener* listener) = 0;
  virtual void Save(ISaveDataEventListener* listener) = 0;
  virtual void ForceSaveInRemote(ISaveDataEventListener* listener) = 0;

  virtual GamePersistentModelBase* PersistentModelBase() = 0;
  virtual GamePersistentModelBase* LastSerializedModelBase() = 0;
  // Why the last save could not be written to the local file, in the player's words ("the disk
  // is full"); empty while saves are written.
  virtual std::string LocalSaveProblem() const { return {}; }

  // The current or the last generated document as T; null when it is of another type.
  template <class T>
  T* GetPersistentModel() {
    return dynamic_cast<T*>(PersistentModelBase());
  }
  template <class T>
  T* GetLastSerializedModel() {
    return dynamic_cast<T*>(LastSerializedModelBase());
  }
};

// Supplied by the game: builds the document to save and the document of a new game.
template <class T>
class IPersistentModelGeneratorService {
 public:
  virtual ~IPersistentModelGeneratorService() = default;
  // The document to save, with a fresh timestamp.
  virtual std::shared_ptr<T> GeneratePersistentModel() = 0;
  // Every module's default record and timestamp 0.
  virtual std::shared_ptr<T> CreateNewPersistentModel() = 0;
  // The records of a read document that their modules can't take (each would load as its
  // default); empty when every one fits.
  virtual std::vector<std::string> UnreadableRecords(const T&) { return {}; }
};

}  // namespace zentaro::core::save
