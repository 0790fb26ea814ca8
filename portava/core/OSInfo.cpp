// What Portava asks of the machine: only its temporary folder.
#include "portava/core/OSInfo.h"

#include <cstdlib>

std::string COSInfo::TempPath() const {
    const char* fromEnvironment = std::getenv("TMPDIR");
    std::string path = fromEnvironment && fromEnvironment[0] == '/' ? fromEnvironment : "/tmp";
    if (path.back() != '/') path += '/';
    return path;
}
