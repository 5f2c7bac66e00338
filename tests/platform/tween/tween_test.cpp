/*
 * Exercises tweens, eases, curves and sequences by hand-fed time: nothing moves until the test
 * calls Update on a TweenManager, so each expected value follows from the sum of the frame times.
 * The fixture's FloatTo ties a tween to a local float, and callbacks append names to calls so that
 * order can be compared as well as count. Handles such as Tween and Sequence only refer to what
 * the manager runs, and several tests check that they stay usable after the tween, its parent or
 * the manager is gone. Kill ends a tween where it stands, while Kill(true) first runs it to its
 * end.
 */
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace engine::tween {
namespace {

class TweenTest : public ::testing::Test {
 protected:
  void Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) tweens.Update(dt);
  }
  // Both lambdas hold the float by reference, so it must stay alive for as long as the tween may
  // be updated or completed.
  Tween FloatTo(float& value, float end, float duration) {
    return tweens.To<float>([&value] { return value; }, [&value](float v) { value = v; }, end, duration);
  }

  TweenManager tweens;
  std::vector<std::string> calls;
};

TEST_F(TweenTest, SecondCallbackFiresAfterOneSecondOfScaledTimeNotBefore) {
  // The frame times reach one second differently: 0.25 lands on it, 0.3 jumps from 0.9 to 1.2, and
  // 1/60 gets there through many rounded additions.
  for (float dt : {0.25f, 1.0f / 60.0f, 0.3f}) {
    calls.clear();
    Sequence s = tweens.NewSequence();
    s.AppendCallback([&] { calls.push_back("first"); }).AppendInterval(1.0f).AppendCallback([&] { calls.push_back("second"); });
    EXPECT_TRUE(calls.empty()) << "nothing runs at creation";
    float t = 0.0f;
    // Stops before the frame that would reach one second. The small margin keeps rounding in t
    // from letting that frame slip into the loop, where it would fire the second callback too
    // early.
    while (t + dt < 1.0f - 1e-4f) {
      tweens.Update(dt);
      t += dt;
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"first"})) << "dt " << dt << " at " << t;
    tweens.Update(dt);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"})) << "dt " << dt;
    EXPECT_FALSE(s.IsActive());
  }
}

TEST_F(TweenTest, KillWithoutCompletingFiresNeitherCallbackAgain) {
  int completions = 0;
  Sequence s = tweens.NewSequence();
  s.AppendCallback([&] { calls.push_back("first"); }).AppendInterval(1.0f).AppendCallback([&] { calls.push_back("second"); });
  s.OnComplete([&] { ++completions; });
  tweens.Update(0.5f);
  s.Kill();
  Step(10, 0.5f);
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, OutBackScaleOvershootsAboveOneAndEndsAtExactlyOne) {
  float scale = 0.0f;
  float peak = 0.0f;
  Tween t = FloatTo(scale, 1.0f, 0.2f).SetEase(eEase::OutBack, 1.7f).OnUpdate([&] { peak = std::max(peak, scale); });
  // Eleven frames make 0.22 s for a 0.2 s tween; the spare frame means rounding in the summed time
  // can't leave it unfinished. The exact comparison below requires the end value itself, not one
  // computed near it.
  Step(11, 0.02f);
  EXPECT_GT(peak, 1.0f);
  EXPECT_EQ(scale, 1.0f);
  EXPECT_FALSE(t.IsActive());
  Step(5, 0.02f);
  EXPECT_EQ(scale, 1.0f);
}

TEST(Ease, ShapesAtStartMiddleAndEnd) {
  struct Case {
    Ease ease;
    float mid;
  };
  const float s = 1.7f;
  // The back eases use a cubic with overshoot s. At the middle, out-back is 0.25 * (-1.35 + 1.7) +
  // 1 = 1.0875, already past the end, and in-back is its mirror, 0.25 * (1.35 - 1.7) = -0.0875.
  std::vector<Case> cases = {
      {Ease(eEase::Linear), 0.5f},
      {Ease(eEase::OutQuad), 0.75f},
      {Ease(), 0.75f},  // out-quad by default
      {Ease(eEase::OutBack, s), 0.25f * (-(s + 1.0f) * 0.5f + s) + 1.0f},
      {Ease(eEase::InBack, s), 0.25f * ((s + 1.0f) * 0.5f - s)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.ease.Evaluate(0.0f), 0.0f);
    EXPECT_EQ(c.ease.Evaluate(1.0f), 1.0f);
    EXPECT_NEAR(c.ease.Evaluate(0.5f), c.mid, 1e-6f);
  }
  EXPECT_LT(Ease(eEase::InBack, s).Evaluate(0.2f), 0.0f) << "in-back pulls back first";
}

