#pragma once
// What the game had to do on the player's behalf and must tell them: a damaged file it kept
// aside, a player it registered anew. Whoever does it adds a notice (a text key of the "UI"
// sheet and the texts for its {0}, {1}, ...); the game's interface shows them over the bureau
// until the player closes them. Bound once in the kernel scene, so it outlives a restart.
#include <cstdint>
#include <string>
#include <vector>

namespace zentaro::core::networking {

struct PlayerNotice {
  std::string key;
  std::vector<std::string> arguments;
  bool operator==(const PlayerNotice&) const = default;
};

class PlayerNotices {
 public:
  // A notice already waiting is not added twice (a restart does the same again).
  void Add(PlayerNotice notice);
  const std::vector<PlayerNotice>& Waiting() const { return waiting_; }
  // The player has read them.
  void Dismiss();
  // Changes with every Add and Dismiss, so a view knows when to redraw.
  uint64_t Version() const { return version_; }

 private:
  std::vector<PlayerNotice> waiting_;
  uint64_t version_ = 0;
};

}  // namespace zentaro::core::networking
