// The feedback of play on the real game: what a pass, a swish streak, a star and a death show.
#include <gtest/gtest.h>

#include <cmath>

#include "pieces/HoopFlash.h"
#include "platform/ObjectPool.h"
#include "platform/ParticleSystem.h"
#include "platform/RectTransform.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "stage/EffectController.h"
#include "stage/StageTestGame.h"
#include "ui/ScorePop.h"
#include "ui/ScreenFlash.h"
#include "ui/StarFlight.h"
#include "ui/StreakLabel.h"

using namespace hoopfall;
using namespace hoopfall::platform;
using hoopfall::testing::StageTestGame;

namespace {

/// The live copies of pooled effect `name` under the effect holder.
std::vector<GameObject*> LiveEffects(const std::string& name) {
    std::vector<GameObject*> out;
    Transform& holder = EffectController::Instance()->transform();
    for (int i = 0; i < holder.childCount(); ++i) {
        GameObject& o = holder.GetChild(i).gameObject();
        // The active check matters as much as the name: a finished effect that is switched off but
        // still a child of the holder must not be counted.
        if (o.activeSelf() && o.name() == name) out.push_back(&o);
    }
    return out;
}

// A game brought into play by its constructor in a fixed order: effects warmed up, play pressed,
// then the ball put in the Active state by hand. Tests can score or die at once, without a first
// tap.
struct PlayingGame {
    StageTestGame game{{.sets = {{"StageManager.VideoTrapIndexes", "[0]"}}}};
    PlayingGame() {
        game.Seconds(1.2f);  // the pools' first wake-up of every effect is over
        game.Play();
        game.ball().State = PlayerState::Active;
    }
    /// Passes the first live segment's hoop again; the points it scored.
    int Pass(bool swish) {
        // Needs at least one live segment, and its front one must have a basket.
        Basket& hoop = *game.stage().listTraps.front()->basket;
        // Readies the hoop again, so one hoop can serve any number of passes in a test.
        hoop.SetUp();
        // Swish and hop count are set afresh before each pass, so the points of two passes differ
        // through the swish flag and the streak, not through what the ball did in between.
        game.ball().isSwish = swish;
        game.ball().hopCount = 3;
        const int before = game.stage().Score;
        game.PassThrough(hoop);
        // Score adds up over the run, so the difference is what this pass alone earned.
        return game.stage().Score - before;
    }
};

}  // namespace

TEST(Feedback, APassFlashesACopyOfTheHoopThatSwingsItsNetAndGoesBackToThePool) {
    PlayingGame play;
    Basket& hoop = *play.game.stage().listTraps.front()->basket;
    // Copied before the pass, so the flash is compared with where the hoop stood when the ball
    // went through.
    const Vector3 at = hoop.transform().position();
    play.Pass(true);
    const auto flashes = LiveEffects("eHoopFlash");
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_NEAR(flashes[0]->transform().position().x, at.x, 1e-4f);
    EXPECT_NEAR(flashes[0]->transform().position().y, at.y, 1e-4f);
    HoopFlash& flash = *flashes[0]->GetComponent<HoopFlash>();
    // The net's angle is 0 at time zero, so a few frames must run before there is a swing to see.
    play.game.Frames(6);
    EXPECT_GT(std::fabs(flash.net->transform().localEulerAngles().z), 1.0f) << "the net swings";
    EXPECT_GT(flash.glow->color().a, 0.05f) << "the rim glows";
    // The wait is taken from the flash's own duration, so the check still holds if that length is
    // retuned.
    play.game.Seconds(flash.duration + 0.1f);
    EXPECT_TRUE(LiveEffects("eHoopFlash").empty());
}

TEST(Feedback, TheNetSwingsHarderOnASwishAndSettles) {
    EXPECT_NEAR(HoopFlash::NetAngle(0.0f, 20.0f), 0.0f, 1e-5f);
    // The angle swings through zero, so a single sample could hit a still moment. The largest of
    // several samples is compared instead: 0.01 to 0.10 s against 0.50 to 0.60 s. An early peak of
    // 10 degrees would need a late one under 2.
    float early = 0.0f, late = 0.0f;
    for (int i = 1; i <= 10; ++i)
        early = std::max(early, std::fabs(HoopFlash::NetAngle(0.01f * i, 20.0f)));
    for (int i = 0; i <= 10; ++i)
        late = std::max(late, std::fabs(HoopFlash::NetAngle(0.5f + 0.01f * i, 20.0f)));
    EXPECT_GT(early, 5.0f);
    EXPECT_LT(late, early * 0.2f);
}

TEST(Feedback, TheScorePopsInProportionToThePoints) {
    EXPECT_LT(ScorePop::PunchOf(1), ScorePop::PunchOf(2));
    EXPECT_LT(ScorePop::PunchOf(2), ScorePop::PunchOf(8));
    EXPECT_LE(ScorePop::PunchOf(100), 0.7f) << "a big streak pops, but the number stays readable";

    PlayingGame play;
    ScorePop& pop = *play.game.app.scene().ui->scorePop;
    // Passes once and returns the points with the largest scale seen in 30 frames. The 60 frames
    // after that let the label come to rest, so the next measurement does not start on top of an
    // old pop.
    auto peak = [&](bool swish) {
        const int points = play.Pass(swish);
        float most = 0.0f;
        for (int f = 0; f < 30; ++f) {
            play.game.Frames(1);
            most = std::max(most, pop.scale());
        }
        play.game.Frames(60);
        return std::make_pair(points, most);
    };
    const auto plain = peak(false);
    // Its result is dropped: this pass only starts the streak that the next one continues.
    peak(true);
    const auto streak = peak(true);  // the second swish in a row is worth more
    EXPECT_EQ(plain.first, 1);
    EXPECT_GT(streak.first, plain.first);
    EXPECT_GT(plain.second, 1.05f);
    EXPECT_GT(streak.second, plain.second + 0.05f);
    EXPECT_NEAR(pop.scale(), 1.0f, 0.01f) << "settled again";
}

