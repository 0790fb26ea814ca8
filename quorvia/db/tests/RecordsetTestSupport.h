// Test helper for the recordsets and field helpers: a private folder with its own settings and
// message recorder, and a current billing database in it, copied from one made per test program.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/tests/DbTestSupport.h"
#include "platform/settings/tests/SettingsSandbox.h"
#include "platform/testing/TempFolder.h"
#include "quorvia/db/tests/InstalledDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace qvtest {

// Every row of [AutoFill Table] as "type|f1|f2|f3|f4|f5", nulls as "-", in the order added.
inline std::vector<std::string> autoFillRows(qv::Database& db) {
    std::vector<std::string> all;
    qv::Statement query = db.prepare(
        R"(SELECT "AutoFillType", "AutoFillField1", "AutoFillField2", "AutoFillField3", "AutoFillField4", )"
        R"("AutoFillField5" FROM "AutoFill Table" ORDER BY "AutoFillRecID")");
    while (query.step()) {
        std::string row;
        for (int i = 0; i < 6; ++i) row += (i ? "|" : "") + query.getOptionalText(i).value_or("-");
        all.push_back(row);
    }
    return all;
}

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
