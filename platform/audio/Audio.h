#pragma once
// Audio: clips (PCM WAV files), a back end that plays music and effects, a mixer whose
// exposed parameters are set in decibels, and audio sources. The window runs the SDL2_mixer
// back end; headless runs (and tests) a silent one that records what it was asked to do.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::audio {

struct AudioClip {
  std::string name;
  std::filesystem::path path;
  float length = 0.0f;  // seconds
};

// A clip from a PCM WAV file, its length read from the header; null (logged "#Audio# ") when
// the file is missing or no PCM WAV.
std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& file, std::string name);

enum class eMixerGroup { Music = 0, Effects = 1 };

class IAudioBackend {
 public:
  virtual ~IAudioBackend() = default;
  virtual void PlayMusic(const AudioClip& clip) = 0;
  virtual void PauseMusic() = 0;
  virtual void ResumeMusic() = 0;
  virtual void StopMusic() = 0;
  virtual bool IsMusicPlaying() const = 0;
  virtual void PlayEffect(const AudioClip& clip) = 0;
  // 0 (silent) to 1 (full).
  virtual void SetGroupVolume(eMixerGroup group, float linear) = 0;
};

// Plays nothing and remembers everything, for headless runs and tests.
class SilentAudioBackend final : public IAudioBackend {
 public:
  void PlayMusic(const AudioClip& clip) override;
  void PauseMusic() override { musicPaused = true; }
  void ResumeMusic() override { musicPaused = false; }
  void StopMusic() override;
  bool IsMusicPlaying() const override { return !currentMusic.empty() && !musicPaused; }
  void PlayEffect(const AudioClip& clip) override { effectsPlayed.push_back(clip.name); }
  void SetGroupVolume(eMixerGroup group, float linear) override { volumes[group] = linear; }

  float Volume(eMixerGroup group) const;

  std::string currentMusic;
  bool musicPaused = false;
  std::vector<std::string> musicPlayed;
  std::vector<std::string> effectsPlayed;
  std::map<eMixerGroup, float> volumes;
};

// SDL2_mixer, loaded by the first Open; Open answers null (logged) when the library or an
// audio device can't be opened.
class SdlMixerBackend final : public IAudioBackend {
 public:
  static std::unique_ptr<SdlMixerBackend> Open();
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  void PlayMusic(const AudioClip& clip) override;
  void PauseMusic() override;
  void ResumeMusic() override;
  void StopMusic() override;
  bool IsMusicPlaying() const override;
  void PlayEffect(const AudioClip& clip) override;
  void SetGroupVolume(eMixerGroup group, float linear) override;

 private:
  SdlMixerBackend() = default;
  struct Cache;
  std::unique_ptr<Cache> cache_;
};

// Exposed parameters in decibels, each driving one group's volume. At -80 dB and below a
// group is silent.
class AudioMixer {
 public:
  explicit AudioMixer(IAudioBackend& backend) : backend_(&backend) {}
  void SetBackend(IAudioBackend& backend);
  void ExposeParameter(std::string name, eMixerGroup group);
  // False for a parameter that is not exposed.
  bool SetFloat(std::string_view name, float decibels);
  bool GetFloat(std::string_view name, float& decibels) const;

  static float ToLinear(float decibels);

 private:
  struct Parameter {
    eMixerGroup group;
    float decibels = 0.0f;
  };
  IAudioBackend* backend_;
  std::map<std::string, Parameter, std::less<>> parameters_;
};

// A player of one group: the music source plays one clip at a time, an effects source plays
// one-shots over each other.
class AudioSource {
 public:
  AudioSource(IAudioBackend& backend, eMixerGroup group) : backend_(&backend), group_(group) {}
  void SetBackend(IAudioBackend& backend) { backend_ = &backend; }

  std::shared_ptr<AudioClip> clip;
  void Play();
  void Pause();
  void UnPause();
  void Stop();
  void PlayOneShot(const AudioClip& oneShot);
  bool isPlaying() const;

 private:
  IAudioBackend* backend_;
  eMixerGroup group_;
};

// The process's back end and mixer: silent until the app opens a device.
class Audio {
 public:
  static IAudioBackend& Backend();
  // Null goes back to the silent back end. The mixer and sources made from Audio follow.
  static void SetBackend(IAudioBackend* backend);
  static SilentAudioBackend& Silent();
  static AudioMixer& Mixer();
};

}  // namespace engine::audio
