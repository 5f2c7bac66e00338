/*
 * Runs coroutines as routines that take turns, each resumed by a frame step or an end-of-frame
 * step once its wait is over. An await records the wait on the routine's entry and, unless it
 * waits for a signal, queues a ticket holding the entry, its id and a sequence number; a signal
 * queues its ticket when raised. A step sorts the tickets by id, drops the outdated ones and
 * resumes the innermost coroutine of each routine that is due. The queues hold plain pointers, so
 * entries are freed only by Compact, and not while a step or a resume is under way.
 */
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
    // The source is left empty, so each coroutine frame keeps a single owner that destroys it.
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
    // Thrown again only to learn its type and text; it goes no further than the catches below.
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  Log::Exception("#Routine# A routine ended with an exception: " + what);
  // Makes FinalAwaiter end the whole routine: a parent awaiting this child is not resumed and does
  // not see the exception.
  if (entry) entry->failed = true;
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  // Start sets entry on a top routine, and ChildAwaiter on a child, before resuming it, so every
  // await in the body can rely on it.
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
  // Stored after SetWait, which clears any earlier predicate and would clear this one too.
  entry->predicate = std::move(wait.predicate);
  entry->hasPredicate = true;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitFor wait) {
  entry->core->WaitFor(*entry, wait.signal);
  return {};
}

Routine::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
  return ChildAwaiter{std::move(child)};
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  if (p.parent && p.entry && !p.entry->failed) {
    // The parent goes on at once, in the same step. It becomes the leaf first, so that its next
    // wait resumes the parent and not the ended child.
    p.entry->leaf = p.parent;
    return p.parent;
  }
  // A top routine that ended, or any level that failed, ends the entry. Control returns to
  // SchedulerCore::Resume, which destroys the frames.
  if (p.entry) p.entry->finished = true;
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
  promise_type& child_promise = child.handle_.promise();
  // Stopped from inside before reaching this await: suspend here and be destroyed.
  if (parent.promise().entry->stopped) return std::noop_coroutine();
  child_promise.parent = parent;
  child_promise.entry = parent.promise().entry;
  // The child starts right away and shares the parent's entry. Resume goes straight to the leaf,
  // however deep the awaits are nested.
  child_promise.entry->leaf = child.handle_;
  return child.handle_;
}

// ---- handle ------------------------------------------------------------------------

bool RoutineHandle::IsRunning() const {
  auto core = core_.lock();
  if (!core || id_ == 0) return false;
  auto it = core->byId.find(id_);
  // An ended entry can stay in byId until Compact sweeps it, so finding the id is not enough and
  // the flags are checked too.
  return it != core->byId.end() && !it->second->finished && !it->second->stopped;
}

void RoutineHandle::Stop() const {
  auto core = core_.lock();
  if (!core || id_ == 0) return;
  auto it = core->byId.find(id_);
  if (it != core->byId.end()) core->Stop(*it->second);
}

// ---- signal ------------------------------------------------------------------------

void RoutineSignal::Raise() {
  // While this is set, WaitFor wakes a newcomer at once instead of listing it as a waiter.
  raised_ = true;
  // Waking only queues the waiters, so none of them can wait on this again meanwhile.
  auto wake = [](const Waiter& waiter) {
    if (auto core = waiter.core.lock()) core->Wake(waiter.id, waiter.seq);
  };
  if (first_.id != 0) wake(first_);
  for (const Waiter& waiter : more_) wake(waiter);
  first_ = Waiter{};
  more_.clear();
}

// ---- core --------------------------------------------------------------------------

