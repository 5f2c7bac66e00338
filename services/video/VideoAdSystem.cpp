/*
 * Runs rewarded video ads: the system decides whether a video may be shown, picks a provider, and
 * turns the provider's reports into analytics, a daily count and an answer to the caller. Control
 * goes down through `ShowVideo` and `PreloadVideo` to the providers and comes back through the
 * callbacks installed by `Initialize`, sometimes before the downward call has returned. The state
 * both directions share is the pair of flags for a video in progress, the stored caller callbacks
 * and the watched count kept in the preferences. `Initialize` has to run first, since it wires the
 * callbacks and reads the provider order. Small tasks at the end drive initialising, preloading
 * and disposing.
 */
#include "services/video/VideoAdSystem.h"

#include <algorithm>
#include <cctype>
#include <ctime>

#include "kernel/KernelComponents.h"
#include "kernel/analytics/IAnalyticsProvider.h"
#include "kernel/data/static/GameStaticModel.h"
#include "kernel/bus/MessageBus.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "server/time/ServerTimeController.h"
#include "server/user/UserModel.h"
#include "services/video/VideoBusEvents.h"

namespace zentaro::core::video {
namespace {

using analytics::VideoAdEvent;

constexpr const char* kTag = "#Video# ";

// One table serves both directions, id to text and text to id, so a provider added here is known
// to `ProviderName` and `ParseProvider` together.
constexpr std::pair<EProvider, const char*> kProviderNames[] = {
    {EProvider::None, "None"},           {EProvider::NETWORK_1, "NETWORK_1"}, {EProvider::NETWORK_2, "NETWORK_2"},
    {EProvider::NETWORK_3, "NETWORK_3"}, {EProvider::NETWORK_4, "NETWORK_4"}, {EProvider::NETWORK_5, "NETWORK_5"},
    {EProvider::DESKTOP, "DESKTOP"},     {EProvider::MaxServiceId, "MaxServiceId"},
};

std::optional<EProvider> ExactProvider(const std::string& name) {
  for (const auto& [id, text] : kProviderNames)
    if (name == text) return id;
  return std::nullopt;
}

// The cast to unsigned char is required: `toupper` and `tolower` are undefined for negative
// values, which a plain char holds for non-ASCII bytes on some platforms.
std::string Cased(std::string text, bool upper) {
  for (char& c : text)
    c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c)) : std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Breaks seconds since the epoch into a UTC calendar date, so the day changes at the same moment
// whatever the device's time zone. `gmtime_r` writes to the local struct rather than to a shared
// static one.
std::tm UtcDate(int64_t seconds) {
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm date{};
  gmtime_r(&t, &date);
  return date;
}

void Info(const std::string& text) { engine::Log::Info(kTag + text); }

}  // namespace

// An id outside the table comes back as its number, so logs and analytics still get a usable text.
std::string ProviderName(EProvider provider) {
  for (const auto& [id, text] : kProviderNames)
    if (id == provider) return text;
  return std::to_string(static_cast<int32_t>(provider));
}

// Tries the name as written, then in upper case, then in lower case. "desktop" misses at first,
// becomes "DESKTOP" and matches. A name that fits none of the three gives `MaxServiceId`, which
// `VideoAdSystem::Initialize` treats as unknown and leaves out of the order.
EProvider ParseProvider(const std::string& name) {
  if (auto p = ExactProvider(name)) return *p;
  if (auto p = ExactProvider(Cased(name, true))) return *p;
  if (auto p = ExactProvider(Cased(name, false))) return *p;
  return EProvider::MaxServiceId;
}

// ---- providers ----

void VideoAdProvider::SetCallbacks(Action received, Action notReceived, FinishedAction finished, Action canceled,
                                   Action failed, Action offerwallOpened, Action offerwallClosed) {
  // Replaces all seven callbacks at once; passing an empty one switches that report off, provided
  // the provider checks it before calling.
  OnVideoReceivedAction = std::move(received);
  OnVideoNotReceivedAction = std::move(notReceived);
  OnVideoFinishedAction = std::move(finished);
  OnVideoCanceledAction = std::move(canceled);
  OnVideoPlaybackFailed = std::move(failed);
  OnOfferwallOpened = std::move(offerwallOpened);
  OnOfferwallClosed = std::move(offerwallClosed);
}

