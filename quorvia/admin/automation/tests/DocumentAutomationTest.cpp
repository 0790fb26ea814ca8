// The document's automation interface on a private session bus, driven by a stand-in manager:
// who may call, the window and Exit caption on SetCallback, NewDoc's names, deleting, opening,
// and a patient carried out and back in through a stream.
#include "quorvia/admin/automation/DocumentAutomation.h"

#include "platform/testing/FileBytes.h"
#include "platform/types/UserLocale.h"
#include "quorvia/admin/automation/tests/StandInManager.h"
#include "quorvia/admin/exchange/tests/ExchangeTestSupport.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/db/PatientSet.h"
#include "quorvia/db/RecordsetBase.h"

#include <QDBusConnection>

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

using automationtest::StandInManager;

class DocumentAutomationTest : public exchangetest::ExchangeTest {
protected:
    void SetUp() override {
        ExchangeTest::SetUp();
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "run under dbus-run-session";
        Program() = ProgramState{};
        SetDatabasePathInMemory(path().string());
        Program().currentContract = "1";
        // The lock table is read on the program's shared connection.
        SharedDatabase().open(path());
        patients.Open();
        AutomationSide side;
        side.viewStarted = [this] { return viewStarted; };
        side.createView = [this] { events.push_back("createView"), viewStarted = true; };
        side.showMainWindow = [this] { events.push_back("show"); };
        side.hideMainWindow = [this] { events.push_back("hide"); };
        side.bringToForeground = [this] { events.push_back("foreground"); };
        side.activateMainWindow = [this] { events.push_back("activate"); };
        side.setExitCaptionOK = [this] { events.push_back("exit OK"); };
        side.addPatient = [this] { events.push_back("addPatient"); };
        side.openPatient = [this](const std::string& folder) {
            events.push_back("open " + folder);
            return true;
        };
        side.confirmPatient = [this](PatientConfirmation& values) {
            confirmed.push_back(values);
            if (!confirmAnswer) return false;
            values = *confirmAnswer;
            return true;
        };
        side.checkAndLockPatient = [this](long patient) { return patient == heldElsewhere; };
        document = std::make_unique<CDocumentAutomation>(patients, std::move(side));
        scriptManager();
    }
    void TearDown() override {
        document.reset();
        patients.Close();
        SharedDatabase().close();
        Program() = ProgramState{};
        ExchangeTest::TearDown();
    }
    void scriptManager() {
        manager.answer("/Application GetUser", StandInManager::object("/User"));
        manager.answer("/User GetActive", true);
        manager.answer("/User HasRight", true);
        manager.answer("/Application GetRegistrar", StandInManager::object("/Registrar"));
        manager.answer("/Registrar Register", StandInManager::object("/Client"));
        manager.answer("/Application GetSite", StandInManager::object("/Site"));
        manager.answer("/Site GetSiteId", QStringLiteral("SITE7"));
        manager.answer("/Application GetFolders", StandInManager::object("/Folders"));
        manager.answer("/Folders Add", StandInManager::object("/Folder/new"));
        manager.answer("/Folder/new GetFolderId", QStringLiteral("FNEW"));
        manager.answer("/Folder/new GetDocuments", StandInManager::object("/Documents/new"));
        manager.answer("/Folder/f1 GetFolderId", QStringLiteral("F1"));
        manager.answer("/Folder/f1 GetAccountNumber", QStringLiteral("A-77"));
        manager.answer("/Folder/f1 GetDocuments", StandInManager::object("/Documents/f1"));
        for (const char* list : {"/Documents/new Add", "/Documents/f1 Add"})
            manager.answer(list, StandInManager::object("/Document/made"));
        manager.answer("/Document/made GetDocumentId", QStringLiteral("D9"));
        manager.answer("/Document/made GetFolderId", QStringLiteral("F1"));
        manager.answer("/Document/made GetChangeDate", QStringLiteral("20261214"));
        manager.answer("/Document/made GetChangeTime", QStringLiteral("10:11:12:00"));
    }
    // The manager connects as start-up does, and then calls SetCallback.
    void connectManager() {
        document->ConnectToManager(true);
        ASSERT_TRUE(document->IsManagerConnected());
    }
    int callInt(const char* method, const QVariantList& arguments) {
        const QDBusMessage reply = manager.callDocument(QString::fromLatin1(method), arguments);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        return reply.arguments().value(0).toInt();
    }
    bool contains(const std::string& event) const { return std::find(events.begin(), events.end(), event) != events.end(); }

