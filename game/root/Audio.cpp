/*
 * Plays the game's music and sound effects and keeps their volumes. An installer component loads
 * the clips, sets up one player for music and one for effects, and binds the two services, each
 * with a volume channel that reads its mute state from the preferences and passes its level to the
 * mixer. The music service moves through its songs by itself: one timed sequence starts the next
 * song when the current one ends, another fades between songs. Both services use players that
 * belong to the installer, so it has to outlive them.
 */
#include "game/root/Audio.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace zentaro::vexmoor::game {

using engine::audio::AudioClip;

float VolumeToDecibels(float volume) {
  // Holds the input between 0.001 and 1, since the logarithm of 0 has no finite value: 0 and
  // anything below give 0.001, 0.5 gives 0.5005, and 1 or more gives 1.
  const float x = volume < 0.0f ? 0.001f : 0.001f + 0.999f * std::min(volume, 1.0f);
  return 20.0f * std::log(x);
}

// --- Volume channel -------------------------------------------------------------------

VolumeChannel::VolumeChannel(const char* attribute, engine::audio::AudioMixer* mixer, engine::IPreferences& preferences)
    : attribute_(attribute), mixer_(mixer), preferences_(preferences) {}

bool VolumeChannel::IsMuted() const {
  // A channel without a saved value counts as audible.
  return preferences_.HasKey(attribute_) && preferences_.GetFloat(attribute_, 1.0f) <= 0.0f;
}

void VolumeChannel::SetIsMuted(bool muted) {
  const float value = muted ? 0.0f : 1.0f;
  // Must be saved before SetVolume, which asks IsMuted again; in the other order, unmuting would
  // still be forced to 0.
  preferences_.SetFloat(attribute_, value);
  SetVolume(value);
}

void VolumeChannel::SetVolume(float volume) {
  if (IsMuted()) volume = 0.0f;
  SetMixerVolume(volume);
  _volume = volume;
}

// Silences the mixer for a while without touching the saved value or _volume, so that lifting it
// brings back the last volume set.
void VolumeChannel::SetSilenced(bool silenced) {
  if (silenced_ == silenced) return;
  silenced_ = silenced;
  if (mixer_) mixer_->SetFloat(attribute_, VolumeToDecibels(silenced ? 0.0f : _volume));
}

void VolumeChannel::SetMixerVolume(float volume) {
  // A volume set while silenced stays unheard, but SetVolume still remembers it for later.
  if (mixer_) mixer_->SetFloat(attribute_, VolumeToDecibels(silenced_ ? 0.0f : volume));
}

float VolumeChannel::SavedVolume() const {
  return preferences_.HasKey(attribute_) ? preferences_.GetFloat(attribute_, 1.0f) : 1.0f;
}

// --- Music ----------------------------------------------------------------------------

MusicService::MusicService(MusicSettings settings_, engine::IPreferences& preferences, engine::IRandom& random,
                           engine::tween::TweenManager& tweens)
    : settings(std::move(settings_)), tweens_(tweens), channel_(VOLUME_ATTRIBUTE, settings.mixer, preferences) {
  _songIndex = random.Range(0, static_cast<int>(settings.songs.size()));
  channel_.SetVolume(channel_.SavedVolume());
}

// The sequences call back into this object, so they must end with it; SetTarget(this) is what lets
// this call find them.
MusicService::~MusicService() { tweens_.KillTweensOf(this); }

void MusicService::PlayNextSong() {
  if (settings.songs.empty()) return;
  // Steps first, then plays: with three songs, index 2 leads back to 0.
  _songIndex = (_songIndex + 1) % static_cast<int>(settings.songs.size());
  PlayOrCrossFade(settings.songs[static_cast<size_t>(_songIndex)]);
}

// Leaves _songIndex alone, so the list carries on from its old place once this song ends.
void MusicService::PlayMusicOneShot(const std::shared_ptr<AudioClip>& song) {
  if (song) PlayOrCrossFade(song);
}

void MusicService::PlayOrCrossFade(const std::shared_ptr<AudioClip>& song) {
  if (!settings.player || !song) return;
  if (!settings.player->isPlaying()) {
    StartSong(song);
    return;
  }
  engine::Log::Info("#Audio# Music is already playing. Crossfading to play " + song->name);
  // A newer request replaces a fade under way, so a song still waiting for its turn is dropped.
  fadeSequence_.Kill();
  fadeSequence_ = tweens_.NewSequence();
  auto setVolume = [this](float v) { SetVolume(v); };
  // One second down, the change of song while nothing is heard, then one second up.
  fadeSequence_.Append(tweens_.FromTo<float>(1.0f, 0.0f, 1.0f, setVolume))
      .AppendCallback([this, song] { StartSong(song); })
      .Append(tweens_.FromTo<float>(0.0f, 1.0f, 1.0f, setVolume));
  fadeSequence_.SetTarget(this);
}

void MusicService::StartSong(const std::shared_ptr<AudioClip>& song) {
  engine::Log::Info("#Audio# Playing " + song->name);
  settings.player->clip = song;
  settings.player->Play();
  // Undoes a volume left part-way by a fade that was stopped.
  SetVolume(1.0f);
  _loopSequence.Kill();
  _loopSequence = tweens_.NewSequence();
  // The timer follows the song's length, not the player, which is why pausing and resuming must
  // also pause and resume this sequence.
  _loopSequence.AppendInterval(song->length).AppendCallback([this] { PlayNextSong(); });
  _loopSequence.SetTarget(this);
}