TEST(AnimationCurve, HermiteBetweenKeysAndHeldOutside) {
  // Rises to 1 at the middle and falls back: a hop.
  AnimationCurve hop({{0.0f, 0.0f, 0.0f, 4.0f}, {1.0f, 0.0f, -4.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}});
  // The middle key was given last, so this shows that the constructor sorts keys by time.
  EXPECT_EQ(hop.Keys()[1].time, 0.5f);
  EXPECT_FLOAT_EQ(hop.Evaluate(0.5f), 1.0f);
  // A key lists time, value, in-tangent and out-tangent. Halfway from 0 to 0.5 the values
  // contribute 0.5 and the out-tangent adds 0.125 * 0.5 * 4 = 0.25, since tangents are scaled by
  // the length of the segment.
  EXPECT_FLOAT_EQ(hop.Evaluate(0.25f), 0.75f);
  EXPECT_FLOAT_EQ(hop.Evaluate(-1.0f), 0.0f);
  EXPECT_FLOAT_EQ(hop.Evaluate(2.0f), 0.0f);
  EXPECT_FLOAT_EQ(AnimationCurve::Linear(0, 0, 2, 1).Evaluate(0.5f), 0.25f);
  EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);

  // The outer tangents are left out on purpose: the first key's in-tangent and the last key's
  // out-tangent don't shape the segment between them.
  auto json = nlohmann::json::parse(R"({"keys":[{"time":0,"value":0,"outTangent":1},{"time":1,"value":1,"inTangent":1}]})");
  EXPECT_FLOAT_EQ(AnimationCurve::FromJson(json).Evaluate(0.3f), 0.3f);
  LogCapture log;
  // A key without a value makes the parse log an error and return a curve with no keys, which by
  // the check above evaluates to 0.
  EXPECT_TRUE(AnimationCurve::FromJson(nlohmann::json::parse(R"({"keys":[{"time":0}]})")).Keys().empty());
  EXPECT_TRUE(log.Contains("#Tween# Bad animation curve"));
}

TEST_F(TweenTest, CurveEaseMovesOutAndBack) {
  // A marker hops from 0.5 up to 2.5 and lands where it started.
  float height = 0.5f;
  float peak = 0.0f;
  AnimationCurve hop({{0.0f, 0.0f, 0.0f, 4.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -4.0f, 0.0f}});
  Tween t = FloatTo(height, 2.5f, 1.0f).SetEase(Ease(hop)).OnUpdate([&] { peak = std::max(peak, height); });
  // The height is 0.5 + 2 * curve, so the frames give 2.0, 2.5, 2.0 and 0.5. The second lands on
  // the curve's top, which is why the peak can be compared with 2.5.
  Step(4, 0.25f);
  EXPECT_FLOAT_EQ(peak, 2.5f);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(height, 0.5f) << "a curve ease ends where its curve ends, not on the end value";

  // Completing early, alone or inside a sequence, lands the same way.
  height = 0.5f;
  FloatTo(height, 2.5f, 1.0f).SetEase(Ease(hop)).Kill(true);
  EXPECT_EQ(height, 0.5f);
  float inSequence = 0.5f;
  Sequence s = tweens.NewSequence();
  s.Append(tweens.To<float>([&] { return inSequence; }, [&](float v) { inSequence = v; }, 2.5f, 1.0f)
               .SetEase(Ease(hop)));
  Step(1, 0.5f);
  EXPECT_FLOAT_EQ(inSequence, 2.5f);
  // Much longer than the half second left: the time must stop at the tween's end, so the value is
  // the curve's last one.
  Step(1, 2.0f);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(inSequence, 0.5f);
  // A curve that ends at 1 ends on the end value, like any other ease.
  float value = 0.0f;
  FloatTo(value, 3.0f, 1.0f).SetEase(Ease(AnimationCurve::Linear(0, 0, 1, 1)));
  Step(2, 0.6f);
  EXPECT_EQ(value, 3.0f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheSequenceReachesTheTween) {
  float scale = 5.0f;
  std::vector<float> seen;
  Sequence s = tweens.NewSequence();
  s.AppendCallback([&] { scale = 0.0f; });
  s.Append(FloatTo(scale, 1.0f, 1.0f).SetEase(eEase::Linear).OnUpdate([&] { seen.push_back(scale); }));
  // Three candidate starts tell the moments apart: 5 while building, 7 before the first update, 0
  // once the callback has run. Only a start of 0 gives 0.5 at the halfway frame; 5 would give 3
  // and 7 would give 4.
  scale = 7.0f;
  Step(2, 0.5f);
  EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f}));
}

