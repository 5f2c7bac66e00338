/*
 * Advances tweens on each manager update and lets sequences drive their steps from one clock.
 * Update adds the frame time to each running top-level tween's elapsed and passes it to GoTo,
 * which starts the tween once, applies the value and then runs the callbacks. A sequence applies
 * itself by calling GoTo on its steps with times relative to their starts. Callbacks may kill, add
 * or update tweens midway, so the code checks the root's killed flag after each one, and removal
 * from the manager's list waits until the outermost update ends.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <exception>

#include "platform/log/Log.h"

namespace engine::tween {

// A top-level tween's steps run: the tweens its callbacks make join its group.
class RunningTween {
 public:
  RunningTween(TweenManager* manager, int group) : manager_(manager) {
    if (!manager_) return;
    // The previous state is saved because runs nest: a callback of a group 1 tween may complete a
    // group 2 tween, and afterwards new tweens must join group 1 again.
    wasRunning_ = manager_->running_;
    wasGroup_ = manager_->runningGroup_;
    manager_->running_ = true;
    manager_->runningGroup_ = group;
  }
  ~RunningTween() {
    if (!manager_) return;
    manager_->running_ = wasRunning_;
    manager_->runningGroup_ = wasGroup_;
  }
  RunningTween(const RunningTween&) = delete;
  RunningTween& operator=(const RunningTween&) = delete;

 private:
  TweenManager* manager_;
  bool wasRunning_ = false;
  int wasGroup_ = TweenManager::kNoGroup;
};

namespace {

// Callbacks are game code; one that throws must not take the frame down with it.
template <class Fn>
void Guarded(detail::TweenCore& root, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Exception(std::string("#Tween# A tween callback threw: ") + e.what());
    // The exception has already unwound through any enclosing sequence, so the root is killed
    // rather than resumed half way through its steps.
    root.killed = true;
  } catch (...) {
    Log::Exception("#Tween# A tween callback threw");
    root.killed = true;
  }
}

}  // namespace

namespace detail {

TweenCore& TweenCore::Root() {
  TweenCore* t = this;
  while (t->parent) t = t->parent;
  return *t;
}

const TweenCore& TweenCore::Root() const {
  const TweenCore* t = this;
  while (t->parent) t = t->parent;
  return *t;
}

// The position is clamped to the duration, so a zero-length tween gets p = 0 and d = 0 and
// completes on its first move.
void TweenCore::GoTo(double p) {
  TweenCore& root = Root();
  if (root.killed) return;
  double d = Duration();
  p = std::clamp(p, 0.0, d);
  if (!started) {
    // Set before OnStart, which may run a getter: if that code re-enters GoTo, the start is not
    // run a second time.
    started = true;
    OnStart();
    if (root.killed) return;
  }
  Apply(p);
  if (root.killed) return;
  // Stored before onUpdate, so a callback that reads Elapsed sees the position just applied.
  position = p;
  if (onUpdate) {
    onUpdate();
    if (root.killed) return;
  }
  if (p >= d && !completed) {
    // Set before the callback, so a Kill(true) made inside onComplete finds the tween completed
    // and cannot run onComplete again.
    completed = true;
    if (onComplete) onComplete();
  }
}

void TweenCore::Kill(bool complete) {
  if (parent) {
    Log::Warning("#Tween# A tween inside a sequence stops with its sequence; Kill ignored");
    return;
  }
  // While Kill(true) is running the tween to its end, further kills from its own callbacks return
  // here, so they do not cut the remaining steps short.
  if (killed || completing) return;
  if (complete && !completed) {
    completing = true;
    // Completion can happen outside Update, so the group is set here too for tweens the callbacks
    // create.
    RunningTween running(manager, group);
    Guarded(*this, [&] { GoTo(Duration()); });
  }
  killed = true;
}

SequenceCore::~SequenceCore() {
  for (Step& step : steps_)
    if (step.tween) {
      step.tween->parent = nullptr;
      if (!step.tween->completed) step.tween->killed = true;
    }
}

bool SequenceCore::CanAdd(const char* what) const {
  if (locked || killed) {
    Log::Error(std::string("#Tween# ") + what + " refused: the sequence has already started or is nested");
    return false;
  }
  return true;
}

// The child stays in the manager's list until the next sweep; the parent pointer is what makes
// Update and the kill methods pass over it. That pointer is not owning, and the sequence's
// destructor clears it.
bool SequenceCore::Adopt(const std::shared_ptr<TweenCore>& tween) {
  if (!CanAdd("Adding a tween")) return false;
  if (!tween || tween.get() == this || tween->parent || tween->started || tween->killed || tween->manager != manager) {
    Log::Error("#Tween# Only a new tween of the same manager can be put into a sequence");
    return false;
  }
  tween->parent = this;
  // If the child is itself a sequence, this freezes its steps, so the duration the parent reads
  // from it stays right.
  tween->locked = true;
  return true;
}

void SequenceCore::Insert(Step step) {
  // upper_bound places a new step after those with the same start: adding 1 to starts 0, 1, 2
  // gives index 2, which keeps the order of adding.
  auto at = std::upper_bound(steps_.begin(), steps_.end(), step.start,
                             [](double s, const Step& other) { return s < other.start; });
  steps_.insert(at, std::move(step));
}

void SequenceCore::AddTween(double start, std::shared_ptr<TweenCore> tween) {
  if (start < 0.0) start = 0.0;
  duration_ = std::max(duration_, start + tween->Duration());
  lastTweenStart_ = start;
  Insert(Step{start, std::move(tween), nullptr, false});
}

// Leaves lastTweenStart_ alone, so a Join after a callback still lines up with the last tween.
void SequenceCore::AddCallback(double at, std::function<void()> callback) {
  if (at < 0.0) at = 0.0;
  duration_ = std::max(duration_, at);
  Insert(Step{at, nullptr, std::move(callback), false});
}

void SequenceCore::AddInterval(double seconds) {
  if (seconds > 0.0) duration_ += seconds;
}

void SequenceCore::Apply(double p) {
  TweenCore& root = Root();
  // Indexes, not iterators: nothing is added once started, but a callback may kill us.
  for (size_t i = 0; i < steps_.size(); ++i) {
    if (root.killed) return;
    Step& step = steps_[i];
    // Steps are sorted by start, so none after this one is due either.
    if (step.start > p) break;
    if (step.tween) {
      // GoTo clamps to the child's length: a 0.5 s tween starting at 1 gets 2 when p is 3, and
      // lands on its end at 0.5.
      if (!step.tween->completed) step.tween->GoTo(p - step.start);
    } else if (!step.fired) {
      // Marked before the call, so a callback that re-enters this sequence does not fire itself
      // again.
      step.fired = true;
      if (step.callback) step.callback();
    }
  }
}

}  // namespace detail

Tween& Tween::SetEase(eEase ease, float overshoot) { return SetEase(Ease(ease, overshoot)); }

Tween& Tween::SetEase(const Ease& ease) {
  if (core_) core_->SetEase(ease);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (core_) core_->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (core_) core_->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::SetId(std::string id) {
  if (core_) core_->id = std::move(id);
  return *this;
}

Tween& Tween::SetTarget(const void* target) {
  if (core_) core_->target = target;
  return *this;
}

Tween& Tween::SetLink(std::function<bool()> alive) {
  if (core_) core_->link = std::move(alive);
  return *this;
}

Tween& Tween::SetGroup(int group) {
  if (core_) core_->group = group;
  return *this;
}

void Tween::Play() {
  if (core_ && !core_->parent) core_->paused = false;
}

void Tween::Pause() {
  if (core_ && !core_->parent) core_->paused = true;
}

void Tween::Kill(bool complete) {
  if (core_) core_->Kill(complete);
}

bool Tween::IsActive() const {
  if (!core_) return false;
  const auto& root = core_->Root();
  // The manager is null once it has been destroyed, which handles can outlive.
  return !root.killed && !root.completed && root.manager != nullptr;
}

bool Tween::IsPlaying() const { return IsActive() && !core_->Root().paused; }

float Tween::Duration() const { return core_ ? static_cast<float>(core_->Duration()) : 0.0f; }

float Tween::Elapsed() const { return core_ ? static_cast<float>(core_->position) : 0.0f; }

Sequence& Sequence::Append(const Tween& tween) {
  if (seq_ && seq_->Adopt(tween.core_)) seq_->AddTween(seq_->End(), tween.core_);
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (seq_ && seq_->Adopt(tween.core_)) seq_->AddTween(seq_->LastTweenStart(), tween.core_);
  return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
  if (seq_ && seq_->Adopt(tween.core_)) seq_->AddTween(at, tween.core_);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (seq_ && seq_->CanAdd("An interval")) seq_->AddInterval(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (seq_ && seq_->CanAdd("A callback")) seq_->AddCallback(seq_->End(), std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
  if (seq_ && seq_->CanAdd("A callback")) seq_->AddCallback(at, std::move(callback));
  return *this;
}

TweenManager::~TweenManager() {
  for (auto& t : tweens_) {
    t->killed = true;
    t->manager = nullptr;
  }
}

TweenManager& TweenManager::Default() {
  static TweenManager manager;
  return manager;
}

Tween TweenManager::Add(std::shared_ptr<detail::TweenCore> core) {
  core->manager = this;
  core->group = running_ ? runningGroup_ : openGroup_;
  tweens_.push_back(core);
  return Tween(std::move(core));
}

Sequence TweenManager::NewSequence() {
  auto core = std::make_shared<detail::SequenceCore>();
  Add(core);
  return Sequence(std::move(core));
}

// With a zero or negative delay the interval adds nothing, so the callback sits at 0 and runs when
// the sequence first moves.
Tween TweenManager::DelayedCall(float delay, std::function<void()> callback) {
  Sequence s = NewSequence();
  s.AppendInterval(delay).AppendCallback(std::move(callback));
  return s;
}

void TweenManager::Update(float deltaTime) {
  // Written as a negation so that NaN, as well as negative time, becomes 0.
  if (!(deltaTime > 0.0f)) deltaTime = 0.0f;
  // A depth count, since a callback may call Update again; only the outermost call erases, which
  // keeps the indexes in use valid.
  ++updating_;
  // Only the tweens that existed before this update move in it.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    // The list keeps it alive: nothing is swept from it until the outermost update ends.
    detail::TweenCore* t = tweens_[i].get();
    if (t->killed || t->parent || t->paused) continue;
    if (!t->LinkAlive()) {
      t->killed = true;
      continue;
    }
    t->elapsed += deltaTime;
    RunningTween running(this, t->group);
    Guarded(*t, [&] { t->GoTo(t->elapsed); });
    if (t->completed) t->killed = true;
  }
  --updating_;
  if (updating_ == 0) {
    std::erase_if(tweens_, [](const auto& t) { return t->killed || t->parent; });
  }
}

// Raising updating_ holds off the sweep during callbacks, so killed tweens stay listed until a
// later Update erases them.
template <class Pred>
int TweenManager::KillWhere(Pred pred, bool complete) {
  // Only the tweens there now, by index: completing one runs callbacks that may start new
  // ones (appended) or update the manager (which sweeps only when no update is under way).
  const size_t count = tweens_.size();
  ++updating_;
  int killed = 0;
  for (size_t i = 0; i < count && i < tweens_.size(); ++i) {
    detail::TweenCore& t = *tweens_[i];
    if (t.killed || t.parent || !pred(t)) continue;
    if (complete) {
      std::shared_ptr<detail::TweenCore> keep = tweens_[i];
      keep->Kill(true);
    } else {
      t.Kill(false);
    }
    ++killed;
  }
  --updating_;
  return killed;
}

int TweenManager::KillTweensOf(const void* target, bool complete) {
  // Tweens without a target hold null, so a null argument would otherwise match all of them.
  if (!target) return 0;
  return KillWhere([target](const detail::TweenCore& t) { return t.target == target; }, complete);
}

int TweenManager::KillById(const std::string& id, bool complete) {
  return KillWhere([&id](const detail::TweenCore& t) { return t.id == id; }, complete);
}

int TweenManager::OpenGroup() {
  openGroup_ = ++lastGroup_;
  return openGroup_;
}

void TweenManager::CloseGroup(int group) {
  // Only the group now open can be closed: after opening 1 and then 2, closing 1 leaves 2 open.
  if (group != kNoGroup && openGroup_ == group) openGroup_ = kNoGroup;
}

int TweenManager::KillGroup(int group, bool complete) {
  if (group == kNoGroup) return 0;
  return KillWhere([group](const detail::TweenCore& t) { return t.group == group; }, complete);
}

int TweenManager::KillAll(bool complete) {
  return KillWhere([](const detail::TweenCore&) { return true; }, complete);
}

size_t TweenManager::ActiveCount() const {
  return static_cast<size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->killed && !t->parent && !t->completed; }));
}

}  // namespace engine::tween
