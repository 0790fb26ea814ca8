// Test helper for the recordsets and field helpers: a private folder with its own settings and
// message recorder, and a current billing database in it, copied from one made per test program.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/tests/DbTestSupport.h"
#include "platform/settings/tests/SettingsSandbox.h"
#include "quorvia/db/UpdateDB.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace qvtest {

// A freshly installed database. Making one runs every upgrade step, which takes seconds, and
// every test runs in a process of its own: the file is kept beside the test program, under a
// name that changes whenever the program is rebuilt, and made anew (atomically) when missing.
inline std::filesystem::path installedDatabase() {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    const auto stamp = error ? 0 : fs::last_write_time(program, error).time_since_epoch().count();
    const fs::path cached = fs::path(QV_TEST_BINARY_DIR) / ("installed-" + std::to_string(stamp) + ".db");
    if (fs::exists(cached, error)) return cached;

    TempFolder scratch;
    {
        qv::test::SettingsSandbox quiet;
        CreateInstalledDatabase(scratch.file("installed.db"));
    }
    const fs::path next = cached.string() + "." + std::to_string(::getpid());
    fs::copy_file(scratch.file("installed.db"), next);
    fs::rename(next, cached);
    // Files of earlier builds are of no more use.
    for (const auto& entry : fs::directory_iterator(cached.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("installed-", 0) == 0 && name.size() > 3 && name.substr(name.size() - 3) == ".db" &&
            entry.path() != cached) {
            fs::remove(entry.path(), error);
        }
    }
    return cached;
}

class BillingDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy_file(installedDatabase(), path());
        db.open(path());
    }

    std::filesystem::path path() const { return folder.file("billing.db"); }
    std::vector<qv::Message> shown() const { return sandbox.shownMessages(); }
    // The first column of the first row of a query, as text ("" for NULL or no row).
    std::string scalar(const std::string& sql) {
        qv::Statement query = db.prepare("SELECT CAST((" + sql + ") AS TEXT)");
        query.step();
        std::string text = query.getText(0);
        query.reset();
        return text;
    }
    std::int64_t count(const std::string& table) {
        qv::Statement query = db.prepare("SELECT count(*) FROM " + qv::quoteIdentifier(table));
        query.step();
        const std::int64_t rows = query.getInt64(0);
        query.reset();
        return rows;
    }

    qv::test::SettingsSandbox sandbox;
    TempFolder folder;
    qv::Database db;
};

}  // namespace qvtest