TEST_F(TweenTest, TimelineOfAppendJoinInsertAndCallbacks) {
  float a = 0.0f, b = 0.0f, c = 0.0f;
  Sequence s = tweens.NewSequence();
  // Resulting timeline: a runs from 0 to 1 s, b joins it from 0 to 2 s, and the callback is
  // appended after the longer of the two, at 2 s. The inserts use absolute times, so c runs from
  // 0.5 to 1 s and "quarter" fires at 0.25 s without making the sequence longer.
  s.Append(FloatTo(a, 1.0f, 1.0f).SetEase(eEase::Linear).OnComplete([&] { calls.push_back("a"); }))
      .Join(FloatTo(b, 1.0f, 2.0f).SetEase(eEase::Linear).OnComplete([&] { calls.push_back("b"); }))
      .AppendCallback([&] { calls.push_back("end-of-b"); })
      .Insert(0.5f, FloatTo(c, 1.0f, 0.5f).SetEase(eEase::Linear).OnComplete([&] { calls.push_back("c"); }))
      .InsertCallback(0.25f, [&] { calls.push_back("quarter"); });
  s.OnComplete([&] { calls.push_back("done"); });
  EXPECT_FLOAT_EQ(s.Duration(), 2.0f);

  tweens.Update(0.5f);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_FLOAT_EQ(b, 0.25f);
  // The sequence has only just reached c's start at 0.5 s, so c has had no time of its own.
  EXPECT_FLOAT_EQ(c, 0.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"quarter"}));

  tweens.Update(5.0f);  // one big frame crosses everything, in order of start time
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(c, 1.0f);
  // b would end at 2 s and c at 1 s, yet b comes first because it starts earlier. The sequence's
  // own OnComplete runs after its last step.
  EXPECT_EQ(calls, (std::vector<std::string>{"quarter", "a", "b", "c", "end-of-b", "done"}));
}

TEST_F(TweenTest, NestedSequencesJoinedPlayTogether) {
  float alpha = 0.0f, scale = 0.0f;
  auto fade = tweens.NewSequence();
  fade.AppendCallback([&] { calls.push_back("activate"); }).Append(FloatTo(alpha, 1.0f, 0.2f));
  auto bounce = tweens.NewSequence();
  bounce.Append(FloatTo(scale, 1.0f, 0.2f).SetEase(eEase::OutBack, 1.7f));
  auto show = tweens.NewSequence();
  // Join gives bounce the start of fade, not its end, so two 0.2 s parts still make a 0.2 s
  // sequence and "shown" comes when both are done.
  show.Append(fade).Join(bounce).AppendCallback([&] { calls.push_back("shown"); });
  EXPECT_FLOAT_EQ(show.Duration(), 0.2f);
  tweens.Update(0.1f);
  EXPECT_GT(alpha, 0.0f);
  EXPECT_GT(scale, 0.0f);
  tweens.Update(0.1f);
  EXPECT_EQ(alpha, 1.0f);
  EXPECT_EQ(scale, 1.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"activate", "shown"}));
  EXPECT_FALSE(fade.IsActive()) << "a nested sequence is over with its parent";
}

