/*
 * Carries out HTTP requests and hands their answers to callbacks from Poll. HttpClient gives the
 * caller an id and routes https addresses to a CurlHttpClient, everything else to a
 * PlainHttpClient. CurlHttpClient registers a transfer with libcurl in Start; its Poll steps the
 * transfers, gathers those that ended and only then runs callbacks, through Deliveries. Without
 * further polls its transfers make no progress and no callback runs. FakeHttpClient sends nothing
 * and holds a request until Respond or Fail supplies the answer for Poll to deliver.
 */
#include "platform/http/HttpClient.h"

#include <curl/curl.h>

#include <exception>
#include <map>

#include "platform/http/HttpDelivery.h"
#include "platform/http/HttpWire.h"
#include "platform/log/Log.h"
#include "platform/system/SharedLibrary.h"

namespace engine::http {

namespace {

using detail::kTag;

// Exceptions end here, so one throwing callback does not hold back the answers behind it, and
// Deliver still reaches the clear that empties its list.
void RunCallback(const Callback& callback, const Response& response) {
  if (!callback) return;
  try {
    callback(response);
  } catch (const std::exception& e) {
    Log::Exception(std::string(kTag) + "HTTP callback threw: " + e.what());
  } catch (...) {
    Log::Exception(std::string(kTag) + "HTTP callback threw");
  }
}

}  // namespace

// Adds to deferred_, not to the list Deliver walks, so a callback may cause a new answer without
// reallocating the vector in use. That answer waits for the next Open.
void detail::Deliveries::Defer(RequestId id, Callback callback, Response response) {
  deferred_.push_back(Done{id, std::move(callback), std::move(response)});
}

// Expects finishing_ to be empty, as Deliver leaves it: the swap then moves the waiting answers in
// and leaves deferred_ empty. The caller may append to the returned list until it calls Deliver.
std::vector<detail::Deliveries::Done>& detail::Deliveries::Open() {
  finishing_.swap(deferred_);
  return finishing_;
}

void detail::Deliveries::Deliver() {
  // Indexing, as a callback that cancels a later entry only marks it.
  for (std::size_t i = 0; i < finishing_.size(); ++i) {
    if (finishing_[i].cancelled) continue;
    // Set before the call, so a callback that cancels its own id gets false.
    finishing_[i].cancelled = true;  // delivered: no longer pending
    const Callback callback = std::move(finishing_[i].callback);
    RunCallback(callback, finishing_[i].response);
  }
  finishing_.clear();
}

// Marks the entry and leaves it in place, because Deliver may be indexing the list. An id already
// delivered or cancelled gives false.
bool detail::Deliveries::Cancel(RequestId id) {
  for (auto* list : {&deferred_, &finishing_}) {
    for (auto& done : *list) {
      if (done.id == id && !done.cancelled) {
        done.cancelled = true;
        return true;
      }
    }
  }
  return false;
}

void detail::Deliveries::CancelAll() {
  for (auto* list : {&deferred_, &finishing_}) {
    for (auto& done : *list) done.cancelled = true;
  }
}

std::size_t detail::Deliveries::Pending() const {
  std::size_t count = 0;
  for (const auto* list : {&deferred_, &finishing_}) {
    for (const auto& done : *list) count += done.cancelled ? 0 : 1;
  }
  return count;
}

namespace {

// libcurl and its protocol stack (two dozen libraries) load when the first client is made,
// not before the game's first line: a run that never talks HTTP never maps them.
constexpr const char* kCurlLibrary = "libcurl.so.4";

// The one list of libcurl functions in use. It is expanded twice, to declare the pointers and to
// bind them, so a function added here needs no other edit.
#define VEXMOOR_CURL_FUNCTIONS(X)                                                                  \
  X(global_init) X(easy_init) X(easy_setopt) X(easy_getinfo) X(easy_cleanup) X(easy_strerror)       \
  X(multi_init) X(multi_cleanup) X(multi_add_handle) X(multi_remove_handle) X(multi_perform)        \
  X(multi_info_read) X(multi_strerror)

struct CurlApi {
#define VEXMOOR_CURL_FIELD(name) decltype(&curl_##name) name = nullptr;
  VEXMOOR_CURL_FUNCTIONS(VEXMOOR_CURL_FIELD)
#undef VEXMOOR_CURL_FIELD
};

// Loaded and initialised once, kept for the process's life; null (logged) when the library,
// one of its functions or its initialisation is missing.
const CurlApi* Curl() {
  // The lambda runs on the first call only and a null result is remembered too, so a failed load
  // is not tried again. The library and the table are static because the returned pointer outlives
  // the lambda.
  static const CurlApi* loaded = []() -> const CurlApi* {
    static SharedLibrary library(kCurlLibrary, "#networking# ");
    if (!library.Open()) return nullptr;
    static CurlApi api;
    bool complete = true;
// For multi_init this binds api.multi_init to "curl_multi_init". The &= does not short-circuit, so
// the remaining names are still tried after one has failed.
#define VEXMOOR_CURL_BIND(name) complete &= library.Bind(api.name, "curl_" #name);
    VEXMOOR_CURL_FUNCTIONS(VEXMOOR_CURL_BIND)
#undef VEXMOOR_CURL_BIND
    if (!complete) return nullptr;
    if (api.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      Log::Error(std::string(kTag) + "libcurl initialisation failed");
      return nullptr;
    }
    return &api;
  }();
  return loaded;
}

// libcurl may call this many times for one body, with data that is not null-terminated. Returning
// anything but the full byte count would make it abort the transfer.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

}  // namespace

// Works byte by byte, so a space becomes %20 (not +) and a UTF-8 character becomes several
// escapes: the byte 0xC3 gives kDigits[12] and kDigits[3], "%C3".
std::string UrlEncode(std::string_view text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  // Unsigned matters here: as a negative char, a byte from 0x80 up would index outside kDigits.
  for (unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kDigits[c >> 4]);
      out.push_back(kDigits[c & 0x0f]);
    }
  }
  return out;
}

