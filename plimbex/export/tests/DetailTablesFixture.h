// An export database made per test with the tables a case writes, the export log in the test's
// folder, and the read-back of rows and log lines for the detail-table and clearing tests.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/SchemaEditor.h"
#include "platform/db/tests/SchemaSnapshot.h"
#include "platform/testing/TempFolder.h"
#include "plimbex/core/ComError.h"
#include "plimbex/core/LogFile.h"
#include "plimbex/core/Session.h"
#include "plimbex/export/ExportState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace detailtables {

inline qv::ColumnDef text(const char* name, int size = 50) {
    qv::ColumnDef made;
    made.name = name;
    made.type = qv::ColumnType::Text;
    made.size = size;
    return made;
}

inline qv::ColumnDef typed(const char* name, qv::ColumnType type) {
    qv::ColumnDef made;
    made.name = name;
    made.type = type;
    return made;
}

inline std::int32_t errorNumber(const std::function<void()>& action) {
    try {
        action();
    } catch (const plimbex::ComError& error) {
        return error.number();
    }
    return 0;
}

class ExportDatabaseTest : public ::testing::Test {
protected:
    // schema names the suite's tables: one file of them serves all its cases.
    explicit ExportDatabaseTest(std::string schema) : schema_(std::move(schema)) {}

    void SetUp() override {
        plimbex::session() = {};
        modAccess::exportState() = {};
        auto log = std::make_shared<LogFile>();
        log->Source = "ModAccess";
        log->SetLogPath(logPath);
        plimbex::session().libraryLog = log;
        // The tables are made once per suite and copied: making them is most of a case's time.
        static qv::test::TempFolder templates("qv-export-templates");
        const auto made = templates.path() / (schema_ + ".db");
        if (!std::filesystem::exists(made)) {
            qv::OpenOptions options;
            options.create = true;
            db.open(made.string(), options);
            CreateTables();
            db.close();
        }
        std::filesystem::copy_file(made, path);
        db.open(path);
    }
    // The suite's tables and rows, made in `db`.
    virtual void CreateTables() = 0;
    void TearDown() override { plimbex::session() = {}; }

    void CreateTable(const std::string& name, const std::vector<qv::ColumnDef>& columns) {
        qv::SchemaEditor(db).createTable(name, columns);
    }
    std::vector<std::string> Rows(const std::string& sql) { return qvtest::queryRows(db, sql); }
    // The text of each log line after its date, status and source.
    std::vector<std::string> LogLines() {
        std::vector<std::string> lines;
        std::ifstream file(logPath);
        for (std::string line; std::getline(file, line);) {
            std::size_t at = 0;
            for (int tab = 0; tab < 3 && at != std::string::npos; ++tab) at = line.find('\t', at == 0 ? 0 : at + 1);
            lines.push_back(at == std::string::npos ? line : line.substr(at + 1));
        }
        return lines;
    }

    qv::test::TempFolder folder;
    std::string path = (folder.path() / "export.db").string();
    std::string logPath = (folder.path() / "log" / "PlimbexDB.Log").string();
    qv::Database db;

private:
    std::string schema_;
};

}  // namespace detailtables
