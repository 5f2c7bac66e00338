/*
 * Holds the state that drawing reads: shader globals, animator parameters and states, and clip
 * timing, and fills render components from scene fields. An animator records states and sends
 * events but moves no pictures itself: SetTrigger may lead to Play, which stores the state,
 * schedules the state's clip event and tells the behaviours added for it. AnimatorStatePose hooks
 * into that path by adding such a behaviour in Start. The registration functions at the end turn
 * field values into these objects and log names or colours they can't read.
 */
#include "platform/render/RenderState.h"

#include <map>

#include "platform/log/Log.h"
#include "platform/render/Shapes.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace engine {

ShaderGlobals& ShaderGlobals::Instance() {
  static ShaderGlobals globals;
  return globals;
}

// A name never set reads as 0, so callers need no check.
float ShaderGlobals::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

Vector4 ShaderGlobals::GetVector(const std::string& name) const {
  auto it = vectors_.find(name);
  return it == vectors_.end() ? Vector4{} : it->second;
}

void ShaderGlobals::Clear() {
  floats_.clear();
  vectors_.clear();
}

// The destination takes the source's size and pixels first, then the material's pass rewrites each
// pixel in place. Without a material or a pass this is a plain copy. Because the size carries
// over, ComposeFrame keeps the result of an effect that ends with this call.
void Graphics::Blit(const RenderImage& source, RenderImage& destination, const Material* material) {
  destination.width = source.width;
  destination.height = source.height;
  destination.pixels = source.pixels;
  if (!material || !material->pixelPass) return;
  for (uint32_t& pixel : destination.pixels) pixel = material->pixelPass(pixel);
}

int Animator::GetInteger(const std::string& name) const {
  auto it = integers_.find(name);
  return it == integers_.end() ? 0 : it->second;
}

bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

float Animator::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

// Returns a reference to the stored name, which changes with the next Play on that layer; copy it
// to keep it. A layer that has played nothing gives the shared empty string.
const std::string& Animator::CurrentState(int layer) const {
  static const std::string none;
  auto it = layerStates_.find(layer);
  return it == layerStates_.end() ? none : it->second;
}

float Animator::GetCurrentStateLength(int layer) const {
  auto it = clipLengths_.find(CurrentState(layer));
  return it == clipLengths_.end() ? 0.0f : it->second;
}

// Taking the node out of the set instead of erasing it keeps its allocation for the next
// SetTrigger. At most four are kept; a further one is freed.
void Animator::ResetTrigger(const std::string& name) {
  auto node = triggers_.extract(name);
  if (node && spareTriggers_.size() < 4) spareTriggers_.push_back(std::move(node));
}

void Animator::SetTrigger(const std::string& name) {
  // A spare node is used just for a name not yet set. Inserting a duplicate would fail and lose
  // the spare.
  if (!spareTriggers_.empty() && !triggers_.count(name)) {
    auto node = std::move(spareTriggers_.back());
    spareTriggers_.pop_back();
    node.value() = name;
    triggers_.insert(std::move(node));
  } else {
    triggers_.insert(name);
  }
  lastTrigger_ = name;
  // The state name is copied because Play runs behaviours, and one of them could change
  // triggerStates_ while Play still uses the name. Setting a trigger that is already set plays its
  // state again.
  if (auto it = triggerStates_.find(name); it != triggerStates_.end()) Play(std::string(it->second));
}

