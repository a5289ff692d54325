// UTF-8 to code points, for text in scenes and in the game's own strings. A malformed byte
// becomes U+FFFD, so bad text shows a visible mark instead of stopping anything.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace render::art {

inline constexpr std::uint32_t kReplacementCharacter = 0xFFFD;

std::vector<std::uint32_t> decodeUtf8(std::string_view text);

}  // namespace render::art