    StandInManager manager{QStringLiteral("stand-in manager")};
    CPatientSet patients{&db};
    std::unique_ptr<CDocumentAutomation> document;
    std::vector<std::string> events;
    std::vector<PatientConfirmation> confirmed;
    std::optional<PatientConfirmation> confirmAnswer;
    bool viewStarted = true;
    long heldElsewhere = -1;
};

QVariant at(const char* text) {
    return StandInManager::object(text);
}

TEST_F(DocumentAutomationTest, ConnectRegistersTheDocumentOnlyWithTheOptionAndAManager) {
    document->ConnectToManager(false);
    EXPECT_TRUE(manager.calls().empty());
    connectManager();
    EXPECT_TRUE(manager.called("/Application SetUserControl true"));
    EXPECT_TRUE(manager.called("/Registrar Register /Quorvia/Document Quorvia.Document"));
    EXPECT_TRUE(document->IsManagerActive());
    EXPECT_EQ(events, std::vector<std::string>{"activate"});
    EXPECT_TRUE(recorder->shown().empty());
}

TEST_F(DocumentAutomationTest, NoManagerMeansNoConnectionAndNoMessage) {
    manager.releaseName();
    document->ConnectToManager(true);
    EXPECT_FALSE(document->IsManagerConnected());
    EXPECT_TRUE(manager.calls().empty());
    EXPECT_TRUE(recorder->shown().empty());
}

TEST_F(DocumentAutomationTest, SetCallbackHidesTheWindowAndRenamesExit) {
    connectManager();
    events.clear();
    viewStarted = false;
    const QDBusMessage reply = manager.callDocument("SetCallback", {at("/Client"), at("/Application")});
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_TRUE(reply.arguments().value(0).toBool());
    EXPECT_EQ(events, (std::vector<std::string>{"createView", "hide", "exit OK"}));
    EXPECT_EQ(document->SiteId(), "SITE7");
    EXPECT_TRUE(document->MayCreateDocuments());
    EXPECT_TRUE(manager.called("/User HasRight CREATEDOCS"));
    EXPECT_TRUE(document->IsManagerConnected());
}

TEST_F(DocumentAutomationTest, OnlyTheConnectedManagerMayCall) {
    connectManager();
    StandInManager stranger(QStringLiteral("stranger"), false);
    for (const char* method : {"HasStreamData", "SetCallback", "DeleteDoc"}) {
        const QVariantList arguments = std::string(method) == "SetCallback" ? QVariantList{at("/Client"), at("/Application")}
                                                                             : QVariantList{at("/Document/made")};
        const QDBusMessage reply = stranger.callDocument(QString::fromLatin1(method), arguments);
        EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage) << method;
        EXPECT_EQ(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.AccessDenied")) << method;
    }
    EXPECT_TRUE(stranger.calls().empty());
    EXPECT_EQ(callInt("HasStreamData", {at("/Document/made")}), 1);
}

TEST_F(DocumentAutomationTest, NewDocSplitsTheFolderDescription) {
    struct Case {
        const char* description;
        const char* first;
        const char* last;
        const char* middle;
    };
    const Case cases[] = {
        {"Smith, John Q.", "JOHN", "SMITH", "Q"},
        {"John Quincy Smith", "JOHN", "SMITH", "Q"},
        {"O'Brien, Ann", "BRIEN", "O", "A"},
    };
    connectManager();
    for (const Case& c : cases) {
        confirmed.clear();
        manager.answer("/Folder/f1 GetDescription", QString::fromLatin1(c.description));
        ASSERT_EQ(callInt("NewDoc", {QString(), at("/Folder/f1"), QString()}), 0);
        ASSERT_EQ(confirmed.size(), 1u);
        EXPECT_EQ(confirmed[0].firstName, c.first) << c.description;
        EXPECT_EQ(confirmed[0].lastName, c.last) << c.description;
        EXPECT_EQ(confirmed[0].middleInitial, c.middle) << c.description;
        EXPECT_EQ(confirmed[0].accountNo, "A-77");
    }
    EXPECT_EQ(count("Patient Table"), 0);   // every dialog was cancelled
}

