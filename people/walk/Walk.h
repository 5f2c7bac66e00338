#pragma once
// The walk system moves every walker along timed segments on its own walk clock; each
// walker's UnitWalkController cuts its path into those segments and feeds the current one
// to the walker's slot. The clock is kept in double precision: in single precision a clock
// that grows for days of play loses whole frames.
//
// The movement runs to completion inside StartJob (a parallel-for that joins, or a plain
// loop for a few thousand walkers), so EndJob has nothing to wait for and no main-thread
// read of a walker can race it. The frame's work reads the slots' segments as lanes (one
// array per field, written by SetSegment), and the walks whose segment ended are queued by
// slot for ProcessEvents, so neither pass visits a controller that has nothing to do.
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/root/GameServices.h"
#include "people/walk/WalkInterfaces.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/navigation/PathFinder.h"
#include "platform/scene/Object.h"

#include "platform/scene/Transform.h"

namespace engine {
class GameObject;
class SceneManager;
}  // namespace engine

namespace zentaro::walk {

struct UnitWalkSegment {
  int32_t inUse = 0;
  int32_t isCurve = 0;
  double StartTime = 0;
  engine::Vector3 Start{};
  engine::Vector3 Direction{};
  engine::Vector3 End{};
  engine::Vector3 curvePivotPoint{};
  double EndTime = 0;
  double MaxTimeToReachEnd = 0;
  engine::Vector3 Displacement{};

  // Along the straight line; curves are ignored.
  engine::Vector3 GetPositionAt(double time) const;
};

// Where the job puts one walker at a clock time.
struct UnitWalkPose {
  bool move = false;
  bool rotate = false;
  engine::Vector3 position{};
  engine::Quaternion rotation = engine::Quaternion::Identity();
};

class UnitWalkJob {
 public:
  static UnitWalkPose Evaluate(const UnitWalkSegment& segment, double time);
};

// The slots' straight segments one array per field, for the movement pass, with the tests
// of UnitWalkJob::Evaluate worked out when a segment is set: a segment that holds its walker
// for good (no length, or not a number) starts never, and its end time is start + length.
struct UnitWalkLanes {
  // kOther: in use, but not for the fast pass (a curve, or coordinates that are not finite).
  enum : uint8_t { kIdle = 0, kStraight = 1, kOther = 2 };
  std::vector<double> holdUntil, arriveAfter, endTime;
  std::vector<float> length, startX, startY, startZ, endX, endY, endZ, moveX, moveY, moveZ;
  std::vector<uint8_t> kind;

  // Slots of kind kOther, so a pass with none skips looking for them.
  size_t others = 0;

  void Assign(size_t count);
  void Clear();
  void Set(size_t slot, const UnitWalkSegment& segment);
  // Where the straight segments of [begin, end) put their walkers at `time` (what
  // UnitWalkJob::Evaluate gives), into outX/Y/Z from index 0 (slot begin). Other slots get
  // positions their callers ignore.
  void Positions(size_t begin, size_t end, double time, float* outX, float* outY, float* outZ) const;
};

// The movement's one parallel-for over `count` walkers: serial below the jobs' threshold,
// else in blocks of a few thousand that start on cache-line bounds, so no two threads write
// one line of a lane and each block is worth a thread's time. Joins before it returns.
void RunMovement(size_t count, const std::function<void(size_t begin, size_t end)>& body);

class UnitWalkController;
class UnitWalkCache;

struct UnitWalkModel {
  static constexpr int MAX_SEGMENTS = 2500;
  bool useCurves = false;
  int CurrentReadSegment = 0;
  int CurrentWriterSegment = 0;
  // A ring that starts small and grows up to MAX_SEGMENTS when a path needs more.
  std::vector<UnitWalkSegment> Segments;
};

class UnitWalkCache {
 public:
  void Initialize() {}
  static std::string BuildName(const std::string& from, const std::string& to) { return from + "-" + to; }
  const UnitWalkModel* GetFromCache(const std::string& from, const std::string& to) const;
  // A key already cached is left as it is.
  void AddToCache(const std::string& from, const std::string& to, const UnitWalkModel& model);

