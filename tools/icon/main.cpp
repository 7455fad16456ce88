// hoopfall-icon: draws the game's icon with the game's own art code, for the install step.
#include <charconv>
#include <iostream>
#include <string>

#include "art/AppIcon.h"
#include "platform/PngFile.h"
#include "platform/Texture.h"

int main(int argc, char** argv) {
    // Stays at 256 when no SIZE is given.
    int size = 256;
    if (argc == 3) {
        const std::string text = argv[2];
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
        // Parsing must use up the whole text: "64px" reads as 64 but stops early and is refused.
        if (ec != std::errc() || end != text.data() + text.size() || size < 16 || size > 4096) {
            std::cerr << "hoopfall-icon: the size must be a whole number from 16 to 4096\n";
            return 2;
        }
    }
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: hoopfall-icon OUT.png [SIZE]\n";
        return 2;
    }
    const auto icon = hoopfall::AppIcon::Draw(size);
    // The exit code is 0 for a saved file, 1 for a failed save and 2 for bad arguments.
    return hoopfall::platform::PngFile::Save(*icon, argv[1]) ? 0 : 1;
}
