/*
 * Runs two kinds of laser through scripted time and checks what they show, sound, hit and kill.
 * RaycastRig wires a LaserRaycast, whose beam is found by casting a ray, to a ball, a camera and a
 * sound controller; ColliderRig wires a LaserCollider, whose beam is a picture with a box
 * collider. A test sets fields and places obstacles first, then enables the laser, because its
 * schedule counts from that moment. Time moves forward through the scene's RunUntil and Frames, so
 * probe times within a test must rise. The screen size is a global that RaycastRig overwrites and
 * puts back.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "PieceTestScene.h"
#include "camera/RigCameraController.h"
#include "pieces/LaserCollider.h"
#include "pieces/LaserRaycast.h"
#include "pieces/TrapGroup.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/CircleCollider2D.h"
#include "platform/Mathf.h"
#include "platform/SpriteRenderer.h"
#include "player/PlayerController.h"
#include "stage/Constants.h"
#include "stage/EffectController.h"

using namespace hoopfall;
using namespace hoopfall::platform;
using hoopfall::testing::PieceTestScene;

namespace {

/// Full stage width in the trail's units (its scale is 0.5), less the gap before the end.
constexpr float kAcrossStage = 6.3f / 0.5f - 0.04f;

/// A segment holding one laser at its origin facing +x (its trail at scale 0.5), a ball parked
/// far away, sound channels with the three laser clips, and a camera looking at the segment.
struct RaycastRig {
    // Declared first because the members below create their objects through it while they are
    // being initialised, in the order of declaration.
    PieceTestScene scene;
    SoundController& sound = scene.Sound();
    EffectController& effects = scene.Object("EffectController").AddComponent<EffectController>();
    GameObject& cameraObject = scene.Object("Camera");
    GameObject& ballObject = scene.Object("Ball", {0.0f, 30.0f, 0.0f});
    PlayerController* ball = nullptr;
    GameObject& segment = scene.Object("TrapGroup7");
    GameObject& laserObject = scene.Object("Laser", {}, &segment.transform());
    LaserRaycast* laser = nullptr;
    SpriteRenderer* trail = nullptr;
    GameObject* energy = nullptr;
    GameObject* muzzle = nullptr;
    GameObject* impact = nullptr;
    // Copied before the constructor body overwrites the global, so the destructor can restore the
    // value for later tests.
    Vector2 savedScreen = GlobalManager::ScreenSize;

    RaycastRig() {
        effects.SfxLaserStart = PieceTestScene::Clip("SfxLaserStart");
        effects.SfxLaserLoop = PieceTestScene::Clip("SfxLaserLoop");
        effects.SfxLaserLoopRed = PieceTestScene::Clip("SfxLaserLoopRed");
        // The width of 6.3 is the number behind kAcrossStage: 6.3 / 0.5 - 0.04 = 12.56 trail
        // units. Change both together.
        GlobalManager::ScreenSize = {6.3f, 11.2f};
        // Kept inactive while it is wired, so the controller already has its camera when the
        // object is switched on.
        cameraObject.SetActive(false);
        cameraObject.AddComponent<RigCameraController>().thisCamera =
            &cameraObject.AddComponent<Camera>();
        cameraObject.SetActive(true);

        ballObject.SetTag(std::string(Constants::Tag::Player));
        ballObject.AddComponent<CircleCollider2D>(0.25f);
        ball = &ballObject.AddComponent<PlayerController>();
        ball->State = PlayerState::Active;
        segment.AddComponent<TrapGroup>();

        // Stays inactive after construction: a test can still change the cooldown or add
        // obstacles, and the schedule starts when the test enables it.
        laserObject.SetActive(false);
        GameObject& trailObject = scene.Object("Trail", {}, &laserObject.transform());
        // With this scale one world unit is two trail units, so a beam reaching world x = 2.5
        // measures 5 in the trail's own units.
        trailObject.transform().SetLocalScale({0.5f, 0.5f, 1.0f});
        trailObject.SetActive(false);
        trail = &trailObject.AddComponent<SpriteRenderer>();
        trail->SetDrawMode(SpriteDrawMode::Sliced);
        // A child of the trail, unlike the energy and muzzle objects, so it can be seen only while
        // the trail is active too. The tests read its own active flag.
        impact = &scene.Object("Hit", {}, &trailObject.transform());
        energy = &scene.Object("Energy", {}, &laserObject.transform());
        muzzle = &scene.Object("Start", {}, &laserObject.transform());
        for (GameObject* o : {impact, energy, muzzle}) o->SetActive(false);
        laser = &laserObject.AddComponent<LaserRaycast>();
        laser->laserTrail = trail;
        laser->laserEnergy = energy;
        laser->laserStart = muzzle;
        laser->laserHit = impact;
    }
    ~RaycastRig() { GlobalManager::ScreenSize = savedScreen; }

    // Adds a unit box as a child of the segment, so `at` is local and a mirrored segment moves the
    // box along with the beam. The box reaches half a unit to each side: placed at x = 3, its near
    // face is at 2.5. The tag also serves as the object's name.
    GameObject& Obstacle(const char* tag, Vector3 at, bool trigger = false, int layer = 0) {
        GameObject& o = scene.Object(tag, at, &segment.transform());
        o.SetTag(tag);
        o.SetLayer(layer);
        o.AddComponent<BoxCollider2D>(Vector2{1.0f, 1.0f}).SetTrigger(trigger);
        return o;
    }
    /// Enables the laser and runs until it has fired for a few physics steps.
    void Fire() {
        // The time is counted from the start of the scene, not from this call. A laser enabled at
        // 0 begins firing at about 2.52 s, which leaves 0.18 s, or some nine physics steps, for
        // the ray to find its target. If 2.7 s have already passed, no frame runs. A failed
        // assertion leaves this helper, not the calling test.
        laserObject.SetActive(true);
        scene.RunUntil(2.7);
        ASSERT_TRUE(laser->isShooting);
    }
    // A clip that has no entry counts as zero plays, and looking it up does not add one.
    int Plays(const char* clip) const {
        auto it = sound.playCounts().find(clip);
        return it == sound.playCounts().end() ? 0 : it->second;
    }
};

// One probe of the schedule: the flags expected once the scene clock has reached `time`.
struct Phase {
    double time;  // from enabling
    bool warning;
    bool shooting;
};

}  // namespace

// The probes stand on both sides of each change: the warning begins near 1.02 s, firing runs from
// about 2.52 s to 3.52 s, and the next warning comes at 6.52 s. That is 1.5 s of warning, 1 s of
// firing and 3 s of rest, 5.5 s in all.
TEST(RaycastLasers, WarnFireAndRestOnAFiveAndAHalfSecondCycle) {
    RaycastRig rig;
    rig.laserObject.SetActive(true);
    // The schedule starts one physics step (0.02 s) after enabling.
    for (const Phase& p :
         {Phase{0.9, false, false}, Phase{1.1, true, false}, Phase{2.45, true, false},
          Phase{2.6, false, true}, Phase{3.45, false, true}, Phase{3.6, false, false},
          Phase{6.45, false, false}, Phase{6.6, true, false}, Phase{8.1, false, true},
          Phase{9.1, false, false}}) {
        rig.scene.RunUntil(p.time);
        EXPECT_EQ(rig.energy->activeSelf(), p.warning) << "t " << p.time;
        EXPECT_EQ(rig.laser->isShooting, p.shooting) << "t " << p.time;
        EXPECT_EQ(rig.muzzle->activeSelf(), p.shooting) << "t " << p.time;
        // The trail belongs to both phases, while the energy object marks the warning alone and
        // the muzzle the firing alone.
        EXPECT_EQ(rig.trail->gameObject().activeSelf(), p.warning || p.shooting) << "t " << p.time;
        // During the warning the trail is partly transparent, so both ends of the alpha range are
        // excluded.
        if (p.warning) {
            EXPECT_GT(rig.trail->color().a, 0.0f) << "t " << p.time;
            EXPECT_LT(rig.trail->color().a, 1.0f) << "t " << p.time;
        }
    }
    // By 9.1 s two warnings and two firings have begun, and each started its clip once.
    EXPECT_EQ(rig.Plays("SfxLaserStart"), 2);
    EXPECT_EQ(rig.Plays("SfxLaserLoop"), 2);
}

// Runs the same timeline with and without a rest between firings. The cooldown is set before
// enabling, and it decides both which firing clip is played and whether that clip loops.
TEST(RaycastLasers, TheWarningSoundIsQuietAndTheFiringClipLoopsOnlyWithoutCooldown) {
    for (float cooldown : {3.0f, 0.0f}) {
        RaycastRig rig;
        rig.laser->cooldown = cooldown;
        rig.laserObject.SetActive(true);
        rig.scene.RunUntil(1.1);
        EXPECT_EQ(rig.sound.efxSource1->clip(), rig.effects.SfxLaserStart);
        EXPECT_TRUE(rig.sound.efxSource1->isPlaying());
        EXPECT_FLOAT_EQ(rig.sound.efxSource1->volume(), 0.1f);
        rig.Fire();
        // Read after Fire, because the laser holds a channel here once its firing sound has
        // started.
        AudioSource* firing = rig.laser->loopAudioSource;
        ASSERT_NE(firing, nullptr);
        EXPECT_EQ(firing->clip(),
                  cooldown > 0 ? rig.effects.SfxLaserLoop : rig.effects.SfxLaserLoopRed);
        EXPECT_EQ(firing->loop(), cooldown <= 0);
        EXPECT_FLOAT_EQ(firing->volume(), 1.0f);
        // The short clip of a laser with cooldown ends, but is not started again in this firing.
        rig.scene.RunUntil(3.45);
        // The test clips last half a second, so one begun near 2.52 s is over by about 3.02 s,
        // well before this probe. The two counts are added because the cooldown decides which of
        // the clips is used.
        EXPECT_EQ(rig.Plays("SfxLaserLoop") + rig.Plays("SfxLaserLoopRed"), 1);
    }
}

// Thirty seconds would hold several cycles of a laser with a cooldown. A single play of the start
// clip shows that the warning did not come round again.
TEST(RaycastLasers, WithoutCooldownItWarnsOnceAfterTheStartDelayThenFiresForGood) {
    RaycastRig rig;
    rig.laser->cooldown = 0.0f;
    rig.laserObject.SetActive(true);
    rig.scene.RunUntil(0.9);
    EXPECT_FALSE(rig.energy->activeSelf());
    rig.scene.RunUntil(1.1);
    EXPECT_TRUE(rig.energy->activeSelf());
    rig.scene.RunUntil(30.0);
    EXPECT_TRUE(rig.laser->isShooting);
    EXPECT_TRUE(rig.trail->gameObject().activeSelf());
    EXPECT_FALSE(rig.energy->activeSelf());
    EXPECT_EQ(rig.Plays("SfxLaserStart"), 1);
}

// Uses a laser without cooldown, so it keeps firing throughout and a change in its sound can come
// only from the camera moving.
TEST(RaycastLasers, LeavingTheViewStopsTheFiringSoundAndComingBackStartsItAgain) {
    RaycastRig rig;
    rig.laser->cooldown = 0.0f;
    rig.Fire();
    // Kept in a local because the laser clears its own pointer on leaving the view, and the old
    // channel must still be checked for silence.
    AudioSource* firing = rig.laser->loopAudioSource;
    ASSERT_NE(firing, nullptr);
    // Twenty units down is far outside a view 11.2 units high, so the laser at the origin is out
    // of sight.
    rig.cameraObject.transform().SetPosition({0.0f, -20.0f, 0.0f});
    rig.scene.Frames(1);
    EXPECT_EQ(rig.laser->loopAudioSource, nullptr);
    EXPECT_FALSE(firing->isPlaying());
    // The play count must stay at one over these frames: a firing laser out of view does not start
    // its sound again.
    rig.scene.Frames(10);
    EXPECT_EQ(rig.Plays("SfxLaserLoopRed"), 1);
    rig.cameraObject.transform().SetPosition({0.0f, 0.0f, 0.0f});
    rig.scene.Frames(1);
    ASSERT_NE(rig.laser->loopAudioSource, nullptr);
    EXPECT_TRUE(rig.laser->loopAudioSource->isPlaying());
    EXPECT_EQ(rig.Plays("SfxLaserLoopRed"), 2);
}

// Each case puts one object in the beam's path and runs a fresh rig up to firing. Tag, trigger
// flag and layer together decide whether the beam ends there, passes through, or does not notice
// the object at all.
TEST(RaycastLasers, TheBeamStopsAtBlocksTrapsBodiesAndWallsButNotAtItemsOrHoops) {
    struct Case {
        const char* tag;
        bool trigger;
        int layer;
        float length;
        bool impactShown;
    };
    // The obstacle's near face is at x = 2.5: 5 trail units, drawn 0.04 short.
    for (const Case& c :
         {Case{"NormalBlock", false, 0, 4.96f, true}, Case{"Trap", false, 0, 4.96f, true},
          Case{"InteractiveBlock", false, 0, 4.96f, true}, Case{"Border", false, 0, 4.96f, true},
          Case{"Star", true, 0, kAcrossStage, false},
          Case{"ReverseGravity", true, 0, kAcrossStage, false},
          // A hoop is never seen, so the length set when firing began stays.
          Case{"BasketEdge", false, Physics2D::kIgnoreRaycastLayer, 6.3f, false}}) {
        SCOPED_TRACE(c.tag);
        RaycastRig rig;
        rig.Obstacle(c.tag, {3.0f, 0.0f, 0.0f}, c.trigger, c.layer);
        rig.Fire();
        EXPECT_NEAR(rig.laser->laserLength, c.length, 1e-4f);
        // The drawn width must equal the computed length, since the trail is a sliced sprite that
        // is resized rather than scaled.
        EXPECT_FLOAT_EQ(rig.trail->size().x, rig.laser->laserLength);
        EXPECT_FLOAT_EQ(rig.trail->size().y, 0.3f);
        EXPECT_EQ(rig.impact->activeSelf(), c.impactShown);
        if (c.impactShown) {
            // The impact sits on the face that was hit, at x = 2.5, a little beyond the drawn end
            // of the trail at 4.96 * 0.5 = 2.48.
            EXPECT_NEAR(rig.impact->transform().position().x, 2.5f, 1e-4f);
        }
    }
}

// The ball stands in the path at x = 3, yet the beam keeps its full length of 12.56 and shows no
// impact. A ball in the Wait or Dead state must come out with its state unchanged.
TEST(RaycastLasers, OnlyAnActiveBallDiesInTheBeamWhichCrossesTheStageEitherWay) {
    for (PlayerState state : {PlayerState::Active, PlayerState::Wait, PlayerState::Dead}) {
        RaycastRig rig;
        rig.ball->State = state;
        rig.ballObject.transform().SetPosition({3.0f, 0.0f, 0.0f});
        rig.Fire();
        EXPECT_EQ(rig.ball->State, state == PlayerState::Active ? PlayerState::Dead : state);
        EXPECT_NEAR(rig.laser->laserLength, kAcrossStage, 1e-4f);
        EXPECT_FALSE(rig.impact->activeSelf());
    }
}

// With the laser turned by 30 degrees the beam points along (0.866, 0.5); a segment scaled by -1
// in x must turn that into (-0.866, 0.5).
TEST(RaycastLasers, AMirroredSegmentMirrorsTheBeam) {
    const float c = std::cos(30.0f * Mathf::Deg2Rad), s = std::sin(30.0f * Mathf::Deg2Rad);
    for (float mirror : {1.0f, -1.0f}) {
        RaycastRig rig;
        rig.segment.transform().SetLocalScale({mirror, 1.0f, 1.0f});
        // The rotation is the laser's own while the mirroring sits on its parent, so the direction
        // comes out right only if the parent's scale is taken into account.
        rig.laserObject.transform().SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
        // Authored on the beam, so mirrored with it: the ray must find it either way.
        GameObject& block = rig.Obstacle("NormalBlock", {3.0f * c, 3.0f * s, 0.0f});
        rig.Fire();
        EXPECT_NEAR(rig.laser->direction.x, mirror * c, 1e-5f);
        EXPECT_NEAR(rig.laser->direction.y, s, 1e-5f);
        // Compares the address of the transform, so the ray must have found this very block and
        // not merely something at a like distance.
        EXPECT_EQ(rig.laser->hitTarget, &block.transform()) << mirror;
    }
}

// Moves things through the beam while it fires. The length is tied to which object is hit first,
// not to where that object is now.
TEST(RaycastLasers, TheLengthHoldsWhileTheSameBlockStaysFirstAndFollowsAChange) {
    RaycastRig rig;
    GameObject& block = rig.Obstacle("NormalBlock", {3.0f, 0.0f, 0.0f});
    rig.Fire();
    ASSERT_NEAR(rig.laser->laserLength, 4.96f, 1e-4f);
    EXPECT_EQ(rig.laser->hitTarget, &block.transform());

    block.transform().SetPosition({2.0f, 0.0f, 0.0f});
    // Four frames of 0.01 s make two physics steps of 0.02 s, enough for the ray to be cast again
    // after the move.
    rig.scene.Frames(4);
    EXPECT_NEAR(rig.laser->laserLength, 4.96f, 1e-4f);

    // Lifted five units, the block is clear of the horizontal beam, so the target becomes null and
    // the beam spans the stage again.
    block.transform().SetPosition({2.0f, 5.0f, 0.0f});
    rig.scene.Frames(4);
    EXPECT_NEAR(rig.laser->laserLength, kAcrossStage, 1e-4f);
    EXPECT_EQ(rig.laser->hitTarget, nullptr);

    // A new object at the spot where the first block was ignored does change the length: its near
    // face at x = 1.5 gives 1.5 / 0.5 - 0.04 = 2.96.
    GameObject& other = rig.Obstacle("Trap", {2.0f, 0.0f, 0.0f});
    rig.scene.Frames(4);
    EXPECT_NEAR(rig.laser->laserLength, 1.5f / 0.5f - 0.04f, 1e-4f);
    EXPECT_EQ(rig.laser->hitTarget, &other.transform());
    EXPECT_NEAR(rig.impact->transform().position().x, 1.5f, 1e-4f);
}

// Disabling has to hide the parts at once and also drop the warning in progress; otherwise firing
// would begin at the old time after the laser is enabled again.
TEST(RaycastLasers, DisablingResetsTheTrailAndAPendingWarningNeverFires) {
    RaycastRig rig;
    rig.laserObject.SetActive(true);
    rig.scene.RunUntil(2.0);  // half way through the warning
    rig.laserObject.SetActive(false);
    EXPECT_FALSE(rig.laser->isShooting);
    EXPECT_EQ(rig.trail->size(), (Vector2{0.1f, 0.3f}));
    EXPECT_FLOAT_EQ(rig.trail->color().a, 0.0f);
    EXPECT_FALSE(rig.trail->gameObject().activeSelf());
    EXPECT_FALSE(rig.energy->activeSelf());

    // The laser is enabled again before the old warning would have ended, so a leftover timer
    // would show up as firing at 3.0 s.
    rig.scene.RunUntil(2.1);
    rig.laserObject.SetActive(true);
    rig.scene.RunUntil(3.0);  // the old warning would have ended at 2.52
    EXPECT_FALSE(rig.laser->isShooting);
    EXPECT_FALSE(rig.energy->activeSelf());
    rig.scene.RunUntil(2.1 + 1.1);  // a fresh start: warning one second after set-up
    EXPECT_TRUE(rig.energy->activeSelf());
    // The new schedule counts from 2.1 s: warning from about 3.12 s, firing from about 4.62 s, and
    // so already firing at this probe of 4.7 s.
    rig.scene.RunUntil(2.1 + 2.6);
    EXPECT_TRUE(rig.laser->isShooting);
}

namespace {

/// A fixed beam under a segment: its picture and collider start hidden and off.
struct ColliderRig {
    PieceTestScene scene;
    GameObject& laserObject = scene.Object("LaserCollider");
    GameObject& beam = scene.Object("Beam", {}, &laserObject.transform());
    SpriteRenderer& picture = beam.AddComponent<SpriteRenderer>();
    BoxCollider2D& box = beam.AddComponent<BoxCollider2D>();
    LaserCollider* laser = nullptr;

    explicit ColliderRig(float cooldown = 3.0f) {
        // Both the box and its object start off, so a beam that shows or kills has been switched
        // on by the laser itself.
        box.SetEnabled(false);
        beam.SetActive(false);
        // Inactive while the picture and cooldown are assigned, because a laser without cooldown
        // turns its beam on the moment it is enabled.
        laserObject.SetActive(false);
        laser = &laserObject.AddComponent<LaserCollider>();
        laser->laser = &picture;
        laser->cooldown = cooldown;
        laserObject.SetActive(true);
    }
    // Asks about the whole hierarchy, so a beam under a disabled laser counts as hidden even if
    // its own flag is still on.
    bool Visible() const { return beam.activeInHierarchy(); }
    // Needs the collider enabled and its object active; a beam that is fading in is visible but
    // fails this test.
    bool Deadly() const { return box.isActiveAndEnabled(); }
};

struct ColliderPhase {
    double time;
    bool visible;
    bool deadly;
};

// Probes must be listed in rising order: for a time already passed no frame is run, and the
// current state is compared instead.
void ExpectPhases(ColliderRig& rig, std::initializer_list<ColliderPhase> phases) {
    for (const ColliderPhase& p : phases) {
        rig.scene.RunUntil(p.time);
        EXPECT_EQ(rig.Visible(), p.visible) << "t " << p.time;
        EXPECT_EQ(rig.Deadly(), p.deadly) << "t " << p.time;
    }
}

}  // namespace

// The beam shows at about 1 s, can kill from about 1.1 s to 2.1 s, and is gone by 2.3 s after
// staying visible a little longer than it is deadly. The probes from 5.05 s on repeat the pattern
// 4.1 s later, as 1.05 + 4.1 = 5.15.
TEST(ColliderLasers, FadeInThenDeadlyForASecondOnAFourPointOneSecondCycle) {
    ColliderRig rig;
    // The rig does not assign this field; the laser has found the beam's collider by itself.
    EXPECT_EQ(rig.laser->col2D, &rig.box);
    ExpectPhases(rig, {{0.95, false, false},
                       {1.05, true, false},
                       {1.15, true, true},
                       {2.05, true, true},
                       {2.15, true, false},
                       {2.3, false, false},
                       {5.05, false, false},
                       {5.15, true, false},
                       {5.25, true, true},
                       {6.15, true, true},
                       {6.25, true, false}});
}

// The beam is visible before any frame has run, but still needs its short fade, ending between
// 0.05 s and 0.15 s, before it can kill.
TEST(ColliderLasers, WithoutCooldownItTurnsOnWhenEnabledAndStaysOn) {
    ColliderRig rig(0.0f);
    EXPECT_TRUE(rig.Visible());
    ExpectPhases(rig, {{0.05, true, false}, {0.15, true, true}, {20.0, true, true}});
}

// The switch-off due near 2.1 s falls while the laser is disabled and does not take place, so the
// box is still enabled when the object comes back.
TEST(ColliderLasers, DisabledWhileDeadlyItIsDeadlyAgainUntilItsNextDeadlyPhaseEnds) {
    ColliderRig rig;
    rig.scene.RunUntil(1.5);
    ASSERT_TRUE(rig.Deadly());
    rig.laserObject.SetActive(false);
    rig.scene.RunUntil(3.0);
    rig.laserObject.SetActive(true);
    EXPECT_TRUE(rig.Deadly());
    // Re-enabled at 3: next activation at 4, whose routine switches the beam off at 5.1.
    ExpectPhases(rig,
                 {{3.05, true, true}, {4.05, true, true}, {5.05, true, true}, {5.15, true, false}});
}

TEST(RaycastLasers, TheWarningNeverKillsOnlyTheFiringDoes) {
    RaycastRig rig;
    rig.laserObject.SetActive(true);
    // The first cycle fires past an empty path; the ball then waits in it through the second
    // warning (6.52 s to 8.02 s), when the beam's length is still the one of the last firing.
    rig.scene.RunUntil(4.0);
    // Placed at 4 s, in the rest after the first firing, so the ball enters a path that is not
    // deadly at the time.
    rig.ballObject.transform().SetPosition({3.0f, 0.0f, 0.0f});
    for (double t : {6.7, 7.4, 7.95}) {
        rig.scene.RunUntil(t);
        ASSERT_TRUE(rig.energy->activeSelf()) << "t " << t;
        EXPECT_EQ(rig.ball->State, PlayerState::Active) << "t " << t;
    }
    // Firing begins again at about 8.02 s, so the ball that lived through the warning is hit
    // within a few physics steps.
    rig.scene.RunUntil(8.2);
    EXPECT_TRUE(rig.laser->isShooting);
    EXPECT_EQ(rig.ball->State, PlayerState::Dead);
}
