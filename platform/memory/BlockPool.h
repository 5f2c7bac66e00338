#pragma once
// Free lists of small blocks, by size in steps of 16 bytes, for what is made and dropped
// many times a second (routine frames, people's commands, turn tweens, routine bookkeeping):
// once the busiest moment has been seen, taking and giving back a block costs a push and a
// pop, not the heap. Blocks given back stay on their list until their thread ends (the peak
// is kept). Each thread has lists of its own; a block may be given back on another thread.
// Blocks are aligned as the heap aligns them (16 bytes). Sizes above kLargest go to the heap.
#include <cstddef>
#include <new>
#include <type_traits>

namespace engine::memory {

inline constexpr std::size_t kBlockStep = 16;
inline constexpr std::size_t kLargest = 4096;

void* TakeBlock(std::size_t size);
// `size` as it was taken.
void GiveBackBlock(void* block, std::size_t size) noexcept;
// Blocks on this thread's lists of that size, waiting to be taken again.
std::size_t SpareBlocks(std::size_t size);

// For containers and std::allocate_shared: their nodes and control blocks come from the lists.
template <class T>
struct PoolAllocator {
  using value_type = T;
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "blocks are only as aligned as the heap's");

  PoolAllocator() noexcept = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) { return static_cast<T*>(TakeBlock(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { GiveBackBlock(p, n * sizeof(T)); }

  template <class U>
  bool operator==(const PoolAllocator<U>&) const noexcept {
    return true;
  }
};

// Derive from it (or declare the same two operators) to make `new T` take from the lists.
// The size the deleting destructor passes is the object's own, so a class hierarchy may share it.
struct Pooled {
  static void* operator new(std::size_t size) { return TakeBlock(size); }
  static void operator delete(void* block, std::size_t size) noexcept { GiveBackBlock(block, size); }
};

}  // namespace engine::memory
