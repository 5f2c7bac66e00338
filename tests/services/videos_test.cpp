// The game's rewarded videos and the video income boost: what a request means, the audio
// around an ad, the boost's time and its share of the zones' income, and the saved record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/root/Audio.h"
#include "game/save/PersistenceSections.h"
#include "game/models/VexmoorGameStaticModel.h"
#include "kernel/json/Json.h"
#include "kernel/json/JsonSystem.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "services/video/VideoAdSystem.h"
#include "services/videos/Videos.h"
#include "tests/zones/game/GameZoneFakes.h"
#include "tests/zones/game/ZoneUseCaseFakes.h"
#include "zones/game/usecases/ZoneUseCases.h"

namespace zentaro::vexmoor::videos {
namespace {

using engine::ads::eVideoOutcome;

// The game's own music and sound over a silent backend: a test reads what the mixer plays
// and what the preferences keep for the next run.
struct Audio {
  // Both volume parameters are exposed on the mixer before the services are built on it, so
  // Decibels can read them by name from the start.
  explicit Audio(engine::IPreferences& prefs) {
    mixer.ExposeParameter(game::MusicService::VOLUME_ATTRIBUTE, engine::audio::eMixerGroup::Music);
    mixer.ExposeParameter(game::SoundService::VOLUME_ATTRIBUTE, engine::audio::eMixerGroup::Effects);
    music = std::make_unique<game::MusicService>(game::MusicSettings{&mixer, &musicPlayer, {}}, prefs, random, tweens);
    sound = std::make_unique<game::SoundService>(game::SoundSettings{&mixer, &effectsPlayer, {}}, prefs);
  }
  // A read that fails marks the test as failed through EXPECT_TRUE but doesn't stop it; the caller
  // then goes on with whatever db holds, 1 if it was left untouched.
  float Decibels(const char* parameter) const {
    float db = 1.0f;
    EXPECT_TRUE(mixer.GetFloat(parameter, db));
    return db;
  }
  // Both groups must sit at the level of volume 0. One alone isn't enough: music at 0 with effects
  // at 0.25 is a player's own setting, not a silenced run.
  bool Silent() const {
    const float silent = game::VolumeToDecibels(0);
    return Decibels(game::MusicService::VOLUME_ATTRIBUTE) == silent &&
           Decibels(game::SoundService::VOLUME_ATTRIBUTE) == silent;
  }

