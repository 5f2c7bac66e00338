/*
 * Splits a login into parts that meet through interfaces. A GeoIpResult is passed into
 * ICallUserController, whose implementation asks CallFactory for an account call; LoginCallCreator
 * answers by giving both sets of services to a make function. The two account calls share
 * CallUserRegisterLoginBase, which handles session, time and game data and leaves only FinishedOk
 * to them. The raw pointers and references to services are borrowed, so their owners must outlive
 * the objects here.
 */
#pragma once
// Login, registration and session: the geo lookup, the text downloader, the two account calls
// and their reply handling, and the account controller that sends them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "kernel/bus/MessageBus.h"
#include "kernel/json/Json.h"
#include "kernel/json/JsonInstances.h"
#include "platform/http/HttpClient.h"
#include "server/calls/CallBase.h"
#include "server/calls/CallFactory.h"

namespace engine {
class IPreferences;
}
namespace zentaro::core::data {
class IGameStaticModel;
}
namespace zentaro::core::analytics {
class IAnalyticsProvider;
}

namespace zentaro::core::networking {

// These are used only through pointers up to their definitions, so declarations are enough;
// IIdfaProvider is defined further down.
class IAuthenticationSystem;
class IIdfaProvider;
class UserModel;

// Posted once a login or registration has been fully applied.
struct EventUserLoaded : IMessageBusEvent {};

// ---- Geo lookup ------------------------------------------------------------------

struct GeoIpResult {
  // The member names are also the JSON keys listed in Describe; the values are all kept as text,
  // the coordinates included.
  std::string geoplugin_request;
  std::string geoplugin_status;
  std::string geoplugin_credit;
  std::string geoplugin_city;
  std::string geoplugin_region;
  std::string geoplugin_areaCode;
  std::string geoplugin_dmaCode;
  // The account calls send this as the country, so "ND" is what the server gets when no lookup has
  // succeeded.
  std::string geoplugin_countryCode = "ND";
  std::string geoplugin_countryName = "No disp";
  std::string geoplugin_continentCode = "ND";
  std::string geoplugin_latitude;
  std::string geoplugin_longitude;
  std::string geoplugin_regionCode;
  std::string geoplugin_regionName;
  std::string geoplugin_currencyCode;
  std::string geoplugin_currencySymbol;
  std::string geoplugin_currencySymbol_UTF8;
  std::string geoplugin_currencyConverter;

  // Lists the fields for the JSON code; the body stands at the end of this header.
  template <class M>
  static void Describe(M& m);
};

class ICallGeoIp {
 public:
  virtual ~ICallGeoIp() = default;
  // The defaults until a lookup has delivered something. The reference stays tied to the object,
  // and its contents change with later lookups.
  virtual const GeoIpResult& geoData() const = 0;
  // onOk may run before Localize returns, when a stored result can be read.
  virtual void Localize(std::function<void(const GeoIpResult&)> onOk, std::function<void()> onFail) = 0;
};

// Keeps one pair of callbacks and one request, so a second Localize replaces the first.
class CallGeoIp final : public ICallGeoIp {
 public:
  // The preferences entry that holds the service's last readable reply, as raw text.
  static constexpr const char* kCacheKey = "geoip_data";

  // An empty address makes every refresh fail at once (no lookup service configured).
  CallGeoIp(engine::IPreferences& preferences, engine::http::IHttpClient* http,
            analytics::IAnalyticsProvider* analytics, std::string serviceUrl);
  ~CallGeoIp() override;

  const GeoIpResult& geoData() const override { return geoData_; }
  void Localize(std::function<void(const GeoIpResult&)> onOk, std::function<void()> onFail) override;

 private:
  // Takes the real replies and also the made-up one used when no service is configured.
  void OnReply(const engine::http::Response& response);
  static bool Read(const std::string& text, GeoIpResult& out);