// The switch has no default, so a code outside the enum falls through to the return below and is
// reported as its decimal number.
std::string ErrorName(int code) {
  switch (static_cast<EError>(code)) {
    case EError::VideoNotLoaded: return "VideoNotLoaded";
    case EError::NoInternetConnection: return "NoInternetConnection";
    case EError::ServerResponseFailed: return "ServerResponseFailed";
    case EError::DailyCapReached: return "DailyCapReached";
    case EError::NoAdsToShow: return "NoAdsToShow";
    case EError::PlacementCapReached: return "PlacementCapReached";
  }
  return std::to_string(code);
}

AdNetworkVideoProvider::AdNetworkVideoProvider() { adProvider_ = EProvider::DESKTOP; }

// The subscription's lambda holds `this` and the feed is shared, so it must be dropped here or a
// later impression would call into a destroyed provider. Zero means not subscribed, which is what
// `Dispose` leaves behind.
AdNetworkVideoProvider::~AdNetworkVideoProvider() {
  if (impressions_) engine::ads::ImpressionDataFeed::Default().Unsubscribe(impressions_);
}

// Each service is optional: whatever can't be resolved is expected to be null, and the methods
// below check before using it.
void AdNetworkVideoProvider::Inject(engine::Injector& injector) {
  SetServices(injector.TryResolve<AdNetworkSettings>(), injector.TryResolve<analytics::IAnalyticsProvider>(),
              injector.TryResolve<IMessageBus>(), injector.TryResolve<engine::device::IAdvertisingIdClient>(),
              injector.TryResolve<engine::IPreferences>());
}

void AdNetworkVideoProvider::SetServices(const AdNetworkSettings* settings, analytics::IAnalyticsProvider* analytics,
                                         IMessageBus* bus, engine::device::IAdvertisingIdClient* advertising,
                                         engine::IPreferences* preferences) {
  settings_ = settings;
  analytics_ = analytics;
  bus_ = bus;
  advertising_ = advertising;
  preferences_ = preferences;
}

// Without settings the name comes from a default-constructed `AdNetworkSettings`, so analytics
// events still carry the default network name.
std::string AdNetworkVideoProvider::NetworkName() const {
  return settings_ ? settings_->networkName : AdNetworkSettings().networkName;
}

void AdNetworkVideoProvider::SendVideoEvent(const std::string& name, std::vector<std::string> categories) const {
  if (analytics_) analytics_->SendEvent(analytics::DesignEvent(name, {}, std::move(categories)));
}

template <class Message>
void AdNetworkVideoProvider::Post(const Message& message) const {
  if (bus_) bus_->Notify(message);
}

// Either source is enough: the last availability report, or what the network says right now.
bool AdNetworkVideoProvider::IsVideoAvailable() const { return available_ || network_.IsAvailable(); }

// Does nothing when already initialised, so reports aren't wired twice; `Dispose` clears the flag
// and allows a new start.
void AdNetworkVideoProvider::Initialize() {
  if (initialized_) return;
  adProvider_ = EProvider::DESKTOP;
  network_.SetOverlayParent(&GetGameObject());
  namespace events = zentaro::video::events;
  // The lambdas below copy this list, so the network name in their events is the one read here,
  // even if the settings change afterwards.
  const std::vector<std::string> video = {"Video", NetworkName(), "Rewarded Video"};
  engine::ads::RewardedVideoReports reports;
  reports.started = [this, video] {
    SendVideoEvent("Started", video);
    Post(events::StartedVideo("Video"));
    Info("Video started");
  };
  reports.opened = [this, video] {
    SendVideoEvent("Opened", video);
    Post(events::StartedVideo("Rewarded Video"));
    Info("Video opened");
  };
  reports.ended = [this, video] {
    SendVideoEvent("Ended", video);
    Post(events::EndedVideo());
    Info("Video ended");
  };
  reports.rewarded = [this, video] {
    SendVideoEvent("Rewarded", video);
    Post(events::RewardedVideo());
    Info("Video rewarded");
    // Only remembered here; the caller learns of the reward when the closed report passes this
    // flag on. A reward therefore has to arrive before the close: rewarded then closed gives
    // finished with true, closed alone gives finished with false.
    rewarded_ = true;
  };
  reports.closed = [this, video] {
    SendVideoEvent("Closed", video);
    Post(events::ClosedVideo("Rewarded Video"));
    Info("Video closed");
    // Closing counts as finishing, with or without a reward. This call leads to
    // `VideoAdSystem::OnFinished`, which raises the daily count and answers whoever asked for the
    // video.
    if (OnVideoFinishedAction) OnVideoFinishedAction(ProviderName(AdProvider()), rewarded_);
  };
  reports.availabilityChanged = [this](bool available) {
    available_ = available;
    Info(std::string("Video availability changed: ") + (available ? "True" : "False"));
    if (available) {
      SendVideoEvent("Received", {"Videos", NetworkName(), "Rewarded Video"});
      if (OnVideoReceivedAction) OnVideoReceivedAction();
    } else if (OnVideoNotReceivedAction) {
      OnVideoNotReceivedAction();
    }
  };
  reports.showFailed = [this](int code) { OnShowFailed(code); };
  // The reports go in before the network is initialised, so an availability change raised while it
  // starts isn't lost.
  network_.SetReports(std::move(reports));
  if (!impressions_)
    impressions_ = engine::ads::ImpressionDataFeed::Default().Subscribe(
        [this](const engine::ads::ImpressionData& data) { OnImpression(data); });
  // The app key is configuration: handed to the network, never logged.
  network_.Initialize(settings_ ? settings_->gameId() : std::string(), network_.UserId());
  Info("Ad network initialised");
  initialized_ = true;
}