TEST_F(DocumentAutomationTest, NewDocCreatesThePatientOfTheFolder) {
    connectManager();
    manager.answer("/Folder/f1 GetDescription", QStringLiteral("Lee, Ann"));
    confirmAnswer = PatientConfirmation{"ANN", "O'LEE", "", "A-77"};
    ASSERT_EQ(callInt("NewDoc", {QString(), at("/Folder/f1"), QString()}), 0);
    EXPECT_TRUE(manager.called("/Documents/f1 Add  QUORVIADOC  Quorvia CMS-1500 Document"));
    EXPECT_TRUE(manager.called("/Document/made Save"));
    EXPECT_EQ(scalar(R"(SELECT "PatientLastName" || '|' || "FLD_ID" || '|' || "DOC_ID" || '|' || "ChangeTime" FROM "Patient Table")"),
              "O'LEE|F1|D9|10:11:12:00");
    EXPECT_TRUE(contains("addPatient"));
}

TEST_F(DocumentAutomationTest, CancelledNewDocCreatesNothing) {
    connectManager();
    manager.answer("/Folder/empty GetFolderId", QString());
    ASSERT_EQ(callInt("NewDoc", {QString(), at("/Folder/empty"), QString()}), 0);
    EXPECT_EQ(confirmed.size(), 1u);
    EXPECT_FALSE(manager.called("/Folders Add"));
    EXPECT_FALSE(manager.called("/Documents"));
    EXPECT_EQ(count("Patient Table"), 0);
}

TEST_F(DocumentAutomationTest, DeleteDocRefusesAPatientHeldElsewhereNamingTheWorkstation) {
    connectManager();
    heldElsewhere = addPatient("Lee", "Ann", R"(, "FLD_ID")", ", 'F1'");
    const char* const other = "{11111111-2222-4333-8444-555555555555}";
    db.prepare(R"(INSERT INTO "User Table" ("ProgID", "ComputerName", "ComputerID", "bQuorvia") VALUES ('QuorviaPL', 'FRONT-DESK', ?1, 1))")
        .bind(1, other)
        .exec();
    db.prepare(R"(INSERT INTO "Record Lock Table" ("lngPatientFID", "strUserName", "lngContractFID", "dtmLocked") )"
               R"(VALUES (?1, ?2, 1, '2026-12-14 09:30:00'))")
        .bind(1, heldElsewhere)
        .bind(2, other)
        .exec();
    EXPECT_EQ(callInt("DeleteDoc", {at("/Document/made")}), -1);
    EXPECT_EQ(texts(), std::vector<std::string>{
                           "That patient is currently locked by another user.  Patient could not be deleted.\n\nIt is open on "
                           "the workstation \"FRONT-DESK\" since " +
                           qv::locale::formatDateTime(*qv::DateValue::fromIso("2026-12-14 09:30:00")) + "."});
    EXPECT_EQ(count("Patient Table"), 1);
    heldElsewhere = -1;
    EXPECT_EQ(callInt("DeleteDoc", {at("/Document/made")}), 0);
    EXPECT_EQ(count("Patient Table"), 0);
    EXPECT_EQ(events.back(), "hide");
}

TEST_F(DocumentAutomationTest, DoActionOpensOnlyForOpen) {
    connectManager();
    addPatient("Lee", "Ann", R"(, "FLD_ID")", ", 'F1'");
    events.clear();
    EXPECT_EQ(callInt("DoAction", {at("/Document/made"), QStringLiteral("open"), QString()}), 0);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(callInt("DoAction", {at("/Document/made"), QStringLiteral("Open"), QString()}), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"show", "open F1", "foreground"}));
}

