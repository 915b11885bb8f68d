/*
 * Checks tweens and sequences by stepping a fixed clock and reading the target's transform between
 * steps. Each test starts its tweens and takes one Step, which shows the start values, before
 * RunFor moves time on; the expected numbers count from that first frame. Callbacks write to local
 * variables, so their order and number can be compared with the motion.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Tween.h"

using engine::Ease;
using engine::GameObject;
using engine::Tween;
using engine::Vector3;

namespace {

struct TweenFixture : ::testing::Test {
    // Members are built in declaration order, so the harness exists before "Target" is created.
    engine::testing::Harness h{[] {
        engine::testing::Harness::Options o;
        o.render = false;
        o.step = 0.02;  // 50 frames a second: exact seconds in whole frames
        return o;
    }()};
    GameObject* obj = GameObject::Create("Target");
};

TEST_F(TweenFixture, StartsWhereTheTargetIsAndEndsExactlyAtTheEndValue) {
    obj->transform()->localScale = {0.7f, 0.7f, 1};
    bool done = false;
    Tween::Scale(obj->transform(), 1.0f, 0.4f).SetEase(Ease::OutQuad).OnComplete([&] { done = true; });
    h.Step();  // the frame it was made in shows the start
    EXPECT_FLOAT_EQ(obj->transform()->localScale.x, 0.7f);
    // Half of 0.4 s: 1 - 0.5 * 0.5 = 0.75, so the scale is 0.7 + 0.3 * 0.75 = 0.925.
    h.RunFor(0.2);  // half way: out-quad gives 0.75 of the way
    EXPECT_NEAR(obj->transform()->localScale.x, 0.7f + 0.3f * 0.75f, 1e-4f);
    EXPECT_FALSE(done);
    h.RunFor(0.2);
    EXPECT_FLOAT_EQ(obj->transform()->localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(obj->transform()->localScale.z, 1.0f);
    EXPECT_TRUE(done);
    EXPECT_FALSE(Tween::IsTweening(obj->transform()));
}

TEST_F(TweenFixture, EasesHitTheirEnds) {
    // Walks the enum by number up to InOutBounce, so an ease placed after that one would not be
    // covered. The number is printed on failure to tell which ease missed.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(engine::Easing::Evaluate(static_cast<Ease>(e), 0), 0, 1e-5f) << e;
        EXPECT_NEAR(engine::Easing::Evaluate(static_cast<Ease>(e), 1), 1, 1e-5f) << e;
    }
    // Back overshoots past the end before settling.
    EXPECT_GT(engine::Easing::Evaluate(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_LT(engine::Easing::Evaluate(Ease::InBack, 0.2f), 0.0f);
}

TEST_F(TweenFixture, SequenceRunsAppendJoinIntervalAndCallbacksInOrder) {
    std::vector<std::string> log;
    auto* t = obj->transform();
    auto seq = Tween::NewSequence(obj);
    // Join starts the scale together with the move, and the next append waits for the longer of
    // the two. The timeline is move 0..0.2, scale 0..0.4, interval 0.4..0.6, callback at 0.6, y
    // move 0.6..0.8, which gives the total of 0.8.
    seq.Append(Tween::LocalMoveX(t, 100, 0.2f).SetEase(Ease::Linear).OnComplete([&] { log.push_back("move"); }))
        .Join(Tween::Scale(t, 2.0f, 0.4f).SetEase(Ease::Linear).OnComplete([&] { log.push_back("scale"); }))
        .AppendInterval(0.2f)
        .AppendCallback([&] { log.push_back("callback"); })
        .Append(Tween::LocalMoveY(t, 50, 0.2f).SetEase(Ease::Linear));
    seq.OnComplete([&] { log.push_back("sequence"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 0.8f);
    h.Step();
    h.RunFor(0.2);
    EXPECT_FLOAT_EQ(t->localPosition.x, 100);
    EXPECT_NEAR(t->localScale.x, 1.5f, 1e-4f);
    EXPECT_EQ(log, (std::vector<std::string>{"move"}));
    h.RunFor(0.4);  // t = 0.6: the interval ended, the callback ran, y begins
    EXPECT_EQ(log, (std::vector<std::string>{"move", "scale", "callback"}));
    EXPECT_FLOAT_EQ(t->localPosition.y, 0);
    h.RunFor(0.2);
    EXPECT_FLOAT_EQ(t->localPosition.y, 50);
    EXPECT_EQ(log.back(), "sequence");
}

TEST_F(TweenFixture, KillAndCompleteByTarget) {
    auto* t = obj->transform();
    int completions = 0;
    Tween::LocalMoveX(t, 100, 1).OnComplete([&] { ++completions; });
    h.Step();
    h.RunFor(0.5);
    float mid = t->localPosition.x;
    // Kill returns how many tweens it stopped, leaves the value where it stood and does not run
    // OnComplete.
    EXPECT_EQ(Tween::Kill(t), 1);
    h.RunFor(1);
    EXPECT_FLOAT_EQ(t->localPosition.x, mid);
    EXPECT_EQ(completions, 0);

    Tween::LocalMoveX(t, 300, 1).OnComplete([&] { ++completions; });
    h.Step();
    // Complete, unlike Kill, jumps to the end value and does report completion. Running on past
    // the tween's full second shows that it is not reported twice.
    EXPECT_EQ(Tween::Complete(t), 1);
    EXPECT_FLOAT_EQ(t->localPosition.x, 300);
    h.RunFor(1.2);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenFixture, UnscaledTweensRunWhileTimeIsStopped) {
    // The time scale is static state, not part of the fixture, so the test sets it back to 1 at
    // its end. The checks are EXPECT, which do not leave the test on failure, so that line is
    // still reached.
    engine::Time::SetTimeScale(0);
    GameObject* other = GameObject::Create("Other");
    Tween::LocalMoveX(obj->transform(), 10, 0.5f).SetUpdate(true).SetEase(Ease::Linear);
    Tween::LocalMoveX(other->transform(), 10, 0.5f).SetEase(Ease::Linear);
    bool called = false;
    Tween::DelayedCall(obj, 0.3f, [&] { called = true; }, true);
    h.Step();
    h.RunFor(0.5);
    EXPECT_FLOAT_EQ(obj->transform()->localPosition.x, 10);
    EXPECT_FLOAT_EQ(other->transform()->localPosition.x, 0);
    EXPECT_TRUE(called);
    engine::Time::SetTimeScale(1);
}

TEST_F(TweenFixture, CallbacksAreDroppedWhenTheTargetDies) {
    int calls = 0;
    // Each kind of callback adds its own power of ten, so a wrong total hints at which one ran.
    Tween::LocalMoveX(obj->transform(), 10, 0.5f).OnUpdate([&] { ++calls; }).OnComplete([&] { calls += 100; });
    Tween::DelayedCall(obj, 0.2f, [&] { calls += 1000; });
    auto seq = Tween::NewSequence(obj);
    seq.AppendInterval(0.3f).AppendCallback([&] { calls += 10000; });
    h.Step();
    GameObject::Destroy(obj);
    h.Step();  // gone at the end of this frame
    // Updates may already have counted before the object died, so the test compares with this
    // value and not with 0. The second that follows outlasts every delay and duration above.
    int before = calls;
    h.RunFor(1);
    EXPECT_EQ(calls, before);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenFixture, YoyoLoopsComeBackAndValueCountsUp) {
    auto* t = obj->transform();
    // Two yoyo loops are one trip out and one back: x is 10 at 0.2 s and 0 again at 0.4 s, while
    // the value tween passes 125 and ends at 250.
    Tween::LocalMoveX(t, 10, 0.2f).SetEase(Ease::Linear).SetLoops(2, engine::LoopType::Yoyo);
    float shown = -1;
    Tween::Value(obj, 0, 250, 0.4f, [&](float v) { shown = v; }).SetEase(Ease::Linear);
    h.Step();
    h.RunFor(0.2);
    EXPECT_FLOAT_EQ(t->localPosition.x, 10);
    EXPECT_NEAR(shown, 125, 1e-3f);
    h.RunFor(0.2);
    EXPECT_FLOAT_EQ(t->localPosition.x, 0);
    EXPECT_FLOAT_EQ(shown, 250);
}

}  // namespace