TEST_F(TweenTest, KillWithCompletionRunsWhatIsLeftOnceInOrder) {
  float value = 0.0f;
  int completions = 0;
  Sequence s = tweens.NewSequence();
  s.AppendCallback([&] { calls.push_back("start"); })
      .Append(FloatTo(value, 3.0f, 1.0f))
      .AppendCallback([&] { calls.push_back("landed"); });
  s.OnComplete([&] { ++completions; });
  tweens.Update(0.1f);
  s.Kill(true);
  // The first call ends the sequence, so this one must do nothing. "start" already ran in the
  // update and isn't repeated by completing either.
  s.Kill(true);
  Step(20, 0.1f);
  EXPECT_EQ(value, 3.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "landed"}));
  EXPECT_EQ(completions, 1);

  // Before it ever moved, completing still runs every step.
  calls.clear();
  Sequence fresh = tweens.NewSequence();
  fresh.AppendCallback([&] { calls.push_back("a"); }).AppendInterval(1).AppendCallback([&] { calls.push_back("b"); });
  // No update has happened, so both callbacks run inside this call, with the one-second interval
  // skipped.
  fresh.Kill(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(TweenTest, KillingFromInsideItsOwnCallbacks) {
  Sequence stop = tweens.NewSequence();
  // Both callbacks are due at time 0, in the same update, so the kill in the first has to stop the
  // step right behind it.
  stop.AppendCallback([&] { calls.push_back("a"); stop.Kill(); }).AppendCallback([&] { calls.push_back("b"); });
  Sequence finish = tweens.NewSequence();
  // Completing from inside a step must run only the later ones: "d" and "done" follow once, and
  // "c" is not entered again.
  finish.AppendCallback([&] { calls.push_back("c"); finish.Kill(true); })
      .AppendInterval(1.0f)
      .AppendCallback([&] { calls.push_back("d"); });
  finish.OnComplete([&] { calls.push_back("done"); });
  float value = 0.0f;
  Tween self = FloatTo(value, 1.0f, 1.0f);
  // The tween asks for its own completion while its update callback is running; it must still land
  // on 1 and leave the manager empty.
  self.OnUpdate([&] { self.Kill(true); });
  tweens.Update(0.1f);
  Step(20, 0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "c", "d", "done"}));
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, PausedTweenKeepsItsPlaceUntilResumed) {
  float value = 0.0f;
  Tween t = FloatTo(value, 1.0f, 1.0f).SetEase(eEase::Linear);
  tweens.Update(0.25f);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_TRUE(t.IsActive());
  // These 2.5 s would finish the tween more than twice over. None of it counts, so the next
  // quarter second after Resume brings the value from 0.25 to 0.5.
  Step(10, 0.25f);
  EXPECT_FLOAT_EQ(value, 0.25f);
  t.Resume();
  tweens.Update(0.25f);
  EXPECT_FLOAT_EQ(value, 0.5f);
  EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
}

TEST_F(TweenTest, KillByTargetAndIdTouchesOnlyThoseTweens) {
  // A target is only an address to match on, so plain ints can play the part of transforms.
  int transformA = 0, transformB = 0;
  float a = 0.0f, b = 0.0f;
  int completed = 0;
  FloatTo(a, 1.0f, 1.0f).SetTarget(&transformA).OnComplete([&] { ++completed; });
  FloatTo(a, 1.0f, 1.0f).SetTarget(&transformA);
  Tween other = FloatTo(b, 1.0f, 1.0f).SetTarget(&transformB).SetId("UI");
  tweens.Update(0.1f);
  // Both tweens on this target are counted, but only one of them has an OnComplete, so completed
  // is 1.
  EXPECT_EQ(tweens.KillTweensOf(&transformA, true), 2);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(other.IsActive());
  EXPECT_EQ(tweens.KillById("UI"), 1);
  EXPECT_FALSE(other.IsActive());
  EXPECT_EQ(tweens.KillTweensOf(nullptr), 0);
}

