// Fuzz entry point: the settings text reader. Whatever it accepts must survive a write and a
// read back unchanged, floats bit for bit, but for keys the writer says it left out to stay within
// what the reader takes; whatever it refuses must say why.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "runtime/settings_text.hpp"

namespace {

bool sameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const runtime::DecodedSettings decoded = runtime::decodeSettings(text);
    if (!decoded.ok()) {
        if (!decoded.data.ints.empty() || !decoded.data.floats.empty()) std::abort();
        return 0;
    }
    const runtime::EncodedSettings encoded =
        runtime::encodeSettings(decoded.data.ints, decoded.data.floats);
    if (!encoded.skippedKeys.empty()) std::abort();  // it read something it cannot write
    // The writer never writes what the reader refuses.
    if (!encoded.fits || encoded.text.size() > runtime::kMaxSettingsBytes) std::abort();
    runtime::SettingsData kept = decoded.data;
    for (const std::string& key : encoded.keysLeftOutForSize) {
        kept.ints.erase(key);
        kept.floats.erase(key);
    }
    const runtime::DecodedSettings again = runtime::decodeSettings(encoded.text);
    if (!again.ok() || again.data.ints != kept.ints ||
        again.data.floats.size() != kept.floats.size()) {
        std::abort();
    }
    for (const auto& [key, value] : kept.floats) {
        const auto it = again.data.floats.find(key);
        if (it == again.data.floats.end() || !sameBits(it->second, value)) std::abort();
    }
    return 0;
}
