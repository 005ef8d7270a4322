// UTF-8 told apart from stray bytes: for the event log, which stays valid JSON, and for messages
// on a terminal, which must not take a script's bytes for commands.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace runner {

// Length of the well-formed UTF-8 sequence starting at `text[at]`, or 0 when there is none
// (a stray byte, a cut sequence, an overlong form, a surrogate, past U+10FFFF).
std::size_t utf8SequenceLength(std::string_view text, std::size_t at);

// The text with every byte that is not part of a well-formed sequence replaced by U+FFFD.
std::string withReplacementCharacters(std::string_view text);

// The text as it may go to a terminal: control characters (C0, DEL, C1), stray bytes and the
// backslash escaped (\x1b, \x00, \u009b, \\); everything else, accents included, as it is.
std::string printable(std::string_view text);

}  // namespace runner