// What a game starts, and what its callbacks start later, stops with the game's group; what
// was started outside it, or taken out of it, plays on.
TEST_F(TweenTest, AGroupHoldsWhatWasStartedWhileOpenAndWhatItsCallbacksStartAndStopsTogether) {
  std::vector<std::string> fired;
  Sequence before = tweens.NewSequence();
  before.AppendInterval(1.0f).AppendCallback([&] { fired.push_back("before"); });
  // Tweens made from here until CloseGroup belong to this group, unless SetGroup moves them as it
  // does for kernel.
  const int game = tweens.OpenGroup();
  EXPECT_EQ(tweens.OpenedGroup(), game);
  Sequence menu = tweens.NewSequence();
  menu.AppendInterval(0.1f).AppendCallback([&] {
    // Started by the game's callback after the group closed: still the game's.
    tweens.DelayedCall(1.0f, [&] { fired.push_back("follow-up"); });
  });
  Sequence kernel = tweens.NewSequence();
  kernel.AppendInterval(1.0f).AppendCallback([&] { fired.push_back("kernel"); });
  kernel.SetGroup(TweenManager::kNoGroup);
  // Passes the menu's 0.1 s interval, so its sequence ends and the follow-up exists by the time
  // the group is killed.
  Step(1, 0.2f);
  tweens.CloseGroup(game);
  EXPECT_EQ(tweens.OpenedGroup(), TweenManager::kNoGroup);
  Sequence after = tweens.NewSequence();
  after.AppendInterval(1.0f).AppendCallback([&] { fired.push_back("after"); });

  EXPECT_EQ(tweens.KillGroup(game), 1) << "the follow-up; the menu's own sequence is over";
  EXPECT_EQ(tweens.KillGroup(TweenManager::kNoGroup), 0) << "no group is not a group to stop";
  // Two seconds are enough for each one-second sequence, and would be for the follow-up too, so
  // its absence from fired means it was stopped.
  Step(10, 0.2f);
  EXPECT_EQ(fired, (std::vector<std::string>{"before", "kernel", "after"}));

  // A second group is a new one; stopping with completion runs what is left first.
  const int next = tweens.OpenGroup();
  EXPECT_NE(next, game);
  float value = 0.0f;
  FloatTo(value, 1.0f, 1.0f).OnComplete([&] { fired.push_back("completed"); });
  // The tween had no update yet; completing it still writes the end value before OnComplete runs.
  EXPECT_EQ(tweens.KillGroup(next, true), 1);
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(fired.back(), "completed");
}

TEST_F(TweenTest, DeadLinkStopsTouchingTheValue) {
  bool alive = true;
  float solo = 0.0f, nested = 0.0f;
  int soloCompleted = 0;
  FloatTo(solo, 1.0f, 1.0f).SetLink([&] { return alive; }).OnComplete([&] { ++soloCompleted; });
  Sequence s = tweens.NewSequence();
  s.Append(FloatTo(nested, 1.0f, 1.0f).SetLink([&] { return alive; })).AppendCallback([&] { calls.push_back("end"); });
  tweens.Update(0.5f);
  // Taken halfway, while the link still holds; from the next update on, neither tween may write
  // its float.
  float soloAtDeath = solo, nestedAtDeath = nested;
  alive = false;
  Step(4, 0.5f);
  EXPECT_EQ(solo, soloAtDeath);
  EXPECT_EQ(nested, nestedAtDeath);
  EXPECT_EQ(soloCompleted, 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"end"})) << "the sequence's time goes on";
}

TEST_F(TweenTest, BuildingRulesAreEnforced) {
  LogCapture log;
  float v = 0.0f;
  Tween started = FloatTo(v, 1.0f, 1.0f);
  tweens.Update(0.1f);
  Sequence s = tweens.NewSequence();
  // Refused because started has already been updated: the sequence stays empty, so its duration is
  // 0.
  s.Append(started);
  EXPECT_FLOAT_EQ(s.Duration(), 0.0f);
  EXPECT_TRUE(log.Contains("#Tween# Only a new tween"));

  Sequence inner = tweens.NewSequence();
  inner.AppendInterval(1.0f);
  s.Append(inner);
  // Appending inner fixed its length at 1 s for the parent. These 5 s are refused, as otherwise
  // the parent's timeline would no longer match its part.
  inner.AppendInterval(5.0f);
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f) << "a nested sequence is locked";
  inner.Kill();
  EXPECT_TRUE(inner.IsActive()) << "a nested tween follows its sequence";
  tweens.Update(0.1f);
  // Once the sequence has been updated, its timeline is closed to new steps.
  s.AppendCallback([] {});
  EXPECT_TRUE(log.Contains("#Tween# A callback refused"));
}

