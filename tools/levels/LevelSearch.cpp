#include "levels/LevelSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <tuple>

#include "art/GameArt.h"
#include "levels/GuideField.h"
#include "levels/ProbeBall.h"
#include "levels/SegmentWorld.h"
#include "levels/WorldShape.h"
#include "pieces/BaseTweener.h"
#include "pieces/Basket.h"
#include "pieces/Block.h"
#include "pieces/LaserRaycast.h"
#include "pieces/MovementMirrorer.h"
#include "pieces/Pendulum.h"
#include "pieces/TargetFollower.h"
#include "pieces/TrapGroup.h"
#include "platform/CircleCollider2D.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/RaycastHit2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/SpriteRenderer.h"
#include "player/PlayerController.h"
#include "stage/Constants.h"

namespace hoopfall::levels {

using namespace platform;
using Tag = Constants::Tag;

namespace {

constexpr float kBallScale = 0.075f;
constexpr float kBallRadius = GameArt::kBallWorldSize * 0.5f * kBallScale;
constexpr float kBallFriction = 0.2f;
constexpr float kStageWidth = 6.3f;
/// Frames after set-up by which the segment is live (set-up waits 0.1 s + 0.2 s).
constexpr int kLiveFrame = 18;
/// Beam width when every probe needs a copy of the segment of its own.
constexpr int kInteractiveBeam = 10;
/// Weight of the penalty on places the beam has lingered in.
constexpr float kNovelty = 1.2f;
/// Replays spent on nudged taps when no candidate held as found.
constexpr int kRepairTries = 40;
/// Searches resumed from a replay's state, and how many frames before it went wrong they start.
constexpr int kResumeRounds = 2;
constexpr int kResumeBack = 48;

/// The ball's body exactly as the game builds it: radius, friction and scale.
void BuildBallBody(GameObject& object, Rigidbody2D*& body, CircleCollider2D*& collider) {
    object.transform().SetLocalScale({kBallScale, kBallScale, 1.0f});
    body = &object.AddComponent<Rigidbody2D>();
    body->SetGravityScale(0.0f);
    collider = &object.AddComponent<CircleCollider2D>();
    collider->SetRadius(GameArt::kBallWorldSize * 0.5f);
    collider->SetFriction(kBallFriction);
}

bool Moves(const GameObject& object, const GameObject& root) {
    for (const GameObject* o = &object; o; o = o->parentObject()) {
        if (o->GetComponent<BaseTweener>() || o->GetComponent<Pendulum>() ||
            o->GetComponent<TargetFollower>() || o->GetComponent<MovementMirrorer>())
            return true;
        if (const auto* body = o->GetComponent<Rigidbody2D>();
            body && body->bodyType() == RigidbodyType2D::Dynamic)
            return true;
        if (o == &root) break;
    }
    return false;
}

bool Deadly(const Collider2D& c) {
    const GameObject& o = c.gameObject();
    return c.isActiveAndEnabled() && (o.CompareTag(Tag::Trap) || o.CompareTag(Tag::Lock));
}

/// Where a firing laser's beam runs: origin, unit direction and drawn length in world units.
bool BeamOf(const LaserRaycast& laser, Vector2& origin, Vector2& direction, float& length) {
    if (!laser.isShooting || !laser.laserTrail || !laser.isActiveAndEnabled()) return false;
    origin = laser.laserTrail->transform().position().XY();
    direction = laser.direction;
    length = laser.laserTrail->size().x * std::abs(laser.laserTrail->transform().lossyScale().x);
    return true;
}

/// Distance along the ray at which it first meets the circle, or a negative value.
float RayMeetsCircle(Vector2 origin, Vector2 direction, Vector2 centre, float radius) {
    const Vector2 w = centre - origin;
    const float along = Vector2::Dot(w, direction);
    const float off2 = Vector2::Dot(w, w) - along * along;
    if (off2 > radius * radius) return -1.0f;
    const float enter = along - std::sqrt(radius * radius - off2);
    return along < 0.0f ? -1.0f : std::max(0.0f, enter);
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float length2 = Vector2::Dot(ab, ab);
    const float t =
        length2 > 0.0f ? std::clamp(Vector2::Dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return Vector2::Distance(p, a + ab * t);
}

struct TapRecord {
    int previous;
    int frame;
};

/// One entry's candidates.
struct EntryBeam {
    const Entry* entry = nullptr;
    EntryResult* result = nullptr;
    std::vector<ProbeBall*> probes;
    bool started = false;
    bool finished = false;
    int firstSolvedFrame = -1;
    std::vector<int> solutions;  // tap records of solving probes
    std::map<std::tuple<std::uint32_t, int, int>, int> visits;
};

/// What can differ between copies of a segment once the ball has touched something: the
/// interactive bodies and the mirrored pairs.
struct CopyState {
    std::vector<Rigidbody2D*> bodies;
    std::vector<MovementMirrorer*> mirrorers;
};

/// The hoops in the order the ball meets them, top first.
std::vector<int> HoopOrder(const std::vector<Basket*>& hoops) {
    std::vector<int> order(hoops.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return hoops[static_cast<size_t>(a)]->transform().position().y >
               hoops[static_cast<size_t>(b)]->transform().position().y;
    });
    return order;
}

std::vector<int> TapsOf(const std::vector<TapRecord>& records, int last, int startFrame) {
    std::vector<int> taps;
    for (int r = last; r >= 0; r = records[static_cast<size_t>(r)].previous)
        taps.push_back(records[static_cast<size_t>(r)].frame - startFrame);
    std::reverse(taps.begin(), taps.end());
    return taps;
}

CopyState CollectCopyState(const SegmentWorld::Copy& copy) {
    CopyState state;
    std::vector<Rigidbody2D*> bodies;
    copy.root->GetComponentsInChildren(bodies, true);
    const auto& listed = copy.segment->interactiveRigids;
    for (Rigidbody2D* b : bodies)
        if (b->bodyType() == RigidbodyType2D::Dynamic ||
            std::find(listed.begin(), listed.end(), b) != listed.end())
            state.bodies.push_back(b);
    copy.root->GetComponentsInChildren(state.mirrorers, true);
    return state;
}

std::vector<BodyState> Capture(const CopyState& state, Vector2 origin) {
    std::vector<BodyState> out;
    for (size_t i = 0; i < state.bodies.size(); ++i) {
        const Rigidbody2D& b = *state.bodies[i];
        BodyState s;
        s.position = b.transform().position().XY() - origin;
        s.euler = b.transform().localEulerAngles();
        s.velocity = b.velocity();
        s.angularVelocity = b.angularVelocity();
        for (const MovementMirrorer* m : state.mirrorers)
            if (&m->transform() == &b.transform()) {
                s.isMaster = m->IsMaster;
                s.lastPos = m->lastPos;
            }
        out.push_back(s);
    }
    return out;
}

void Restore(const CopyState& state, const std::vector<BodyState>& saved, Vector2 origin) {
    for (size_t i = 0; i < state.bodies.size() && i < saved.size(); ++i) {
        Rigidbody2D& b = *state.bodies[i];
        const BodyState& s = saved[i];
        b.transform().SetPosition(
            {s.position.x + origin.x, s.position.y + origin.y, b.transform().position().z});
        b.transform().SetLocalEulerAngles(s.euler);
        b.SetVelocity(s.velocity);
        b.SetAngularVelocity(s.angularVelocity);
        for (MovementMirrorer* m : state.mirrorers)
            if (&m->transform() == &b.transform()) {
                m->IsMaster = s.isMaster;
                m->lastPos = s.lastPos;
            }
    }
}

bool HasInteractivePieces(const GameObject& root) {
    std::vector<Rigidbody2D*> bodies;
    root.GetComponentsInChildren(bodies, true);
    std::vector<MovementMirrorer*> mirrorers;
    root.GetComponentsInChildren(mirrorers, true);
    const TrapGroup* t = root.GetComponent<TrapGroup>();
    return !mirrorers.empty() || (t && !t->interactiveRigids.empty()) ||
           std::any_of(bodies.begin(), bodies.end(), [](const Rigidbody2D* b) {
               return b->bodyType() == RigidbodyType2D::Dynamic;
           });
}

/// One search over a world of segment copies. In a shared world every probe plays in the first
/// copy; with separate copies each probe has a copy of its own, and a probe that branches hands
/// its copy's bodies over to the copy the branch plays in.
class SearchRun {
  public:
    /// `separate`: every probe plays in a copy of its own; otherwise probes share the copies.
    SearchRun(const ObjectTemplate& segment, bool mirrored, int copies, bool separate,
              const LevelSearch::Settings& settings)
        : world_(segment, mirrored, copies),
          settings_(settings),
          separate_(separate),
          trace_(std::getenv("HOOPFALL_LEVELS_TRACE") != nullptr) {}

