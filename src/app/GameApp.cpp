#include "app/GameApp.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <random>

#include "app/BuildIdentity.h"
#include "app/GameScene.h"
#include "art/GameArt.h"
#include "art/GameSounds.h"
#include "art/MetaArt.h"
#include "art/UiArt.h"
#include "headless/StateSnapshot.h"
#include "platform/ArtCache.h"
#include "platform/AudioSystem.h"
#include "platform/Calendar.h"
#include "platform/Canvas.h"
#include "platform/ContentError.h"
#include "platform/ContentFolder.h"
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
#include "platform/Screen.h"
#include "platform/ServiceCallQueue.h"
#include "platform/TaskGroup.h"
#include "platform/TweenManager.h"
#include "platform/Vibration.h"
#include "replay/EndState.h"
#include "replay/ReplayFeeder.h"
#include "replay/ReplayFile.h"
#include "replay/RunRecorder.h"
#include "stage/GlobalManager.h"
#include "stage/StageManager.h"
#include "ui/UIThemeCustomize.h"
#ifdef __EMSCRIPTEN__
#include "platform/WebRemoteConfig.h"
#endif

namespace hoopfall {

using namespace platform;

namespace {
constexpr std::uint32_t kHeadlessSeed = 20261223u;
constexpr int kLeadInFrames = 45;
}  // namespace

GameApp::GameApp(GameOptions options, std::optional<RunRecording> replay)
    : options_(std::move(options)), replay_(std::move(replay)), driver_(*this) {}

GameApp::~GameApp() {
    Shutdown();
}

bool GameApp::Start(std::string& error) {
    Log::Clear();
    Vibration::ResetCount();
    Input::Reset();
    const bool headless = options_.headless;

    // What this binary drew and synthesized before is read back from the cache folder; a binary
    // that cannot name itself makes everything afresh.
#ifndef __EMSCRIPTEN__
    if (const std::filesystem::path cache = DataFolder::CacheFolder(); !cache.empty()) {
        if (const std::string stamp = ArtCache::BinaryStamp(); !stamp.empty())
            ArtCache::Open(cache / "art", std::string(BuildIdentity::Text()) + '\n' + stamp);
    }
#endif

    // Pictures and sounds depend on nothing else and on each other: they are made side by side
    // on worker threads while the engine comes up here. Sounds and the stage's pictures are plain
    // arithmetic, so they start at once.
    TaskGroup making;
    // The content's fingerprint, which the launch's recording carries, reads every content file:
    // it is taken on a worker too and waited for only when the launch is written down.
    std::string content;
    TaskGroup fingerprinting;
    if (!replay_) fingerprinting.Run([&content] { content = ContentFolder::Fingerprint(); });
    making.Run([this] { sounds_ = std::make_unique<GameSounds>(); });
    making.Run([this] { art_ = std::make_unique<GameArt>(); });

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

    // The screens' pictures hold text, which SDL_ttf draws into SDL surfaces: they start once
    // the window is up, so SDL's own start-up is left to this thread alone. The stage is built
    // without them, so they are waited for only when the screens are next.
    TaskGroup screenArt;
    screenArt.Run([this] { uiArt_ = std::make_unique<UiArt>(); });
    screenArt.Run([this] { metaArt_ = std::make_unique<MetaArt>(); });

    const std::uint32_t seed = options_.seed         ? *options_.seed
                               : replay_ || headless ? kHeadlessSeed
                                                     : std::random_device{}();
    Random::InitState(seed);

    if (replay_) {
        // A replay starts from the save and the day it was recorded with, kept in memory: the
        // player's own save is never touched.
        PlayerPrefs::OpenInMemory();
        for (const auto& [key, value] : replay_->launch.prefs) SetPref(key, value);
        if (const auto today = Date::Parse(replay_->launch.today)) Calendar::SetToday(*today);
    } else {
        // The save: the player's own folder, or a fresh one for headless runs.
        std::filesystem::path folder = !options_.dataDir.empty()
                                           ? DataFolder::Resolve(options_.dataDir)
                                       : headless ? DataFolder::MakeTemporary()
                                                  : DataFolder::Resolve();
        dataFolder_ = folder.string();
        temporaryDataFolder_ = options_.dataDir.empty() && headless;
        PlayerPrefs::OpenFile(folder / "prefs.db");
        if (!options_.prefs.empty()) {
            for (const auto& [key, value] : options_.prefs) SetPref(key, value);
            PlayerPrefs::Save();
        }
        RunRecording::Launch launch;
        launch.build = BuildIdentity::Text();
        fingerprinting.Wait();
        launch.content = std::move(content);
        launch.seed = seed;
        launch.screenWidth = Screen::width();
        launch.screenHeight = Screen::height();
        launch.headless = headless;
        launch.ads = AdsName(options_.ads, headless);
        launch.services = options_.services;
        launch.today = Calendar::Today().ToText();
        launch.sets = options_.sets;
        for (const auto& [key, value] : PlayerPrefs::AllValues())
            launch.prefs.emplace_back(key, value);
        recorder_ = std::make_unique<RunRecorder>(std::move(launch), folder);
    }

    engine_ = std::make_unique<Engine>();
    Scene& scene = engine_->scene();
    const std::string ads = AdsName(options_.ads, headless);
    const LocalAdsSdk::Behaviour adsBehaviour =
        ads == "reward"  ? LocalAdsSdk::Behaviour::WatchToEnd
        : ads == "close" ? LocalAdsSdk::Behaviour::CloseEarly
        : ads == "none"  ? LocalAdsSdk::Behaviour::NothingLoaded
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
    // The recorder (or the replay in its place) right after the window's event poll, so it sees
    // the frame's input before anything uses it.
    if (!headless) engine_->AddSystem(*renderer_);
    if (replay_) {
        feeder_ = std::make_unique<ReplayFeeder>(
            *replay_, [this](const std::string& control) { PressControl(control); },
            [](bool paused) {
                if (StageManager* stage = StageManager::Instance())
                    stage->OnApplicationPause(paused);
            });
        engine_->AddSystem(*feeder_);
    } else {
        engine_->AddSystem(*recorder_);
    }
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
        making.Wait();
        scene_ = std::make_unique<GameScene>(scene, options_, *art_, *sounds_,
                                             [&screenArt] { screenArt.Wait(); });
        scene_->BuildServices({adsSdk_.get(), attribution_.get(), social_.get(),
                               remoteConfig_.get(), messaging_.get(), attributionStart_.get()});
    } catch (const ContentError& e) {
        error = e.what();
        if (recorder_ && keepsDataFolder()) {
            const std::string file =
                recorder_->WriteAfterFault(std::string("content error: ") + e.what());
            if (!file.empty()) error += " (the recording of this launch is in " + file + ")";
        }
        return false;
    }
    for (Canvas* canvas : Canvas::all()) renderer_->AddLayer(*canvas);
    renderer_->AddLayer(*adsSdk_);
    // A replay takes its focus changes from the recording, not from the viewer's window.
    renderer_->SetApplicationPauseHandler([this](bool paused) {
        if (replay_) return;
        if (recorder_) recorder_->RecordPause(paused);
        if (StageManager* stage = StageManager::Instance()) stage->OnApplicationPause(paused);
    });
    if (GlobalManager* global = GlobalManager::Instance(); global && options_.watchable) {
        global->hasRun = [this](bool best) { return ReplayFile::IsPlayable(RunFile(best)); };
        global->watchRun = [this](bool best) {
            replayRequest_ = RunFile(best);
            // The window's loop ends after this frame; the launcher plays the run, then the
            // game starts again from its save.
            if (!options_.headless) renderer_->RequestQuit();
        };
    }
    if (StageManager* stage = StageManager::Instance()) {
        stage->OnRunStarted.push_back([this] {
            if (recorder_) recorder_->OnRunStarted();
        });
        stage->OnRunEnded.push_back([this](int score, bool newBest) {
            const std::string state = EndState::Hash(*this);
            if (recorder_) recorder_->OnRunEnded(score, newBest, state);
            if (feeder_) feeder_->OnRunEnded(state);
        });
    }
    return true;
}