  engine::IPreferences& preferences_;
  // May be null; a lookup then fails as it does with an empty address.
  engine::http::IHttpClient* http_;
  analytics::IAnalyticsProvider* analytics_;
  std::string serviceUrl_;
  // Holds the last result delivered to a caller, which can be older than the text in the
  // preferences.
  GeoIpResult geoData_;
  std::function<void(const GeoIpResult&)> onOk_;
  std::function<void()> onFail_;
  // 0 when no request is running, so nothing is there to cancel.
  engine::http::RequestId request_ = 0;
};

// ---- Text downloads ---------------------------------------------------------------

class IGenericDownloader {
 public:
  virtual ~IGenericDownloader() = default;
  virtual void InitEngine() = 0;
  // Drops the downloads under way without calling their callbacks.
  virtual void StopEngine() = 0;
  // Tries follow each other without a pause (`seconds` is not used); any HTTP status counts
  // as an answer; after the last failed try onFail gets the response code.
  virtual void DownloadText(const std::string& url, int tries, float seconds, std::function<void(const std::string&)> onOk,
                            std::function<void(long responseCode)> onFail) = 0;
};

// Downloads run side by side, each with its own record and count of tries.
class GenericDownloader final : public IGenericDownloader {
 public:
  explicit GenericDownloader(engine::http::IHttpClient* http) : http_(http) {}
  // Replies must not arrive at a destroyed downloader, so everything still running is cancelled.
  ~GenericDownloader() override { StopEngine(); }

  // Nothing to prepare: a download can be started as soon as the object is made.
  void InitEngine() override {}
  void StopEngine() override;
  void DownloadText(const std::string& url, int tries, float seconds, std::function<void(const std::string&)> onOk,
                    std::function<void(long responseCode)> onFail) override;

 private:
  // Defined in Login.cpp; the list here needs only shared pointers to it.
  struct Download;
  void Try(const std::shared_ptr<Download>& download);

  engine::http::IHttpClient* http_;
  // The lasting owner of each record. Removing one from the list makes its pending reply a no-op.
  std::vector<std::shared_ptr<Download>> downloads_;
};

// ---- The account calls ------------------------------------------------------------

// What the account calls need beyond every call's services.
struct LoginCallServices {
  // Each pointer may be null, and the account calls check before use. Without a model the game
  // data step is skipped; without preferences no secret is kept.
  data::IGameStaticModel* staticModel = nullptr;
  IGenericDownloader* downloader = nullptr;
  CallFactory* factory = nullptr;
  UserModel* user = nullptr;
  engine::IPreferences* preferences = nullptr;
  // Enciphers the install secret the server hands out, so it is not kept in the clear.
  std::string installSecretKey;
};

class CallUserRegisterLoginBase : public CallBase {
 public:
  // The entry holds the enciphered text; StoredInstallSecret gives the plain one.
  static constexpr const char* kInstallSecretKey = "lpis";

  std::string session;
  int64_t time_reference = 0;
  // Stays null when the reply has no bundle. Only "bundleName" and "crc" are read from it.
  nlohmann::ordered_json gameDataBundle;

  // The stored install secret, deciphered; empty when there is none.
  static std::string StoredInstallSecret(const LoginCallServices& login);

 protected:
  CallUserRegisterLoginBase(const CallServices& services, const LoginCallServices& login, std::string path);
  // A good reply is not yet a finished login: the game data may still have to be fetched.
  void OnTerminatedOk() override;
  // The hook for what a derived call does once the game data is settled; it runs before the base
  // class's success step and not at all on failure.
  virtual void FinishedOk() {}

  const LoginCallServices& Login() const { return login_; }

 private:
  // Picks the source of the game data: the cache, then a download, then RefreshGameData.
  void ApplyGameData();
  // `downloadError` is used only for the log, as a response code or as "wrong CRC".
  void RefreshGameData(const std::string& url, const std::string& downloadError);
  void Finish();
  // Turns a reply that succeeded into a failed call with the given code.
  void FailWith(int errorCode);

