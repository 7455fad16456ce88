/*
 * Fills piece components from JSON through the component registry and checks that the values
 * arrive, or that a wrong one is refused with a useful message. PieceTemplate builds a small
 * object tree whose children serve as targets for fields that refer to other objects by name. Its
 * Fill finds a type by its registered name, adds it to a new child and sets the fields one by one.
 * The first test goes through the piece types with valid values, and the second expects a
 * ContentError for each wrong one.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/ComponentRegistry.h"
#include "pieces/Block.h"
#include "pieces/BlockZoomerX.h"
#include "pieces/LaserCollider.h"
#include "pieces/LaserRaycast.h"
#include "pieces/MovementMirrorer.h"
#include "pieces/Mover.h"
#include "pieces/Pendulum.h"
#include "pieces/PieceTestScene.h"
#include "pieces/RotationLimitor.h"
#include "pieces/Spinner.h"
#include "pieces/TargetFollower.h"
#include "pieces/Zoomer.h"
#include "platform/AudioClip.h"
#include "platform/BoxCollider2D.h"
#include "platform/ContentError.h"
#include "platform/Rigidbody2D.h"
#include "platform/SpriteRenderer.h"

using namespace hoopfall;
using namespace hoopfall::platform;
using hoopfall::testing::PieceTestScene;
using nlohmann::json;

namespace {

/// A segment template's objects, with every piece type on its own object, filled from JSON the
/// way the content loader does it.
struct PieceTemplate {
    // The order of these members matters: root is created inside scene, so scene has to be built
    // first.
    PieceTestScene scene;
    GameObject& root = scene.Object("TrapGroup12");
    BuildContext ctx;

    PieceTemplate() {
        // Registration comes before any Fill, which looks its type up in the global registry.
        RegisterGameComponents();
        // The root is switched off before any piece is added below it, so the pieces are filled
        // without being set in motion.
        root.SetActive(false);
        // This name is what the second test looks for in the error messages.
        ctx.file = "TrapGroup12.json";
        // Fields that name an object, such as laserHit, are resolved against the tree under this
        // root.
        ctx.root = &root;
        ctx.clip = [](const std::string& name) { return PieceTestScene::Clip(name.c_str()); };
        // One child carries three component types, because fields of different kinds all point at
        // it: laserTrail, col2D and Rigid2D each name Trail.
        GameObject& picture = Child("Trail");
        picture.AddComponent<SpriteRenderer>();
        picture.AddComponent<BoxCollider2D>();
        picture.AddComponent<Rigidbody2D>();
        Child("Block").AddComponent<Block>();
        // These three get no components of their own. That is enough for a field that wants the
        // object itself, and it gives the second test a child that exists but does not fit.
        for (const char* name : {"Energy", "Start", "Hit"}) Child(name);
    }
    GameObject& Child(const char* name) { return scene.Object(name, {}, &root.transform()); }

    template <class T>
    T& Fill(const char* type, const json& fields) {
        // The new child is named after the type, next to the fixture's own children.
        GameObject& o = Child(type);
        const ComponentRegistry::Entry* entry = ComponentRegistry::Global().Find(type);
        EXPECT_NE(entry, nullptr) << type;
        Component& c = entry->add(o);
        // This JSON type keeps its keys sorted, so fields are set in alphabetical order and not in
        // the order a test lists them. No field may rely on another being set before it.
        for (const auto& [name, value] : fields.items())
            ComponentRegistry::Global().SetField(type, c, name, value,
                                                 ctx.At(std::string(type) + "." + name));
        // The cast is not checked: T must be the class registered under this type name, or plain
        // Component when the test needs no field of it.
        return static_cast<T&>(c);
    }
};

// Shared by the pieces that run on a tweener. It mixes whole numbers and fractions on purpose of
// coverage: loopDelay is written as 0 and must still reach a float field.
const json kTweenerTiming = {
    {"duration", 2.5}, {"loopCount", 3},        {"loopType", "Incremental"}, {"startDelay", 0.25},
    {"loopDelay", 0},  {"easeType", "OutBack"}, {"ignoreTimeScale", true}};

// The fields come in by value, so the caller's JSON is untouched. A key present in both takes the
// shared timing value.
json WithTiming(json fields) {
    fields.update(kTweenerTiming);
    return fields;
}

}  // namespace

TEST(PieceRegistry, ATemplateCanSetEveryTunableFieldOfEveryPieceByName) {
    PieceTemplate t;
    // In these braces a pair that starts with a text becomes a named field, while {2, 0} becomes a
    // list, which is read as a vector.
    auto& mover = t.Fill<Mover>("Mover", WithTiming({{"moveDelta", {2, 0}}}));
    EXPECT_EQ(mover.moveDelta, (Vector2{2.0f, 0.0f}));
    EXPECT_EQ(mover.loopType, LoopType::Incremental);
    EXPECT_EQ(mover.easeType, Ease::OutBack);
    EXPECT_FLOAT_EQ(mover.loopDelay, 0.0f);
    EXPECT_TRUE(mover.ignoreTimeScale);

    // Only a few of the values are read back. For the others the test relies on SetField throwing
    // when a name or value is not accepted.
    auto& spinner = t.Fill<Spinner>("Spinner", WithTiming({{"isClockWise", true},
                                                           {"spinAngle", 90},
                                                           {"rotateMode", "Fast"},
                                                           {"overrideStart", true},
                                                           {"overrideStartAngle", 45},
                                                           {"overrideStartDuration", 0.5}}));
    EXPECT_EQ(spinner.rotateMode, RotateMode::Fast);
    EXPECT_FLOAT_EQ(spinner.overrideStartAngle, 45.0f);

    auto& zoomer = t.Fill<Zoomer>("Zoomer", WithTiming({{"scaleFrom", {1, 1}},
                                                        {"scaleTo", {-1, 1}},
                                                        {"reachTargetX", "Block"},
                                                        {"reachPosX", 2},
                                                        {"thisBlock", "Block"}}));
    // The JSON held only the name Block. The field must now point at the Block component of that
    // child, not merely be non-null.
    EXPECT_EQ(zoomer.reachTargetX,
              t.root.transform().Find("Block")->gameObject().GetComponent<Block>());

    // blockAvatar and blockAvatarCol2D give the same name, and each has to find a component of its
    // own kind on Trail.
    auto& widener =
        t.Fill<BlockZoomerX>("BlockZoomerX", WithTiming({{"zoomToX", 3},
                                                         {"blockAvatar", "Trail"},
                                                         {"blockAvatarCol2D", "Trail"},
                                                         {"posRatio", {0.25, 0}},
                                                         {"additionalColliderSize", {-0.1, -0.1}},
                                                         {"initialPos", {0, 0}},
                                                         {"zoomDirection", -1}}));
    EXPECT_FLOAT_EQ(widener.zoomDirection, -1.0f);
    EXPECT_NE(widener.blockAvatarCol2D, nullptr);

    auto& raycast = t.Fill<LaserRaycast>("LaserRaycast", {{"startDelay", 0.5},
                                                          {"trailWarnDuration", 1},
                                                          {"duration", 2},
                                                          {"cooldown", 0},
                                                          {"laserTrail", "Trail"},
                                                          {"laserEnergy", "Energy"},
                                                          {"laserStart", "Start"},
                                                          {"laserHit", "Hit"}});
    // laserHit holds the object itself, so a child without components is a valid target.
    EXPECT_EQ(raycast.laserHit, &t.root.transform().Find("Hit")->gameObject());
    EXPECT_FLOAT_EQ(raycast.cooldown, 0.0f);

    auto& beam = t.Fill<LaserCollider>("LaserCollider", {{"startDelay", 2},
                                                         {"duration", 0.5},
                                                         {"trailEffectDuration", 0.2},
                                                         {"cooldown", 1},
                                                         {"laser", "Trail"},
                                                         {"col2D", "Trail"}});
    EXPECT_FLOAT_EQ(beam.trailEffectDuration, 0.2f);

    auto& pendulum = t.Fill<Pendulum>("Pendulum", {{"RopeLength", 4},
                                                   {"Gravity", 1},
                                                   {"initAngle", -45},
                                                   {"initAngularVelocity", 3},
                                                   {"isLocal", false},
                                                   {"sfxSwoosh", "sfxSwoosh"}});
    // Checked with an assert because the next line reads the clip's name through this pointer. The
    // clip comes from the lookup set in the template's constructor.
    ASSERT_NE(pendulum.sfxSwoosh, nullptr);
    EXPECT_EQ(pendulum.sfxSwoosh->name(), "sfxSwoosh");

    auto& mirror = t.Fill<MovementMirrorer>("MovementMirrorer", {{"Follower", "Block"},
                                                                 {"Rigid2D", "Trail"},
                                                                 {"mirrorDirection", 1},
                                                                 {"hasLimit", true},
                                                                 {"minLimit", {-1, -2}},
                                                                 {"maxLimit", {1, 2}}});
    EXPECT_EQ(mirror.maxLimit, (Vector2{1.0f, 2.0f}));

    // Nothing is read back here: the piece passes if both fields are accepted, since a refusal
    // would throw and end the test.
    t.Fill<RotationLimitor>("RotationLimitor", {{"rotationLimit", 180}, {"rigid2D", "Trail"}});
    auto& follower = t.Fill<TargetFollower>("TargetFollower",
                                            {{"target", "Block"}, {"followDirection", "Vertical"}});
    EXPECT_EQ(follower.followDirection, Direction::Vertical);
    // These two are filled through the base class, so only their registered names are needed and
    // not their headers.
    t.Fill<Component>("BorderAligner", {{"side", 1}});
    t.Fill<Component>("ScaleByScreen", {{"scalePercentage", {0.5, 1}}, {"screenWidthToScale", 12}});
}

TEST(PieceRegistry, AWrongValueNamesTheFileThePathAndWhatIsWrong) {
    struct Case {
        const char* type;
        const char* field;
        json value;
        const char* complaint;
    };
    // The four ways to go wrong: a name that no child has, a child that exists but lacks the
    // component (Energy is bare), a word outside the enum's list, and a field the type does not
    // have.
    for (const Case& c :
         {Case{"LaserRaycast", "laserTrail", "Missing", "\"Missing\""},
          Case{"LaserRaycast", "laserTrail", "Energy", "no component of the needed type"},
          Case{"Spinner", "rotateMode", "Sideways", "must be one of Fast, FastBeyond360"},
          Case{"Mover", "speed", 1, "Mover has no field \"speed\""}}) {
        // A fresh template for each case, so a child left by one case cannot be found by the next.
        PieceTemplate t;
        try {
            t.Fill<Component>(c.type, {{c.field, c.value}});
            // Reached only when the wrong value was taken without an exception.
            ADD_FAILURE() << c.field << " was accepted";
        } catch (const ContentError& e) {
            const std::string message = e.what();
            // The file, the path and the complaint are searched for separately, so the words
            // between them may change without breaking the test.
            EXPECT_NE(message.find("TrapGroup12.json"), std::string::npos) << message;
            // The path is the one Fill passes to ctx.At, for example Spinner.rotateMode.
            EXPECT_NE(message.find(std::string(c.type) + "." + c.field), std::string::npos)
                << message;
            EXPECT_NE(message.find(c.complaint), std::string::npos) << message;
        }
    }
}
