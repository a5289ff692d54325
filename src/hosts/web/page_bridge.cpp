/*
 * Connects the C++ game to the browser page through small JavaScript bodies (EM_JS) and thin C++
 * wrappers around them. Text crosses as a pointer and a length, and answers come back as numbers,
 * malloc'd text or values written to the caller's array. Messages for the page's own script go
 * through optional hooks on Module, looked up at each call, so an unset hook makes the call do
 * nothing. Storage reads and writes share one failure slot: each empties it first, and the wrapper
 * fetches the reason right after a failure.
 */
#include "hosts/web/page_bridge.hpp"

#include <emscripten/emscripten.h>

#include <cstdlib>

namespace {

// clang-format off
EM_JS(void, ms_announce, (const char* text, int length), {
    if (Module.mirrorstepAnnounce) Module.mirrorstepAnnounce(UTF8ToString(text, length));
});

EM_JS(int, ms_canvas_focused, (), {
    const canvas = document.getElementById("canvas");
    return canvas !== null && document.activeElement === canvas ? 1 : 0;
});

EM_JS(void, ms_scene_loaded, (const char* text, int length), {
    if (Module.mirrorstepSceneLoaded) Module.mirrorstepSceneLoaded(UTF8ToString(text, length));
});

// The unsigned shift keeps a colour from reading as negative, and the padding keeps its leading
// zeros: 0x00102a gives "#00102a", not "#102a".
EM_JS(void, ms_edge_colours, (unsigned top, unsigned bottom), {
    const css = (rgb) => "#" + (rgb >>> 0).toString(16).padStart(6, "0");
    if (Module.mirrorstepEdgeColours) Module.mirrorstepEdgeColours(css(top), css(bottom));
});

EM_JS(void, ms_hand_cursor, (int hand), {
    const canvas = document.getElementById("canvas");
    if (canvas) canvas.style.cursor = hand ? "pointer" : "";
});

EM_JS(int, ms_reduced_motion, (), {
    try {
        // Where matchMedia is missing, null is kept, which differs from undefined, so the lookup
        // is made once either way and later calls only read the live result.
        if (Module.msMotionQuery === undefined)
            Module.msMotionQuery =
                window.matchMedia ? window.matchMedia("(prefers-reduced-motion: reduce)") : null;
        return Module.msMotionQuery && Module.msMotionQuery.matches ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

// The canvas's size in CSS pixels, measured again only once the window or the canvas changed
// size (a resize comes before the frame's callbacks; the observer catches any other cause, a
// frame late): a measure every frame was a selector lookup and a layout read.
EM_JS(void, ms_canvas_css_size, (double* size), {
    let watch = Module.msCanvasWatch;
    if (!watch) {
        // stale starts at 1 so that the first call measures before width and height are read.
        watch = Module.msCanvasWatch = { canvas: document.getElementById("canvas"), stale: 1 };
        const stale = () => { watch.stale = 1; };
        addEventListener("resize", stale);
        new ResizeObserver(stale).observe(watch.canvas);
    }
    if (watch.stale) {
        const box = watch.canvas.getBoundingClientRect();
        watch.width = box.width;
        watch.height = box.height;
        watch.stale = 0;
    }
    HEAPF64[size >> 3] = watch.width;
    HEAPF64[(size >> 3) + 1] = watch.height;
});

EM_JS(void, ms_first_frame, (), {
    if (Module.mirrorstepFirstFrame) Module.mirrorstepFirstFrame();
});

EM_JS(void, ms_failure, (const char* text, int length), {
    if (Module.mirrorstepFailed) Module.mirrorstepFailed(UTF8ToString(text, length));
});

EM_JS(void, ms_vibrate, (int ms), {
    try {
        if (typeof navigator.vibrate === "function") navigator.vibrate(ms);
    } catch (e) {}
});

EM_JS(unsigned, ms_entropy, (), {
    try {
        const word = new Uint32Array(1);
        crypto.getRandomValues(word);
        return word[0];
    } catch (e) {
        // If the crypto call throws, Math.random stands in: a value below 1 times 2^32, cut to a
        // whole number by >>> 0, gives 0 to 4294967295.
        return (Math.random() * 4294967296) >>> 0;
    }
});

EM_JS(double, ms_query_number, (const char* name, int length), {
    try {
        const value = new URLSearchParams(location.search).get(UTF8ToString(name, length));
        if (value === null) return -1;
        const n = Number(value);
        // The number must print back as the very same text, so "7" gives 7, while "07", "1e3",
        // "7.5" and empty text (which Number turns into 0) give -1. The result is a double because
        // an int cannot hold both -1 and the full unsigned 32-bit range.
        return Number.isInteger(n) && n >= 0 && n <= 4294967295 && String(n) === value ? n : -1;
    } catch (e) {
        return -1;
    }
});

EM_JS(int, ms_query_flag, (const char* name, int length), {
    try {
        return new URLSearchParams(location.search).has(UTF8ToString(name, length)) ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, ms_console, (int level, const char* text, int length), {
    const message = UTF8ToString(text, length);
    if (level >= 2) console.error(message);
    else if (level == 1) console.warn(message);
    else console.info(message);
});

EM_JS(void, ms_pause_sound, (int paused), {
    if (Module.mirrorstepPauseSound) Module.mirrorstepPauseSound(!!paused);
});

// Whether this page owns the stored progress: the page settles it before the game starts
// (app.js) and may take it away later (another page stole the lock).
EM_JS(int, ms_storage_owner, (), {
    return Module.mirrorstepStorageOwner === "guest" ? 0 : 1;
});

// Returns a malloc'd UTF-8 copy of the stored text, 0 when absent; on failure writes why into
// the page's last-failure slot and returns 1 (a pointer value no allocation returns).
EM_JS(char*, ms_storage_read, (const char* key, int length), {
    Module.mirrorstepStorageFailure = "";
    try {
        const storage = window.localStorage;
        if (!storage) throw new Error("this browser keeps no local storage");
        const text = storage.getItem(UTF8ToString(key, length));
        // A missing key gives 0, but stored empty text gives a pointer to a lone terminator, so
        // the caller can tell the two apart.
        if (text === null) return 0;
        const size = lengthBytesUTF8(text) + 1;
        const out = _malloc(size);
        stringToUTF8(text, out, size);
        return out;
    } catch (e) {
        Module.mirrorstepStorageFailure =
            String(e && e.name && e.name !== "Error" ? e.name + ": " + e.message : e && e.message || e);
        return 1;
    }
});

EM_JS(int, ms_storage_write, (const char* key, int keyLength, const char* text, int length), {
    Module.mirrorstepStorageFailure = "";
    try {
        const storage = window.localStorage;
        if (!storage) throw new Error("this browser keeps no local storage");
        storage.setItem(UTF8ToString(key, keyLength), UTF8ToString(text, length));
        return 1;
    } catch (e) {
        // A browser error keeps its name in front of its message, as a QuotaExceededError does,
        // while the plain Error thrown above gives its message alone.
        Module.mirrorstepStorageFailure =
            String(e && e.name && e.name !== "Error" ? e.name + ": " + e.message : e && e.message || e);
        return 0;
    }
});

EM_JS(char*, ms_storage_failure, (), {
    const text = Module.mirrorstepStorageFailure || "unknown reason";
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// clang-format on

int lengthOf(std::string_view s) {
    return static_cast<int>(s.size());
}

// Copies the reason and frees the script's buffer. The slot keeps its text only until the next
// storage read or write empties it, so this must run before another one.
std::string takeFailure() {
    char* text = ms_storage_failure();
    std::string out = text != nullptr ? text : "unknown reason";
    std::free(text);
    return out;
}

}  // namespace

namespace hosts::web {

bool canvasFocused() {
    return ms_canvas_focused() != 0;
}

bool reducedMotion() {
    return ms_reduced_motion() != 0;
}

void canvasCssSize(double& width, double& height) {
    // The script finds its place in the heap of doubles by shifting the address (size >> 3), so
    // both values must lie side by side in 8-byte aligned memory, as in this array.
    double size[2] = {0.0, 0.0};
    ms_canvas_css_size(size);
    width = size[0];
    height = size[1];
}

void announce(std::string_view line) {
    ms_announce(line.data(), lengthOf(line));
}

void sceneLoaded(std::string_view sceneName) {
    ms_scene_loaded(sceneName.data(), lengthOf(sceneName));
}

void edgeColours(std::uint32_t top, std::uint32_t bottom) {
    ms_edge_colours(top, bottom);
}

void showHandCursor(bool hand) {
    ms_hand_cursor(hand ? 1 : 0);
}

void firstFrameDrawn() {
    ms_first_frame();
}

void showFailure(std::string_view reason) {
    ms_failure(reason.data(), lengthOf(reason));
}

void vibrate(int milliseconds) {
    ms_vibrate(milliseconds);
}

std::uint32_t entropySeed() {
    return ms_entropy();
}

std::optional<std::uint32_t> queryNumber(std::string_view name) {
    const double n = ms_query_number(name.data(), lengthOf(name));
    // The script answers -1 for an absent or refused number; anything else is whole and at most
    // 4294967295, so the cast loses nothing.
    if (n < 0) return std::nullopt;
    return static_cast<std::uint32_t>(n);
}

bool queryFlag(std::string_view name) {
    return ms_query_flag(name.data(), lengthOf(name)) != 0;
}

void consoleLog(int level, std::string_view message) {
    ms_console(level, message.data(), lengthOf(message));
}

void pauseSound(bool paused) {
    ms_pause_sound(paused ? 1 : 0);
}

bool ownsStoredProgress() {
    return ms_storage_owner() != 0;
}

StoredText storageRead(std::string_view key) {
    char* text = ms_storage_read(key.data(), lengthOf(key));
    if (text == nullptr) return {};
    // The value 1 is a mark and not an address, so it must be caught before the text is copied or
    // freed.
    if (text == reinterpret_cast<char*>(1)) return {std::nullopt, takeFailure()};
    StoredText out{std::string(text), {}};
    std::free(text);
    return out;
}

// failure is written only when the write is refused; after Ok it still holds whatever the caller
// had in it.
StorageResult storageWrite(std::string_view key, std::string_view text, std::string& failure) {
    if (ms_storage_write(key.data(), lengthOf(key), text.data(), lengthOf(text)) != 0) {
        return StorageResult::Ok;
    }
    failure = takeFailure();
    return StorageResult::Failed;
}

}  // namespace hosts::web
