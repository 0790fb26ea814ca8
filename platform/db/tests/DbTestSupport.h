// Helpers shared by the database tests: a private folder per test and error-code capture.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace qvtest {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = ::testing::TempDir() + "qv-db-test-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path file(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// The DbError number work throws; 0 when it throws nothing.
template <typename Work>
int errorCode(Work&& work) {
    try {
        work();
    } catch (const qv::DbError& error) {
        return error.code();
    }
    return 0;
}

// The DbError work throws; fails the test when it throws none.
template <typename Work>
qv::DbError caughtError(Work&& work) {
    try {
        work();
    } catch (const qv::DbError& error) {
        return error;
    }
    ADD_FAILURE() << "no DbError was thrown";
    return qv::DbError(0, "");
}

inline qv::OpenOptions createOptions() {
    qv::OpenOptions options;
    options.create = true;
    return options;
}

inline void writeBytes(const std::filesystem::path& path, std::streamoff offset, const std::string& bytes) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(offset);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A fixture with one open database "test.db" in a private folder.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override { db.open(path(), createOptions()); }
    std::filesystem::path path() const { return folder.file("test.db"); }

    TempFolder folder;
    qv::Database db;
};

}  // namespace qvtest