std::string EncodeForm(const FormFields& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    // Even an empty name and value leave a "=" behind, so out is empty only before the first
    // field. Fields a=1 and b="x y" give "a=1&b=x%20y".
    if (!out.empty()) out.push_back('&');
    out += UrlEncode(name);
    out.push_back('=');
    out += UrlEncode(value);
  }
  return out;
}

bool IsSecureAddress(std::string_view url) { return wire::HasScheme(url, "https://"); }

// Takes the cost of loading at a moment the caller picks; later clients reuse the remembered
// result, good or bad.
bool PreloadHttpLibrary() { return Curl() != nullptr; }

// --- CurlHttpClient ------------------------------------------------------------------

struct CurlHttpClient::Impl {
  // libcurl holds raw pointers to body, error and the struct itself, so a transfer must stay alive
  // until its easy handle has been cleaned up.
  struct Transfer {
    RequestId id = 0;
    CURL* easy = nullptr;
    Callback callback;
    std::string url;
    std::string body;
    char error[CURL_ERROR_SIZE] = {};
  };

  const CurlApi* curl = nullptr;
  CURLM* multi = nullptr;
  RequestId nextId = 1;
  // unique_ptr keeps each transfer's address stable for libcurl's private pointer.
  std::map<RequestId, std::unique_ptr<Transfer>> transfers;

  // The handle leaves the multi handle before it is cleaned up, as libcurl requires. Nulling easy
  // makes a second call do nothing; erasing the map entry is left to the caller.
  void Drop(Transfer& transfer) {
    if (transfer.easy == nullptr) return;
    if (multi != nullptr) curl->multi_remove_handle(multi, transfer.easy);
    curl->easy_cleanup(transfer.easy);
    transfer.easy = nullptr;
  }

  detail::Deliveries answers;

