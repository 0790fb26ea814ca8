// Test helper of QvLink's tests: private settings and data folders, the program's state reset,
// a billing database made by the main program's schema code, and a scripted request processor
// answering for the accounting program.
#pragma once

#include "platform/db/Database.h"
#include "platform/settings/tests/SettingsSandbox.h"
#include "plimbex/core/RequestProcessor.h"
#include "plimbex/testing/CompanyResponder.h"
#include "plimbex/testing/ScriptedReplies.h"
#include "plimbex/testing/ScriptedRequestProcessor.h"
#include "quorvia/db/tests/InstalledDatabase.h"
#include "qvlink/core/QvLinkGlobals.h"
#include "qvlink/core/modMain.h"
#include "qvlink/core/modUtilities.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace qvlink::test {

class QvLinkFixture : public ::testing::Test {
protected:
    QvLinkFixture() {
        sandbox.setEnvironment("XDG_DATA_HOME", (sandbox.folder() / "data").string());
        modMain::InitProgramSettingsReg();
        gDatabase().close();
        gQBConnection().reset();
        gQuietLog() = false;
        gHasPaymentsTable() = false;
        databasePath = (sandbox.folder() / "QvData.mdb").string();
        gDatabasePath() = databasePath;
        gDatabaseFolder() = sandbox.folder().string() + "/";
    }
    ~QvLinkFixture() override {
        gDatabase().close();
        gQBConnection().reset();
        plimbex::registerRequestProcessor(plimbex::ProgIdRequestProcessor1, {});
    }

    // The installed billing database at databasePath, named in the main program's settings.
    void MakeBillingDatabase() {
        qv::test::copyInstalledDatabase(databasePath);
        gDefaultsSettings().WriteEntry("Database", databasePath);
    }

    // Registers the processor under the id the connection asks for.
    void UseProcessor(std::shared_ptr<plimbex::ScriptedRequestProcessor> scripted) {
        processor = scripted;
        plimbex::registerRequestProcessor(plimbex::ProgIdRequestProcessor1, [scripted] { return scripted; });
    }
    // Queues the replies a successful connect reads (host, company, preferences).
    static void QueueConnectReplies(plimbex::ScriptedRequestProcessor& scripted) {
        scripted.QueueReply(plimbex::test::HostReply());
        scripted.QueueReply(plimbex::test::CompanyReply());
        scripted.QueueReply(plimbex::test::PreferencesReply());
    }

    // Connects gQBConnection to the company the responder plays.
    void ConnectTo(std::shared_ptr<plimbex::test::CompanyResponder> company) {
        auto scripted = std::make_shared<plimbex::ScriptedRequestProcessor>();
        plimbex::test::AttachResponder(*scripted, company);
        UseProcessor(scripted);
        struct View : modUtilities::ConnectionView {
            std::string CompanyFileText() const override { return {}; }
            void SetCompanyFileText(const std::string&) override {}
            void SetFileStatus(const std::string&) override {}
        } view;
        std::string file;
        ASSERT_TRUE(modUtilities::ConnectToQB(file, view));
    }

    std::vector<qv::Message> Shown() const { return sandbox.shownMessages(); }

    qv::test::SettingsSandbox sandbox;
    std::string databasePath;
    std::shared_ptr<plimbex::ScriptedRequestProcessor> processor;
};

}  // namespace qvlink::test
