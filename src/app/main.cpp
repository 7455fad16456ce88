#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "content/SceneSettings.h"
#ifdef __EMSCRIPTEN__
#include "app/PageQuery.h"
#include "platform/WebMainLoop.h"
#endif

int main(int argc, char** argv) {
    using namespace hoopfall;
    GameOptions options;
    std::string error;
    if (!CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << "hoopfall: " << error << "\n";
        return 2;
    }
    if (options.help) {
        std::cout << CommandLine::HelpText();
        return 0;
    }
    if (std::string wrong = SceneSettings::Check(options.sets); !wrong.empty()) {
        std::cerr << "hoopfall: " << wrong << "\n";
        return 2;
    }
#ifdef __EMSCRIPTEN__
    // The page runs the frames after main has returned, so the app outlives it.
    static GameApp app(options);
#else
    GameApp app(options);
#endif
    if (!app.Start(error)) {
        std::cerr << "hoopfall: " << error << "\n";
        return 1;
    }
#ifdef __EMSCRIPTEN__
    if (!options.headless) {
        platform::WebMainLoop::Run(app.engine(), app.renderer(), [](const std::string& question) {
            return PageQuery::Answer(app, question);
        });
        return 0;
    }
    return app.RunHeadless();
#else
    return options.headless ? app.RunHeadless() : app.RunWindowed();
#endif
}
