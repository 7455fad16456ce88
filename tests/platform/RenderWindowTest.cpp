/*
 * Drives a windowed renderer with hand-made SDL events and checks what reaches the input, the
 * screen size, the pause handler, the main loop and the pixels read back or saved. A helper fills
 * an SDL_Event and queues it, PreFrame takes the queue in the order it was pushed, and the test
 * reads the outcome from the static Input and Screen or from the renderer. That static state and
 * SDL's queue outlive a single test, so the fixture resets the input around each test and empties
 * the queue once the window is open. The drawing tests go through layers added to the renderer
 * instead of through events.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/MainLoop.h"
#include "platform/PixelCanvas.h"
#include "platform/RenderLayer.h"
#include "platform/Renderer.h"
#include "platform/Screen.h"
#include "platform/Texture.h"
#include "platform/Time.h"

using namespace hoopfall::platform;

namespace {

/// A real window on SDL's dummy video driver: events are pushed into SDL's queue and read back
/// through the renderer the way the desktop build reads them.
class RenderWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        // The final 0 keeps a driver already set in the environment, so "dummy" is just the
        // default. It must be set before the renderer is created, because SDL picks the driver
        // when its video part starts.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        Input::Reset();
        renderer = Renderer::CreateWindowed();
        // A fatal failure in SetUp makes gtest skip the test body, which is why the tests use
        // `renderer` without checking it for null.
        ASSERT_TRUE(renderer) << SDL_GetError();
        // Opening a window makes SDL queue events of its own. Pumping first collects the ones
        // still pending, so that the flush drops them too and a test sees just what it pushes.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // gtest destroys the fixture after TearDown, so the renderer is still alive here.
    void TearDown() override { Input::Reset(); }

    // SDL copies the event into its queue, so the by-value parameter may die on return.
    // SDL_PushEvent gives 1 when queued, 0 when a filter dropped the event and a negative number
    // on error, hence the exact comparison. A failed ASSERT leaves this helper only; the calling
    // test carries on.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // SDL_Event is a union, so the type decides which member is filled. `button` is ignored for a
    // motion event.
    static void PushMouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
        }
        Push(e);
    }
    // Finger coordinates are fractions of the window from 0 to 1, as SDL reports touches, not
    // pixels.
    static void PushFinger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    // Only the keycode is set; the scancode and the repeat flag stay 0, so this is a first press
    // and not a keyboard repeat.
    static void PushKey(Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        Push(e);
    }
    static void PushWindow(Uint8 windowEvent) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = windowEvent;
        Push(e);
    }

    std::unique_ptr<Renderer> renderer;
};

}  // namespace

TEST_F(RenderWindow, OpensAPortraitWindowAndSetsTheScreen) {
    EXPECT_FALSE(renderer->headless());
    EXPECT_EQ(renderer->screenWidth(), Renderer::kDefaultWidth);
    EXPECT_EQ(renderer->screenHeight(), Renderer::kDefaultHeight);
    EXPECT_EQ(Screen::width(), Renderer::kDefaultWidth);
    EXPECT_EQ(Screen::height(), Renderer::kDefaultHeight);
}

// Seven events go in and three come out: the motions before the press and after the release are
// dropped, and so are both events of the right button while the left one is held.
TEST_F(RenderWindow, MouseHeldIsPointerZero) {
    PushMouse(SDL_MOUSEMOTION, 1, 1);  // no button held: not a pointer move
    PushMouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    PushMouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT);  // a second button: still one pointer
    PushMouse(SDL_MOUSEMOTION, 30, 40);
    PushMouse(SDL_MOUSEBUTTONUP, 30, 40, SDL_BUTTON_RIGHT);
    PushMouse(SDL_MOUSEBUTTONUP, 31, 41);
    PushMouse(SDL_MOUSEMOTION, 50, 50);
    renderer->PreFrame();

    const auto& events = Input::pointerEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, PointerEvent::Kind::Down);
    EXPECT_EQ(events[0].position, Vector2(10, 20));
    EXPECT_EQ(events[1].kind, PointerEvent::Kind::Move);
    EXPECT_EQ(events[1].position, Vector2(30, 40));
    EXPECT_EQ(events[2].kind, PointerEvent::Kind::Up);
    EXPECT_EQ(events[2].position, Vector2(31, 41));
    for (const PointerEvent& e : events) EXPECT_EQ(e.pointerId, 0);
}

// The expected positions follow from a 450 × 800 window: (0.5, 0.25) becomes (225, 200), and x =
// 0.6 becomes 270. Six events give five pointer events, because the motion of a finger that never
// went down is dropped.
TEST_F(RenderWindow, FingersAreSeparatePointersInScreenPixels) {
    PushFinger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
    PushFinger(SDL_FINGERDOWN, 99, 0.1f, 0.1f);
    PushFinger(SDL_FINGERMOTION, 77, 0.6f, 0.25f);
    PushFinger(SDL_FINGERUP, 77, 0.6f, 0.25f);
    PushFinger(SDL_FINGERMOTION, 12345, 0.0f, 0.0f);  // never went down
    PushFinger(SDL_FINGERDOWN, 55, 0.2f, 0.2f);       // takes the freed pointer id
    renderer->PreFrame();

    const auto& e = Input::pointerEvents();
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].kind, PointerEvent::Kind::Down);
    EXPECT_EQ(e[0].position, Vector2(225.0f, 200.0f));
    EXPECT_EQ(e[1].kind, PointerEvent::Kind::Down);
    EXPECT_NE(e[1].pointerId, e[0].pointerId);
    EXPECT_EQ(e[2].kind, PointerEvent::Kind::Move);
    EXPECT_EQ(e[2].pointerId, e[0].pointerId);
    EXPECT_FLOAT_EQ(e[2].position.x, 270.0f);
    EXPECT_EQ(e[3].kind, PointerEvent::Kind::Up);
    EXPECT_EQ(e[3].pointerId, e[0].pointerId);
    // Finger 99 is still down and keeps its id, so the new finger 55 can only match e[0] by
    // reusing the id that finger 77 gave back.
    EXPECT_EQ(e[4].pointerId, e[0].pointerId);
    for (const PointerEvent& p : e) EXPECT_NE(p.pointerId, 0);  // 0 is the mouse
}

// Press and release are handled in separate PreFrame calls, because the held state can only be
// observed between them. Escape and the Android back key both end up as KeyCode::Escape.
TEST_F(RenderWindow, KeysReachInput) {
    struct Case {
        SDL_Keycode key;
        KeyCode code;
    };
    const Case cases[] = {{SDLK_a, KeyCode::A},           {SDLK_s, KeyCode::S},
                          {SDLK_d, KeyCode::D},           {SDLK_SPACE, KeyCode::Space},
                          {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_AC_BACK, KeyCode::Escape}};
    for (const Case& c : cases) {
        PushKey(SDL_KEYDOWN, c.key);
        renderer->PreFrame();
        EXPECT_TRUE(Input::GetKey(c.code)) << SDL_GetKeyName(c.key);
        PushKey(SDL_KEYUP, c.key);
        renderer->PreFrame();
        EXPECT_FALSE(Input::GetKey(c.code)) << SDL_GetKeyName(c.key);
    }
}

TEST_F(RenderWindow, SpaceAndEnterTapTheShaftOncePerPress) {
    for (SDL_Keycode key : {SDLK_SPACE, SDLK_RETURN, SDLK_KP_ENTER}) {
        SCOPED_TRACE(SDL_GetKeyName(key));
        // Starts each key without the previous key's pointer events, so that the count of two
        // below belongs to this key alone.
        Input::Reset();
        PushKey(SDL_KEYDOWN, key);
        SDL_Event repeat{};
        repeat.type = SDL_KEYDOWN;
        repeat.key.keysym.sym = key;
        // PushKey leaves the repeat flag at 0, so this event is built by hand.
        repeat.key.repeat = 1;
        Push(repeat);  // held down: the keyboard repeats, the finger does not
        PushKey(SDL_KEYUP, key);
        renderer->PreFrame();
        const auto& e = Input::pointerEvents();
        ASSERT_EQ(e.size(), 2u);
        EXPECT_EQ(e[0].kind, PointerEvent::Kind::Down);
        EXPECT_EQ(e[1].kind, PointerEvent::Kind::Up);
        for (const PointerEvent& p : e) {
            EXPECT_EQ(p.pointerId, Renderer::kKeyPointerId);
            EXPECT_EQ(p.position, Vector2(Renderer::kDefaultWidth * Renderer::kKeyTapX,
                                          Renderer::kDefaultHeight * Renderer::kKeyTapY));
        }
    }
}

TEST_F(RenderWindow, ALostDeviceUploadsEveryPictureAgain) {
    struct Picture : RenderLayer {
        std::shared_ptr<Texture> texture = std::make_shared<Texture>("Dot", 4, 4);
        int layerOrder() const override { return 0; }
        void DrawLayer(ScreenPainter& p) override {
            const Color white = Color::White();
            const Vertex2D v[4] = {{{10, 10}, white, {0, 0}},
                                   {{20, 10}, white, {1, 0}},
                                   {{20, 20}, white, {1, 1}},
                                   {{10, 20}, white, {0, 1}}};
            const int i[6] = {0, 1, 2, 0, 2, 3};
            p.DrawGeometry(texture.get(), v, 4, i, 6);
        }
    } picture;
    // The vertices are white and leave the texture's colour as it is, so a blue pixel proves that
    // the picture itself was drawn and not a plain quad.
    PixelCanvas(*picture.texture).Clear(Color(0, 0, 1));
    renderer->AddLayer(picture);
    // Either event must make the renderer forget its uploads: the count goes 1, 0 and, after the
    // next draw, back to 1. In the second round the first DrawFrame finds the upload of the round
    // before, so the count is still 1.
    for (Uint32 reset : {SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET}) {
        renderer->DrawFrame();
        ASSERT_EQ(renderer->uploadedTextureCount(), 1);
        SDL_Event e{};
        e.type = reset;
        Push(e);
        renderer->PreFrame();
        EXPECT_EQ(renderer->uploadedTextureCount(), 0);
        renderer->DrawFrame();
        EXPECT_EQ(renderer->uploadedTextureCount(), 1);
        EXPECT_EQ(renderer->ReadPixel(15, 15), Color(0, 0, 1));
    }
    // A texture that dies takes its upload with it.
    picture.texture.reset();
    // The layer held the last reference, so the reset destroys the texture. The count must fall at
    // once, without another frame being drawn.
    EXPECT_EQ(renderer->uploadedTextureCount(), 0);
    renderer->RemoveLayer(picture);
}

// Five events make four calls. Losing focus pauses, minimizing changes nothing, restoring resumes,
// and the background and foreground pair pauses and resumes once more.
TEST_F(RenderWindow, FocusAndBackgroundCallThePauseHandlerOnChange) {
    std::vector<bool> calls;
    renderer->SetApplicationPauseHandler([&](bool paused) { calls.push_back(paused); });
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindow(SDL_WINDOWEVENT_MINIMIZED);  // already paused
    PushWindow(SDL_WINDOWEVENT_RESTORED);
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    Push(background);
    SDL_Event foreground{};
    foreground.type = SDL_APP_DIDENTERFOREGROUND;
    Push(foreground);
    renderer->PreFrame();
    EXPECT_EQ(calls, (std::vector<bool>{true, false, true, false}));
}

TEST_F(RenderWindow, ResizeUpdatesTheScreen) {
    // The renderer's window is the only one alive.
    SDL_Window* window = nullptr;
    // SDL window ids start at 1 and grow with each window opened, so earlier tests may have used
    // up the low ones. The search takes the first id that still names a window.
    for (Uint32 id = 1; id < 1000 && !window; ++id) window = SDL_GetWindowFromID(id);
    ASSERT_NE(window, nullptr);
    // Narrower than the column the window opened with: the column keeps its proportions.
    SDL_SetWindowSize(window, 300, 640);
    renderer->PreFrame();
    EXPECT_EQ(Screen::width(), 300);
    // 300 × 800 / 450 is 533.3, so 533 rows are used, and the 107 left over put the column at y =
    // 107 / 2 = 53.
    EXPECT_EQ(Screen::height(), 533);
    EXPECT_EQ(renderer->column().y, 53);
    EXPECT_EQ(renderer->screenWidth(), 300);
    // Wider: bars beside it.
    SDL_SetWindowSize(window, 900, 700);
    renderer->PreFrame();
    // 700 × 450 / 800 is 393.75, rounded to 394, and (900 - 394) / 2 gives x = 253.
    EXPECT_EQ(Screen::width(), 394);
    EXPECT_EQ(Screen::height(), 700);
    EXPECT_EQ(renderer->column().x, 253);
}

TEST_F(RenderWindow, QuitEndsTheWindowedLoop) {
    Engine engine;
    engine.AddSystem(*renderer);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The quit is queued before the loop starts, since RunWindowed does not return until the loop
    // ends. The frame that reads it still counts, which gives a frame count of 1.
    Push(quit);
    MainLoop::RunWindowed(engine, *renderer);
    EXPECT_TRUE(renderer->quitRequested());
    EXPECT_EQ(Time::frameCount(), 1);

    MainLoop loop(engine, *renderer);
    // The quit request stays set in the renderer, so even a new loop refuses to run and the frame
    // count does not move.
    EXPECT_FALSE(loop.RunFrame());
    EXPECT_EQ(Time::frameCount(), 1);
}

TEST_F(RenderWindow, ScreenshotDrawsTheFrameAgain) {
    struct Square : RenderLayer {
        int layerOrder() const override { return 0; }
        void DrawLayer(ScreenPainter& p) override {
            const Color red = Color::Red();
            const Vertex2D v[4] = {
                {{10, 10}, red, {}}, {{20, 10}, red, {}}, {{20, 20}, red, {}}, {{10, 20}, red, {}}};
            const int i[6] = {0, 1, 2, 0, 2, 3};
            p.DrawGeometry(nullptr, v, 4, i, 6);
        }
    } square;
    Engine engine;
    engine.AddSystem(*renderer);
    renderer->AddLayer(square);
    engine.RunFrame(1.0f / 60.0f);

    std::string path = (std::filesystem::temp_directory_path() /
                        ("hoopfall_window_" + std::to_string(SDL_GetTicks64()) + ".png"))
                           .string();
    ASSERT_TRUE(renderer->SaveScreenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded->w, Renderer::kDefaultWidth);
    Uint8 r, g, b;
    auto at = [&](int x, int y) {
        // Starting from 0 matters because the loaded image may have fewer than four bytes per
        // pixel, and memcpy then leaves the rest of `pixel` untouched. SDL_GetRGB decodes it by
        // the surface's own format.
        Uint32 pixel = 0;
        SDL_LockSurface(loaded);
        const Uint8* p = static_cast<const Uint8*>(loaded->pixels) + y * loaded->pitch +
                         x * loaded->format->BytesPerPixel;
        std::memcpy(&pixel, p, loaded->format->BytesPerPixel);
        SDL_UnlockSurface(loaded);
        SDL_GetRGB(pixel, loaded->format, &r, &g, &b);
        return Color::FromBytes(r, g, b);
    };
    EXPECT_EQ(at(15, 15), Color::Red());
    EXPECT_EQ(at(30, 30), Color::Black());
    SDL_FreeSurface(loaded);
    std::remove(path.c_str());

    // Reading back works on the window too (no camera: the world is cleared to black).
    EXPECT_EQ(renderer->ReadPixel(15, 15), Color::Red());
    EXPECT_EQ(renderer->ReadPixel(30, 30), Color::Black());
}
