#pragma once
// The save's scene configuration and the file cipher's secrets. Both are settings, never
// values in code: the cipher's pass phrase and salt decide whether a save file can be read.
#include <cstdint>
#include <string>

namespace zentaro::core::save {

struct SaveSettings {
  // The least time between two unforced server saves.
  int32_t minSecondsBetweenRemoteSaves = 60;
  // Appended to the data folder as it stands (no separator is added).
  std::string localSaveFilePath = "/vexmoor.sav";
  // The data name of the server's copy.
  std::string remoteSaveFilePath = "save";
};

// Never logged.
struct SaveSecrets {
  std::string passPhrase;  // 20 letters and digits
  std::string salt;        // 9 bytes
};

}  // namespace zentaro::core::save
