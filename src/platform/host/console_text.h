#pragma once

#include <QString>
#include <cstdio>

namespace kr4 {

// Prints the text as UTF-8 on stdout or stderr, for a start from a terminal or a log.
void Print(std::FILE* stream, const QString& text);

}  // namespace kr4
