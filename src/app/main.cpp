#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "content/JsonReader.h"
#include "content/SceneSettings.h"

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
    GameApp app(options);
    if (!app.Start(error)) {
        std::cerr << "hoopfall: " << JsonReader::OneLine(error) << "\n";
        return 1;
    }
    return options.headless ? app.RunHeadless() : app.RunWindowed();
}
