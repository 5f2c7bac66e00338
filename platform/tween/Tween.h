#pragma once
// Tweens: values moved from a start to an end over time, and sequences that chain tweens,
// intervals and callbacks on one timeline.
//
//   TweenManager& tweens = TweenManager::Default();   // ticked once per frame, scaled time
//   Sequence s = tweens.NewSequence();
//   s.AppendCallback(ShowIcon).AppendInterval(1.0f).AppendCallback(HideIcon);
//   tweens.To([&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.2f)
//       .SetEase(eEase::OutBack, 1.7f)
//       .OnComplete(Done);
//
// Rules:
// - Everything runs inside TweenManager::Update(dt) with the frame's scaled time; nothing
//   runs when a tween is created. A new tween plays by itself from the next Update, whose
//   whole dt counts: a sequence created now is 1 s in after Updates summing to 1 s.
//   Tweens created during an Update (from a callback) first move in the next Update.
// - A tween reads its start value (through its getter) when it first moves, not when it is
//   created; inside a sequence, when the sequence first reaches it.
// - When a tween reaches its duration it is set to exactly its end value (with a curve
//   ease: to where the curve ends, so a curve that rises and falls back ends at the start),
//   its update callback and then its completion callback run, and it is no longer active.
// - Sequence timeline: Append places a step after everything so far; Join starts a tween
//   with the last tween added by Append, Join or Insert (0 when none); Insert places one at
//   a time from the sequence's start; AppendInterval adds empty time; AppendCallback runs a
//   callback at the current end. A callback at time t runs in the first Update that brings
//   the sequence to t or beyond; steps at the same time run in the order they were added.
//   A big dt may cross several steps: each is run, in order of start time, and every
//   tween passed is set to its end value. A sequence is built before it plays: once it has moved
//   or has been put inside another sequence, adding to it is refused (logged).
// - A tween put into a sequence belongs to it: it must be new (never moved, not killed,
//   not in another sequence) and of the same manager. Play, Pause and Kill on it are
//   ignored; IsActive reports its sequence's state.
// - Kill() stops a tween where it is: no callback of it runs any more. Kill(true) first
//   runs it to its end: every step not yet run (callbacks included) runs in timeline order,
//   tweens are set to their end values, then the completion callback runs, once. Killing an
//   inactive tween does nothing; either kind may be called from inside the tween's own
//   callbacks, and the tween then stops right after that callback.
// - Pause keeps a tween where it is until Play (or Resume); a paused tween does not use the
//   frame time.
// - A tween may name a target (SetTarget) and an id (SetId) so that KillTweensOf /
//   KillById stop every top-level tween of that target or id. A tween may also be linked
//   to a liveness test (SetLink, set by the transform helpers): once the test fails the
//   tween is killed silently, or, inside a sequence, stops touching its value while the
//   sequence's time and callbacks go on.
// - A callback that throws is logged and kills its top-level tween; the frame goes on.
// - Groups: while a group is open (OpenGroup) every new top-level tween belongs to it, and a
//   tween made by a callback belongs to the group of the tween that runs the callback;
//   KillGroup stops every tween of a group. A game opens one for its life, so what its screens
//   and modules started stops with it. SetGroup(kNoGroup) takes a tween out (the kernel's own
//   screens, which outlive a game).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/tween/Ease.h"

namespace engine::tween {

class TweenManager;

// How a value moves between two ends; t is the eased progress and may leave 0..1 (back
// eases, curves). Specialised for rotations in TransformTweens.h.
template <class T>
struct Interpolator {
  static T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
};

namespace detail {

class TweenCore {
 public:
  virtual ~TweenCore() = default;
  virtual double Duration() const = 0;
  virtual void SetEase(const Ease&) {}

  void GoTo(double position);
  void Kill(bool complete);
  TweenCore& Root();
  const TweenCore& Root() const;
  bool LinkAlive() const { return OwnerAlive() && (!link || link()); }

  TweenManager* manager = nullptr;
  TweenCore* parent = nullptr;
  std::function<void()> onComplete;
  std::function<void()> onUpdate;
  std::function<bool()> link;
  std::string id;
  const void* target = nullptr;
  int group = 0;
  double elapsed = 0.0;  // top-level clock
  double position = 0.0;
  bool started = false;
  bool completed = false;
  bool killed = false;
  bool paused = false;
  bool completing = false;
  bool locked = false;

 protected:
  virtual void OnStart() {}
  virtual void Apply(double position) = 0;
  // A liveness test of the tween's own, on top of SetLink's.
  virtual bool OwnerAlive() const { return true; }
};

template <class T>
class Tweener final : public TweenCore {
 public:
  Tweener(std::function<T()> getter, std::function<void(T)> setter, T end, float duration)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(std::move(end)), duration_(duration) {}
  Tweener(T from, T end, float duration, std::function<void(T)> setter)
      : setter_(std::move(setter)), start_(std::move(from)), end_(std::move(end)), duration_(duration) {}

  double Duration() const override { return duration_ > 0.0f ? duration_ : 0.0; }
  void SetEase(const Ease& ease) override { ease_ = ease; }

