#pragma once
// Render state that the game's scene code sets and the renderer draws: materials on
// renderers, global shader values, animators with their parameters and states, and
// full-screen passes. The back ends read it; tests read it too.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace engine {

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  friend bool operator==(const Vector4&, const Vector4&) = default;
};

// A picture in memory, 0xAARRGGBB per pixel, row by row.
struct RenderImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

struct Material {
  explicit Material(std::string name = {}) : name(std::move(name)) {}
  std::string name;
  uint32_t color = 0xFFFFFFFFu;
  // What a full-screen pass through this material does to one pixel; none copies it.
  std::function<uint32_t(uint32_t)> pixelPass;
  // Float properties by name ("_Fill" of a progress bar); 0 for one never set.
  std::map<std::string, float> floats;
  void SetFloat(const std::string& property, float value) { floats[property] = value; }
  float GetFloat(const std::string& property) const {
    auto it = floats.find(property);
    return it == floats.end() ? 0.0f : it->second;
  }
};
using MaterialPtr = std::shared_ptr<Material>;

// Shader values every material sees, by property name.
class ShaderGlobals {
 public:
  static ShaderGlobals& Instance();
  void SetFloat(const std::string& name, float value) { floats_[name] = value; }
  float GetFloat(const std::string& name) const;
  void SetVector(const std::string& name, Vector4 value) { vectors_[name] = value; }
  Vector4 GetVector(const std::string& name) const;
  bool HasFloat(const std::string& name) const { return floats_.count(name) > 0; }
  bool HasVector(const std::string& name) const { return vectors_.count(name) > 0; }
  void Clear();

 private:
  std::map<std::string, float> floats_;
  std::map<std::string, Vector4> vectors_;
};

// The shapes the isometric view draws: a box (zones, furniture), a small standing figure
// (people), a marker floating over a point (clues, upgrades) and a flat progress bar that
// shows its material's "_Fill".
enum class eMesh : uint8_t { Box, Figure, Marker, Bar, Arrow };

// What a figure wears over its colour, so people read by role at a glance: a detective's
// hat and coat, a lab worker's coat, a builder's helmet and vest, an inspector's cap and
// badge, a manager's tie.
enum class eFigureMark : uint8_t { None, Hat, LabCoat, HardHat, Cap, Tie };
struct FigureLook {
  eFigureMark mark = eFigureMark::None;
  uint32_t markColor = 0xFF263238u;
  uint32_t skin = 0xFFF1C9A5u;
  uint32_t hair = 0xFF3E2723u;
};

// Draws its object's mesh with one shared material: `size` in the object's local units,
// centred on `center` in its local space, tinted by the material's colour.
class Renderer : public Component {
 public:
  const MaterialPtr& SharedMaterial() const { return sharedMaterial_; }
  void SetSharedMaterial(MaterialPtr material) { sharedMaterial_ = std::move(material); }

  eMesh mesh = eMesh::Box;
  Vector3 center;
  Vector3 size = Vector3::One();
  // Figures only; kept apart from the material, which rooms swap.
  FigureLook look;

 private:
  MaterialPtr sharedMaterial_;
};

namespace Graphics {
// Copies source to destination through the material's pass (a plain copy without one).
void Blit(const RenderImage& source, RenderImage& destination, const Material* material);
}  // namespace Graphics

// A component on a camera's object that post-processes what the camera rendered.
class IImageEffect {
 public:
  virtual ~IImageEffect() = default;
  virtual void OnRenderImage(const RenderImage& source, RenderImage& destination) = 0;
};

class Animator;

// A clip as the scene names it: what it is called and how long it plays.
struct AnimationClip {
  std::string name;
  float length = 0.0f;  // seconds
};

// A component on an animator's object that takes the events sent at the end of clips.
class IAnimationEventReceiver {
 public:
  virtual ~IAnimationEventReceiver() = default;
  virtual void OnAnimationEvent(const std::string& eventName) = 0;
};

// Told when its animator enters the state it is attached to.
class AnimatorStateBehaviour {
 public:
  virtual ~AnimatorStateBehaviour() = default;
  virtual void OnStateEnter(Animator& animator, const std::string& stateName, int layer) = 0;
};

