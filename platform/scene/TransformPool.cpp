/*
 * Hands out transforms and their cells from fixed-size blocks, reusing freed places before fresh
 * ones. Make pairs a slot with the cell of the same index and Free returns both together, so the
 * pairing lasts as long as the pool.
 */
#include "platform/scene/TransformPool.h"

#include <new>
#include <type_traits>

#include "platform/memory/Poison.h"

namespace engine {

static_assert(std::is_trivially_destructible_v<Transform> && std::is_trivially_destructible_v<TransformCell>,
              "pool slots are dropped without running destructors");

TransformPool::~TransformPool() {
  // The blocks go back to the heap whole; unpoisoned, so the allocator may reuse them.
  for (const auto& block : blocks_) VEXMOOR_UNPOISON(block.get(), sizeof(Block));
}

Transform& TransformPool::Make(GameObject& owner) {
  Place place{};
  if (!free_.empty()) {
    place = free_.back();
    free_.pop_back();
  } else {
    // The count starts at kBlockSize, so the first call allocates a block without a special case.
    if (usedInLast_ == kBlockSize) {
      blocks_.push_back(std::make_unique<Block>());
      VEXMOOR_POISON(blocks_.back().get(), sizeof(Block));
      usedInLast_ = 0;
    }
    Block& block = *blocks_.back();
    place = {&block.slots[usedInLast_], &block.cells[usedInLast_]};
    ++usedInLast_;
  }
  VEXMOOR_UNPOISON(place.slot, sizeof(Slot));
  VEXMOOR_UNPOISON(place.cell, sizeof(TransformCell));
  ++inUse_;
  // Built anew even in a reused place, so a new transform starts stale and pose-stale.
  TransformCell* cell = new (place.cell) TransformCell();
  return *new (place.slot->bytes) Transform(owner, *cell);
}

void TransformPool::Free(Transform& transform) {
  // Fetched first, as the pointer lies inside the slot about to be destroyed and poisoned.
  TransformCell* cell = transform.cell_;
  transform.~Transform();
  Slot* slot = reinterpret_cast<Slot*>(&transform);
  VEXMOOR_POISON(slot, sizeof(Slot));
  VEXMOOR_POISON(cell, sizeof(TransformCell));
  free_.push_back({slot, cell});
  --inUse_;
}

}  // namespace engine