TEST_F(DocumentAutomationTest, SaveToStreamThenLoadFromStreamAddsANewPatient) {
    connectManager();
    const auto original = addPatient("O'Brien", "Ann", R"(, "FLD_ID", "PatientBirthDate")", ", 'F1', '1970-03-04'");
    std::string carried;
    manager.answer("/Stream WriteFile", [&carried](const QDBusMessage& message) {
        carried = qv::test::readFileBytes(message.arguments().value(1).toString().toStdString());
        return QVariantList{0};
    });
    ASSERT_EQ(callInt("SaveToStream", {at("/Document/made"), at("/Stream")}), 0);
    ASSERT_FALSE(carried.empty());
    // The temporary file is gone; only the database is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);

    // The new document belongs to a folder no patient has yet.
    manager.answer("/Document/other GetFolderId", QStringLiteral("F2"));
    std::vector<int> states{1, 1000, 2};
    manager.answer("/Stream GetState", [&states](const QDBusMessage&) {
        const int state = states.front();
        states.erase(states.begin());
        return QVariantList{state};
    });
    manager.answer("/Stream ReadFile", [&carried](const QDBusMessage& message) {
        std::ofstream(message.arguments().value(0).toString().toStdString(), std::ios::binary) << carried;
        return QVariantList{0};
    });
    ASSERT_EQ(callInt("LoadFromStream", {at("/Document/other"), at("/Stream")}), 0);
    EXPECT_TRUE(manager.called("/Stream Next"));
    EXPECT_EQ(count("Patient Table"), 2);
    EXPECT_EQ(scalar(R"(SELECT "PatientLastName" || '|' || "PatientBirthDate" FROM "Patient Table" WHERE "PatientID" <> )" +
                     std::to_string(original)),
              "O'Brien|1970-03-04");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST_F(DocumentAutomationTest, SaveToStreamOfAnUnknownFolderIsAFailure) {
    connectManager();
    EXPECT_EQ(callInt("SaveToStream", {at("/Document/made"), at("/Stream")}), -1);
    EXPECT_FALSE(manager.called("/Stream WriteFile"));
    EXPECT_EQ(texts(), std::vector<std::string>{"Could not find patient record"});
}

TEST_F(DocumentAutomationTest, ManagerErrorsAreShownInTheirBoxes) {
    connectManager();
    manager.fail("/Document/made GetFolderId", 0x1234, QStringLiteral("Broken"));
    EXPECT_EQ(callInt("SaveToStream", {at("/Document/made"), at("/Stream")}), -1);
    ASSERT_EQ(recorder->shown().size(), 1u);
    EXPECT_EQ(recorder->shown()[0].text, "COleDispatchException. SCODE: 00001234, Description: \"Broken\".");
    EXPECT_EQ(recorder->shown()[0].caption, "COleDispatchException");
    // A member the manager lacks is the platform's error.
    manager.refuse("/Document/gone GetFolderId");
    EXPECT_EQ(callInt("SaveToStream", {at("/Document/gone"), at("/Stream")}), -1);
    ASSERT_EQ(recorder->shown().size(), 2u);
    EXPECT_EQ(recorder->shown()[1].text, "COleException. SCODE: 80020003.");
    EXPECT_EQ(recorder->shown()[1].caption, "COleException");
}

}  // namespace

namespace {

TEST_F(DocumentAutomationTest, AfterQuitOnlyTheOwnerOfTheManagersNameMayCallBack) {
    connectManager();
    EXPECT_EQ(manager.callDocument("Quit", {}).type(), QDBusMessage::ReplyMessage);
    EXPECT_FALSE(document->IsManagerConnected());
    StandInManager stranger(QStringLiteral("stranger"), false);
    EXPECT_EQ(stranger.callDocument("SetCallback", {at("/Client"), at("/Application")}).errorName(),
              QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"));
    const QDBusMessage reply = manager.callDocument("SetCallback", {at("/Client"), at("/Application")});
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_TRUE(document->IsManagerConnected());
}

}  // namespace
