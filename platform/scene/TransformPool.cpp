#include "platform/scene/TransformPool.h"

#include <new>
#include <type_traits>

#if defined(__SANITIZE_ADDRESS__)
#define VEXMOOR_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VEXMOOR_POOL_ASAN 1
#endif
#endif

#ifdef VEXMOOR_POOL_ASAN
#include <sanitizer/asan_interface.h>
#define VEXMOOR_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define VEXMOOR_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define VEXMOOR_POISON(p, n) ((void)(p), (void)(n))
#define VEXMOOR_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {

static_assert(std::is_trivially_destructible_v<Transform>, "pool slots are dropped without running destructors");

TransformPool::~TransformPool() {
  // The blocks go back to the heap whole; unpoisoned, so the allocator may reuse them.
  for (const auto& block : blocks_) VEXMOOR_UNPOISON(block.get(), sizeof(Slot) * kBlockSize);
}

Transform& TransformPool::Make(GameObject& owner) {
  Slot* slot = nullptr;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    if (usedInLast_ == kBlockSize) {
      blocks_.push_back(std::make_unique<Slot[]>(kBlockSize));
      VEXMOOR_POISON(blocks_.back().get(), sizeof(Slot) * kBlockSize);
      usedInLast_ = 0;
    }
    slot = &blocks_.back()[usedInLast_++];
  }
  VEXMOOR_UNPOISON(slot, sizeof(Slot));
  ++inUse_;
  return *new (slot->bytes) Transform(owner);
}

void TransformPool::Free(Transform& transform) {
  transform.~Transform();
  Slot* slot = reinterpret_cast<Slot*>(&transform);
  VEXMOOR_POISON(slot, sizeof(Slot));
  free_.push_back(slot);
  --inUse_;
}

}  // namespace engine