namespace detail {
namespace {

// Ids grow with each start, so ordering by id is ordering by start.
bool Earlier(const Queued& a, const Queued& b) { return a.id < b.id; }
// std::push_heap keeps the largest first: these make it the smallest.
bool LaterId(const Queued& a, const Queued& b) { return a.id > b.id; }
// Timers with equal times come out in no set order; GatherDue sorts them by id afterwards.
bool LaterTime(const Timer& a, const Timer& b) { return a.at > b.at; }

void DropPredicate(RoutineEntry& entry) {
  // Looked at through the flag: the predicate lies past the lines a plain wait touches.
  if (!entry.hasPredicate) return;
  entry.predicate = nullptr;
  entry.hasPredicate = false;
}

}  // namespace

// Begins a new wait. Raising seq outdates every ticket queued for an earlier wait of this entry,
// so old tickets can stay in their queues and be skipped when met. The frame and pass are noted so
// that a later step can tell a wait begun during itself. Waiting 2 seconds at 5.0 gives a resumeAt
// of 7.0. A signal wait is queued nowhere here: Wake does that.
void SchedulerCore::SetWait(RoutineEntry& entry, eWaitKind kind, double seconds) {
  entry.wait = kind;
  DropPredicate(entry);
  entry.woken = false;
  entry.waitFrame = time->FrameCount();
  entry.waitPass = pass;
  entry.resumeAt = time->TimeSinceStart() + seconds;
  const Queued queued{&entry, entry.id, ++entry.seq};
  switch (kind) {
    case eWaitKind::NextFrame:
    case eWaitKind::Until: polled.push_back(queued); break;
    case eWaitKind::EndOfFrame: endOfFrame.push_back(queued); break;
    case eWaitKind::Seconds:
      timers.push_back(Timer{entry.resumeAt, queued});
      std::push_heap(timers.begin(), timers.end(), LaterTime);
      break;
    default: break;
  }
}

void SchedulerCore::WaitFor(RoutineEntry& entry, RoutineSignal& signal) {
  // Comes first because it clears woken and sets the new seq, both of which Wake checks.
  SetWait(entry, eWaitKind::Signal);
  if (signal.raised_) {
    Wake(entry.id, entry.seq);
    return;
  }
  // Waiters stopped before a raise would otherwise pile up on a signal that is never raised.
  auto stale = [this](const RoutineSignal::Waiter& w) {
    auto core = w.core.lock();
    if (!core) return true;
    // A waiter of another scheduler is kept: its id means nothing in this byId.
    if (core.get() != this) return false;
    auto it = byId.find(w.id);
    return it == byId.end() || it->second->seq != w.seq || it->second->finished;
  };
  if (signal.first_.id != 0 && stale(signal.first_)) signal.first_ = RoutineSignal::Waiter{};
  std::erase_if(signal.more_, stale);
  RoutineSignal::Waiter waiter{weak_from_this(), entry.id, entry.seq};
  // One waiter fits in first_ without using the vector. Which slot a waiter gets doesn't affect
  // the order of resuming, which goes by id.
  if (signal.first_.id == 0) {
    signal.first_ = std::move(waiter);
  } else {
    signal.more_.push_back(std::move(waiter));
  }
}

void SchedulerCore::Wake(uint64_t id, uint64_t seq) {
  auto it = byId.find(id);
  if (it == byId.end()) return;
  RoutineEntry& e = *it->second;
  // The seq must be that of the wait the signal recorded; a routine that has since moved on to
  // another wait is left alone.
  if (e.wait != eWaitKind::Signal || e.seq != seq || e.woken || e.finished || e.stopped) return;
  e.woken = true;
  // During a frame step a routine whose turn is still to come runs in that step. With the cursor
  // at 5, waking routine 8 puts it in late, while routine 3 goes to woken for the next step. So
  // does a routine that began its wait this frame.
  if (inFrameStep && id > cursor && e.waitFrame < time->FrameCount()) {
    late.push_back(Queued{&e, id, seq});
    std::push_heap(late.begin(), late.end(), LaterId);
  } else {
    woken.push_back(Queued{&e, id, seq});
  }
}

void SchedulerCore::Finished(RoutineEntry& entry) {
  entry.finished = true;
  DropPredicate(entry);
  // The guard is listed and not finished, since FinalAwaiter may have set finished already. It
  // lets each entry be counted once, and Compact relies on that count.
  if (!entry.listed) return;
  entry.listed = false;
  ++finished;
  auto [first, last] = byHost.equal_range(entry.host);
  for (auto it = first; it != last; ++it)
    if (it->second == &entry) {
      byHost.erase(it);
      break;
    }
}

void SchedulerCore::StopAll(const void* host) {
  auto [first, last] = byHost.equal_range(host);
  if (first == last) return;
  // The buffer is kept; a stop inside a stop (a destructor's) takes one of its own.
  std::vector<RoutineEntry*> hosted = std::move(stopBuffer);
  hosted.clear();
  // Copied out because Stop can reach Finished, which erases from byHost and would break a walk
  // over it.
  for (auto it = first; it != last; ++it) hosted.push_back(it->second);
  // In the order they were started, as they always were.
  std::sort(hosted.begin(), hosted.end(), [](const RoutineEntry* a, const RoutineEntry* b) { return a->id < b->id; });
  // Stopping runs destructors, which may stop more: nothing is freed until the last is done.
  ++stepping;
  for (RoutineEntry* e : hosted) Stop(*e);
  --stepping;
  hosted.clear();
  stopBuffer = std::move(hosted);
  Compact();
}

// A routine that stopped itself stays in byHost until its resume returns, so the flags are checked
// here as well.
size_t SchedulerCore::RunningCount(const void* host) const {
  auto [first, last] = byHost.equal_range(host);
  return static_cast<size_t>(
      std::count_if(first, last, [](const auto& hosted) { return !hosted.second->finished && !hosted.second->stopped; }));
}

void SchedulerCore::Resume(RoutineEntry& entry) {
  entry.wait = eWaitKind::None;
  DropPredicate(entry);
  // Outdates the ticket that led here. If the body waits again, SetWait issues a new one.
  ++entry.seq;
  // While this is set, Stop only marks the entry: a frame can't be destroyed while its code is
  // running.
  entry.running = true;
  ++stepping;
  entry.leaf.resume();
  --stepping;
  entry.running = false;
  if (entry.finished || entry.stopped) {
    // Destroying the top frame also destroys the child routines it is awaiting, as each lives in
    // its parent's frame.
    if (entry.top) entry.top.destroy();
    entry.top = {};
    entry.leaf = {};
    Finished(entry);
  }
}

bool SchedulerCore::Stop(RoutineEntry& entry) {
  if (entry.finished || entry.stopped) return false;
  // Set before anything is destroyed, so a destructor that stops this same routine again returns
  // at the test above. For a running routine this mark is all that happens here; Resume cleans up
  // once the body suspends.
  entry.stopped = true;
  if (!entry.running) {
    // Destroying the frame may run destructors that start or stop other routines, which is
    // fine: entries are only erased by Compact.
    auto top = std::exchange(entry.top, {});
    entry.leaf = {};
    Finished(entry);
    if (top) top.destroy();
  }
  return true;
}

// With 100 entries, 24 ended ones are left (96 is below 100) and 25 are swept.
void SchedulerCore::Compact() {
  // Ended entries are small (their frames are gone): they are swept once they make up a
  // quarter of the list, so starting and stopping stays cheap with many routines running.
  if (stepping > 0 || finished == 0 || finished * 4 < entries.size()) return;
  // Must come before the erase: the tickets point at the entries about to be freed.
  ForgetEnded();
  auto dead = [this](const std::unique_ptr<RoutineEntry>& e) {
    if (!e->finished) return false;
    byId.erase(e->id);
    return true;
  };
  entries.erase(std::remove_if(entries.begin(), entries.end(), dead), entries.end());
  finished = 0;
}

// Covers the queues that last between steps. The lists due, late and kept are read only within a
// frame step, when Compact does nothing.
void SchedulerCore::ForgetEnded() {
  auto ended = [](const Queued& q) { return q.entry->finished; };
  std::erase_if(polled, ended);
  std::erase_if(endOfFrame, ended);
  std::erase_if(woken, ended);
  // Erasing from the middle breaks the heap order, so the heap is rebuilt, but only if something
  // was removed.
  if (std::erase_if(timers, [&](const Timer& t) { return ended(t.queued); }) > 0)
    std::make_heap(timers.begin(), timers.end(), LaterTime);
}

// Answers the ticket's entry if that wait is still the current one, else null. None as the kind
// accepts any wait. A running entry is refused, which matters when a routine steps the engine from
// inside itself.
RoutineEntry* SchedulerCore::Waiting(const Queued& q, eWaitKind kind) {
  RoutineEntry* e = q.entry;
  if (e->seq != q.seq || e->finished || e->stopped || e->running) return nullptr;
  if (kind == eWaitKind::None) return e->wait == eWaitKind::None ? nullptr : e;
  return e->wait == kind ? e : nullptr;
}

// A resume mostly waits on memory last touched a while ago (a routine waiting a second or
// two): the entries, frames and subjects of the next few due routines are asked for in
// stages, each from what the stage before brought in.
void SchedulerCore::Prefetch(size_t next) const {
  // With next at 10, this asks for the entry of 14, the frame of 12 and the subject of 11.
  constexpr size_t kEntryAhead = 4, kFrameAhead = 2, kSubjectAhead = 1;
  if (next + kEntryAhead < due.size()) {
    const auto* entry = reinterpret_cast<const char*>(due[next + kEntryAhead].entry);
    __builtin_prefetch(entry);
    // An entry need not start on a cache line; this reaches the next line when its first 64 bytes
    // span two.
    __builtin_prefetch(entry + 63);
  }
  if (next + kFrameAhead < due.size())
    if (const Routine::Handle leaf = due[next + kFrameAhead].entry->leaf) __builtin_prefetch(leaf.address());
  if (next + kSubjectAhead < due.size())
    if (const Routine::Handle leaf = due[next + kSubjectAhead].entry->leaf)
      if (const void* subject = leaf.promise().subject) {
        __builtin_prefetch(subject);
        __builtin_prefetch(static_cast<const char*>(subject) + 64);
      }
}

void SchedulerCore::StepFrame() {
  // Frame and time are read once, so every routine of the step is judged by the same moment.
  const int64_t frame = time->FrameCount();
  const double now = time->TimeSinceStart();
  // A step inside a step (a routine that steps the engine) keeps the outer one's lists.
  std::vector<Queued> outerDue, outerLate, outerKept;
  const bool nested = inFrameStep;
  const uint64_t outerCursor = cursor;
  if (nested) {
    outerDue.swap(due);
    outerLate.swap(late);
    outerKept.swap(kept);
  }
  GatherDue(now);
  inFrameStep = true;
  size_t next = 0;
  Queued q;
  while (TakeNextDue(next, q)) {
    // Wake compares ids with this to tell whose turn is still to come.
    cursor = q.id;
    RoutineEntry* e = Waiting(q, eWaitKind::None);
    if (!e || e->wait == eWaitKind::EndOfFrame) continue;
    switch (DueNow(*e, frame, now)) {
      case eDue::Ready: Resume(*e); break;
      case eDue::NotYet: KeepWaiting(*e, q); break;
      case eDue::Stopped: break;
    }
  }
  // Waits begun during the step are already in polled, so the ids may now be out of order; the
  // next GatherDue sorts them.
  polled.insert(polled.end(), kept.begin(), kept.end());
  due.clear();
  inFrameStep = nested;
  cursor = outerCursor;
  if (nested) {
    due.swap(outerDue);
    late.swap(outerLate);
    kept.swap(outerKept);
  }
}

// This step's routines, in the order they started: the polled ones, the woken ones and the
// timers that are due.
void SchedulerCore::GatherDue(double now) {
  due.clear();
  late.clear();
  kept.clear();
  // Leaves polled empty, to collect the waits that begin during this step.
  due.swap(polled);
  due.insert(due.end(), woken.begin(), woken.end());
  woken.clear();
  while (!timers.empty() && timers.front().at <= now) {
    std::pop_heap(timers.begin(), timers.end(), LaterTime);
    due.push_back(timers.back().queued);
    timers.pop_back();
  }
  if (!std::is_sorted(due.begin(), due.end(), Earlier)) std::sort(due.begin(), due.end(), Earlier);
}

// The next routine to look at: one started during the step (late) goes in its place among the
// due ones.
bool SchedulerCore::TakeNextDue(size_t& next, Queued& q) {
  Prefetch(next);
  if (!late.empty() && (next == due.size() || late.front().id < due[next].id)) {
    // With 9 next in due and 7 at the front of late, 7 goes first and next stays where it is.
    std::pop_heap(late.begin(), late.end(), LaterId);
    q = late.back();
    late.pop_back();
    return true;
  }
  if (next < due.size()) {
    q = due[next++];
    return true;
  }
  return false;
}

SchedulerCore::eDue SchedulerCore::DueNow(RoutineEntry& e, int64_t frame, double now) {
  // A wait lasts at least until the frame number changes: one begun in frame 7, even of 0 seconds,
  // is looked at again in frame 8.
  if (e.waitFrame >= frame) return eDue::NotYet;
  switch (e.wait) {
    case eWaitKind::NextFrame: return eDue::Ready;
    case eWaitKind::Seconds: return now >= e.resumeAt ? eDue::Ready : eDue::NotYet;
    case eWaitKind::Signal: return e.woken ? eDue::Ready : eDue::NotYet;
    case eWaitKind::Until:
      try {
        return !e.predicate || e.predicate() ? eDue::Ready : eDue::NotYet;
      } catch (const std::exception& ex) {
        Log::Exception(std::string("#Routine# A wait condition threw: ") + ex.what());
        // The routine is suspended here, so its frame is destroyed at once. Its ticket is not
        // kept.
        Stop(e);
        return eDue::Stopped;
      }
    default: return eDue::NotYet;
  }
}

// Not yet: back where it waits for the next step.
void SchedulerCore::KeepWaiting(const RoutineEntry& e, const Queued& q) {
  switch (e.wait) {
    case eWaitKind::Seconds:
      timers.push_back(Timer{e.resumeAt, q});
      std::push_heap(timers.begin(), timers.end(), LaterTime);
      break;
    // Its woken flag is still set, so Wake would not queue it a second time; the ticket has to be
    // put back here.
    case eWaitKind::Signal: woken.push_back(q); break;
    default: kept.push_back(q); break;
  }
}

void SchedulerCore::StepEnd() {
  // The buffers are swapped, not copied; a nested end step (rare) gets a buffer of its own.
  std::vector<Queued> own;
  // Step has already added one to stepping, so more than one means this runs inside another step
  // or a resume, where endingBuffer may be in use.
  std::vector<Queued>& ending = stepping > 1 ? own : endingBuffer;
  ending.clear();
  // Leaves endOfFrame empty, so a routine resumed below that waits for the end of frame again gets
  // its turn in the next end step.
  ending.swap(endOfFrame);
  if (!std::is_sorted(ending.begin(), ending.end(), Earlier)) std::sort(ending.begin(), ending.end(), Earlier);
  for (const Queued& q : ending) {
    // Frame numbers are not compared here: a routine that awaits EndOfFrame in a frame step
    // resumes at the end of that same frame.
    RoutineEntry* e = Waiting(q, eWaitKind::EndOfFrame);
    if (!e) continue;
    if (e->waitPass < pass) {
      Resume(*e);
    } else {
      endOfFrame.push_back(q);
    }
  }
  ending.clear();
}

void SchedulerCore::Step(bool endOfFrameStep) {
  ++pass;
  ++stepping;
  if (endOfFrameStep) {
    StepEnd();
  } else {
    StepFrame();
  }
  --stepping;
  // Inside another step this returns at once, and the sweep is left to the outer one.
  Compact();
}

}  // namespace detail