// The system's callback comes last because it starts the next preload and answers the caller; by
// then this failure has already been recorded and announced on the bus.
void AdNetworkVideoProvider::OnShowFailed(int code) {
  const std::string name = ErrorName(code);
  SendVideoEvent(name, {"Video", NetworkName(), "Rewarded Video", "Failed"});
  Post(zentaro::video::events::FailedVideo());
  engine::Log::Warning(std::string(kTag) + "Video failed to show: " + name);
  if (OnVideoPlaybackFailed) OnVideoPlaybackFailed();
}

void AdNetworkVideoProvider::OnImpression(const engine::ads::ImpressionData& data) {
  // A report without a value has no revenue to tell.
  if (!data.revenue || !analytics_) return;
  // The device's ids go out only with the player's consent to tracking.
  engine::device::AdvertisingIdInfo info;
  // The order of the conditions matters: `info` is filled by the call, so its fields are read only
  // after that call has succeeded. `preferences_` belongs to the test because the next lines
  // dereference it to get the device identifier.
  const bool consented = advertising_ && advertising_->GetAdvertisingIdInfo(info) && !info.limitAdTracking &&
                         !info.id.empty() && preferences_;
  // Both ids are real or both are `kNoTrackingId`; one is not sent without the other.
  const std::string idfa = consented ? info.id : kNoTrackingId;
  const std::string idfv = consented ? engine::device::DeviceUniqueIdentifier(*preferences_) : kNoTrackingId;
  analytics_->SendEvent(
      analytics::AdWatchEvent("ad_watch", "USD", *data.revenue, data.precision, data.adNetwork, data.country, idfa, idfv));
  // The same impression goes out as a second event, which carries the ad unit and instance and no
  // device ids.
  analytics_->SendEvent(analytics::AdImpressionEvent("ad_impression", NetworkName(), data.adNetwork, data.adUnit,
                                                     data.instanceId, "USD", *data.revenue));
}

void AdNetworkVideoProvider::Dispose() {
  if (!initialized_) return;
  // Empty reports replace the lambdas that hold `this`, so the network can't call back after
  // disposal.
  network_.SetReports({});
  if (impressions_) engine::ads::ImpressionDataFeed::Default().Unsubscribe(impressions_);
  impressions_ = 0;
  initialized_ = false;
}

// Answers before returning, with exactly one of the two callbacks if it is set. The system must
// therefore have stored its own caller's callback before calling this.
void AdNetworkVideoProvider::PreloadVideo() {
  Info("Ad network preloads by itself");
  // The stand-in loads at once: say what it has now.
  const bool available = network_.IsAvailable();
  available_ = available;
  if (available && OnVideoReceivedAction) OnVideoReceivedAction();
  if (!available && OnVideoNotReceivedAction) OnVideoNotReceivedAction();
}

bool AdNetworkVideoProvider::ShowVideo() {
  if (!network_.IsAvailable()) {
    // The network reports the missing video (VideoNotLoaded) through its show-failed path.
    network_.Show();
    return false;
  }
  // Cleared before each show, otherwise a reward from the previous video would be credited to this
  // one if it is closed early.
  rewarded_ = false;
  network_.Show();
  return true;
}