    SegmentWorld& world() { return world_; }
    const std::vector<TapRecord>& records() const { return records_; }

    /// Searches `beams` (their entries and results) to the end.
    std::vector<std::vector<int>> Go(std::vector<EntryBeam>& beams);

  private:
    void Prepare();
    void SolveHoop(size_t h);
    void FollowHoops();
    /// A candidate's rank: the worst of its probe and its shadows.
    float Score(const ProbeBall& p) const;
    float ScoreOne(const ProbeBall& p) const;
    /// Whether the candidate and all its shadows are still in play.
    static bool Holds(const ProbeBall& p);
    ProbeBall& Take();
    ProbeBall& MakeProbe();
    void Give(ProbeBall& p);
    /// Makes `child` go on as `parent` (shadows and all) from here.
    void Branch(const ProbeBall& parent, ProbeBall& child);
    void BranchOne(const ProbeBall& parent, ProbeBall& child);
    /// Puts a fresh probe at the start of `e`, `dx` to the side.
    ProbeBall& Start(const Entry& e, float dx, int sharedCopy, int frame);
    void Tap(ProbeBall& probe, int frame);
    Vector2 Local(const ProbeBall& p) const {
        return p.transform().position().XY() - world_.copies()[static_cast<size_t>(p.copy)].origin;
    }

