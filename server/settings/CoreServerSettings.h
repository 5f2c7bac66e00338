#pragma once
// How the game reaches its server: the environments and which is in use, the entry point,
// the storage address, the enciphered signing hash and the current session.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace zentaro::core::networking {

enum class eSelectedServer : int { local = 0, development = 1, production = 2, localhost = 3 };

const char* ToString(eSelectedServer server);
std::optional<eSelectedServer> SelectedServerFromString(const std::string& name);

#ifdef NDEBUG
inline constexpr bool kIsDebugBuild = false;
#else
inline constexpr bool kIsDebugBuild = true;
#endif

class CoreServerSettings {
 public:
  // Turns the stored, enciphered hash into the plain one: (cipher text, key) -> plain text.
  using HashDecipher = std::function<std::string(const std::string& cipherText, const std::string& key)>;

  CoreServerSettings(HashDecipher decipher, bool isDebugBuild = kIsDebugBuild);

  // Reads the settings file; a missing or malformed file is logged and gives nothing.
  static std::optional<CoreServerSettings> LoadFromFile(const std::filesystem::path& path, HashDecipher decipher,
                                                        bool isDebugBuild = kIsDebugBuild);

  // Stored fields.
  std::map<eSelectedServer, std::string> serverList;
  eSelectedServer selectedServer = eSelectedServer::development;
  eSelectedServer productionServer = eSelectedServer::production;
  std::string S3BucketURL;
  std::string entryPoint = "index";
  std::string serverHashStored;  // the enciphered signing hash, Base64 text
  std::string serverHashKey;     // key of the hash's cipher
  std::string installSecretKey;  // key of the install secret's cipher in the preferences
  bool forceLoadFromLogin = false;
  bool isCoreDebug = false;
  bool forceUserId = false;
  bool forceRegister = false;
  bool avoidSocialLinking = false;
  std::string userId = "FAKE-ID";
  // A hung request must not hold every later call behind it, and three tries of a server that
  // never answers must end (and show the login-error popup) within 35 s.
  double connectTimeoutSeconds = 10.0;
  double requestTimeoutSeconds = 10.0;

  // The base URL of the environment in use, the entry point and ".php/"; empty (and logged)
  // when the environment has no address.
  std::string serverURL() const;

  // The plain signing hash, deciphered once and cached.
  const std::string& serverHash();
  void ClearDecryptedData();

  const std::string& session() const { return session_; }
  void session(std::string value) { session_ = std::move(value); }

  const std::string& S3URL() const { return S3BucketURL; }
  const std::string& EntryPoint() const { return entryPoint; }
  const std::string& UserId() const { return userId; }
  bool ForceUserId() const { return false; }
  bool ForceRegister() const { return false; }
  bool ForceLoadFromLogin() const { return false; }
  bool AvoidSocialLinking() const { return isDebugBuild_ && avoidSocialLinking; }
  bool IsDebugBuild() const { return isDebugBuild_; }

 private:
  HashDecipher decipher_;
  bool isDebugBuild_;
  std::string session_;
  std::string decryptedServerHash_;
  bool hashAlreadyDecrypted_ = false;
};

}  // namespace zentaro::core::networking