  // A copy of the pointers and the key, so the call does not depend on the struct it was made
  // from.
  LoginCallServices login_;
};

// For a player already known on this device: the id and, if there is one, the install secret are
// added in the constructor, the rest through the setters before the call is sent.
class CallUserLogin final : public CallUserRegisterLoginBase {
 public:
  static constexpr std::string_view ClassName = "CallUserLogin";
  CallUserLogin(const CallServices& services, const LoginCallServices& login);
  void lang(const std::string& value) { AddParameter("lang", value); }
  void country(const std::string& value) { AddParameter("country", value); }
  void IDFA(const std::string& value) { AddParameter("IDFA", value); }
  void IDFV(const std::string& value) { AddParameter("IDFV", value); }
  void chats(const std::vector<std::string>& value) { AddParameter("chats", value); }

  // Copied to the user record by FinishedOk.
  bool first_session_of_day = false;
  nlohmann::ordered_json chat_history;

 protected:
  void FinishedOk() override;
};

class CallUserRegister final : public CallUserRegisterLoginBase {
 public:
  static constexpr std::string_view ClassName = "CallUserRegister";
  // Marks the call as state-changing, because a repeated registration must not make a second
  // player.
  CallUserRegister(const CallServices& services, const LoginCallServices& login, const std::string& device);
  void lang(const std::string& value) { AddParameter("lang", value); }
  void country(const std::string& value) { AddParameter("country", value); }
  void IDFA(const std::string& value) { AddParameter("IDFA", value); }
  void IDFV(const std::string& value) { AddParameter("IDFV", value); }
  void socialNetworkId(const std::string& value) { AddParameter("socialNetworkId", value); }
  void socialNetwork(const std::string& value) { AddParameter("socialNetwork", value); }
  void chats(const std::vector<std::string>& value) { AddParameter("chats", value); }
  // Sent as the words "True" and "False", not as a JSON boolean.
  void debug(bool value) { AddParameter("debug", value ? "True" : "False"); }

  nlohmann::ordered_json chat_history;
  // The server's per-install secret, kept (enciphered) beside the user id.
  std::string install_secret;

 protected:
  // Stores the secret before the id and then saves, so the next start can log in as this player.
  void FinishedOk() override;
};

// Builds the account calls with both sets of services; registers with the factory like any
// call creator.
template <class T>
class LoginCallCreator final : public ICallCreator {
 public:
  using MakeCall = std::function<std::shared_ptr<T>(const CallServices&, const LoginCallServices&)>;
  // The two sets of services are kept by reference and must outlive the creator. Values changed in
  // them later are seen by the calls made after that.
  LoginCallCreator(CallFactory& factory, const CallServices& services, const LoginCallServices& login, MakeCall make)
      : factory_(factory), services_(services), login_(login), make_(std::move(make)) {
    // The factory is given this very object under T's type. The members are already set here, so a
    // call could be made from now on.
    factory_.Add(typeid(T), T::ClassName, *this, false);
  }
  // Takes the entry out again, so the factory is not left with a creator that is gone.
  ~LoginCallCreator() override { factory_.Remove(typeid(T), *this); }
  // A copy would not be the object the factory knows, and its destructor would call Remove for the
  // same type.
  LoginCallCreator(const LoginCallCreator&) = delete;
  LoginCallCreator& operator=(const LoginCallCreator&) = delete;
  std::shared_ptr<CallBase> CreateCall() override { return make_(services_, login_); }

 private:
  CallFactory& factory_;
  const CallServices& services_;
  const LoginCallServices& login_;
  MakeCall make_;
};

// ---- The account controller --------------------------------------------------------

class ICallUserController {
 public:
  using OnOk = std::function<void()>;
  using OnFail = std::function<void(int result, int errorCode)>;
  virtual ~ICallUserController() = default;
  // Exactly one of the two callbacks is meant to report the outcome; onFail can run before the
  // method returns, with result 0, when no call could be made.
  virtual void Register(OnOk onOk, OnFail onFail, const GeoIpResult& geoData) = 0;
  virtual void Login(OnOk onOk, OnFail onFail, const GeoIpResult& geoData) = 0;
};

// The advertising id and the device id every login and registration sends.
class IIdfaProvider {
 public:
  virtual ~IIdfaProvider() = default;
  virtual std::string GetIDFA() = 0;
  virtual std::string GetIDFV() = 0;
};

// Holds no state of its own between calls; each method makes a new call and hands the callbacks
// on.
class CallUserController final : public ICallUserController {
 public:
  // Only the factory is required. Without a bus, analytics, authentication or id provider, the
  // step that needs it is left out.
  CallUserController(IMessageBusGlobalSubscriber* bus, analytics::IAnalyticsProvider* analytics, CallFactory& factory,
                     IAuthenticationSystem* authentication, IIdfaProvider* idfa, data::IGameStaticModel* staticModel,
                     UserModel* user);

