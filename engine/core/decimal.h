// Numbers to text and back exactly as std::to_chars and std::from_chars do, also where the C++
// library has no floating-point ones (a browser build's).
#pragma once

#include <charconv>

namespace engine {

// std::from_chars(first, last, value) for a double in the general format: an optional '-', then
// digits with an optional point and exponent, or "inf", "infinity", "nan" (any case). The longest
// such prefix is read; a value out of the double's range leaves `value` as it was and says so.
std::from_chars_result readDouble(const char* first, const char* last, double& value);

// The same grammar read by hand and converted by strtod: what readDouble does where the library
// has no floating-point from_chars; everywhere else tests hold it against std::from_chars.
std::from_chars_result readDoubleByHand(const char* first, const char* last, double& value);

// std::to_chars(first, last, value): the fewest digits that read back as the same number (the
// closest such when there are several), in fixed or scientific notation, whichever is shorter.
std::to_chars_result writeShortest(char* first, char* last, double value);
std::to_chars_result writeShortest(char* first, char* last, float value);

// The same by hand from printf's exact digits: what writeShortest does where the library has no
// floating-point to_chars; everywhere else tests hold it against std::to_chars.
std::to_chars_result writeShortestByHand(char* first, char* last, double value);
std::to_chars_result writeShortestByHand(char* first, char* last, float value);

}  // namespace engine