// Stores the state first, so a behaviour that asks for CurrentState sees the new one. Playing the
// current state again counts as entering it again.
void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
  (void)normalizedTime;
  layerStates_[layer] = stateName;
  if (HasGameObject()) {
    // There is one pending event for the whole animator, so a new state cancels the event of the
    // one it replaces, even when it has none of its own.
    StopRoutine(pendingEvent_);
    pendingEvent_ = {};
    auto event = clipEvents_.find(stateName);
    // The event is scheduled only while the object is active in the hierarchy. A state with an
    // event but no clip length waits 0 seconds.
    if (event != clipEvents_.end() && GetGameObject().ActiveInHierarchy()) {
      auto length = clipLengths_.find(stateName);
      pendingEvent_ = StartRoutine(SendAtEnd(event->second, length == clipLengths_.end() ? 0.0f : length->second));
    }
  }
  auto [first, last] = behaviours_.equal_range(stateName);
  if (first == last) return;
  // Borrows the member's buffer to save an allocation per call. A behaviour may call Play again;
  // that inner call finds told_ empty and works on its own list, so this loop is not disturbed.
  std::vector<AnimatorStateBehaviour*> told = std::move(told_);
  told.clear();
  // The list is filled before the first call, so behaviours added during OnStateEnter are not told
  // about this entry.
  for (auto it = first; it != last; ++it) told.push_back(it->second.get());
  for (AnimatorStateBehaviour* behaviour : told) behaviour->OnStateEnter(*this, stateName, layer);
  told.clear();
  told_ = std::move(told);
}

// The name is taken by value because the coroutine goes on after the caller has returned, when a
// reference could dangle.
Routine Animator::SendAtEnd(std::string eventName, float seconds) {
  co_await WaitSeconds{seconds};
  Send(eventName);
}

void Animator::Send(const std::string& eventName) {
  // The same borrowed buffer as in Play: a receiver that causes another Send leaves this list
  // alone.
  std::vector<IAnimationEventReceiver*> receivers = std::move(receivers_);
  GetGameObject().GetComponents(receivers);
  for (IAnimationEventReceiver* receiver : receivers) receiver->OnAnimationEvent(eventName);
  receivers.clear();
  receivers_ = std::move(receivers);
}

// Without a game object the time stands at 0, so a clip longer than 0 seconds goes on counting as
// playing.
double Animation::Now() const { return HasGameObject() ? GetTime().TimeSinceStart() : 0.0; }

// An unknown clip is logged and the current one keeps playing. Playing the same clip again starts
// its time over and adds to plays_.
bool Animation::Play(const std::string& name) {
  if (!HasClip(name)) {
    Log::Warning("#Render# The animation of '" + (HasGameObject() ? Name() : std::string()) + "' has no clip '" + name + "'");
    return false;
  }
  playing_ = name;
  startedAt_ = Now();
  ++plays_;
  return true;
}

bool Animation::IsPlaying() const {
  if (playing_.empty()) return false;
  auto it = clips_.find(playing_);
  // The end is exclusive: a clip of 1.5 seconds started at 10.0 is playing at 11.25 and over at
  // 11.5. A clip of length 0 never counts as playing.
  return it != clips_.end() && Now() - startedAt_ < it->second;
}

void Animator::AddStateBehaviour(const std::string& stateName, std::unique_ptr<AnimatorStateBehaviour> behaviour) {
  if (behaviour) behaviours_.emplace(stateName, std::move(behaviour));
}

namespace {
// Connects an animator's state to a pose. The animator owns this object and may keep it longer
// than the pose component exists, hence the weak reference and the test before Apply.
class PoseOnEnter final : public AnimatorStateBehaviour {
 public:
  explicit PoseOnEnter(AnimatorStatePose& pose) : pose_(&pose) {}
  void OnStateEnter(Animator&, const std::string&, int) override {
    if (AnimatorStatePose* pose = pose_.Get()) pose->Apply();
  }

 private:
  WeakRef<AnimatorStatePose> pose_;
};
}  // namespace

// Acts on the target, or on the pose's own object when there is none. A position or scale that was
// not given leaves the transform's value alone.
void AnimatorStatePose::Apply() {
  GameObject* object = target.Get() ? target.Get() : &GetGameObject();
  Transform& t = object->GetTransform();
  if (localPosition) t.SetLocalPosition(*localPosition);
  if (localScale) t.SetLocalScale(*localScale);
}

