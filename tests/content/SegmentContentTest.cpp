// The shaft's segment files: every one loads, carries what the stage and the ball rely on, draws
// only pictures the game has, and keeps to the pieces its difficulty band allows.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/ComponentRegistry.h"
#include "art/GameArt.h"
#include "art/GameSounds.h"
#include "content/SegmentLoader.h"
#include "pieces/BaseTweener.h"
#include "pieces/Basket.h"
#include "pieces/Block.h"
#include "pieces/BlockZoomerX.h"
#include "pieces/LaserCollider.h"
#include "pieces/LaserRaycast.h"
#include "pieces/MovementMirrorer.h"
#include "pieces/Mover.h"
#include "pieces/Pendulum.h"
#include "pieces/Spinner.h"
#include "pieces/TrapGroup.h"
#include "pieces/Zoomer.h"
#include "platform/Collider2D.h"
#include "platform/ContentFolder.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Joint2D.h"
#include "platform/ObjectTemplate.h"
#include "platform/Rigidbody2D.h"
#include "platform/SpriteLibrary.h"
#include "platform/SpriteRenderer.h"
#include "stage/Constants.h"
#include "stage/TrapGroupNames.h"

using namespace hoopfall;
using namespace hoopfall::platform;
using nlohmann::json;

namespace {

// Both ends are part of the range, so loops over it run with <=.
constexpr int kFirst = TrapGroupNames::kFirstIndex;
constexpr int kLast = TrapGroupNames::kLastIndex;
constexpr float kInnerWall = 3.05f;

enum class Band { Tutorial, Easy, Middle, Hard };

// Upper bounds are exclusive: 0 to 16 is easy, 17 to 56 middle, and 57 upwards hard.
Band BandOf(int index) {
    if (index < 0) return Band::Tutorial;
    if (index < 17) return Band::Easy;
    if (index < 57) return Band::Middle;
    return Band::Hard;
}

template <class T>
std::vector<T*> All(const GameObject& root) {
    std::vector<T*> found;
    // The true asks for components on inactive objects as well, so a caller that cares about that
    // has to test activeSelf itself.
    root.GetComponentsInChildren(found, true);
    return found;
}

/// Every segment template, loaded once through the game's loader and built once.
class SegmentContent : public ::testing::Test {
  protected:
    // Runs once for the whole suite, and the order matters: component types are registered before
    // any file is parsed, and pictures and sounds exist before the loader's lookups ask for them.
    static void SetUpTestSuite() {
        RegisterGameComponents();
        art_ = std::make_unique<GameArt>();
        sounds_ = std::make_unique<GameSounds>();
        engine_ = std::make_unique<Engine>();
        SegmentLoader loader(
            [](const std::string& name) { return SpriteLibrary::Global().Get(name); },
            [](const std::string& name) { return sounds_->Get(name); });
        std::vector<int> indices;
        for (int i = kFirst; i <= kLast; ++i) indices.push_back(i);
        // The templates are kept along with the objects built from them. The map stores plain
        // pointers to objects living in the engine's scene, keyed by template name.
        for (auto& t : loader.LoadAll(indices)) {
            templates_.push_back(t);
            GameObject& root = t->Instantiate(engine_->scene(), nullptr);
            built_[t->name()] = &root;
        }
    }
    static void TearDownTestSuite() {
        // Goes in the reverse order of set-up: pointers into the scene are dropped before the
        // engine, and the engine before the sounds and pictures its objects refer to.
        built_.clear();
        templates_.clear();
        engine_.reset();
        sounds_.reset();
        art_.reset();
    }

    static const GameObject& Segment(int index) {
        // The index becomes a name through the same table the stage uses, so a template loaded
        // under another name is not found.
        const auto it = built_.find(std::string(TrapGroupNames::Of(index)));
        EXPECT_NE(it, built_.end()) << "no template TrapGroup" << index;
        return *it->second;
    }

    // The test framework makes a new fixture object for each test, so whatever is loaded once has
    // to be static. The tests share these objects and must leave them unchanged.
    static inline std::unique_ptr<GameArt> art_;
    static inline std::unique_ptr<GameSounds> sounds_;
    static inline std::unique_ptr<Engine> engine_;
    static inline std::vector<std::shared_ptr<ObjectTemplate>> templates_;
    static inline std::map<std::string, GameObject*> built_;
};

}  // namespace

