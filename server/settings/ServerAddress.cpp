/*
 * Points the environment that serverURL picks for this build kind at another address; an empty
 * base address leaves the settings untouched, storage address included.
 */
#include "server/settings/ServerAddress.h"

#include "server/settings/CoreServerSettings.h"

namespace zentaro::core::networking {

void ServerAddress::ApplyTo(CoreServerSettings& settings) const {
  if (baseUrl.empty()) return;
  settings.serverList[settings.IsDebugBuild() ? settings.selectedServer : settings.productionServer] = baseUrl;
  if (!storageUrl.empty()) settings.S3BucketURL = storageUrl;
}

}  // namespace zentaro::core::networking