TEST(Feedback, TheSwishLabelGrowsAndHeatsUpWithTheStreak) {
    EXPECT_FLOAT_EQ(StreakLabel::ScaleOf(1), 1.0f);
    // Neighbours may be equal, so the growth is free to level off at long streaks, but it must not
    // shrink.
    for (int n = 1; n < 8; ++n) EXPECT_LE(StreakLabel::ScaleOf(n), StreakLabel::ScaleOf(n + 1));
    EXPECT_GT(StreakLabel::ScaleOf(5), 1.4f);

    PlayingGame play;
    StreakLabel& label = *play.game.app.scene().ui->streakLabel;
    play.Pass(true);
    play.game.Frames(20);
    const float first = label.label->transform().localScale().x;
    // Three more swishes on top of the first make the count 4; the frames that follow give the
    // label time to reach its new size.
    for (int i = 0; i < 3; ++i) play.Pass(true);
    play.game.Frames(20);
    EXPECT_EQ(label.count(), 4);
    EXPECT_GT(label.label->transform().localScale().x, first * 1.3f);
    const Color hot = StreakLabel::ColorOf(4);
    EXPECT_NEAR(label.label->color().g, hot.g, 0.01f);
}

TEST(Feedback, APickedUpStarFliesToTheCounter) {
    PlayingGame play;
    UIController& ui = *play.game.app.scene().ui;
    StarFlight& flight = *ui.starFlight;
    ASSERT_FALSE(flight.stars.empty());
    const Vector3 ball = play.game.ball().transform().position();
    // The set of stars is fixed, so the two calls beyond it must not raise the flying count above
    // its size.
    for (size_t i = 0; i < flight.stars.size() + 2; ++i) ui.FlyStar(ball);  // more than the set
    EXPECT_EQ(flight.flying(), static_cast<int>(flight.stars.size()));
    // Index 2 requires a set of at least three stars.
    RectTransform& star = *flight.stars[2];
    const Vector2 start = star.transform().position().XY();
    const Vector2 goal = flight.target->transform().position().XY();
    play.game.Seconds(flight.duration * 0.6f);
    EXPECT_LT((star.transform().position().XY() - goal).Magnitude(), (start - goal).Magnitude());
    // Together with the 0.6 above this makes 1.6 durations, past the end of the flight, so the
    // star must be switched off by now.
    play.game.Seconds(flight.duration);
    EXPECT_EQ(flight.flying(), 0);
    EXPECT_FALSE(star.gameObject().activeSelf());
}

TEST(Feedback, ADeathBurstsTheBallInItsColoursUnderAFlash) {
    PlayingGame play;
    PlayerController& ball = play.game.ball();
    ball.Die(play.game.stage().listTraps.front());
    const auto bursts = LiveEffects("eBallBurst");
    ASSERT_EQ(bursts.size(), 2u) << "one burst in the body colour, one in the accent";
    const Color body = ball.bodyColor();
    EXPECT_GT(body.r, body.b) << "the default ball is orange";
    EXPECT_GT(play.game.app.scene().ui->screenFlash->alpha(), 0.3f);
    // The alpha is then compared with exactly 0, so the flash has to end, not merely fade close to
    // nothing.
    play.game.Seconds(0.4f);
    EXPECT_EQ(play.game.app.scene().ui->screenFlash->alpha(), 0.0f);
}

// Three points pin the curve: a soft touch of 0.5 gives no squash at all, 4 gives a visible one,
// and even 40 stays within the 0.25 cap.
TEST(Feedback, TheBallSquashesOnlyOnHardContacts) {
    EXPECT_EQ(PlayerController::SquashOf(0.5f), 0.0f);
    EXPECT_GT(PlayerController::SquashOf(4.0f), 0.1f);
    EXPECT_LE(PlayerController::SquashOf(40.0f), 0.25f);
}

TEST(Feedback, ANewBestScoreHasItsOwnMoment) {
    PlayingGame play;
    // Each plain pass is worth one point, so the first only equals this best score and the second
    // beats it.
    play.game.data().Data.BestScore = 1;
    play.Pass(false);
    play.Pass(false);  // 2 > 1: the new best
    ASSERT_TRUE(play.game.stage().isNewHiScore);
    UIController& ui = *play.game.app.scene().ui;
    play.game.Frames(3);
    EXPECT_GT(ui.screenFlash->alpha(), 0.1f) << "a gold flash";
    EXPECT_LT(ui.scorePop->label->color().b, 0.6f) << "the score turns gold";
    float peak = 0.0f;
    for (int f = 0; f < 30; ++f) {
        play.game.Frames(1);
        peak = std::max(peak, ui.scorePop->scale());
    }
    // A one-point pass pops less than PunchOf(2), so the threshold lies well above an ordinary
    // pop. If PunchOf(2) were 0.3, the peak would have to exceed 1.5.
    EXPECT_GT(peak, 1.0f + ScorePop::PunchOf(2) + 0.2f) << "bigger than the pop of its points";
}
