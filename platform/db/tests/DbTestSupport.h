// Helpers shared by the database tests: error-code capture and a fixture with an open database.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace qvtest {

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

// A new database at path made by the statements given.
inline void createDatabase(const std::filesystem::path& path, std::string_view sql) {
    qv::Database db;
    db.open(path, createOptions());
    db.execute(sql);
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

    qv::test::TempFolder folder;
    qv::Database db;
};

}  // namespace qvtest
