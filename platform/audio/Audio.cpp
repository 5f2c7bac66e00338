/*
 * Reads the length of WAV clips and sends music and effects either to a silent recorder or to
 * SDL2_mixer. A source picks the music or effects call by its group, while the mixer turns
 * decibels into linear group volumes; both hold a plain pointer to a back end that must outlive
 * them. Audio joins these with one mixer for the process and a current back end, falling back to
 * the silent one. SDL2_mixer is called through a table of function pointers filled when the
 * library loads.
 */
#include "platform/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "platform/log/Log.h"
#include "platform/system/SharedLibrary.h"

namespace engine::audio {
namespace {

// Reads little-endian whatever the machine's own byte order. The top byte is widened to unsigned
// first, because shifting it as an int could reach the sign bit.
uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Seconds of a PCM WAV file, from its "fmt " and "data" chunks.
std::optional<float> WavLength(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char header[12];
  if (!in.read(reinterpret_cast<char*>(header), 12) || std::memcmp(header, "RIFF", 4) != 0 ||
      std::memcmp(header + 8, "WAVE", 4) != 0)
    return std::nullopt;
  uint32_t byteRate = 0;
  // The cap ends the walk through a file made of endless small chunks; one with no data chunk
  // among the first 64 has no length.
  for (int chunks = 0; chunks < 64; ++chunks) {
    unsigned char chunk[8];
    if (!in.read(reinterpret_cast<char*>(chunk), 8)) return std::nullopt;
    const uint32_t size = Le32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return std::nullopt;
      if (Le16(fmt) != 1) return std::nullopt;  // PCM only
      byteRate = Le32(fmt + 8);
      // Skips what is left of the format chunk. Chunks are padded to an even size, so an odd size
      // is followed by one more byte.
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // The byte rate comes from the format chunk, so a data chunk that precedes it gives no
      // length.
      if (byteRate == 0) return std::nullopt;
      // The samples themselves are not read: 88200 bytes at 44100 bytes a second make 2 seconds.
      return static_cast<float>(size) / static_cast<float>(byteRate);
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  return std::nullopt;
}

}  // namespace

std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& file, std::string name) {
  const std::optional<float> length = WavLength(file);
  if (!length) {
    Log::Error("#Audio# " + file.string() + " is missing or not a PCM WAV file");
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->path = file;
  clip->length = *length;
  return clip;
}

// --- Silent ---------------------------------------------------------------------------

void SilentAudioBackend::PlayMusic(const AudioClip& clip) {
  currentMusic = clip.name;
  musicPaused = false;
  musicPlayed.push_back(clip.name);
}

void SilentAudioBackend::StopMusic() {
  currentMusic.clear();
  musicPaused = false;
}

float SilentAudioBackend::Volume(eMixerGroup group) const {
  // A group whose volume was never set counts as full.
  auto it = volumes.find(group);
  return it == volumes.end() ? 1.0f : it->second;
}

// --- SDL2_mixer -----------------------------------------------------------------------

namespace {

// SDL2_mixer and the codec libraries under it (a dozen more) load when sound first opens:
// a headless run never maps them, and the game's start-up doesn't wait for them.
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

// One list feeds both the fields of the table and their binding, so a function added here gets
// both.
#define VEXMOOR_MIXER_FUNCTIONS(X)                                                                 \
  X(OpenAudio) X(CloseAudio) X(LoadMUS) X(LoadWAV) X(FreeMusic) X(FreeChunk) X(PlayMusic)          \
  X(PauseMusic) X(ResumeMusic) X(HaltMusic) X(PlayingMusic) X(PausedMusic) X(PlayChannel)          \
  X(HaltChannel) X(Volume) X(VolumeMusic)

struct MixerApi {
// The pointer types are taken from the SDL2_mixer header's declarations, so they can't differ from
// the functions' signatures.
#define VEXMOOR_MIXER_FIELD(name) decltype(&Mix_##name) name = nullptr;
  VEXMOOR_MIXER_FUNCTIONS(VEXMOOR_MIXER_FIELD)
#undef VEXMOOR_MIXER_FIELD
};

// Null (logged) when the library or one of its functions is missing; loaded once, kept
// for the process's life.
const MixerApi* LoadMixer() {
  // The static's initializer runs once, so a failed load is remembered too: later calls return
  // null without another try.
  static const MixerApi* loaded = []() -> const MixerApi* {
    static SharedLibrary library(kMixerLibrary, "#Audio# ");
    if (!library.Open()) return nullptr;
    static MixerApi api;
    bool complete = true;
// The &= does not short-circuit, so binding goes on after a missing function and each name is
// tried.
#define VEXMOOR_MIXER_BIND(name) complete &= library.Bind(api.name, "Mix_" #name);
    VEXMOOR_MIXER_FUNCTIONS(VEXMOOR_MIXER_BIND)
#undef VEXMOOR_MIXER_BIND
    return complete ? &api : nullptr;
  }();
  return loaded;
}

}  // namespace

// Loaded sounds by path, kept until the back end is destroyed so that a repeated clip is not
// loaded again.
struct SdlMixerBackend::Cache {
  explicit Cache(const MixerApi& api) : mix(api) {}
  const MixerApi& mix;
  std::map<std::string, Mix_Music*> music;
  std::map<std::string, Mix_Chunk*> chunks;
};

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("#Audio# No audio device: ") + SDL_GetError());
    return nullptr;
  }
  const MixerApi* mix = LoadMixer();
  if (!mix) {
    // From here on each failure must undo the audio subsystem's start, as no back end exists whose
    // destructor would do it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  if (mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warning(std::string("#Audio# The mixer can't open the audio device: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend());
  backend->cache_ = std::make_unique<Cache>(*mix);
  return backend;
}

