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

#include "DetailTablesFixture.h"
#include "ExportRunModesFixture.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace modAccess::test {

// The error number an action raises; 0 when it raises none.
using detailtables::errorNumber;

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

    // Columns as exporttest::CreateTable writes them: "Name:T41", "Amount:C", "Notes:M".
    void Table(const std::string& name, const std::vector<std::string>& columns) {
        qv::Database db;
        db.open(path);
        qv::SchemaEditor schema(db);
        exporttest::CreateTable(schema, name, columns);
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
