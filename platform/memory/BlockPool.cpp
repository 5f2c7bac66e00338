#include "platform/memory/BlockPool.h"

#include <vector>

#include "platform/memory/Poison.h"

namespace engine::memory {

namespace {

constexpr std::size_t kClasses = kLargest / kBlockStep;

std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kBlockStep; }
std::size_t BytesOf(std::size_t c) { return (c + 1) * kBlockStep; }

struct Lists {
  std::vector<void*> spare[kClasses];
};

// Plain pointers and flags, so they are still readable after the thread's objects with
// destructors are gone: what a static gives back after that goes straight to the heap.
thread_local Lists* lists = nullptr;
thread_local bool listsGone = false;

struct ListsOwner {
  ~ListsOwner() {
    if (lists)
      for (std::size_t c = 0; c < kClasses; ++c)
        for (void* block : lists->spare[c]) {
          VEXMOOR_UNPOISON(block, BytesOf(c));
          ::operator delete(block);
        }
    delete lists;
    lists = nullptr;
    listsGone = true;
  }
  bool armed = false;
};
thread_local ListsOwner owner;

Lists* ThisThread() {
  if (listsGone) return nullptr;
  if (!lists) {
    owner.armed = true;  // makes this thread's owner, so the lists go when the thread ends
    lists = new Lists();
  }
  return lists;
}

}  // namespace

void* TakeBlock(std::size_t size) {
  if (size > kLargest) return ::operator new(size);
  const std::size_t c = ClassOf(size);
  Lists* mine = ThisThread();
  if (!mine || mine->spare[c].empty()) return ::operator new(BytesOf(c));
  std::vector<void*>& spare = mine->spare[c];
  void* block = spare.back();
  spare.pop_back();
  VEXMOOR_UNPOISON(block, BytesOf(c));
  return block;
}

void GiveBackBlock(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (size > kLargest) {
    ::operator delete(block);
    return;
  }
  const std::size_t c = ClassOf(size);
  Lists* mine = ThisThread();
  if (!mine) {
    ::operator delete(block);
    return;
  }
  try {
    mine->spare[c].push_back(block);
  } catch (...) {
    // No room to list it: the heap takes it back instead.
    ::operator delete(block);
    return;
  }
  VEXMOOR_POISON(block, BytesOf(c));
}

std::size_t SpareBlocks(std::size_t size) {
  Lists* mine = ThisThread();
  if (size > kLargest || !mine) return 0;
  return mine->spare[ClassOf(size)].size();
}

}  // namespace engine::memory
