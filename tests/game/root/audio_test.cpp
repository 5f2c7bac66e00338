/*
 * Exercises the music and sound services against a silent backend that records what was played and
 * at which volume. Time moves only when a test steps the tween manager, so song ends and
 * cross-fades happen at predictable points without waiting. The services made in a test share the
 * fixture's mixer and preferences, so a value stored beforehand is seen by a service built later.
 * Separate tests cover the decibel formula and the loading of clips from disk.
 */
#include "game/root/Audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

namespace {

using namespace zentaro::vexmoor::game;
using engine::audio::AudioClip;
using engine::audio::eMixerGroup;

// Makes a clip with no audio data. The name is what the backend records, and the length in seconds
// decides when the playlist moves on.
std::shared_ptr<AudioClip> Clip(std::string name, float length) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->length = length;
  return clip;
}

// Returns the lowest value of every range, so the song draw gives index 0 and the playlist order
// is fixed.
class FirstRandom final : public engine::IRandom {
 public:
  int Range(int minInclusive, int) override { return minInclusive; }
  float Value() override { return 0.0f; }
  float Range(float minInclusive, float) override { return minInclusive; }
};

class AudioTest : public ::testing::Test {
 protected:
  // The parameters are exposed here so that both names exist before a test builds a service or
  // reads a level.
  AudioTest() {
    mixer.ExposeParameter("MusicVolume", eMixerGroup::Music);
    mixer.ExposeParameter("EffectsVolume", eMixerGroup::Effects);
  }
  float Decibels(const char* parameter) const {
    float db = 0.0f;
    EXPECT_TRUE(mixer.GetFloat(parameter, db));
    return db;
  }
  std::unique_ptr<MusicService> MakeMusic(std::vector<std::shared_ptr<AudioClip>> songs) {
    return std::make_unique<MusicService>(MusicSettings{&mixer, &musicPlayer, std::move(songs)}, prefs, random, tweens);
  }
  void Step(float seconds, float dt = 0.1f) {
    // Adding 0.1 repeatedly in float can end just under the target, and the small margin prevents
    // an extra update then. Durations are rounded up to whole steps: Step(3.05f) makes 31 updates,
    // or 3.1 seconds.
    for (float t = 0; t < seconds - 1e-4f; t += dt) tweens.Update(dt);
  }

  // The mixer and both sources are constructed from the backend, so it has to be declared before
  // them.
  engine::audio::SilentAudioBackend backend;
  engine::audio::AudioMixer mixer{backend};
  engine::audio::AudioSource musicPlayer{backend, eMixerGroup::Music};
  engine::audio::AudioSource effectsPlayer{backend, eMixerGroup::Effects};
  engine::MemoryPreferences prefs;
  FirstRandom random;
  engine::tween::TweenManager tweens;
};

// The input is clamped to 0..1 and scaled to 0.001..1 before the logarithm, which keeps zero
// finite. For 0.5 the scaled value is 0.5 * 0.999 + 0.001 = 0.5005, and for 0 it is 0.001, giving
// 20 * ln(0.001) = -138.155. A base-10 logarithm would give -60 there.
TEST(VolumeToDecibels, IsTwentyNaturalLogsOfTheScaledVolume) {
  EXPECT_FLOAT_EQ(VolumeToDecibels(1.0f), 0.0f);
  EXPECT_FLOAT_EQ(VolumeToDecibels(3.0f), 0.0f);
  EXPECT_NEAR(VolumeToDecibels(0.0f), -138.155f, 1e-3f);
  EXPECT_NEAR(VolumeToDecibels(-1.0f), -138.155f, 1e-3f);
  EXPECT_NEAR(VolumeToDecibels(0.5f), 20.0f * std::log(0.5005f), 1e-4f);
}

TEST_F(AudioTest, AMuteWinsOverAnyVolumeAndIsKeptInThePreferences) {
  auto music = MakeMusic({Clip("a", 10)});
  music->SetIsMuted(true);
  EXPECT_TRUE(music->IsMuted());
  EXPECT_FLOAT_EQ(prefs.GetFloat("MusicVolume", -1), 0.0f);
  // Setting a volume does not lift the mute; only SetIsMuted(false) does, and the volume is then
  // 1.
  music->SetVolume(1.0f);
  EXPECT_FLOAT_EQ(music->Volume(), 0.0f);
  EXPECT_NEAR(Decibels("MusicVolume"), -138.155f, 1e-3f);
  EXPECT_FLOAT_EQ(backend.Volume(eMixerGroup::Music), 0.0f);
  music->SetIsMuted(false);
  EXPECT_FLOAT_EQ(music->Volume(), 1.0f);
  EXPECT_FLOAT_EQ(backend.Volume(eMixerGroup::Music), 1.0f);

  // A new service reads the saved switch.
  prefs.SetFloat("EffectsVolume", 0.0f);
  SoundService sound(SoundSettings{&mixer, &effectsPlayer, {}}, prefs);
  // No separate mute flag is stored: a saved volume of zero is what makes the new service start
  // muted.
  EXPECT_TRUE(sound.IsMuted());
  EXPECT_FLOAT_EQ(backend.Volume(eMixerGroup::Effects), 0.0f);
}

