// A Windows command line that hands a program exactly one argument, quoted the way the C runtime
// and CommandLineToArgvW split it back.
#pragma once

#include <string>
#include <string_view>

namespace nucleo {

// The argument as it must stand on the command line: unchanged when it holds no blank, tab,
// line break or quote (and is not empty), else between quotes with the backslashes before a
// quote, and those at the end, doubled.
std::u16string citar_argumento(std::u16string_view argumento);

// The program's path, always quoted, a space, and the one argument.
std::u16string linha_de_comando(std::u16string_view programa, std::u16string_view argumento);

}  // namespace nucleo
