// A session against the scripted request processor: connect, the company and its queries,
// failures of the accounting program's replies, close and reconnect.
#include "platform/settings/SettingsStore.h"
#include "plimbex/core/Address.h"
#include "plimbex/core/AuthPreferences.h"
#include "plimbex/core/Company.h"
#include "plimbex/core/ComError.h"
#include "plimbex/core/ListRecord.h"
#include "plimbex/core/PlimbexGlobals.h"
#include "plimbex/core/Preferences.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/tests/ScriptedSession.h"

#include <gtest/gtest.h>

#include <ostream>

using plimbex::ComError;
using plimbex::comNumber;
using namespace plimbex::test;

namespace {

template <class F>
ComError ErrorOf(F&& call) {
    try {
        call();
    } catch (const ComError& e) {
        return e;
    }
    ADD_FAILURE() << "no error was raised";
    return ComError(0, "", "");
}

class Session : public ScriptedSessionTest {};

TEST_F(Session, OpensQueriesTheCompanyMeetsRefusalsAndCloses) {
    QBConnection connection;
    bool opened = false, closed = false;
    connection.ConnectionOpened = [&] { opened = true; };
    connection.ConnectionClosed = [&] { closed = true; };
    QueueConnect("4.0");

    EXPECT_EQ(connection.Connect("app-id", "QvLink", qbOpenModeDontCare), 0);
    EXPECT_TRUE(opened);
    EXPECT_EQ(connection.CompanyPath(), "/srv/company/Sample.QBW");  // the file open in the program
    EXPECT_EQ(connection.qbXMLVersion(), "4.0");
    EXPECT_EQ(connection.ProductName(), "QuickBooks Pro 2003");
    EXPECT_EQ(connection.QBMajorVersion(), 13);
    EXPECT_TRUE(connection.IsUSProduct());
    EXPECT_EQ(plimbex::session().qbXMLVersionNumber, plimbex::qbVersion(4));
    ASSERT_EQ(processor->requests.size(), 3u);
    EXPECT_NE(processor->requests[0].find("<HostQueryRq requestID = \"1\"></HostQueryRq>"), std::string::npos);
    EXPECT_NE(processor->requests[1].find("<CompanyQueryRq></CompanyQueryRq>"), std::string::npos);
    EXPECT_NE(processor->requests[2].find("<PreferencesQueryRq requestID = \"1\"></PreferencesQueryRq>"),
              std::string::npos);
    EXPECT_EQ(processor->requestTickets[0], "{ticket-1}");

    PlimbexGlobals globals;
    auto company = connection.Company();
    ASSERT_TRUE(company);
    EXPECT_EQ(company->Name(), "Smith & Sons");
    EXPECT_EQ(company->FirstMonthFiscalYear(), "10");
    EXPECT_EQ(company->FirstMonthIncomeTaxYear(), "1");
    EXPECT_EQ(company->qbEnumTaxForm(), "Form1120");
    EXPECT_EQ(company->Address()->City(), "Springfield");
    EXPECT_TRUE(company->Preferences()->IsUsingAccountNumbers());
    EXPECT_EQ(company->Preferences()->FirstDayOfWeek(), Sunday);
    EXPECT_TRUE(company->Preferences()->TimeTrackingEnabled());
    EXPECT_EQ(company->Preferences()->MinimumFinanceCharge(), qv::Currency::fromRaw(15000));
    EXPECT_EQ(company->Preferences()->AnnualInterestRate(), qv::Currency::fromRaw(180000));

    // An account the company file has: one query, then held.
    processor->QueueReply(Reply("<AccountQueryRs requestID=\"1\" statusCode=\"0\" statusSeverity=\"Info\" "
                                "statusMessage=\"Status OK\"><AccountRet><ListID>80000001-1</ListID>"
                                "<EditSequence>17</EditSequence><Name>Ann</Name><FullName>Ann</FullName>"
                                "<IsActive>true</IsActive><Sublevel>0</Sublevel></AccountRet></AccountQueryRs>"));
    auto ann = CompanyList(*company, "Account")->GetByFullName("Ann");
    ASSERT_TRUE(ann);
    EXPECT_EQ(ann->ListID(), "80000001-1");
    EXPECT_EQ(ann->ObjectState(), pwObjectStateClean);
    EXPECT_EQ(CompanyList(*company, "Account")->GetByFullName("Ann"), ann);
    EXPECT_EQ(processor->requests.size(), 4u);

    // The accounting program refuses a query: the status lands in the collection's errors.
    processor->QueueReply(StatusReply("AccountQueryRs", "3120", "Object &quot;Bob&quot; not found."));
    EXPECT_FALSE(CompanyList(*company, "Account")->GetByFullName("Bob"));
    auto errors = CompanyList(*company, "Account")->Errors();
    ASSERT_EQ(errors->Count(), 1);
    EXPECT_EQ(errors->Item(1)->Number(), 3120);
    EXPECT_EQ(errors->Item(1)->Description(), "Object \"Bob\" not found.");

    // A reply that is not XML is a failure too, never an answer with no records.
    processor->QueueReply("<?xml version=\"1.0\" ?><QBXML><QBXMLMsgsRs><AccountQueryRs");
    EXPECT_FALSE(CompanyList(*company, "Account")->GetByFullName("Carl"));
    ASSERT_EQ(errors->Count(), 1);
    EXPECT_EQ(errors->Item(1)->Number(), plimbex::ReplyNotXml);

    connection.CloseConnection();
    EXPECT_TRUE(closed);
    EXPECT_EQ(processor->calls.back(), "CloseConnection");
    EXPECT_EQ(processor->calls[processor->calls.size() - 2], "EndSession({ticket-1})");
    auto afterClose = ErrorOf([&] { globals.Customers(); });
    EXPECT_EQ(afterClose.number(), comNumber(0x800403E8));
    EXPECT_EQ(afterClose.description(), "QBConnect has not been called, or it failed");
}

TEST_F(Session, GettersBeforeAnyConnectRaiseTheSessionError) {
    PlimbexGlobals globals;
    auto error = ErrorOf([&] { globals.Customers(); });
    EXPECT_EQ(error.number(), comNumber(0x800403E8));
    EXPECT_EQ(error.source(), "Plimbex");
    EXPECT_NO_THROW(globals.UISubscriptions());
    EXPECT_EQ(globals.QBConnection(), globals.QBConnection());
}

TEST_F(Session, AHostBefore2002FailsTheConnectAndLeavesNoSession) {
    QBConnection connection;
    processor->QueueReply(HostReply("2.0", "9"));
    auto error = ErrorOf([&] { connection.Connect("id", "QvLink", qbOpenModeDontCare, "", "/srv/a.QBW"); });
    EXPECT_EQ(error.number(), comNumber(0x800403EC));
    EXPECT_EQ(error.source(), "Plimbex");
    EXPECT_EQ(error.description(), "Plimbex must have QuickBooks Pro 2002 or higher installed");
    EXPECT_TRUE(plimbex::session().ticket.empty());
    EXPECT_FALSE(plimbex::session().processor);
    EXPECT_TRUE(connection.CompanyPath().empty());
    EXPECT_EQ(processor->calls.back(), "CloseConnection");
}

TEST_F(Session, AHostReplyWithoutAHostRecordFailsTheConnect) {
    QBConnection connection;
    processor->QueueReply("not xml at all");
    auto error = ErrorOf([&] { connection.Connect("id", "QvLink", qbOpenModeDontCare); });
    EXPECT_EQ(error.number(), plimbex::ReplyNotXml);
    EXPECT_TRUE(plimbex::session().ticket.empty());
}

struct EditionCase {
    const char* version;
    bool nonUS, uk, au;
    std::int64_t numberRaw;
};

void PrintTo(const EditionCase& c, std::ostream* os) { *os << c.version; }

class Edition : public ScriptedSessionTest, public ::testing::WithParamInterface<EditionCase> {};

TEST_P(Edition, ComesFromTheLastSupportedVersion) {
    QBConnection connection;
    QueueConnect(GetParam().version);
    connection.Connect("id", "QvLink", qbOpenModeDontCare);
    const auto& state = plimbex::session();
    EXPECT_EQ(state.qbXMLVersion, GetParam().version);
    EXPECT_EQ(state.isNonUS, GetParam().nonUS);
    EXPECT_EQ(state.isUK, GetParam().uk);
    EXPECT_EQ(state.isAU, GetParam().au);
    EXPECT_EQ(state.qbXMLVersionNumber, qv::Currency::fromRaw(GetParam().numberRaw));
}

INSTANTIATE_TEST_SUITE_P(Hosts, Edition,
                         ::testing::Values(EditionCase{"4.1", false, false, false, 41000},
                                           EditionCase{"CA3.0", true, false, false, 30000},
                                           EditionCase{"UK2.0", true, true, false, 20000},
                                           EditionCase{"OZ2.0", true, false, true, 20000},
                                           EditionCase{"AU2.0", true, false, true, 20000}));

TEST_F(Session, TheFirstRequestIsWrittenInTheLastListedVersion) {
    QBConnection connection;
    processor->versions = {"1.0", "2.0", "1.1"};
    QueueConnect("2.0");
    connection.Connect("id", "QvLink", qbOpenModeDontCare);
    EXPECT_NE(processor->requests[0].find("QBD 1.1//EN"), std::string::npos);
    EXPECT_NE(processor->requests[1].find("QBD 2.0//EN"), std::string::npos);
}

TEST_F(Session, AVersion10SessionSendsNoPreferencesQuery) {
    QBConnection connection;
    processor->QueueReply(HostReply("1.0"));
    processor->QueueReply(CompanyReply());
    connection.Connect("id", "QvLink", qbOpenModeDontCare);
    EXPECT_EQ(processor->requests.size(), 2u);
    auto error = ErrorOf([&] { connection.Company()->Preferences()->IsAutomaticLoginAllowed(); });
    EXPECT_EQ(error.number(), comNumber(0x800403ED));
}

TEST_F(Session, ARefusedCompanyQueryLeavesNoCompanyButConnects) {
    QBConnection connection;
    processor->QueueReply(HostReply("2.0"));
    processor->QueueReply(StatusReply("CompanyQueryRs", "500", "Company file damaged"));
    processor->QueueReply(PreferencesReply());
    EXPECT_EQ(connection.Connect("id", "QvLink", qbOpenModeDontCare), 0);
    EXPECT_FALSE(connection.Company());
    EXPECT_FALSE(PlimbexGlobals().Company());
    auto error = ErrorOf([] { PlimbexGlobals().Customers(); });
    EXPECT_EQ(error.number(), 91);
}

TEST_F(Session, ThePersonalDataRightOfOneCompanyNeverCarriesIntoTheNext) {
    QBConnection connection;
    QueueConnect("4.0");
    connection.Connect("id", "QvLink", qbOpenModeDontCare);
    EXPECT_TRUE(plimbex::session().personalDataAccessAllowed);

    // The next company's preferences do not mention the right at all.
    processor->QueueReply(HostReply("4.0"));
    processor->QueueReply(CompanyReply());
    processor->QueueReply(Reply("<PreferencesQueryRs requestID=\"1\" statusCode=\"0\"><PreferencesRet/></PreferencesQueryRs>"));
    connection.Connect("id", "QvLink", qbOpenModeDontCare, "", "/srv/other.QBW");
    EXPECT_FALSE(plimbex::session().personalDataAccessAllowed);
}

TEST_F(Session, ReconnectingEndsThePreviousSessionFirst) {
    QBConnection connection;
    QueueConnect();
    connection.Connect("id", "QvLink", qbOpenModeDontCare);
    processor->calls.clear();
    processor->ticketToHand = "{ticket-2}";
    QueueConnect();
    connection.Connect("id", "QvLink", qbOpenModeDontCare);
    ASSERT_GE(processor->calls.size(), 2u);
    EXPECT_EQ(processor->calls[0], "EndSession({ticket-1})");
    EXPECT_EQ(processor->calls[1], "CloseConnection");
    EXPECT_EQ(plimbex::session().ticket, "{ticket-2}");
}

TEST_F(Session, OnlyTheConnectionThatOpenedTheSessionEndsItWhenDestroyed) {
    auto owner = std::make_unique<QBConnection>();
    QueueConnect();
    owner->Connect("id", "QvLink", qbOpenModeDontCare);
    { QBConnection bystander; }
    EXPECT_EQ(plimbex::session().ticket, "{ticket-1}");
    processor->calls.clear();
    owner.reset();
    EXPECT_TRUE(plimbex::session().ticket.empty());
    ASSERT_EQ(processor->calls.size(), 2u);
    EXPECT_EQ(processor->calls[0], "EndSession({ticket-1})");
}

TEST_F(Session, AnAccessCodeIsRefusedByAProcessorThatTakesNone) {
    QBConnection connection;
    auto error = ErrorOf([&] { connection.Connect("id", "QvLink", qbOpenModeDontCare, "secret-code"); });
    EXPECT_EQ(error.number(), plimbex::AccessCodeNotTaken);
    EXPECT_TRUE(processor->requests.empty());
    EXPECT_TRUE(plimbex::session().ticket.empty());
}

TEST_F(Session, AnAccessCodeIsHandedToAProcessorThatTakesOne) {
    QBConnection connection;
    processor->takesAccessCode = true;
    QueueConnect();
    connection.Connect("id", "QvLink", qbOpenModeDontCare, "secret-code");
    EXPECT_EQ(processor->accessCode, "secret-code");
}

TEST_F(Session, TheMakersProcessorGetsTheIdentifierFromTheSettings) {
    plimbex::registerRequestProcessor(plimbex::ProgIdOwnRequestProcessor, [p = processor] { return p; });
    QBConnection connection;
    connection.RequestProcessorProgId = plimbex::ProgIdOwnRequestProcessor;
    QueueConnect();
    connection.Connect("id", "QvLink", qbOpenModeDontCare);
    EXPECT_EQ(processor->calls[0], "OpenConnection(id,QvLink,{3F2A6C1E-8B4D-4E7A-9C15-6D0B2E8F4A71})");

    qv::SettingsStore(qv::SettingsRoot::CurrentUser)
        .write(plimbex::SettingsKey, "OwnProcessorIdentifier", std::string("{11111111-2222-3333-4444-555555555555}"));
    processor->calls.clear();
    QueueConnect();
    connection.Connect("id", "QvLink", qbOpenModeDontCare);
    EXPECT_EQ(processor->calls[2], "OpenConnection(id,QvLink,{11111111-2222-3333-4444-555555555555})");
    plimbex::registerRequestProcessor(plimbex::ProgIdOwnRequestProcessor, {});
}

TEST_F(Session, Connect2HandsOverAndReadsBackTheAuthorizationPreferences) {
    QBConnection connection;
    connection.AuthPreferences()->PutAuthFlags(8);
    connection.AuthPreferences()->PutPersonalDataPref(pdpOptional);
    processor->auth.obeyed = true;
    QueueConnect();
    connection.Connect2("id", "QvLink", qbOpenModeDontCare, "", "/srv/a.QBW", localQBD);
    EXPECT_EQ(processor->calls[1], "OpenConnection2(id,QvLink,1)");
    EXPECT_EQ(processor->auth.puts,
              (std::vector<std::string>{"PutAuthFlags", "PutPersonalDataPref", "PutIsReadOnly", "PutUnattendedModePref"}));
    EXPECT_EQ(processor->auth.authFlags, 8);
    EXPECT_TRUE(connection.AuthPreferences()->WasAuthPreferencesObeyed());
    EXPECT_EQ(connection.AuthPreferences()->GetPersonalDataPref(), pdpOptional);

    // Every later connect of the same object opens the same way.
    processor->calls.clear();
    QueueConnect();
    connection.Connect("id", "QvLink", qbOpenModeDontCare);
    EXPECT_NE(std::find(processor->calls.begin(), processor->calls.end(), "OpenConnection2(id,QvLink,1)"),
              processor->calls.end());
}

TEST_F(Session, ASubscriptionConnectionHasNoSessionToEnd) {
    QBConnection connection;
    connection.ConnectForSubscriptions("id", "QvLink");
    EXPECT_EQ(connection.qbXMLVersion(), "4.0");
    EXPECT_TRUE(plimbex::session().ticket.empty());
    processor->calls.clear();
    connection.CloseConnection();
    EXPECT_EQ(processor->calls, std::vector<std::string>{"CloseConnection"});
}

TEST_F(Session, ClosingAClosedSessionCallsNothingAndStillTellsTheCaller) {
    QBConnection connection;
    bool closed = false;
    connection.ConnectionClosed = [&] { closed = true; };
    connection.CloseConnection();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(processor->calls.empty());
}

TEST_F(Session, ConnectForDbIsClosedByCloseConnectionDbButConnectIsNot) {
    QBConnection connection;
    QueueConnect();
    connection.ConnectForDB("id", "QvLink", qbOpenModeDontCare, "", "/srv/a.QBW");
    connection.CloseConnectionDB();
    EXPECT_TRUE(plimbex::session().ticket.empty());

    QueueConnect();
    connection.Connect("id", "QvLink", qbOpenModeDontCare);
    connection.CloseConnectionDB();
    EXPECT_FALSE(plimbex::session().ticket.empty());
}

TEST_F(Session, NoProcessorAtAllIsTheRuntimesCreationError) {
    plimbex::registerRequestProcessor(plimbex::ProgIdRequestProcessor1, {});
    QBConnection connection;
    auto error = ErrorOf([&] { connection.Connect("id", "QvLink", qbOpenModeDontCare); });
    EXPECT_EQ(error.number(), 429);
    EXPECT_EQ(error.source(), "Plimbex");
}

// ---- Company members that send requests of their own ------------------------------------------

class CompanyRequests : public ScriptedSessionTest {
protected:
    void SetUp() override {
        ScriptedSessionTest::SetUp();
        QueueConnect("4.0");
        connection.Connect("id", "QvLink", qbOpenModeDontCare);
        company = connection.Company();
        processor->requests.clear();
    }
    QBConnection connection;
    std::shared_ptr<Company> company;
};

TEST_F(CompanyRequests, ARefusedClearedStatusChangeIsReportedNotHidden) {
    processor->QueueReply(StatusReply("ClearedStatusModRs", "3120", "Object not found"));
    EXPECT_EQ(company->SetClearedStatus(qbClearedStatusNotCleared, "TX-1", ""), 3120);
    const std::string& request = processor->requests.back();
    EXPECT_NE(request.find("<ClearedStatusModRq requestID = \"1\"><ClearedStatusMod><TxnID>TX-1</TxnID>"
                           "<ClearedStatus>NotCleared</ClearedStatus></ClearedStatusMod></ClearedStatusModRq>"),
              std::string::npos);
    processor->QueueReply(StatusReply("ClearedStatusModRs", "0", "Status OK"));
    EXPECT_EQ(company->SetClearedStatus(qbClearedStatusCleared, "TX-1", "L-2"), 0);
    EXPECT_NE(processor->requests.back().find("<TxnLineID>L-2</TxnLineID>"), std::string::npos);
}

TEST_F(CompanyRequests, ActivityTimesAreReadByNameSoAMissingOneIsTheEmptyDate) {
    std::string reply = Reply("<CompanyActivityQueryRs requestID=\"1\" statusCode=\"0\"><CompanyActivityRet>"
                              "<LastCondenseTime>2005-03-07T14:05:09-08:00</LastCondenseTime>"
                              "</CompanyActivityRet></CompanyActivityQueryRs>");
    processor->QueueReply(reply);
    EXPECT_EQ(company->LastCondenseTime(), *qv::DateValue::fromParts(2005, 3, 7, 14, 5, 9));
    processor->QueueReply(reply);
    EXPECT_TRUE(ModConvertDtypes::IsNullDate(company->LastRestoreTime()));
    processor->QueueReply(StatusReply("CompanyActivityQueryRs", "0", "Status OK"));
    EXPECT_EQ(ErrorOf([&] { company->LastRestoreTime(); }).number(), plimbex::NoCompanyActivity);
}

TEST_F(CompanyRequests, ValidateAllSucceedsWhenEveryListIsValid) {
    EXPECT_TRUE(company->ValidateAll());
    EXPECT_EQ(company->Errors()->Count(), 0);
}

// A list entry whose own checks fail.
class InvalidRecord : public ListRecord {
public:
    explicit InvalidRecord(const char* name) : ListRecord("Account", pwObjectTypeAccount, pwListAccounts, true) {
        pugi::xml_document ret;
        ret.append_child("AccountRet").append_child("Name").text() = name;
        FromDom(ret.first_child());
    }
    bool Validate() override { return false; }
};

TEST_F(CompanyRequests, ValidateAllNamesEveryFailingListInFilingOrder) {
    CompanyList(*company, "Account")->AddMember(std::make_shared<InvalidRecord>("C"));
    CompanyList(*company, "Item")->AddMember(std::make_shared<InvalidRecord>("I"));
    EXPECT_FALSE(company->ValidateAll());
    std::vector<std::string> fields;
    for (const auto& error : *company->Errors()) {
        EXPECT_EQ(error->Number(), comNumber(0x800403F3));
        fields.push_back(error->Field());
    }
    EXPECT_EQ(fields, (std::vector<std::string>{"Account", "Item"}));
    EXPECT_EQ(CompanyList(*company, "Account")->Errors()->Item(1)->Field(), "C");
}

// An account created here and not yet in the company file.
class NewAccount : public ListRecord {
public:
    explicit NewAccount(const char* name) : ListRecord("Account", pwObjectTypeAccount, pwListAccounts, true), name_(name) {
        pugi::xml_document ret;
        ret.append_child("AccountRet").append_child("Name").text() = name;
        FromDom(ret.first_child());
        SetObjectState(pwObjectStateNew);
    }
    std::int32_t XMLInsert(xmlBldr& builder) override {
        builder.CreateElement("Name", name_);
        return 0;
    }

private:
    std::string name_;
};

TEST_F(CompanyRequests, CommitAddsNewMembersAndRecordsEachRefusal) {
    auto ann = std::make_shared<NewAccount>("Ann");
    auto bob = std::make_shared<NewAccount>("Bob");
    CompanyList(*company, "Account")->AddMember(ann);
    CompanyList(*company, "Account")->AddMember(bob);
    // The answers come in another order than the requests: they are matched by requestID.
    processor->QueueReply(Reply("<AccountAddRs requestID=\"2\" statusCode=\"3100\" statusSeverity=\"Error\" "
                                "statusMessage=\"The name Bob is already in use.\"/>"
                                "<AccountAddRs requestID=\"1\" statusCode=\"0\" statusSeverity=\"Info\">"
                                "<AccountRet><ListID>80000009-1</ListID><Name>Ann</Name></AccountRet></AccountAddRs>"));
    auto error = ErrorOf([&] { CompanyList(*company, "Account")->Commit(); });
    EXPECT_EQ(error.number(), comNumber(0x800403FF));
    EXPECT_EQ(error.source(), "Account");
    EXPECT_NE(processor->requests.back().find("<AccountAddRq requestID = \"1\"><AccountAdd><Name>Ann</Name>"
                                              "</AccountAdd></AccountAddRq><AccountAddRq requestID = \"2\">"),
              std::string::npos);
    EXPECT_EQ(ann->ObjectState(), pwObjectStateClean);
    EXPECT_EQ(ann->ListID(), "80000009-1");
    EXPECT_EQ(bob->ObjectState(), pwObjectStateNew);
    ASSERT_EQ(bob->Errors()->Count(), 1);
    EXPECT_EQ(bob->Errors()->Item(1)->Number(), comNumber(0x800403F9));
    EXPECT_EQ(CompanyList(*company, "Account")->Errors()->Item(1)->Field(), "Bob");

    // Ann is Clean now: Bob's request keeps his position as its number.
    connection.ErrorMode(false);
    processor->QueueReply(Reply("<AccountAddRs requestID=\"2\" statusCode=\"3100\" statusSeverity=\"Error\" "
                                "statusMessage=\"The name Bob is already in use.\"/>"));
    EXPECT_EQ(CompanyList(*company, "Account")->Commit(), 1);
    EXPECT_NE(processor->requests.back().find("<AccountAddRq requestID = \"2\">"), std::string::npos);
    connection.ErrorMode(true);
}

TEST_F(CompanyRequests, TaxCodesAreForNonUsEditionsOnly) {
    auto error = ErrorOf([&] { company->TaxCodes(); });
    EXPECT_EQ(error.number(), comNumber(0x80040408));
    EXPECT_EQ(error.source(), "plimbex");
    EXPECT_NO_THROW(company->SalesTaxCodes());
}

TEST_F(CompanyRequests, CollectionsAreSharedAndOnlyTheMastersCommit) {
    EXPECT_EQ(static_cast<void*>(CompanyList(*company, "Account").get()),
              static_cast<void*>(PlimbexGlobals().Accounts().get()));
    plimbex::ListCollection own(AccountKind());
    auto error = ErrorOf([&] { own.Commit(); });
    EXPECT_EQ(error.number(), comNumber(0x800403FD));
    EXPECT_EQ(error.source(), "Account");
    EXPECT_EQ(CompanyList(*company, "Account")->Commit(), 0);
    EXPECT_EQ(company->ObjectType(), 56);
}

TEST_F(CompanyRequests, DisplayQbFormWritesTheAddOrEditWindowRequest) {
    processor->QueueReply(StatusReply("TxnDisplayAddRs", "0", "Status OK"));
    EXPECT_EQ(connection.DisplayQBForm(pwObjectTypeInvoice), 0);
    EXPECT_NE(processor->requests.back().find("<TxnDisplayAddRq><TxnDisplayAddType>Invoice</TxnDisplayAddType>"
                                              "</TxnDisplayAddRq>"),
              std::string::npos);
    processor->QueueReply(StatusReply("ListDisplayModRs", "0", "Status OK"));
    connection.DisplayQBForm(pwObjectTypeCustomer, "80000001-1");
    EXPECT_NE(processor->requests.back().find("<ListDisplayModRq><ListDisplayModType>Customer</ListDisplayModType>"
                                              "<ListID>80000001-1</ListID></ListDisplayModRq>"),
              std::string::npos);
    std::size_t sent = processor->requests.size();
    EXPECT_EQ(ErrorOf([&] { connection.DisplayQBForm(pwObjectTypeItem); }).number(), comNumber(0x80040406));
    EXPECT_EQ(processor->requests.size(), sent);
}

}  // namespace