// A video silences the run: fades, songs and volume changes meanwhile stay silent, the
// player's stored volume is never touched, and the current volume comes back after.
TEST_F(AudioTest, SilenceHoldsTheMixerThroughVolumeChangesAndLeavesThePreferencesAlone) {
  // Both values are stored before the services are built, because each service takes its starting
  // volume from the preferences.
  prefs.SetFloat("MusicVolume", 0.5f);
  prefs.SetFloat("EffectsVolume", 0.5f);
  auto music = MakeMusic({Clip("a", 10)});
  SoundService sound(SoundSettings{&mixer, &effectsPlayer, {}}, prefs);
  const float silent = VolumeToDecibels(0.0f);
  music->SetSilenced(true);
  sound.SetSilenced(true);
  EXPECT_TRUE(music->IsSilenced());
  EXPECT_FLOAT_EQ(Decibels("MusicVolume"), silent);
  EXPECT_FLOAT_EQ(Decibels("EffectsVolume"), silent);
  // Silencing is a state apart from muting, so the mute switch must not appear changed to the
  // player.
  EXPECT_FALSE(music->IsMuted());
  sound.SetVolume(0.75f);
  sound.SetSoundsVolume(1.0f);
  EXPECT_FLOAT_EQ(Decibels("EffectsVolume"), silent);
  EXPECT_FLOAT_EQ(prefs.GetFloat("MusicVolume", -1), 0.5f);
  EXPECT_FLOAT_EQ(prefs.GetFloat("EffectsVolume", -1), 0.5f);
  sound.SetSilenced(false);
  // The level that returns is the 0.75 passed to SetVolume during the silence, not the stored 0.5
  // and not the 1.0 given to SetSoundsVolume.
  EXPECT_FLOAT_EQ(Decibels("EffectsVolume"), VolumeToDecibels(0.75f));
  music->SetSilenced(false);
  EXPECT_FLOAT_EQ(Decibels("MusicVolume"), VolumeToDecibels(0.5f));
  EXPECT_FLOAT_EQ(backend.Volume(eMixerGroup::Music), engine::audio::AudioMixer::ToLinear(VolumeToDecibels(0.5f)));

  // A song started during the silence plays silently, and is heard once it ends.
  music->SetSilenced(true);
  music->PlayMusic();
  EXPECT_FLOAT_EQ(backend.Volume(eMixerGroup::Music), 0.0f);
  music->SetSilenced(false);
  // The result is 1 rather than the stored 0.5 because PlayMusic raises music that is not muted to
  // full volume.
  EXPECT_FLOAT_EQ(backend.Volume(eMixerGroup::Music), 1.0f);
}

TEST_F(AudioTest, SoundsPlayByNameAndAMissingOneIsLogged) {
  SoundService sound(SoundSettings{&mixer, &effectsPlayer, {Clip("ui_button_click", 0.05f), Clip("menu_open", 0.1f)}},
                     prefs);
  sound.PlaySound("menu_open");
  engine::LogCapture log;
  sound.PlaySound("nope");
  EXPECT_EQ(backend.effectsPlayed, std::vector<std::string>{"menu_open"});
  EXPECT_TRUE(log.Contains("#Audio# No audio clip with name nope found in sound settings. Ignoring play operation."));
  // This reaches the backend's effects volume, while the service's own Volume() keeps its value.
  sound.SetSoundsVolume(0.0f);
  EXPECT_FLOAT_EQ(backend.Volume(eMixerGroup::Effects), 0.0f);
  EXPECT_FLOAT_EQ(sound.Volume(), 1.0f);  // not stored
}

