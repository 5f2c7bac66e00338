/*
 * Plays a scene object's clip through the process's back end and fills its clip and group from
 * scene fields. A source is built for each play, so a new back end is used from the next play on.
 */
#include "platform/audio/AudioSourceComponent.h"

#include "platform/log/Log.h"
#include "platform/resources/ResourcePath.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"

namespace engine::audio {

void AudioSourceComponent::Play() { PlayOneShot(clip); }

void AudioSourceComponent::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot) {
  if (!oneShot) return;
  // Counts requests that had a clip, whether or not the back end managed to play it.
  ++plays_;
  AudioSource source(Audio::Backend(), group);
  source.clip = oneShot;
  source.Play();
}

void RegisterAudioComponents(ComponentRegistry& registry, const Resources& resources) {
  // The reader below captures this pointer, so the resources must outlive its use.
  const Resources* res = &resources;
  registry.Register<AudioSourceComponent>("AudioSource", [res](AudioSourceComponent& a, const FieldReader& f) {
    if (f.Has("clip")) {
      const std::string name = f.Get<std::string>("clip");
      if (auto path = ResolveInside(res->Root(), name, "audio clip"))
        a.clip = LoadClip(*path, path->stem().string());
    }
    if (f.Has("group")) {
      const std::string group = f.Get<std::string>("group");
      // "Effects" passes both tests and leaves the group as it is, as does an unknown name after
      // the error.
      if (group == "Music")
        a.group = eMixerGroup::Music;
      else if (group != "Effects")
        Log::Error("#Audio# " + f.Source() + ": unknown mixer group '" + group + "'");
    }
  });
}

}  // namespace engine::audio