// An animation-state machine as data: integer parameters, triggers and the state playing.
class Animator : public Component {
 public:
  void SetInteger(const std::string& name, int value) { integers_[name] = value; }
  int GetInteger(const std::string& name) const;
  void SetBool(const std::string& name, bool value) { bools_[name] = value; }
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value) { floats_[name] = value; }
  float GetFloat(const std::string& name) const;
  // A trigger stays set until it is reset: a flag per name, so a person who starts and stops
  // walking for a week holds two, not a list of every step. When a state is set for it (data:
  // "triggerStates", trigger to state), setting it enters that state.
  void SetTrigger(const std::string& name);
  void SetTriggerState(const std::string& trigger, std::string stateName) { triggerStates_[trigger] = std::move(stateName); }
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) != 0; }
  // The triggers set and not reset, by name.
  const std::set<std::string>& Triggers() const { return triggers_; }
  // The trigger set last; empty before the first.
  const std::string& LastTrigger() const { return lastTrigger_; }
  // Enters the state; the behaviours attached to it are told. A negative normalised time
  // keeps the state's own timing.
  void Play(const std::string& stateName, int layer = 0, float normalizedTime = -1.0f);
  // The state playing on layer 0.
  const std::string& CurrentState() const { return CurrentState(0); }
  const std::string& CurrentState(int layer) const;
  // Clip lengths in seconds by state name (data: the "clipLengths" field); 0 for a state
  // without one.
  void SetClipLength(const std::string& stateName, float seconds) { clipLengths_[stateName] = seconds; }
  float GetCurrentStateLength(int layer) const;
  // Takes up a new model: counted, so tests can see it happened.
  void Rebind() { ++rebinds_; }
  int RebindCount() const { return rebinds_; }
  void AddStateBehaviour(const std::string& stateName, std::unique_ptr<AnimatorStateBehaviour> behaviour);
  // The event sent when the state's clip has played its length (data: "clipEvents", state
  // to event name) to every IAnimationEventReceiver on the animator's object. Entering
  // another state first drops the one pending.
  void SetClipEvent(const std::string& stateName, std::string eventName) { clipEvents_[stateName] = std::move(eventName); }

 private:
  Routine SendAtEnd(std::string eventName, float seconds);
  void Send(const std::string& eventName);

  std::map<std::string, int> integers_;
  std::map<std::string, bool> bools_;
  std::map<std::string, float> floats_;
  std::set<std::string> triggers_;
  // Nodes of reset triggers, reused by the next one set: a walker swaps two all day.
  std::vector<std::set<std::string>::node_type> spareTriggers_;
  std::string lastTrigger_;
  std::map<int, std::string> layerStates_;
  std::map<std::string, float> clipLengths_;
  int rebinds_ = 0;
  std::multimap<std::string, std::unique_ptr<AnimatorStateBehaviour>> behaviours_;
  std::map<std::string, std::string> clipEvents_;
  std::map<std::string, std::string> triggerStates_;
  RoutineHandle pendingEvent_;
  // Who is told of a state entered or an event, copied first since they may change the
  // lists; kept between calls (a nested call takes its own).
  std::vector<AnimatorStateBehaviour*> told_;
  std::vector<IAnimationEventReceiver*> receivers_;
};

// A legacy animation: named clips with their lengths, one playing at a time on scaled time.
class Animation : public Component {
 public:
  // The clip Play() without a name plays.
  std::string clip;

  void AddClip(const std::string& name, float seconds) { clips_[name] = seconds; }
  bool HasClip(const std::string& name) const { return clips_.count(name) != 0; }
  // False (nothing changes) for a clip it does not hold.
  bool Play() { return Play(clip); }
  bool Play(const std::string& name);
  void Stop() { playing_.clear(); }
  // A clip started and not yet at its end.
  bool IsPlaying() const;
  const std::string& PlayingClip() const { return playing_; }
  int PlayCount() const { return plays_; }

 private:
  double Now() const;
  std::map<std::string, float> clips_;
  std::string playing_;
  double startedAt_ = 0.0;
  int plays_ = 0;
};

// What a state's clip does to the look, in data: when the animator on its object (or the
// nearest one above) enters `state`, the target (its own object unless set) takes the local
// position and scale given. A door's leaf slides aside on "open" and back on "close". The
// pose is also taken at start when the animator already plays the state.
class AnimatorStatePose : public Component {
 public:
  std::string state;
  WeakRef<GameObject> target;
  std::optional<Vector3> localPosition;
  std::optional<Vector3> localScale;

  void Apply();

 protected:
  void Start() override;
};

}  // namespace engine

namespace engine {
class ComponentRegistry;
// "#RRGGBB" (opaque) or "#RRGGBBAA" as 0xAARRGGBB; none for anything else.
std::optional<uint32_t> ParseHexColor(std::string_view text);
// "Renderer" (material name, "color" as "#RRGGBB" or "#RRGGBBAA", "mesh" Box | Figure |
// Marker | Bar, "center", "size", figures' "mark": Hat | LabCoat | HardHat | Cap | Tie, "markColor", "skin",
// "hair"), "Animator" ("clipLengths", "clipEvents", "triggerStates"), "Animation" ("clips": name to seconds, "clip"),
// "AnimatorStatePose" ("state", "target", "localPosition", "localScale") and "ShapeRenderer" ("shapes": a list of
// {"kind": Ellipse | Rect | Polygon | Line, "center", "size", "points", "width", "color"}).
void RegisterRenderComponents(ComponentRegistry& registry);
}  // namespace engine
