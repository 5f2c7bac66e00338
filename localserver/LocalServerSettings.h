#pragma once
// What the local game server is configured with. The signing hash comes from the same
// settings file the game reads, so both sign with one value; the rest is the server's own
// file beside it. Nothing here is a literal secret.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zentaro::localserver {

// A sale the server assigns every player: its sale-info id in the game data and how long it runs
// from the moment it is assigned.
struct ScheduledSale {
  std::string id;
  int64_t durationSeconds = 0;
};

struct LocalServerSettings {
  // The plain signing hash; never logged.
  std::string signingHash;
  // "index": commands are posted under "/index.php/".
  std::string entryPoint = "index";
  // The sign-in stand-in's key ("signin.json"); without it no platform link can be proved.
  std::string signInServiceKey;
  // The store stand-in's receipt key ("store.json"); without it no purchase is granted.
  std::string receiptKey;
  // Where the database file lives (the server's data folder) and its name there.
  std::filesystem::path dataDir;
  std::string databaseFile;
  // The static game data bundle the server hands out.
  std::filesystem::path gameDataBundle;
  // The server's prize tables ("categories" and "gachas"), which the client never sees.
  std::filesystem::path prizeDraws;
  // Downloads (the bundle, save copies) are served under "/" + storagePath.
  std::string storagePath = "storage/";
  std::string premiumResource = "gems";
  std::size_t maxBodyBytes = 8u << 20;
  std::size_t maxFieldBytes = 4u << 20;
  // A session not used for this long is unknown (100); the game logs in again.
  int64_t sessionIdleSeconds = 6 * 3600;
  // What one player may store: save names, and bytes over all its saves.
  int maxSaveNames = 4;
  std::size_t maxSaveBytes = 8u << 20;
  // The save name the game keeps its document under: what the server reads a player's
  // progress from when a claim rests on it (the tier prizes).
  std::string gameSaveName = "save";
  int workerThreads = 16;
  // Per connection: a request must arrive whole, a kept-alive connection send its next one and
  // a reply leave within these. At `maxConnections` a new one replaces the longest waiting;
  // bodies past `smallBodyBytes` share `bodiesInFlightBytes` over the server (503 past it).
  int64_t requestTimeoutMs = 10'000;
  int64_t idleTimeoutMs = 5'000;
  int64_t writeTimeoutMs = 10'000;
  int maxConnections = 512;
  std::size_t smallBodyBytes = 256u << 10;
  std::size_t bodiesInFlightBytes = 64u << 20;
  std::size_t secretBytes = 24;
  std::size_t userIdBytes = 10;
  std::vector<ScheduledSale> sales;

  std::filesystem::path DatabasePath() const { return dataDir / databaseFile; }

  // Reads "server.json" (the signing hash) and "localserver.json" from `settingsDir`;
  // relative paths in the latter are taken from the settings folder's parent (the game's
  // data folder). Nothing, with `error` set, when a file is missing or malformed.
  static std::optional<LocalServerSettings> Load(const std::filesystem::path& settingsDir,
                                                 const std::filesystem::path& dataDir, std::string& error);
};

// The settings folder of the source tree, used when none is given.
std::filesystem::path DefaultSettingsDir();

}  // namespace zentaro::localserver
