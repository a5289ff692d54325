// The few things the game tells the page and asks of it, beyond what Emscripten's HTML5 API
// offers: the live region, scene changes and the first frame (for the loading view and the
// offline cache's update), vibration, a random seed and the address's switches, and the browser's
// local storage. Each call is a small piece of JavaScript (EM_JS) that never throws back into the
// game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hosts::web {

// The polite live region says the line.
void announce(std::string_view line);
// The page hears of every scene load (it refreshes to a new build on the menu).
void sceneLoaded(std::string_view sceneName);
// The colours along the game's top and bottom edges (0xRRGGBB): the page paints the bands
// beside the canvas (under a notch, say) and its theme colour with them, so no seam shows.
void edgeColours(std::uint32_t top, std::uint32_t bottom);
// The canvas shows a hand (CSS cursor: pointer) while the mouse is over what it can press.
void showHandCursor(bool hand);
// The game's canvas holds the page's keyboard focus.
bool canvasFocused();
// The first frame is drawn: the loading view goes, the moment is marked for measurement.
void firstFrameDrawn();
// The game cannot run: the page shows the reason instead of a blank canvas.
void showFailure(std::string_view reason);
// One vibration where the browser has navigator.vibrate; nothing otherwise.
void vibrate(int milliseconds);
// 32 random bits from the browser's cryptographic source.
std::uint32_t entropySeed();
// An integer from the page address's query (?seed=7), for replaying a game.
std::optional<std::uint32_t> queryNumber(std::string_view name);
// Whether the page address's query names the switch, with or without a value (?verbose).
bool queryFlag(std::string_view name);
// A developer message on the browser console at the given level (0 info, 1 warning, 2 error).
void consoleLog(int level, std::string_view message);
// The browser asks for less motion (prefers-reduced-motion: reduce). The query is kept and read
// again at each call, so a change while the game plays shows at the next frame.
bool reducedMotion();
// The game canvas's size in CSS pixels (read from the layout only after a resize).
void canvasCssSize(double& width, double& height);
// The page's sound goes quiet with the frame clock while hidden and comes back after.
void pauseSound(bool paused);

// One page of the game owns the stored progress at a time (the page settles it before the game
// starts); another plays without saving. Asked again every frame: the page may lose it later.
bool ownsStoredProgress();

enum class StorageResult { Ok, Failed };
struct StoredText {
    std::optional<std::string> text;  // nothing when the key was never written
    std::string failure;              // why storage could not be read (blocked, say)
};
StoredText storageRead(std::string_view key);
// `failure` says why a write was refused (quota, blocked storage).
StorageResult storageWrite(std::string_view key, std::string_view text, std::string& failure);

}  // namespace hosts::web
