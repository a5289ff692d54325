#include "hosts/desktop/desktop_host.hpp"

#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <random>
#include <thread>
#include <unordered_map>

#include "ads/advert_view.hpp"
#include "ads/test_advert.hpp"
#include "assembly/registration.hpp"
#include "bot/autoplayer.hpp"
#include "gameflow/menu_button.hpp"
#include "hosts/cli/host_options.hpp"
#include "hosts/cli/report.hpp"
#include "hosts/cli/start_scene.hpp"
#include "hosts/desktop/frame_times.hpp"
#include "hosts/desktop/gl_window.hpp"
#include "hosts/desktop/log_vibration.hpp"
#include "hosts/desktop/screenshot.hpp"
#include "hosts/desktop/sdl_audio_device.hpp"
#include "hosts/headless/headless_host.hpp"
#include "render/renderer.hpp"
#include "roster/roster.hpp"
#include "runtime/ui_layout.hpp"

namespace hosts {

namespace {

using Clock = std::chrono::steady_clock;

// Taken while the program's statics are set up, before main: "start" for the first-frame time.
const Clock::time_point kProgramStart = Clock::now();

constexpr double kFrameCap = 1.0 / 60.0;
constexpr float kLongestStep = 0.1f;  // a stall is not a jump in play time
constexpr int kMouseFinger = 1 << 20;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// What one pass over the window's events asks for.
struct EventOutcome {
    bool quit = false;
    bool escape = false;
};

class WindowInput {
public:
    WindowInput(HeadlessHost& host, desktop::GlWindow& window) : host_(host), window_(window) {}

    bool paused() const { return paused_; }
    // True once after the window came back, so the next frame takes an ordinary step.
    bool takeResumed() {
        const bool r = resumed_;
        resumed_ = false;
        return r;
    }

