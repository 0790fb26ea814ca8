// The update modes' tests: an export database made per test with the tables a case touches, a
// scripted accounting program for the requests the refresh and the re-query send, a fresh
// export state, and the tables read back as "a|b|NULL" lines.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/SchemaEditor.h"
#include "platform/db/tests/SchemaSnapshot.h"
#include "platform/testing/TempFolder.h"
#include "plimbex/core/ComError.h"
#include "plimbex/core/PlimbexGlobals.h"
#include "plimbex/core/QBConnection.h"
#include "plimbex/core/Session.h"
#include "plimbex/export/ExportState.h"
#include "plimbex/testing/ScriptedReplies.h"
#include "plimbex/testing/ScriptedRequestProcessor.h"
#include "plimbex/testing/ScriptedSessionState.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace modAccess::test {

// A column as "Name" (text of 255), "Name:size" (text of that size) or "Name:memo", "Name:currency",
// "Name:date", "Name:long", "Name:double", "Name:yesno".
inline qv::ColumnDef Column(const std::string& spec) {
    qv::ColumnDef column;
    const auto colon = spec.find(':');
    column.name = spec.substr(0, colon);
    column.size = 255;
    if (colon == std::string::npos) return column;
    const std::string kind = spec.substr(colon + 1);
    column.size = 0;
    if (kind == "memo") column.type = qv::ColumnType::Memo;
    else if (kind == "currency") column.type = qv::ColumnType::Currency;
    else if (kind == "date") column.type = qv::ColumnType::Date;
    else if (kind == "long") column.type = qv::ColumnType::Long;
    else if (kind == "double") column.type = qv::ColumnType::Double;
    else if (kind == "yesno") column.type = qv::ColumnType::YesNo;
    else column.size = std::stoi(kind);
    return column;
}

// The error number an action raises; 0 when it raises none.
inline std::int32_t ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const plimbex::ComError& error) {
        return error.number();
    }
    return 0;
}

class UpdateModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        plimbex::test::StartScriptedSession(processor);
        plimbex::session().databaseMode = pwDBUpdate;
        exportState() = {};
        qv::Database db;
        qv::OpenOptions options;
        options.create = true;
        db.open(path, options);
    }
    void TearDown() override { PlimbexGlobals().QBConnection()->RecordProcessed2 = nullptr; }

    void Table(const std::string& name, std::initializer_list<std::string> columns) {
        qv::Database db;
        db.open(path);
        std::vector<qv::ColumnDef> defs;
        for (const std::string& spec : columns) defs.push_back(Column(spec));
        qv::SchemaEditor(db).createTable(name, defs);
    }
    void Execute(const std::string& sql) {
        qv::Database db;
        db.open(path);
        db.execute(sql);
    }
    std::vector<std::string> Rows(const std::string& sql) {
        qv::Database db;
        db.open(path);
        return qvtest::queryRows(db, sql);
    }
    // The reply's response element, from the entries' text.
    pugi::xml_node Response(const std::string& entries) {
        reply.load_string(("<InvoiceQueryRs>" + entries + "</InvoiceQueryRs>").c_str());
        return reply.first_child();
    }

    std::shared_ptr<plimbex::ScriptedRequestProcessor> processor = std::make_shared<plimbex::ScriptedRequestProcessor>();
    qv::test::TempFolder folder;
    std::string path = (folder.path() / "export.db").string();
    pugi::xml_document reply;
};

}  // namespace modAccess::test