  void Register(OnOk onOk, OnFail onFail, const GeoIpResult& geoData) override;
  void Login(OnOk onOk, OnFail onFail, const GeoIpResult& geoData) override;
  // Names the network that goes with the id from the authentication system; Register sends the two
  // together or not at all.
  std::string GetSolcialNetwork() const { return "GooglePlay"; }

  // Account changes the game itself never asks for; each sends one call and reports onOk()
  // or onFail(errorCode).
  using OnCallFail = std::function<void(int errorCode)>;
  void ChangeNick(const std::string& nick, OnOk onOk, OnCallFail onFail);
  void ChangeAvatar(const std::string& avatar, OnOk onOk, OnCallFail onFail);
  void FillWarehouse(const std::string& resource, float percentage, OnOk onOk, OnCallFail onFail);
  void ConvertResource(const std::string& resource, int32_t amount, OnOk onOk, OnCallFail onFail);

  // The localisation table's language as its name, cut before the first "_" ("PT_BR" -> "PT").
  static std::string LanguageParameter();

 private:
  // Runs after a successful registration, before the caller's onOk.
  void SendRegistrationAnalytics();

  IMessageBusGlobalSubscriber* bus_;
  analytics::IAnalyticsProvider* analytics_;
  CallFactory& factory_;
  IAuthenticationSystem* authentication_;
  IIdfaProvider* idfa_;
  data::IGameStaticModel* staticModel_;
  UserModel* user_;
};

// A template, so its body has to be visible wherever it is instantiated.
template <class M>
void GeoIpResult::Describe(M& m) {
  // Each line ties a JSON key to its member. A field added to the struct needs a line here too, or
  // it keeps its default and is not filled from a reply.
  m.Field("geoplugin_request", &GeoIpResult::geoplugin_request);
  m.Field("geoplugin_status", &GeoIpResult::geoplugin_status);
  m.Field("geoplugin_credit", &GeoIpResult::geoplugin_credit);
  m.Field("geoplugin_city", &GeoIpResult::geoplugin_city);
  m.Field("geoplugin_region", &GeoIpResult::geoplugin_region);
  m.Field("geoplugin_areaCode", &GeoIpResult::geoplugin_areaCode);
  m.Field("geoplugin_dmaCode", &GeoIpResult::geoplugin_dmaCode);
  m.Field("geoplugin_countryCode", &GeoIpResult::geoplugin_countryCode);
  m.Field("geoplugin_countryName", &GeoIpResult::geoplugin_countryName);
  m.Field("geoplugin_continentCode", &GeoIpResult::geoplugin_continentCode);
  m.Field("geoplugin_latitude", &GeoIpResult::geoplugin_latitude);
  m.Field("geoplugin_longitude", &GeoIpResult::geoplugin_longitude);
  m.Field("geoplugin_regionCode", &GeoIpResult::geoplugin_regionCode);
  m.Field("geoplugin_regionName", &GeoIpResult::geoplugin_regionName);
  m.Field("geoplugin_currencyCode", &GeoIpResult::geoplugin_currencyCode);
  m.Field("geoplugin_currencySymbol", &GeoIpResult::geoplugin_currencySymbol);
  m.Field("geoplugin_currencySymbol_UTF8", &GeoIpResult::geoplugin_currencySymbol_UTF8);
  m.Field("geoplugin_currencyConverter", &GeoIpResult::geoplugin_currencyConverter);
}

}  // namespace zentaro::core::networking

// Read and written by one copy, in LoginJson.cpp.
VEXMOOR_JSON_EXTERN(zentaro::core::networking::GeoIpResult);