  // The order of declaration carries the lifetimes: the backend comes before the mixer and the
  // sources built on it, and the two services come last, so they are destroyed first, while
  // everything they were given still exists.
  engine::audio::SilentAudioBackend backend;
  engine::audio::AudioMixer mixer{backend};
  engine::audio::AudioSource musicPlayer{backend, engine::audio::eMixerGroup::Music};
  engine::audio::AudioSource effectsPlayer{backend, engine::audio::eMixerGroup::Effects};
  engine::tween::TweenManager tweens;
  engine::Random random;
  std::unique_ptr<game::MusicService> music;
  std::unique_ptr<game::SoundService> sound;
};

struct FakeNoAds final : IVideosNoAdsService {
  bool owned = false;
  bool HasUnlockedNoAds() override { return owned; }
};

struct FixedNoAdsVisible final : IVideosNoAdsVisibleRepository {
  int value = 3;
  int GetNoAdsVisible() override { return value; }
};

// Counts the calls, not the seconds: an add that grants no time because the boost is at its limit
// still raises added.
struct CountingProfitsListener final : IVideosProfitsEventsListener {
  int added = 0, depleted = 0;
  void OnBonusTimeAdded() override { ++added; }
  void OnBonusTimeDepleted() override { ++depleted; }
};

// Keeps the calls in order, so comparing them with a one-element vector checks both which answer
// came and that it came just once.
struct Heard final : ui::IUIVideosEventsListener {
  std::vector<std::string> calls;
  void OnVideoWatched() override { calls.push_back("watched"); }
  void OnVideoCanceled() override { calls.push_back("canceled"); }
  void OnVideoError() override { calls.push_back("error"); }
};

// A request goes from ui through system to the ad system and its provider, whose network plays
// scripted outcomes, and the end comes back to the listener. The proxy silences and restores the
// audio on the way. Only the no-ads services and the profits listener are fakes.
class VideosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The types are registered first, since the text given to model.Set below is read into them.
    game::models::RegisterModelTypes();
    core::data::GameDataDocument document{&model};
    ASSERT_TRUE(model.Set(core::json::Ref(document),
                          R"({"gameData":{"config":{"config":{"video_ads_enabled":true,"max_daily_video_ads":20,)"
                          R"("video_ad_providers_order":["desktop"]}}}})"));
    // The scene owns both components; the fixture keeps plain pointers to them. They therefore
    // outlive a system that a test resets, and a video can end after its system is gone.
    provider = &scene.CreateObject("Desktop").AddComponent<core::video::AdNetworkVideoProvider>();
    ads = &scene.CreateObject("Ads").AddComponent<core::video::VideoAdSystem>();
    ads->adProviders = {engine::WeakRef<core::video::VideoAdProvider>(provider)};
    // The provider list, the model and the preferences are all in place before Initialize runs.
    ads->SetServices(nullptr, &model, nullptr, nullptr, &prefs);
    ads->Initialize();
    Build(0.5f, 0.5f);
  }
  // The player's volumes as the settings store them, and a game started with them.
  void Build(float musicVolume, float effectsVolume) {
    // A test may call Build again, so the old objects go first, in the reverse of the order they
    // are made: ui points to system, system to proxy, and proxy to the services inside audio.
    ui.reset();
    system.reset();
    proxy.reset();
    audio.reset();
    // The volumes are written before Audio is made, because the services take their starting
    // volumes from the preferences.
    prefs.SetFloat(game::MusicService::VOLUME_ATTRIBUTE, musicVolume);
    prefs.SetFloat(game::SoundService::VOLUME_ATTRIBUTE, effectsVolume);
    audio = std::make_unique<Audio>(prefs);
    proxy = std::make_unique<VideosEventsProxy>(audio->music.get(), audio->sound.get());
    system = std::make_unique<VideosSystem>(
        VideosSystemServices{ads, nullptr, &noAds, &profits, proxy.get(), &noAdsVisible, &prefs});
    ui = std::make_unique<UIVideosService>(system.get());
  }
  // What the player hears now, and what the preferences keep.
  void ExpectVolumes(float musicVolume, float effectsVolume) {
    // The fallback of -1 is no volume a test asks for, so a key that was deleted or never written
    // fails the check instead of passing as 0.
    EXPECT_FLOAT_EQ(prefs.GetFloat(game::MusicService::VOLUME_ATTRIBUTE, -1), musicVolume);
    EXPECT_FLOAT_EQ(prefs.GetFloat(game::SoundService::VOLUME_ATTRIBUTE, -1), effectsVolume);
    EXPECT_FLOAT_EQ(audio->Decibels(game::MusicService::VOLUME_ATTRIBUTE), game::VolumeToDecibels(musicVolume));
    EXPECT_FLOAT_EQ(audio->Decibels(game::SoundService::VOLUME_ATTRIBUTE), game::VolumeToDecibels(effectsVolume));
  }
  // Reads the stored count straight from the preferences, with 0 for a missing key, so deleting
  // the key is enough to start a count afresh.
  int Total() const { return prefs.GetInt(VideosSystem::TOTAL_VIDEOS_WATCHED, 0); }

  // Members are destroyed from the bottom up: ui, system and proxy go before audio, profits and
  // the fakes they point to, and the engine with its scene goes last.
  engine::Engine engine;
  engine::Scene& scene = engine.Scenes().CreateScene("Kernel");
  engine::MemoryPreferences prefs;
  core::json::JsonSystem json;
  engine::MemoryPreferences modelPrefs;
  game::models::VexmoorGameStaticModel model{json, modelPrefs, nullptr};
  core::video::AdNetworkVideoProvider* provider = nullptr;
  core::video::VideoAdSystem* ads = nullptr;
  std::unique_ptr<Audio> audio;
  FakeNoAds noAds;
  FixedNoAdsVisible noAdsVisible;
  CountingProfitsListener profitsListener;
  VideosProfitsService profits{&profitsListener};
  std::unique_ptr<VideosEventsProxy> proxy;
  std::unique_ptr<VideosSystem> system;
  std::unique_ptr<UIVideosService> ui;
};