SdlMixerBackend::~SdlMixerBackend() {
  const MixerApi& mix = cache_->mix;
  // Playback stops before the sounds it uses are freed, and the mixer closes before the SDL audio
  // subsystem beneath it.
  mix.HaltMusic();
  mix.HaltChannel(-1);
  for (auto& [path, music] : cache_->music) mix.FreeMusic(music);
  for (auto& [path, chunk] : cache_->chunks) mix.FreeChunk(chunk);
  mix.CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerBackend::PlayMusic(const AudioClip& clip) {
  // The reference is to the cache's own entry, so the load below fills it. A failed load leaves it
  // null, and the next play tries again.
  Mix_Music*& music = cache_->music[clip.path.string()];
  if (!music) music = cache_->mix.LoadMUS(clip.path.string().c_str());
  if (!music || cache_->mix.PlayMusic(music, 0) != 0) Log::Error("#Audio# Can't play " + clip.name + ": " + Mix_GetError());
}
void SdlMixerBackend::PauseMusic() { cache_->mix.PauseMusic(); }
void SdlMixerBackend::ResumeMusic() { cache_->mix.ResumeMusic(); }
void SdlMixerBackend::StopMusic() { cache_->mix.HaltMusic(); }
// SDL2_mixer counts paused music as playing, so the pause is checked separately.
bool SdlMixerBackend::IsMusicPlaying() const { return cache_->mix.PlayingMusic() != 0 && cache_->mix.PausedMusic() == 0; }

void SdlMixerBackend::PlayEffect(const AudioClip& clip) {
  Mix_Chunk*& chunk = cache_->chunks[clip.path.string()];
  if (!chunk) chunk = cache_->mix.LoadWAV(clip.path.string().c_str());
  // Channel -1 asks for any free channel; with none free the call returns -1 and the effect is
  // dropped with a warning.
  if (!chunk || cache_->mix.PlayChannel(-1, chunk, 0) < 0)
    Log::Warning("#Audio# Can't play " + clip.name + ": " + Mix_GetError());
}

void SdlMixerBackend::SetGroupVolume(eMixerGroup group, float linear) {
  // SDL2_mixer takes whole steps up to MIX_MAX_VOLUME, which is 128, so 0.5 becomes 64.
  const int volume = static_cast<int>(std::lround(std::clamp(linear, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  if (group == eMixerGroup::Music) {
    cache_->mix.VolumeMusic(volume);
  } else {
    // Channel -1 sets all channels at once, which covers the effects because music has a volume of
    // its own.
    cache_->mix.Volume(-1, volume);
  }
}

// --- Mixer and sources ----------------------------------------------------------------

float AudioMixer::ToLinear(float decibels) {
  // Written as a negation so that NaN is silent too. Above the floor, -20 dB gives 0.1 and 0 dB
  // gives 1; positive values are capped at 1.
  if (!(decibels > -80.0f)) return 0.0f;
  return std::min(1.0f, std::pow(10.0f, decibels / 20.0f));
}

void AudioMixer::SetBackend(IAudioBackend& backend) {
  backend_ = &backend;
  // A new back end knows none of the volumes set so far, so they are sent again.
  for (const auto& [name, p] : parameters_) backend_->SetGroupVolume(p.group, ToLinear(p.decibels));
}

void AudioMixer::ExposeParameter(std::string name, eMixerGroup group) {
  // Exposing a name again resets it to 0 dB, which is full volume.
  parameters_[std::move(name)] = Parameter{group, 0.0f};
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
  auto it = parameters_.find(name);
  if (it == parameters_.end()) return false;
  // The value is kept as given, so GetFloat returns +6 after +6 was set, though the back end hears
  // it as 1.
  it->second.decibels = decibels;
  backend_->SetGroupVolume(it->second.group, ToLinear(decibels));
  return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
  auto it = parameters_.find(name);
  if (it == parameters_.end()) return false;
  decibels = it->second.decibels;
  return true;
}

void AudioSource::Play() {
  if (!clip) return;
  if (group_ == eMixerGroup::Music) {
    backend_->PlayMusic(*clip);
  } else {
    backend_->PlayEffect(*clip);
  }
}
void AudioSource::Pause() {
  // Pause, UnPause and Stop leave effects alone: PlayEffect returns no handle by which a running
  // one could be reached.
  if (group_ == eMixerGroup::Music) backend_->PauseMusic();
}
void AudioSource::UnPause() {
  if (group_ == eMixerGroup::Music) backend_->ResumeMusic();
}
void AudioSource::Stop() {
  if (group_ == eMixerGroup::Music) backend_->StopMusic();
}
// Uses the effects path even on a music source, so the current music is not replaced.
void AudioSource::PlayOneShot(const AudioClip& oneShot) { backend_->PlayEffect(oneShot); }
bool AudioSource::isPlaying() const { return group_ == eMixerGroup::Music && backend_->IsMusicPlaying(); }

namespace {
IAudioBackend* current = nullptr;
}

SilentAudioBackend& Audio::Silent() {
  static SilentAudioBackend silent;
  return silent;
}
IAudioBackend& Audio::Backend() { return current ? *current : Silent(); }
void Audio::SetBackend(IAudioBackend* backend) {
  // Set before the next line, because Backend() reads it. The pointer is not owned: the caller
  // keeps the back end alive until another is set.
  current = backend;
  Mixer().SetBackend(Backend());
}
AudioMixer& Audio::Mixer() {
  static AudioMixer mixer(Silent());
  return mixer;
}

}  // namespace engine::audio
