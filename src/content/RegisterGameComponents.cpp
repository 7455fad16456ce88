/*
 * Fills the global component registry with the names under which content can set components and
 * their fields. Each entry pairs a key with either a setter lambda, through Property, or a member
 * pointer, through Field; the type given to Property decides which JSON is accepted. Two templates
 * add the settings that colliders and joints have in common. RegisterGameComponents drives it all
 * and must run before content that uses these names is read; repeated calls do nothing.
 */
#include "content/ComponentRegistry.h"
#include "content/EnumNames.h"
#include "pieces/BaseTweener.h"
#include "pieces/Basket.h"
#include "pieces/BgBlock.h"
#include "pieces/Block.h"
#include "pieces/TrapGroup.h"
#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/DistanceJoint2D.h"
#include "platform/EdgeCollider2D.h"
#include "platform/FixedJoint2D.h"
#include "platform/HingeJoint2D.h"
#include "platform/Joint2D.h"
#include "platform/PolygonCollider2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/SpriteRenderer.h"
#include "player/PlayerController.h"
#include "stage/GlobalManager.h"
#include "stage/StageManager.h"

namespace hoopfall {

using namespace platform;

namespace {

// Adds the settings the circle, box, polygon and edge colliders share. The lambdas take the
// concrete type C, so a type without one of these setters fails to compile. The builder is taken
// by reference, which makes the fields part of the entry the caller began.
template <class C>
void ColliderFields(ComponentRegistry::EntryBuilder<C>& b) {
    b.template Property<bool>("isTrigger", [](C& c, bool v) { c.SetTrigger(v); })
        .template Property<Vector2>("offset", [](C& c, Vector2 v) { c.SetOffset(v); })
        .template Property<float>("friction", [](C& c, float v) { c.SetFriction(v); })
        .template Property<float>("bounciness", [](C& c, float v) { c.SetBounciness(v); })
        .template Property<float>("density", [](C& c, float v) { c.SetDensity(v); })
        .template Property<bool>("enabled", [](C& c, bool v) { c.SetEnabled(v); });
}

// Adds the settings the hinge, distance and fixed joints share. The connected body is a pointer,
// so content gives it as the path of an object that already has a Rigidbody2D, or as null for
// none.
template <class J>
void JointFields(ComponentRegistry::EntryBuilder<J>& b) {
    b.template Property<Rigidbody2D*>("connectedBody",
                                      [](J& j, Rigidbody2D* v) { j.SetConnectedBody(v); })
        .template Property<Vector2>("anchor", [](J& j, Vector2 v) { j.SetAnchor(v); })
        .template Property<Vector2>("connectedAnchor",
                                    [](J& j, Vector2 v) {
                                        // Automatic placing is switched off before the anchor is
                                        // set, so the joint is told to use the anchor given here
                                        // and not to work out its own. Keep the two calls
                                        // together.
                                        j.SetAutoConfigureConnectedAnchor(false);
                                        j.SetConnectedAnchor(v);
                                    })
        .template Property<bool>("enableCollision", [](J& j, bool v) { j.SetEnableCollision(v); });
}

}  // namespace

void RegisterGameComponents() {
    static bool done = false;
    if (done) return;
    // Set before any entry is added, so a second call returns at once and does not register the
    // names twice.
    done = true;
    ComponentRegistry& r = ComponentRegistry::Global();

    // Engine pieces a template is made of.
    r.Register<SpriteRenderer>("SpriteRenderer")
        .Property<std::shared_ptr<Sprite>>(
            "sprite",
            [](SpriteRenderer& s, std::shared_ptr<Sprite> v) { s.SetSprite(std::move(v)); })
        .Property<Color>("color", [](SpriteRenderer& s, Color v) { s.SetColor(v); })
        .Property<int>("sortingOrder", [](SpriteRenderer& s, int v) { s.SetSortingOrder(v); })
        .Property<SpriteDrawMode>("drawMode",
                                  [](SpriteRenderer& s, SpriteDrawMode v) { s.SetDrawMode(v); })
        .Property<Vector2>("size", [](SpriteRenderer& s, Vector2 v) { s.SetSize(v); })
        .Property<bool>("flipX", [](SpriteRenderer& s, bool v) { s.SetFlipX(v); })
        .Property<bool>("flipY", [](SpriteRenderer& s, bool v) { s.SetFlipY(v); });
    r.Register<Rigidbody2D>("Rigidbody2D")
        .Property<RigidbodyType2D>("bodyType",
                                   [](Rigidbody2D& b, RigidbodyType2D v) { b.SetBodyType(v); })
        .Property<bool>("isKinematic", [](Rigidbody2D& b, bool v) { b.SetKinematic(v); })
        .Property<float>("gravityScale", [](Rigidbody2D& b, float v) { b.SetGravityScale(v); })
        .Property<float>("mass", [](Rigidbody2D& b, float v) { b.SetMass(v); })
        .Property<float>("linearDrag", [](Rigidbody2D& b, float v) { b.SetLinearDrag(v); })
        .Property<float>("angularDrag", [](Rigidbody2D& b, float v) { b.SetAngularDrag(v); })
        .Property<bool>("freezeRotation", [](Rigidbody2D& b, bool v) { b.SetFreezeRotation(v); });
    {
        // The builder is kept in a variable because ColliderFields takes a reference that cannot
        // bind to a temporary. The braces end its life before the next b, which has another type.
        auto b = r.Register<CircleCollider2D>("CircleCollider2D");
        b.Property<float>("radius", [](CircleCollider2D& c, float v) { c.SetRadius(v); });
        ColliderFields(b);
    }
    {
        auto b = r.Register<BoxCollider2D>("BoxCollider2D");
        b.Property<Vector2>("size", [](BoxCollider2D& c, Vector2 v) { c.SetSize(v); });
        ColliderFields(b);
    }
    {
        auto b = r.Register<PolygonCollider2D>("PolygonCollider2D");
        // Points are written as a list of pairs, such as [[0, 0], [1, 0], [0, 1]]; each pair is
        // checked on its own. The list is passed by value and moved on, which saves a copy.
        b.Property<std::vector<Vector2>>(
            "points",
            [](PolygonCollider2D& c, std::vector<Vector2> v) { c.SetPoints(std::move(v)); });
        ColliderFields(b);
    }
    {
        auto b = r.Register<EdgeCollider2D>("EdgeCollider2D");
        b.Property<std::vector<Vector2>>(
            "points", [](EdgeCollider2D& c, std::vector<Vector2> v) { c.SetPoints(std::move(v)); });
        ColliderFields(b);
    }
    {
        auto b = r.Register<HingeJoint2D>("HingeJoint2D");
        JointFields(b);
        // The two limits share one pair: [-45, 90] calls SetLimits(-45, 90), first item first.
        b.Property<bool>("useLimits", [](HingeJoint2D& j, bool v) { j.SetUseLimits(v); })
            .Property<Vector2>("limits", [](HingeJoint2D& j, Vector2 v) { j.SetLimits(v.x, v.y); })
            .Property<bool>("useMotor", [](HingeJoint2D& j, bool v) { j.SetUseMotor(v); })
            .Property<float>("motorSpeed", [](HingeJoint2D& j, float v) { j.SetMotorSpeed(v); })
            .Property<float>("maxMotorTorque",
                             [](HingeJoint2D& j, float v) { j.SetMaxMotorTorque(v); });
    }
    {
        auto b = r.Register<DistanceJoint2D>("DistanceJoint2D");
        JointFields(b);
        // As with the connected anchor, the automatic value is switched off before the given one
        // is set.
        b.Property<float>("distance", [](DistanceJoint2D& j, float v) {
             j.SetAutoConfigureDistance(false);
             j.SetDistance(v);
         }).Property<bool>("maxDistanceOnly", [](DistanceJoint2D& j, bool v) {
            j.SetMaxDistanceOnly(v);
        });
    }
    {
        auto b = r.Register<FixedJoint2D>("FixedJoint2D");
        JointFields(b);
        b.Property<float>("frequency", [](FixedJoint2D& j, float v) { j.SetFrequency(v); });
    }

    // The pieces of a segment.
    r.Register<TrapGroup>("TrapGroup")
        .Field("lowestTransform", &TrapGroup::lowestTransform)
        .Field("basket", &TrapGroup::basket)
        .Field("additionalBaskets", &TrapGroup::additionalBaskets)
        .Field("revivePoint", &TrapGroup::revivePoint)
        .Field("reversePoint", &TrapGroup::reversePoint)
        .Field("tutPoint", &TrapGroup::tutPoint)
        .Field("interactiveRigids", &TrapGroup::interactiveRigids)
        .Field("interactiveJoints", &TrapGroup::interactiveJoints)
        .Field("tweeners", &TrapGroup::tweeners)
        .Field("TutColliders", &TrapGroup::TutColliders)
        .Field("TutID", &TrapGroup::TutID);
    // Field takes a member pointer, and the value's type comes from the member. The key is a
    // separate string: renaming the member leaves content files valid, while changing the key
    // breaks those that use it.
    r.Register<Basket>("Basket")
        .Field("colliders", &Basket::colliders)
        .Field("avatar", &Basket::avatar)
        .Field("Lock", &Basket::Lock)
        .Field("tutPic", &Basket::tutPic);
    r.Register<Block>("Block")
        .Field("Avatar", &Block::Avatar)
        .Field("Col2D", &Block::Col2D)
        .Field("doors", &Block::doors);
    r.Register<BgBlock>("BgBlock")
        .Field("avatarSprites", &BgBlock::avatarSprites)
        .Field("avatar", &BgBlock::avatar);

    // Scene managers whose tuning `--set` may change.
    r.Register<StageManager>("StageManager")
        .Field("starReward", &StageManager::starReward)
        .Field("DefaultTimescale", &StageManager::DefaultTimescale)
        .Field("isUpSideDown", &StageManager::isUpSideDown)
        .Field("NumTraps", &StageManager::NumTraps)
        .Field("bgBlockGap", &StageManager::bgBlockGap)
        .Field("numTrapsPerSpawn", &StageManager::numTrapsPerSpawn)
        .Field("numTrapsLimit", &StageManager::numTrapsLimit)
        .Field("numBgBlocksLimit", &StageManager::numBgBlocksLimit)
        .Field("itemRate", &StageManager::itemRate)
        .Field("reverseRate", &StageManager::reverseRate)
        .Field("starRate", &StageManager::starRate)
        .Field("listTrapsNotFlippable", &StageManager::listTrapsNotFlippable)
        .Field("VideoTrapIndexes", &StageManager::VideoTrapIndexes)
        .Field("reversePauseTime", &StageManager::reversePauseTime)
        .Field("reverseGravityDuration", &StageManager::reverseGravityDuration)
        .Field("LevelsPassed", &StageManager::LevelsPassed)
        .Field("currentTrap", &StageManager::currentTrap);
    r.Register<GlobalManager>("GlobalManager").Field("StageWidth", &GlobalManager::StageWidth);
    // These members are written directly, with no setter to pass the change on, so a new value
    // counts only where code reads it afterwards. gravityScale here is the controller's own member
    // and a different setting from the one of Rigidbody2D above.
    r.Register<PlayerController>("PlayerController")
        .Field("hopForceX", &PlayerController::hopForceX)
        .Field("hopForceY", &PlayerController::hopForceY)
        .Field("gravityScale", &PlayerController::gravityScale)
        .Field("minScale", &PlayerController::minScale)
        .Field("maxScale", &PlayerController::maxScale);
    // Both are handed the same registry and sit behind the guard above, so calling
    // RegisterGameComponents once is enough to run them too.
    RegisterPieceComponents(r);
    RegisterScreenComponents(r);
}

}  // namespace hoopfall
