/*
 * Sends server calls as signed form posts, tries again when no reply comes, and turns each outcome
 * into a result on the call and an event on the bus. A new call is either sent at once or left
 * with the scheduler. The HTTP callback only stores the response in its Exchange; Update later
 * finishes that exchange and starts the next queued call, so it has to run regularly, after
 * InitEngine. FinishExchange separates missing replies, which use up a try, from received ones,
 * which are read once and not asked for again.
 */
#include "server/net/WebCallJsonEngine.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "platform/json/JsonLimits.h"
#include "platform/log/Log.h"
#include "server/calls/CallBase.h"
#include "server/errors/ErrorCodes.h"
#include "server/net/IWebCallScheduler.h"
#include "server/net/WebCallEvents.h"
#include "server/security/ISecuritySigner.h"
#include "server/settings/CoreServerSettings.h"

namespace zentaro::core::networking {
namespace {

// Returns a view into the given text, which must outlive it. " {a}\n" gives "{a}", and text of
// nothing but white space gives an empty view.
std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\f\v";
  const auto first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kSpace);
  return text.substr(first, last - first + 1);
}

// The reader's message without the text it last read, which may be a piece of a session.
std::string ReaderMessage(const nlohmann::json::exception& e) {
  // For example, "syntax error; last read: 'abc'" is cut to "syntax error". A message without that
  // part stays whole.
  std::string message = e.what();
  if (const auto cut = message.find("; last read"); cut != std::string::npos) message.resize(cut);
  return message;
}

// Runs a step of failure handling; whatever it throws (a failure callback, say) is logged and
// ends the exchange, never the send loop.
template <typename Step>
void Guarded(const CallBase& call, Step&& step) {
  try {
    step();
  } catch (const std::exception& e) {
    engine::Log::Exception("#networking# Handling the reply of " + call.command + " failed: " + e.what());
  } catch (...) {
    engine::Log::Exception("#networking# Handling the reply of " + call.command + " failed");
  }
}

// Parts of a millisecond are dropped: 2.5 becomes 2500 ms, 0.0015 becomes 1 ms.
std::chrono::milliseconds Milliseconds(double seconds) {
  return std::chrono::milliseconds(static_cast<long long>(seconds * 1000.0));
}

}  // namespace

// One try of one call. A retry gets a new Exchange around the same CallBase. Once done is set, the
// response is final and no request is left to cancel.
struct WebCallJsonEngine::Exchange {
  std::shared_ptr<CallBase> call;
  engine::http::RequestId request = 0;
  bool done = false;
  double deadline = 0;
  engine::http::Response response;
};

WebCallJsonEngine::WebCallJsonEngine(IWebCallScheduler& scheduler, ISecuritySigner& signer,
                                     CoreServerSettings& settings, IMessageBusGlobalSubscriber& bus,
                                     engine::http::IHttpClient& http, const engine::IClock* clock)
    : scheduler_(scheduler),
      signer_(signer),
      settings_(settings),
      bus_(bus),
      http_(http),
      clock_(clock ? clock : &steadyClock_) {}

WebCallJsonEngine::~WebCallJsonEngine() {
  if (current_) Drop(*current_);
  for (auto& exchange : immediate_) Drop(*exchange);
}

// Gives the call its full number of tries. Retries go straight to Dispatch instead, since passing
// through here would refill the count and they would never end.
void WebCallJsonEngine::AddNewCall(std::shared_ptr<CallBase> call) {
  if (!call) return;
  call->leftTries = kTries;
  Dispatch(std::move(call));
}

void WebCallJsonEngine::InitEngine() { running_ = true; }

// Abandons the waiting calls and those in flight. The queue is drained call by call because Clear
// alone would drop calls without Abandon.
void WebCallJsonEngine::Stop() {
  waitingTry_ = 0;
  while (auto call = scheduler_.GetNextCallToProcess()) call->Abandon();
  scheduler_.Clear();
  if (current_) Drop(*current_);
  current_.reset();
  for (auto& exchange : immediate_) Drop(*exchange);
  immediate_.clear();
  running_ = false;
  // Stop ends the calls, not the engine: it is ready for new ones as soon as this returns.
  InitEngine();
}

void WebCallJsonEngine::Drop(Exchange& exchange) {
  if (!exchange.done) http_.Cancel(exchange.request);
  exchange.call->Abandon();
}

// Takes both first tries and retries. A retried call that isn't PRIORITY_NOW is queued again, so
// other calls may be sent before its next try.
void WebCallJsonEngine::Dispatch(std::shared_ptr<CallBase> call) {
  if (call->priority() == ePriority::PRIORITY_NOW) {
    immediate_.push_back(StartExchange(std::move(call)));
    return;
  }
  scheduler_.AddRequest(std::move(call));
}

