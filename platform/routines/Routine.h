#pragma once
// Frame-stepped routines: C++20 coroutines that the frame loop resumes on the main thread.
//
//   engine::Routine Blink(Lamp& lamp) {
//     while (true) {
//       lamp.Toggle();
//       co_await engine::WaitSeconds{0.5f};      // scaled game seconds
//     }
//   }
//   handle = component.StartRoutine(Blink(lamp));
//
// A routine runs at once, inside StartRoutine, up to its first co_await. It can await:
//   NextFrame{}         resume in the next frame's routine step
//   WaitSeconds{s}      resume in the first later frame whose scaled time is s seconds on
//   WaitUntil{pred}     resume in the first later frame in which pred() is true
//   WaitFor{signal}     as WaitUntil{signal.Raised()}, but looked at only when raised
//   EndOfFrame{}        resume at the end of this frame (after updates and rendering)
//   another Routine     run it inline to its end, then carry on (same host, same handle)
// Nothing else can be awaited.
//
// Every routine has a host (usually the component that started it); StopAll(host) ends
// every routine of that host and no other. A stopped routine's frame is destroyed, so its
// locals are destroyed and it never resumes. A routine may stop itself or its host from
// inside: it then runs on to its next co_await (or its end) and stops there.
// An exception escaping a routine is logged and ends that routine.
//
// A step looks only at the routines that may resume in it (waiting a frame, a condition, a
// time now passed or a raised signal), in the order they were started: a routine waiting
// on a signal or a time costs nothing until then.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/memory/BlockPool.h"

namespace engine {

class Time;

struct NextFrame {};
struct EndOfFrame {};
struct WaitSeconds {
  float seconds = 0.0f;
};
struct WaitUntil {
  std::function<bool()> predicate;
};

namespace detail {
struct RoutineEntry;
struct SchedulerCore;
}  // namespace detail

// A flag routines wait on with co_await WaitFor{signal}. Raise wakes every waiter: each
// resumes in the first later routine step, even if the flag was reset in between. Waiting on
// a raised signal resumes in the next frame's step. A signal may go away before its waiters
// (they then wait until stopped) and needs no scheduler of its own.
class RoutineSignal {
 public:
  RoutineSignal() = default;
  RoutineSignal(const RoutineSignal&) = delete;
  RoutineSignal& operator=(const RoutineSignal&) = delete;

  void Raise();
  void Reset() { raised_ = false; }
  bool Raised() const { return raised_; }

 private:
  friend struct detail::SchedulerCore;
  struct Waiter {
    std::weak_ptr<detail::SchedulerCore> core;
    uint64_t id = 0;
    uint64_t seq = 0;
  };
  // Most signals have one waiter at a time: it is kept inline, the others in the vector.
  Waiter first_;
  std::vector<Waiter> more_;
  bool raised_ = false;
};

struct WaitFor {
  RoutineSignal& signal;
};

class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool Valid() const { return static_cast<bool>(handle_); }

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle h) : handle_(h) {}
  Handle Release() { return std::exchange(handle_, {}); }
  Handle handle_;

  struct ChildAwaiter;
  struct FinalAwaiter;
};

// Refers to one started routine; harmless to keep after the routine or its scheduler is gone.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsRunning() const;
  void Stop() const;
  bool Empty() const { return id_ == 0; }
  uint64_t Id() const { return id_; }
  friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) { return a.id_ == b.id_; }

 private:
  friend class RoutineScheduler;
  RoutineHandle(std::weak_ptr<detail::SchedulerCore> core, uint64_t id) : core_(std::move(core)), id_(id) {}
  std::weak_ptr<detail::SchedulerCore> core_;
  uint64_t id_ = 0;
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine up to its first wait. An empty Routine gives an empty handle.
  RoutineHandle Start(const void* host, Routine routine);
  // Answers whether a running routine was stopped.
  bool Stop(const RoutineHandle& handle);
  void StopAll(const void* host);
  void StopEverything();

  bool IsRunning(const RoutineHandle& handle) const;
  size_t RunningCount(const void* host) const;
  size_t RunningCount() const;
  // Each routine not yet over: its host and the id its handle carries, in start order.
  std::vector<std::pair<const void*, uint64_t>> Running() const;

  // Called by the frame loop: the routine step after the updates, and the end of the frame.
  void StepFrame();
  void StepEndOfFrame();

 private:
  friend class RoutineHandle;
  std::shared_ptr<detail::SchedulerCore> core_;
};