void AdNetworkVideoProvider::Update(float deltaTime) { network_.Tick(deltaTime); }

// ---- the system ----

void VideoAdSystem::Inject(engine::Injector& injector) {
  SetServices(injector.TryResolve<networking::UserModel>(), injector.TryResolve<data::IGameStaticModel>(),
              injector.TryResolve<networking::ServerTimeController>(),
              injector.TryResolve<analytics::IAnalyticsProvider>(), injector.TryResolve<engine::IPreferences>());
}

void VideoAdSystem::SetServices(networking::UserModel* user, data::IGameStaticModel* staticModel,
                                networking::ServerTimeController* serverTime,
                                analytics::IAnalyticsProvider* analytics, engine::IPreferences* preferences) {
  user_ = user;
  staticModel_ = staticModel;
  serverTime_ = serverTime;
  analytics_ = analytics;
  preferences_ = preferences;
}

// A missing static model or configuration counts as ads switched off.
bool VideoAdSystem::VideoAdsEnabled() const {
  const auto* config = staticModel_ ? staticModel_->GetConfiguration() : nullptr;
  return config && config->video_ads_enabled;
}

// Without a configuration the limit is 0, and since the test is "watched >= limit", 0 >= 0 already
// blocks every video.
int VideoAdSystem::MaxDailyVideoAds() const {
  const auto* config = staticModel_ ? staticModel_->GetConfiguration() : nullptr;
  return config ? config->max_daily_video_ads : 0;
}

int VideoAdSystem::watchedVideos() const { return preferences_ ? preferences_->GetInt(KEY_WATCHED_VIDEOS, 0) : 0; }

void VideoAdSystem::SetWatchedVideos(int count) {
  if (preferences_) preferences_->SetInt(KEY_WATCHED_VIDEOS, count);
}

void VideoAdSystem::Send(const analytics::IEvent& e) const {
  if (analytics_) analytics_->SendEvent(e);
}

// Callers may pass an empty callback, as the preloads after a video do with `nullptr`; calling an
// empty `std::function` would throw.
void VideoAdSystem::Answer_(const Answer& answer, bool value) {
  if (answer) answer(value);
}

void VideoAdSystem::Initialize() {
  Info("Video system initializating...");
  showingVideo_ = false;
  videoOpen_ = false;

  // Server time is preferred, so changing the device clock doesn't move the daily limit; the
  // device clock is used only when there is no time controller.
  const int64_t now = serverTime_ ? serverTime_->GetServerTimestamp() : static_cast<int64_t>(std::time(nullptr));
  if (preferences_) {
    // On the first run the current time is stored as the reset date, so the comparison below finds
    // the same day and leaves the count alone.
    if (!preferences_->HasKey(KEY_LAST_WATCHED_VIDEOS_RESET_DATE))
      preferences_->SetInt(KEY_LAST_WATCHED_VIDEOS_RESET_DATE, static_cast<int>(now));
    const std::tm reset = UtcDate(preferences_->GetInt(KEY_LAST_WATCHED_VIDEOS_RESET_DATE, 0));
    const std::tm today = UtcDate(now);
    // Compares calendar days, not elapsed time. A stored 86399 is day 0 of 1970 and a current
    // 86400 is day 1, so the count is reset after one second. The year is compared too, because
    // the day number repeats each year.
    if (reset.tm_yday != today.tm_yday || reset.tm_year != today.tm_year) {
      preferences_->SetInt(KEY_LAST_WATCHED_VIDEOS_RESET_DATE, static_cast<int>(now));
      SetWatchedVideos(0);
    }
  }

  // Cleared first so that a second initialisation doesn't append the order twice. Unknown names
  // are skipped; if none remain, the list is empty and `ShowVideo` falls back to the order of the
  // slots.
  providersOrder_.clear();
  if (const auto* config = staticModel_ ? staticModel_->GetConfiguration() : nullptr)
    for (const std::string& name : config->video_ad_providers_order)
      if (EProvider id = ParseProvider(name); id != EProvider::MaxServiceId) providersOrder_.push_back(id);

  for (const auto& slot : adProviders) {
    VideoAdProvider* provider = slot.Get();
    if (!provider) continue;
    provider->SetUserId(user_ ? user_->id_user : std::string());
    // Callbacks are set before the provider's own `Initialize`, because it may report availability
    // while starting.
    provider->SetCallbacks([this] { OnReceived(); }, [this] { OnNotReceived(); },
                           [this](const std::string& id, bool rewarded) { OnFinished(id, rewarded); },
                           [this] { OnCanceled(); }, [this] { OnFailed(); }, [this] { OnOfferwallOpened(); },
                           [this] { OnOfferwallClosed(); });
    provider->Initialize();
  }
  Info("Video system initialization DONE.");
}

