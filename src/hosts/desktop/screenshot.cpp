#include "hosts/desktop/screenshot.hpp"

#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace hosts::desktop {

bool writeScreenshot(const GlWindow& window, const std::string& path, std::string& error) {
    const runtime::Vec2 size = window.drawableSize();
    const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    if (!window.readPixels(width, height, pixels.data())) {
        error = "cannot read the framebuffer";
        return false;
    }
    if (stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) == 0) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace hosts::desktop