void AnimatorStatePose::Start() {
  Animator* animator = GetGameObject().GetComponentInParent<Animator>(true);
  if (!animator) {
    Log::Warning("#Render# " + GetGameObject().Name() + ": a state pose without an animator");
    return;
  }
  animator->AddStateBehaviour(state, std::make_unique<PoseOnEnter>(*this));
  // The animator may have entered the state before this Start added the behaviour; that entry
  // would otherwise be missed.
  if (animator->CurrentState() == state) Apply();
}

}  // namespace engine

#include "platform/log/Log.h"
#include "platform/scene/ComponentRegistry.h"

namespace engine {

// Accepts exactly '#' with 6 or 8 hex digits in either case. Eight digits just fill 32 bits, so
// the shifts lose nothing. "#11223344" is read as 0x11223344 and returned as 0x44112233; "#FF8000"
// gets full alpha and becomes 0xFFFF8000.
std::optional<uint32_t> ParseHexColor(std::string_view text) {
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  uint32_t value = 0;
  for (char c : text.substr(1)) {
    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (digit < 0) return std::nullopt;
    value = value << 4 | static_cast<uint32_t>(digit);
  }
  // #RRGGBBAA is stored as 0xAARRGGBB.
  return text.size() == 7 ? (0xFF000000u | value) : ((value & 0xFF) << 24 | value >> 8);
}

namespace {

// The renderer of an object's sprite, its sorting and its material.
void RegisterSceneRenderer(ComponentRegistry& registry) {
  registry.Register<Renderer>("Renderer", [](Renderer& r, const FieldReader& f) {
    // A colour alone also creates a material, since the colour is stored there. Each renderer gets
    // its own, so colouring one doesn't change another.
    if (f.Has("material") || f.Has("color"))
      r.SetSharedMaterial(std::make_shared<Material>(f.Get<std::string>("material")));
    if (f.Has("color")) {
      const std::string text = f.Get<std::string>("color");
      if (auto color = ParseHexColor(text))
        r.SharedMaterial()->color = *color;
      else
        Log::Error("#Render# " + f.Source() + ": the colour '" + text + "' is not #RRGGBB or #RRGGBBAA");
    }
    if (f.Has("mesh")) {
      const std::string mesh = f.Get<std::string>("mesh");
      static const std::map<std::string, eMesh, std::less<>> meshes = {
          {"Box", eMesh::Box}, {"Figure", eMesh::Figure}, {"Marker", eMesh::Marker}, {"Bar", eMesh::Bar}, {"Arrow", eMesh::Arrow}};
      auto it = meshes.find(mesh);
      // An unknown name is logged and the renderer keeps the mesh it had.
      if (it != meshes.end())
        r.mesh = it->second;
      else
        Log::Error("#Render# " + f.Source() + ": unknown mesh '" + mesh + "'");
    }
    f.Read("center", r.center);
    f.Read("size", r.size);
    if (f.Has("mark")) {
      static const std::map<std::string, eFigureMark, std::less<>> marks = {
          {"None", eFigureMark::None}, {"Hat", eFigureMark::Hat}, {"LabCoat", eFigureMark::LabCoat},
          {"HardHat", eFigureMark::HardHat}, {"Cap", eFigureMark::Cap}, {"Tie", eFigureMark::Tie}};
      const std::string mark = f.Get<std::string>("mark");
      auto it = marks.find(mark);
      if (it != marks.end())
        r.look.mark = it->second;
      else
        Log::Error("#Render# " + f.Source() + ": unknown figure mark '" + mark + "'");
    }
    // Pairs each field name with the place its colour goes, so the three fields share one parse
    // and one error message. A colour that can't be parsed leaves the old value.
    for (auto [key, colour] : {std::pair<const char*, uint32_t*>{"markColor", &r.look.markColor},
                               {"skin", &r.look.skin}, {"hair", &r.look.hair}}) {
      if (!f.Has(key)) continue;
      const std::string text = f.Get<std::string>(key);
      if (auto parsed = ParseHexColor(text))
        *colour = *parsed;
      else
        Log::Error("#Render# " + f.Source() + ": the colour '" + text + "' is not #RRGGBB or #RRGGBBAA");
    }
  });
}

// Animators and their clips and poses, and drawn shapes.
void RegisterAnimationsAndShapes(ComponentRegistry& registry) {
  registry.Register<Animator>("Animator", [](Animator& a, const FieldReader& f) {
    std::map<std::string, float> lengths;
    f.Read("clipLengths", lengths);
    for (const auto& [state, seconds] : lengths) a.SetClipLength(state, seconds);
    std::map<std::string, std::string> events;
    f.Read("clipEvents", events);
    for (const auto& [state, event] : events) a.SetClipEvent(state, event);
    std::map<std::string, std::string> triggerStates;
    f.Read("triggerStates", triggerStates);
    for (const auto& [trigger, state] : triggerStates) a.SetTriggerState(trigger, state);
  });
  registry.Register<ShapeRenderer>("ShapeRenderer", [](ShapeRenderer& r, const FieldReader& f) {
    static const std::map<std::string, eShape> kinds = {
        {"Ellipse", eShape::Ellipse}, {"Rect", eShape::Rect}, {"Polygon", eShape::Polygon}, {"Line", eShape::Line}};
    // The list is read as raw JSON, as each item has its own set of optional fields. A missing or
    // non-array value adds no shapes.
    const nlohmann::json* list = f.Has("shapes") ? &f.Fields().at("shapes") : nullptr;
    if (!list || !list->is_array()) return;
    for (const nlohmann::json& item : *list) {
      Shape shape;
      // A missing kind means an ellipse, while an unknown one is logged and skips that shape
      // alone.
      auto kind = kinds.find(item.value("kind", std::string("Ellipse")));
      if (kind == kinds.end()) {
        Log::Error("#Render# " + f.Source() + ": unknown shape '" + item.value("kind", std::string()) + "'");
        continue;
      }
      shape.kind = kind->second;
      if (item.contains("center")) shape.center = FieldReader::Convert<Vector2>(item.at("center"));
      if (item.contains("size")) shape.size = FieldReader::Convert<Vector2>(item.at("size"));
      if (item.contains("points"))
        for (const nlohmann::json& p : item.at("points")) shape.points.push_back(FieldReader::Convert<Vector2>(p));
      shape.width = item.value("width", shape.width);
      // A missing colour is white. One that can't be parsed is logged, but the shape is still
      // added with its default colour.
      if (auto color = ParseHexColor(item.value("color", std::string("#FFFFFF"))))
        shape.color = *color;
      else
        Log::Error("#Render# " + f.Source() + ": the shape colour is not #RRGGBB or #RRGGBBAA");
      r.shapes.push_back(std::move(shape));
    }
  });
  registry.Register<Animation>("Animation", [](Animation& a, const FieldReader& f) {
    std::map<std::string, float> clips;
    f.Read("clips", clips);
    for (const auto& [name, seconds] : clips) a.AddClip(name, seconds);
    f.Read("clip", a.clip);
  });
  registry.Register<AnimatorStatePose>("AnimatorStatePose", [](AnimatorStatePose& p, const FieldReader& f) {
    f.Read("state", p.state);
    if (f.Has("target")) p.target = f.Object("target");
    // Set only when the field is present, because Apply takes an empty optional as leave this part
    // alone; a default vector would move the object.
    if (f.Has("localPosition")) p.localPosition = f.Get<Vector3>("localPosition");
    if (f.Has("localScale")) p.localScale = f.Get<Vector3>("localScale");
  });
}

}  // namespace

void RegisterRenderComponents(ComponentRegistry& registry) {
  RegisterSceneRenderer(registry);
  RegisterAnimationsAndShapes(registry);
}

}  // namespace engine