// Whatever the ad's end, the player's volumes are back as they were, in the mixer and in
// the preferences; a video only silences the run.
TEST_F(VideosTest, AWatchedAdCountsOnceAndAnAdThatFailedDoesNotWhileThePlayersVolumesStay) {
  struct Case {
    eVideoOutcome outcome;
    const char* heard;
    int total;
  };
  // An ad that breaks or has no fill reaches the listener as canceled, the same as one the player
  // closed; none of these outcomes calls OnVideoError. Only REWARD adds to the stored total.
  const Case cases[] = {{eVideoOutcome::REWARD, "watched", 1},
                        {eVideoOutcome::CANCEL, "canceled", 0},
                        {eVideoOutcome::ERROR, "canceled", 0},
                        {eVideoOutcome::NO_FILL, "canceled", 0}};
  struct Volumes {
    float music, effects;
  };
  // The second pair uses two different volumes, so giving the music's volume back to the effects,
  // or the reverse, would show.
  for (Volumes v : {Volumes{0.5f, 0.5f}, Volumes{0.0f, 0.25f}}) {  // 0: the player switched it off
    for (const Case& c : cases) {
      SCOPED_TRACE(c.heard + std::to_string(static_cast<int>(c.outcome)) + " music " + std::to_string(v.music));
      // The preferences outlive Build, so the total left by the case before is deleted by hand;
      // otherwise the count after a second REWARD would be 2.
      Build(v.music, v.effects);
      prefs.DeleteKey(VideosSystem::TOTAL_VIDEOS_WATCHED);
      provider->Network().Script({c.outcome});
      Heard heard;
      // No countdown is set here, so the video ends inside this call and the checks can follow
      // without stepping the engine.
      ui->WatchVideo("BUILD", &heard);
      EXPECT_EQ(heard.calls, std::vector<std::string>{c.heard});
      EXPECT_EQ(Total(), c.total);
      ExpectVolumes(v.music, v.effects);
      // Giving the audio back must not switch on music that the player had switched off: it is
      // still muted after the ad at volume 0, and not muted at 0.5.
      EXPECT_EQ(audio->music->IsMuted(), v.music == 0);
    }
  }
}

// The listener hears the same answer as after a real ad, but nothing was played: the stored total,
// the ad system's own count and the network's count all stay at 0, and the audio isn't touched.
TEST_F(VideosTest, TheNoAdsManagerGivesTheRewardAtOnceWithoutAnAd) {
  noAds.owned = true;
  Heard heard;
  ui->WatchVideo("X2", &heard);
  EXPECT_EQ(heard.calls, std::vector<std::string>{"watched"});
  EXPECT_EQ(Total(), 0);
  EXPECT_EQ(ads->watchedVideos(), 0);
  EXPECT_EQ(provider->Network().VideosShown(), 0);
  EXPECT_FALSE(audio->Silent());
}

TEST_F(VideosTest, ASecondRequestDuringAVideoIsCancelledAndTheFirstKeepsItsListenerAndAudio) {
  // The countdown keeps the first video playing after WatchVideo returns, which leaves room for a
  // second request.
  provider->Network().SetCountdownSeconds(2);
  Heard first, second;
  ui->WatchVideo("X2", &first);
  EXPECT_TRUE(audio->Silent());
  ui->WatchVideo("VIP", &second);
  // The refusal comes at once, before the engine takes a step, and only to the listener of the
  // refused request.
  EXPECT_EQ(second.calls, std::vector<std::string>{"canceled"});
  EXPECT_TRUE(first.calls.empty());
  EXPECT_TRUE(audio->Silent()) << "the first video still plays";
  // 130 frames of 1/60 s are about 2.17 s, just past the 2 s countdown.
  for (int i = 0; i < 130; ++i) engine.Step(1.0f / 60.0f);
  EXPECT_EQ(first.calls, std::vector<std::string>{"watched"});
  ExpectVolumes(0.5f, 0.5f);
  EXPECT_EQ(Total(), 1);
}