// ---- scheduler ---------------------------------------------------------------------

RoutineScheduler::RoutineScheduler(const Time& time) : core_(std::make_shared<detail::SchedulerCore>()) {
  // Held as a pointer, so the Time must outlive this scheduler.
  core_->time = &time;
}

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

// Takes over the coroutine's frame and runs the body up to its first wait before returning. A
// routine that ends within that run still gives a handle, which answers that it is not running. An
// invalid routine gives an empty handle.
RoutineHandle RoutineScheduler::Start(const void* host, Routine routine) {
  if (!routine.Valid()) return {};
  auto entry = std::make_unique<detail::RoutineEntry>();
  entry->core = core_.get();
  entry->id = core_->nextId++;
  entry->host = host;
  entry->top = routine.Release();
  entry->leaf = entry->top;
  // Set before the resume below, as the body's first await already uses it.
  entry->top.promise().entry = entry.get();
  detail::RoutineEntry& e = *entry;
  core_->byId[e.id] = &e;
  core_->byHost.emplace(host, &e);
  e.listed = true;
  core_->entries.push_back(std::move(entry));
  RoutineHandle handle(core_, e.id);
  core_->Resume(e);
  core_->Compact();
  return handle;
}

bool RoutineScheduler::Stop(const RoutineHandle& handle) {
  auto it = core_->byId.find(handle.id_);
  // Each scheduler counts its ids from its own counter, so a handle from another one could match
  // an id here; the cores are compared to rule that out.
  if (it == core_->byId.end() || handle.core_.lock() != core_) return false;
  bool stopped = core_->Stop(*it->second);
  core_->Compact();
  return stopped;
}

