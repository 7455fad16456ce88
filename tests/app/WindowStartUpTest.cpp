/*
 * Starts the game with a real renderer and steps it through the start-up cover, comparing the
 * picture built up frame by frame with one drawn from nothing. A difference of even one pixel
 * fails, which catches areas that should have been redrawn but were not.
 */
#include <filesystem>
#include <string>

#include "../platform/WindowDrawTest.h"
#include "app/GameApp.h"
#include "platform/Calendar.h"
#include "platform/Canvas.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/LocalAdsSdk.h"

using namespace hoopfall;
using namespace hoopfall::platform;

TEST(WindowStartUp, EveryFrameOfTheCoverFadeLooksAsIfDrawnFresh) {
    // SDL reads the driver name when video starts, so it must be set before that; if video is
    // already up, its driver is kept.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const std::filesystem::path folder = DataFolder::MakeTemporary();
    GameOptions o;
    o.dataDir = folder.string();
    o.seed = 4;
    o.prefs.emplace_back("TutDone", 1);
    o.prefs.emplace_back("LastLogin", Calendar::Today().ToText());
    {
        GameApp app(o);
        std::string error;
        ASSERT_TRUE(app.Start(error)) << error;
        ASSERT_FALSE(app.renderer().headless());
        // The cover holds 0.4 s, then fades for 0.2 s: frames 24 to 36 at 60 a second.
        for (int frame = 0; frame <= 40; ++frame) {
            app.engine().RunFrame(1.0f / 60.0f);
            // Between frames 3 and 21 only 8 and 16 are compared, as the cover is holding still;
            // every frame from 22 on is checked.
            if (frame > 2 && frame < 22 && frame % 8 != 0) continue;
            EXPECT_EQ(test::PixelsDifferingFromFresh(app.renderer(),
                                                     [&](Renderer& fresh) {
                                                         // Layers are added from back to front: the canvases,
                                                         // then the ads on top.
                                                         for (Canvas* c : Canvas::all())
                                                             fresh.AddLayer(*c);
                                                         fresh.AddLayer(app.adsSdk());
                                                     }),
                      0)
                << "frame " << frame;
        }
    }
    // Runs after the inner block has destroyed the app, which uses this folder for its data.
    std::filesystem::remove_all(folder);
}
