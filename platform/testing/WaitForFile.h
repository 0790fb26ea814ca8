// Two-process tests hand over through files: the child writes one when it has reached the state
// the test needs.
#pragma once

#include <filesystem>

namespace qv {
class ChildProcess;
}

namespace qv::test {

// Waits until the file exists; false when it never came, or the child ended without writing it.
// Not a measure of speed: the limit only keeps a broken child from hanging the test run.
bool waitForFile(const std::filesystem::path& path, ChildProcess* child = nullptr);

}  // namespace qv::test
