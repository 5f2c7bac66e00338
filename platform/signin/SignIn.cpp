/*
 * Reads a service key from a JSON settings file and derives an account's proof from it. Failures
 * come back as empty strings, so a missing key leads to an empty proof.
 */
#include "platform/signin/SignIn.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/crypto/Crypto.h"
#include "platform/log/Log.h"

namespace engine::signin {

std::string DesktopSignInProof(std::string_view serviceKey, std::string_view userId) {
  if (serviceKey.empty() || userId.empty()) return {};
  // One round of PBKDF2-HMAC-SHA256 is the HMAC of the id: a keyed digest nobody without the
  // key can make.
  std::string digest;
  // The prefix is part of the digested text, so both sides must build it identically; 32 bytes
  // give 64 hex digits.
  if (!crypto::Pbkdf2(serviceKey, std::string("signin:") + std::string(userId), 1, 32, crypto::eHmac::Sha256, digest))
    return {};
  return crypto::ToHexLower(digest);
}

std::string ReadSignInServiceKey(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    Log::Warning("#SignIn# No sign-in settings at " + path + ": no platform link can be proved");
    return {};
  }
  // With exceptions off, malformed text yields a discarded value, which fails the is_object test
  // below.
  const nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
  if (!settings.is_object() || !settings.contains("serviceKey") || !settings["serviceKey"].is_string()) {
    Log::Warning("#SignIn# The sign-in settings at " + path + " name no service key");
    return {};
  }
  return settings["serviceKey"].get<std::string>();
}

}  // namespace engine::signin