void VideoAdSystem::Dispose() {
  Info("Video system disposing...");
  for (const auto& slot : adProviders)
    if (VideoAdProvider* provider = slot.Get()) provider->Dispose();
  Info("Video system dispose DONE.");
}

// With a limit of 5, the fifth watched video closes the day: 4 >= 5 is false, 5 >= 5 is true.
bool VideoAdSystem::IsMaxWatchedVideosReached() const { return watchedVideos() >= MaxDailyVideoAds(); }

bool VideoAdSystem::IsVideoAvailable() const {
  if (IsMaxWatchedVideosReached()) return false;
  for (const auto& slot : adProviders)
    if (VideoAdProvider* provider = slot.Get(); provider && provider->IsVideoAvailable()) return true;
  return false;
}

void VideoAdSystem::PreloadVideo(Answer onVideoReceived) {
  Info("Preloading video.");
  if (!VideoAdsEnabled()) {
    Info("Canceling video preload. Video Ads are disabled in the config file.");
    Answer_(onVideoReceived, false);
    return;
  }
  // Starts a new round of replies. The two values let `OnReceived` and `OnNotReceived` send a
  // single analytics event per round, however many providers answer.
  providerTracked_ = false;
  providerReplies_ = 0;
  if (IsMaxWatchedVideosReached()) {
    Info("Unable to preload videos. Max videos reached.");
    Answer_(onVideoReceived, false);
    return;
  }
  // Stored before the loop because a provider may reply from inside its `PreloadVideo`, as the one
  // above does.
  videoReceivedCallback_ = std::move(onVideoReceived);
  Info("Trying to preload videos for each provider.");
  for (const auto& slot : adProviders)
    if (VideoAdProvider* provider = slot.Get()) provider->PreloadVideo();
}

void VideoAdSystem::ShowVideo(const std::string& context, Answer onVideoShown) {
  Info("Trying to show video");
  if (!VideoAdsEnabled()) {
    Info("Canceling visualization. Video Ads are disabled in the config file.");
    Answer_(onVideoShown, false);
    return;
  }
  if (IsMaxWatchedVideosReached()) {
    Info("Canceling visualization. Max videos reached as configured in the config file.");
    Send(VideoAdEvent(VideoAdEvent::VIDEO_AD_EVENT_ACTION::MaxVideos, context));
    Answer_(onVideoShown, false);
    return;
  }
  context_ = context;
  if (showingVideo_) {
    Info("Canceling visualization. Already showing a video.");
    Answer_(onVideoShown, false);
    return;
  }
  // Both flags and the callback are set before any provider is asked, since a provider may report
  // failure from inside `ShowVideo`. `TakeOpenVideo` would otherwise ignore that report, and there
  // would be no callback to answer.
  showingVideo_ = true;
  videoOpen_ = true;
  videoShownCallback_ = std::move(onVideoShown);

  Info(providersOrder_.empty() ? "Showing video in default order." : "Showing video in server order.");
  bool accepted = false;
  for (VideoAdProvider* provider : ProvidersInOrder(true)) {
    // A provider that refused through its failure report has answered the request already.
    if (!showingVideo_) return;
    // The first provider to accept ends the search; its reports then finish the request.
    if ((accepted = provider->ShowVideo())) break;
  }
  // No provider took it and none answered through its failure report: the request ends here,
  // answered, so the next one is not refused as "already showing".
  if (!accepted && showingVideo_) {
    Info("No provider could show a video.");
    showingVideo_ = false;
    videoOpen_ = false;
    AnswerShown(false);
  }
}

