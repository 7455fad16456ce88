#include <gtest/gtest.h>

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

using namespace hoopfall::platform;

TEST(Animator, ALoopingStateWrapsEvenAFrameOfAHugeTimeScale) {
    Engine engine;
    Animator& animator = engine.scene().CreateObject("Spinner").AddComponent<Animator>();
    float last = -1.0f;
    animator.AddState({"Spin", 0.25f, true, [&](float t) { last = t; }, nullptr});
    animator.Play("Spin");
    engine.RunFrame(0.1f);
    EXPECT_NEAR(last, 0.4f, 1e-4f);
    // At this scale one frame is about 3e36 lengths: subtracting one at a time never ends.
    Time::SetTimeScale(1.0e37f);
    engine.RunFrame(0.1f);
    Time::SetTimeScale(1.0f);
    EXPECT_TRUE(animator.isPlaying());
    EXPECT_GE(last, 0.0f);
    EXPECT_LT(last, 1.0f);
}
