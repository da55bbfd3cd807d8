/*
 * Checks, frame by frame, when animation entries start, raise events, complete and end. Most tests
 * set animations on the fixture's state, advance it with Run and compare the log, where each line
 * gives the frame, the kind of notification and the animation. At 1/60 s a frame, idle lasts 60
 * frames with a blink at 30, and attack lasts 30 with events at 0, 15 and 30. A replaced entry
 * lives on while it fades out, by default for 6 frames, and ends only then. Handlers may change
 * the state while it is stepping, so the order of notifications matters.
 */
#include "engine/skeleton/AnimationState.h"
#include "tests/engine/skeleton/SkeletonFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using engine::SkeletonEvent;
using engine::TrackEntry;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AnimationStateTest : public SkeletonFixture {
  protected:
    // Recording starts here, before a test adds its own listeners, so a completion is logged ahead
    // of whatever a test's handler sets off in answer to it.
    void SetUp() override { Record(state); }
};

TEST_F(AnimationStateTest, ReplacedEntryEndsOnTheFrameItsFadeIsOver) {
    struct Case {
        const char* from;
        const char* to;
        int framesToEnd;
    };
    // 0.1 s default = 6 frames, 0.2 s from the data = 12, 0 s = the first update.
    const Case cases[] = {
        {"idle", "move", 6}, {"move", "idle", 6}, {"idle", "attack", 12}, {"attack", "hurt", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        state.SetAnimation(0, c.from, true);
        Run(3);
        log.clear();
        const int setAt = frame;
        state.SetAnimation(0, c.to, true);
        // 20 frames more than needed, so a late or repeated end would show in the log.
        Run(c.framesToEnd + 20);
        // The spaces in the filter matter: attack has an event called end, whose line closes with
        // that word and so has no space after it.
        EXPECT_THAT(Only(" end "),
                    ElementsAre(std::to_string(setAt + c.framesToEnd) + " end " + c.from));
        EXPECT_EQ(state.currentAnimationName(), c.to);
        // Emptied so that the next case starts without an entry to fade from.
        state.ClearTrack();
    }
}

TEST_F(AnimationStateTest, ReplacementFromAHandlerCountsFramesFromTheNextUpdate) {
    // Set during the skeleton step, the new entry first advances in the following frame.
    state.AddCompleteListener([&](TrackEntry e) {
        if (e.animationName() == "attack") state.SetAnimation(0, "idle", true);
    });
    state.SetAnimation(0, "attack", false);
    // attack completes at 30 and idle is set there. The 6 frame fade starts counting at 31, so the
    // end falls on 36.
    Run(60);
    EXPECT_THAT(Only("attack"),
                ElementsAre("0 start attack", "1 event attack start", "15 event attack shot",
                            "30 event attack end", "30 complete attack", "36 end attack"));
}

TEST_F(AnimationStateTest, CompletesOncePerLoopAndNeverEndsWhileLooping) {
    state.SetAnimation(0, "idle", true);
    Run(180);
    EXPECT_THAT(log, ElementsAre("0 start idle", "30 event idle blink", "60 complete idle",
                                 "90 event idle blink", "120 complete idle", "150 event idle blink",
                                 "180 complete idle"));
}

TEST_F(AnimationStateTest, NonLoopingEntryCompletesOnceHoldsAndEndsOnlyAfterReplacement) {
    TrackEntry attack = state.SetAnimation(0, "attack", false);
    Run(300);
    EXPECT_THAT(Only("complete"), ElementsAre("30 complete attack"));
    EXPECT_THAT(Only(" end "), IsEmpty());
    // Track time runs on to 300 / 60 = 5 s while the animation time stays at the 0.5 s duration.
    EXPECT_FLOAT_EQ(attack.animationTime(), 0.5f);
    EXPECT_NEAR(attack.trackTime(), 5.0f, 1e-3f);
    state.SetAnimation(0, "idle", true);
    Run(10);
    EXPECT_THAT(Only(" end "), ElementsAre("306 end attack"));
    EXPECT_FALSE(attack.valid());
}

TEST_F(AnimationStateTest, EventsFireOncePerLoopIncludingAtZeroAndAtTheDurationBeforeCompletion) {
    // The event at time 0 fires in the first update, not when the animation is set. At a loop's
    // end the event comes before the completion, and the next loop's first event waits for the
    // following frame.
    state.SetAnimation(0, "attack", true);
    Run(90);
    EXPECT_THAT(log, ElementsAre("0 start attack",                                 //
                                 "1 event attack start", "15 event attack shot",   //
                                 "30 event attack end", "30 complete attack",      //
                                 "31 event attack start", "45 event attack shot",  //
                                 "60 event attack end", "60 complete attack",      //
                                 "61 event attack start", "75 event attack shot",  //
                                 "90 event attack end", "90 complete attack"));
}

TEST_F(AnimationStateTest, SeveralLoopsInOneUpdateStillFireEachInOrder) {
    // 1/60 s x 45 = 0.75 s: one whole loop and half of the next.
    state.SetTimeScale(45.0f);
    state.SetAnimation(0, "attack", true);
    Run(1);
    // The second loop's shot is due at 0.5 + 0.25 = 0.75 s, exactly where the update stops, and
    // still fires; its end event at 1 s does not.
    EXPECT_THAT(log, ElementsAre("0 start attack", "1 event attack start", "1 event attack shot",
                                 "1 event attack end", "1 complete attack", "1 event attack start",
                                 "1 event attack shot"));
}

TEST_F(AnimationStateTest, EntryFadingOutRaisesNoEventNorCompletion) {
    // idle's blink at 0.5 s and its completion at 1 s fall inside the 0.2 s fade to attack.
    state.SetAnimation(0, "idle", true);
    Run(20);
    state.SetAnimation(0, "attack", true);
    Run(5);
    log.clear();
    // Replaced after 20 frames, idle fades until frame 32 and passes its 0.5 s event at 30.
    Run(20);
    EXPECT_THAT(Only("idle"), ElementsAre("32 end idle"));
}

TEST_F(AnimationStateTest, ZeroTimeScaleFreezesTimeFadesAndNotifications) {
    for (bool game : {false, true}) {
        SCOPED_TRACE(game ? "game time scale" : "state time scale");
        auto freeze = [&](bool on) {
            float scale = on ? 0.0f : 1.0f;
            if (game)
                engine.time().SetTimeScale(scale);
            else
                state.SetTimeScale(scale);
        };
        state.SetAnimation(0, "idle", true);
        Run(10);
        TrackEntry attack = state.SetAnimation(0, "attack", true);
        Run(3);
        log.clear();
        freeze(true);
        Run(100);
        EXPECT_THAT(log, IsEmpty());
        EXPECT_NEAR(attack.trackTime(), 3.0f / 60.0f, 1e-5f);
        freeze(false);
        // attack had run 3 frames before the freeze, so its end at 30 comes 27 frames after
        // resuming.
        const int resumed = frame;
        Run(30);
        // 9 more frames finish the 0.2 s fade; the event at 0.25 s comes 12 frames on.
        EXPECT_THAT(log, ElementsAre(std::to_string(resumed + 9) + " end idle",
                                     std::to_string(resumed + 12) + " event attack shot",
                                     std::to_string(resumed + 27) + " event attack end",
                                     std::to_string(resumed + 27) + " complete attack",
                                     std::to_string(resumed + 28) + " event attack start"));
        state.ClearTrack();
        log.clear();
    }
}

TEST_F(AnimationStateTest, TimeScaleSpeedsTheEntryUp) {
    state.SetTimeScale(2.0f);
    state.SetAnimation(0, "idle", true);
    Run(60);
    EXPECT_THAT(Only("complete"), ElementsAre("30 complete idle", "60 complete idle"));
}

TEST_F(AnimationStateTest, HandlerReplacingTheEntryStopsItsRemainingNotifications) {
    // The boss's way: a completion handler starts the next state. Whatever the old entry still
    // had queued in that update (here the next loop's events) is no longer delivered.
    state.SetTimeScale(45.0f);
    int completions = 0;
    state.AddCompleteListener([&](TrackEntry e) {
        ++completions;
        if (e.animationName() == "attack") state.SetAnimation(0, "move", true);
    });
    state.SetAnimation(0, "attack", true);
    Run(1);
    // Without the handler the update would go on to the second loop's start and shot, as it does
    // in the SeveralLoopsInOneUpdate test.
    EXPECT_THAT(log, ElementsAre("0 start attack", "1 event attack start", "1 event attack shot",
                                 "1 event attack end", "1 complete attack", "1 start move"));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(state.currentAnimationName(), "move");
}

TEST_F(AnimationStateTest, CompletionHandlerChainsAnimationsWithoutDoubleFiring) {
    // Each completion of a one-shot attack sets the attack again; each replaced attack ends once,
    // 6 frames after its successor was set.
    int plays = 0;
    state.AddCompleteListener([&](TrackEntry) {
        // The third completion sets idle and breaks the chain. idle, set at 90, would complete at
        // 150, after the 120 frames run here.
        if (++plays < 3)
            state.SetAnimation(0, "attack", false);
        else
            state.SetAnimation(0, "idle", true);
    });
    state.SetAnimation(0, "attack", false);
    Run(120);
    EXPECT_THAT(Only("complete"),
                ElementsAre("30 complete attack", "60 complete attack", "90 complete attack"));
    EXPECT_THAT(Only(" end "), ElementsAre("36 end attack", "66 end attack", "96 end attack"));
    EXPECT_THAT(Only("start "), ElementsAre("0 start attack", "30 start attack", "60 start attack",
                                            "90 start idle"));
}

TEST_F(AnimationStateTest, EndHandlerArmsTheNextStep) {
    // The enemy's way: a step armed with the new animation runs when the previous one has ended.
    std::function<void()> armed;
    state.AddEndListener([&](TrackEntry) {
        // The step is taken out before it runs, since running it may arm the next one, which
        // clearing afterwards would erase.
        if (auto step = std::exchange(armed, nullptr)) step();
    });
    state.SetAnimation(0, "idle", true);
    Run(10);
    state.SetAnimation(0, "move", true);
    armed = [&] {
        state.SetAnimation(0, "attack", false);
        armed = [&] { state.SetAnimation(0, "idle", true); };
    };
    // move is set at 10 and idle ends at 16, which runs the first step and sets attack. That fades
    // move until 22, when the second step sets idle, and attack ends at 28 with nothing armed.
    Run(30);
    EXPECT_THAT(Only("start "),
                ElementsAre("0 start idle", "10 start move", "16 start attack", "22 start idle"));
    EXPECT_THAT(Only(" end "), ElementsAre("16 end idle", "22 end move", "28 end attack"));
}

TEST_F(AnimationStateTest, ReplacingWhileAFadeRunsDropsTheFadingEntryAtOnce) {
    state.SetAnimation(0, "idle", true);
    Run(10);
    state.SetAnimation(0, "move", true);
    Run(2);
    log.clear();
    // idle, which had 4 of its 6 fade frames left, ends inside this call and before attack starts,
    // so two entries do not fade at once. move then fades from 12 to 18.
    state.SetAnimation(0, "attack", true);
    EXPECT_THAT(log, ElementsAre("12 end idle", "12 start attack"));
    Run(10);
    EXPECT_THAT(Only(" end "), ElementsAre("12 end idle", "18 end move"));
}

TEST_F(AnimationStateTest, FirstAnimationHasNoPreviousEntryToEnd) {
    TrackEntry first = state.SetAnimation(0, "move", false);
    EXPECT_FLOAT_EQ(first.mixDuration(), 0.0f);
    Run(100);
    EXPECT_THAT(Only(" end "), IsEmpty());
}

TEST_F(AnimationStateTest, EntryCallbacksRunBeforeListenersAndCarryThePayload) {
    std::vector<std::string> order;
    SkeletonEvent shot;
    state.AddCompleteListener([&](TrackEntry) { order.push_back("listener complete"); });
    state.AddEndListener([&](TrackEntry) { order.push_back("listener end"); });
    TrackEntry attack = state.SetAnimation(0, "attack", false);
    attack.OnComplete([&](TrackEntry e) { order.push_back("entry complete " + e.animationName()); })
        .OnEnd(
            [&](TrackEntry e) { order.push_back("entry end, valid " + std::to_string(e.valid())); })
        .OnEvent([&](TrackEntry, const SkeletonEvent& ev) {
            if (ev.name == "shot") shot = ev;
        });
    Run(30);
    // hurt has no fade after attack, so one update is enough to end attack. The handle is still
    // valid inside its own end callback and is retired after that.
    state.SetAnimation(0, "hurt", false);
    Run(1);
    EXPECT_THAT(order, ElementsAre("entry complete attack", "listener complete",
                                   "entry end, valid 1", "listener end"));
    EXPECT_EQ(shot.intValue, 2);
    EXPECT_FLOAT_EQ(shot.floatValue, 1.5f);
    EXPECT_EQ(shot.stringValue, "left");
    EXPECT_FLOAT_EQ(shot.time, 0.25f);
    // Delivered END retires the handle; a reused slot does not revive it.
    EXPECT_FALSE(attack.valid());
    EXPECT_EQ(attack.animationName(), "");
    // Setting a callback through a retired handle must do nothing. The new entries below give its
    // old slot the chance to be used again.
    attack.OnEnd([&](TrackEntry) { order.push_back("stale"); });
    for (int i = 0; i < 4; ++i) state.SetAnimation(0, "idle", true);
    Run(10);
    EXPECT_EQ(std::count(order.begin(), order.end(), "stale"), 0);
}

TEST_F(AnimationStateTest, EntryCallbackMayReplaceItselfWhileRunning) {
    int first = 0, second = 0;
    TrackEntry idle = state.SetAnimation(0, "idle", true);
    // The callback replaces itself at the first completion, at frame 60. The new one hears those
    // at 120 and 180 but not the one being delivered, hence 1 and 2.
    idle.OnComplete([&](TrackEntry e) {
        ++first;
        e.OnComplete([&](TrackEntry) { ++second; });
    });
    Run(180);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST_F(AnimationStateTest, ListenersMayRemoveThemselvesAndAddOthers) {
    int once = 0, added = 0;
    engine::AnimationState::ListenerId id = 0;
    // id is captured by reference because its value is known only once this call has returned.
    id = state.AddCompleteListener([&](TrackEntry) {
        ++once;
        state.RemoveListener(id);
        state.AddCompleteListener([&](TrackEntry) { ++added; });
    });
    state.SetAnimation(0, "attack", true);
    Run(90);
    EXPECT_EQ(once, 1);
    // Added at the first completion: hears the second and third.
    EXPECT_EQ(added, 2);
}

TEST_F(AnimationStateTest, ClearTrackEndsBothEntriesAndEmptiesTheName) {
    state.SetAnimation(0, "idle", true);
    Run(5);
    state.SetAnimation(0, "move", true);
    log.clear();
    // The fading entry ends first, then the current one, both inside the call. The 60 frames after
    // that must add no line.
    state.ClearTrack();
    EXPECT_THAT(log, ElementsAre("5 end idle", "5 end move"));
    EXPECT_EQ(state.currentAnimationName(), "");
    EXPECT_FALSE(state.current().valid());
    Run(60);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(AnimationStateTest, RefusesUnknownAnimationsAndTracks) {
    EXPECT_THROW(state.SetAnimation(0, "fly", true), std::invalid_argument);
    // Track 1 is refused although idle exists. A refused call leaves the name empty and reports no
    // start.
    EXPECT_THROW(state.SetAnimation(1, "idle", true), std::invalid_argument);
    EXPECT_EQ(state.currentAnimationName(), "");
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(AnimationStateTest, InactiveOrDisabledSkeletonDoesNotAdvance) {
    TrackEntry idle = state.SetAnimation(0, "idle", true);
    Run(10);
    object.SetActive(false);
    Run(100);
    // Disabled before the object is switched on again, so there is no moment at which the skeleton
    // could advance.
    skeleton.SetEnabled(false);
    object.SetActive(true);
    Run(100);
    EXPECT_NEAR(idle.trackTime(), 10.0f / 60.0f, 1e-5f);
    skeleton.SetEnabled(true);
    Run(20);
    // Frames go on counting while idle stands still: 200 frozen frames put its blink, due at 30,
    // on frame 230.
    EXPECT_THAT(log, ElementsAre("0 start idle", "230 event idle blink"));
}

TEST_F(AnimationStateTest, SkeletonsStepInCreationOrder) {
    auto& second = engine.scene().CreateObject("second");
    auto& other = second.AddComponent<engine::SkeletonAnimation>(data);
    Record(other.state(), "second ");
    // Set in the opposite order, the two still step in the order they were made.
    other.state().SetAnimation(0, "attack", false);
    state.SetAnimation(0, "attack", false);
    // Drops the start lines, which follow the order of the calls, so that only the stepping order
    // is compared.
    log.clear();
    Run(1);
    EXPECT_THAT(log, ElementsAre("1 event attack start", "second 1 event attack start"));
    EXPECT_EQ(engine.skeletons().count(), 2);
}

}  // namespace
