/*
 * Keeps one sprite look-up for the whole program, with a count of how often it was set, and turns
 * the names in scene files into sprites. A name with an image extension becomes a sprite with a
 * file path; any other becomes a sprite with only a name, for LookUpSprite to find later.
 */
#include "platform/resources/Sprite.h"

#include <algorithm>
#include <cctype>

#include "platform/resources/ResourcePath.h"

namespace engine {

namespace {
struct LookupState {
  SpriteLookup lookup;
  unsigned generation = 0;
};
LookupState& State() {
  static LookupState state;
  return state;
}
}  // namespace

void SetSpriteLookup(SpriteLookup lookup) {
  State().lookup = std::move(lookup);
  ++State().generation;
}

std::shared_ptr<const Sprite> LookUpSprite(std::string_view name) {
  return State().lookup ? State().lookup(name) : nullptr;
}

unsigned SpriteLookupGeneration() { return State().generation; }

bool HasSpriteLookup() { return static_cast<bool>(State().lookup); }

std::shared_ptr<const Sprite> SceneSprite(const std::filesystem::path& root, std::string_view name) {
  if (name.empty()) return nullptr;
  std::string extension = std::filesystem::path(std::string(name)).extension().string();
  // Lower-cased so that "x.PNG" counts as an image. "icon.money" has the extension ".money", which
  // is not listed, and stays a name.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  static constexpr std::string_view kImages[] = {".png", ".jpg", ".jpeg", ".bmp", ".tga"};
  if (std::find(std::begin(kImages), std::end(kImages), extension) != std::end(kImages)) {
    auto path = ResolveInside(root, name, "sprite");
    return path ? std::make_shared<Sprite>(Sprite{path->stem().string(), *path, nullptr}) : nullptr;
  }
  return std::make_shared<Sprite>(Sprite{std::string(name), {}, nullptr});
}

}  // namespace engine