 protected:
  void OnStart() override {
    if (getter_ && LinkAlive()) start_ = getter_();
  }
  void Apply(double p) override {
    if (!setter_ || !LinkAlive()) return;
    if (p >= Duration()) {
      // A curve may end anywhere (a hop ends back at the start), so it has the last word.
      setter_(ease_.IsCurve() ? Interpolator<T>::Lerp(start_, end_, ease_.Evaluate(1.0f)) : end_);
    } else {
      setter_(Interpolator<T>::Lerp(start_, end_, ease_.Evaluate(static_cast<float>(p / Duration()))));
    }
  }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T start_{};
  T end_{};
  float duration_;
  Ease ease_;
};

class SequenceCore final : public TweenCore {
 public:
  // Handles to its steps outlive it: they are left stopped and without a parent.
  ~SequenceCore() override;
  double Duration() const override { return duration_; }

  bool CanAdd(const char* what) const;
  bool Adopt(const std::shared_ptr<TweenCore>& tween);
  void AddTween(double start, std::shared_ptr<TweenCore> tween);
  void AddCallback(double at, std::function<void()> callback);
  void AddInterval(double seconds);
  double End() const { return duration_; }
  double LastTweenStart() const { return lastTweenStart_; }

 protected:
  void OnStart() override { locked = true; }
  void Apply(double position) override;

 private:
  struct Step {
    double start = 0.0;
    std::shared_ptr<TweenCore> tween;
    std::function<void()> callback;
    bool fired = false;
  };
  void Insert(Step step);

  std::vector<Step> steps_;
  double duration_ = 0.0;
  double lastTweenStart_ = 0.0;
};

}  // namespace detail

// A handle to a tween or a sequence. Cheap to copy; every copy controls the same tween.
// A default-constructed handle, or one whose tween is over, ignores every call.
class Tween {
 public:
  Tween() = default;

  Tween& SetEase(eEase ease, float overshoot = kDefaultOvershoot);
  Tween& SetEase(const Ease& ease);
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);
  Tween& SetId(std::string id);
  Tween& SetTarget(const void* target);
  Tween& SetLink(std::function<bool()> alive);
  Tween& SetGroup(int group);

  void Play();
  void Pause();
  void Resume() { Play(); }
  void Kill(bool complete = false);

  bool Valid() const { return core_ != nullptr; }
  // Not yet killed nor completed.
  bool IsActive() const;
  bool IsPlaying() const;
  float Duration() const;
  float Elapsed() const;

 protected:
  friend class TweenManager;
  friend class Sequence;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
  std::shared_ptr<detail::TweenCore> core_;
};

class Sequence : public Tween {
 public:
  Sequence() = default;

  Sequence& Append(const Tween& tween);
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float at, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float at, std::function<void()> callback);

 private:
  friend class TweenManager;
  explicit Sequence(std::shared_ptr<detail::SequenceCore> core) : Tween(core), seq_(std::move(core)) {}
  std::shared_ptr<detail::SequenceCore> seq_;
};

class TweenManager {
 public:
  TweenManager() = default;
  // Tweens still running are killed without callbacks.
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The manager the frame loop ticks; the free functions below use it.
  static TweenManager& Default();

  // Called once per frame with the scaled frame time.
  void Update(float deltaTime);

  Sequence NewSequence();
  template <class T>
  Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
           T end, float duration) {
    return Add(std::make_shared<detail::Tweener<T>>(std::move(getter), std::move(setter), std::move(end), duration));
  }
  // From a given start value instead of a getter.
  template <class T>
  Tween FromTo(T from, T to, float duration, std::type_identity_t<std::function<void(T)>> setter) {
    return Add(std::make_shared<detail::Tweener<T>>(std::move(from), std::move(to), duration, std::move(setter)));
  }
  // Runs the callback once `delay` seconds of scaled time have passed.
  Tween DelayedCall(float delay, std::function<void()> callback);

  // No group: the tweens nothing stops but themselves or a kill by name.
  static constexpr int kNoGroup = 0;
  // A new group, open from now on: the tweens made outside any tween's callback join it.
  int OpenGroup();
  // The group no longer takes new tweens (its tweens keep playing).
  void CloseGroup(int group);
  int OpenedGroup() const { return openGroup_; }

  // Each answers how many tweens it stopped.
  int KillTweensOf(const void* target, bool complete = false);
  int KillGroup(int group, bool complete = false);
  int KillById(const std::string& id, bool complete = false);
  int KillAll(bool complete = false);

  // Top-level tweens not yet over.
  size_t ActiveCount() const;

  // Plays a tween of a kind of its own (one that needs no callables, say).
  Tween Add(std::shared_ptr<detail::TweenCore> core);

 private:
  template <class Pred>
  int KillWhere(Pred pred, bool complete);

  std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
  int updating_ = 0;
  int openGroup_ = kNoGroup;
  int lastGroup_ = kNoGroup;
  // While a top-level tween runs its steps, its group: what its callbacks make joins it.
  bool running_ = false;
  int runningGroup_ = kNoGroup;
  friend class detail::TweenCore;
  friend class RunningTween;
};

// Shorthands on the default manager.
inline Sequence NewSequence() { return TweenManager::Default().NewSequence(); }
template <class T>
Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter, T end,
         float duration) {
  return TweenManager::Default().To<T>(std::move(getter), std::move(setter), std::move(end), duration);
}
template <class T>
Tween FromTo(T from, T to, float duration, std::type_identity_t<std::function<void(T)>> setter) {
  return TweenManager::Default().FromTo<T>(std::move(from), std::move(to), duration, std::move(setter));
}
inline Tween DelayedCall(float delay, std::function<void()> callback) {
  return TweenManager::Default().DelayedCall(delay, std::move(callback));
}
inline int KillTweensOf(const void* target, bool complete = false) {
  return TweenManager::Default().KillTweensOf(target, complete);
}

}  // namespace engine::tween
