#pragma once
// Pictures as the game hands them around: a named sprite backed by an image file under the
// resources root or by a picture drawn in memory, and a sprite atlas (a named set of
// sprites looked up by exact name).
//
// A sprite with neither (a scene file naming "icon_money") is found by its name when it is
// first drawn, through the sprite look-up the game's asset chain installs.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct RenderImage;

// A picture made in memory the first time something asks for its pixels.
class SpritePicture {
 public:
  virtual ~SpritePicture() = default;
  // Its pixels to draw at about that size (0: the full picture); null when it can't be made.
  virtual const RenderImage* Pixels(float width = 0, float height = 0) const = 0;
  // The full picture's width and height, without making its pixels; false when it has none.
  virtual bool Size(int& width, int& height) const = 0;
};

struct Sprite {
  std::string name;
  std::filesystem::path path;
  std::shared_ptr<const SpritePicture> picture = nullptr;

  // Only a name: the look-up finds what it stands for.
  bool ByNameOnly() const { return path.empty() && !picture; }
};

class SpriteAtlas {
 public:
  explicit SpriteAtlas(std::string name = {}) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  // The first sprite added under a name stays.
  void Add(std::shared_ptr<const Sprite> sprite) {
    if (sprite) sprites_.emplace(sprite->name, std::move(sprite));
  }
  std::shared_ptr<const Sprite> GetSprite(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second;
  }
  size_t Count() const { return sprites_.size(); }
  const std::map<std::string, std::shared_ptr<const Sprite>, std::less<>>& Sprites() const { return sprites_; }

 private:
  std::string name_;
  std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites_;
};

// How sprites known only by name are found. Setting a new look-up (or none) forgets what
// the last one found.
using SpriteLookup = std::function<std::shared_ptr<const Sprite>(std::string_view name)>;
void SetSpriteLookup(SpriteLookup lookup);
// Null without a look-up or when it knows no such name.
std::shared_ptr<const Sprite> LookUpSprite(std::string_view name);
bool HasSpriteLookup();
// Counts the look-ups set, so caches of what they found know when to start again.
unsigned SpriteLookupGeneration();

}  // namespace engine

namespace engine {
// The sprite a scene file names: an image file by its path under the root ("Gacha/x.png"),
// anything else by name, found when first drawn. Null for an empty or refused path.
std::shared_ptr<const Sprite> SceneSprite(const std::filesystem::path& root, std::string_view name);
}  // namespace engine
