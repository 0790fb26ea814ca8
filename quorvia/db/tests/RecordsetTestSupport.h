// Test helper for the recordsets and field helpers: a private folder with its own settings and
// message recorder, and a current billing database in it, copied from one made per test program.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/tests/DbTestSupport.h"
#include "platform/settings/tests/SettingsSandbox.h"
#include "platform/testing/TempFolder.h"
#include "quorvia/db/tests/InstalledDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace qvtest {

class BillingDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        qv::test::copyInstalledDatabase(path());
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
    qv::test::TempFolder folder;
    qv::Database db;
};

}  // namespace qvtest
