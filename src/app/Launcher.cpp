/*
 * Carries a set of options through to an exit status. A launch opens the recording if one is
 * named, checks the content sets, then starts a GameApp and runs it headless or in a window. Run
 * repeats this, swapping between game and replay while a request comes back, and RunInPage keeps
 * its app alive after returning.
 */
#include "app/Launcher.h"

#include <iostream>
#include <optional>
#include <string>

#include "app/GameApp.h"
#include "content/JsonReader.h"
#include "content/SceneSettings.h"
#include "replay/ReplayFile.h"

#ifdef __EMSCRIPTEN__
#include "app/PageQuery.h"
#include "platform/WebMainLoop.h"
#endif

namespace hoopfall {

namespace {

/// One launch: the game, or the replay `options.replay` names.
int Launch(GameOptions options, std::string& replayRequest) {
    std::string error;
    std::optional<RunRecording> replay;
    if (!options.replay.empty()) {
        replay = ReplayFile::Open(options.replay, options, error);
        if (!replay) {
            std::cerr << "hoopfall: " << error << "\n";
            return 2;
        }
    }
    if (std::string wrong = SceneSettings::Check(options.sets); !wrong.empty()) {
        std::cerr << "hoopfall: " << wrong << "\n";
        return 2;
    }
    GameApp app(options, std::move(replay));
    if (!app.Start(error)) {
        std::cerr << "hoopfall: " << JsonReader::OneLine(error) << "\n";
        return 1;
    }
    const int status = options.headless ? app.RunHeadless() : app.RunWindowed();
    // Copied out before `app` is destroyed at the return; the early returns above leave the
    // caller's string untouched.
    replayRequest = app.replayRequest();
    return status;
}

}  // namespace

int Launcher::RunInPage(const GameOptions& given) {
    GameOptions options = given;
    options.watchable = false;
    if (std::string wrong = SceneSettings::Check(options.sets); !wrong.empty()) {
        std::cerr << "hoopfall: " << wrong << "\n";
        return 2;
    }
    // Static storage keeps the app alive for the page's frames, which use its engine and renderer
    // after this function has returned.
    static std::optional<GameApp> app;
    app.emplace(options);
    std::string error;
    if (!app->Start(error)) {
        std::cerr << "hoopfall: " << JsonReader::OneLine(error) << "\n";
        return 1;
    }
    if (options.headless) return app->RunHeadless();
#ifdef __EMSCRIPTEN__
    platform::WebMainLoop::Run(app->engine(), app->renderer(), [](const std::string& question) {
        return PageQuery::Answer(*app, question);
    });
#endif
    return 0;
}

int Launcher::Run(const GameOptions& options) {
    std::string request;
    int status = Launch(options, request);
    // A headless run that asks to watch plays the run and ends with its verdict; the window
    // plays it and goes back to the game, as often as the player asks.
    while (!request.empty()) {
        GameOptions replay = options;
        replay.replay = request;
        replay.replayReturns = true;
        // A request made while a replay is playing ends up here and is dropped.
        std::string none;
        status = Launch(replay, none);
        if (options.headless) return status;
        // Cleared first because a launch that fails returns without writing it, and the old
        // request would then replay forever.
        request.clear();
        GameOptions game = options;
        game.prefs.clear();
        status = Launch(game, request);
    }
    return status;
}

}  // namespace hoopfall
