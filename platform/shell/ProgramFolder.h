// Where the running program file lies: the files that ship with a program (tips, help pages,
// rule files, logs kept beside it) are found there.
#pragma once

#include <filesystem>

namespace qv {

// The folder of the running executable; the current folder when the system cannot say.
std::filesystem::path programFolder();

}  // namespace qv