    SegmentWorld world_;
    LevelSearch::Settings settings_;
    bool separate_;
    bool trace_;
    ProbeBall::Hoops hoopMap_;
    std::vector<LaserRaycast*> lasers_;
    /// What kills on touch, in every copy: probes keep the margin from it.
    std::vector<Collider2D*> deadly_;
    std::vector<CopyState> states_;
    std::unique_ptr<GuideField> field_;
    std::vector<std::vector<float>> toHoop_;
    std::vector<Vector2> solvedAt_;
    std::vector<float> toExit_;
    std::vector<int> order_;
    std::uint32_t allHoops_ = 0;
    Vector2 lowest_;
    std::deque<ProbeBall*> parked_;
    std::vector<TapRecord> records_;
    int parkingCount_ = 0;
};

void SearchRun::Prepare() {
    for (int i = 0; i < kLiveFrame; ++i) world_.Step();
    // The search world's own rules, and a lock is a trigger that a probe may cross once it has
    // passed the lock's hoop.
    LevelSearch::SetLayerRules();
    for (const SegmentWorld::Copy& copy : world_.copies()) {
        for (size_t h = 0; h < copy.hoops.size(); ++h) {
            for (Collider2D* c : copy.hoops[h]->colliders)
                if (c && (c->gameObject().CompareTag(Tag::BasketTop) ||
                          c->gameObject().CompareTag(Tag::BasketBot)))
                    hoopMap_.ofTrigger[&c->gameObject()] = static_cast<int>(h);
            if (Block* lock = copy.hoops[h]->Lock; lock && lock->Col2D) {
                lock->Col2D->SetTrigger(true);
                hoopMap_.ofLock[&lock->Col2D->gameObject()] = static_cast<int>(h);
            }
        }
        std::vector<Collider2D*> colliders;
        copy.root->GetComponentsInChildren(colliders, true);
        if (!separate_)
            for (Collider2D* c : colliders)
                if (c->gameObject().CompareTag(Tag::InteractiveBlock))
                    c->gameObject().SetLayer(LevelSearch::kInteractiveLayer);
        copy.root->GetComponentsInChildren(lasers_, true);
        // Locks are the probes' own business: each opens for a probe that passed its hoop.
        for (Collider2D* c : colliders)
            if (c->gameObject().CompareTag(Tag::Trap)) deadly_.push_back(c);
        states_.push_back(CollectCopyState(copy));
    }

    // Guidance around the pieces that stand still, in the first copy's own coordinates.
    const SegmentWorld::Copy& first = world_.first();
    lowest_ = world_.lowest();
    field_ = std::make_unique<GuideField>(-SegmentWorld::kWallInnerX, SegmentWorld::kWallInnerX,
                                          lowest_.y - 1.0f, 1.2f, 0.1f);
    std::vector<Collider2D*> colliders;
    first.root->GetComponentsInChildren(colliders, true);
    for (Collider2D* c : colliders) {
        const GameObject& o = c->gameObject();
        // Moving surfaces and interactive bodies count where they stand now: the way usually
        // leads round them. Moving spikes do not: the ball waits for them, not round them.
        const bool surface = o.CompareTag(Tag::InteractiveBlock) || o.CompareTag(Tag::NormalBlock);
        if (!c->isActiveAndEnabled() || (Moves(o, *first.root) && !surface)) continue;
        const bool solid = !c->isTrigger() && !o.CompareTag(Tag::Lock);
        if (!solid && !o.CompareTag(Tag::Trap)) continue;
        WorldShape shape;
        if (!WorldShape::Of(*c, shape)) continue;
        for (Vector2& p : shape.points) p = p - first.origin;
        shape.center = shape.center - first.origin;
        field_->Block(shape, kBallRadius * 0.8f);
    }
    const std::vector<Basket*>& hoops = first.hoops;
    order_ = HoopOrder(hoops);
    toHoop_.resize(hoops.size());
    solvedAt_.resize(hoops.size());
    for (size_t h = 0; h < hoops.size(); ++h) SolveHoop(h);
    toExit_ = field_->Solve([this](Vector2 p) { return p.y <= lowest_.y + 0.05f; });
    allHoops_ = (1u << hoops.size()) - 1u;

    if (separate_)
        for (size_t k = 0; k < world_.copies().size(); ++k) {
            ProbeBall& p = MakeProbe();
            p.copy = static_cast<int>(k);
            Give(p);
        }
}

void SearchRun::SolveHoop(size_t h) {
    const Vector2 at = world_.first().hoops[h]->transform().position().XY() - world_.first().origin;
    solvedAt_[h] = at;
    toHoop_[h] = field_->Solve([at](Vector2 p) {
        return std::abs(p.x - at.x) <= 0.15f && p.y > at.y + 0.12f && p.y < at.y + 0.45f;
    });
}

void SearchRun::FollowHoops() {
    // A hoop on a mover takes its goal with it.
    for (size_t h = 0; h < toHoop_.size(); ++h) {
        const Vector2 at =
            world_.first().hoops[h]->transform().position().XY() - world_.first().origin;
        if (Vector2::Distance(at, solvedAt_[h]) > 0.15f) SolveHoop(h);
    }
}

float SearchRun::Score(const ProbeBall& p) const {
    float score = ScoreOne(p);
    for (const ProbeBall* s : p.shadows)
        if (!s->through) score = std::min(score, ScoreOne(*s));
    return score;
}

float SearchRun::ScoreOne(const ProbeBall& p) const {
    const Vector2 at = Local(p);
    for (int h : order_)
        if (!p.HasPassed(h))
            return 1000.0f * static_cast<float>(p.passedCount()) -
                   field_->At(toHoop_[static_cast<size_t>(h)], at) +
                   0.3f * static_cast<float>(p.hitTop + p.hitBot);
    return 1000.0f * static_cast<float>(p.passedCount()) - field_->At(toExit_, at);
}

ProbeBall& SearchRun::Take() {
    // A parked probe left the world when it was parked and took its contacts along: it can be
    // used again at once.
    if (!parked_.empty()) {
        ProbeBall* probe = parked_.front();
        parked_.pop_front();
        probe->Unpark();
        return *probe;
    }
    if (separate_) throw std::runtime_error("the search ran out of segment copies");
    return MakeProbe();
}

ProbeBall& SearchRun::MakeProbe() {
    GameObject& object = world_.scene().CreateObject("Probe");
    object.SetLayer(LevelSearch::kProbeLayer);
    object.SetTag(std::string(Tag::Player));
    auto& probe = object.AddComponent<ProbeBall>();
    CircleCollider2D* collider = nullptr;
    BuildBallBody(object, probe.body, collider);
    GameObject& sensor = world_.scene().CreateObject("Sensor", &object.transform());
    sensor.SetLayer(LevelSearch::kSensorLayer);
    auto& sense = sensor.AddComponent<CircleCollider2D>();
    sense.SetRadius(GameArt::kBallWorldSize * 0.5f);
    sense.SetTrigger(true);
    // Massless, so the probe's body spins and bounces exactly as the game's ball does.
    sense.SetDensity(0.0f);
    probe.hoops = &hoopMap_;
    probe.Unpark();
    return probe;
}

bool SearchRun::Holds(const ProbeBall& p) {
    if (!p.alive && !p.through) return false;
    return std::all_of(p.shadows.begin(), p.shadows.end(),
                       [](const ProbeBall* s) { return s->alive || s->through; });
}

void SearchRun::Give(ProbeBall& p) {
    for (ProbeBall* s : p.shadows) Give(*s);
    p.shadows.clear();
    p.Park({400.0f + static_cast<float>(parkingCount_++ % 64) * 2.0f, 400.0f});
    parked_.push_back(&p);
}

void SearchRun::Branch(const ProbeBall& parent, ProbeBall& child) {
    BranchOne(parent, child);
    for (const ProbeBall* s : parent.shadows) {
        ProbeBall& copy = Take();
        BranchOne(*s, copy);
        child.shadows.push_back(&copy);
    }
}

void SearchRun::BranchOne(const ProbeBall& parent, ProbeBall& child) {
    if (!separate_) child.copy = parent.copy;
    const Vector2 shift = world_.copies()[static_cast<size_t>(child.copy)].origin -
                          world_.copies()[static_cast<size_t>(parent.copy)].origin;
    child.CopyFrom(parent, shift);
    if (!separate_ || child.copy == parent.copy) return;
    const CopyState& from = states_[static_cast<size_t>(parent.copy)];
    const CopyState& to = states_[static_cast<size_t>(child.copy)];
    for (size_t i = 0; i < from.bodies.size() && i < to.bodies.size(); ++i) {
        const Transform& a = from.bodies[i]->transform();
        Transform& b = to.bodies[i]->transform();
        const Vector3 at = a.position();
        b.SetPosition({at.x + shift.x, at.y + shift.y, at.z});
        b.SetLocalEulerAngles(a.localEulerAngles());
        to.bodies[i]->SetVelocity(from.bodies[i]->velocity());
        to.bodies[i]->SetAngularVelocity(from.bodies[i]->angularVelocity());
    }
    for (size_t i = 0; i < from.mirrorers.size() && i < to.mirrorers.size(); ++i) {
        to.mirrorers[i]->IsMaster = from.mirrorers[i]->IsMaster;
        to.mirrorers[i]->lastPos = from.mirrorers[i]->lastPos;
        to.mirrorers[i]->moveDelta = from.mirrorers[i]->moveDelta;
        Transform& b = to.mirrorers[i]->transform();
        const Vector3 at = from.mirrorers[i]->transform().position();
        b.SetPosition({at.x + shift.x, at.y + shift.y, at.z});
    }
}

void SearchRun::Tap(ProbeBall& probe, int frame) {
    records_.push_back({probe.lastTap, frame});
    probe.lastTap = static_cast<int>(records_.size()) - 1;
    probe.lastTapFrame = frame;
    probe.Hop();
    for (ProbeBall* s : probe.shadows) {
        s->lastTapFrame = frame;
        if (!s->through) s->Hop();
    }
}

ProbeBall& SearchRun::Start(const Entry& e, float dx, int sharedCopy, int frame) {
    ProbeBall& p = Take();
    if (!separate_) p.copy = sharedCopy;
    const Vector2 origin = world_.copies()[static_cast<size_t>(p.copy)].origin;
    p.transform().SetPosition({origin.x + e.position.x + dx, origin.y + e.position.y, 0.0f});
    p.body->SetVelocity(e.velocity);
    p.body->SetAngularVelocity(e.angularVelocity);
    p.body->SetGravityScale(e.revive ? 0.0f : p.gravityScale);
    p.hopSide = e.hopSide;
    p.alive = true;
    p.lastTap = -1;
    p.lastTapFrame = -1000000;
    p.stepsSinceCopy = 1000;
    if (const Checkpoint* c = e.resume) {
        p.body->SetAngularVelocity(c->angularVelocity);
        p.body->SetGravityScale(c->gravityScale);
        p.passed = c->passed;
        p.hitTop = c->hitTop;
        p.hitBot = c->hitBot;
        // Inside the triggers it stands in, as a branched probe is.
        p.stepsSinceCopy = 0;
        for (int t : c->taps) {
            records_.push_back({p.lastTap, t});
            p.lastTap = static_cast<int>(records_.size()) - 1;
            p.lastTapFrame = t;
        }
        for (size_t k = 0; k < world_.copies().size(); ++k)
            Restore(states_[k], c->bodies, world_.copies()[k].origin);
    } else if (e.revive) {
        Tap(p, frame);
    }
    return p;
}

std::vector<std::vector<int>> SearchRun::Go(std::vector<EntryBeam>& beams) {
    Prepare();
    int lastStart = 0;
    for (const EntryBeam& b : beams) lastStart = std::max(lastStart, b.entry->startFrame);
    const int endFrame = lastStart + settings_.horizonFrames + 60;
    for (int frame = world_.frames(); frame < endFrame; ++frame) {
        if (frame % settings_.decisionFrames == 0) FollowHoops();
        bool anyOpen = false;
        for (EntryBeam& beam : beams) {
            const Entry& e = *beam.entry;
            if (beam.finished) continue;
            anyOpen = true;
            if (frame < e.startFrame) continue;
            if (!beam.started) {
                beam.started = true;
                ProbeBall& p = Start(e, 0.0f, 0, frame);
                // The revive point is exact, and a resumed entry goes on from one state. In a
                // shared world each side plays in a copy of its own, away from the crowd.
                if (settings_.spread > 0.0f && !e.revive && !e.resume)
                    for (int side : {1, 2})
                        p.shadows.push_back(&Start(e, (side == 1 ? -1.0f : 1.0f) * settings_.spread,
                                                   world_.copies().size() > 2 ? side : 0, frame));
                beam.probes.push_back(&p);
            }
            if ((frame - e.startFrame) % settings_.decisionFrames != 0 ||
                beam.firstSolvedFrame >= 0)
                continue;
            // Prune: one probe per small cell of place, motion and progress, the best ones first.
            // Each place gets less attractive the longer the entry's probes linger there, so a
            // beam stuck behind a piece spreads out until one of its probes finds the way round.
            std::vector<std::pair<float, ProbeBall*>> ranked;
            for (ProbeBall* p : beam.probes) {
                if (!Holds(*p)) {
                    Give(*p);
                    continue;
                }
                const Vector2 at = Local(*p);
                const auto cell =
                    std::make_tuple(p->passed, static_cast<int>(std::floor(at.x / 0.2f)),
                                    static_cast<int>(std::floor(at.y / 0.2f)));
                const int visits = ++beam.visits[cell];
                ranked.emplace_back(Score(*p) - kNovelty * std::log(static_cast<float>(visits)), p);
            }
            std::sort(ranked.begin(), ranked.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
            std::map<std::tuple<std::uint32_t, int, int, int, int, int>, int> seen;
            beam.probes.clear();
            for (auto& [s, p] : ranked) {
                const Vector2 at = Local(*p);
                const float vy = p->body->velocity().y;
                const auto key =
                    std::make_tuple(p->passed, static_cast<int>(std::floor(at.x / 0.12f)),
                                    static_cast<int>(std::floor(at.y / 0.12f)), p->hopSide,
                                    vy > 0.2f ? 2 : (vy < -1.5f ? 0 : 1), p->hitTop);
                if (static_cast<int>(beam.probes.size()) >= settings_.beamWidth ||
                    seen[key]++ > 0) {
                    Give(*p);
                    continue;
                }
                beam.probes.push_back(p);
            }
            // Expand: every kept probe also goes on as a copy that taps now.
            const size_t kept = beam.probes.size();
            for (size_t k = 0; k < kept; ++k) {
                ProbeBall& parent = *beam.probes[k];
                if (frame - parent.lastTapFrame < settings_.minTapGapFrames) continue;
                ProbeBall& child = Take();
                Branch(parent, child);
                Tap(child, frame);
                beam.probes.push_back(&child);
            }
            if (beam.probes.empty()) {
                beam.finished = true;
                beam.result->failure = "every candidate died";
            }
        }
        if (!anyOpen) break;
        if (trace_ && frame % 25 == 0)
            for (const EntryBeam& beam : beams) {
                const ProbeBall* best = nullptr;
                float bestScore = -1e9f;
                for (const ProbeBall* p : beam.probes)
                    if (p->alive && Score(*p) > bestScore) bestScore = Score(*p), best = p;
                if (best)
                    std::fprintf(stderr,
                                 "  frame %d %s: %zu probes, best %.2f at (%.2f, %.2f) passed %u\n",
                                 frame, beam.entry->name.c_str(), beam.probes.size(), bestScore,
                                 Local(*best).x, Local(*best).y, best->passed);
            }

        world_.Step();

        // Beams of firing lasers: a probe dies when the beam meets it before anything else.
        for (const LaserRaycast* laser : lasers_) {
            Vector2 origin, direction;
            float drawn = 0.0f;
            if (!BeamOf(*laser, origin, direction, drawn)) continue;
            RaycastHit2D hit;
            const int mask = Physics2D::kDefaultRaycastLayers & ~(1 << LevelSearch::kProbeLayer) &
                             ~(1 << LevelSearch::kSensorLayer);
            const float reach = Physics2D::Raycast(origin, direction, kStageWidth, mask, hit)
                                    ? hit.distance
                                    : kStageWidth;
            std::vector<ProbeBall*> all;
            for (EntryBeam& beam : beams)
                for (ProbeBall* p : beam.probes) {
                    all.push_back(p);
                    all.insert(all.end(), p->shadows.begin(), p->shadows.end());
                }
            for (ProbeBall* p : all) {
                if (!p->alive || p->through) continue;
                const float d =
                    RayMeetsCircle(origin, direction, p->transform().position().XY(), kBallRadius);
                if (d >= 0.0f && d <= reach) p->alive = false;
                // Within the margin of the beam as far as it reaches.
                if (settings_.clearance > 0.0f &&
                    SegmentDistance(p->transform().position().XY(), origin,
                                    origin + direction * std::min(reach, drawn)) <
                        kBallRadius + settings_.clearance)
                    p->alive = false;
            }
        }

        // Within the margin of anything deadly: as good as touching it.
        if (settings_.clearance > 0.0f) {
            std::vector<WorldShape> shapes;
            WorldShape shape;
            for (const Collider2D* c : deadly_)
                if (Deadly(*c) && WorldShape::Of(*c, shape)) shapes.push_back(shape);
            for (EntryBeam& beam : beams)
                for (ProbeBall* leader : beam.probes) {
                    auto check = [&](ProbeBall& p) {
                        if (!p.alive || p.through) return;
                        const Vector2 at = p.transform().position().XY();
                        for (const WorldShape& w : shapes)
                            if (std::abs(w.center.y - at.y) < 8.0f &&
                                w.Distance(at) - kBallRadius < settings_.clearance) {
                                p.alive = false;
                                return;
                            }
                    };
                    check(*leader);
                    for (ProbeBall* sh : leader->shadows) check(*sh);
                }
        }

        for (EntryBeam& beam : beams) {
            if (beam.finished || !beam.started) continue;
            for (ProbeBall* p : beam.probes) {
                auto leave = [this](ProbeBall& q) {
                    if (q.alive && q.passed == allHoops_ && Local(q).y < lowest_.y)
                        q.through = true;
                };
                leave(*p);
                for (ProbeBall* s : p->shadows) leave(*s);
                if (p->through && Holds(*p) &&
                    std::all_of(p->shadows.begin(), p->shadows.end(),
                                [](const ProbeBall* s) { return s->through; }) &&
                    static_cast<int>(beam.solutions.size()) < settings_.candidates) {
                    beam.solutions.push_back(p->lastTap);
                    p->alive = false;
                    p->through = false;
                    if (beam.firstSolvedFrame < 0) beam.firstSolvedFrame = frame;
                }
            }
            const bool enough = static_cast<int>(beam.solutions.size()) >= settings_.candidates;
            const bool waitedLongEnough =
                beam.firstSolvedFrame >= 0 && frame - beam.firstSolvedFrame > 40;
            const bool outOfTime = frame - beam.entry->startFrame > settings_.horizonFrames;
            const bool noneLeft = std::none_of(beam.probes.begin(), beam.probes.end(),
                                               [](const ProbeBall* p) { return Holds(*p); });
            if (enough || waitedLongEnough || outOfTime ||
                (beam.firstSolvedFrame >= 0 && noneLeft)) {
                if (outOfTime && beam.solutions.empty())
                    beam.result->failure = "no candidate got through in time";
                beam.finished = true;
                for (ProbeBall* p : beam.probes) Give(*p);
                beam.probes.clear();
            }
        }
    }
    std::vector<std::vector<int>> solutions;
    for (const EntryBeam& beam : beams) {
        std::vector<int> list;
        for (int last : beam.solutions) list.push_back(last);
        solutions.push_back(list);
    }
    return solutions;
}

}  // namespace

void LevelSearch::SetLayerRules() {
    for (int layer = 0; layer < 32; ++layer)
        Physics2D::IgnoreLayerCollision(kProbeLayer, layer,
                                        layer == kProbeLayer || layer == kInteractiveLayer);
    // The sensors' rule comes last: it also keeps each probe's body out of the other probes'
    // sensors, which it would otherwise overlap all the time in a crowded beam.
    for (int layer = 0; layer < 32; ++layer)
        Physics2D::IgnoreLayerCollision(kSensorLayer, layer, layer != kInteractiveLayer);
}

LevelSearch::LevelSearch(const ObjectTemplate& segment, Settings settings)
    : segment_(segment), settings_(settings) {}

bool LevelSearch::NeedsCopies(const GameObject& root) {
    return HasInteractivePieces(root);
}

float LevelSearch::BallRadius() {
    return kBallRadius;
}

std::vector<EntryResult> LevelSearch::Run(
    bool mirrored, const std::vector<Entry>& entries,
    const std::function<bool(const Entry&, EntryResult&)>& accept) const {
    bool interactive = false;
    {
        SegmentWorld probe(segment_, mirrored);
        interactive = HasInteractivePieces(probe.root());
    }
    LevelSearch::Settings settings = settings_;
    if (interactive) settings.beamWidth = std::min(settings_.beamWidth, kInteractiveBeam);
    // Shadows share the copies of a still segment. Where the ball can push bodies, every probe
    // needs a copy of its own and shadows would triple them: there the replay alone checks the
    // entries to either side.
    if (interactive) settings.spread = 0.0f;
    const int bundle = settings.spread > 0.0f ? 3 : 1;
    const int copies = interactive ? (2 * settings.beamWidth + 4) * bundle : bundle;
    std::vector<EntryResult> results(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) results[i].entry = entries[i];

    // Why the last candidate's replay went wrong, for the report.
    std::vector<std::string> lastDrift(entries.size());
    // A replay that holds still has to satisfy `accept` before it counts.
    auto holds = [&](size_t i, const std::vector<int>& taps) {
        EntryResult scratch;
        scratch.entry = entries[i];
        if (!Replay(mirrored, entries[i], taps, scratch)) {
            lastDrift[i] = scratch.failure;
            return false;
        }
        if (accept && !accept(entries[i], scratch)) {
            results[i].failure = scratch.failure;
            return false;
        }
        results[i] = std::move(scratch);
        return true;
    };
    auto replayAll = [&](size_t i, const std::vector<TapRecord>& records,
                         const std::vector<int>& solutions) {
        EntryResult& result = results[i];
        if (solutions.empty()) {
            if (result.failure.empty()) result.failure = "no candidate got through";
            return;
        }
        for (int last : solutions)
            if (holds(i, TapsOf(records, last, entries[i].startFrame))) return;
        // A probe that branched off another starts its contacts afresh, so a tight solution can
        // drift in the replay: nudge single taps of the first candidates, latest taps first.
        int tries = 0;
        for (size_t c = 0; c < solutions.size() && c < 3; ++c) {
            const std::vector<int> base = TapsOf(records, solutions[c], entries[i].startFrame);
            for (size_t k = base.size(); k-- > 0;)
                for (int delta : {1, -1, 2, -2, 3, -3}) {
                    std::vector<int> taps = base;
                    taps[k] += delta;
                    if (taps[k] < 0 ||
                        (k > 0 && taps[k] - taps[k - 1] < settings_.minTapGapFrames) ||
                        (k + 1 < taps.size() && taps[k + 1] - taps[k] < settings_.minTapGapFrames))
                        continue;
                    if (++tries > kRepairTries) break;
                    if (holds(i, taps)) return;
                }
        }
        // Still drifting: go back a little before the replay went wrong and search on from the
        // very state the game's ball was in there, a few times over.
        std::vector<int> best = TapsOf(records, solutions.front(), entries[i].startFrame);
        for (int round = 0; round < kResumeRounds; ++round) {
            std::vector<Checkpoint> checkpoints;
            int end = 0;
            EntryResult scratch;
            if (Replay(mirrored, entries[i], best, scratch, &checkpoints, &end)) {
                if (holds(i, best)) return;
                break;
            }
            const Checkpoint* from = nullptr;
            for (const Checkpoint& c : checkpoints)
                if (c.frame <= end - kResumeBack) from = &c;
            if (!from) break;
            Entry resumed = entries[i];
            resumed.startFrame = from->frame;
            resumed.position = from->position;
            resumed.velocity = from->velocity;
            resumed.hopSide = from->hopSide;
            resumed.revive = false;
            resumed.resume = from;
            SearchRun run(segment_, mirrored, copies, interactive, settings);
            std::vector<EntryBeam> beams(1);
            EntryResult ignored;
            beams[0].entry = &resumed;
            beams[0].result = &ignored;
            const auto found = run.Go(beams)[0];
            if (found.empty()) break;
            for (int last : found)
                if (holds(i, TapsOf(run.records(), last, entries[i].startFrame))) return;
            best = TapsOf(run.records(), found.front(), entries[i].startFrame);
        }
        if (result.failure.empty())
            result.failure = "candidates found, but none held in a replay with the game's ball (" +
                             lastDrift[i] + ")";
    };

    // Entries run one after another in worlds of their own: the world's contact bookkeeping
    // grows with the number of probes in it. When the ball can push bodies, each probe plays in
    // a copy of its own; otherwise all probes of the entry share one copy.
    for (size_t i = 0; i < entries.size(); ++i) {
        SearchRun run(segment_, mirrored, copies, interactive, settings);
        std::vector<EntryBeam> beams(1);
        beams[0].entry = &entries[i];
        beams[0].result = &results[i];
        const auto solutions = run.Go(beams);
        replayAll(i, run.records(), solutions[0]);
    }
    return results;
}

bool LevelSearch::Replay(bool mirrored, const Entry& entry, const std::vector<int>& taps,
                         EntryResult& result, std::vector<Checkpoint>* checkpoints,
                         int* endFrame) const {
    SegmentWorld world(segment_, mirrored);
    GameObject& object = world.scene().CreateObject("Ball");
    object.SetTag(std::string(Tag::Player));
    auto& ball = object.AddComponent<PlayerController>();
    BuildBallBody(object, ball.rigid2D, ball.col2D);
    object.transform().SetPosition({60.0f, 60.0f, 0.0f});

    std::vector<Collider2D*> colliders;
    world.root().GetComponentsInChildren(colliders, true);
    std::vector<LaserRaycast*> lasers;
    world.root().GetComponentsInChildren(lasers, true);
    const Vector2 lowest = world.lowest();
    const int last = taps.empty() ? 0 : taps.back();
    const int limit = entry.startFrame + std::max(last, 0) + settings_.horizonFrames / 2;
    const bool trace = std::getenv("HOOPFALL_LEVELS_TRACE") != nullptr;

    float clearance = std::numeric_limits<float>::max();
    std::vector<Vector2> path;
    const CopyState bodies = CollectCopyState(world.first());
    bool exited = false;
    ExitState exit;
    size_t next = 0;
    auto allPopped = [&world] {
        return std::none_of(world.hoops().begin(), world.hoops().end(),
                            [](const Basket* h) { return h->gameObject().activeSelf(); });
    };
    for (int frame = 0; frame < limit; ++frame) {
        if (endFrame) *endFrame = frame;
        if (checkpoints && frame > entry.startFrame && (frame - entry.startFrame) % 12 == 0) {
            Checkpoint c;
            c.frame = frame;
            c.position = object.transform().position().XY();
            c.velocity = ball.rigid2D->velocity();
            c.angularVelocity = ball.rigid2D->angularVelocity();
            c.gravityScale = ball.rigid2D->gravityScale();
            c.hopSide = ball.hopSide;
            for (size_t h = 0; h < world.hoops().size(); ++h)
                if (!world.hoops()[h]->gameObject().activeSelf()) c.passed |= 1u << h;
            c.hitTop = ball.hitTop;
            c.hitBot = ball.hitBot;
            for (size_t k = 0; k < next; ++k) c.taps.push_back(entry.startFrame + taps[k]);
            c.bodies = Capture(bodies, world.first().origin);
            checkpoints->push_back(std::move(c));
        }
        if (frame == entry.startFrame) {
            object.transform().SetPosition({entry.position.x, entry.position.y, 0.0f});
            ball.rigid2D->SetVelocity(entry.velocity);
            ball.rigid2D->SetAngularVelocity(entry.angularVelocity);
            ball.rigid2D->SetGravityScale(entry.revive ? 0.0f : ball.gravityScale);
            ball.hopSide = entry.hopSide;
            ball.State = PlayerState::Active;
            if (const Checkpoint* c = entry.resume) {
                // Going on from a moment of play: the hoops passed by then are gone.
                ball.rigid2D->SetAngularVelocity(c->angularVelocity);
                ball.rigid2D->SetGravityScale(c->gravityScale);
                ball.hitTop = c->hitTop;
                ball.hitBot = c->hitBot;
                for (size_t h = 0; h < world.hoops().size(); ++h)
                    if ((c->passed >> h) & 1u) world.hoops()[h]->Pop();
            }
            // The walls ride with the camera, and the camera with the ball.
            world.FollowWalls(object.transform());
        }
        // A tap lands at the start of its frame, before the frame's physics.
        while (next < taps.size() && entry.startFrame + taps[next] == frame) {
            ball.Hop();
            ++next;
        }
        world.Step();
        if (frame < entry.startFrame) continue;
        if (trace && (frame - entry.startFrame) % 10 == 0)
            std::fprintf(stderr,
                         "    replay %s frame %d at (%.3f, %.3f) v (%.3f, %.3f) top %d bot %d %s\n",
                         entry.name.c_str(), frame - entry.startFrame,
                         object.transform().position().x, object.transform().position().y,
                         ball.rigid2D->velocity().x, ball.rigid2D->velocity().y, ball.hitTop,
                         ball.hitBot, ball.State == PlayerState::Dead ? "dead" : "");
        const Vector2 at = object.transform().position().XY();
        if (ball.State == PlayerState::Dead) {
            if (trace)
                std::fprintf(stderr, "    replay %s died at frame %d (%.3f, %.3f)\n",
                             entry.name.c_str(), frame - entry.startFrame, at.x, at.y);
            result.failure = "died at (" + std::to_string(at.x).substr(0, 5) + ", " +
                             std::to_string(at.y).substr(0, 5) + ")";
            return false;
        }
        if ((frame - entry.startFrame) % 5 == 0) path.push_back(at);
        WorldShape shape;
        for (const Collider2D* c : colliders)
            if (Deadly(*c) && WorldShape::Of(*c, shape))
                clearance = std::min(clearance, shape.Distance(at) - kBallRadius);
        for (const LaserRaycast* laser : lasers) {
            Vector2 origin, direction;
            float length = 0.0f;
            if (!BeamOf(*laser, origin, direction, length)) continue;
            // The beam kills only what it meets first: it reaches as far as its first hit.
            RaycastHit2D hit;
            const float reach = Physics2D::Raycast(origin, direction, kStageWidth,
                                                   Physics2D::kDefaultRaycastLayers, hit)
                                    ? hit.distance
                                    : kStageWidth;
            clearance = std::min(
                clearance, SegmentDistance(at, origin, origin + direction * reach) - kBallRadius);
        }
        const bool popped = allPopped();
        // Where the segment below takes the ball in: its state as it comes down to the height
        // entries start at, relative to this segment's lowest point.
        if (popped && !exited && at.y < lowest.y + 0.35f) {
            exited = true;
            exit.position = at - lowest;
            exit.velocity = ball.rigid2D->velocity();
            exit.angularVelocity = ball.rigid2D->angularVelocity();
            exit.hopSide = ball.hopSide;
        }
        // Fallen out of the segment with a hoop still up: there is no way back.
        if (at.y < lowest.y - 1.0f && !(next == taps.size() && popped)) {
            result.failure = popped ? "fell out before its last tap" : "fell past a hoop";
            return false;
        }
        if (popped && at.y < lowest.y && next == taps.size()) {
            result.solved = true;
            result.failure.clear();
            result.taps = taps;
            result.frames = frame - entry.startFrame;
            result.clearance = std::max(0.0f, clearance);
            result.path = std::move(path);
            result.exit = exit;
            result.shortestGap = 0.0f;
            for (size_t k = 1; k < taps.size(); ++k) {
                const float gap =
                    static_cast<float>(taps[k] - taps[k - 1]) * SegmentWorld::kFrameSeconds;
                result.shortestGap = k == 1 ? gap : std::min(result.shortestGap, gap);
            }
            return true;
        }
    }
    result.failure = "still in the segment when time ran out";
    return false;
}

}  // namespace hoopfall::levels
