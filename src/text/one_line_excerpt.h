#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kr4 {

// UTF-8 text the operator typed or the system named (a port's name from the command line),
// made fit for one line of a message box: each control character (a line break, a tab)
// becomes '?', and a text longer than maxCharacters keeps its start and its end around "…",
// maxCharacters (at least 1) characters in all. A box would otherwise grow past the screen.
std::string OneLineExcerpt(std::string_view text, std::size_t maxCharacters);

}  // namespace kr4
