/*
 * Looks up the player's country, registers or logs in the player, and settles the game data before
 * a login counts as done. CallUserController makes an account call through the factory, fills in
 * language, country and device ids, and sends it. A good reply runs from OnTerminatedOk into
 * ApplyGameData, which takes the cached bundle, downloads it or asks the server for its copy, and
 * ends in Finish or FailWith. CallUserRegister stores the user id and the enciphered install
 * secret that a later CallUserLogin sends.
 */
#include "server/login/Login.h"

#include "kernel/analytics/AnalyticsEvents.h"
#include "kernel/analytics/IAnalyticsProvider.h"
#include "kernel/data/static/GameStaticModel.h"
#include "kernel/json/JsonSystem.h"
#include "kernel/util/Texts.h"
#include "platform/crypto/Crypto.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/text/Localization.h"
#include "server/calls/catalogue/GameCalls.h"
#include "server/errors/ErrorCodes.h"
#include "server/login/Authentication.h"
#include "server/settings/CoreServerSettings.h"
#include "server/time/ServerTimeController.h"
#include "server/user/UserModel.h"

namespace zentaro::core::networking {

// ---- Geo lookup ------------------------------------------------------------------

CallGeoIp::CallGeoIp(engine::IPreferences& preferences, engine::http::IHttpClient* http,
                     analytics::IAnalyticsProvider* analytics, std::string serviceUrl)
    : preferences_(preferences), http_(http), analytics_(analytics), serviceUrl_(std::move(serviceUrl)) {}

// The reply callback captures this, so a request still under way has to be cancelled before the
// object goes.
CallGeoIp::~CallGeoIp() {
  if (http_ && request_) http_->Cancel(request_);
}

// Parses into a fresh result first, so a text that can't be read leaves `out` untouched.
bool CallGeoIp::Read(const std::string& text, GeoIpResult& out) {
  json::JsonSystem jsonSystem;
  GeoIpResult fresh;
  if (!jsonSystem.PopulateObject(text, fresh)) return false;
  out = std::move(fresh);
  return true;
}

// Answers from the stored text when it can be read, and sends the request in either case. A good
// reply then renews the stored text for the next call.
void CallGeoIp::Localize(std::function<void(const GeoIpResult&)> onOk, std::function<void()> onFail) {
  onOk_ = std::move(onOk);
  onFail_ = std::move(onFail);
  // "-" stands for nothing stored, so it is never handed to the parser.
  const std::string cached = preferences_.GetString(kCacheKey, "-");
  // Back to the defaults first: if the stored text can't be read, geoData() gives country "ND" and
  // not the result of an earlier lookup.
  geoData_ = GeoIpResult();
  if (cached != "-" && Read(cached, geoData_)) {
    engine::Log::Info("GEO IP CACHED!");
    auto ok = std::move(onOk_);
    // The caller has its answer by now, so a failure of the refresh below must not reach it as
    // well.
    onFail_ = nullptr;
    if (ok) ok(geoData_);
  }
  engine::Log::Info("#networking# Calling geo ip...");
  // With no service or no client, a made-up reply with status 0 takes the ordinary failure path in
  // OnReply, since only 200 is accepted there.
  if (serviceUrl_.empty() || !http_) {
    OnReply(engine::http::Response{0, {}, "no geo-IP service is configured"});
    return;
  }
  // One lookup at a time: the callbacks of an earlier one were replaced above, so its reply has
  // nobody left to go to.
  if (request_) http_->Cancel(request_);
  request_ = http_->Get(serviceUrl_, [this](const engine::http::Response& response) {
    // Cleared before OnReply, whose callbacks may start another lookup; a finished request must
    // not be cancelled there or in the destructor.
    request_ = 0;
    OnReply(response);
  });
}

// Both callbacks are moved into locals before either runs, so each is used at most once and a
// callback may call Localize again with new ones.
void CallGeoIp::OnReply(const engine::http::Response& response) {
  engine::Log::Info("#networking# Geo ip result: " + response.body);
  auto ok = std::move(onOk_);
  auto fail = std::move(onFail_);
  if (!response.TransportOk() || response.status != 200) {
    if (fail) fail();
    return;
  }
  GeoIpResult fresh;
  if (!Read(response.body, fresh)) {
    if (fail) {
      // The event goes out only when a caller is waiting for the failure; an unreadable reply to a
      // silent refresh is dropped without one.
      if (analytics_)
        analytics_->SendEvent(
            analytics::ErrorEvent("GEOIP_FAILED", analytics::ErrorEvent::ESeverity::Error, "Failed to get Geo IP"));
      fail();
    }
    return;
  }
  // Stored only after it has been parsed, so a bad reply never replaces a good stored text.
  preferences_.SetString(kCacheKey, response.body);
  // With nobody waiting, geoData_ stays as it is and the new text counts from the next Localize.
  if (ok) {
    geoData_ = std::move(fresh);
    ok(geoData_);
  }
}

// ---- Text downloads ---------------------------------------------------------------

struct GenericDownloader::Download {
  std::string url;
  // Counts the request under way too, so it reaches 0 when the last one has failed.
  int triesLeft = 0;
  std::function<void(const std::string&)> onOk;
  std::function<void(long)> onFail;
  // 0 while no request is running; StopEngine cancels only the others.
  engine::http::RequestId request = 0;
};

// Cancels what is running and drops the records without calling onOk or onFail. The callbacks hold
// only weak pointers, so a late reply finds no record and returns.
void GenericDownloader::StopEngine() {
  for (auto& download : downloads_)
    if (http_ && download->request) http_->Cancel(download->request);
  downloads_.clear();
}

// The list keeps the record alive until its answer, its last failure or StopEngine; callers get no
// handle to a single download.
void GenericDownloader::DownloadText(const std::string& url, int tries, float,
                                     std::function<void(const std::string&)> onOk,
                                     std::function<void(long)> onFail) {
  auto download = std::make_shared<Download>();
  download->url = url;
  // At least one request is made, even when `tries` is 0 or negative.
  download->triesLeft = std::max(tries, 1);
  download->onOk = std::move(onOk);
  download->onFail = std::move(onFail);
  if (!http_) {
    // Called before DownloadText returns, so a caller must be ready for onFail at once.
    if (download->onFail) download->onFail(0);
    return;
  }
  // Listed before the first request, because the request itself keeps only a weak pointer.
  downloads_.push_back(download);
  Try(download);
}

// Sends one request and calls itself again after a transport failure while tries are left.
void GenericDownloader::Try(const std::shared_ptr<Download>& download) {
  std::weak_ptr<Download> weak = download;
  download->request = http_->Get(download->url, [this, weak](const engine::http::Response& response) {
    auto d = weak.lock();
    if (!d) return;
    d->request = 0;
    // Only the transport counts here: the body of an error page also reaches onOk, so the caller
    // has to check the text itself.
    if (response.TransportOk()) {
      // Taken off the list before the callback, which may start or stop downloads; `d` keeps the
      // record alive meanwhile.
      std::erase(downloads_, d);
      if (d->onOk) d->onOk(response.body);
      return;
    }
    engine::Log::Error("ERROR DOWNLOADING " + d->url + " Pending retries: " + std::to_string(d->triesLeft));
    // The log line above still counts the request that just failed. With 3 tries it shows 3, 2 and
    // 1; the counter goes to 2, 1 and 0, and onFail follows the third request.
    d->triesLeft -= 1;
    if (d->triesLeft > 0) {
      Try(d);
      return;
    }
    std::erase(downloads_, d);
    if (d->onFail) d->onFail(response.status);
  });
}

// ---- The account calls ------------------------------------------------------------

CallUserRegisterLoginBase::CallUserRegisterLoginBase(const CallServices& services, const LoginCallServices& login,
                                                     std::string path)
    : CallBase(services), login_(login) {
  command = std::move(path);
  ReplyField("session", session);
  ReplyField("time_reference", time_reference);
  ReplyField("gameDataBundle", gameDataBundle);
  ReplyPlayer();
  ReplyDynamicData();
  ReplyGameData();
  ReplyRankingData();
}

// No preferences, nothing stored and a text that can't be deciphered all give an empty string, and
// CallUserLogin then leaves the parameter out.
std::string CallUserRegisterLoginBase::StoredInstallSecret(const LoginCallServices& login) {
  if (!login.preferences) return {};
  const std::string stored = login.preferences->GetString(kInstallSecretKey);
  std::string plain;
  if (stored.empty() || !engine::crypto::StringCipherDecrypt(stored, login.installSecretKey, plain)) return {};
  return plain;
}

// Session and server time are set first, so they are in place if ApplyGameData has to send another
// call. The base class's own success step is not run here: Finish does that once the game data is
// settled.
void CallUserRegisterLoginBase::OnTerminatedOk() {
  if (Services().serverSettings) Services().serverSettings->session(session);
  if (Services().serverTime) Services().serverTime->ServerReferenceTime(time_reference);
  ApplyGameData();
}

// Every path ends in Finish or FailWith, some of them only after a download or a second call.
// Leaving a new path without either would keep the login from ever completing.
void CallUserRegisterLoginBase::ApplyGameData() {
  data::IGameStaticModel* model = login_.staticModel;
  // value() throws on JSON that is not an object, so a reply without a bundle must be caught
  // first; it reads as an empty name.
  const std::string bundleName =
      gameDataBundle.is_object() ? gameDataBundle.value("bundleName", std::string()) : std::string();
  const std::string crc = gameDataBundle.is_object() ? gameDataBundle.value("crc", std::string()) : std::string();
  // No bundle announced, or no model to put it in: the login completes without touching the game
  // data.
  if (!model || bundleName.empty()) {
    Finish();
    return;
  }
  // Shared because the download callback still needs the document after this method has returned.
  auto document = std::make_shared<data::GameDataDocument>(data::GameDataDocument{model});
  if (model->UseBundleInCache(json::Ref(*document), bundleName, crc)) {
    Finish();
    return;
  }
  // The address is joined without a separator, so S3BucketURL has to end with any slash that is
  // needed. Only the bundle name is encoded.
  const std::string base = Services().serverSettings ? Services().serverSettings->S3BucketURL : std::string();
  const std::string url = base + engine::http::UrlEncode(bundleName);
  if (!login_.downloader) {
    FailWith(ErrorCodes::ErrorDownloadingGameData);
    return;
  }
  // The call is kept alive by the download, which outlives the engine's hold on it.
  auto self = std::static_pointer_cast<CallUserRegisterLoginBase>(shared_from_this());
  login_.downloader->DownloadText(
      url, 3, 0.0f,
      [self, document, bundleName, crc, url](const std::string& text) {
        // An error page with a good transport arrives here as well, so the text is not known to be
        // the bundle until the checksum below matches.
        self->login_.staticModel->SetAndSave(json::Ref(*document), bundleName, crc, text);
        // A text that is not the announced bundle was not applied; the game must not start on
        // the data it had before, so the server is asked for the game data instead.
        if (!data::StaticModelCore::MatchesChecksum(text, crc)) {
          self->RefreshGameData(url, "wrong CRC");
          return;
        }
        self->Finish();
      },
      [self, url](long responseCode) { self->RefreshGameData(url, std::to_string(responseCode)); });
}

// No usable bundle from the storage host: the server's own copy, else the login fails.
void CallUserRegisterLoginBase::RefreshGameData(const std::string& url, const std::string& downloadError) {
  // Both callbacks hold `self`, so the login call lives until the refresh has answered.
  auto self = std::static_pointer_cast<CallUserRegisterLoginBase>(shared_from_this());
  // Without a factory, or when it can't make the call, there is no second source and the login
  // fails at once.
  auto refresh = login_.factory ? login_.factory->Create<CallGameDataRefresh>() : nullptr;
  auto fatal = [self, url, downloadError] {
    engine::Log::Error("FATAL ERROR: Unable to download gameData bundle " + url + " error code " + downloadError +
                       " and unable to get from server");
    self->FailWith(ErrorCodes::ErrorDownloadingGameData);
  };
  if (!refresh) {
    fatal();
    return;
  }
  refresh->IdUser(login_.user ? login_.user->id_user : std::string());
  refresh->Call([self](CallBase&) { self->Finish(); }, [fatal](CallBase&) { fatal(); });
}

// FinishedOk runs first, so the user id is stored and the first-session flag set before the base
// class's success step.
void CallUserRegisterLoginBase::Finish() {
  FinishedOk();
  CallBase::OnTerminatedOk();
}

// Without game data the game can't start: the login ends on its failure path with a code the
// login-error popup shows, and can be tried again.
void CallUserRegisterLoginBase::FailWith(int code) {
  // The server's reply was good, so both fields are overwritten; SendAccountCall hands exactly
  // these two to the caller's onFail.
  result = 0;
  errorCode = code;
  OnTerminatedFail();
}

CallUserLogin::CallUserLogin(const CallServices& services, const LoginCallServices& login)
    : CallUserRegisterLoginBase(services, login, "User/Login") {
  ReplyField("first_session_of_day", first_session_of_day);
  ReplyField("chat_history", chat_history);
  // The same local id that CallUserRegister::FinishedOk stores through SetLocalUserId.
  if (login.staticModel) AddParameter("id_user", login.staticModel->LocalUserId());
  // A server that does not know the field ignores it.
  if (const std::string secret = StoredInstallSecret(login); !secret.empty()) AddParameter("install_secret", secret);
}

// Login() here is the base class's accessor for the login services; it sends nothing.
void CallUserLogin::FinishedOk() {
  if (Login().user) Login().user->isfirstSessionOfDay = first_session_of_day;
}

CallUserRegister::CallUserRegister(const CallServices& services, const LoginCallServices& login,
                                   const std::string& device)
    : CallUserRegisterLoginBase(services, login, "User/Register") {
  // A try re-sent after a lost reply must find the player the first one made.
  MarkStateChanging();
  ReplyField("chat_history", chat_history);
  ReplyField("install_secret", install_secret);
  AddParameter("device", device);
}

// Runs once the game data is settled, so a registration that fails on its game data stores neither
// id nor secret.
void CallUserRegister::FinishedOk() {
  UserModel* user = Login().user;
  if (!user) return;
  // The secret goes first: the id's save writes both, and an id stored without its secret
  // could not log in.
  if (Login().preferences) {
    // When the server sends no secret or enciphering fails, the old entry is deleted; left in
    // place, a former user's secret would be sent with the new id.
    std::string stored;
    if (!install_secret.empty() &&
        engine::crypto::StringCipherEncrypt(install_secret, Login().installSecretKey, stored)) {
      Login().preferences->SetString(kInstallSecretKey, stored);
    } else {
      Login().preferences->DeleteKey(kInstallSecretKey);
    }
  }
  // The id is read from the user record, which must already hold the new player's id at this
  // point.
  if (Login().staticModel) Login().staticModel->SetLocalUserId(user->id_user);
  // The new user must survive a crash: a lost id would register yet another user.
  if (Login().preferences) Login().preferences->Save();
  user->isfirstSessionOfDay = true;
}

// ---- The account controller --------------------------------------------------------

CallUserController::CallUserController(IMessageBusGlobalSubscriber* bus, analytics::IAnalyticsProvider* analytics,
                                       CallFactory& factory, IAuthenticationSystem* authentication,
                                       IIdfaProvider* idfa, data::IGameStaticModel* staticModel, UserModel* user)
    : bus_(bus),
      analytics_(analytics),
      factory_(factory),
      authentication_(authentication),
      idfa_(idfa),
      staticModel_(staticModel),
      user_(user) {}

// Falls back to "EN" without a localisation table. A name with no "_" is sent whole.
std::string CallUserController::LanguageParameter() {
  const auto* localization = Texts::Localization();
  std::string code = localization ? engine::text::ToString(localization->CurrentLanguage()) : "EN";
  if (const auto cut = code.find('_'); cut != std::string::npos) code.resize(cut);
  return code;
}

namespace {

// Both account calls carry the language, the country and the device's identifiers; null (and
// onFail) when the factory can't make one.
template <class TCall>
std::shared_ptr<TCall> MakeAccountCall(CallFactory& factory, IIdfaProvider* idfa, const GeoIpResult& geoData,
                                       const ICallUserController::OnFail& onFail) {
  // Each call is used for one request only; a retry by the player makes a new one.
  auto call = factory.Create<TCall>();
  if (!call) {
    if (onFail) onFail(0, ErrorCodes::UnexpectedException);
    return nullptr;
  }
  call->lang(CallUserController::LanguageParameter());
  // Without a successful lookup this is the default "ND", not an empty string.
  call->country(geoData.geoplugin_countryCode);
  // Without a provider neither id is sent.
  if (idfa) {
    call->IDFA(idfa->GetIDFA());
    call->IDFV(idfa->GetIDFV());
  }
  return call;
}

// Success: what the call adds first, then onOk, then EventUserLoaded; failure: the codes.
void SendAccountCall(CallBase& call, std::function<void()> first, ICallUserController::OnOk onOk,
                     ICallUserController::OnFail onFail, IMessageBusGlobalSubscriber* bus) {
  // The callbacks are captured by value, since the reply comes after this function has returned.
  // The bus is told last, so listeners to EventUserLoaded run after the caller's onOk.
  call.Call(
      [first, onOk, bus](CallBase&) {
        if (first) first();
        if (onOk) onOk();
        if (bus) bus->Notify(EventUserLoaded());
      },
      [onFail](CallBase& c) {
        if (onFail) onFail(c.result, c.errorCode);
      });
}

}  // namespace

// Differs from Login in two ways: it can link a social account, and it reports the starting
// resources before onOk runs.
void CallUserController::Register(OnOk onOk, OnFail onFail, const GeoIpResult& geoData) {
  auto call = MakeAccountCall<CallUserRegister>(factory_, idfa_, geoData, onFail);
  if (!call) return;
  if (authentication_ && authentication_->IsAuthenticated()) {
    // Being authenticated is not enough: without a user id, neither social parameter is sent.
    if (auto id = authentication_->GetUserId()) {
      call->socialNetworkId(*id);
      call->socialNetwork(GetSolcialNetwork());
    }
  }
  // The callback uses this controller, so it must still exist when the reply comes.
  SendAccountCall(*call, [this] { SendRegistrationAnalytics(); }, std::move(onOk), std::move(onFail), bus_);
}

// When no call could be made, MakeAccountCall has already told onFail, so nothing is left to do.
void CallUserController::Login(OnOk onOk, OnFail onFail, const GeoIpResult& geoData) {
  auto call = MakeAccountCall<CallUserLogin>(factory_, idfa_, geoData, onFail);
  if (call) SendAccountCall(*call, nullptr, std::move(onOk), std::move(onFail), bus_);
}

namespace {

// Sends the call, or fails at once when the factory can't make one.
template <class TCall, class Set>
void SendChange(CallFactory& factory, Set set, std::function<void()> first, ICallUserController::OnOk onOk,
                CallUserController::OnCallFail onFail) {
  // `set` runs before this function returns, which is why the callers below may capture their
  // arguments by reference. `first` and the two callbacks run later and must own what they use.
  auto call = factory.Create<TCall>();
  if (!call) {
    if (onFail) onFail(ErrorCodes::UnexpectedException);
    return;
  }
  set(*call);
  call->Call(
      [first = std::move(first), onOk = std::move(onOk)](CallBase&) {
        if (first) first();
        if (onOk) onOk();
      },
      [onFail = std::move(onFail)](CallBase& c) {
        if (onFail) onFail(c.errorCode);
      });
}

}  // namespace

void CallUserController::ChangeNick(const std::string& nick, OnOk onOk, OnCallFail onFail) {
  SendChange<CallUpdateNick>(
      factory_, [&nick](CallUpdateNick& call) { call.Nick(nick); }, nullptr, std::move(onOk), std::move(onFail));
}

// The analytics event is sent only after the server has accepted the change, and before onOk.
void CallUserController::ChangeAvatar(const std::string& avatar, OnOk onOk, OnCallFail onFail) {
  SendChange<CallChangeAvatar>(
      factory_, [&avatar](CallChangeAvatar& call) { call.Avatar(avatar); },
      [provider = analytics_] {
        if (provider) provider->SendEvent(analytics::DesignEvent("PLAYER:AVATAR_CHANGE", {}, {}));
      },
      std::move(onOk), std::move(onFail));
}

void CallUserController::FillWarehouse(const std::string& resource, float percentage, OnOk onOk, OnCallFail onFail) {
  SendChange<CallUserFillWarehouse>(
      factory_,
      [&](CallUserFillWarehouse& call) {
        call.Resource(resource);
        call.Percentage(percentage);
      },
      nullptr, std::move(onOk), std::move(onFail));
}

void CallUserController::ConvertResource(const std::string& resource, int32_t amount, OnOk onOk, OnCallFail onFail) {
  SendChange<CallUserConvertResource>(
      factory_,
      [&](CallUserConvertResource& call) {
        call.Resource(resource);
        call.Amount(amount);
      },
      nullptr, std::move(onOk), std::move(onFail));
}

// Sends one event for each resource the new player holds, then the registration event. With
// amounts of 500, 0 and 20 that makes three events: 500, 20 and the registration.
void CallUserController::SendRegistrationAnalytics() {
  if (!analytics_) return;
  if (staticModel_ && user_) {
    for (const std::string& id : staticModel_->Resources()) {
      // A resource the player has no entry for, or less than 1 of, is left out.
      const auto* amount = user_->resources().Find(id);
      if (!amount || amount->Value() < 1) continue;
      analytics_->SendEvent(analytics::ResourceEvent(analytics::ResourceEvent::EType::Addition, "START", "START",
                                                     static_cast<float>(amount->Value()), id));
    }
  }
  // Sent even without a model or a user record, when no starting resources can be listed.
  analytics_->SendEvent(analytics::CompleteRegistrationEvent());
}

}  // namespace zentaro::core::networking