std::string GameApp::RunFile(bool best) const {
    if (!recorder_) return {};
    return (best ? recorder_->bestRunFile() : recorder_->lastRunFile()).string();
}

void GameApp::SetPref(const std::string& key, const std::variant<int, std::string>& value) {
    if (const int* number = std::get_if<int>(&value))
        PlayerPrefs::SetInt(key, *number);
    else
        PlayerPrefs::SetString(key, std::get<std::string>(value));
}

std::string GameApp::AdsName(const std::string& ads, bool headless) {
    if (!ads.empty()) return ads;
    return headless ? "reward" : "interactive";
}

void GameApp::PressControl(const std::string& name) {
    if (recorder_) recorder_->RecordPress(name);
    EventSystem* events = EventSystem::Instance();
    const auto it = scene_->controls.find(name);
    if (it == scene_->controls.end() || !events) {
        Log::Warning("--press " + name + ": no such control on the screens yet");
        return;
    }
    // An item of the ball shop's grid is scrolled into view first, as a player would.
    int item = -1;
    if (name.rfind("shop.item.", 0) == 0 && scene_->shop &&
        std::from_chars(name.data() + 10, name.data() + name.size(), item).ec == std::errc())
        scene_->shop->RevealItem(item);
    events->Press(*it->second);
}

