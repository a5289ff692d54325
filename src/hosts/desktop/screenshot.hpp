// Writes a PNG of the framebuffer just drawn (--screenshot).
#pragma once

#include <string>

#include "hosts/desktop/gl_window.hpp"

namespace hosts::desktop {

// False with a reason when the pixels cannot be read or the file cannot be written.
bool writeScreenshot(const GlWindow& window, const std::string& path, std::string& error);

}  // namespace hosts::desktop
