#pragma once
// The remote side of saving over the call engine and the storage host.
#include <memory>
#include <optional>
#include <string>

#include "platform/http/HttpClient.h"
#include "server/save/SaveRemote.h"

namespace zentaro::core::networking {
class CallFactory;
class CoreServerSettings;
class ServerTimeController;
class UserModel;
}  // namespace zentaro::core::networking

namespace zentaro::core::save {

class SaveRemoteServiceCore final : public ISaveRemoteService {
 public:
  SaveRemoteServiceCore(networking::CallFactory* factory, networking::ServerTimeController* clock,
                        networking::CoreServerSettings* settings, const networking::UserModel* user,
                        engine::http::IHttpClient* http);
  ~SaveRemoteServiceCore() override;

  void Save(const std::string& dataName, const std::string& content, OnSuccess onSuccess, OnError onError) override;
  void LoadServerCall(const std::string& dataName, OnText onSuccess, OnError onError) override;
  void LoadWebRequest(const std::string& dataName, OnText onSuccess, OnError onError) override;

  // The storage address of the user's copy; nothing when the user id can't make one (too short,
  // or characters other than letters, digits, "-" and "_").
  std::optional<std::string> GetLoadUrl(const std::string& dataName, std::string& error) const;

 private:
  void LoadS3();

  networking::CallFactory* factory_;
  networking::ServerTimeController* clock_;
  networking::CoreServerSettings* settings_;
  const networking::UserModel* user_;
  engine::http::IHttpClient* http_;
  engine::http::RequestId request_ = 0;
  OnText onSuccess_;
  OnError onError_;
  std::string dataName_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace zentaro::core::save
