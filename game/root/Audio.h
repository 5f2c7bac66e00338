#pragma once
// Music and sound: the music service plays the game's songs one after another with
// cross-fades, the sound service plays short named effects. Each routes its volume to an
// exposed mixer parameter and keeps its mute switch in the preferences.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/di/DiContainer.h"
#include "platform/prefs/Preferences.h"
#include "platform/random/Random.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/Tween.h"

namespace zentaro::vexmoor::game {

struct MusicSettings {
  engine::audio::AudioMixer* mixer = nullptr;
  engine::audio::AudioSource* player = nullptr;
  std::vector<std::shared_ptr<engine::audio::AudioClip>> songs;
};

struct SoundSettings {
  engine::audio::AudioMixer* mixer = nullptr;
  engine::audio::AudioSource* player = nullptr;
  std::vector<std::shared_ptr<engine::audio::AudioClip>> clips;
};

class IMusicService {
 public:
  virtual ~IMusicService() = default;
  virtual bool IsMuted() const = 0;
  virtual void SetIsMuted(bool muted) = 0;
  // Silence for this run only (a video plays): the player's stored volume stays as it is.
  virtual bool IsSilenced() const = 0;
  virtual void SetSilenced(bool silenced) = 0;
  virtual float Volume() const = 0;
  virtual void SetVolume(float volume) = 0;
  virtual void PlayMusic() = 0;
  virtual void PlayMusicOneShot(const std::shared_ptr<engine::audio::AudioClip>& song) = 0;
  virtual void PauseMusic() = 0;
  virtual void ResumeMusic() = 0;
  virtual void StopMusic() = 0;
};

class ISoundService {
 public:
  virtual ~ISoundService() = default;
  virtual bool IsMuted() const = 0;
  virtual void SetIsMuted(bool muted) = 0;
  // Silence for this run only (a video plays): the player's stored volume stays as it is.
  virtual bool IsSilenced() const = 0;
  virtual void SetSilenced(bool silenced) = 0;
  virtual float Volume() const = 0;
  virtual void SetVolume(float volume) = 0;
  virtual void PlaySound(std::string_view soundName) = 0;
};

// The decibels a volume is written to the mixer with: 20 ln(0.001 + 0.999 min(v, 1)), and
// 20 ln(0.001) for a negative volume.
float VolumeToDecibels(float volume);

// The volume, its mixer parameter and the mute switch that both services share.
class VolumeChannel {
 public:
  VolumeChannel(const char* attribute, engine::audio::AudioMixer* mixer, engine::IPreferences& preferences);

  // The preference exists and is 0 or less.
  bool IsMuted() const;
  // Stores 0 or 1 in the preference and applies it.
  void SetIsMuted(bool muted);
  // Keeps the mixer silent while set, whatever volume is set meanwhile, and gives it the
  // current volume back when cleared; never stored.
  bool IsSilenced() const { return silenced_; }
  void SetSilenced(bool silenced);
  float Volume() const { return _volume; }
  // A mute always wins: the value becomes 0 while muted.
  void SetVolume(float volume);
  // Writes the mixer without the mute check and without storing the volume (still silent
  // while silenced).
  void SetMixerVolume(float volume);
  // The saved volume, 1 when none is saved.
  float SavedVolume() const;

 private:
  const char* attribute_;
  engine::audio::AudioMixer* mixer_;
  engine::IPreferences& preferences_;
  float _volume = 1.0f;
  bool silenced_ = false;
};

class MusicService final : public IMusicService {
 public:
  static constexpr const char* VOLUME_ATTRIBUTE = "MusicVolume";

  MusicService(MusicSettings settings, engine::IPreferences& preferences, engine::IRandom& random,
               engine::tween::TweenManager& tweens = engine::tween::TweenManager::Default());
  ~MusicService() override;
  MusicService(const MusicService&) = delete;
  MusicService& operator=(const MusicService&) = delete;

  bool IsMuted() const override { return channel_.IsMuted(); }
  void SetIsMuted(bool muted) override { channel_.SetIsMuted(muted); }
  bool IsSilenced() const override { return channel_.IsSilenced(); }
  void SetSilenced(bool silenced) override { channel_.SetSilenced(silenced); }
  float Volume() const override { return channel_.Volume(); }
  void SetVolume(float volume) override { channel_.SetVolume(volume); }
  void PlayMusic() override { PlayNextSong(); }
  void PlayMusicOneShot(const std::shared_ptr<engine::audio::AudioClip>& song) override;
  void PauseMusic() override;
  void ResumeMusic() override;
  void StopMusic() override;

  int SongIndex() const { return _songIndex; }

 private:
  void PlayNextSong();
  void PlayOrCrossFade(const std::shared_ptr<engine::audio::AudioClip>& song);
  void StartSong(const std::shared_ptr<engine::audio::AudioClip>& song);

  MusicSettings settings;
  engine::tween::TweenManager& tweens_;
  VolumeChannel channel_;
  int _songIndex = 0;
  engine::tween::Sequence _loopSequence;
  engine::tween::Sequence fadeSequence_;
};

class SoundService final : public ISoundService {
 public:
  static constexpr const char* VOLUME_ATTRIBUTE = "EffectsVolume";

  SoundService(SoundSettings settings, engine::IPreferences& preferences);

  bool IsMuted() const override { return channel_.IsMuted(); }
  void SetIsMuted(bool muted) override { channel_.SetIsMuted(muted); }
  bool IsSilenced() const override { return channel_.IsSilenced(); }
  void SetSilenced(bool silenced) override { channel_.SetSilenced(silenced); }
  float Volume() const override { return channel_.Volume(); }
  void SetVolume(float volume) override { channel_.SetVolume(volume); }
  void PlaySound(std::string_view soundName) override;
  void SetSoundsVolume(float volume) { channel_.SetMixerVolume(volume); }

 private:
  SoundSettings settings;
  VolumeChannel channel_;
};

// Starts the music when its object starts: the custom song once, else the playlist.
class PlayMusic final : public engine::Component, public engine::IInjectable {
 public:
  void Inject(engine::Injector& injector) override;
  void Start() override;

  bool useCustomSong = false;
  std::string song;  // resource path of the custom song

 private:
  IMusicService* musicService = nullptr;
  std::shared_ptr<engine::audio::AudioClip> customSong_;
};

// Binds both settings records, then the two services. Songs and effect clips are WAV files
// under the resources folder, named by their file name without the extension.
class AudioInstaller final : public engine::Component, public engine::IInstaller {
 public:
  AudioInstaller();
  void InstallBindings(engine::DiContainer& container) override;

  std::vector<std::string> songs;
  std::vector<std::string> clips;

 private:
  MusicSettings musicSettings;
  SoundSettings soundSettings;
  engine::audio::AudioSource musicPlayer_;
  engine::audio::AudioSource effectsPlayer_;
  engine::Random random_;
};

void RegisterAudioComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::vexmoor::game
