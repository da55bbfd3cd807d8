/*
 * Checks sequences, which place tweens, callbacks, gaps and other sequences on one timeline and
 * run them as a single tween. The tests build a timeline, step it in frames of 1/60 s and compare
 * the recorded notes, which pair a text with a frame number, so both the order within a frame and
 * the frame itself are fixed. Append continues at the end of the timeline, Join starts together
 * with the last appended item, and Insert uses an explicit time.
 */
#include "tests/engine/tween/TweenFixture.h"

#include <string>
#include <utility>
#include <vector>

namespace engine::test {
namespace {

class SequenceTest : public TweenTest {
protected:
    // Records a line with the frame it happened in.
    std::function<void()> Note(std::string line) {
        // Captures the text by value, as the callback runs long after Note has returned. The frame
        // number is read when the callback runs, not when it is made.
        return [this, line] { notes.emplace_back(line, engine.time().frameCount()); };
    }
    Tween Linear(Tween tween) { return tween.SetEase(Ease::Linear); }

    std::vector<std::pair<std::string, uint64_t>> notes;
};

using Notes = std::vector<std::pair<std::string, uint64_t>>;

// The timeline is x from 0 to 1 s, y from 1 to 1.5 s and scale from 0.5 to 1.5 s, with the
// callbacks at 0.25 s and 1 s. "at 1" precedes "y starts" in frame 60 because it was added first
// at that time.
TEST_F(SequenceTest, TweensAndCallbacksRunAtTheirPlacesOnTheTimeline) {
    Sequence seq = tweens.CreateSequence();
    seq.Append(Linear(tweens.MoveX(transform, 1.0f, 1.0f)))
        .AppendCallback(Note("at 1"))
        .Append(Linear(tweens.MoveY(transform, 2.0f, 0.5f)).OnStart(Note("y starts")))
        .InsertCallback(0.25f, Note("at 0.25"))
        .Insert(0.5f, Linear(tweens.Scale(transform, 3.0f, 1.0f)))
        .OnComplete(Note("complete"));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);
    Ticks(50);
    transform.SetPosition({X(), 10.0f, 0.0f});  // the y tween reads its start when it is reached
    Ticks(10);
    EXPECT_FLOAT_EQ(X(), 1.0f);
    // Frame 60 is halfway through the scale tween, so 1 to 3 stands at 2.
    EXPECT_NEAR(transform.localScale().x, 2.0f, 1e-4f);
    Ticks(15);
    // Frame 75 is halfway from the 10 set above to 2, which is 6. Had the start been read when the
    // tween was created, this would be 1.
    EXPECT_NEAR(transform.position().y, 6.0f, 1e-3f);
    Ticks(15);
    EXPECT_EQ(notes, (Notes{{"at 0.25", 15}, {"at 1", 60}, {"y starts", 60}, {"complete", 90}}));
    EXPECT_FLOAT_EQ(transform.position().y, 2.0f);
    EXPECT_FLOAT_EQ(transform.localScale().x, 3.0f);
    EXPECT_FALSE(seq.IsActive());
}

// The delay of 30 frames is served once, so the loops end at frames 90 and 150. Items at the end
// of the timeline run before the step callback, and that before the completion.
TEST_F(SequenceTest, DelayStartAndRestartingLoops) {
    Sequence seq = tweens.CreateSequence()
                       .Append(Linear(tweens.MoveX(transform, 1.0f, 1.0f)))
                       .AppendCallback(Note("end of timeline"))
                       .InsertCallback(0.0f, Note("beginning"))
                       .InsertCallback(0.5f, Note("middle"))
                       .SetDelay(0.5f)
                       .SetLoops(2)
                       .OnStart(Note("start"))
                       .OnStepComplete(Note("step"))
                       .OnComplete(Note("complete"));
    Ticks(60);
    EXPECT_NEAR(X(), 0.5f, 1e-4f);
    Ticks(30);
    EXPECT_FLOAT_EQ(X(), 1.0f);
    Ticks(1);
    EXPECT_NEAR(X(), 1.0f / 60.0f, 1e-4f);  // rewound for the second loop
    Ticks(59);
    // Frame 90 uses up the first loop exactly, so the second loop's "beginning" belongs to frame
    // 91. In frame 30 the delay ends with no time left over, yet the callback at time 0 already
    // runs.
    EXPECT_EQ(notes, (Notes{{"start", 30},
                            {"beginning", 30},
                            {"middle", 60},
                            {"end of timeline", 90},
                            {"step", 90},
                            {"beginning", 91},
                            {"middle", 120},
                            {"end of timeline", 150},
                            {"step", 150},
                            {"complete", 150}}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, BackAndForthPlaysTheTimelineBackwards) {
    tweens.CreateSequence()
        .Append(Linear(tweens.MoveX(transform, 1.0f, 1.0f)))
        .InsertCallback(0.5f, Note("middle"))
        .SetLoops(2, LoopType::Yoyo);
    // 1.5 s in, the second loop is halfway back. The callback at 0.5 s is crossed in both
    // directions, at frames 30 and 90.
    Ticks(90);
    EXPECT_NEAR(X(), 0.5f, 1e-4f);
    Ticks(30);
    EXPECT_NEAR(X(), 0.0f, 1e-5f);
    EXPECT_EQ(notes, (Notes{{"middle", 30}, {"middle", 90}}));
}

TEST_F(SequenceTest, ANestedSequenceRewindsWithItsParent) {
    Sequence inner = tweens.CreateSequence()
                         .AppendCallback(Note("inner begins"))
                         .Append(Linear(tweens.MoveX(transform, 2.0f, 0.5f)));
    tweens.CreateSequence().AppendInterval(0.5f).Append(inner).SetLoops(2);
    Ticks(45);
    EXPECT_NEAR(X(), 1.0f, 1e-4f);
    // Frame 105 is again 45 frames into a loop. Reading 1 here shows that the inner tween went
    // back to its first start value of 0; starting over from where it ended, it would stay at 2.
    Ticks(60);
    EXPECT_NEAR(X(), 1.0f, 1e-4f);
    EXPECT_EQ(notes, (Notes{{"inner begins", 30}, {"inner begins", 90}}));
    Ticks(15);
    EXPECT_FLOAT_EQ(X(), 2.0f);
    EXPECT_EQ(tweens.count(), 0);
}

// Appending hands a tween over to the sequence: it leaves the manager's count and no longer obeys
// kill or pause calls made on it directly. Its handle can still be queried, and what it reports
// follows the state of the sequence.
TEST_F(SequenceTest, OwnsWhatItHolds) {
    int childCalls = 0;
    Tween child = tweens.MoveX(transform, 1.0f, 1.0f).OnUpdate([&] { ++childCalls; });
    Sequence seq = tweens.CreateSequence().Append(child);
    EXPECT_EQ(tweens.count(), 1);
    // Neither the target nor the child's own handle reaches a tween inside a sequence.
    tweens.Kill(&transform);
    child.Kill();
    child.Pause();
    EXPECT_FALSE(tweens.IsTweening(&transform));
    Ticks(30);
    EXPECT_TRUE(child.IsActive());
    EXPECT_TRUE(child.IsPlaying());
    EXPECT_EQ(childCalls, 30);
    seq.Pause();
    EXPECT_FALSE(child.IsPlaying());
    seq.Kill();
    EXPECT_FALSE(child.IsActive());
    Ticks(60);
    EXPECT_EQ(childCalls, 30);
    EXPECT_EQ(tweens.count(), 0);
}

TEST_F(SequenceTest, KilledFromAChildCallbackItRunsNothingMore) {
    // Declared before it is assigned because the callback captures it by reference. The callback
    // first runs during Ticks, when the handle is already set.
    Sequence seq;
    seq = tweens.CreateSequence()
              .Append(tweens.MoveX(transform, 1.0f, 0.5f).OnComplete([&] { seq.Kill(); }))
              .Join(tweens.MoveY(transform, 1.0f, 0.5f).OnComplete(Note("joined complete")))
              .AppendCallback(Note("after"))
              .OnStepComplete(Note("step"))
              .OnComplete(Note("complete"));
    // Both tweens end in frame 30. The first one's completion kills the sequence, which must also
    // silence the joined tween ending in that same frame.
    Ticks(60);
    EXPECT_TRUE(notes.empty());
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, PausedFromItsCallbackItFinishesTheFrameThenHolds) {
    Sequence seq;
    seq = tweens.CreateSequence()
              .Append(Linear(tweens.MoveX(transform, 1.0f, 1.0f)))
              .InsertCallback(0.5f,
                              [&] {
                                  Note("pause")();
                                  seq.Pause();
                              })
              .InsertCallback(0.5f, Note("same moment"))
              .OnUpdate(Note("update"));
    Ticks(29);
    // Drops the 29 update notes written so far, leaving only what happens from frame 30 on.
    notes.clear();
    Ticks(11);
    EXPECT_EQ(notes, (Notes{{"pause", 30}, {"same moment", 30}, {"update", 30}}));
    EXPECT_NEAR(X(), 0.5f, 1e-4f);
    // Playing on moves exactly one frame from 0.5, so the ten frames spent paused are not made up.
    seq.Play();
    Ticks(1);
    EXPECT_NEAR(X(), 0.5f + 1.0f / 60.0f, 1e-4f);
}

TEST_F(SequenceTest, ByTargetWhenGivenOne) {
    Sequence seq = tweens.CreateSequence()
                       .Append(tweens.MoveX(transform, 1.0f, 1.0f))
                       .SetTarget(&object)
                       .OnComplete(Note("complete"));
    Ticks(10);
    EXPECT_TRUE(tweens.IsTweening(&object));
    // Killing with completion jumps to the end within frame 10 and reports it there.
    tweens.Kill(&object, true);
    EXPECT_FLOAT_EQ(X(), 1.0f);
    EXPECT_EQ(notes, (Notes{{"complete", 10}}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, EmptyCompletesAtTheNextStep) {
    Sequence seq =
        tweens.CreateSequence().InsertCallback(0.0f, Note("at 0")).OnComplete(Note("complete"));
    EXPECT_FLOAT_EQ(seq.Duration(), 0.0f);
    // Even with a duration of 0 nothing runs while the sequence is being built; the callback and
    // the completion both wait for the first step.
    Ticks(1);
    EXPECT_EQ(notes, (Notes{{"at 0", 1}, {"complete", 1}}));
}

}  // namespace
}  // namespace engine::test