  // A request that cannot start still gets an id, and its failure (status 0 with an error text)
  // waits in answers for the next Poll. The callback therefore does not run before the caller has
  // the id.
  RequestId Start(const std::string& url, const std::string* postBody, Callback callback,
                  const RequestOptions& options) {
    const RequestId id = nextId++;
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->callback = std::move(callback);
    transfer->url = url;
    // multi is null whenever curl is, so this one test also keeps curl from being dereferenced
    // without the library.
    CURL* easy = multi != nullptr ? curl->easy_init() : nullptr;
    if (easy == nullptr) {
      Log::Error(std::string(kTag) + "HTTP client could not start a request to " + url);
      answers.Defer(id, std::move(transfer->callback), Response{0, {}, "HTTP client unavailable"});
      return id;
    }
    transfer->easy = easy;
    // easy_setopt is variadic and converts nothing, so numbers must be passed as exactly the type
    // libcurl reads: long (0L, the casts below) or curl_off_t.
    curl->easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are not followed: a 302 reaches the callback as an ordinary answer with status
    // 302.
    curl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
    curl->easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count()));
    curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl->easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->body);
    curl->easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
    curl->easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    if (postBody != nullptr) {
      // The size goes first, because COPYPOSTFIELDS copies that many bytes at once and would
      // otherwise stop at a null byte. The copy is needed as PostForm's body is gone once it
      // returns.
      curl->easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody->size()));
      curl->easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, postBody->c_str());
    } else {
      curl->easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    if (const CURLMcode code = curl->multi_add_handle(multi, easy); code != CURLM_OK) {
      Log::Error(std::string(kTag) + "HTTP client could not queue a request to " + url + ": " +
                 curl->multi_strerror(code));
      // The handle never joined multi, so it is cleaned up directly and not through Drop.
      curl->easy_cleanup(easy);
      answers.Defer(id, std::move(transfer->callback), Response{0, {}, curl->multi_strerror(code)});
      return id;
    }
    transfers.emplace(id, std::move(transfer));
    return id;
  }
};

// Without the library or a multi handle the client can still be used: each request is answered
// with an error at the next Poll.
CurlHttpClient::CurlHttpClient() : impl_(std::make_unique<Impl>()) {
  impl_->curl = Curl();
  if (impl_->curl == nullptr) return;
  impl_->multi = impl_->curl->multi_init();
  if (impl_->multi == nullptr) Log::Error(std::string(kTag) + "libcurl multi handle unavailable");
}

CurlHttpClient::~CurlHttpClient() {
  // Every easy handle has to be out of the multi handle before that is cleaned up.
  CancelAll();
  if (impl_->multi != nullptr) impl_->curl->multi_cleanup(impl_->multi);
}

RequestId CurlHttpClient::PostForm(const std::string& url, const FormFields& fields,
                                   Callback callback, const RequestOptions& options) {
  const std::string body = EncodeForm(fields);
  return impl_->Start(url, &body, std::move(callback), options);
}

RequestId CurlHttpClient::Get(const std::string& url, Callback callback,
                              const RequestOptions& options) {
  return impl_->Start(url, nullptr, std::move(callback), options);
}

// A running transfer is dropped at once; one that has ended but is not yet delivered is only
// marked. Either way its callback does not run.
bool CurlHttpClient::Cancel(RequestId id) {
  if (auto it = impl_->transfers.find(id); it != impl_->transfers.end()) {
    impl_->Drop(*it->second);
    impl_->transfers.erase(it);
    return true;
  }
  return impl_->answers.Cancel(id);
}

void CurlHttpClient::CancelAll() {
  for (auto& [id, transfer] : impl_->transfers) impl_->Drop(*transfer);
  impl_->transfers.clear();
  impl_->answers.CancelAll();
}

std::size_t CurlHttpClient::PendingCount() const { return impl_->transfers.size() + impl_->answers.Pending(); }

