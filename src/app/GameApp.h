#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "app/GameOptions.h"
#include "headless/HeadlessDriver.h"
#include "replay/RunRecording.h"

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
class ReplayFeeder;
class RunRecorder;
class MetaArt;
class UiArt;

/// One launch of the game: the engine and its backends, the content, the scene, and the loops
/// that run it windowed or headless. Only one exists at a time (the managers are singletons).
class GameApp {
  public:
    /// A launch with these options; with a recording, a replay of it (the options already
    /// carry the recording's seed, screen and settings).
    explicit GameApp(GameOptions options, std::optional<RunRecording> replay = std::nullopt);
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
    /// Presses a named control as a tap would (down, up, click), recording the press.
    void PressControl(const std::string& name);
    /// The recording a player asked to watch (empty when none): the launch ends after the frame
    /// of the request so that it can be played.
    const std::string& replayRequest() const { return replayRequest_; }
    /// The recorder of this launch (none in a replay).
    RunRecorder* recorder() { return recorder_.get(); }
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
    int RunReplayHeadless();
    /// Whether the data folder outlives the launch (a headless run's own temporary one does not),
    /// so a recording written there after a fault can be found.
    bool keepsDataFolder() const { return !options_.headless || !options_.dataDir.empty(); }
    /// Reports a fault that stopped the game, with where its recording went; the exit status.
    int Fault(const std::string& what);
    /// The file of the run just played or of the best run; empty when there is none.
    std::string RunFile(bool best) const;
    static void SetPref(const std::string& key, const std::variant<int, std::string>& value);
    /// The stand-in rewarded video's behaviour by name ("interactive" when the player decides).
    static std::string AdsName(const std::string& ads, bool headless);

    GameOptions options_;
    std::string dataFolder_;
    /// The data folder is a fresh temporary one made for this run, removed at the end.
    bool temporaryDataFolder_ = false;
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
    std::unique_ptr<UiArt> uiArt_;
    std::unique_ptr<MetaArt> metaArt_;
    std::unique_ptr<GameScene> scene_;
    std::optional<RunRecording> replay_;
    std::unique_ptr<RunRecorder> recorder_;
    std::unique_ptr<ReplayFeeder> feeder_;
    std::string replayRequest_;
    HeadlessDriver driver_;
};

}  // namespace hoopfall