TEST_F(SegmentContent, EveryIndexTheStageDrawsHasATemplate) {
    for (int i = kFirst; i <= kLast; ++i)
        EXPECT_TRUE(built_.count(std::string(TrapGroupNames::Of(i)))) << "TrapGroup" << i;
}

TEST_F(SegmentContent, EverySegmentCarriesItsPointsInsideTheShaft) {
    for (int i = kFirst; i <= kLast; ++i) {
        const TrapGroup* t = Segment(i).GetComponent<TrapGroup>();
        // This check and the next end the test on failure, because the lines after them
        // dereference the pointers.
        ASSERT_NE(t, nullptr) << i;
        ASSERT_TRUE(t->lowestTransform && t->revivePoint && t->reversePoint && t->basket) << i;
        // Heights fall downwards from the segment's origin at its top, so the lowest marker has a
        // negative y; -5 would pass and -2 would not.
        const float lowest = t->lowestTransform->localPosition().y;
        EXPECT_LT(lowest, -3.0f) << "TrapGroup" << i << ": the next segment would overlap this one";
        for (const Transform* point : {t->revivePoint, t->reversePoint}) {
            const Vector3 p = point->localPosition();
            EXPECT_LT(std::abs(p.x), kInnerWall - 0.2f)
                << "TrapGroup" << i << " " << point->gameObject().name();
            // Both markers lie strictly between the top at 0 and the lowest marker. With a lowest
            // of -5, a y of -1 passes, while 0 and -5 fail.
            EXPECT_TRUE(p.y < 0.0f && p.y > lowest)
                << "TrapGroup" << i << " " << point->gameObject().name();
        }
        // The revive point is where a revived ball hangs still, above the hoop it still has to
        // pass: it must be clear of the still solids placed in the segment.
        const Vector2 revive = t->revivePoint->localPosition().XY();
        // The marker's height is local and the hoop's is a world position. They compare directly
        // as long as the segment stands at the origin and the marker's parent adds no offset.
        EXPECT_GT(revive.y, t->basket->transform().position().y)
            << "TrapGroup" << i << ": revive point below the hoop";
        for (const Collider2D* c : All<Collider2D>(Segment(i))) {
            // Triggers and inactive objects do not block a ball, and a pendulum moves, so its
            // placed position is not where it stays.
            if (c->isTrigger() || !c->gameObject().activeSelf() ||
                c->gameObject().GetComponent<Pendulum>())
                continue;
            const Vector2 at = c->transform().localPosition().XY();
            const Transform* parent = c->transform().parent();
            // A direct child of the root has its local position in the segment's own coordinates,
            // which is what the distance below needs; deeper objects are passed over.
            if (parent != &Segment(i).transform()) continue;
            // Measured from the object's origin and not from the edge of its collider.
            EXPECT_GT(Vector2::Distance(at, revive), 0.3f)
                << "TrapGroup" << i << ": revive point on " << c->gameObject().name();
        }
        // Extra hoops have to meet the same rules as the main one, so they go through one loop.
        std::vector<const Basket*> hoops{t->basket};
        for (const Basket* extra : t->additionalBaskets) hoops.push_back(extra);
        for (const Basket* hoop : hoops) {
            ASSERT_NE(hoop, nullptr) << i;
            // A set ignores repeats: a rim made of two BasketEdge colliders still counts as one
            // tag.
            std::set<std::string> tags;
            for (const Collider2D* c : hoop->colliders) {
                ASSERT_NE(c, nullptr) << i;
                tags.insert(c->gameObject().tag());
                if (c->gameObject().CompareTag(Constants::Tag::BasketTop) ||
                    c->gameObject().CompareTag(Constants::Tag::BasketBot)) {
                    EXPECT_EQ(c->gameObject().parentObject(), &hoop->gameObject())
                        << "TrapGroup" << i
                        << ": the ball finds its hoop through the trigger's parent";
                }
            }
            // Equality works both ways: a missing top, bottom or edge fails, and so does a
            // collider with a fourth tag in the list.
            EXPECT_EQ(tags, (std::set<std::string>{std::string(Constants::Tag::BasketTop),
                                                   std::string(Constants::Tag::BasketBot),
                                                   std::string(Constants::Tag::BasketEdge)}))
                << "TrapGroup" << i;
            EXPECT_GT(hoop->transform().position().y, lowest)
                << "TrapGroup" << i << ": hoop below the segment";
        }
    }
}

