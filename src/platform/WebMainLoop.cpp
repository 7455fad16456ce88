#include "platform/WebMainLoop.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>

#include "platform/MainLoop.h"
#include "platform/PlayerPrefs.h"
#include "platform/WebStorage.h"

namespace hoopfall::platform {

namespace {

struct PageState {
    std::unique_ptr<MainLoop> loop;
    std::function<std::string(const std::string&)> answer;
    std::string answerText;
    int frames = 0;
    double cpuMilliseconds = 0.0;
};

PageState& Page() {
    static PageState page;
    return page;
}

void RunOneFrame() {
    PageState& page = Page();
    const double start = emscripten_get_now();
    page.loop->RunFrame();
    page.cpuMilliseconds += emscripten_get_now() - start;
    if (++page.frames == 1)
        EM_ASM({
            if (Module.hoopfallFirstFrame) Module.hoopfallFirstFrame();
        });
}

void Frame(void*) {
    RunOneFrame();
}

void PushAppEvent(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
}

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (event->hidden) {
        // The browser stops calling frames in a hidden tab, so this one frame carries the pause
        // to the screen before it goes.
        PushAppEvent(SDL_APP_WILLENTERBACKGROUND);
        RunOneFrame();
        PlayerPrefs::Save();
        WebStorage::Sync();
    } else {
        PushAppEvent(SDL_APP_DIDENTERFOREGROUND);
    }
    return EM_FALSE;
}

}  // namespace

void WebMainLoop::Run(Engine& engine, Renderer& renderer,
                      std::function<std::string(const std::string& question)> answer) {
    PageState& page = Page();
    page.loop = std::make_unique<MainLoop>(engine, renderer);
    page.answer = std::move(answer);
    PlayerPrefs::SetSavedHandler(&WebStorage::Sync);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, &OnVisibilityChange);
    // Zero frames a second: the browser's own frame rate, in step with the display.
    emscripten_set_main_loop_arg(&Frame, nullptr, 0, EM_FALSE);
}

}  // namespace hoopfall::platform

// The page's queries: its tests read the game's state and its benchmark the frame times.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* hoopfall_query(const char* question) {
    using hoopfall::platform::Page;
    Page().answerText = Page().answer ? Page().answer(question) : std::string("null");
    return Page().answerText.c_str();
}

// The page is going away: what the game holds unsaved is saved, as a quit on the desktop does.
EMSCRIPTEN_KEEPALIVE void hoopfall_save() {
    hoopfall::platform::PlayerPrefs::Save();
}

EMSCRIPTEN_KEEPALIVE int hoopfall_frames() {
    return hoopfall::platform::Page().frames;
}

EMSCRIPTEN_KEEPALIVE double hoopfall_frame_cpu_ms() {
    return hoopfall::platform::Page().cpuMilliseconds;
}
}