// Enforces the time limit on the engine's own clock, beside the timeout given to the HTTP client.
// A request started at 100 with a limit of 10 expires once the clock reads 110. The response is
// replaced by an error, so the call goes the way of a failed transport.
void WebCallJsonEngine::ExpireIfLate(Exchange& exchange) {
  if (exchange.done || clock_->Now() < exchange.deadline) return;
  http_.Cancel(exchange.request);
  exchange.response = {};
  exchange.response.error = "no reply within " + std::to_string(static_cast<int>(settings_.requestTimeoutSeconds)) + " s";
  exchange.done = true;
}

void WebCallJsonEngine::Update() {
  if (!running_) return;
  // Calls of PRIORITY_NOW run beside the send loop.
  for (size_t i = 0; i < immediate_.size();) {
    ExpireIfLate(*immediate_[i]);
    if (!immediate_[i]->done) {
      ++i;
      continue;
    }
    // Taken out of the list before it is finished, because a retry or a callback may add to
    // immediate_ or clear it meanwhile. The index stays put, as the next exchange has moved into
    // this place.
    auto exchange = std::move(immediate_[i]);
    immediate_.erase(immediate_.begin() + static_cast<std::ptrdiff_t>(i));
    FinishExchange(*exchange);
  }
  // One queued call in flight at a time, and a frame between the end of one exchange and the
  // start of the next.
  if (current_) {
    ExpireIfLate(*current_);
    if (!current_->done) return;
    // Moving it out leaves current_ empty while the callbacks run, so a Stop called from one of
    // them doesn't abandon the call being finished.
    auto exchange = std::move(current_);
    FinishExchange(*exchange);
    return;
  }
  if (auto call = scheduler_.GetNextCallToProcess()) current_ = StartExchange(std::move(call));
}

std::shared_ptr<WebCallJsonEngine::Exchange> WebCallJsonEngine::StartExchange(std::shared_ptr<CallBase> call) {
  auto exchange = std::make_shared<Exchange>();
  exchange->call = call;
  // A parameter that is not valid UTF-8 goes out with its bad bytes replaced (U+FFFD) rather
  // than making the call vanish without a callback.
  const std::string data = call->callParameters.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  // The signature covers exactly the string sent as "data"; writing the parameters out a second
  // time in another form would break the match.
  const std::string signature = signer_.Sign(data);
  std::string_view command = call->command;
  // "/user/login" becomes "user/login". The command is then appended to the base as it is, so a
  // slash between the two has to come from serverURL.
  if (!command.empty() && command.front() == '/') command.remove_prefix(1);
  const std::string base = settings_.serverURL();
  bus_.Notify(CallStartedEvent(call));
  // Number of the running try, counted from 1: a full leftTries gives 1, one fewer gives 2.
  waitingTry_ = kTries - call->leftTries + 1;
  if (base.empty()) {
    // No address can be built: a failure of every try, without a request.
    exchange->done = true;
    exchange->response.error = "no server address";
    // OnTransportFailure takes one off, which makes 0, so the call fails at once instead of being
    // dispatched again.
    call->leftTries = 1;
    return exchange;
  }
  const std::string url = base + std::string(command);
  engine::Log::Info("#networking# Sending " + url);
  engine::http::RequestOptions options;
  options.connectTimeout = Milliseconds(settings_.connectTimeoutSeconds);
  options.totalTimeout = Milliseconds(settings_.requestTimeoutSeconds);
  exchange->deadline = clock_->Now() + settings_.requestTimeoutSeconds;
  // Held weakly so that a response arriving after Drop finds nothing to write to.
  std::weak_ptr<Exchange> weak = exchange;
  exchange->request = http_.PostForm(
      url, {{"data", data}, {"data2", signature}},
      [weak](const engine::http::Response& response) {
        if (auto alive = weak.lock()) {
          alive->response = response;
          alive->done = true;
        }
      },
      options);
  return exchange;
}

void WebCallJsonEngine::FinishExchange(Exchange& exchange) {
  if (!exchange.response.TransportOk()) {
    OnTransportFailure(exchange.call, exchange.response);
    return;
  }
  // A reply ends the waiting. After a failed transport the number is kept until the last try has
  // failed.
  waitingTry_ = 0;
  OnReply(exchange.call, exchange.response);
}

// With leftTries at 2 the count drops to 1 and the call is dispatched again; at 1 it drops to 0
// and the call ends with ConnectionError. The event follows ProcessResult, so it is not posted if
// a callback throws.
void WebCallJsonEngine::OnTransportFailure(const std::shared_ptr<CallBase>& call,
                                           const engine::http::Response& response) {
  engine::Log::Warning("#networking# " + call->command + ": no reply (" + response.error + ") on try " +
                       std::to_string(kTries - call->leftTries + 1) + " of " + std::to_string(kTries));
  Guarded(*call, [&] {
    call->leftTries -= 1;
    if (call->leftTries > 0) {
      Dispatch(call);
      return;
    }
    waitingTry_ = 0;
    call->result = 0;
    call->errorCode = ErrorCodes::ConnectionError;
    call->ProcessResult();
    bus_.Notify(CallServerErrorEvent(call, std::to_string(ErrorCodes::ConnectionError), ErrorCodes::ConnectionError,
                                     response.body));
  });
}