TEST_F(TweenTest, ThrowingCallbackKillsOnlyItsTween) {
  LogCapture log;
  float v = 0.0f;
  Sequence bad = tweens.NewSequence();
  bad.AppendCallback([] { throw std::runtime_error("boom"); }).AppendCallback([&] { calls.push_back("after-throw"); });
  Tween good = FloatTo(v, 1.0f, 0.5f);
  // The exception must be caught within the update, so that good still gets its frames and reaches
  // 1, while the rest of bad never runs.
  Step(2, 0.5f);
  EXPECT_TRUE(log.Contains("#Tween# A tween callback threw: boom"));
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(v, 1.0f);
}

TEST_F(TweenTest, TweensStartedDuringAnUpdateMoveFromTheNextOne) {
  float v = 0.0f;
  Tween later;
  // A delay of 0 still waits for an update, and the tween is then created in the middle of it. It
  // must not be charged for that 0.5 s frame, or it would already be halfway.
  tweens.DelayedCall(0.0f, [&] { later = FloatTo(v, 1.0f, 1.0f).SetEase(eEase::Linear); });
  tweens.Update(0.5f);
  EXPECT_TRUE(later.IsActive());
  EXPECT_EQ(v, 0.0f);
  tweens.Update(0.5f);
  EXPECT_FLOAT_EQ(v, 0.5f);
}

TEST_F(TweenTest, ZeroLengthTweenAndDelayedCall) {
  float angle = 10.0f;
  bool turned = false, called = false;
  // Start, end and duration leave nothing to move, yet the tween still completes in the first
  // update and calls OnComplete.
  FloatTo(angle, 10.0f, 0.0f).OnComplete([&] { turned = true; });
  Tween delayed = tweens.DelayedCall(1.0f, [&] { called = true; });
  tweens.Update(0.5f);
  EXPECT_TRUE(turned);
  EXPECT_FALSE(called);
  tweens.Update(0.5f);
  EXPECT_TRUE(called);
  EXPECT_FALSE(delayed.IsActive());
}

TEST_F(TweenTest, HandlesOutliveTheirManager) {
  Tween t;
  {
    TweenManager local;
    float v = 0.0f;
    t = local.To<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    EXPECT_TRUE(t.IsActive());
  }
  EXPECT_FALSE(t.IsActive());
  // The float that the lambdas refer to is gone along with the manager, so completing through this
  // handle must not call the setter.
  t.Kill(true);
  EXPECT_FALSE(Tween().IsActive());
}

}  // namespace
}  // namespace engine::tween

namespace engine::tween {
namespace {

// TweenTest is in reach here because unnamed namespaces at the same place in one translation unit
// are the same namespace. The loop covers both ways a parent can go: played to its end, and killed
// before its first update. The inner block drops the outer handle, so that only the one to the
// nested sequence is left.
TEST_F(TweenTest, AHandleToANestedSequenceOutlivesItsFinishedOrKilledParent) {
  for (bool kill : {false, true}) {
    Sequence inner = tweens.NewSequence();
    inner.AppendInterval(0.1f);
    {
      Sequence outer = tweens.NewSequence();
      outer.Append(inner);
      if (kill) outer.Kill();
    }
    // Half a second, well past the parent's 0.1 s, so the parent is over in both rounds.
    Step(10, 0.05f);
    // The parent is gone: the handle reads as over and ignores a kill.
    EXPECT_FALSE(inner.IsActive()) << kill;
    inner.Kill(true);
    EXPECT_FALSE(inner.IsPlaying()) << kill;
  }
}

}  // namespace
}  // namespace engine::tween
