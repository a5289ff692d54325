// GL entry points that do nothing (names and statuses made up as GL would give them), so the
// renderer's own work can be measured apart from the driver's: a GL driver may allocate as it
// compiles shader variants, which is not the renderer's doing.
#pragma once

namespace render_tests {

void* nullGlProcAddress(const char* name);

}  // namespace render_tests