void MusicService::PauseMusic() {
  if (settings.player) settings.player->Pause();
  _loopSequence.Pause();
}

void MusicService::ResumeMusic() {
  if (settings.player) settings.player->UnPause();
  _loopSequence.Play();
}

void MusicService::StopMusic() {
  if (settings.player) settings.player->Stop();
  _loopSequence.Kill();
  // A fade left running would start its song after the stop.
  fadeSequence_.Kill();
}

// --- Sound ----------------------------------------------------------------------------

SoundService::SoundService(SoundSettings settings_, engine::IPreferences& preferences)
    : settings(std::move(settings_)), channel_(VOLUME_ATTRIBUTE, settings.mixer, preferences) {
  channel_.SetVolume(channel_.SavedVolume());
}

void SoundService::PlaySound(std::string_view soundName) {
  // Names must match exactly; the first of several clips with the same name wins.
  auto it = std::find_if(settings.clips.begin(), settings.clips.end(),
                         [&](const auto& clip) { return clip && clip->name == soundName; });
  // A missing player ends up here too, with the same message.
  if (it == settings.clips.end() || !settings.player) {
    engine::Log::Error("#Audio# No audio clip with name " + std::string(soundName) +
                       " found in sound settings. Ignoring play operation.");
    return;
  }
  settings.player->PlayOneShot(**it);
}

// --- Scene components -----------------------------------------------------------------

namespace {
std::shared_ptr<AudioClip> LoadResourceClip(engine::Engine& engine, const std::string& path) {
  const auto file = engine.GetResources().Resolve(path);
  if (!file) {
    engine::Log::Error("#Audio# No audio file " + path + " under the resources folder");
    return nullptr;
  }
  // Passes the file name without folder and extension as the name, so sfx/tap.wav becomes tap, the
  // form PlaySound is asked for.
  return engine::audio::LoadClip(*file, std::filesystem::path(path).stem().string());
}
}  // namespace

void PlayMusic::Inject(engine::Injector& injector) { musicService = injector.TryResolve<IMusicService>(); }

void PlayMusic::Start() {
  if (!musicService) {
    engine::Log::Warning("#Audio# PlayMusic has no music service to play with");
    return;
  }
  if (useCustomSong) {
    // Loaded once and kept for later starts. If loading fails, the null clip is ignored by
    // PlayMusicOneShot.
    if (!customSong_) customSong_ = LoadResourceClip(GetEngine(), song);
    musicService->PlayMusicOneShot(customSong_);
  } else {
    musicService->PlayMusic();
  }
}

AudioInstaller::AudioInstaller()
    : musicPlayer_(engine::audio::Audio::Backend(), engine::audio::eMixerGroup::Music),
      effectsPlayer_(engine::audio::Audio::Backend(), engine::audio::eMixerGroup::Effects),
      random_(engine::EntropySeed()) {}

void AudioInstaller::InstallBindings(engine::DiContainer& container) {
  auto& mixer = engine::audio::Audio::Mixer();
  // Comes before the services are made, because their constructors already set these parameters.
  mixer.ExposeParameter(MusicService::VOLUME_ATTRIBUTE, engine::audio::eMixerGroup::Music);
  mixer.ExposeParameter(SoundService::VOLUME_ATTRIBUTE, engine::audio::eMixerGroup::Effects);
  musicPlayer_.SetBackend(engine::audio::Audio::Backend());
  effectsPlayer_.SetBackend(engine::audio::Audio::Backend());
  // Starts with an empty list, so installing again doesn't double the songs.
  musicSettings = MusicSettings{&mixer, &musicPlayer_, {}};
  soundSettings = SoundSettings{&mixer, &effectsPlayer_, {}};
  // Files that fail to load are skipped, so the lists hold no null clips.
  for (const std::string& path : songs)
    if (auto clip = LoadResourceClip(GetEngine(), path)) musicSettings.songs.push_back(std::move(clip));
  for (const std::string& path : clips)
    if (auto clip = LoadResourceClip(GetEngine(), path)) soundSettings.clips.push_back(std::move(clip));

  container.Bind<MusicSettings>().FromInstance(&musicSettings);
  container.Bind<SoundSettings>().FromInstance(&soundSettings);
  // Runs when the service is asked for, by which time the clips are loaded; without preferences
  // there is no service.
  container.Bind<ISoundService>().FromMethod([this](engine::Injector& injector) -> std::unique_ptr<ISoundService> {
    auto* prefs = injector.Resolve<engine::IPreferences>();
    if (!prefs) return nullptr;
    return std::make_unique<SoundService>(soundSettings, *prefs);
  });
  container.Bind<IMusicService>().FromMethod([this](engine::Injector& injector) -> std::unique_ptr<IMusicService> {
    auto* prefs = injector.Resolve<engine::IPreferences>();
    if (!prefs) return nullptr;
    return std::make_unique<MusicService>(musicSettings, *prefs, random_);
  });
}

void RegisterAudioComponents(engine::ComponentRegistry& registry) {
  // The names and field keys here must match the scene data.
  registry.Register<AudioInstaller>("AudioInstaller", [](AudioInstaller& installer, const engine::FieldReader& fields) {
    fields.Read("songs", installer.songs);
    fields.Read("clips", installer.clips);
  });
  registry.Register<PlayMusic>("PlayMusic", [](PlayMusic& component, const engine::FieldReader& fields) {
    fields.Read("useCustomSong", component.useCustomSong);
    fields.Read("song", component.song);
  });
}

}  // namespace zentaro::vexmoor::game