TEST_F(SegmentContent, EveryPictureIsOneTheGameDraws) {
    for (int i = kFirst; i <= kLast; ++i)
        for (const SpriteRenderer* r : All<SpriteRenderer>(Segment(i))) {
            // Has to end the test on failure, since the next check reads the picture's name.
            ASSERT_NE(r->sprite(), nullptr) << "TrapGroup" << i << " " << r->gameObject().name();
            // Compares pointers, not names: the picture has to be the very object the library
            // returns for that name.
            EXPECT_EQ(SpriteLibrary::Global().Get(r->sprite()->name), r->sprite())
                << "TrapGroup" << i << " " << r->gameObject().name() << " draws "
                << r->sprite()->name;
        }
}

TEST_F(SegmentContent, ReusedSegmentsPutEveryMovingPartBack) {
    // A mover or body missing from the segment's lists keeps going from where the last use left it.
    for (int i = kFirst; i <= kLast; ++i) {
        // The lists on the group are compared with what the object tree really holds, so a part
        // added to a segment file but not listed is caught here.
        const TrapGroup& t = *Segment(i).GetComponent<TrapGroup>();
        for (BaseTweener* tweener : All<BaseTweener>(Segment(i)))
            EXPECT_NE(std::find(t.tweeners.begin(), t.tweeners.end(), tweener), t.tweeners.end())
                << "TrapGroup" << i << ": " << tweener->gameObject().name()
                << " is not in tweeners";
        for (Rigidbody2D* body : All<Rigidbody2D>(Segment(i)))
            if (body->bodyType() == RigidbodyType2D::Dynamic) {
                // Bodies of other types are exempt from this list.
                EXPECT_NE(std::find(t.interactiveRigids.begin(), t.interactiveRigids.end(), body),
                          t.interactiveRigids.end())
                    << "TrapGroup" << i << ": " << body->gameObject().name()
                    << " is not in interactiveRigids";
            }
        // The opposite direction: starting from the listed bodies, the colliders on and below them
        // have to carry the InteractiveBlock tag.
        for (const Rigidbody2D* body : t.interactiveRigids)
            for (const Collider2D* c : All<Collider2D>(body->gameObject()))
                EXPECT_TRUE(c->gameObject().CompareTag(Constants::Tag::InteractiveBlock))
                    << "TrapGroup" << i << ": " << c->gameObject().name();
    }
}

