// Decimal text for 32-bit floats: the shortest text that reads back as the same float, for the
// settings file, the browser's stored copy and the command line's report alike.
//
// Built on std::to_chars where the standard library has it for floats; elsewhere (the web
// build's library has none) a search over printf precisions gives the same digits.
#pragma once

#include <string>

namespace runtime {

// Finite values only. Whole numbers keep a ".0" ("1.0", "500.0"), so the text still reads as a
// float; large and small ones use an exponent ("1e+20", "1e-45").
std::string floatText(float value);

// The fallback on its own, so tests can hold it to the same results on every build.
std::string floatTextByPrintf(float value);

}  // namespace runtime