 private:
  std::map<std::string, UnitWalkModel> _cache;
};

class UnitWalkSystem final : public vexmoor::game::Secondary::IUnitWalkSystem {
 public:
  static constexpr int MAX_SIMULATENOUS_PEOPLE = 2500;

  UnitWalkSystem() = default;
  ~UnitWalkSystem() override;
  UnitWalkSystem(const UnitWalkSystem&) = delete;
  UnitWalkSystem& operator=(const UnitWalkSystem&) = delete;

  void Initialize(float startTime) override;
  bool CanCreateMoreUnits() const { return _assigned < MAX_SIMULATENOUS_PEOPLE; }
  // The slot for the transform, -1 (logged) when every slot is taken.
  int AddNewUnit(engine::Transform& transform);
  double GetCurrentTime() const { return _clock; }
  UnitWalkSegment GetSegment(int slot) const;
  void SetSegment(int slot, const UnitWalkSegment& segment);
  void AddUnitActive(UnitWalkController* controller);
  void RemoveUnitActive(UnitWalkController* controller);
  bool IsUnitActiveOrPending(const UnitWalkController* controller) const;
  void ProcessEvents() override;
  void StartJob(float deltaTime) override;
  void EndJob() override {}
  void Reset() override;
  void Finish() override;
  const UnitWalkModel* GetFromCache(const std::string& from, const std::string& to) const {
    return _cache.GetFromCache(from, to);
  }
  void AddToCache(const std::string& from, const std::string& to, const UnitWalkModel& model) {
    _cache.AddToCache(from, to, model);
  }

  bool IsInitialized() const { return _initialized; }
  int AssignedCount() const { return _assigned; }
  size_t ActiveCount() const { return _active.size(); }
  // Slots queued for the next event pass.
  size_t QueuedCount() const { return _queue.size(); }
  // A controller that goes away leaves the lists at once.
  void Forget(UnitWalkController* controller);
  // The controller that holds a slot, so a system that goes first can let go of them all.
  void Claim(int slot, UnitWalkController* controller);

 private:
  bool ValidSlot(int slot) const { return _initialized && slot >= 0 && slot < MAX_SIMULATENOUS_PEOPLE; }
  void SetLive(const UnitWalkController* controller, bool live);
  // Queues the slot for the event pass if its walk is live and its segment ended.
  void QueueIfEnded(size_t slot);
  // Queues every such slot of [0, count), and finds the next end time.
  void QueueEnded(size_t count);
  // Moves the walkers of [begin, end) to where their segments put them at the clock.
  void MoveRange(size_t begin, size_t end);
  void MoveBlock(size_t begin, size_t end);
  // Brings _moved/_fast and the parents up to date with the slots' objects when
  // the hierarchy changed.
  void FollowTransforms(size_t count);
  void SetFast(size_t slot) {
    _fast[slot] = _lanes.kind[slot] == UnitWalkLanes::kStraight ? _moved[slot] : nullptr;
    _fastCells[slot] = _fast[slot] ? _movedCells[slot] : nullptr;
  }