TEST_F(AudioTest, ThePlaylistStartsAfterTheDrawnSongAndLoopsForEver) {
  auto music = MakeMusic({Clip("a", 2), Clip("b", 3), Clip("c", 1)});
  EXPECT_EQ(music->SongIndex(), 0);
  prefs.SetFloat("MusicVolume", 0.4f);  // a partial volume only means "not muted"
  music->PlayMusic();
  // The draw gives index 0 and playback begins with the song after it, so "b" comes first.
  EXPECT_EQ(backend.musicPlayed, std::vector<std::string>{"b"});
  EXPECT_FLOAT_EQ(music->Volume(), 1.0f);
  Step(3.05f);
  // b has ended, but the source still reports playing: the next song cross-fades in, 1 s
  // out, then it starts and fades in.
  EXPECT_EQ(backend.musicPlayed, std::vector<std::string>{"b"});
  EXPECT_LT(music->Volume(), 1.0f);
  Step(1.0f);
  EXPECT_EQ(backend.musicPlayed, (std::vector<std::string>{"b", "c"}));
  // "c" lasts one second and the fade-out after it takes another, so two seconds are needed before
  // "a" starts. Index 2 is the last, and the next one wraps to 0.
  Step(2.0f);
  EXPECT_EQ(backend.musicPlayed, (std::vector<std::string>{"b", "c", "a"}));  // round the list
  Step(1.0f);
  EXPECT_FLOAT_EQ(music->Volume(), 1.0f);
}

TEST_F(AudioTest, AOneShotSongCrossFadesAndThePlaylistGoesOnAfterIt) {
  auto music = MakeMusic({Clip("a", 20), Clip("b", 20)});
  auto special = Clip("special", 2);
  music->PlayMusic();  // "b"
  engine::LogCapture log;
  music->PlayMusicOneShot(special);
  EXPECT_TRUE(log.Contains("#Audio# Music is already playing. Crossfading to play special"));
  // Half a second is inside the one-second fade-out, so "b" is still the current song at a reduced
  // volume. The next 0.6 seconds carry the clock past the switch.
  Step(0.5f);
  EXPECT_LT(music->Volume(), 1.0f);
  EXPECT_EQ(backend.currentMusic, "b");
  Step(0.6f);
  EXPECT_EQ(backend.currentMusic, "special");
  Step(1.0f);
  EXPECT_FLOAT_EQ(music->Volume(), 1.0f);
  // The one-shot is not in the list and leaves the index at 1, so the next song is (1 + 1) % 2 =
  // 0, which is "a". By now 4.2 seconds have passed: about one to fade out "b", two of the special
  // song and one to fade that out.
  Step(2.1f);  // special ended: the song after the current index
  EXPECT_EQ(backend.musicPlayed.back(), "a");
}

TEST_F(AudioTest, PauseHoldsTheNextSongAndStopCancelsIt) {
  auto music = MakeMusic({Clip("a", 1), Clip("b", 1)});
  music->PlayMusic();
  music->PauseMusic();
  EXPECT_TRUE(backend.musicPaused);
  // Both clips last one second, so three seconds would be enough for the second to start if the
  // pause did not hold it back. The same wait after StopMusic shows that the pending song was
  // dropped.
  Step(3.0f);
  EXPECT_EQ(backend.musicPlayed.size(), 1u);
  music->ResumeMusic();
  music->StopMusic();
  Step(3.0f);
  EXPECT_EQ(backend.musicPlayed.size(), 1u);
  EXPECT_TRUE(backend.currentMusic.empty());

  auto silent = MakeMusic({});
  silent->PlayMusic();  // no songs, nothing to play
  // The backend is shared with the first service, so the count of 1 is the earlier "a" or "b"
  // entry and shows that nothing was added.
  EXPECT_EQ(backend.musicPlayed.size(), 1u);
}

// Uses real files under the resource root, so the expected 0.09 seconds depends on the shipped
// click sound. A file of another kind and a missing file both give a null clip.
TEST(AudioClips, LengthComesFromTheWavHeaderAndBadFilesAreRefused) {
  const auto root = engine::Resources::DefaultRoot() / "Audio";
  auto click = engine::audio::LoadClip(root / "Effects/ui_button_click.wav", "ui_button_click");
  ASSERT_NE(click, nullptr);
  EXPECT_NEAR(click->length, 0.09f, 0.001f);
  engine::LogCapture log;
  EXPECT_EQ(engine::audio::LoadClip(root / "LICENSE.md", "x"), nullptr);
  EXPECT_EQ(engine::audio::LoadClip(root / "missing.wav", "x"), nullptr);
  EXPECT_TRUE(log.Contains("#Audio# "));
}

}  // namespace
