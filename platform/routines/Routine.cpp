#include "platform/routines/Routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void Routine::promise_type::unhandled_exception() {
  std::string what = "unknown exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  Log::Exception("#Routine# A routine ended with an exception: " + what);
  if (entry) entry->failed = true;
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  entry->core->SetWait(*entry, detail::eWaitKind::NextFrame);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(EndOfFrame) {
  entry->core->SetWait(*entry, detail::eWaitKind::EndOfFrame);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds wait) {
  entry->core->SetWait(*entry, detail::eWaitKind::Seconds, wait.seconds);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil wait) {
  entry->core->SetWait(*entry, detail::eWaitKind::Until);
  entry->predicate = std::move(wait.predicate);
  return {};
}

Routine::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
  return ChildAwaiter{std::move(child)};
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  if (p.parent && p.entry && !p.entry->failed) {
    p.entry->leaf = p.parent;
    return p.parent;
  }
  if (p.entry) p.entry->finished = true;
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
  promise_type& child_promise = child.handle_.promise();
  // Stopped from inside before reaching this await: suspend here and be destroyed.
  if (parent.promise().entry->stopped) return std::noop_coroutine();
  child_promise.parent = parent;
  child_promise.entry = parent.promise().entry;
  child_promise.entry->leaf = child.handle_;
  return child.handle_;
}

// ---- handle ------------------------------------------------------------------------

bool RoutineHandle::IsRunning() const {
  auto core = core_.lock();
  if (!core || id_ == 0) return false;
  auto it = core->byId.find(id_);
  return it != core->byId.end() && !it->second->finished && !it->second->stopped;
}

void RoutineHandle::Stop() const {
  auto core = core_.lock();
  if (!core || id_ == 0) return;
  auto it = core->byId.find(id_);
  if (it != core->byId.end()) core->Stop(*it->second);
}

// ---- core --------------------------------------------------------------------------

namespace detail {

void SchedulerCore::SetWait(RoutineEntry& entry, eWaitKind kind, double seconds) {
  entry.wait = kind;
  entry.predicate = nullptr;
  entry.waitFrame = time->FrameCount();
  entry.waitPass = pass;
  entry.resumeAt = time->TimeSinceStart() + seconds;
}

void SchedulerCore::Resume(RoutineEntry& entry) {
  entry.wait = eWaitKind::None;
  entry.predicate = nullptr;
  entry.running = true;
  ++stepping;
  entry.leaf.resume();
  --stepping;
  entry.running = false;
  if (entry.finished || entry.stopped) {
    if (entry.top) entry.top.destroy();
    entry.top = {};
    entry.leaf = {};
    entry.finished = true;
  }
}

bool SchedulerCore::Stop(RoutineEntry& entry) {
  if (entry.finished || entry.stopped) return false;
  entry.stopped = true;
  if (!entry.running) {
    // Destroying the frame may run destructors that start or stop other routines, which is
    // fine: entries are only erased by Compact.
    auto top = std::exchange(entry.top, {});
    entry.leaf = {};
    entry.finished = true;
    if (top) top.destroy();
  }
  return true;
}

void SchedulerCore::Compact() {
  if (stepping > 0) return;
  auto dead = [this](const std::unique_ptr<RoutineEntry>& e) {
    if (!e->finished) return false;
    byId.erase(e->id);
    return true;
  };
  entries.erase(std::remove_if(entries.begin(), entries.end(), dead), entries.end());
}

void SchedulerCore::Step(bool endOfFrame) {
  ++pass;
  const int64_t frame = time->FrameCount();
  const double now = time->TimeSinceStart();
  ++stepping;
  // Indexing (not iterators): routines may start others while we walk the list.
  for (size_t i = 0; i < entries.size(); ++i) {
    RoutineEntry& e = *entries[i];
    if (e.finished || e.stopped || e.running) continue;
    bool ready = false;
    if (endOfFrame) {
      ready = e.wait == eWaitKind::EndOfFrame && e.waitPass < pass;
    } else if (e.waitFrame < frame) {
      switch (e.wait) {
        case eWaitKind::NextFrame: ready = true; break;
        case eWaitKind::Seconds: ready = now >= e.resumeAt; break;
        case eWaitKind::Until: {
          try {
            ready = !e.predicate || e.predicate();
          } catch (const std::exception& ex) {
            Log::Exception(std::string("#Routine# A wait condition threw: ") + ex.what());
            Stop(e);
          }
          break;
        }
        default: break;
      }
    }
    if (ready) Resume(e);
  }
  --stepping;
  Compact();
}

}  // namespace detail

// ---- scheduler ---------------------------------------------------------------------

RoutineScheduler::RoutineScheduler(const Time& time) : core_(std::make_shared<detail::SchedulerCore>()) {
  core_->time = &time;
}

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineHandle RoutineScheduler::Start(const void* host, Routine routine) {
  if (!routine.Valid()) return {};
  auto entry = std::make_unique<detail::RoutineEntry>();
  entry->core = core_.get();
  entry->id = core_->nextId++;
  entry->host = host;
  entry->top = routine.Release();
  entry->leaf = entry->top;
  entry->top.promise().entry = entry.get();
  detail::RoutineEntry& e = *entry;
  core_->byId[e.id] = &e;
  core_->entries.push_back(std::move(entry));
  RoutineHandle handle(core_, e.id);
  core_->Resume(e);
  core_->Compact();
  return handle;
}

bool RoutineScheduler::Stop(const RoutineHandle& handle) {
  auto it = core_->byId.find(handle.id_);
  if (it == core_->byId.end() || handle.core_.lock() != core_) return false;
  bool stopped = core_->Stop(*it->second);
  core_->Compact();
  return stopped;
}

void RoutineScheduler::StopAll(const void* host) {
  for (size_t i = 0; i < core_->entries.size(); ++i) {
    detail::RoutineEntry& e = *core_->entries[i];
    if (e.host == host) core_->Stop(e);
  }
  core_->Compact();
}

void RoutineScheduler::StopEverything() {
  for (size_t i = 0; i < core_->entries.size(); ++i) core_->Stop(*core_->entries[i]);
  core_->Compact();
}

bool RoutineScheduler::IsRunning(const RoutineHandle& handle) const {
  return handle.core_.lock() == core_ && handle.IsRunning();
}

size_t RoutineScheduler::RunningCount(const void* host) const {
  return static_cast<size_t>(std::count_if(core_->entries.begin(), core_->entries.end(), [host](const auto& e) {
    return e->host == host && !e->finished && !e->stopped;
  }));
}

size_t RoutineScheduler::RunningCount() const {
  return static_cast<size_t>(std::count_if(core_->entries.begin(), core_->entries.end(),
                                           [](const auto& e) { return !e->finished && !e->stopped; }));
}

void RoutineScheduler::StepFrame() { core_->Step(false); }
void RoutineScheduler::StepEndOfFrame() { core_->Step(true); }

}  // namespace engine