// Reading and handling have separate try blocks, so a JSON exception thrown by a callback isn't
// mistaken for an unreadable reply. In the first block the JSON exception must be caught before
// std::exception, its base class.
void WebCallJsonEngine::OnReply(const std::shared_ptr<CallBase>& call, const engine::http::Response& response) {
  const std::string& reply = response.body;
  try {
    // Nothing walks a reply nested deeper than the limit: copying or writing it would
    // exhaust the stack.
    if (!engine::json_limits::WithinDepth(reply)) {
      OnUnreadableReply(call, response, engine::json_limits::TooDeepMessage());
      return;
    }
    call->PopulateFromReply(nlohmann::ordered_json::parse(reply));
    // An error status with a readable reply is the server's own answer: said, then read as any.
    if (response.status >= 400)
      engine::Log::Warning("#networking# " + call->command + ": the server answered HTTP " +
                           std::to_string(response.status));
  } catch (const nlohmann::json::exception& e) {
    OnUnreadableReply(call, response, ReaderMessage(e));
    return;
  } catch (const std::exception& e) {
    OnClientError(call, reply, e.what());
    return;
  }
  try {
    call->ProcessResult();
    if (IsServerReplyError(*call)) {
      bus_.Notify(CallServerErrorEvent(call, std::to_string(call->errorCode), call->errorCode, reply));
    } else {
      bus_.Notify(CallSuccessEvent(call, reply));
    }
  } catch (const std::exception& e) {
    OnClientError(call, reply, e.what());
  } catch (...) {
    OnClientError(call, reply, "unknown exception");
  }
}

// Text that starts with a brace was meant as a reply, so a cut-off "{" counts as a client error.
// Other text is judged by its content: a web page gives ProxyError, while an empty body or plain
// text gives ConnectionError. None of these is tried again.
void WebCallJsonEngine::OnUnreadableReply(const std::shared_ptr<CallBase>& call,
                                          const engine::http::Response& response, const std::string& what) {
  const std::string& reply = response.body;
  const std::string_view trimmed = Trim(reply);
  if (!trimmed.empty() && trimmed.front() == '{') {
    OnClientError(call, reply, what);
    return;
  }
  // A server that answered, but not with a reply: not a refused connection.
  engine::Log::Warning("#networking# " + call->command + ": the server answered HTTP " + std::to_string(response.status) +
                       (IsProxyError(reply) ? " with a web page" : trimmed.empty() ? " with nothing" : " with text that is no reply"));
  Guarded(*call, [&] {
    if (IsProxyError(reply)) {
      call->errorCode = ErrorCodes::ProxyError;
      bus_.Notify(CallProxyErrorEvent(call));
    } else {
      call->errorCode = ErrorCodes::ConnectionError;
      bus_.Notify(CallServerErrorEvent(call, std::to_string(ErrorCodes::ConnectionError),
                                       ErrorCodes::ConnectionError, reply));
    }
    call->result = 0;
    call->ProcessResult();
  });
}

// Ends a call whose reply came but could not be used. The event is posted before ProcessResult, so
// a callback that throws can't hold it back.
void WebCallJsonEngine::OnClientError(const std::shared_ptr<CallBase>& call, const std::string& reply,
                                      const std::string& what) {
  Guarded(*call, [&] {
    engine::Log::Error("#networking# Client failed to process reply for call " + call->command + ": " + what);
    bus_.Notify(CallClientErrorEvent(what, call, reply));
    call->result = 0;
    // A call whose success callback failed has ended already; it doesn't also fail.
    call->ProcessResult();
  });
}

// Both signs are needed: a result other than RESULT_OK and a code that stands for an error. A
// result that isn't OK but carries a no-error code is therefore reported as CallSuccessEvent.
bool WebCallJsonEngine::IsServerReplyError(const CallBase& call) {
  if (call.result == static_cast<int32_t>(eResult::RESULT_OK)) return false;
  return !IsNoErrorCode(call.errorCode);
}

// The tag is looked for anywhere in the text, since a page may have a doctype or a comment before
// it.
bool WebCallJsonEngine::IsProxyError(std::string_view replyText) {
  const std::string_view trimmed = Trim(replyText);
  return trimmed.find("<html") != std::string_view::npos || trimmed.find("<HTML") != std::string_view::npos;
}

}  // namespace zentaro::core::networking
