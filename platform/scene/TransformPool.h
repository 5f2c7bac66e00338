#pragma once
// Where one scene manager's transforms live: blocks of side-by-side slots instead of one
// inside each object's own allocation, each transform's cell (local position and stale mark)
// in a lane of 16-byte cells beside them. Objects made one after another (a crowd of walkers)
// get neighbouring cells, so a pass that moves them all writes a few lines in order. A
// block never moves, so a transform's address holds for its object's life; a freed slot is
// the next one handed out.
//
// Under AddressSanitizer a free slot is poisoned, so a transform read after its object was
// freed is still reported.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/scene/Transform.h"

namespace engine {

class GameObject;

class TransformPool {
 public:
  static constexpr size_t kBlockSize = 256;

  TransformPool() = default;
  ~TransformPool();
  TransformPool(const TransformPool&) = delete;
  TransformPool& operator=(const TransformPool&) = delete;

  Transform& Make(GameObject& owner);
  void Free(Transform& transform);

  // Transforms handed out and not freed.
  size_t InUse() const { return inUse_; }

 private:
  struct alignas(Transform) Slot {
    std::byte bytes[sizeof(Transform)];
  };
  struct Block {
    TransformCell cells[kBlockSize];
    Slot slots[kBlockSize];
  };
  struct Place {
    Slot* slot;
    TransformCell* cell;
  };
  std::vector<std::unique_ptr<Block>> blocks_;
  // Slots handed out of the last block so far.
  size_t usedInLast_ = kBlockSize;
  std::vector<Place> free_;
  size_t inUse_ = 0;
};

}  // namespace engine
