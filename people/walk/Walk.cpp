/*
 * Moves walkers along timed segments. A controller turns a path into a ring of segments with start
 * times and durations, and the system holds a copy of the current one in the controller's slot.
 * StartJob advances the clock, writes positions from the slots and queues those whose segment has
 * ended; ProcessEvents then has their controllers load the next segment or leave the active list.
 * Listeners are called from inside that pass and may start a new walk there, which is why removals
 * are only marked at first. The system must be initialized before it accepts segments.
 */
#include "people/walk/Walk.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>

#include "platform/jobs/Jobs.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"

namespace zentaro::walk {
namespace {

// Vectors no longer than this have no usable direction and become zero instead of being divided by
// a tiny length.
constexpr float kMinLength = 0.00001f;
constexpr size_t kInitialRing = 8;
constexpr size_t kMoveBlock = 256;

engine::Vector3 UnitOrZero(engine::Vector3 v) {
  float length = v.Length();
  return length > kMinLength ? v / length : engine::Vector3{};
}

UnitWalkSegment EmptyEntry() {
  UnitWalkSegment segment;
  // The mark of a free ring entry, tested by IsEmpty. Clock times are compared with it exactly, so
  // it has to stay -1 in both places.
  segment.StartTime = -1;
  return segment;
}

}  // namespace

engine::Vector3 UnitWalkSegment::GetPositionAt(double time) const {
  // A zero or NaN duration is caught before the division. Otherwise the point is a straight
  // interpolation: started at 10 with a duration of 4, a walker is at 0.25 of the way at time 11.
  if (time < StartTime || MaxTimeToReachEnd == 0 || std::isnan(MaxTimeToReachEnd)) return Start;
  if (time > StartTime + MaxTimeToReachEnd) return End;
  float u = static_cast<float>(time - StartTime) / static_cast<float>(MaxTimeToReachEnd);
  return Start + Displacement * u;
}

// Reads nothing but its arguments, so it can be called from parallel ranges. A segment not in use
// gives back the default pose.
UnitWalkPose UnitWalkJob::Evaluate(const UnitWalkSegment& s, double time) {
  UnitWalkPose pose;
  if (s.inUse < 1) return pose;
  pose.move = true;
  pose.position = s.Start;
  if (time < s.StartTime || s.MaxTimeToReachEnd == 0 || std::isnan(s.MaxTimeToReachEnd)) return pose;
  if (s.StartTime + s.MaxTimeToReachEnd < time) {
    pose.position = s.End;
    return pose;
  }
  float u = static_cast<float>(time - s.StartTime) / static_cast<float>(s.MaxTimeToReachEnd);
  if (s.isCurve == 1) {
    float v = 1.0f - u;
    // A quadratic Bezier with the corner as its control point: at u = 0.5 the start, the pivot and
    // the end weigh 0.25, 0.5 and 0.25. The curve bends towards the pivot without passing through
    // it.
    pose.position = s.Start * (v * v) + s.curvePivotPoint * (2.0f * u * v) + s.End * (u * u);
    engine::Vector3 tangent = (s.curvePivotPoint - s.Start) * (2.0f * v) + (s.End - s.curvePivotPoint) * (2.0f * u);
    // With a zero tangent there is no direction to look in, so the walker keeps its rotation for
    // that frame.
    if (tangent.SqrLength() > 0) {
      pose.rotate = true;
      pose.rotation = engine::Quaternion::LookRotation(tangent, engine::Vector3::Up());
    }
    return pose;
  }
  pose.position = s.Start + s.Displacement * u;
  return pose;
}

void RunMovement(size_t count, const std::function<void(size_t, size_t)>& body) {
  constexpr size_t kChunk = 2048;
  if (count < engine::jobs::kDefaultSerialThreshold) {
    body(0, count);
    return;
  }
  // Rounded up, so a partial chunk counts. Above the serial threshold, 5000 entries make 3 chunks:
  // 0 to 2048, 2048 to 4096, and 4096 to 5000 through the min.
  const size_t chunks = (count + kChunk - 1) / kChunk;
  engine::jobs::JobHandle job = engine::jobs::ScheduleParallelForRange(
      chunks, [&body, count](size_t first, size_t last) { body(first * kChunk, std::min(count, last * kChunk)); }, 2);
  // The job holds the body by reference, so it has to be complete before this function returns.
  job.Complete();
}

// ---- cache ----

const UnitWalkModel* UnitWalkCache::GetFromCache(const std::string& from, const std::string& to) const {
  auto it = _cache.find(BuildName(from, to));
  return it == _cache.end() ? nullptr : &it->second;
}

void UnitWalkCache::AddToCache(const std::string& from, const std::string& to, const UnitWalkModel& model) {
  std::string key = BuildName(from, to);
  // The first path stored for a pair of names is kept; later ones are ignored.
  if (_cache.count(key)) return;
  UnitWalkModel copy;
  // The stored segments already contain their curves, and a replay copies them without resolving
  // points again.
  copy.useCurves = false;
  // Unrolled from the read index, so the replay starts at entry 0.
  int capacity = static_cast<int>(model.Segments.size());
  for (int i = 0; i < capacity; ++i) copy.Segments.push_back(model.Segments[(model.CurrentReadSegment + i) % capacity]);
  _cache.emplace(std::move(key), std::move(copy));
}

// ---- system ----

UnitWalkSystem::~UnitWalkSystem() {
  // Controllers may outlive the system. Clearing their back pointer keeps their destructors from
  // calling Forget on it.
  for (UnitWalkController* controller : _owners)
    if (controller) {
      controller->activeInSystem = false;
      controller->pendingRemoval = false;
      controller->_walkSystem = nullptr;
    }
}

void UnitWalkSystem::Claim(int slot, UnitWalkController* controller) {
  // A controller that got no slot has a negative handle and is not recorded.
  if (slot < 0) return;
  if (_owners.size() <= static_cast<size_t>(slot)) _owners.resize(static_cast<size_t>(slot) + 1, nullptr);
  _owners[static_cast<size_t>(slot)] = controller;
}

// Allocates on the first call, or on the first after Finish. A further call just sets the clock
// and keeps the slots.
void UnitWalkSystem::Initialize(float startTime) {
  if (!_initialized) {
    const size_t slots = MAX_SIMULATENOUS_PEOPLE;
    _segments.assign(slots, UnitWalkSegment{});
    _transforms.assign(slots, engine::WeakRef<engine::GameObject>());
    _lanes.Assign(slots);
    _live.assign(slots, 0);
    _moved.assign(slots, nullptr);
    _movedCells.assign(slots, nullptr);
    _fast.assign(slots, nullptr);
    _fastCells.assign(slots, nullptr);
    _spaceOf.assign(slots, nullptr);
    _followStale = true;
    _queued.assign(slots, 0);
    // A slot is queued at most twice (once being handled, once for the next pass).
    _queue.reserve(2 * slots);
    _initialized = true;
  }
  _clock = startTime;
  // A clock set forward can end segments without a movement pass.
  QueueEnded(static_cast<size_t>(_assigned));
}

// Keeps the rule that StartJob relies on: a live slot is either queued or has an end no earlier
// than _nextEnd. The _queued flag keeps one slot from entering the queue twice. A bound that is
// too low, left by a walk that stopped early, costs one extra scan and nothing more.
void UnitWalkSystem::QueueIfEnded(size_t slot) {
  if (!_live[slot]) return;
  const double end = _lanes.endTime[slot];
  if (end < _clock) {
    if (!_queued[slot]) {
      _queued[slot] = 1;
      _queue.push_back(static_cast<int>(slot));
    }
  } else if (end < _nextEnd) {
    _nextEnd = end;
  }
}

void UnitWalkSystem::QueueEnded(size_t count) {
  if (!_initialized) return;
  // Slots that end now are queued, and each gets a new segment (or leaves) when its event is
  // handled, which lowers the bound again; the others set it.
  _nextEnd = std::numeric_limits<double>::infinity();
  for (size_t i = 0; i < count; ++i) QueueIfEnded(i);
}

void UnitWalkSystem::SetLive(const UnitWalkController* controller, bool live) {
  const int slot = controller->JobHandle;
  if (!ValidSlot(slot)) return;
  _live[static_cast<size_t>(slot)] = live ? 1 : 0;
  // StartWalk and Resume write the segment while the slot may not be live yet, and such a write is
  // not checked for its end. The check is made up for here.
  if (live) QueueIfEnded(static_cast<size_t>(slot));
}

// Hands out slots in rising order and returns -1 at the limit. The object is held by a weak
// reference, so a destroyed one is noticed when the transforms are followed again.
int UnitWalkSystem::AddNewUnit(engine::Transform& transform) {
  if (!CanCreateMoreUnits()) {
    engine::Log::Error("MAX SIMULTANEOUS PEOPLE achieved. It's impossible to create more");
    return -1;
  }
  int slot = _assigned++;
  if (_initialized) {
    _transforms[static_cast<size_t>(slot)] = engine::WeakRef<engine::GameObject>(&transform.GetGameObject());
    _followStale = true;
  }
  return slot;
}

UnitWalkSegment UnitWalkSystem::GetSegment(int slot) const {
  if (!_initialized || slot < 0 || slot >= MAX_SIMULATENOUS_PEOPLE) return {};
  return _segments[static_cast<size_t>(slot)];
}

void UnitWalkSystem::SetSegment(int slot, const UnitWalkSegment& segment) {
  if (!_initialized) {
    engine::Log::Warning("#UnitWalkSystem# Tryining to write segment in uninitialized state.");
    return;
  }
  // A walker beyond the limit has no slot and writes nowhere.
  if (slot < 0 || slot >= MAX_SIMULATENOUS_PEOPLE) return;
  // The segment is stored twice: the lanes serve the fast position pass, and the full copy serves
  // curves and GetSegment. Both have to be written together.
  _segments[static_cast<size_t>(slot)] = segment;
  _lanes.Set(static_cast<size_t>(slot), segment);
  // From the transforms as last followed: if the hierarchy changed since, the next movement
  // pass follows them again before it reads this.
  SetFast(static_cast<size_t>(slot));
  QueueIfEnded(static_cast<size_t>(slot));
}

void UnitWalkSystem::AddUnitActive(UnitWalkController* controller) {
  if (!controller) return;
  // A walk that ended and began again before the compaction still has its place in the list;
  // taking back the mark avoids a second entry.
  if (controller->pendingRemoval) {
    controller->pendingRemoval = false;
    --_pendingRemovals;
  }
  if (!controller->activeInSystem) {
    controller->activeInSystem = true;
    _active.push_back(controller);
  }
  SetLive(controller, true);
}

// Marks and leaves the list alone, because ProcessEvents may be in the middle of a pass. The slot
// stops being live at once, so its queued events are skipped; the entry itself goes at the next
// compaction.
void UnitWalkSystem::RemoveUnitActive(UnitWalkController* controller) {
  if (!controller || !controller->activeInSystem || controller->pendingRemoval) return;
  controller->pendingRemoval = true;
  ++_pendingRemovals;
  SetLive(controller, false);
}

bool UnitWalkSystem::IsUnitActiveOrPending(const UnitWalkController* controller) const {
  // Stays true for a marked controller until the compaction has run.
  return controller && controller->activeInSystem;
}

// Handles at most one segment end per slot in a pass. With the clock at 10 and segments that end
// at 8 and 9, the first pass loads the second segment, which is queued again as already ended, and
// the next pass finishes it.
void UnitWalkSystem::ProcessEvents() {
  // Slots queued by a listener during the pass are looked at from the next pass on.
  const size_t count = _queue.size();
  for (size_t k = 0; k < count; ++k) {
    const int slot = _queue[k];
    const size_t index = static_cast<size_t>(slot);
    // Cleared before the handler runs, so the segment it writes can queue the slot again.
    _queued[index] = 0;
    UnitWalkController* controller = index < _owners.size() ? _owners[index] : nullptr;
    if (!controller || !_live[index] || controller->JobHandle != slot) continue;
    // Rechecked: the segment may have changed since it was queued.
    if (_lanes.endTime[index] < _clock) controller->OnSegmentCompleted();
  }
  // Entries added during the pass stay in the queue.
  _queue.erase(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(count));
  if (_pendingRemovals == 0) return;
  // One compaction for every walk that ended in the pass.
  auto kept = std::remove_if(_active.begin(), _active.end(), [](UnitWalkController* controller) {
    if (!controller) return true;
    if (!controller->pendingRemoval) return false;
    controller->pendingRemoval = false;
    controller->activeInSystem = false;
    return true;
  });
  _active.erase(kept, _active.end());
  _pendingRemovals = 0;
}

// Collects the transform, cell and parent space of each slot, and does so again only when
// something may have changed. The anchor is tested before _followed is read: _followed is a raw
// pointer, and a living object of that scene manager vouches for it.
void UnitWalkSystem::FollowTransforms(size_t count) {
  if (!_followStale && _anchor.Get() && _followed->HierarchyVersion() == _followedVersion) return;
  _followStale = false;
  _followed = nullptr;
  _anchor.Reset();
  _parents.clear();
  for (size_t i = 0; i < count; ++i) {
    engine::GameObject* object = _transforms[i].Get();
    _moved[i] = object ? &object->GetTransform() : nullptr;
    _movedCells[i] = object ? &object->GetTransform().Cell() : nullptr;
    _spaceOf[i] = nullptr;
    SetFast(i);
    if (!object) continue;
    if (engine::GameObject* parent = object->Parent()) {
      const engine::Transform* transform = &parent->GetTransform();
      // A few parents: the last one found is most often the one again.
      size_t k = _parents.size();
      while (k > 0 && _parents[k - 1] != transform) --k;
      // No match was found, so the parent is new. _spaces is not cleared between calls and holds
      // its elements by unique_ptr, so the pointers in _spaceOf stay valid while the vector grows.
      if (k == 0) {
        _parents.push_back(transform);
        if (_spaces.size() < _parents.size()) _spaces.push_back(std::make_unique<engine::ChildSpace>());
        k = _parents.size();
      }
      _spaceOf[i] = _spaces[k - 1].get();
    }
    const engine::SceneManager* manager = &object->GetSceneManager();
    if (!_followed) {
      _followed = manager;
      _anchor = _transforms[i];
    } else if (manager != _followed) {
      // One version can't vouch for objects of several managers: look again every frame.
      _followStale = true;
    }
  }
  if (_followed)
    _followedVersion = _followed->HierarchyVersion();
  else
    _followStale = true;
}

void UnitWalkSystem::MoveRange(size_t begin, size_t end) {
  // In blocks that keep the positions in the first-level cache until they are written.
  for (size_t from = begin; from < end; from += kMoveBlock) MoveBlock(from, std::min(end, from + kMoveBlock));
}

// The range may not be longer than kMoveBlock, the size of the stack arrays; MoveRange sees to
// that. Slots with a cell are written in the first loop, and the second takes the walkers that
// have no fast entry.
void UnitWalkSystem::MoveBlock(size_t begin, size_t end) {
  const double time = _clock;
  float xs[kMoveBlock], ys[kMoveBlock], zs[kMoveBlock];
  _lanes.Positions(begin, end, time, xs, ys, zs);
  const size_t n = end - begin;
  engine::Transform* const* __restrict fast = _fast.data() + begin;
  engine::TransformCell* const* __restrict cells = _fastCells.data() + begin;
  const engine::ChildSpace* const* __restrict spaces = _spaceOf.data() + begin;
  // The cells lie apart when each walker has parts of its own: asked for well ahead, their
  // reads overlap.
  constexpr size_t kAhead = 32;
  // Empty cells need no test here, since a prefetch of a null address doesn't fault.
  for (size_t i = 0; i < std::min(n, kAhead); ++i) __builtin_prefetch(cells[i], 1);
  const bool anySteps = _spacesWithSteps > 0;
  for (size_t i = 0; i < n; ++i) {
    if (i + kAhead < n) __builtin_prefetch(cells[i + kAhead], 1);
    if (engine::TransformCell* cell = cells[i]) {
      engine::Vector3 p{xs[i], ys[i], zs[i]};
      // Below a parent that changes nothing (the game's pools) the world point is the local one.
      if (anySteps)
        if (const engine::ChildSpace* space = spaces[i]; space && !space->IsIdentity()) p = space->ToLocal(p);
      // A transform read since its last move (the triggers read every walker) is marked
      // through its cell; its children are told only when one of them was read too.
      if (cell->MoveLocal(p)) fast[i]->TellChildrenMoved();
    }
  }
  if (_lanes.others == 0) return;
  const uint8_t* __restrict kinds = _lanes.kind.data() + begin;
  engine::Transform* const* __restrict moved = _moved.data() + begin;
  for (size_t i = 0; i < n; ++i) {
    engine::Transform* transform = moved[i];
    // Skips destroyed objects, walkers moved by the first loop and slots without a walk.
    if (!transform || fast[i] || kinds[i] == UnitWalkLanes::kIdle) continue;
    if (kinds[i] == UnitWalkLanes::kStraight) {
      transform->SetPosition({xs[i], ys[i], zs[i]});
      continue;
    }
    // Neither idle nor straight: the curve is worked out from the full segment. It alone sets a
    // rotation here; a straight walker keeps the one it has.
    UnitWalkPose pose = UnitWalkJob::Evaluate(_segments[begin + i], time);
    transform->SetPosition(pose.position);
    if (pose.rotate) transform->SetRotation(pose.rotation);
  }
}

// The order matters: transforms are followed before their parents are read, parents before the
// positions are written, and ends are looked for last, so a walker has been placed by the new
// clock before its end is handled. The clock advances even when nobody walks.
void UnitWalkSystem::StartJob(float deltaTime) {
  _clock += static_cast<double>(deltaTime);
  if (!_initialized || _assigned == 0) return;
  const size_t count = static_cast<size_t>(_assigned);
  FollowTransforms(count);
  _spacesWithSteps = 0;
  // Read on each pass and not only after a new follow, so a parent that moved is seen. It is done
  // before the parallel part, which just reads the spaces.
  for (size_t k = 0; k < _parents.size(); ++k) {
    _parents[k]->GetChildSpace(*_spaces[k]);
    _spacesWithSteps += !_spaces[k]->IsIdentity();
  }
  RunMovement(count, [this](size_t begin, size_t end) { MoveRange(begin, end); });
  // Spares the scan while nothing can have ended: with ends at 4.0 and 6.5 the bound is 4.0, and
  // the slots are first scanned when the clock is past it.
  if (_clock > _nextEnd) QueueEnded(count);
}

void UnitWalkSystem::Reset() {
  // The list is taken out and the flags are cleared before the stop, so that the RemoveUnitActive
  // inside ForceStopWalk finds an inactive controller and counts no removal. Listeners are not
  // told.
  std::vector<UnitWalkController*> active;
  active.swap(_active);
  for (UnitWalkController* controller : active) {
    if (!controller) continue;
    SetLive(controller, false);
    controller->activeInSystem = false;
    controller->pendingRemoval = false;
    controller->ForceStopWalk();
  }
  _active.clear();
  _pendingRemovals = 0;
}

void UnitWalkSystem::Finish() {
  _segments.clear();
  _segments.shrink_to_fit();
  _transforms.clear();
  _transforms.shrink_to_fit();
  _lanes.Clear();
  // Swapping with an empty vector gives the memory back, which clear alone would not do.
  std::vector<engine::Transform*>().swap(_moved);
  std::vector<engine::Transform*>().swap(_fast);
  std::vector<engine::TransformCell*>().swap(_movedCells);
  std::vector<engine::TransformCell*>().swap(_fastCells);
  std::vector<const engine::ChildSpace*>().swap(_spaceOf);
  std::vector<const engine::Transform*>().swap(_parents);
  _spaces.clear();
  _anchor.Reset();
  _followed = nullptr;
  _followStale = true;
  std::vector<uint8_t>().swap(_live);
  std::vector<uint8_t>().swap(_queued);
  std::vector<int>().swap(_queue);
  _initialized = false;
}

void UnitWalkSystem::Forget(UnitWalkController* controller) {
  // A queued event of this slot then finds no owner and is skipped.
  for (UnitWalkController*& owner : _owners)
    if (owner == controller) owner = nullptr;
  SetLive(controller, false);
  auto it = std::find(_active.begin(), _active.end(), controller);
  if (it == _active.end()) return;
  if (controller->pendingRemoval) --_pendingRemovals;
  controller->pendingRemoval = false;
  controller->activeInSystem = false;
  // A pass may be walking the list: leave a hole that the compaction drops.
  *it = nullptr;
  // The hole is counted as a removal so that the compaction runs. For a controller already marked,
  // the count goes down by one above and up again here.
  ++_pendingRemovals;
}

// ---- controller ----

UnitWalkController::UnitWalkController(engine::navigation::PathSeeker* pathRequester, INavigationUnit* unit,
                                       INavigationEventsListener* listener, bool useCurves)
    : _pathRequester(pathRequester), _unit(unit), _listener(listener) {
  _model.useCurves = useCurves;
  _model.Segments.assign(kInitialRing, UnitWalkSegment{});
}

UnitWalkController::~UnitWalkController() {
  // The path callback captures this object, so it is taken off before the object goes.
  if (_pathRequester) {
    _pathRequester->CancelCurrentRequest();
    _pathRequester->onPathComplete = nullptr;
  }
  if (_walkSystem) _walkSystem->Forget(this);
}

// The old path finder is cancelled and silenced first, so it can't deliver a path for this unit
// any more. Before Initialize the new one gets no callback; Initialize sets it.
void UnitWalkController::SetPathRequester(engine::navigation::PathSeeker* pathRequester) {
  if (_pathRequester == pathRequester) return;
  if (_pathRequester) {
    _pathRequester->CancelCurrentRequest();
    _pathRequester->onPathComplete = nullptr;
  }
  _pathRequester = pathRequester;
  if (_pathRequester && IsInitialized)
    _pathRequester->onPathComplete = [this](const engine::navigation::Path& path) { OnPathCalculationCompleted(path); };
}

bool UnitWalkController::IsEmpty(int index) const {
  return _model.Segments[static_cast<size_t>(index % Capacity())].StartTime == -1;
}

// Marks the entries as free and rewinds both indices. After the first initialization the old
// geometry stays in the entries and means nothing until AddSegment overwrites it.
void UnitWalkController::ResetRing() {
  for (UnitWalkSegment& segment : _model.Segments) {
    if (!IsInitialized) segment = UnitWalkSegment{};
    segment.StartTime = -1;
    segment.inUse = 0;
    segment.isCurve = 0;
  }
  _model.CurrentReadSegment = 0;
  _model.CurrentWriterSegment = 0;
}

void UnitWalkController::Initialize(UnitWalkSystem* walkSystem) {
  _walkSystem = walkSystem;
  // The slot is asked for once and kept through Dispose, so a pooled unit that is initialized
  // again reuses it.
  if (JobHandle == NO_JOB_HANDLE && walkSystem) {
    JobHandle = walkSystem->AddNewUnit(_unit->Transform());
    walkSystem->Claim(JobHandle, this);
  }
  if (walkSystem) {
    UnitWalkSegment segment = walkSystem->GetSegment(JobHandle);
    // Takes the slot's old segment out of use, so that the movement pass leaves the unit where it
    // is put.
    segment.inUse = 0;
    walkSystem->SetSegment(JobHandle, segment);
  }
  ResetRing();
  if (_pathRequester)
    _pathRequester->onPathComplete = [this](const engine::navigation::Path& path) { OnPathCalculationCompleted(path); };
  IsInitialized = true;
}

void UnitWalkController::Dispose() {
  if (_pathRequester) {
    _pathRequester->CancelCurrentRequest();
    _pathRequester->onPathComplete = nullptr;
  }
  ForceStopWalk();
  ResetRing();
  IsInitialized = false;
}

void UnitWalkController::WriteSlot(const UnitWalkSegment& segment) {
  if (_walkSystem) _walkSystem->SetSegment(JobHandle, segment);
}

// Stops without a listener call. After the reset entry 0 is not in use, and writing it makes the
// slot idle.
void UnitWalkController::ForceStopWalk() {
  if (_walkSystem) _walkSystem->RemoveUnitActive(this);
  ResetRing();
  WriteSlot(_model.Segments[0]);
}

void UnitWalkController::MoveWithPathfinding(engine::Vector3 fromPoint, engine::Vector3 targetPoint,
                                             const std::string& fromName, const std::string& toName) {
  ForceStopWalk();
  _fromName = fromName;
  _toName = toName;
  if (!fromName.empty() && _walkSystem) {
    if (const UnitWalkModel* cached = _walkSystem->GetFromCache(fromName, toName)) {
      ReplayCachedModel(*cached);
      return;
    }
  }
  if (!_pathRequester) {
    // Reported like a failed search, so the listener hears of it before this call returns.
    OnPathCalculationCompleted(engine::navigation::Path{true, "the unit has no path finder", {}});
    return;
  }
  _pathRequester->CancelCurrentRequest();
  _pathRequester->StartPath(fromPoint, targetPoint);
}

void UnitWalkController::OnPathCalculationCompleted(const engine::navigation::Path& path) {
  if (path.error) {
    engine::Log::Error("Failed to calculate pathfinding. \n Error: " + path.errorText);
    if (_listener) _listener->OnNavigationError(path.errorText);
    return;
  }
  _calculatedPath = path.vectorPath;
  // Without the automatic start the path is just kept in _calculatedPath.
  if (!autoWalkOnPathCalculated) return;
  ResolvePoints(_calculatedPath);
  StartWalk();
}

void UnitWalkController::MoveWithPath(const std::vector<engine::Vector3>& points) {
  if (_pathRequester) _pathRequester->CancelCurrentRequest();
  ResolvePoints(points);
  StartWalk();
}

double UnitWalkController::DurationOf(float length) const {
  float speed = _unit->Speed();
  if (!(speed > 0.0f) || !std::isfinite(speed)) {
    // Such a walker would never finish its segment: it arrives at once instead (a duration
    // above 0, so the job puts it at the segment's end).
    engine::Log::Error("#Walk# A walker with speed " + std::to_string(speed) + " can't walk; it arrives at once");
    return 1e-6;
  }
  return static_cast<double>(length / speed);
}

// Appends one segment at the write index and returns its duration, which ResolvePoints adds up to
// get the next start time.
double UnitWalkController::AddSegment(double startTime, engine::Vector3 from, engine::Vector3 to, bool isCurve,
                                      engine::Vector3 pivot) {
  engine::Vector3 displacement = to - from;
  float length = displacement.Length();
  UnitWalkSegment& segment = _model.Segments[static_cast<size_t>(_model.CurrentWriterSegment)];
  segment.inUse = 1;
  segment.StartTime = startTime;
  segment.Start = from;
  segment.Direction = length > kMinLength ? displacement / length : engine::Vector3{};
  segment.End = to;
  segment.isCurve = isCurve ? 1 : 0;
  segment.curvePivotPoint = pivot;
  segment.MaxTimeToReachEnd = DurationOf(length);
  segment.Displacement = displacement;
  segment.EndTime = segment.MaxTimeToReachEnd + startTime;
  // Copied out because growing the ring replaces the vector that segment refers to.
  const double duration = segment.MaxTimeToReachEnd;
  const int capacity = Capacity();
  _model.CurrentWriterSegment = (_model.CurrentWriterSegment + 1) % capacity;
  // Equal indices after a write mean a full ring. With 8 entries and the read index at 3, entries
  // 3 to 7 and then 0 to 2 move to places 0 to 7 of a ring of 16, reading goes on at 0 and writing
  // at 8.
  if (_model.CurrentWriterSegment == _model.CurrentReadSegment) {
    if (capacity < UnitWalkModel::MAX_SEGMENTS) {
      // Full: unroll from the read index into a larger ring.
      std::vector<UnitWalkSegment> grown;
      const int newCapacity = std::min(capacity * 2, UnitWalkModel::MAX_SEGMENTS);
      grown.reserve(static_cast<size_t>(newCapacity));
      for (int i = 0; i < capacity; ++i)
        grown.push_back(_model.Segments[static_cast<size_t>((_model.CurrentReadSegment + i) % capacity)]);
      grown.resize(static_cast<size_t>(newCapacity), EmptyEntry());
      _model.Segments.swap(grown);
      _model.CurrentReadSegment = 0;
      _model.CurrentWriterSegment = capacity;
    } else {
      engine::Log::Error("CharacterGameplayModel: Overwriting segments");
    }
  }
  return duration;
}

// Puts the unit on the first point and chains the segments in time: at clock 10 and speed 1.5,
// lengths of 3 and 6 run from 10 to 12 and from 12 to 16. Fewer than two points add nothing.
void UnitWalkController::ResolvePoints(const std::vector<engine::Vector3>& points) {
  const size_t n = points.size();
  if (n < 2) return;
  _unit->Transform().SetPosition(points[0]);
  const double t0 = _walkSystem ? _walkSystem->GetCurrentTime() : 0.0;
  double d = 0;
  engine::Vector3 from = points[0];
  for (size_t i = 0; i + 1 < n; ++i) {
    engine::Vector3 to = points[i + 1];
    if (_model.useCurves && i + 2 < n) {
      engine::Vector3 a = UnitOrZero(to - from);
      engine::Vector3 b = UnitOrZero(points[i + 2] - to);
      float angle = 0;
      if (a.SqrLength() > 0 && b.SqrLength() > 0)
        angle = std::acos(engine::math::Clamp(engine::Vector3::Dot(a, b), -1.0f, 1.0f)) * 57.29578f;
      if (std::fabs(angle) > MIN_ANGLE_FOR_CURVE) {
        // The corner is cut CURVE_DISTANCE before and after the point. For (0,0,0), (10,0,0),
        // (10,0,10) and a distance D, a straight segment ends at (10-D,0,0), a curve around
        // (10,0,0) leads to (10,0,D), and the next segment starts there.
        engine::Vector3 out = to - a * CURVE_DISTANCE;
        engine::Vector3 in = to + b * CURVE_DISTANCE;
        d += AddSegment(t0 + d, from, out, false, engine::Vector3{});
        d += AddSegment(t0 + d, out, in, true, to);
        from = in;
        continue;
      }
    }
    d += AddSegment(t0 + d, from, to, false, engine::Vector3{});
    from = to;
  }
  // Kept for FinishInstantly, which needs the end of the path after the ring has been cleared.
  _lastPointInPath = points[n - 1];
  _lastDirectionInPath = UnitOrZero(points[n - 1] - points[n - 2]);
  if (!_fromName.empty() && _walkSystem) _walkSystem->AddToCache(_fromName, _toName, _model);
}

UnitWalkSegment UnitWalkController::GetCurrentSegment() const {
  int index = _model.CurrentReadSegment;
  return IsEmpty(index) ? UnitWalkSegment{} : _model.Segments[static_cast<size_t>(index)];
}

UnitWalkSegment UnitWalkController::GetNextSegment() const {
  int index = (_model.CurrentReadSegment + 1) % Capacity();
  return IsEmpty(index) ? UnitWalkSegment{} : _model.Segments[static_cast<size_t>(index)];
}

// The listener is told the first direction as if a segment had just ended, which lets the unit
// turn towards it. The slot is written before the unit becomes active, so going live checks the
// new end time and not an old one.
void UnitWalkController::StartWalk() {
  IsPaused = false;
  UnitWalkSegment current = GetCurrentSegment();
  if (_listener) _listener->OnNavigationSegmentCompleted(current.Direction);
  WriteSlot(current);
  if (_walkSystem) _walkSystem->AddUnitActive(this);
}

// Frees the entry just walked and steps the read index on. If another segment follows it is loaded
// into the slot; otherwise the walk is taken down completely before the listener hears of the end.
void UnitWalkController::OnSegmentCompleted() {
  UnitWalkSegment& done = _model.Segments[static_cast<size_t>(_model.CurrentReadSegment)];
  done.StartTime = -1;
  done.inUse = 0;
  _model.CurrentReadSegment = (_model.CurrentReadSegment + 1) % Capacity();
  UnitWalkSegment next = GetCurrentSegment();
  if (next.inUse) {
    if (_listener) _listener->OnNavigationSegmentCompleted(next.Direction);
  } else {
    // The removal is marked before the callback, so a walk started from there can take the mark
    // back.
    if (_walkSystem) _walkSystem->RemoveUnitActive(this);
    ResetRing();
    // The listener may start the next walk at once; only then is the slot left alone.
    WriteSlot(next);
    if (_listener) _listener->OnNavigationCompleted();
    return;
  }
  WriteSlot(next);
}

// The ring keeps its segments; just the slot is emptied, so the movement pass stops writing to the
// unit while Resume still knows the rest of the path.
void UnitWalkController::Pause() {
  if (IsPaused) return;
  if (_walkSystem) _walkSystem->RemoveUnitActive(this);
  WriteSlot(UnitWalkSegment{});
  IsPaused = true;
}

void UnitWalkController::Resume() {
  if (!IsPaused) return;
  RebuildTimingFromTransform();
  if (_walkSystem) _walkSystem->AddUnitActive(this);
  IsPaused = false;
}

void UnitWalkController::ApplyNewSpeed(float speed) {
  // Set first, because the durations are worked out from the unit's speed.
  _unit->SetSpeed(speed);
  // A paused walker walks on at the new speed: re-timing alone would clear its pause but
  // leave it off the active list, so it would never arrive.
  if (IsPaused) {
    Resume();
    return;
  }
  RebuildTimingFromTransform();
}

// Restarts the current segment from where the unit stands and shifts the later ones behind it. At
// clock 20 and speed 2, with 6 units left and a next segment of 4, they run from 20 to 23 and from
// 23 to 25.
void UnitWalkController::RebuildTimingFromTransform() {
  double t = _walkSystem ? _walkSystem->GetCurrentTime() : 0.0;
  const int capacity = Capacity();
  int index = _model.CurrentReadSegment;
  UnitWalkSegment& current = _model.Segments[static_cast<size_t>(index)];
  current.Start = _unit->Transform().Position();
  current.Displacement = current.End - current.Start;
  do {
    UnitWalkSegment& segment = _model.Segments[static_cast<size_t>(index)];
    // Segments in use follow each other without a gap, so the first unused one ends the path; the
    // loop condition covers a ring that is full.
    if (!segment.inUse) break;
    double duration = DurationOf(segment.Displacement.Length());
    segment.StartTime = t;
    segment.MaxTimeToReachEnd = duration;
    t += duration;
    segment.EndTime = t;
    index = (index + 1) % capacity;
  } while (index != _model.CurrentReadSegment);
  WriteSlot(GetCurrentSegment());
  IsPaused = false;
}

// The last direction is reported in either case, so the unit still turns; fireEvents decides about
// the completion alone.
void UnitWalkController::FinishInstantly(bool fireEvents) {
  _unit->Transform().SetPosition(_lastPointInPath);
  ForceStopWalk();
  if (_listener) _listener->OnNavigationSegmentCompleted(_lastDirectionInPath);
  if (fireEvents && _listener) _listener->OnNavigationCompleted();
}

// Takes the geometry from the cache and the timing from this unit: a segment of length 6 stored by
// a walker of speed 2 took 3 seconds, and takes 6 at speed 1.
void UnitWalkController::ReplayCachedModel(const UnitWalkModel& cached) {
  _model.CurrentReadSegment = 0;
  _model.CurrentWriterSegment = 0;
  double t = _walkSystem ? _walkSystem->GetCurrentTime() : 0.0;
  for (size_t i = 0; i < cached.Segments.size() && static_cast<int>(i) < UnitWalkModel::MAX_SEGMENTS; ++i) {
    const UnitWalkSegment& entry = cached.Segments[i];
    // The cached copy starts at its read index, so the used entries come first.
    if (!entry.inUse) break;
    if (static_cast<int>(i) >= Capacity()) _model.Segments.resize(std::min(cached.Segments.size(), size_t{UnitWalkModel::MAX_SEGMENTS}), EmptyEntry());
    // Taken after the resize, which may move the entries.
    UnitWalkSegment& segment = _model.Segments[i];
    segment = entry;
    segment.inUse = 1;
    double duration = DurationOf((entry.End - entry.Start).Length());
    segment.StartTime = t;
    segment.EndTime = t + duration;
    segment.MaxTimeToReachEnd = duration;
    t += duration;
    _model.CurrentWriterSegment = (_model.CurrentWriterSegment + 1) % Capacity();
  }
  StartWalk();
}

}  // namespace zentaro::walk
