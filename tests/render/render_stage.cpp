/*
 * Opens one window and one renderer on first use and keeps them in statics, while each test gets
 * its own headless host. Hosts are made only in useSceneFolder(), so SetUp() and a change of
 * screen both pass through it, and references into the earlier host die there. A frame is drawn
 * from the host's runtime, then either read back into pixels_ for pixel() or finished and swapped
 * without a read.
 */
#include "render/render_stage.hpp"

#include <cstdlib>

#include "assembly/class_wide.hpp"
#include "assembly/registration.hpp"

namespace render_tests {

std::unique_ptr<hosts::desktop::GlWindow> RenderStage::window_;
std::unique_ptr<render::Renderer> RenderStage::renderer_;
std::string RenderStage::skipReason_;

void RenderStage::SetUpTestSuite() {
    // A later suite reuses the window, or the recorded reason: a failed start is not tried again.
    if (window_ || !skipReason_.empty()) return;
    // The final 0 keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    hosts::desktop::GlWindowOptions options;
    options.width = 540;
    options.height = 960;
    options.hidden = true;
    options.resizable = false;
    options.shrinkToScreen = false;
    std::string error;
    window_ = hosts::desktop::GlWindow::open(options, error);
    if (!window_) {
        skipReason_ = "no GL ES 2 context: " + error;
        return;
    }
    renderer_ = render::Renderer::create(&hosts::desktop::GlWindow::procAddress, error);
    if (!renderer_) {
        skipReason_ = "the renderer cannot start: " + error;
        // SetUp() looks only at the window, so dropping it makes the tests skip here too.
        window_.reset();
    }
}

// Empty so that the window and renderer outlive the suite.
void RenderStage::TearDownTestSuite() {}

void RenderStage::SetUp() {
    if (!window_) GTEST_SKIP() << skipReason_;
    useSceneFolder(MIRRORSTEP_SCENE_DIR);
}

void RenderStage::useSceneFolder(const std::filesystem::path& folder) {
    game::resetClassWideValues();
    // Ends the old host before the new one is built; assigning alone would let both exist at once.
    host_.reset();
    sceneFolder_ = folder;
    hosts::HeadlessOptions options;
    options.sceneFolder = folder;
    options.screenSize = screen();
    options.seed = 7;
    host_ = std::make_unique<hosts::HeadlessHost>(game::gameRegistry(), options);
    host_->runtime().log().setPrintLevel(runtime::LogLevel::Warning);
    host_->runtime().setArtNames(render::Renderer::artNames());
}

void RenderStage::TearDown() {
    host_.reset();
}

void RenderStage::useScreen(runtime::Vec2 size) {
    const runtime::Vec2 window = window_->drawableSize();
    ASSERT_TRUE(size.x <= window.x && size.y <= window.y) << "larger than the window";
    // Set before the host is rebuilt, which reads it through screen(). The loaded scene goes with
    // the old host, so call load() again.
    screen_ = size;
    useSceneFolder(sceneFolder_);
}

runtime::Vec2 RenderStage::screen() const {
    return screen_.value_or(window_->drawableSize());
}

void RenderStage::load(const std::string& scene) {
    ASSERT_TRUE(host_->loadScene(scene)) << scene;
}

void RenderStage::draw() {
    const runtime::Vec2 size = screen();
    renderer_->draw(runtime(), {size, 1.0f});
    // Keeps the size of the frame read, so pixel() stays right if screen() changes later.
    const int w = width_ = static_cast<int>(size.x), h = height_ = static_cast<int>(size.y);
    pixels_.resize(static_cast<std::size_t>(w) * h * 4);
    ASSERT_TRUE(window_->readPixels(w, h, pixels_.data()));
}

// Leaves pixels_ alone, so pixel() still answers for the last draw().
std::vector<unsigned char> RenderStage::drawWith(render::Renderer& other) {
    const runtime::Vec2 size = screen();
    other.draw(runtime(), {size, 1.0f});
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size.x) *
                                      static_cast<std::size_t>(size.y) * 4);
    EXPECT_TRUE(
        window_->readPixels(static_cast<int>(size.x), static_cast<int>(size.y), pixels.data()));
    return pixels;
}

// Returns null after recording a failure, so callers must check.
std::unique_ptr<render::Renderer> RenderStage::makeRenderer() {
    std::string error;
    auto made = render::Renderer::create(&hosts::desktop::GlWindow::procAddress, error);
    EXPECT_TRUE(made) << error;
    return made;
}

void RenderStage::drawAndShow(std::optional<runtime::Vec2> size) {
    renderer_->draw(runtime(), {size.value_or(screen()), 1.0f});
    window_->finish();
    window_->swap();
}

// Needs an earlier draw(). Points outside are clamped to the edge; in a 540-wide frame (10, 2)
// starts at byte (2 * 540 + 10) * 4 = 4360.
Rgb RenderStage::pixel(int x, int y) const {
    const int w = width_, h = height_;
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
    const unsigned char* p = &pixels_[(static_cast<std::size_t>(y) * w + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
}

Rgb RenderStage::pixel(runtime::Vec2 point) const {
    return pixel(static_cast<int>(point.x), static_cast<int>(point.y));
}

runtime::GameObject& RenderStage::object(const std::string& name) {
    runtime::GameObject* o = runtime().scene().find(name);
    if (o == nullptr) throw std::runtime_error("no object " + name);
    return *o;
}

}  // namespace render_tests
