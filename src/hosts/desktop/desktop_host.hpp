// The window host: the game in an SDL2 window drawn by the GL ES 2 renderer.
//
// It drives the same core as the headless host (runtime, stored settings, scripted taps for the
// autoplayer) with the window's input and clock:
//   - the mouse is one finger and real touches are fingers, never both for one press (touch
//     events SDL turns into mouse events are dropped, and mouse events it turns into touches);
//   - a resize lays the user interface out again at the new size;
//   - vsync where the driver grants it, and a 60 Hz cap of its own where it does not;
//   - the frame clock stops while the window is minimised or hidden, and the first frame after
//     gets an ordinary step;
//   - Escape does what the MENU button does in a play scene, and quits on the menu;
//   - closing the window stores progress.
// With --bot or --frames the frame time is the fixed --dt, as headless, so runs repeat; under
// SDL's offscreen driver nobody watches and frames are not paced.
#pragma once

#include "hosts/cli/command_line.hpp"

namespace hosts {

// Runs the game in a window as the command line says; returns the exit code (1 with one line
// when there is no display or no GL ES 2 context).
int runDesktop(const CommandLine& options);

}  // namespace hosts
