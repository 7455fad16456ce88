/*
 * Evaluate turns an Ease and a time into a curve value, and these tests pin it down from three
 * sides: exact ends for the curves counted by kEaseCount, hand-worked values at chosen times, and
 * the symmetry that ties the In, Out and InOut curves of a family together. The tests share no
 * state. Each loop traces a curve's number, so a failure names the curve.
 */
#include <gtest/gtest.h>

#include "platform/Ease.h"

using namespace hoopfall::platform;

namespace {

// Relies on InOutBounce being the last enumerator and on values running from 0 without gaps; a
// curve added after it would miss the end checks.
constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

}  // namespace

TEST(TweenEase, EveryCurveLandsExactlyOnItsEnds) {
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease ease = static_cast<Ease>(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f);
        // Times outside 0 to 1 must give the nearer end exactly, not just closely.
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f);
    }
}

TEST(TweenEase, KnownMidValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // InExpo at 0.9 is 2^(9 - 10) = 0.5, and OutBounce first touches 1 at 1/2.75.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},     {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},   {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},  {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f}, {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InOutSine, 0.5f, 0.5f},  {Ease::OutSine, 1.0f / 3.0f, 0.5f},
        {Ease::InExpo, 0.9f, 0.5f},     {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        {Ease::InOutBack, 0.5f, 0.5f},  {Ease::InBack, 0.5f, -0.0876975f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

// Each In curve is its Out curve turned half a turn, and each InOut runs the In curve at double
// speed for its first half: a curve wired to the wrong function breaks one of these.
TEST(TweenEase, FamiliesHangTogether) {
    struct Family {
        Ease in, out, inOut;
        bool inOutSharesIn;  // Back and Elastic use their own constants for InOut
    };
    const Family families[] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
    };
    for (const Family& f : families) {
        SCOPED_TRACE(static_cast<int>(f.in));
        for (float t : {0.2f, 0.45f, 0.7f}) {
            // For InQuad at 0.2: 0.04 = 1 - OutQuad(0.8) = 1 - 0.96.
            EXPECT_NEAR(Evaluate(f.in, t), 1.0f - Evaluate(f.out, 1.0f - t), 1e-4f) << t;
            if (f.inOutSharesIn) {
                EXPECT_NEAR(Evaluate(f.inOut, t / 2.0f), Evaluate(f.in, t) / 2.0f, 1e-4f) << t;
            }
        }
        // Holds for Back and Elastic too, so it stands outside the check above.
        EXPECT_NEAR(Evaluate(f.inOut, 0.5f), 0.5f, 1e-4f);
    }
}