    void handle(const SDL_Event& e, EventOutcome& out) {
        switch (e.type) {
            case SDL_QUIT:
                out.quit = true;
                break;
            case SDL_WINDOWEVENT:
                window(e.window.event);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                setPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                setPaused(false);
                break;
            case SDL_KEYDOWN:
                if (e.key.repeat != 0) break;
                if (e.key.keysym.sym == SDLK_ESCAPE) out.escape = true;
                if (e.key.keysym.sym == SDLK_SPACE) host_.pressKey(runtime::Key::Space);
                if (e.key.keysym.sym == SDLK_AC_BACK) host_.pressKey(runtime::Key::Back);
                break;
            // The mouse is one finger; presses SDL made up from touches are already fingers.
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
                host_.touchDown(fromWindow(e.button.x, e.button.y), kMouseFinger);
                mouseDown_ = true;
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
                host_.touchMove(fromWindow(e.motion.x, e.motion.y), kMouseFinger);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
                if (!mouseDown_) break;
                host_.touchMove(fromWindow(e.button.x, e.button.y), kMouseFinger);
                host_.touchUp(kMouseFinger);
                mouseDown_ = false;
                break;
            // Real touches; those SDL made up from the mouse are the mouse's already.
            case SDL_FINGERDOWN:
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                host_.touchDown(fromTouch(e.tfinger.x, e.tfinger.y), fingerId(e.tfinger.fingerId));
                break;
            case SDL_FINGERMOTION:
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                host_.touchMove(fromTouch(e.tfinger.x, e.tfinger.y), fingerId(e.tfinger.fingerId));
                break;
            case SDL_FINGERUP:
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                host_.touchMove(fromTouch(e.tfinger.x, e.tfinger.y), fingerId(e.tfinger.fingerId));
                host_.touchUp(fingerId(e.tfinger.fingerId));
                fingers_.erase(e.tfinger.fingerId);
                break;
            default:
                break;
        }
    }

private:
    void window(Uint8 event) {
        switch (event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                setPaused(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_MAXIMIZED:
                setPaused(false);
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                host_.runtime().setScreenSize(window_.drawableSize());
                break;
            default:
                break;
        }
    }
    void setPaused(bool paused) {
        if (paused_ && !paused) resumed_ = true;
        paused_ = paused;
    }
    runtime::Vec2 fromWindow(int x, int y) const {
        const runtime::Vec2 scale = window_.drawableSize() / window_.windowSize();
        return runtime::Vec2(static_cast<float>(x), static_cast<float>(y)) * scale;
    }
    runtime::Vec2 fromTouch(float x, float y) const {
        return runtime::Vec2(x, y) * window_.drawableSize();
    }
    int fingerId(SDL_FingerID id) {
        auto [it, fresh] = fingers_.emplace(id, nextFinger_);
        if (fresh) nextFinger_ = nextFinger_ % 1000 + 1;
        return it->second;
    }

    HeadlessHost& host_;
    desktop::GlWindow& window_;
    bool paused_ = false;
    bool resumed_ = false;
    bool mouseDown_ = false;
    std::unordered_map<SDL_FingerID, int> fingers_;
    int nextFinger_ = 1;
};

// Escape: in a play scene what the MENU button does, on the menu the end of the game.
bool escape(runtime::Runtime& runtime) {
    if (runtime.sceneName() == game::scenes::kMenu) return true;
    for (runtime::GameObject* object : runtime.scene().objects()) {
        if (object->destroyed()) continue;
        if (auto* menu = object->behaviour<game::Menu>()) {
            menu->EndGame();
            return false;
        }
    }
    runtime.requestSceneLoad(game::scenes::kMenu);
    return false;
}

}  // namespace

int runDesktop(const CommandLine& options) {
    std::string why;
    if (!desktop::videoAvailable(why)) {
        std::fprintf(stderr,
                     "mirrorstep: no display to open a window on (%s); play without one: "
                     "./play --headless --bot --report, or in the browser: ./play --web\n",
                     why.c_str());
        return 1;
    }
    desktop::GlWindowOptions windowOptions;
    if (options.size) {
        const auto size = parseWindowSize(*options.size);
        windowOptions.width = size->first;
        windowOptions.height = size->second;
        windowOptions.shrinkToScreen = false;
    }
    // The sprites are drawn while the window and its context open.
    const float artScale = runtime::canvasScale(
        {static_cast<float>(windowOptions.width), static_cast<float>(windowOptions.height)});
    std::future<render::art::SpriteAtlas> sprites = std::async(
        std::launch::async, [artScale] { return render::art::buildSpriteAtlas(artScale); });
    auto window = desktop::GlWindow::open(windowOptions, why);
    if (!window) {
        std::fprintf(stderr, "mirrorstep: %s\n", why.c_str());
        return 1;
    }
    auto renderer = render::Renderer::create(&desktop::GlWindow::procAddress, why);
    if (!renderer) {
        std::fprintf(stderr, "mirrorstep: the renderer cannot start: %s\n", why.c_str());
        return 1;
    }

    renderer->adoptSpriteAtlas(sprites.get(), artScale);

    const std::uint32_t seed = options.seedGiven ? options.seed : std::random_device{}();
    std::optional<HeadlessOptions> hostOptions = hostOptionsFor(options, seed, why);
    if (!hostOptions) {
        std::fprintf(stderr, "mirrorstep: %s\n", why.c_str());
        return 1;
    }
    hostOptions->screenSize = window->drawableSize();
    HeadlessHost host(game::gameRegistry(), *hostOptions);
    runtime::Runtime& runtime = host.runtime();
    runtime.setArtNames(render::Renderer::artNames());
    runtime.setVibration(std::make_unique<desktop::LogVibration>(runtime.log()));
    // A person at the window meets the test advert on screen; the autoplayer keeps the scripted
    // service (--ad-result).
    ads::TestAdvert* advert = nullptr;
    if (!options.bot) {
        auto service = std::make_unique<ads::TestAdvert>(
            ads::TestAdvert::Options{.failToShow = options.adFail});
        advert = service.get();
        runtime.setAds(std::move(service));
        host.setInputLayer(advert);
    }
    render::ScreenLayer advertLayer;
    const auto drawFrame = [&] {
        const render::Viewport viewport{window->drawableSize(), 1.0f};
        renderer->draw(runtime, viewport);
        if (advert == nullptr) return;
        ads::describeAdvert(*advert, viewport.size, advertLayer);
        renderer->drawLayer(advertLayer, viewport);
    };
    if (!loadStartScene(host, options)) return 1;
    runtime.log().info("seed " + std::to_string(hostOptions->seed) + " (replay with --seed)");

    // A person at the window hears the game. Runs of fixed frame time (the autoplayer, --frames)
    // are automation and stay silent, unless SDL_AUDIODRIVER names a driver for them (the disk
    // driver records what they play).
    const bool fixedStep = options.bot || options.frames.has_value();
    std::optional<SdlAudioDevice> sound;
    if (!fixedStep || std::getenv("SDL_AUDIODRIVER") != nullptr) sound.emplace(runtime);
    bool soundPaused = false;

    std::optional<game::bot::Autoplayer> bot;
    if (options.bot) bot.emplace(options.botOptions);
    const auto tap = [&host](runtime::Vec2 point) { host.tap(point); };
    const bool paced = window->driver() != "offscreen" && window->driver() != "dummy";
    const bool measure = options.report;  // keep the frame times
    WindowInput input(host, *window);
    desktop::FrameTimes times;
    int exitCode = 0;
    bool quit = false;
    Clock::time_point last = Clock::now();

    while (!quit) {
        if (options.frames && host.framesRun() >= *options.frames) break;
        EventOutcome events;
        SDL_Event e;
        if (input.paused() && SDL_WaitEventTimeout(&e, 250) != 0) input.handle(e, events);
        while (SDL_PollEvent(&e) != 0) input.handle(e, events);
        if (events.escape && advert != nullptr && advert->videoShowing()) {
            advert->close();  // Escape over the advert closes it, as Back does on a phone
            events.escape = false;
        }
        if (events.escape && escape(runtime)) events.quit = true;
        if (events.quit) break;
        if (sound && input.paused() != soundPaused) {
            soundPaused = input.paused();
            sound->pause(soundPaused);  // sound stands still with the frame clock
        }
        if (input.paused()) continue;  // the frame clock stands still

        const Clock::time_point now = Clock::now();
        float dt = static_cast<float>(std::chrono::duration<double>(now - last).count());
        last = now;
        if (fixedStep) {
            dt = options.dt;
        } else if (input.takeResumed() || host.framesRun() == 0) {
            dt = 1.0f / 60.0f;
        } else {
            dt = std::clamp(dt, 0.0f, kLongestStep);
        }

        if (bot) {
            const auto status = bot->think(runtime, tap);
            using Status = game::bot::Autoplayer::Status;
            if (status == Status::NotEnoughStars || status == Status::Stuck) {
                std::fprintf(stderr, "mirrorstep: %s\n", bot->message().c_str());
                exitCode = status == Status::NotEnoughStars ? 3 : 4;
                break;
            }
            if (status == Status::Quit) break;
        }
        host.stepWith(dt);
        if (sound) sound->update();

        const Clock::time_point drawStart = Clock::now();
        drawFrame();
        // Every frame is finished before the next: a swap that does not wait for the display
        // (offscreen, no vsync) would otherwise let frames queue up in the driver without end,
        // and the frame's cost is then what it really took.
        window->finish();
        window->swap();
        const double cost = msSince(drawStart);
        if (host.framesRun() == 1) times.firstFrameShown(msSince(kProgramStart));
        if (measure) times.add(cost, renderer->lastFrame().drawCalls);

        // Our own cap where the swap does not wait for the display.
        if (paced) {
            const auto due = now + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(kFrameCap));
            if (Clock::now() < due) std::this_thread::sleep_until(due);
        }
    }

    if (options.screenshot) {
        // The frame on show, drawn again into the back buffer and read before any swap.
        drawFrame();
        if (!desktop::writeScreenshot(*window, *options.screenshot, why)) {
            std::fprintf(stderr, "mirrorstep: screenshot: %s\n", why.c_str());
            exitCode = exitCode == 0 ? 1 : exitCode;
        }
    }
    host.finish();
    if (options.report) {
        nlohmann::json out = gameReport(host, bot ? &*bot : nullptr, hostOptions->dataDir);
        out["seed"] = hostOptions->seed;
        out["render"] = {{"frames", times.frames()},
                         {"firstFrameMs", times.firstFrameMs()},
                         {"medianMs", times.percentile(0.5)},
                         {"p99Ms", times.percentile(0.99)},
                         {"drawCallsMax", times.drawCallsMax()}};
        std::printf("%s\n", reportLine(out, runtime.settings()).c_str());
    }
    return exitCode;
}

}  // namespace hosts