int GameApp::Fault(const std::string& what) {
    std::string line = "hoopfall: " + what;
    if (recorder_ && keepsDataFolder()) {
        const std::string file = recorder_->WriteAfterFault(what);
        if (!file.empty()) line += "; the recording of this launch is in " + file;
    }
    std::cerr << line << "\n";
    return 1;
}

int GameApp::RunHeadless() {
    try {
        return feeder_ ? RunReplayHeadless() : driver_.Run();
    } catch (const std::exception& e) {
        return Fault(std::string("an error stopped the game: ") + e.what());
    }
}

int GameApp::RunReplayHeadless() {
    const auto started = std::chrono::steady_clock::now();
    while (const auto dt = feeder_->BeginFrame()) engine_->RunFrame(*dt);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    int status = feeder_->matched() || replay_->endState.empty() ? 0 : 1;
    std::cout << "hoopfall: " << feeder_->verdict() << " (" << feeder_->frame() << " frames in "
              << std::fixed << std::setprecision(2) << seconds << " s, "
              << static_cast<long long>(feeder_->frame() / std::max(seconds, 1e-6))
              << " frames a second)\n";
    if (!options_.screenshot.empty()) {
        renderer_->DrawFrame();
        if (!renderer_->SaveScreenshot(options_.screenshot)) status = 1;
    }
    if (!options_.dumpState.empty() && !driver_.WriteSnapshot()) status = 1;
    return status;
}

int GameApp::RunWindowed() {
    try {
        if (feeder_)
            MainLoop::RunReplay(
                *engine_, *renderer_, [this] { return feeder_->PeekDt(); },
                [this] { return feeder_->BeginFrame(); }, options_.replayReturns,
                // Watched from the game, the replay starts a moment before its run.
                options_.replayReturns ? std::max(0, replay_->runStartFrame - kLeadInFrames) : 0);
        else
            MainLoop::RunWindowed(*engine_, *renderer_);
    } catch (const std::exception& e) {
        return Fault(std::string("an error stopped the game: ") + e.what());
    }
    return 0;
}

nlohmann::ordered_json GameApp::Snapshot() const {
    return StateSnapshot::Build(*this);
}

void GameApp::Shutdown() {
    if (!engine_) return;
    ArtCache::Close();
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
    feeder_.reset();
    recorder_.reset();
    if (replay_) Calendar::ClearToday();
    UrlOpener::SetCurrent(nullptr);
    PlayerPrefs::Close();
    if (temporaryDataFolder_) DataFolder::RemoveTemporary(dataFolder_);
}

}  // namespace hoopfall