void CurlHttpClient::Poll() {
  // A callback that polls again must not get further: Open would swap the lists under Deliver's
  // loop.
  if (impl_->answers.Delivering()) return;
  // Already holds the requests that failed to start, so their answers are delivered ahead of the
  // transfers that end in this poll.
  std::vector<detail::Deliveries::Done>& finished = impl_->answers.Open();
  if (impl_->multi != nullptr && !impl_->transfers.empty()) {
    int running = 0;
    const CurlApi& curl = *impl_->curl;
    if (const CURLMcode code = curl.multi_perform(impl_->multi, &running); code != CURLM_OK) {
      Log::Error(std::string(kTag) + "HTTP transfer step failed: " + curl.multi_strerror(code));
    }
    int queued = 0;
    while (CURLMsg* message = curl.multi_info_read(impl_->multi, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      Impl::Transfer* transfer = nullptr;
      curl.easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
      if (transfer == nullptr) continue;
      Response response;
      // Success here means the exchange completed, whatever the status: a 404 arrives with its
      // status and body and no error.
      if (message->data.result == CURLE_OK) {
        curl.easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &response.status);
        response.body = std::move(transfer->body);
      } else {
        // libcurl's detailed text is preferred; the general text for the code stands in when the
        // buffer was left empty. A partly received body is not passed on.
        response.error = transfer->error[0] != '\0' ? transfer->error
                                                     : curl.easy_strerror(message->data.result);
        Log::Warning(std::string(kTag) + "HTTP request to " + transfer->url + " failed: " + response.error);
      }
      // Copied because erase destroys the transfer. Drop also invalidates message, so its result
      // has to be read before this point.
      const RequestId id = transfer->id;
      finished.push_back({id, std::move(transfer->callback), std::move(response)});
      impl_->Drop(*transfer);
      impl_->transfers.erase(id);
    }
  }
  // Runs after the libcurl loop, so callbacks can start or cancel requests without disturbing the
  // messages and the map being read.
  impl_->answers.Deliver();
}

// --- HttpClient ------------------------------------------------------------------------

struct HttpClient::Impl {
  PlainHttpClient plain;
  std::unique_ptr<CurlHttpClient> secure;
  RequestId nextId = 1;
  // The caller's id for each request, with the client carrying it and that client's own id.
  std::map<RequestId, std::pair<IHttpClient*, RequestId>> routes;

  // The curl client is made at the first https address, and so is the loading of libcurl. It is
  // never replaced, so the pointers kept in routes stay valid.
  IHttpClient& For(const std::string& url) {
    if (!IsSecureAddress(url)) return plain;
    if (!secure) secure = std::make_unique<CurlHttpClient>();
    return *secure;
  }