// A second start before the first video's end must not take the silence for the player's
// own audio states.
TEST_F(VideosTest, TheAudioStatesAreRememberedOnlyWhenNoVideoIsPending) {
  // Through ui a second request is cancelled while a video plays, so this test makes two starts in
  // a row on the proxy itself. If the second one stored the states again, it would store the
  // silence, and the end would bring back silence instead of 0.5.
  proxy->OnVideoStarted();
  proxy->OnVideoStarted();
  EXPECT_TRUE(audio->Silent());
  proxy->OnVideoWatched(1);
  ExpectVolumes(0.5f, 0.5f);
  proxy->OnVideoWatched(1);  // a stray second end changes nothing
  ExpectVolumes(0.5f, 0.5f);
}

// The silence is never stored: a game killed while its video plays starts with the player's
// volumes.
TEST_F(VideosTest, AGameKilledDuringAVideoStartsWithThePlayersVolumes) {
  // The engine is never stepped in this test, so the video is still playing at every check.
  provider->Network().SetCountdownSeconds(5);
  Heard heard;
  ui->WatchVideo("X2", &heard);
  ASSERT_TRUE(audio->Silent());
  EXPECT_FLOAT_EQ(prefs.GetFloat(game::MusicService::VOLUME_ATTRIBUTE, -1), 0.5f);
  EXPECT_FLOAT_EQ(prefs.GetFloat(game::SoundService::VOLUME_ATTRIBUTE, -1), 0.5f);
  // The second Audio has a mixer and services of its own and shares only the preferences, as a new
  // run of the game would. The first one is still silent beside it.
  Audio nextRun(prefs);
  EXPECT_FALSE(nextRun.Silent());
  EXPECT_FLOAT_EQ(nextRun.music->Volume(), 0.5f);
  EXPECT_FLOAT_EQ(nextRun.sound->Volume(), 0.5f);
  EXPECT_FALSE(nextRun.sound->IsMuted());
}

// A screen closed while its video plays is freed; the video's end must not reach it.
struct ScreenListener final : engine::Component, ui::IUIVideosEventsListener {
  // Points to a counter outside the component, since the component goes with its screen and the
  // test must still read the count afterwards. Each of the three answers raises it, so 0 means
  // that none arrived.
  int* heard = nullptr;
  void OnVideoWatched() override { ++*heard; }
  void OnVideoCanceled() override { ++*heard; }
  void OnVideoError() override { ++*heard; }
};

TEST_F(VideosTest, AScreenFreedWhileItsVideoPlaysHearsNothingAndTheVideoStillCounts) {
  provider->Network().SetCountdownSeconds(1);
  int heard = 0;
  engine::GameObject& screen = scene.CreateObject("Screen");
  auto& listener = screen.AddComponent<ScreenListener>();
  listener.heard = &heard;
  ui->WatchVideo("X2", &listener);
  // The listener's object is destroyed with the video under way. Only the callback is dropped: the
  // video still plays out, is counted, and gives the audio back.
  screen.Destroy();
  // 90 frames are 1.5 s, enough for the 1 s countdown to end.
  for (int i = 0; i < 90; ++i) engine.Step(1.0f / 60.0f);
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(Total(), 1);
  ExpectVolumes(0.5f, 0.5f);
}

// The game is torn down (a restart) while a video plays: the audio comes back at once, and
// the video's late end reaches neither the gone system nor its listener.
TEST_F(VideosTest, AGameThatGoesDuringAVideoGivesTheAudioBackAndIgnoresItsEnd) {
  provider->Network().SetCountdownSeconds(1);
  Heard heard;
  ui->WatchVideo("X2", &heard);
  ASSERT_TRUE(audio->Silent());
  // Dispose restores the volumes by itself; they are checked before the engine takes a single
  // step, so the video's end can't have done it.
  system->Dispose();
  ExpectVolumes(0.5f, 0.5f);
  // ui holds a plain pointer to system, so it goes first.
  ui.reset();
  system.reset();
  // The ad system and the provider still live in the scene, so the countdown runs out here with no
  // system left to receive it. That late end is neither counted nor told, and the volumes stay as
  // Dispose left them.
  for (int i = 0; i < 90; ++i) engine.Step(1.0f / 60.0f);
  EXPECT_TRUE(heard.calls.empty());
  ExpectVolumes(0.5f, 0.5f);
  EXPECT_EQ(Total(), 0);
}

