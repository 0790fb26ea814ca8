// The desktop opener and the print command, started with argument vectors.
#include "platform/shell/DesktopOpen.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace qv {

namespace {

std::string fromEnvironment(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::string(value) : std::string(fallback);
}

// The helper program's own start failure is not the document's: the user has no program
// to open it with.
StartResult startHelper(const std::vector<std::string>& arguments, const std::filesystem::path& workingFolder) {
    if (!workingFolder.empty()) {
        if (const StartError error = folderError(workingFolder); error != StartError::None) {
            StartResult result;
            result.error = error;
            result.systemError = error == StartError::AccessDenied ? EACCES : ENOENT;
            result.reason = "working folder " + workingFolder.string() + " cannot be used";
            return result;
        }
    }
    StartResult result = startProcess(arguments, workingFolder);
    if (!result.started() && result.error != StartError::OutOfMemory) {
        result.error = StartError::NoOpener;
    }
    return result;
}

}  // namespace

std::string desktopOpener() {
    return fromEnvironment("QV_DESKTOP_OPEN", "xdg-open");
}

std::string printCommand() {
    return fromEnvironment("QV_PRINT_COMMAND", "lp");
}

StartResult openWithDesktop(const std::string& target, const std::filesystem::path& workingFolder) {
    if (target.empty()) {
        StartResult result;
        result.error = StartError::FileNotFound;
        result.systemError = ENOENT;
        result.reason = "nothing to open";
        return result;
    }
    const std::string argument = target.front() == '-' ? "./" + target : target;
    return startHelper({desktopOpener(), argument}, workingFolder);
}

StartResult printDocument(const std::filesystem::path& path) {
    if (path.empty()) {
        StartResult result;
        result.error = StartError::FileNotFound;
        result.systemError = ENOENT;
        result.reason = "nothing to print";
        return result;
    }
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) {
        StartResult result;
        result.error = StartError::PathNotFound;
        result.systemError = error.value();
        result.reason = path.string() + ": " + error.message();
        return result;
    }
    return startHelper({printCommand(), absolute.string()}, {});
}

}  // namespace qv