void RoutineScheduler::StopAll(const void* host) { core_->StopAll(host); }

void RoutineScheduler::StopEverything() {
  ++core_->stepping;
  // Stopping runs destructors that may start routines, which grows entries. The index and the size
  // read anew each time survive that and reach the newcomers too.
  for (size_t i = 0; i < core_->entries.size(); ++i) core_->Stop(*core_->entries[i]);
  --core_->stepping;
  core_->Compact();
}

bool RoutineScheduler::IsRunning(const RoutineHandle& handle) const {
  return handle.core_.lock() == core_ && handle.IsRunning();
}

size_t RoutineScheduler::RunningCount(const void* host) const { return core_->RunningCount(host); }

size_t RoutineScheduler::RunningCount() const {
  return static_cast<size_t>(std::count_if(core_->entries.begin(), core_->entries.end(),
                                           [](const auto& e) { return !e->finished && !e->stopped; }));
}

std::vector<std::pair<const void*, uint64_t>> RoutineScheduler::Running() const {
  std::vector<std::pair<const void*, uint64_t>> running;
  for (const auto& e : core_->entries)
    if (!e->finished && !e->stopped) running.emplace_back(e->host, e->id);
  // Entries are appended as they start and swept without reordering, so the list is in starting
  // order.
  return running;
}

void RoutineScheduler::StepFrame() { core_->Step(false); }
void RoutineScheduler::StepEndOfFrame() { core_->Step(true); }

}  // namespace engine
