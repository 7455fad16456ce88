#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

using namespace hoopfall::platform;

namespace {

std::vector<std::string> calls;

struct Recorder : Component {
    std::string tag;
    explicit Recorder(std::string t) : tag(std::move(t)) {}
    void Awake() override { calls.push_back(tag + ":Awake"); }
    void OnEnable() override { calls.push_back(tag + ":OnEnable"); }
    void Start() override { calls.push_back(tag + ":Start"); }
    void FixedUpdate() override { calls.push_back(tag + ":FixedUpdate"); }
    void Update() override { calls.push_back(tag + ":Update"); }
    void LateUpdate() override { calls.push_back(tag + ":LateUpdate"); }
    void OnDisable() override { calls.push_back(tag + ":OnDisable"); }
    void OnDestroy() override { calls.push_back(tag + ":OnDestroy"); }
};

}  // namespace

TEST(SceneLifecycle, CallbacksRunInFrameOrder) {
    calls.clear();
    Engine engine;
    GameObject& o = engine.scene().CreateObject("o");
    o.AddComponent<Recorder>("r");
    engine.RunFrame(0.02f);
    std::vector<std::string> expected = {"r:Awake", "r:OnEnable", "r:Start", "r:FixedUpdate", "r:Update",
                                         "r:LateUpdate"};
    EXPECT_EQ(calls, expected);
}
