// Waiting for the file a second process writes when it has reached the state a test needs.
#include "platform/testing/WaitForFile.h"

#include "platform/shell/ChildProcess.h"

#include <chrono>
#include <thread>

namespace qv::test {

bool waitForFile(const std::filesystem::path& path, ChildProcess* child) {
    for (int tries = 0; tries < 6000; ++tries) {
        if (std::filesystem::exists(path)) return true;
        if (child != nullptr && !child->isRunning()) return std::filesystem::exists(path);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

}  // namespace qv::test
