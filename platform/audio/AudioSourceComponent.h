#pragma once
// An audio source placed in a scene: one clip, played as a one-shot on its mixer group
// through the process's back end.
#include <memory>

#include "platform/audio/Audio.h"
#include "platform/scene/Component.h"

namespace engine {
class ComponentRegistry;
class Resources;
}  // namespace engine

namespace engine::audio {

class AudioSourceComponent : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  eMixerGroup group = eMixerGroup::Effects;

  // Nothing without a clip.
  void Play();
  // Another clip once on this source's mixer group; nothing for none.
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot);
  int PlayCount() const { return plays_; }

 private:
  int plays_ = 0;
};

// "AudioSource": "clip" (a WAV path inside the resources), "group" ("Effects" or "Music").
void RegisterAudioComponents(ComponentRegistry& registry, const Resources& resources);

}  // namespace engine::audio
