// Rendering test fixture: one hidden 540x960 window with a GL ES 2 context under SDL's offscreen
// driver (no display needed), one renderer, and the game on a headless host at the window's
// size. When no context can be made every test here is skipped with one line saying why.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hosts/desktop/gl_window.hpp"
#include "hosts/headless/headless_host.hpp"
#include "render/renderer.hpp"

namespace render_tests {

struct Rgb {
    float r = 0, g = 0, b = 0;
    float luminance() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }
};

class RenderStage : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    hosts::HeadlessHost& host() { return *host_; }
    runtime::Runtime& runtime() { return host_->runtime(); }
    runtime::Vec2 screen() const;
    render::Renderer& renderer() { return *renderer_; }

    // Plays from another scene folder (a fresh host).
    void useSceneFolder(const std::filesystem::path& folder);
    // Plays on a screen of this size (a fresh host), drawn in the window's lower left corner:
    // a landscape shape within the window's width.
    void useScreen(runtime::Vec2 size);
    void load(const std::string& scene);
    // Draws the scene and reads the frame back (rows from the top).
    void draw();
    // The same with another renderer (made on the window's context by makeRenderer), its
    // frame's pixels returned.
    std::vector<unsigned char> drawWith(render::Renderer& other);
    static std::unique_ptr<render::Renderer> makeRenderer();
    // Draws the scene at this size (the window's by default) and shows it, the GL finished.
    void drawAndShow(std::optional<runtime::Vec2> size = std::nullopt);
    Rgb pixel(runtime::Vec2 point) const;
    Rgb pixel(int x, int y) const;
    runtime::GameObject& object(const std::string& name);

private:
    static std::unique_ptr<hosts::desktop::GlWindow> window_;
    static std::unique_ptr<render::Renderer> renderer_;
    static std::string skipReason_;
    std::unique_ptr<hosts::HeadlessHost> host_;
    std::filesystem::path sceneFolder_;
    std::optional<runtime::Vec2> screen_;
    std::vector<unsigned char> pixels_;
    int width_ = 0, height_ = 0;
};

}  // namespace render_tests
