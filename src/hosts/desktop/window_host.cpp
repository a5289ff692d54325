#include "hosts/desktop/window_host.hpp"

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>
#include <utility>

#include "assembly/registration.hpp"
#include "hosts/desktop/frame_times.hpp"
#include "hosts/desktop/gl_window.hpp"
#include "hosts/desktop/log_vibration.hpp"
#include "hosts/desktop/screenshot.hpp"
#include "hosts/desktop/sdl_audio_device.hpp"
#include "hosts/desktop/window_events.hpp"
#include "hosts/session/autoplay_run.hpp"
#include "hosts/session/file_progress.hpp"
#include "hosts/session/first_scene.hpp"
#include "hosts/session/frame_clock.hpp"
#include "hosts/session/report.hpp"
#include "render/renderer.hpp"
#include "runtime/ui_layout.hpp"

namespace hosts::desktop {

namespace {

using Clock = std::chrono::steady_clock;

// Taken while the program's statics are set up, before main: "start" for the first-frame time.
const Clock::time_point kProgramStart = Clock::now();

constexpr double kFrameCap = 1.0 / 60.0;
constexpr int kHiddenWaitMs = 250;

// SDL turns SIGINT and SIGTERM into a quit event; a closed terminal (SIGHUP) ends the run the
// same way, with its progress stored.
volatile std::sig_atomic_t hungUp = 0;
extern "C" void onHangUp(int) {
    hungUp = 1;
}

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

WindowGeometry geometryOf(const GlWindow& window) {
    return {window.windowSize(), window.drawableSize()};
}

constexpr std::pair<int, int> kMinimumWindow{360, 640};

// A hand over what the mouse can press, the arrow elsewhere (nothing where the video driver has
// no cursors: offscreen).
class PointerCursor {
public:
    PointerCursor()
        : arrow_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW)),
          hand_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)) {}
    ~PointerCursor() {
        if (arrow_ != nullptr) SDL_FreeCursor(arrow_);
        if (hand_ != nullptr) SDL_FreeCursor(hand_);
    }
    PointerCursor(const PointerCursor&) = delete;
    PointerCursor& operator=(const PointerCursor&) = delete;

    void show(bool hand) {
        if (hand == handShown_) return;
        handShown_ = hand;
        if (SDL_Cursor* cursor = hand ? hand_ : arrow_) SDL_SetCursor(cursor);
    }

private:
    SDL_Cursor* arrow_;
    SDL_Cursor* hand_;
    bool handShown_ = false;
};

}  // namespace

