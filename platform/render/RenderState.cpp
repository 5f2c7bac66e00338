#include "platform/render/RenderState.h"

namespace engine {

ShaderGlobals& ShaderGlobals::Instance() {
  static ShaderGlobals globals;
  return globals;
}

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

void Animator::Play(const std::string& stateName, int layer) {
  currentState_ = stateName;
  auto [first, last] = behaviours_.equal_range(stateName);
  std::vector<AnimatorStateBehaviour*> told;
  for (auto it = first; it != last; ++it) told.push_back(it->second.get());
  for (AnimatorStateBehaviour* behaviour : told) behaviour->OnStateEnter(*this, stateName, layer);
}

void Animator::AddStateBehaviour(const std::string& stateName, std::unique_ptr<AnimatorStateBehaviour> behaviour) {
  if (behaviour) behaviours_.emplace(stateName, std::move(behaviour));
}

}  // namespace engine

#include "platform/scene/ComponentRegistry.h"

namespace engine {

void RegisterRenderComponents(ComponentRegistry& registry) {
  registry.Register<Renderer>("Renderer", [](Renderer& r, const FieldReader& f) {
    if (f.Has("material")) r.SetSharedMaterial(std::make_shared<Material>(f.Get<std::string>("material")));
  });
  registry.Register<Animator>("Animator");
}

}  // namespace engine