TEST_F(SegmentContent, PiecesKeepToTheirBands) {
    // Numbers of segments that have a piece, not numbers of pieces.
    struct Counts {
        int lasers = 0, beams = 0, pendulums = 0, mirrors = 0, severalHoops = 0, movers = 0,
            spinners = 0, zoomers = 0, extenders = 0, locks = 0, joints = 0, chains = 0;
    };
    std::map<Band, Counts> bands;
    for (int i = kFirst; i <= kLast; ++i) {
        const GameObject& root = Segment(i);
        const TrapGroup& t = *root.GetComponent<TrapGroup>();
        // Indexing the map creates a zeroed entry the first time a band comes up.
        Counts& c = bands[BandOf(i)];
        const int lasers = static_cast<int>(All<LaserRaycast>(root).size());
        const int beams = static_cast<int>(All<LaserCollider>(root).size());
        const int pendulums = static_cast<int>(All<Pendulum>(root).size());
        const int mirrors = static_cast<int>(All<MovementMirrorer>(root).size());
        // The comparison adds 0 or 1, so a segment with three lasers raises the count by one.
        c.lasers += lasers > 0;
        c.beams += beams > 0;
        c.pendulums += pendulums > 0;
        c.mirrors += mirrors > 0;
        c.severalHoops += !t.additionalBaskets.empty();
        c.movers += !All<Mover>(root).empty();
        c.spinners += !All<Spinner>(root).empty();
        c.zoomers += !All<Zoomer>(root).empty();
        c.extenders += !All<BlockZoomerX>(root).empty();
        c.joints += !All<Joint2D>(root).empty();
        bool lock = false, chain = false;
        // Looks at all hoops of the segment, so a lock on an extra hoop counts too.
        for (const Basket* h : All<Basket>(root)) lock = lock || h->Lock;
        // A chain block is recognised by its picture: the name has to contain "chain". The
        // pointers are tested first because a block may lack an avatar or a picture. Renaming
        // those pictures would drop the count.
        for (const Block* b : All<Block>(root))
            chain = chain || (b->Avatar && b->Avatar->sprite() &&
                              b->Avatar->sprite()->name.find("chain") != std::string::npos);
        c.locks += lock;
        c.chains += chain;
        // Covers the easy and middle bands together. Tutorial segments, with negative indices, are
        // not held to this rule. A sum of zero means none of the four kinds is present, as no
        // count can be negative.
        if (i >= 0 && i < 57) {
            EXPECT_EQ(lasers + beams + pendulums + mirrors, 0)
                << "TrapGroup" << i << ": lasers, pendulums and mirrored pairs are hard pieces";
        }
        if (BandOf(i) == Band::Easy) {
            EXPECT_EQ(All<Basket>(root).size(), 1u)
                << "TrapGroup" << i << ": an easy segment has one hoop";
            // Three things could move or change in a segment: tweeners, interactive bodies, and a
            // lock on the hoop. An easy one has none of them.
            EXPECT_TRUE(All<BaseTweener>(root).empty() && t.interactiveRigids.empty() &&
                        t.basket->Lock == nullptr)
                << "TrapGroup" << i << ": an easy segment stands still";
        }
    }
    // References into a map stay valid when it grows, so the lookups that follow cannot disturb
    // this one.
    const Counts& middle = bands[Band::Middle];
    const Counts& hard = bands[Band::Hard];
    // The other half of the rule: having no forbidden pieces is not enough, as at least three
    // segments of the band must show each of these. One segment may count towards several.
    for (auto [name, n] : {std::pair{"movers", middle.movers},
                           {"spinners", middle.spinners},
                           {"zoomers", middle.zoomers},
                           {"growing blocks", middle.extenders},
                           {"locks", middle.locks},
                           {"bodies on joints", middle.joints}})
        EXPECT_GE(n, 3) << "middle band: " << name;
    for (auto [name, n] : {std::pair{"ray lasers", hard.lasers},
                           {"beam lasers", hard.beams},
                           {"pendulums", hard.pendulums},
                           {"mirrored pairs", hard.mirrors},
                           {"segments with several hoops", hard.severalHoops}})
        EXPECT_GE(n, 3) << "hard band: " << name;
    // Chains may appear in whichever of these bands, so the three are added up; the tutorial is
    // left out.
    EXPECT_GE(bands[Band::Easy].chains + middle.chains + hard.chains, 3) << "chain blocks";
}

TEST_F(SegmentContent, EverySegmentIsItsOwnDesign) {
    // Copies of one another (a file naming another, or the same tree under a new name) do not
    // count.
    std::map<std::string, int> seen;
    // Starts at 0, so tutorial segments may resemble one another.
    for (int i = 0; i <= kLast; ++i) {
        const std::string file = SegmentLoader::FileOf(i);
        // Reads the raw text and not the loaded template, because the loader resolves copyOf and
        // the mark of a copy would be gone.
        const std::optional<std::string> text = ContentFolder::ReadText(file);
        ASSERT_TRUE(text) << file;
        json tree = json::parse(*text);
        EXPECT_FALSE(tree.contains("copyOf")) << file;
        // Without this, the same tree under two names would count as two designs.
        tree.erase("name");
        // The plain json type sorts its keys, so the dump does not depend on key order or white
        // space in the file. When the text is already present, emplace inserts nothing and returns
        // the earlier entry, whose index the message names.
        const auto [it, fresh] = seen.emplace(tree.dump(), i);
        EXPECT_TRUE(fresh) << file << " repeats TrapGroup" << it->second;
    }
}

TEST(StageContent, TheTutorialIsNeverMirroredAndEveryListedIndexExists) {
    const std::optional<std::string> text = ContentFolder::ReadText("stage.json");
    ASSERT_TRUE(text);
    const json stage = json::parse(*text)["StageManager"];
    // Gathered in a set, so an index listed twice does no harm.
    std::set<int> fixed;
    for (const json& n : stage["listTrapsNotFlippable"]) fixed.insert(n.get<int>());
    // The three tutorial segments have to be in the list of those that are not flipped.
    for (int i : {-3, -2, -1}) EXPECT_TRUE(fixed.count(i)) << i;
    // An index outside the range would name a segment that does not exist.
    for (int i : fixed) EXPECT_TRUE(i >= kFirst && i <= kLast) << i;
}