  template <typename Send>
  RequestId Route(const std::string& url, Callback callback, const Send& send) {
    // The clients number their requests separately, so their ids cannot be handed out: after one
    // http request, the first https one has id 2 here but id 1 in the curl client.
    const RequestId id = nextId++;
    IHttpClient& client = For(url);
    const RequestId inner = send(client, [this, id, callback = std::move(callback)](const Response& response) {
      // Removed before the caller's callback runs, so inside it the request no longer counts as
      // pending and cancelling it gives false.
      routes.erase(id);
      if (callback) callback(response);
    });
    // Added once send has returned, which relies on the answer coming from a later Poll; one given
    // inside send would leave a route behind.
    routes.emplace(id, std::make_pair(&client, inner));
    return id;
  }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {}
HttpClient::~HttpClient() = default;

RequestId HttpClient::PostForm(const std::string& url, const FormFields& fields, Callback callback,
                               const RequestOptions& options) {
  return impl_->Route(url, std::move(callback), [&](IHttpClient& client, Callback routed) {
    return client.PostForm(url, fields, std::move(routed), options);
  });
}

RequestId HttpClient::Get(const std::string& url, Callback callback, const RequestOptions& options) {
  return impl_->Route(url, std::move(callback), [&](IHttpClient& client, Callback routed) {
    return client.Get(url, std::move(routed), options);
  });
}

bool HttpClient::Cancel(RequestId id) {
  const auto it = impl_->routes.find(id);
  if (it == impl_->routes.end()) return false;
  // Copied out, as erase destroys the entry that it refers to.
  const auto [client, inner] = it->second;
  impl_->routes.erase(it);
  return client->Cancel(inner);
}

void HttpClient::CancelAll() {
  impl_->routes.clear();
  impl_->plain.CancelAll();
  if (impl_->secure) impl_->secure->CancelAll();
}

void HttpClient::Poll() {
  impl_->plain.Poll();
  // Checked after the plain poll, so an https request started by one of its callbacks takes its
  // first step in this same call.
  if (impl_->secure) impl_->secure->Poll();
}

std::size_t HttpClient::PendingCount() const { return impl_->routes.size(); }

// --- FakeHttpClient ------------------------------------------------------------------

RequestId FakeHttpClient::Start(std::string method, const std::string& url, const FormFields& fields,
                                Callback callback, const RequestOptions& options) {
  Entry entry;
  entry.request = Request{nextId_++, std::move(method), url, fields, options};
  entry.callback = std::move(callback);
  // history_ keeps each request for good, while entries_ loses it on delivery or cancellation.
  history_.push_back(entry.request);
  entries_.push_back(std::move(entry));
  return entries_.back().request.id;
}

RequestId FakeHttpClient::PostForm(const std::string& url, const FormFields& fields, Callback callback,
                                   const RequestOptions& options) {
  return Start("POST", url, fields, std::move(callback), options);
}

RequestId FakeHttpClient::Get(const std::string& url, Callback callback, const RequestOptions& options) {
  return Start("GET", url, {}, std::move(callback), options);
}

// The pointer holds only until entries_ next grows or shrinks.
FakeHttpClient::Entry* FakeHttpClient::Find(RequestId id) {
  for (auto& entry : entries_) {
    if (entry.request.id == id) return &entry;
  }
  return nullptr;
}

bool FakeHttpClient::Cancel(RequestId id) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->request.id == id) {
      entries_.erase(it);
      return true;
    }
  }
  return false;
}

void FakeHttpClient::CancelAll() { entries_.clear(); }

// Includes answered requests that await Poll, which Pending leaves out: with two requests and one
// answered, this gives 2 and Pending lists 1.
std::size_t FakeHttpClient::PendingCount() const { return entries_.size(); }

std::vector<FakeHttpClient::Request> FakeHttpClient::Pending() const {
  std::vector<Request> out;
  for (const auto& entry : entries_) {
    if (!entry.answered) out.push_back(entry.request);
  }
  return out;
}

// Only stores the answer; the callback waits for Poll. The first answer stands, and a second
// Respond or Fail for the id gives false.
bool FakeHttpClient::Respond(RequestId id, long status, std::string body) {
  Entry* entry = Find(id);
  if (entry == nullptr || entry->answered) return false;
  entry->answered = true;
  entry->response = Response{status, std::move(body), {}};
  return true;
}

bool FakeHttpClient::Fail(RequestId id, std::string error) {
  Entry* entry = Find(id);
  if (entry == nullptr || entry->answered) return false;
  entry->answered = true;
  // An empty text is replaced so that a failure still carries an error.
  entry->response = Response{0, {}, error.empty() ? std::string("transport error") : std::move(error)};
  return true;
}

void FakeHttpClient::Poll() {
  // The ids are fixed before any callback runs, so a request that a callback starts and answers
  // waits for the next Poll.
  std::vector<RequestId> answered;
  for (const auto& entry : entries_) {
    if (entry.answered) answered.push_back(entry.request.id);
  }
  // Looked up one by one, as a callback may cancel a later answer.
  for (RequestId id : answered) {
    Entry* entry = Find(id);
    if (entry == nullptr) continue;
    // Moved out and erased before the call, as the callback may start requests and so reallocate
    // entries_.
    Entry done = std::move(*entry);
    entries_.erase(entries_.begin() + (entry - entries_.data()));
    RunCallback(done.callback, done.response);
  }
}

}  // namespace engine::http
