#include "app/GameApp.h"

#include <filesystem>
#include <random>

#include "app/GameScene.h"
#include "art/GameArt.h"
#include "art/GameSounds.h"
#include "headless/StateSnapshot.h"
#include "platform/AudioSystem.h"
#include "platform/Canvas.h"
#include "platform/ContentError.h"
#include "platform/DataFolder.h"
#include "platform/DesktopUrlOpener.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Input.h"
#include "platform/LocalAdsSdk.h"
#include "platform/LocalAttributionSdk.h"
#include "platform/LocalAttributionStart.h"
#include "platform/LocalPushMessaging.h"
#include "platform/LocalRemoteConfig.h"
#include "platform/LocalSocialSdk.h"
#include "platform/Log.h"
#include "platform/MainLoop.h"
#include "platform/ObjectPool.h"
#include "platform/Physics2D.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/RecordingUrlOpener.h"
#include "platform/Renderer.h"
#include "platform/ServiceCallQueue.h"
#include "platform/TweenManager.h"
#include "stage/StageManager.h"
#ifdef __EMSCRIPTEN__
#include "platform/WebRemoteConfig.h"
#endif

namespace hoopfall {

using namespace platform;

namespace {
constexpr std::uint32_t kHeadlessSeed = 20261223u;
}

GameApp::GameApp(GameOptions options) : options_(std::move(options)), driver_(*this) {}

GameApp::~GameApp() {
    Shutdown();
}

bool GameApp::Start(std::string& error) {
    Log::Clear();
    Input::Reset();
    const bool headless = options_.headless;

    // The window (or offscreen surface) first: it fixes the screen size the camera is fitted to.
    renderer_ = headless
                    ? Renderer::CreateHeadless(options_.screenWidth, options_.screenHeight)
                    : (options_.screenGiven
                           ? Renderer::CreateWindowed(options_.screenWidth, options_.screenHeight)
                           : Renderer::CreateWindowed());
    if (!renderer_) {
        error = headless ? "cannot make the offscreen surface" : "cannot open the game window";
        return false;
    }

    if (options_.seed)
        Random::InitState(*options_.seed);
    else
        Random::InitState(headless ? kHeadlessSeed : std::random_device{}());

    // The save: the player's own folder, or a fresh one for headless runs.
    std::error_code ec;
    std::filesystem::path folder = !options_.dataDir.empty() ? DataFolder::Resolve(options_.dataDir)
                                   : headless                ? DataFolder::MakeTemporary()
                                                             : DataFolder::Resolve();
    dataFolder_ = folder.string();
    PlayerPrefs::OpenFile(folder / "prefs.db");
    if (!options_.prefs.empty()) {
        for (const auto& [key, value] : options_.prefs) {
            if (const int* number = std::get_if<int>(&value))
                PlayerPrefs::SetInt(key, *number);
            else
                PlayerPrefs::SetString(key, std::get<std::string>(value));
        }
        PlayerPrefs::Save();
    }

    engine_ = std::make_unique<Engine>();
    Scene& scene = engine_->scene();
    const LocalAdsSdk::Behaviour adsBehaviour =
        options_.ads == "reward"  ? LocalAdsSdk::Behaviour::WatchToEnd
        : options_.ads == "close" ? LocalAdsSdk::Behaviour::CloseEarly
        : options_.ads == "none"  ? LocalAdsSdk::Behaviour::NothingLoaded
        : headless                ? LocalAdsSdk::Behaviour::WatchToEnd
                                  : LocalAdsSdk::Behaviour::Interactive;
    adsSdk_ = std::make_unique<LocalAdsSdk>(adsBehaviour);
    attribution_ = std::make_unique<LocalAttributionSdk>();
    social_ = std::make_unique<LocalSocialSdk>();
    const LocalServiceBehaviour servicesBehaviour =
        options_.services == "fail"       ? LocalServiceBehaviour::Fail
        : options_.services == "throttle" ? LocalServiceBehaviour::Throttle
                                          : LocalServiceBehaviour::Succeed;
    serviceCalls_ = std::make_unique<ServiceCallQueue>();
#ifdef __EMSCRIPTEN__
    // The page's own server answers for real; the stand-in serves the desktop and the tests.
    remoteConfig_ = std::make_unique<WebRemoteConfig>("remote-config.json");
#else
    remoteConfig_ = std::make_unique<LocalRemoteConfig>(*serviceCalls_, servicesBehaviour);
#endif
    messaging_ = std::make_unique<LocalPushMessaging>(*serviceCalls_, servicesBehaviour);
    attributionStart_ = std::make_unique<LocalAttributionStart>(servicesBehaviour);
    pool_ = std::make_unique<ObjectPool>(scene);
    events_ = std::make_unique<EventSystem>(scene);
    physics_ = std::make_unique<Physics2D>(scene);
    tweens_ = std::make_unique<TweenManager>(scene);
    audio_ = std::make_unique<AudioSystem>(headless ? AudioSystem::Backend::Headless
                                                    : AudioSystem::Backend::Mixer);
    // Input first, then the video that covers the game, then the UI that routes what is left.
    // Headless runs draw only the frame they save, so long runs stay fast.
    if (!headless) engine_->AddSystem(*renderer_);
    engine_->AddSystem(*adsSdk_);
    engine_->AddSystem(*serviceCalls_);
    engine_->AddSystem(*events_);
    engine_->AddSystem(*physics_);
    engine_->AddSystem(*tweens_);
    engine_->AddSystem(*audio_);

    if (headless)
        urlOpener_ = std::make_unique<RecordingUrlOpener>();
    else
        urlOpener_ = std::make_unique<DesktopUrlOpener>();
    UrlOpener::SetCurrent(urlOpener_.get());

    try {
        art_ = std::make_unique<GameArt>();
        sounds_ = std::make_unique<GameSounds>();
        scene_ = std::make_unique<GameScene>(scene, options_, *art_, *sounds_);
        scene_->BuildServices({adsSdk_.get(), attribution_.get(), social_.get(),
                               remoteConfig_.get(), messaging_.get(), attributionStart_.get()});
    } catch (const ContentError& e) {
        error = e.what();
        return false;
    }
    for (Canvas* canvas : Canvas::all()) renderer_->AddLayer(*canvas);
    renderer_->AddLayer(*adsSdk_);
    renderer_->SetApplicationPauseHandler([](bool paused) {
        if (StageManager* stage = StageManager::Instance()) stage->OnApplicationPause(paused);
    });
    return true;
}

int GameApp::RunHeadless() {
    return driver_.Run();
}

int GameApp::RunWindowed() {
    MainLoop::RunWindowed(*engine_, *renderer_);
    return 0;
}

nlohmann::ordered_json GameApp::Snapshot() const {
    return StateSnapshot::Build(*this);
}

void GameApp::Shutdown() {
    if (!engine_) return;
    // A normal quit keeps everything that was set.
    PlayerPrefs::Save();
    scene_.reset();
    engine_.reset();
    pool_.reset();
    audio_.reset();
    tweens_.reset();
    physics_.reset();
    events_.reset();
    renderer_.reset();
    UrlOpener::SetCurrent(nullptr);
    PlayerPrefs::Close();
}

}  // namespace hoopfall