namespace detail {

enum class eWaitKind : uint8_t { None, NextFrame, Seconds, Until, EndOfFrame, Signal };

struct RoutineEntry : memory::Pooled {
  // What a wait and its resume read and write comes first, within two lines.
  SchedulerCore* core = nullptr;
  uint64_t id = 0;
  // Counts the waits: a queued reference to an older wait is stale.
  uint64_t seq = 0;
  Routine::Handle leaf;
  double resumeAt = 0.0;
  int64_t waitFrame = 0;
  uint64_t waitPass = 0;
  eWaitKind wait = eWaitKind::None;
  bool woken = false;  // its signal was raised
  bool running = false;
  bool finished = false;  // ended normally or by an exception
  bool stopped = false;   // stopped from outside or by itself
  bool failed = false;
  bool hasPredicate = false;
  bool listed = false;  // in its host's list
  const void* host = nullptr;
  Routine::Handle top;
  std::function<bool()> predicate;
};

// A routine queued for a step: the entry (never freed while queued), its id (the start
// order) and the wait it was queued for.
struct Queued {
  RoutineEntry* entry = nullptr;
  uint64_t id = 0;
  uint64_t seq = 0;
};

struct Timer {
  double at = 0.0;
  Queued queued;
};

struct SchedulerCore : std::enable_shared_from_this<SchedulerCore> {
  const Time* time = nullptr;
  std::vector<std::unique_ptr<RoutineEntry>> entries;
  // Their nodes come from the block lists: a routine started and ended costs no heap call.
  std::unordered_map<uint64_t, RoutineEntry*, std::hash<uint64_t>, std::equal_to<uint64_t>,
                     memory::PoolAllocator<std::pair<const uint64_t, RoutineEntry*>>>
      byId;
  // The routines not yet over by host, so stopping a host's routines (every component that
  // goes, every state a machine leaves) looks at those alone.
  std::unordered_multimap<const void*, RoutineEntry*, std::hash<const void*>, std::equal_to<const void*>,
                          memory::PoolAllocator<std::pair<const void* const, RoutineEntry*>>>
      byHost;
  uint64_t nextId = 1;
  uint64_t pass = 0;
  int stepping = 0;
  size_t finished = 0;  // entries over but not yet compacted away

  // Who the next steps look at: waits for a frame or a condition, for the end of a frame,
  // raised signals, and times (a min-heap on the time).
  std::vector<Queued> polled, endOfFrame, woken;
  std::vector<Timer> timers;
  // The frame step under way: what it still has to look at, in start order, and the id it
  // is at. A signal raised during it wakes a later routine in the same step, as a condition
  // looked at in turn would.
  std::vector<Queued> due, late, kept, endingBuffer;
  std::vector<RoutineEntry*> stopBuffer;
  uint64_t cursor = 0;
  bool inFrameStep = false;

  void SetWait(RoutineEntry& entry, eWaitKind kind, double seconds = 0.0);
  void WaitFor(RoutineEntry& entry, RoutineSignal& signal);
  void Wake(uint64_t id, uint64_t seq);
  void Resume(RoutineEntry& entry);
  bool Stop(RoutineEntry& entry);
  void Compact();
  void Step(bool endOfFrame);
  void StopAll(const void* host);
  size_t RunningCount(const void* host) const;

 private:
  static RoutineEntry* Waiting(const Queued& q, eWaitKind kind);
  // Drops the queued references to ended entries, which Compact is about to free.
  void ForgetEnded();
  void Finished(RoutineEntry& entry);
  void StepFrame();
  enum class eDue : uint8_t { Ready, NotYet, Stopped };
  void GatherDue(double now);
  bool TakeNextDue(size_t& next, Queued& q);
  eDue DueNow(RoutineEntry& e, int64_t frame, double now);
  void KeepWaiting(const RoutineEntry& e, const Queued& q);
  void Prefetch(size_t next) const;
  void StepEnd();
};

}  // namespace detail

struct Routine::promise_type {
  detail::RoutineEntry* entry = nullptr;
  Handle parent;
  // The object a member routine runs on (or a routine's first argument): the step fetches it
  // ahead of the resume, with the routine's entry and frame.
  const void* subject = nullptr;

  promise_type() = default;
  template <class First, class... Rest>
  explicit promise_type(First& first, Rest&...) noexcept : subject(std::addressof(first)) {}

  // Frames come from the block lists: commands start routines at every step of a person.
  static void* operator new(std::size_t size) { return memory::TakeBlock(size); }
  static void operator delete(void* frame, std::size_t size) noexcept { memory::GiveBackBlock(frame, size); }

  Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  FinalAwaiter final_suspend() noexcept;
  void return_void() {}
  void unhandled_exception();

  std::suspend_always await_transform(NextFrame);
  std::suspend_always await_transform(EndOfFrame);
  std::suspend_always await_transform(WaitSeconds wait);
  std::suspend_always await_transform(WaitUntil wait);
  std::suspend_always await_transform(WaitFor wait);
  ChildAwaiter await_transform(Routine&& child);
};

struct Routine::FinalAwaiter {
  bool await_ready() const noexcept { return false; }
  std::coroutine_handle<> await_suspend(Handle h) noexcept;
  void await_resume() const noexcept {}
};

struct Routine::ChildAwaiter {
  Routine child;
  bool await_ready() const noexcept { return !child.handle_; }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}
};

inline Routine::FinalAwaiter Routine::promise_type::final_suspend() noexcept { return {}; }

}  // namespace engine
