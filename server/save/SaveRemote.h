#pragma once
// The remote side of saving: the server's two save calls and the storage copy fetched by URL.
#include <functional>
#include <string>

namespace zentaro::core::save {

class ISaveRemoteService {
 public:
  using OnSuccess = std::function<void()>;
  using OnText = std::function<void(const std::string& text)>;
  using OnError = std::function<void(const std::string& message)>;

  virtual ~ISaveRemoteService() = default;
  virtual void Save(const std::string& dataName, const std::string& content, OnSuccess onSuccess,
                    OnError onError) = 0;
  virtual void LoadServerCall(const std::string& dataName, OnText onSuccess, OnError onError) = 0;
  virtual void LoadWebRequest(const std::string& dataName, OnText onSuccess, OnError onError) = 0;
};

}  // namespace zentaro::core::save