// Follows the server's order, and within one id the order of the slots. With slots DESKTOP,
// NETWORK_1 and the order NETWORK_1, DESKTOP, the result is NETWORK_1 then DESKTOP. Providers the
// server doesn't name are left out. When there is no server order, videos pass true and get the
// slot order, while offerwalls pass false and get nothing.
std::vector<VideoAdProvider*> VideoAdSystem::ProvidersInOrder(bool sceneOrderWhenNone) const {
  std::vector<VideoAdProvider*> providers;
  if (providersOrder_.empty()) {
    if (sceneOrderWhenNone)
      for (const auto& slot : adProviders)
        if (VideoAdProvider* provider = slot.Get()) providers.push_back(provider);
    return providers;
  }
  for (EProvider id : providersOrder_)
    for (const auto& slot : adProviders)
      if (VideoAdProvider* provider = slot.Get(); provider && provider->AdProvider() == id) providers.push_back(provider);
  return providers;
}

// The member is emptied before the callback runs, so the request is answered once, and a callback
// that calls `ShowVideo` again can store a new one without it being wiped. The explicit `nullptr`
// is needed because a moved-from `std::function` isn't guaranteed to be empty.
void VideoAdSystem::AnswerShown(bool value) {
  Answer callback = std::move(videoShownCallback_);
  videoShownCallback_ = nullptr;
  Answer_(callback, value);
}

void VideoAdSystem::OnReceived() {
  Info("Received new video.");
  ++providerReplies_;
  showingVideo_ = false;
  // Only the first provider with a video sends the event; setting the flag also stops
  // `OnNotReceived` from reporting "no videos" in this round.
  if (!providerTracked_) {
    providerTracked_ = true;
    Send(VideoAdEvent(VideoAdEvent::VIDEO_AD_EVENT_ACTION::Available));
  }
  // Taken out before it is called, so further replies in the round find no callback and the caller
  // hears back once.
  if (videoReceivedCallback_) {
    Answer callback = std::move(videoReceivedCallback_);
    videoReceivedCallback_ = nullptr;
    callback(true);
  }
}

void VideoAdSystem::OnNotReceived() {
  Info("Recived NO new video.");
  ++providerReplies_;
  // "No videos" is sent only when the replies have reached the number of slots and none brought a
  // video. With two slots, two refusals send it; one refusal and one video don't.
  if (providerReplies_ == static_cast<int>(adProviders.size()) && !providerTracked_) {
    providerTracked_ = true;
    Send(VideoAdEvent(VideoAdEvent::VIDEO_AD_EVENT_ACTION::NoVideos));
  }
  if (videoReceivedCallback_) {
    Answer callback = std::move(videoReceivedCallback_);
    videoReceivedCallback_ = nullptr;
    callback(false);
  }
}

// Lets one end report through per shown video: the first finished, cancelled or failed report
// closes it, and a repeat is logged and dropped, so nothing is counted or answered twice. This
// needs a flag apart from `showingVideo_`, which a received report also clears, possibly while a
// video is still open.
bool VideoAdSystem::TakeOpenVideo(const char* report) {
  if (videoOpen_) {
    videoOpen_ = false;
    return true;
  }
  engine::Log::Warning(kTag + std::string("A ") + report + " report came for no video shown; it is ignored");
  return false;
}

void VideoAdSystem::OnFinished(const std::string& providerId, bool rewarded) {
  if (!TakeOpenVideo("finished")) return;
  Info(std::string("Video has finished. Rewarded: ") + (rewarded ? "True" : "False"));
  showingVideo_ = false;
  Send(VideoAdEvent(VideoAdEvent::VIDEO_AD_EVENT_ACTION::Saw, context_, providerId));
  // Raised before the preload below, which checks the limit: with a limit of 5 and 4 watched, the
  // count becomes 5 and no provider is asked for another video. A video closed without a reward
  // counts too.
  SetWatchedVideos(watchedVideos() + 1);
  Info("Preloading the next video after finishing one.");
  PreloadVideo(nullptr);
  // Answered last, when the flags, count and preload are done, so the callback can request another
  // video at once.
  AnswerShown(rewarded);
}

// Same path as a finished video, except that the watched count stays as it is and the answer is
// always false.
void VideoAdSystem::OnCanceled() {
  if (!TakeOpenVideo("cancelled")) return;
  Info("Video has been canceled by the user.");
  showingVideo_ = false;
  Send(VideoAdEvent(VideoAdEvent::VIDEO_AD_EVENT_ACTION::Cancelled, context_));
  Info("Preloading the next video after canceling one.");
  PreloadVideo(nullptr);
  AnswerShown(false);
}

