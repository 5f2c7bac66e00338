#pragma once
// Pictures as the game hands them around: a named sprite backed by an image file under the
// resources root, and a sprite atlas (a named set of sprites looked up by exact name).
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct Sprite {
  std::string name;
  std::filesystem::path path;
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

 private:
  std::string name_;
  std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites_;
};

}  // namespace engine