// The threshold is inclusive: with a value of 3, two watched videos hide the offer and three show
// it. Owning the manager then hides it although the total is still 3. Nothing is rebuilt between
// the checks, so each answer comes from the current values.
TEST_F(VideosTest, TheNoAdsOfferShowsFromTheThresholdUntilTheManagerIsOwned) {
  noAdsVisible.value = 3;
  prefs.SetInt(VideosSystem::TOTAL_VIDEOS_WATCHED, 2);
  EXPECT_FALSE(ui->HasNoAdsVisible());
  prefs.SetInt(VideosSystem::TOTAL_VIDEOS_WATCHED, 3);
  EXPECT_TRUE(ui->HasNoAdsVisible());
  noAds.owned = true;
  EXPECT_FALSE(ui->HasNoAdsVisible());
  EXPECT_TRUE(ui->HasNoAds());
}

TEST_F(VideosTest, TheBoostModelReadsLiveValues) {
  // The model is fetched once, before any boost, and the checks after the add read the same
  // object; a copy of the values taken here would still say inactive.
  auto model = ui->GetUIIncomeMultiplierModel();
  ASSERT_NE(model, nullptr);
  EXPECT_FALSE(model->IsActive());
  EXPECT_TRUE(model->AvailableVideo());
  ui->AddVideoProfitTime();
  EXPECT_TRUE(model->IsActive());
  EXPECT_FLOAT_EQ(model->RemainingTime(), 600);
  // Progress is the time left over the limit, not over the time last added: one video gives 600 s
  // of at most 3600 s, a sixth of the bar.
  EXPECT_FLOAT_EQ(model->Progress(), 600.0f / 3600.0f);
  EXPECT_FLOAT_EQ(model->ProfitsPercentage(), 50);
  EXPECT_FLOAT_EQ(model->BonusSecondsPerVideo(), 600);
  // Availability follows what the network would answer next; no video is requested here.
  provider->Network().Script({eVideoOutcome::NO_FILL});
  EXPECT_FALSE(model->AvailableVideo());
}

TEST_F(VideosTest, TheLoadedRecordIsTheOneTheBoostChangesAndTheNextSaveWrites) {
  VideosPersistenceSystem persistence(system.get());
  EXPECT_FLOAT_EQ(persistence.GenerateDefaultPersistentData().profits->remainingTime, 0);
  VideosSystemPersistentData loaded;
  loaded.profits->remainingTime = 100;
  // The record is adopted, not copied: after 40 of the 100 seconds have run, the caller's own
  // loaded record says 60.
  persistence.LoadPersistentData(loaded);
  system->Tick(40);
  EXPECT_FLOAT_EQ(loaded.profits->remainingTime, 60);
  // Compares the pointers, not the contents: the save gets the very record that the boost counts
  // down.
  EXPECT_EQ(persistence.GeneratePersistentData().profits, loaded.profits);

  // Through the save document's section, as the game writes and reads it.
  save::TypedPersistenceSection<VideosSystemPersistentData> section(
      "videos", [&] { return persistence.GenerateDefaultPersistentData(); },
      [&] { return persistence.GeneratePersistentData(); },
      [&](const VideosSystemPersistentData& record) {
        // Loading is done when the call returns, so the task handed back is empty.
        persistence.LoadPersistentData(record);
        return game::GameTaskPtr();
      });
  // The whole text is compared, which fixes the names and the nesting of the saved fields;
  // renaming one would break the reading of records saved before.
  EXPECT_EQ(section.GeneratePersistentData().dump(), R"({"profits":{"remainingTime":60.0}})");
  // 60 seconds were left before this load, so the 0 shows that a null record replaces the running
  // boost and doesn't leave it going.
  section.LoadPersistentData(save::Json::parse(R"({"profits":null})"));
  EXPECT_FLOAT_EQ(profits.GetProfitsRemainingTime(), 0) << "a record without profits has no boost time";
  section.LoadPersistentData(save::Json::parse(R"({"profits":{"remainingTime":1200}})"));
  EXPECT_FLOAT_EQ(profits.GetProfitsBonus(), 0.5f);
}

