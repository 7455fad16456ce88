#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameOptions.h"
#include "headless/HeadlessDriver.h"

namespace hoopfall::platform {
class AudioSystem;
class Engine;
class EventSystem;
class LocalAdsSdk;
class LocalAttributionSdk;
class LocalAttributionStart;
class LocalPushMessaging;
class RemoteConfig;
class LocalSocialSdk;
class ServiceCallQueue;
class ObjectPool;
class Physics2D;
class Renderer;
class TweenManager;
class UrlOpener;
}  // namespace hoopfall::platform

namespace hoopfall {

class GameArt;
class GameScene;
class GameSounds;

/// One launch of the game: the engine and its backends, the content, the scene, and the loops
/// that run it windowed or headless. Only one exists at a time (the managers are singletons).
class GameApp {
  public:
    explicit GameApp(GameOptions options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    /// Opens the save, makes the pictures and sounds and builds the scene. False with `error`
    /// set (one line) when the content or the save cannot be used.
    bool Start(std::string& error);
    /// Runs the window until it is closed; flushes the save on the way out.
    int RunWindowed();
    /// Runs the scripted frames, then writes the snapshot and the screenshot.
    int RunHeadless();
    /// Runs one frame of the fixed headless frame time, delivering the scripted input first.
    void Step() { driver_.Step(); }
    /// A press on the play area, delivered at the start of the next frame.
    void TapPlayArea() { driver_.TapPlayArea(); }

    /// The live state as the snapshot writes it.
    nlohmann::ordered_json Snapshot() const;

    platform::Engine& engine() { return *engine_; }
    GameScene& scene() { return *scene_; }
    const GameOptions& options() const { return options_; }
    int frame() const { return driver_.frame(); }
    platform::Renderer& renderer() { return *renderer_; }
    platform::LocalAdsSdk& adsSdk() { return *adsSdk_; }

  private:
    void Shutdown();

    GameOptions options_;
    std::string dataFolder_;
    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<platform::Renderer> renderer_;
    std::unique_ptr<platform::Physics2D> physics_;
    std::unique_ptr<platform::TweenManager> tweens_;
    std::unique_ptr<platform::AudioSystem> audio_;
    std::unique_ptr<platform::ObjectPool> pool_;
    std::unique_ptr<platform::EventSystem> events_;
    std::unique_ptr<platform::LocalAdsSdk> adsSdk_;
    std::unique_ptr<platform::LocalAttributionSdk> attribution_;
    std::unique_ptr<platform::LocalSocialSdk> social_;
    std::unique_ptr<platform::ServiceCallQueue> serviceCalls_;
    std::unique_ptr<platform::RemoteConfig> remoteConfig_;
    std::unique_ptr<platform::LocalPushMessaging> messaging_;
    std::unique_ptr<platform::LocalAttributionStart> attributionStart_;
    std::unique_ptr<platform::UrlOpener> urlOpener_;
    std::unique_ptr<GameArt> art_;
    std::unique_ptr<GameSounds> sounds_;
    std::unique_ptr<GameScene> scene_;
    HeadlessDriver driver_;
};

}  // namespace hoopfall
