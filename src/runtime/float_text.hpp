// Decimal text for 32-bit floats: the shortest text that reads back as the same float, for the
// settings file, the browser's stored copy, the command line's report and the log alike.
//
// Built on std::to_chars where the standard library has it for floats; elsewhere (the web
// build's library has none) a search over printf precisions gives the same text, character for
// character. Both paths are here on every build, so the tests hold the printf one to the other.
#pragma once

#include <string>

namespace runtime {

// The shortest text, as std::to_chars spells it: "0.9", "1", "500", "1e+20", "1e-45", "-0";
// not-a-number and the infinities as "nan", "inf" and "-inf".
std::string shortestText(float value);

// The same text from printf alone: what shortestText is where there is no floating to_chars.
std::string shortestTextByPrintf(float value);

// For values stored or reported as floats (finite ones): whole numbers keep a ".0" ("1.0",
// "500.0"), so the text still reads as a float.
std::string floatText(float value);

}  // namespace runtime