int runWindow(const WindowRun& run) {
    std::string why;
    if (!videoAvailable(why)) {
        std::fprintf(stderr,
                     "mirrorstep: no display to open a window on (%s); play without one: "
                     "./play --headless --bot --report, or in the browser: ./play --web\n",
                     why.c_str());
        return 1;
    }
    GlWindowOptions windowOptions;
    // A size asked for (screenshots, tests) is taken as it is; a player's window keeps to a
    // small phone's size at least.
    windowOptions.minimumWidth = kMinimumWindow.first;
    windowOptions.minimumHeight = kMinimumWindow.second;
    if (run.size) {
        windowOptions.minimumWidth = windowOptions.minimumHeight = 0;
        windowOptions.width = run.size->first;
        windowOptions.height = run.size->second;
        windowOptions.shrinkToScreen = false;
    }
    // The sprites are drawn while the window and its context open.
    const float artScale = runtime::canvasScale(
        {static_cast<float>(windowOptions.width), static_cast<float>(windowOptions.height)});
    std::future<render::art::SpriteAtlas> sprites = std::async(
        std::launch::async, [artScale] { return render::art::buildSpriteAtlas(artScale); });
    auto window = GlWindow::open(windowOptions, why);
    if (!window) {
        std::fprintf(stderr, "mirrorstep: %s\n", why.c_str());
        return 1;
    }
    auto renderer = render::Renderer::create(&GlWindow::procAddress, why);
    if (!renderer) {
        std::fprintf(stderr, "mirrorstep: the renderer cannot start: %s\n", why.c_str());
        return 1;
    }
    renderer->adoptSpriteAtlas(sprites.get(), artScale);

    SessionSetup setup = run.session;
    setup.screenSize = window->drawableSize();
    setup.drawn = true;
    HostSession session(game::gameRegistry(), setup);
    runtime::Runtime& runtime = session.runtime();
    runtime.log().setPrintLevel(run.verbose ? runtime::LogLevel::Info : runtime::LogLevel::Warning);
    if (run.dataDir) {
        session.setProgress(
            std::make_unique<FileProgress>(*run.dataDir, runtime.log(), run.settingTypes));
    }
    session.setVibration(std::make_unique<LogVibration>(runtime.log()));
    if (!loadFirstScene(session, run.firstScene, run.verbose)) return 1;
    runtime.log().info("seed " + std::to_string(session.seed()) + " (replay with --seed)");

    // A person at the window hears the game. Runs of fixed frame time (the autoplayer, --frames)
    // are automation and stay silent, unless SDL_AUDIODRIVER names a driver for them (the disk
    // driver records what they play).
    if (!run.fixedStep || std::getenv("SDL_AUDIODRIVER") != nullptr) {
        session.setSound(std::make_unique<SdlAudioDevice>(runtime));
    }

    std::optional<AutoplayRun> autoplay;
    if (run.bot) autoplay.emplace(*run.bot);
    std::optional<FixedClock> fixedClock;
    if (run.fixedStep) fixedClock.emplace(run.fixedStep->dt, run.fixedStep->jitter, setup.seed);
    WallClock wallClock;
    // A run on the wall clock is paced on every driver: offscreen has no display to wait for
    // either, and an idle menu would otherwise draw as fast as the GL can.
    const bool paced =
        !run.fixedStep || (window->driver() != "offscreen" && window->driver() != "dummy");
    WindowEvents events;
    PointerCursor cursor;
    FrameInput input;
    FrameTimes times;
    int exitCode = 0;
    hungUp = 0;
    std::signal(SIGHUP, onHangUp);
    Clock::time_point last = Clock::now();

    for (;;) {
        if (run.frames && session.framesRun() >= *run.frames) break;
        WindowSignals signals;
        SDL_Event e;
        if (session.hidden() && SDL_WaitEventTimeout(&e, kHiddenWaitMs) != 0) {
            events.translate(e, geometryOf(*window), input, signals);
        }
        while (SDL_PollEvent(&e) != 0) events.translate(e, geometryOf(*window), input, signals);
        if (signals.quit || hungUp != 0) break;
        if (signals.resized) runtime.setScreenSize(window->drawableSize());
        if (signals.hidden) session.setHidden(*signals.hidden);
        if (session.hidden()) continue;  // the frame clock stands still

        const Clock::time_point now = Clock::now();
        const double elapsed = std::chrono::duration<double>(now - last).count();
        last = now;
        if (session.takeResumed()) wallClock.restart();
        const float dt = fixedClock ? fixedClock->next() : wallClock.next(elapsed);

        if (autoplay) {
            if (const auto done = autoplay->beforeFrame(runtime, input)) {
                exitCode = *done;
                break;
            }
        }
        input.hover = events.hover();
        const bool goOn = session.frame(dt, std::move(input));
        input.clear();
        cursor.show(runtime.hoveredButton().has_value());

        const Clock::time_point drawStart = Clock::now();
        // After a frame that loaded a scene the last picture stays on show (see present).
        if (session.present(*renderer, {window->drawableSize(), 1.0f})) {
            // Every frame is finished before the next: a swap that does not wait for the display
            // (offscreen, no vsync) would otherwise let frames queue up in the driver without
            // end, and the frame's cost is then what it really took.
            window->finish();
            window->swap();
            const double cost = msSince(drawStart);
            if (!times.firstFrameShownYet()) times.firstFrameShown(msSince(kProgramStart));
            if (run.report) times.add(cost, renderer->lastFrame().drawCalls);
        }
        if (!goOn) break;  // Escape on the menu

        // Our own cap where the swap does not wait for the display.
        if (paced) {
            const auto due = now + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(kFrameCap));
            if (Clock::now() < due) std::this_thread::sleep_until(due);
        }
    }
    std::signal(SIGHUP, SIG_DFL);

    if (run.screenshot) {
        // The frame on show, drawn again into the back buffer and read before any swap.
        session.present(*renderer, {window->drawableSize(), 1.0f});
        if (!writeScreenshot(*window, *run.screenshot, why)) {
            std::fprintf(stderr, "mirrorstep: screenshot: %s\n", runtime::printable(why).c_str());
            exitCode = exitCode == 0 ? 1 : exitCode;
        }
    }
    session.finish();
    if (run.report) {
        nlohmann::json out = gameReport(session, autoplay ? &autoplay->bot() : nullptr);
        out["render"] = {{"frames", times.frames()},
                         {"firstFrameMs", times.firstFrameMs()},
                         {"medianMs", times.percentile(0.5)},
                         {"p99Ms", times.percentile(0.99)},
                         {"drawCallsMax", times.drawCallsMax()}};
        if (!printReport(out, runtime.settings()) && exitCode == 0) exitCode = 1;
    }
    return exitCode;
}

}  // namespace hosts::desktop