// Sends no analytics event from here and leaves the count alone, so a failed show doesn't use up
// one of the day's videos.
void VideoAdSystem::OnFailed() {
  if (!TakeOpenVideo("failed")) return;
  Info("Video failed to be shown.");
  showingVideo_ = false;
  Info("Preloading the next video after failing to show the previous one.");
  PreloadVideo(nullptr);
  AnswerShown(false);
}

// Returns true at the first provider that opens its offerwall. The callbacks are stored before
// asking, so an opened report raised during the call reaches them. Unlike the video callbacks they
// aren't cleared after use; the next call replaces them.
bool VideoAdSystem::ShowOfferwall(std::function<void()> onOfferwallOpened, std::function<void()> onOfferwallClosed) {
  offerwallOpenedCallback_ = std::move(onOfferwallOpened);
  offerwallClosedCallback_ = std::move(onOfferwallClosed);
  for (VideoAdProvider* provider : ProvidersInOrder(false))
    if (provider->ShowOfferWall()) return true;
  return false;
}

bool VideoAdSystem::IsOfferwallAvailable() const {
  for (VideoAdProvider* provider : ProvidersInOrder(false))
    if (provider->IsOfferwallAvailable()) return true;
  return false;
}

void VideoAdSystem::OnOfferwallOpened() {
  Info("Offerwall opened");
  Send(analytics::DesignEvent("OfferwallOpened", {}, {"Offerwall"}));
  if (offerwallOpenedCallback_) offerwallOpenedCallback_();
}

void VideoAdSystem::OnOfferwallClosed() {
  Info("Offerwall closed");
  Send(analytics::DesignEvent("OfferwallClosed", {}, {"Offerwall"}));
  if (offerwallClosedCallback_) offerwallClosedCallback_();
}

// ---- installer and tasks ----

void DIVideoAdInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<AdNetworkSettings>().FromInstance(&settings);
  // An unset reference leaves the system unbound; the tasks below allow for that and complete
  // without doing anything.
  if (VideoAdSystem* system = videoAdSystem.Get()) container.Bind<VideoAdSystem>().FromInstance(system);
}

void VideoAdTask::Inject(engine::Injector& injector) {
  Task::Inject(injector);
  system_ = injector.TryResolve<VideoAdSystem>();
}

void TaskInitVideoAds::DoStart() {
  if (system_) system_->Initialize();
  // Completes with or without a system, so whatever waits for this task isn't held up when there
  // are no video ads.
  Complete();
}

// Tells a callback still stored in the system that this task is gone.
TaskPreloadVideoAd::~TaskPreloadVideoAd() { *alive_ = false; }

void TaskPreloadVideoAd::DoStart() {
  if (!system_) {
    Complete();
    return;
  }
  // The system may hold this lambda longer than the task lives, so it keeps its own copy of
  // `alive_` and checks it before touching `this`. The answer's value is ignored: having no video
  // completes the task just as having one does. `IsCompleted` guards against completing twice.
  system_->PreloadVideo([this, alive = alive_](bool) {
    if (*alive && !IsCompleted()) Complete();
  });
}

void TaskStopVideoAds::DoStart() {
  if (system_) system_->Dispose();
  Complete();
}

void RegisterVideoAdComponents(engine::ComponentRegistry& registry) {
  registry.Register<VideoAdSystem>("VideoAdSystem", [](VideoAdSystem& system, const engine::FieldReader& f) {
    // The order of the references in this field is the order in which providers are tried when the
    // server gives none.
    system.adProviders = f.Refs<VideoAdProvider>("adProviders");
  });
  // Registered without a field reader: its settings and services arrive through `Inject`.
  registry.Register<AdNetworkVideoProvider>("AdNetworkVideoProvider");
  registry.Register<DIVideoAdInstaller>("DIVideoAdInstaller", [](DIVideoAdInstaller& installer, const engine::FieldReader& f) {
    f.Read("androidGameId", installer.settings.androidGameId);
    f.Read("iosGameId", installer.settings.iosGameId);
    f.Read("networkName", installer.settings.networkName);
    installer.videoAdSystem = f.Ref<VideoAdSystem>("videoAdSystem");
  });
  RegisterTask<TaskInitVideoAds>(registry, "TaskInitVideoAds");
  RegisterTask<TaskPreloadVideoAd>(registry, "TaskPreloadVideoAd");
  RegisterTask<TaskStopVideoAds>(registry, "TaskStopVideoAds");
}

}  // namespace zentaro::core::video
