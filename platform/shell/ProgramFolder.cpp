// The folder of the running executable.
#include "platform/shell/ProgramFolder.h"

#include <system_error>

namespace qv {

std::filesystem::path programFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::filesystem::current_path(error);
    return program.parent_path();
}

}  // namespace qv
