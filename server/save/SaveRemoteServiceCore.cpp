/*
 * Carries the save document to and from the remote side, compressing it on the way out and
 * decompressing it on the way in. Save and LoadServerCall go through the call factory and keep
 * their callbacks inside the call's handlers. LoadWebRequest instead parks its callbacks in
 * members and fetches a URL built from the user id, so one such fetch is tracked at a time.
 */
#include "server/save/SaveRemoteServiceCore.h"

#include <algorithm>

#include "kernel/compression/ZipWrapper.h"
#include "platform/log/Log.h"
#include "server/calls/CallFactory.h"
#include "server/save/SaveCalls.h"
#include "server/settings/CoreServerSettings.h"
#include "server/time/ServerTimeController.h"
#include "server/user/UserModel.h"

namespace zentaro::core::save {
namespace {

// An empty id fails, as does one holding a slash or a dot, such as "../x". The unsigned char
// parameter matters: std::isalnum is undefined for negative values.
bool IsSafeUserId(const std::string& id) {
  return !id.empty() && std::all_of(id.begin(), id.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '_';
  });
}

}  // namespace

SaveRemoteServiceCore::SaveRemoteServiceCore(networking::CallFactory* factory, networking::ServerTimeController* clock,
                                             networking::CoreServerSettings* settings,
                                             const networking::UserModel* user, engine::http::IHttpClient* http)
    : factory_(factory), clock_(clock), settings_(settings), user_(user), http_(http) {}

SaveRemoteServiceCore::~SaveRemoteServiceCore() {
  // A request_ of 0 means that no fetch is running.
  if (http_ && request_) http_->Cancel(request_);
}

void SaveRemoteServiceCore::Save(const std::string& dataName, const std::string& content, OnSuccess onSuccess,
                                 OnError onError) {
  auto call = factory_ ? factory_->Create<networking::CallSaveData>() : nullptr;
  // No factory and no created call both report code -1, before Save returns.
  if (!call) {
    if (onError) onError("#Save# SAVE CALL ERROR CODE: " + std::to_string(-1));
    return;
  }
  call->dataTime(clock_ ? clock_->GetServerTimestamp() : 0);
  call->dataName(dataName);
  call->body(compression::ZipWrapper::CompressString(content));
  // The handlers capture the callbacks by value and not this service, so they stay valid if it is
  // destroyed before the reply.
  call->Call([onSuccess](networking::CallBase&) { if (onSuccess) onSuccess(); },
             [onError](networking::CallBase& c) {
               if (onError) onError("#Save# SAVE CALL ERROR CODE: " + std::to_string(c.errorCode));
             });
}

void SaveRemoteServiceCore::LoadServerCall(const std::string& dataName, OnText onSuccess, OnError onError) {
  dataName_ = dataName;
  auto call = factory_ ? factory_->Create<networking::CallLoadData>() : nullptr;
  if (!call) {
    if (onError) onError("#Save# LOAD CALL ERROR CODE: " + std::to_string(-1));
    return;
  }
  call->dataName(dataName);
  call->Call(
      [onSuccess](networking::CallBase& c) {
        // The cast relies on the handler receiving the same CallLoadData that was created above.
        if (onSuccess) onSuccess(compression::ZipWrapper::DecompressToString(static_cast<networking::CallLoadData&>(c).body));
      },
      [onError](networking::CallBase& c) {
        if (onError) onError("#Save# LOAD CALL ERROR CODE: " + std::to_string(c.errorCode));
      });
}

void SaveRemoteServiceCore::LoadWebRequest(const std::string& dataName, OnText onSuccess, OnError onError) {
  // Overwrites the callbacks of a fetch still running; that earlier caller is not answered.
  onSuccess_ = std::move(onSuccess);
  onError_ = std::move(onError);
  dataName_ = dataName;
  LoadS3();
}

std::optional<std::string> SaveRemoteServiceCore::GetLoadUrl(const std::string& dataName, std::string& error) const {
  if (!settings_ || !user_) {
    error = "no server settings or user record";
    return std::nullopt;
  }
  const std::string& id = user_->id_user;
  const std::string& entryPoint = settings_->entryPoint;
  // The id names folders on the storage host: only plain characters, so it can't climb out.
  if (!IsSafeUserId(id)) {
    error = "the user id can't name a storage path";
    return std::nullopt;
  }
  // Four characters must remain after the entry point's length, one for each folder level. The
  // check also has to precede the substr below, which throws when its start lies past the end.
  if (id.size() < entryPoint.size() + 4) {
    error = "the user id is too short for the storage path";
    return std::nullopt;
  }
  const std::string key = id.substr(entryPoint.size());
  const std::string folder = settings_->IsDebugBuild() ? "/test_user_data/" : "/user_data/";
  std::string url = settings_->S3BucketURL + engine::http::UrlEncode(entryPoint) + folder;
  // With entry point "eu" and id "eu12345", key is "12345" and the loop adds "1/12/123/1234/". The
  // full id follows as the last folder, then the encoded data name.
  for (size_t n = 1; n <= 4; ++n) url += key.substr(0, n) + "/";
  url += id + "/" + engine::http::UrlEncode(dataName);
  return url;
}

void SaveRemoteServiceCore::LoadS3() {
  // Both members are emptied before the callback runs, so a callback that starts another load
  // doesn't have its new callbacks wiped afterwards.
  auto fail = [this](const std::string& message) {
    auto onError = std::move(onError_);
    onSuccess_ = nullptr;
    if (onError) onError(message);
  };
  std::string error;
  const auto url = GetLoadUrl(dataName_, error);
  if (!url) {
    fail(error);
    return;
  }
  if (!http_) {
    fail("no HTTP client");
    return;
  }
  // A second fetch replaces the first.
  if (request_) http_->Cancel(request_);
  std::weak_ptr<int> alive = alive_;
  request_ = http_->Get(*url, [this, alive, fail](const engine::http::Response& response) {
    // Must come first: everything below, fail included, uses members of this service.
    if (alive.expired()) return;
    // Cleared before any callback, so a load started from one doesn't cancel this finished
    // request.
    request_ = 0;
    if (!response.TransportOk()) {
      fail(response.error);
      return;
    }
    // Only 200 counts as a copy; other statuses, even 204, are errors.
    if (response.status != 200) {
      fail("HTTP " + std::to_string(response.status));
      return;
    }
    auto onSuccess = std::move(onSuccess_);
    onError_ = nullptr;
    if (onSuccess) onSuccess(compression::ZipWrapper::DecompressToString(response.body));
  });
}

}  // namespace zentaro::core::save