TEST(VideosProfitsTest, BoostTimeIsCappedRunsDownOnceAndGivesHalfAgainWhileItLasts) {
  CountingProfitsListener listener;
  VideosProfitsService profits(&listener);
  // Six videos of 600 s make exactly the 3600 s limit, so the seventh is the first to be cut.
  for (int i = 0; i < 6; ++i) profits.AddProfitVideoTime();
  EXPECT_FLOAT_EQ(profits.GetProfitsRemainingTime(), 3600);
  profits.AddProfitVideoTime();
  EXPECT_FLOAT_EQ(profits.GetProfitsRemainingTime(), 3600);
  EXPECT_EQ(listener.added, 7) << "the capped add is still told";

  // Without clearing, the next add would stay at the limit and the tick of 595 would leave 3005
  // instead of 5.
  profits.ClearTimeLeft();
  profits.AddProfitVideoTime();
  profits.Tick(595);
  EXPECT_FLOAT_EQ(profits.GetProfitsRemainingTime(), 5);
  // The tick is 2 s longer than what is left; the time stops at 0 and doesn't go to -2.
  profits.Tick(7);
  EXPECT_FLOAT_EQ(profits.GetProfitsRemainingTime(), 0);
  profits.Tick(1);
  profits.Tick(1);
  // One call for the whole test: the ticks after the end don't repeat it, and ClearTimeLeft above
  // wasn't told as a depletion either.
  EXPECT_EQ(listener.depleted, 1);

  struct Case {
    float left;
    float bonus;
  };
  // The bonus doesn't fade with the time: a hundredth of a second gives the same half as a full
  // hour, and only 0 gives nothing.
  for (Case c : {Case{0.01f, 0.5f}, Case{0, 0}, Case{3600, 0.5f}}) {
    auto record = std::make_shared<VideosProfitsPersistentData>();
    record->remainingTime = c.left;
    profits.LoadPersistentData(record);
    EXPECT_FLOAT_EQ(profits.GetProfitsBonus(), c.bonus) << c.left;
  }
  // The same bonus as a whole percentage, 50 for 0.5.
  EXPECT_EQ(profits.GetProfitsBonusPercent(), 50);
  EXPECT_FLOAT_EQ(profits.GetProfitsLimitTime(), 3600);
}

TEST(VideosProfitsTest, TheZonesIncomeBonusGrowsByHalfWhileTheBoostRuns) {
  zones::testing::GameZoneWorld world;
  world.statics.Add("lab", "lab");
  auto* lab = world.Make<zones::domain::LabController>(world.View("LAB_1", "lab"), 1);
  zones::testing::FakeBonuses bonuses;
  // The zone has an income bonus of 0.4 of its own, so its multiplier is 1.4 before any video.
  bonuses.bonuses[{"LAB_1", "INCOME"}] = 0.4f;
  VideosProfitsEventsListener quiet;
  VideosProfitsService profits(&quiet);
  // Only the profits service is given: adding boost time, ticking and reading the bonus have to
  // work with the ads, the proxy and the preferences all null.
  VideosSystem system(VideosSystemServices{nullptr, nullptr, nullptr, &profits, nullptr, nullptr, nullptr});
  zones::usecases::IncomeBonusesUseCases income(&bonuses, &bonuses, &system, &bonuses);

  EXPECT_FLOAT_EQ(income.GetZoneIncomeBonusMultiplier(*lab), 1.4f);
  // The temporary service may go at once, since the added time is kept in profits.
  UIVideosService(&system).AddVideoProfitTime();
  // The half applies to the bonus, not to the whole multiplier: 1 + 0.4 * 1.5 = 1.6, where 1.4 *
  // 1.5 would be 2.1 and adding 0.5 would give 1.9.
  EXPECT_FLOAT_EQ(income.GetZoneIncomeBonusMultiplier(*lab), 1.6f);
  system.Tick(599);
  EXPECT_FLOAT_EQ(income.GetZoneIncomeBonusMultiplier(*lab), 1.6f);
  // 599 + 1 uses up the 600 s of one video, and the multiplier falls back to the zone's own 1.4.
  system.Tick(1);
  EXPECT_FLOAT_EQ(income.GetZoneIncomeBonusMultiplier(*lab), 1.4f);
}

}  // namespace
}  // namespace zentaro::vexmoor::videos
