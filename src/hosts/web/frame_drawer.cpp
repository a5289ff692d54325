/*
 * Clears colour and depth over the whole framebuffer to an opaque dark blue, drawing nothing else.
 */
#include "hosts/web/frame_drawer.hpp"

#include <GLES2/gl2.h>

namespace hosts::web {

void PlainFrameDrawer::draw(platform::Runtime&, int width, int height, float) {
    glViewport(0, 0, width, height);
    glClearColor(0.055f, 0.078f, 0.133f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace hosts::web