  std::vector<UnitWalkController*> _owners;
  std::vector<UnitWalkSegment> _segments;
  UnitWalkLanes _lanes;
  // A slot whose walk is active and not being removed.
  std::vector<uint8_t> _live;
  // No live walk ends before this (a lower bound): the frames in between look at no slot.
  double _nextEnd = 0;
  std::vector<uint8_t> _queued;
  std::vector<int> _queue;
  std::vector<engine::WeakRef<engine::GameObject>> _transforms;
  // The slots' transforms (null once the object is gone) and their parents' spaces, read by
  // the movement pass instead of the references. They hold while
  // the scene manager's hierarchy version does: freeing or moving any object changes it.
  // `_anchor` is an object of that manager, so a manager that went away with its objects is
  // never asked.
  std::vector<engine::Transform*> _moved;
  // Their cells, taken while the objects are known to be there.
  std::vector<engine::TransformCell*> _movedCells;
  // The transform of each straight walker, else null: the movement pass's one test per
  // walker. The others (curves, coordinates that are not finite) take a second pass.
  std::vector<engine::Transform*> _fast;
  // Their cells, side by side in the scene's pool: what the pass writes.
  std::vector<engine::TransformCell*> _fastCells;
  // Each slot's parent's space (null at a scene root), one per parent, worked out again at
  // every pass from the parents' local steps: walkers share a few parents.
  std::vector<const engine::ChildSpace*> _spaceOf;
  std::vector<const engine::Transform*> _parents;
  std::vector<std::unique_ptr<engine::ChildSpace>> _spaces;
  size_t _spacesWithSteps = 0;
  engine::WeakRef<engine::GameObject> _anchor;
  const engine::SceneManager* _followed = nullptr;
  uint64_t _followedVersion = 0;
  bool _followStale = true;
  std::vector<UnitWalkController*> _active;
  size_t _pendingRemovals = 0;
  UnitWalkCache _cache;
  int _assigned = 0;
  bool _initialized = false;
  double _clock = 0;
};

class UnitWalkController {
 public:
  static constexpr int NO_JOB_HANDLE = -1;
  static constexpr float MIN_ANGLE_FOR_CURVE = 5.0f;
  static constexpr float CURVE_DISTANCE = 1.4f;
  static constexpr bool ENABLE_CURVE = true;
  static constexpr bool DISABLE_CURVE = false;

  UnitWalkController(engine::navigation::PathSeeker* pathRequester, INavigationUnit* unit,
                     INavigationEventsListener* listener, bool useCurves);
  ~UnitWalkController();
  UnitWalkController(const UnitWalkController&) = delete;
  UnitWalkController& operator=(const UnitWalkController&) = delete;

  void Initialize(UnitWalkSystem* walkSystem);
  void Dispose();
  void MoveWithPathfinding(engine::Vector3 fromPoint, engine::Vector3 targetPoint, const std::string& fromName,
                           const std::string& toName);
  void MoveWithPath(const std::vector<engine::Vector3>& points);
  void ForceStopWalk();
  void Pause();
  void Resume();
  void ApplyNewSpeed(float speed);
  void FinishInstantly(bool fireEvents);
  void OnSegmentCompleted();
  void OnPathCalculationCompleted(const engine::navigation::Path& path);

  UnitWalkSegment GetCurrentSegment() const;
  UnitWalkSegment GetNextSegment() const;
  float SpeedForPath() const { return _unit->Speed(); }
  engine::Transform& VisualUnit() const { return _unit->Transform(); }
  const UnitWalkModel& Model() const { return _model; }
  void SetPathRequester(engine::navigation::PathSeeker* pathRequester);

  bool autoWalkOnPathCalculated = true;
  bool IsInitialized = false;
  bool IsPaused = false;
  int JobHandle = NO_JOB_HANDLE;

  // Walk-system bookkeeping.
  bool activeInSystem = false;
  bool pendingRemoval = false;

 private:
  friend class UnitWalkSystem;
  void ResetRing();
  void ResolvePoints(const std::vector<engine::Vector3>& points);
  double AddSegment(double startTime, engine::Vector3 from, engine::Vector3 to, bool isCurve, engine::Vector3 pivot);
  double DurationOf(float length) const;
  void StartWalk();
  void WriteSlot(const UnitWalkSegment& segment);
  void RebuildTimingFromTransform();
  void ReplayCachedModel(const UnitWalkModel& cached);
  int Capacity() const { return static_cast<int>(_model.Segments.size()); }
  bool IsEmpty(int index) const;

  engine::navigation::PathSeeker* _pathRequester;
  INavigationUnit* _unit;
  INavigationEventsListener* _listener;
  UnitWalkModel _model;
  UnitWalkSystem* _walkSystem = nullptr;
  engine::Vector3 _lastPointInPath{};
  engine::Vector3 _lastDirectionInPath{};
  std::string _fromName;
  std::string _toName;
  std::vector<engine::Vector3> _calculatedPath;
};

}  // namespace zentaro::walk
