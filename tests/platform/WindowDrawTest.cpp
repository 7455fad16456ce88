/*
 * Draws a small screen through a real Renderer in an offscreen window and compares its picture
 * with one drawn from scratch. WindowScene sets up the camera, sprite, canvas and labels; the
 * tests change text or window size, run frames, and call Differing to count the pixels that do not
 * match. The frame counter tells whether a frame was presented or skipped. This catches leftovers
 * from earlier frames that a check of the draw calls would miss.
 */
#include "WindowDrawTest.h"

#include <string>

#include "RenderTestScene.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/PixelCanvas.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"

using namespace hoopfall::platform;
using hoopfall::platform::test::OpenOffscreenWindow;
using hoopfall::platform::test::PixelsDifferingFromFresh;
using hoopfall::platform::test::SolidSprite;

namespace {

/// A small screen in a window: a world sprite, a backdrop, a panel and labels anchored to the
/// corners and the centre, as the game's screens are built.
struct WindowScene {
    // Declared before the window, so it is destroyed after it; the window is registered with the
    // engine as a system.
    Engine engine;
    std::unique_ptr<Renderer> window;
    Canvas* canvas = nullptr;
    Text* centre = nullptr;
    Text* corner = nullptr;

    explicit WindowScene(int width = 450, int height = 800)
        : window(OpenOffscreenWindow(width, height)) {
        // Without a window the canvas and labels stay null, so each test asserts on `window`
        // before it touches them.
        if (!window) return;
        Input::Reset();
        engine.AddSystem(*window);
        GameObject& cameraObject = engine.scene().CreateObject("Camera");
        cameraObject.AddComponent<Camera>().SetOrthographicSize(6.4f);
        GameObject& ball = engine.scene().CreateObject("Ball");
        ball.transform().SetLocalPosition({1.0f, -2.0f, 0.0f});
        ball.transform().SetLocalScale({8.0f, 8.0f, 1.0f});
        ball.AddComponent<SpriteRenderer>().SetSprite(SolidSprite(Color(0.9f, 0.5f, 0.2f)));

        GameObject& canvasObject = engine.scene().CreateObject("Canvas");
        canvas = &canvasObject.AddComponent<Canvas>();
        Rect("Backdrop", {0, 0}, {1, 1}, {0, 0}, {0, 0})
            .gameObject()
            .AddComponent<Image>()
            .SetColor(Color(0.1f, 0.15f, 0.3f, 0.6f));
        Rect("Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {500, 300})
            .gameObject()
            .AddComponent<Image>()
            .SetColor(Color(0.2f, 0.6f, 0.5f, 0.9f));
        centre = &Label("Centre", {0.5f, 0.5f}, {0, 100}, 64);
        corner = &Label("Corner", {0, 1}, {150, -60}, 40);
        corner->SetText("START LEVEL");
        window->AddLayer(*canvas);
    }
    RectTransform& Rect(const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                        Vector2 position, Vector2 size) {
        GameObject& o = engine.scene().CreateObject(name, &canvas->transform());
        RectTransform& rect = o.AddComponent<RectTransform>();
        rect.SetAnchors(anchorMin, anchorMax);
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        return rect;
    }
    Text& Label(const std::string& name, Vector2 anchor, Vector2 position, int fontSize) {
        Text& text =
            Rect(name, anchor, anchor, position, {300, 100}).gameObject().AddComponent<Text>();
        text.SetFontSize(fontSize);
        text.SetBold(true);
        text.SetAlignment(Text::Alignment::MiddleCenter);
        return text;
    }
    void Frame() { engine.RunFrame(1.0f / 60.0f); }
    // The lambda gives the fresh renderer the same canvas as its layer, so both draw the same
    // content and 0 means the pictures match.
    int Differing() {
        return PixelsDifferingFromFresh(*window, [&](Renderer& r) { r.AddLayer(*canvas); });
    }
};

}  // namespace

TEST(WindowDraw, ALabelWhoseTextChangesEveryFrameLooksAsIfDrawnFresh) {
    WindowScene s;
    ASSERT_TRUE(s.window) << SDL_GetError();
    // Texts of every length, as a balance, a countdown and a button go through.
    const char* words[] = {"NEXT", "50", "CLAIM", "5", "CLAIM x2", "+25 STARS", "NEXTN", "0"};
    for (int frame = 0; frame < 60; ++frame) {
        // Every third frame shows a word and the others a number, so long and short texts follow
        // each other: frame 12 shows CLAIM x2, frame 13 shows 1781.
        s.centre->SetText(frame % 3 == 0 ? std::string(words[frame / 3 % 8])
                                         : std::to_string(frame * 137));
        s.Frame();
        if (frame % 15 == 14) {
            EXPECT_EQ(s.Differing(), 0) << "frame " << frame;
        }
    }
    EXPECT_GT(s.window->presentedFrames(), 50u);
}

TEST(WindowDraw, AWindowResizedThroughFiveSizesLooksAsIfDrawnFresh) {
    // The offscreen driver's GPU surface keeps the size the window opened with, so resizing is
    // drawn by the renderer a window without a GPU gets, into a surface that follows the window.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // The hint above has to be set before the scene opens its window, because SDL reads it when a
    // renderer is created.
    WindowScene s;
    ASSERT_TRUE(s.window) << SDL_GetError();
    s.centre->SetText("HOOPFALL");
    SDL_Window* sdlWindow = nullptr;
    // SDL returns null for an id that is not in use, so this walks up to the first window that
    // exists.
    for (Uint32 id = 1; id < 1000 && !sdlWindow; ++id) sdlWindow = SDL_GetWindowFromID(id);
    ASSERT_NE(sdlWindow, nullptr);
    struct Size {
        int width, height;
    };
    for (Size size :
         {Size{900, 700}, Size{300, 1000}, Size{1280, 800}, Size{600, 1300}, Size{450, 800}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        SDL_SetWindowSize(sdlWindow, size.width, size.height);
        for (int i = 0; i < 3; ++i) s.Frame();
        ASSERT_EQ(s.window->outputWidth(), size.width);
        // The column keeps the proportions the window opened with, centred.
        const Renderer::Column& column = s.window->column();
        EXPECT_NEAR(static_cast<float>(column.width) / static_cast<float>(column.height),
                    Renderer::kDesignAspect, 0.005f);
        // At 900 × 700 a column of full height is about 394 wide, which leaves x at 253.
        EXPECT_EQ(column.x, (size.width - column.width) / 2);
        EXPECT_EQ(column.y, (size.height - column.height) / 2);
        // The game's screen is the column, not the whole window, so layout never sees the bars
        // beside it.
        EXPECT_EQ(Screen::width(), column.width);
        EXPECT_EQ(s.Differing(), 0);
    }
    // Hints hold for the whole process, so later tests would otherwise get the software renderer
    // too.
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
}

TEST(WindowDraw, AStillPictureIsNotDrawnAgainUntilSomethingChanges) {
    WindowScene s;
    ASSERT_TRUE(s.window) << SDL_GetError();
    s.centre->SetText("PAUSED");
    for (int i = 0; i < 3; ++i) s.Frame();
    // Taken after a few frames, so that the first drawing is already counted and the 30 frames
    // that follow must add nothing.
    const std::uint64_t presented = s.window->presentedFrames();
    for (int i = 0; i < 30; ++i) s.Frame();
    EXPECT_TRUE(s.window->lastFrameUnchanged());
    EXPECT_EQ(s.window->presentedFrames(), presented);

    // A change is drawn at once; the window exposed again is drawn even when nothing changed.
    s.centre->SetText("RESUME");
    s.Frame();
    EXPECT_FALSE(s.window->lastFrameUnchanged());
    EXPECT_EQ(s.window->presentedFrames(), presented + 1);
    s.window->RequestRedraw();
    s.Frame();
    EXPECT_EQ(s.window->presentedFrames(), presented + 2);
    EXPECT_EQ(s.Differing(), 0);
}
