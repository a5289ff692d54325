// Test build only (MIRRORSTEP_WEB_TEST): after every frame the page's window.mirrorstepTest.state
// holds what a browser test needs to play like a person who remembers the path: the scene, the
// frame count and the game's clock, the play state with the expected path, every tile's and
// every shown button's position in CSS pixels of the canvas, the test advert (video, countdown,
// close button, banner), the stored settings, and the sound's
// path and counters (blocks played, underruns, queued milliseconds; web/app.js). The shipped build
// has none of this.
#pragma once

namespace hosts::web {

class WebHost;
void publishTestState(WebHost& host);

}  // namespace hosts::web
