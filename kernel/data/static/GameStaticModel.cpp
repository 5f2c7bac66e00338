/*
 * Decides whether the model can use game data it already has, and otherwise takes in a new text.
 * UseBundleInCacheCore answers false when the named bundle can't be had locally, and
 * SetAndSaveCore then accepts the new content, fills the target and records the bundle for the
 * next start. Both fill through Set and compare checksums without regard to letter case. The cache
 * holds the text while the preferences hold its name and MD5, so the two must be changed in the
 * right order.
 */
#include "kernel/data/static/GameStaticModel.h"

#include <algorithm>
#include <cctype>

#include "kernel/analytics/AnalyticsEvents.h"
#include "platform/crypto/Crypto.h"
#include "platform/log/Log.h"

namespace zentaro::core::data {

StaticModelCore::StaticModelCore(json::IJsonSystem& jsonSystem, engine::IPreferences& preferences,
                                 analytics::IAnalyticsProvider* analyticsProvider)
    : jsonSystem_(jsonSystem), preferences_(preferences), analyticsProvider_(analyticsProvider) {}

std::string StaticModelCore::LocalUserIdCore() const { return preferences_.GetString(kLocalUserIdKey, ""); }

void StaticModelCore::SetLocalUserIdCore(const std::string& id) {
  preferences_.SetString(kLocalUserIdKey, id);
  preferences_.Save();
}

void StaticModelCore::SendMissingDefinitionError(const std::string& elementType, const std::string& templateId) const {
  const std::string message = "Missing static of type " + elementType + " with id " + templateId;
  // The provider is optional, and without one the error goes to the log only.
  if (analyticsProvider_ != nullptr) {
    analyticsProvider_->SendEvent(
        analytics::ErrorEvent("MISSING_STATIC", analytics::ErrorEvent::ESeverity::Critical, message));
  }
  engine::Log::Error(message);
}

// heldMd5_ stays empty after a successful fill too, until the owner calls NoteHeldContent.
bool StaticModelCore::Set(json::ObjectRef target, const std::string& content) {
  // A fill that fails may leave part of it behind: what the model holds is unknown.
  heldMd5_.clear();
  if (json::JsonResult r = jsonSystem_.PopulateObject(content, target); !r) {
    engine::Log::Error("UNABLE TO DESERIALIZE GAME STATIC DATA CONTENT. FORCING RELOAD. " + r.error);
    return false;
  }
  return true;
}

void StaticModelCore::NoteHeldContent(std::string_view content) {
  // Empty content must clear the note instead of storing the MD5 of an empty text, because an
  // empty heldMd5_ is what means unknown. Clear() relies on this.
  heldMd5_ = content.empty() ? std::string() : engine::crypto::Md5Hex(content);
}

namespace {
// Checksums are hexadecimal digits, which a server may write in either case.
bool SameChecksum(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many characters of b as a has. "9F"
  // and "9f" match.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}
}  // namespace

void StaticModelCore::MoveContentOutOfThePreferences() {
  if (!preferences_.HasKey(kBundleContentKey)) return;
  // A text already in the cache wins over the one in the preferences.
  if (std::string held; !cache_->Read(held)) cache_->Write(preferences_.GetString(kBundleContentKey, ""));
  preferences_.DeleteKey(kBundleContentKey);
  preferences_.Save();
}

bool StaticModelCore::UseBundleInCacheCore(json::ObjectRef target, const std::string& bundleName,
                                           const std::string& crc) {
  MoveContentOutOfThePreferences();
  // Name and checksum are compared first, so a changed bundle is turned down without reading or
  // hashing the cached text.
  if (preferences_.GetString(kBundleNameKey, "") != bundleName) return false;
  if (!SameChecksum(preferences_.GetString(kBundleCrcKey, ""), crc)) return false;
  // Placed after the preference checks, so the shortcut is taken only for a bundle that is also
  // recorded as cached.
  if (!heldMd5_.empty() && SameChecksum(heldMd5_, crc)) {
    engine::Log::Info("Using the GameData already loaded! " + bundleName);
    return true;
  }
  std::string cached;
  cache_->Read(cached);
  // The stored checksum only tells what was cached once; hashing the text shows what the cache
  // holds now.
  const std::string local = engine::crypto::Md5Hex(cached);
  if (SameChecksum(local, crc)) {
    engine::Log::Info("Using GameData from cache! " + bundleName);
    return Set(target, cached);
  }
  engine::Log::Info("GameData cache file wrong CRC. Local=" + local + " Remote=" + crc + " Requesting a new file.");
  return false;
}

bool StaticModelCore::MatchesChecksum(const std::string& content, const std::string& crc) {
  return SameChecksum(engine::crypto::Md5Hex(content), crc);
}

bool StaticModelCore::SetAndSaveCore(json::ObjectRef target, const std::string& bundleName, const std::string& crc,
                                     const std::string& content) {
  // A download that does not hash to what the server announced is damaged or not the
  // bundle it claims to be: it is neither used nor cached.
  const std::string md5 = engine::crypto::Md5Hex(content);
  if (!SameChecksum(md5, crc)) {
    engine::Log::Error("GameData download wrong CRC. Local=" + md5 + " Remote=" + crc + " Ignoring " + bundleName);
    return false;
  }
  // A text that can't be read into the target is not cached, and the stored name and checksum
  // still describe the earlier one.
  if (!Set(target, content)) return false;
  // The content first: names that point at content not yet kept would be trusted next start.
  if (!cache_->Write(content)) return true;
  preferences_.DeleteKey(kBundleContentKey);
  preferences_.SetString(kBundleNameKey, bundleName);
  // The computed MD5 may differ from crc in letter case, which SameChecksum ignores.
  preferences_.SetString(kBundleCrcKey, md5);
  preferences_.Save();
  engine::Log::Info("New game data used and saved for next boot ups " + bundleName);
  return true;
}

}  // namespace zentaro::core::data
