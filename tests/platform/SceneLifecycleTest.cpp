/*
 * Tests that the engine calls component callbacks, system hooks, routines and delayed calls in a
 * fixed order as scene objects are created, toggled, paused, pooled and destroyed. Probe
 * components and systems append a text entry to one shared log as they are called, and a test
 * drives whole frames or single passes and then compares the log with the expected sequence. Where
 * order is not the point, tests read counters, live counts or positions instead. The log outlives
 * each test, so it has to be emptied before the part being measured.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/EngineSystem.h"
#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/Scene.h"
#include "platform/Time.h"

using namespace hoopfall::platform;

namespace {

// Shared by all probes, so entries from components, systems and routines land in one sequence and
// their relative order can be compared.
std::vector<std::string> calls;

// Overrides every callback it can log, which also puts it in the FixedUpdate, Update and
// LateUpdate passes. The name prefix tells instances apart.
struct Recorder : Component {
    std::string name;
    explicit Recorder(std::string n) : name(std::move(n)) {}
    void Awake() override { calls.push_back(name + ":Awake"); }
    void OnEnable() override { calls.push_back(name + ":OnEnable"); }
    void Start() override { calls.push_back(name + ":Start"); }
    void FixedUpdate() override { calls.push_back(name + ":FixedUpdate"); }
    void Update() override { calls.push_back(name + ":Update"); }
    void LateUpdate() override { calls.push_back(name + ":LateUpdate"); }
    void OnDisable() override { calls.push_back(name + ":OnDisable"); }
    void OnDestroy() override { calls.push_back(name + ":OnDestroy"); }
};

struct RecordingSystem : EngineSystem {
    void PreFrame() override { calls.push_back("sys:PreFrame"); }
    void BeforeFixedStep() override { calls.push_back("sys:BeforeFixedStep"); }
    void FixedStep(float) override { calls.push_back("sys:FixedStep"); }
    void AfterFixedStep() override { calls.push_back("sys:AfterFixedStep"); }
    void Tick() override { calls.push_back("sys:Tick"); }
    void Render() override { calls.push_back("sys:Render"); }
};

// Overrides no callbacks, so only its routine's "co:" entries reach the log.
struct RoutineUser : Component {
    // Each entry is pushed right after the wait above it ends, so its place in the log shows where
    // in the frame that kind of wait resumes.
    Routine EveryPhase() {
        calls.push_back("co:start");
        co_await WaitForFixedUpdate{};
        calls.push_back("co:fixed");
        co_await WaitForNextFrame{};
        calls.push_back("co:frame");
        co_await WaitForEndOfFrame{};
        calls.push_back("co:endOfFrame");
    }
};

class SceneLifecycle : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture, and so a new engine, for each test, but the log is a global
    // and would carry over entries from the previous test.
    void SetUp() override { calls.clear(); }
    Engine engine;
};

}  // namespace

TEST_F(SceneLifecycle, FrameAndFixedStepOrder) {
    RecordingSystem system;
    engine.AddSystem(system);
    GameObject& o = engine.scene().CreateObject("o");
    o.AddComponent<Recorder>("r");
    // Adding a component to an active object wakes and enables it at once. Those two entries are
    // dropped so that the log holds the frame alone.
    calls.clear();
    // A frame of 0.02 s holds exactly one fixed step, so each fixed-step entry is expected once.
    engine.RunFrame(0.02f);
    // Start waits for the frame and comes before the first fixed step. Within a phase the
    // components run before the matching system hook: FixedUpdate before FixedStep, Update before
    // Tick.
    std::vector<std::string> expected = {"sys:PreFrame",  "r:Start",       "sys:BeforeFixedStep",
                                         "r:FixedUpdate", "sys:FixedStep", "sys:AfterFixedStep",
                                         "r:Update",      "sys:Tick",      "r:LateUpdate",
                                         "sys:Render"};
    EXPECT_EQ(calls, expected);
}

// A system that names its hooks gets those alone, one that does not gets every hook, and both
// keep the order they were added in.
TEST_F(SceneLifecycle, SystemsGetTheHooksTheyHaveInTheOrderAdded) {
    struct Stepper : EngineSystem {
        void FixedStep(float) override { calls.push_back("stepper:FixedStep"); }
        void Tick() override { calls.push_back("stepper:Tick"); }
        // The hook mask is worked out from the type passed in, so a system has to name its own
        // class here. RecordingSystem leaves hooks() alone and receives every hook.
        std::uint8_t hooks() const override { return HooksOf<Stepper>(); }
    };
    // Overrides inherited from a base count as the type's own.
    struct LoudStepper : Stepper {
        void Render() override { calls.push_back("loud:Render"); }
        // Has to be overridden again. The inherited version would report Stepper's mask, which
        // lacks Render, and "loud:Render" would not be expected in the log.
        std::uint8_t hooks() const override { return HooksOf<LoudStepper>(); }
    };
    // Each hook owns the bit whose position is its enum value, so a mask is the OR of the hooks
    // that a type overrides.
    auto bit = [](EngineHook hook) { return 1 << static_cast<int>(hook); };
    EXPECT_EQ(EngineSystem::HooksOf<Stepper>(), bit(EngineHook::FixedStep) | bit(EngineHook::Tick));
    EXPECT_EQ(EngineSystem::HooksOf<LoudStepper>(),
              bit(EngineHook::FixedStep) | bit(EngineHook::Tick) | bit(EngineHook::Render));
    Stepper stepper;
    RecordingSystem all;
    LoudStepper loud;
    engine.AddSystem(stepper);
    engine.AddSystem(all);
    engine.AddSystem(loud);
    calls.clear();
    engine.RunFrame(0.02f);
    // The third system inherits Stepper's bodies and logs under the same "stepper:" prefix. In
    // each pair of those entries the first comes from stepper and the second from loud, with the
    // middle system's entry between them showing the order of adding.
    const std::vector<std::string> expected = {
        "sys:PreFrame",      "sys:BeforeFixedStep", "stepper:FixedStep", "sys:FixedStep",
        "stepper:FixedStep", "sys:AfterFixedStep",  "stepper:Tick",      "sys:Tick",
        "stepper:Tick",      "sys:Render",          "loud:Render"};
    EXPECT_EQ(calls, expected);
}

TEST_F(SceneLifecycle, RoutineWaitsResumeAtTheirPointsOfTheFrame) {
    RecordingSystem system;
    engine.AddSystem(system);
    GameObject& o = engine.scene().CreateObject("o");
    auto& user = o.AddComponent<RoutineUser>();
    user.StartRoutine("Co", user.EveryPhase());
    EXPECT_EQ(calls, std::vector<std::string>{"co:start"});  // runs at once up to its first wait
    calls.clear();
    engine.RunFrame(0.02f);
    engine.RunFrame(0.02f);
    // The fixed wait ends in the first frame, after BeforeFixedStep and before FixedStep. The
    // next-frame wait begun there is not met by the same frame's update; it ends in the second
    // frame just before Tick. The end-of-frame wait then resumes after Render.
    std::vector<std::string> expected = {
        "sys:PreFrame",  "sys:BeforeFixedStep", "co:fixed",
        "sys:FixedStep", "sys:AfterFixedStep",  "sys:Tick",
        "sys:Render",    "sys:PreFrame",        "sys:BeforeFixedStep",
        "sys:FixedStep", "sys:AfterFixedStep",  "co:frame",
        "sys:Tick",      "sys:Render",          "co:endOfFrame"};
    EXPECT_EQ(calls, expected);
}

TEST_F(SceneLifecycle, FixedStepsFollowScaledTime) {
    struct Counter : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto& counter = engine.scene().CreateObject("o").AddComponent<Counter>();
    // Sixty frames of 1/60 s make 1 s, and 1 / 0.02 gives 50 steps. Frame and step lengths don't
    // divide evenly, so leftover time must carry from frame to frame.
    for (int i = 0; i < 60; ++i) engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(counter.steps, 50);  // one second of 0.02 s steps
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 60; ++i) engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(counter.steps, 50);
    // At half speed the same sixty frames advance scaled time by 0.5 s, which adds 25 steps to the
    // 50 already counted.
    Time::SetTimeScale(0.5f);
    for (int i = 0; i < 60; ++i) engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(counter.steps, 75);
}

TEST_F(SceneLifecycle, ScaledWaitsFreezeAtTimeScaleZeroWhileRealWaitsAdvance) {
    struct Waiter : Component {
        bool scaledDone = false, realDone = false;
        Routine Scaled() {
            co_await WaitForSeconds{0.5f};
            scaledDone = true;
        }
        Routine Real() {
            co_await WaitForSecondsRealtime{0.5f};
            realDone = true;
        }
    };
    auto& w = engine.scene().CreateObject("o").AddComponent<Waiter>();
    w.StartRoutine("Scaled", w.Scaled());
    w.StartRoutine("Real", w.Real());
    Time::SetTimeScale(0.0f);
    // After 29 frames about 0.483 s of real time has passed, just short of the 0.5 s wait; the
    // next frame completes it.
    for (int i = 0; i < 29; ++i) engine.RunFrame(1.0f / 60.0f);
    EXPECT_FALSE(w.realDone);
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(w.realDone);  // exactly 30 frames of 1/60 s
    EXPECT_FALSE(w.scaledDone);
    Time::SetTimeScale(1.0f);
    // No scaled time passed while the scale was zero, so the scaled wait still needs its full 0.5
    // s, which is 30 frames.
    for (int i = 0; i < 30; ++i) engine.RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(w.scaledDone);
}

TEST_F(SceneLifecycle, RoutinesStopByNameAndWhenTheirObjectIsDeactivated) {
    struct Looper : Component {
        int ticks = 0;
        // The count goes up before the wait, so starting the routine already gives 1 and each
        // later frame adds one.
        Routine Loop() {
            for (;;) {
                ++ticks;
                co_await WaitForNextFrame{};
            }
        }
    };
    GameObject& o = engine.scene().CreateObject("o");
    auto& a = o.AddComponent<Looper>();
    auto& b = o.AddComponent<Looper>();
    a.StartRoutine("Loop", a.Loop());
    b.StartRoutine("Loop", b.Loop());
    engine.RunFrame(0.02f);
    a.StopRoutine("Loop");
    EXPECT_FALSE(a.IsRoutineRunning("Loop"));
    EXPECT_TRUE(b.IsRoutineRunning("Loop"));  // same name, other owner
    engine.RunFrame(0.02f);
    // a counted its start and one frame before it was stopped; b counted its start and two frames.
    EXPECT_EQ(a.ticks, 2);
    EXPECT_EQ(b.ticks, 3);
    o.SetActive(false);
    EXPECT_FALSE(b.IsRoutineRunning("Loop"));
    // Deactivating ended the routine for good. Activating the object again does not bring it back,
    // so the count stays at 3 until a new routine is started, which counts at once.
    o.SetActive(true);
    engine.RunFrame(0.02f);
    EXPECT_EQ(b.ticks, 3);
    b.StartRoutine("Loop", b.Loop());
    EXPECT_EQ(b.ticks, 4);
}

TEST_F(SceneLifecycle, DelayedCallsByName) {
    struct Caller : Component {
        int once = 0, repeated = 0;
    };
    auto& c = engine.scene().CreateObject("o").AddComponent<Caller>();
    c.Invoke(
        "Once", [&] { ++c.once; }, 0.1f);
    // The first number is the delay before the first call, the second the interval between calls.
    c.InvokeRepeating(
        "Repeat", [&] { ++c.repeated; }, 0.5f, 1.0f);
    EXPECT_TRUE(c.IsInvoking("Repeat"));
    for (int i = 0; i < 60 * 3; ++i) engine.RunFrame(1.0f / 60.0f);  // calls at 0.5, 1.5, 2.5
    EXPECT_EQ(c.once, 1);
    EXPECT_EQ(c.repeated, 3);
    // A one-time call no longer counts as pending once it has run, whereas a repeating one stays
    // pending until it is cancelled.
    EXPECT_FALSE(c.IsInvoking("Once"));
    c.CancelInvoke("Repeat");
    // Another second of frames passes 3.5 s, when a fourth call would have been due without the
    // cancel.
    for (int i = 0; i < 60; ++i) engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(c.repeated, 3);
}

TEST_F(SceneLifecycle, ActivationWakesAComponentOnceAndTogglesEnableDisable) {
    GameObject& parent = engine.scene().CreateObject("parent");
    parent.SetActive(false);
    GameObject& child = engine.scene().CreateObject("child", &parent.transform());
    child.AddComponent<Recorder>("c");
    EXPECT_TRUE(calls.empty());  // nothing wakes under an inactive parent
    parent.SetActive(true);
    parent.SetActive(false);
    parent.SetActive(true);
    // A frame of zero length runs no fixed step, so no FixedUpdate is expected, yet Start, Update
    // and LateUpdate still happen. Start was held back through all the toggling above, so
    // OnDisable can come before Start.
    engine.RunFrame(0.0f);
    std::vector<std::string> expected = {"c:Awake", "c:OnEnable", "c:OnDisable", "c:OnEnable",
                                         "c:Start", "c:Update",   "c:LateUpdate"};
    EXPECT_EQ(calls, expected);
    calls.clear();
    // Destroy is deferred: the child still gets Update and LateUpdate in the next frame, and only
    // then OnDisable and OnDestroy. Destroying a parent takes its children along.
    engine.scene().Destroy(parent);
    engine.RunFrame(0.0f);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"c:Update", "c:LateUpdate", "c:OnDisable", "c:OnDestroy"}));
    EXPECT_EQ(engine.scene().FindObject("parent"), nullptr);
}

TEST_F(SceneLifecycle, PoolReusesObjectsWithEnableAndDisable) {
    ObjectPool pool(engine.scene());
    ObjectTemplate recipe("Thing", [](GameObject& root) { root.AddComponent<Recorder>("t"); });
    // One copy is built ahead of time and kept inactive, so its component has not been woken yet.
    pool.CreatePool(recipe, 1);
    EXPECT_TRUE(calls.empty());
    GameObject& parent = engine.scene().CreateObject("parent");
    GameObject* first = pool.Spawn("Thing", &parent.transform());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_EQ(first->transform().parent(), &parent.transform());
    pool.Recycle(*first);
    EXPECT_FALSE(first->activeSelf());
    // The recycled copy is handed out again instead of a new one. It is only enabled again, so
    // Awake appears once in the log although the object was spawned twice.
    GameObject* second = pool.Spawn("Thing", &parent.transform());
    EXPECT_EQ(second, first);
    EXPECT_EQ(pool.extraBuilds(), 0);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"t:Awake", "t:OnEnable", "t:OnDisable", "t:OnEnable"}));
    // An unknown name yields null and builds nothing, so it does not add to the extra builds
    // checked below.
    EXPECT_EQ(pool.Spawn("Missing", nullptr), nullptr);
    pool.Spawn("Thing", nullptr);
    EXPECT_EQ(pool.extraBuilds(), 1);  // an empty pool builds one more copy
}

namespace {

/// Records its name when the watched phase reaches it; the middle one acts on the others first.
struct PhaseProbe : Component {
    std::string name;
    // Set to the phase under test; calls for other phases are ignored by Visit.
    FramePhase watched = FramePhase::Update;
    std::function<void()> during;
    // Logs before acting, so a probe that disables or pauses itself still appears in the current
    // pass.
    void Visit(FramePhase phase) {
        if (phase != watched) return;
        calls.push_back(name);
        // The action is moved out and cleared before it runs, so it happens in the first pass only
        // and the second shows the settled result.
        if (auto act = std::exchange(during, nullptr)) act();
    }
    void FixedUpdate() override { Visit(FramePhase::FixedUpdate); }
    void Update() override { Visit(FramePhase::Update); }
    void LateUpdate() override { Visit(FramePhase::LateUpdate); }
};

// Runs one phase on its own instead of a whole frame. Starts come first, as in a frame, so a
// component added during the previous pass is started and can take part in this one.
void RunPass(Scene& scene, FramePhase phase) {
    scene.RunStarts();
    switch (phase) {
        case FramePhase::FixedUpdate:
            scene.RunFixedUpdate();
            break;
        case FramePhase::Update:
            scene.RunUpdate();
            break;
        case FramePhase::LateUpdate:
            scene.RunLateUpdate();
            break;
    }
}

}  // namespace

// Three probes a, b, c added in that order; b changes the scene during a pass. The rule is the
// same for every phase: what is live and started when the pass reaches it runs.
TEST_F(SceneLifecycle, ComponentsThatChangeDuringAPassFollowOneRuleInEveryPhase) {
    using Names = std::vector<std::string>;
    // One scenario: an optional change made before the first pass, the change b makes while that
    // pass is at it, and the names expected in that pass and in the next.
    struct Case {
        const char* what;
        std::function<void(std::array<PhaseProbe*, 3>&)> before;
        std::function<void(Scene&, std::array<PhaseProbe*, 3>&)> during;
        Names thisPass;
        Names nextPass;
    };
    // "Ahead" means c, which the pass has not reached when b acts, and "behind" means a, which it
    // has already gone by. In "enable behind", a comes back too late for the current pass, giving
    // b, c, and then a, b, c in the next.
    const Case cases[] = {
        {"disable ahead",
         nullptr,
         [](Scene&, auto& p) { p[2]->SetEnabled(false); },
         {"a", "b"},
         {"a", "b"}},
        {"enable ahead",
         [](auto& p) { p[2]->SetEnabled(false); },
         [](Scene&, auto& p) { p[2]->SetEnabled(true); },
         {"a", "b", "c"},
         {"a", "b", "c"}},
        {"enable behind",
         [](auto& p) { p[0]->SetEnabled(false); },
         [](Scene&, auto& p) { p[0]->SetEnabled(true); },
         {"b", "c"},
         {"a", "b", "c"}},
        {"disable itself",
         nullptr,
         [](Scene&, auto& p) { p[1]->SetEnabled(false); },
         {"a", "b", "c"},
         {"a", "c"}},
        {"deactivate behind",
         nullptr,
         [](Scene&, auto& p) { p[0]->gameObject().SetActive(false); },
         {"a", "b", "c"},
         {"b", "c"}},
        {"destroy ahead",
         nullptr,
         [](Scene& s, auto& p) { s.DestroyImmediate(p[2]->gameObject()); },
         {"a", "b"},
         {"a", "b"}},
        {"pause ahead",
         nullptr,
         [](Scene&, auto& p) { p[2]->SetPhasePaused(p[2]->watched, true); },
         {"a", "b"},
         {"a", "b"}},
        {"resume ahead",
         [](auto& p) { p[2]->SetPhasePaused(p[2]->watched, true); },
         [](Scene&, auto& p) { p[2]->SetPhasePaused(p[2]->watched, false); },
         {"a", "b", "c"},
         {"a", "b", "c"}},
        {"resume behind",
         [](auto& p) { p[0]->SetPhasePaused(p[0]->watched, true); },
         [](Scene&, auto& p) { p[0]->SetPhasePaused(p[0]->watched, false); },
         {"b", "c"},
         {"a", "b", "c"}},
        {"pause itself",
         nullptr,
         [](Scene&, auto& p) { p[1]->SetPhasePaused(p[1]->watched, true); },
         {"a", "b", "c"},
         {"a", "c"}},
        {"add ahead",
         nullptr,
         [](Scene& s, auto& p) {
             // The new probe is live but not yet started, so the current pass skips it and the
             // next one runs it last. It must watch the tested phase too, since the default is
             // Update and Visit would otherwise log nothing in the other two.
             auto& added = s.CreateObject("d").AddComponent<PhaseProbe>();
             added.name = "d";
             added.watched = p[0]->watched;
         },
         {"a", "b", "c"},
         {"a", "b", "c", "d"}},
    };
    for (FramePhase phase : {FramePhase::FixedUpdate, FramePhase::Update, FramePhase::LateUpdate}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " in phase " +
                         std::to_string(static_cast<int>(phase)));
            // A new engine for each combination keeps objects changed or destroyed by one case out
            // of the next.
            Engine local;
            Scene& scene = local.scene();
            std::array<PhaseProbe*, 3> probes{};
            for (size_t i = 0; i < probes.size(); ++i) {
                // Each probe sits on its own object, so deactivating or destroying an object
                // affects that one probe.
                probes[i] = &scene.CreateObject("o").AddComponent<PhaseProbe>();
                probes[i]->name = std::string(1, static_cast<char>('a' + i));
                probes[i]->watched = phase;
            }
            // The probes are started before a case may disable one. In "enable ahead", c can run
            // in the very pass that enables it only because it has already started.
            scene.RunStarts();
            if (c.before) c.before(probes);
            // Captures by reference, which holds because both passes finish within this iteration.
            // After "destroy ahead" the last pointer in the array must not be used again.
            probes[1]->during = [&] { c.during(scene, probes); };
            calls.clear();
            RunPass(scene, phase);
            EXPECT_EQ(calls, c.thisPass);
            calls.clear();
            RunPass(scene, phase);
            EXPECT_EQ(calls, c.nextPass);
        }
    }
}

TEST_F(SceneLifecycle, APassWalksOnlyTheLiveComponentsThatOverrideIt) {
    // The empty body still counts: overriding Update is what puts a component in the pass,
    // whatever the override does. Idle overrides nothing and is in no pass.
    struct Mover : Component {
        void Update() override {}
    };
    struct Idle : Component {};
    Scene& scene = engine.scene();
    GameObject& o = scene.CreateObject("o");
    Mover& mover = o.AddComponent<Mover>();
    o.AddComponent<Idle>();
    o.AddComponent<Recorder>("r");
    // Mover and Recorder make two for Update, while only Recorder overrides the other phases.
    // Components are counted here before any Start has run.
    EXPECT_EQ(scene.liveCount(FramePhase::Update), 2);
    EXPECT_EQ(scene.liveCount(FramePhase::LateUpdate), 1);
    EXPECT_EQ(scene.liveCount(FramePhase::FixedUpdate), 1);
    mover.SetEnabled(false);
    EXPECT_EQ(scene.liveCount(FramePhase::Update), 1);
    o.SetActive(false);
    EXPECT_EQ(scene.liveCount(FramePhase::Update), 0);
    // Only Recorder returns. Mover's own disabled state survives the object being switched off and
    // on.
    o.SetActive(true);
    EXPECT_EQ(scene.liveCount(FramePhase::Update), 1);
    scene.DestroyImmediate(o);
    EXPECT_EQ(scene.liveCount(FramePhase::Update), 0);
    EXPECT_EQ(scene.liveCount(FramePhase::LateUpdate), 0);
}

// A paused callback leaves its pass until it is put back, however often its component is
// disabled or its object deactivated meanwhile; the other phases go on.
TEST_F(SceneLifecycle, APausedCallbackStaysOutOfItsPassUntilPutBack) {
    Scene& scene = engine.scene();
    GameObject& o = scene.CreateObject("o");
    Recorder& r = o.AddComponent<Recorder>("r");
    // The passes below are run directly, without a frame to start the component first, and an
    // unstarted one would be skipped.
    scene.RunStarts();
    r.SetPhasePaused(FramePhase::Update, true);
    EXPECT_EQ(scene.liveCount(FramePhase::Update), 0);
    EXPECT_EQ(scene.liveCount(FramePhase::LateUpdate), 1);
    // Enabling and activating both put a component back in its passes, so these toggles check that
    // the pause is remembered separately.
    r.SetEnabled(false);
    r.SetEnabled(true);
    o.SetActive(false);
    o.SetActive(true);
    calls.clear();
    scene.RunUpdate();
    scene.RunLateUpdate();
    EXPECT_EQ(calls, std::vector<std::string>{"r:LateUpdate"});
    o.SetActive(false);
    // Lifting the pause on an inactive object must not put the callback back yet; it returns when
    // the object is activated.
    r.SetPhasePaused(FramePhase::Update, false);
    EXPECT_EQ(scene.liveCount(FramePhase::Update), 0);
    o.SetActive(true);
    calls.clear();
    scene.RunUpdate();
    EXPECT_EQ(calls, std::vector<std::string>{"r:Update"});
}

TEST(TransformHierarchy, MirroredParentMapsChildPoints) {
    Engine engine;
    GameObject& parent = engine.scene().CreateObject("p");
    GameObject& child = engine.scene().CreateObject("c", &parent.transform());
    parent.transform().SetLocalPosition({1, 2, 0});
    parent.transform().SetLocalScale({-1, 1, 1});
    child.transform().SetLocalPosition({0.5f, 0, 0});
    // World x is the parent's position plus the scaled local offset: 1 + (-1 * 0.5) = 0.5.
    EXPECT_FLOAT_EQ(child.transform().position().x, 0.5f);
    EXPECT_FLOAT_EQ(child.transform().lossyScale().x, -1.0f);
    // Setting a world position goes through the inverse of the parent's transform: x is (3 - 1) /
    // -1 = -2 and y is (3 - 2) / 1 = 1.
    child.transform().SetPosition({3, 3, 0});
    EXPECT_FLOAT_EQ(child.transform().localPosition().x, -2.0f);
    EXPECT_FLOAT_EQ(child.transform().localPosition().y, 1.0f);
    EXPECT_EQ(parent.transform().Find("c"), &child.transform());
    // The scene lookup takes a slash-separated path starting at the root object, while Find above
    // takes a name relative to the transform.
    EXPECT_EQ(engine.scene().FindObject("p/c"), &child);
}
