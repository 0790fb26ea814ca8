// The transaction collections on the scripted processor: the frame's cases run for every kind
// from its row, then what a class has of its own (the invoices' Add, commit and numbering, the
// credit memos' provisional ids). Requests are compared whole with texts written by hand.
#include "plimbex/core/Company.h"
#include "plimbex/core/ComError.h"
#include "plimbex/core/DataExtension.h"
#include "plimbex/core/DataExtensions.h"
#include "plimbex/core/RequestProcessor.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/transactions/Bills.h"
#include "plimbex/transactions/Checks.h"
#include "plimbex/transactions/CreditCardCharges.h"
#include "plimbex/transactions/CreditCardCredits.h"
#include "plimbex/transactions/CreditMemos.h"
#include "plimbex/transactions/Estimates.h"
#include "plimbex/transactions/InventoryAdjustments.h"
#include "plimbex/transactions/Invoices.h"
#include "plimbex/transactions/ItemReceipts.h"
#include "plimbex/transactions/JournalEntries.h"
#include "plimbex/transactions/PurchaseOrders.h"
#include "plimbex/transactions/SalesOrders.h"
#include "plimbex/transactions/SalesReceipts.h"
#include "plimbex/transactions/StatementCharges.h"
#include "plimbex/transactions/TimeTrackings.h"
#include "plimbex/transactions/VendorCredits.h"
#include "plimbex/transactions/tests/InvoiceTestSupport.h"
#include "plimbex/transactions/tests/TxnCollectionSuite.h"

#include <limits>

namespace plimbex::test {
namespace {

// One row per collection, filled in the order of the fields of KindCase. A new kind gets the whole
// suite by adding a row. The strings and flags are expectations written by hand and are not read
// from the classes, so a change in a class shows up as a failure here. The leading :: picks the
// global collection classes, apart from this namespace.
const KindCase kCollectionKinds[] = {
    {"Invoices", "Invoice", &Master<::Invoices, &Company::Invoices>, true, "", false, true, "InvoiceLineRet", ""},
    {"SalesReceipts", "SalesReceipt", &Master<::SalesReceipts, &Company::SalesReceipts>, false, "-", false, true, "SalesReceiptLineRet", ""},
    {"VendorCredits", "VendorCredit", &Master<::VendorCredits, &Company::VendorCredits>, false, "2.0", false, true, "ItemLineRet", ""},
    {"PurchaseOrders", "PurchaseOrder", &Master<::PurchaseOrders, &Company::PurchaseOrders>, false, "3.0", false, true, "PurchaseOrderLineRet", ""},
    {"Estimates", "Estimate", &Master<::Estimates, &Company::Estimates>, false, "", true, false, "EstimateLineRet", ""},
    {"CreditMemos", "CreditMemo", &Master<::CreditMemos, &Company::CreditMemos>, true, "", false, true, "CreditMemoLineRet", ""},
    {"CreditCardCharges", "CreditCardCharge", &Master<::CreditCardCharges, &Company::CreditCardCharges>, false, "-",
     false, true, "ItemLineRet", "<AccountRef><FullName>Visa</FullName></AccountRef>"},
    {"CreditCardCredits", "CreditCardCredit", &Master<::CreditCardCredits, &Company::CreditCardCredits>, false, "-",
     false, true, "ItemLineRet", "<AccountRef><FullName>Visa</FullName></AccountRef>"},
    {"Bills", "Bill", &Master<::Bills, &Company::Bills>, false, "", false, true, "ItemLineRet", ""},
    {"JournalEntries", "JournalEntry", &Master<::JournalEntries, &Company::JournalEntries>, true, "-", false, true,
     "JournalDebitLine", "", false},
    {"Checks", "Check", &Master<::Checks, &Company::Checks>, false, "-", false, true, "ItemLineRet", "<AccountRef><FullName>Checking</FullName></AccountRef>"},
    {"StatementCharges", "Charge", &Master<::StatementCharges, &Company::StatementCharges>, false, "3.0", false, false,
     "Desc", "", false, false},
    {"InventoryAdjustments", "InventoryAdjustment", &Master<::InventoryAdjustments, &Company::InventoryAdjustments>, false,
     "-", false, false, "InventoryAdjustmentLineRet", "", false},
    {"TimeTrackings", "TimeTracking", &Master<::TimeTrackings, &Company::TimeTrackings>, false, "-", false, false, "",
     "<EntityRef><FullName>Eve</FullName></EntityRef><Duration>PT1H0M</Duration>", false, false, false, false},
    {"SalesOrders", "SalesOrder", &Master<::SalesOrders, &Company::SalesOrders>, true, "", false, true, "SalesOrderLineRet", ""},
    {"ItemReceipts", "ItemReceipt", &Master<::ItemReceipts, &Company::ItemReceipts>, false, "", false, true, "ItemLineRet", ""},
};

// The generator names each instance after its collection, as in
// EveryKind/KindSuite.CustomFieldsAreAskedForFromQbXml20/Bills, so a failure or a filter points at
// one kind.
INSTANTIATE_TEST_SUITE_P(EveryKind, KindSuite, ::testing::ValuesIn(kCollectionKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// The invoices ----------------------------------------------------------------------------------

class InvoicesTest : public InvoiceTest {
protected:
    // The default receivables account is looked up first and the records are cleared after it.
    // Tests can then count requests from zero and use requests[0] and requests[1] as their own.
    // Clearing before the lookup would leave its traffic in those counts.
    void SetUp() override {
        InvoiceTest::SetUp();
        LookUpDefaultReceivables();
        processor->requests.clear();
        processor->requestTickets.clear();
        processor->calls.clear();
    }
    // An empty maker replaces the one registered under Accounts before the base class takes down
    // the rest.
    void TearDown() override {
        RegisterListMaker("Accounts", {});
        InvoiceTest::TearDown();
    }
    ::Invoices& invoices() { return *session().company->Invoices(); }
    // A New invoice the accounting program would take: a customer and one line.
    std::shared_ptr<::Invoice> NewInvoice(const std::string& memo) {
        // The invoice is New and already a member when it is returned, so its place in the
        // collection, and with it its request id, follows the order of these calls. The amount is
        // 2500 cents, or 25.00.
        auto invoice = invoices().Add("Bare");
        invoice->Memo(memo);
        invoice->ItemLines()->Add("Consult")->Amount(Cents(2500));
        return invoice;
    }
    // One answer of an add batch. Message and ret go in as they are, so a caller must escape them.
    // The severity stays Info for every code: the tests tell success from refusal by statusCode
    // alone.
    static std::string AddRs(const std::string& id, const std::string& code, const std::string& message,
                             const std::string& ret) {
        return "<InvoiceAddRs requestID=\"" + id + "\" statusCode=\"" + code +
               "\" statusSeverity=\"Info\" statusMessage=\"" + message + "\">" + ret + "</InvoiceAddRs>";
    }
    // Lists the request ids in the order they were written, so a test can see which members were
    // sent. The mark has spaces around the equals sign, as the requests do, and does not match the
    // replies.
    static std::vector<std::string> RequestIds(const std::string& request) {
        std::vector<std::string> ids;
        const std::string mark = "requestID = \"";
        // The search goes on from at + 1 so that it does not find the same mark again. With the
        // mark at 10 and 13 characters long, the id starts at 23. A closing quote at 24 gives a
        // length of 24 - 10 - 13 = 1.
        for (auto at = request.find(mark); at != std::string::npos; at = request.find(mark, at + 1))
            ids.push_back(request.substr(at + mark.size(), request.find('"', at + mark.size()) - at - mark.size()));
        return ids;
    }
};

TEST_F(InvoicesTest, AddTakesTheDefaultsAndTheArgumentsInOrder) {
    // Without arguments the invoice is filled from the defaults: the receivables account looked up
    // in SetUp, the FOB and ship method, and today's date.
    auto invoice = invoices().Add();
    EXPECT_EQ(invoice->ObjectState(), pwObjectStateNew);
    EXPECT_EQ(invoice->ARAccount(), "Receivables");
    EXPECT_EQ(invoice->FOB(), "Dock");
    EXPECT_EQ(invoice->ShipMethod(), "UPS");
    EXPECT_FALSE(invoice->IsToBePrinted());
    EXPECT_EQ(invoice->TxnDate(), qv::DateValue::today());
    EXPECT_EQ(invoice->BillTo()->Line1(), "");
    // An added invoice has a position but no key. "1" as text is looked up as a key and fails,
    // while the number 1 finds it.
    EXPECT_FALSE(invoices().ItemExists("1"));
    EXPECT_EQ(invoices().Item(1), invoice);

    // The parameters go by position and many are neighbouring strings. "Pier", "Gate" and "Air"
    // are all different, so an argument that slips by one place shows up in the checks below.
    auto second = invoices().Add("Ann & Co", "R-7", Day(2006, 1, 3), "Receivables CAD", "", "", "", "", "", "", "", "Pier",
                                 "", "", "", "", "", "", "West", "Thanks", Day(2006, 2, 3), "Gate", true, true, "Claim",
                                 "PO-1", "Rep", Day(2006, 1, 4), "Air");
    EXPECT_EQ(second->Customer(), "Ann & Co");
    // Empty address arguments count as given: they blank the billing address and do not fall back
    // to the customer's.
    EXPECT_EQ(second->BillTo()->Line1(), "");  // the arguments replace the customer's address
    EXPECT_EQ(second->BillTo()->City(), "");
    EXPECT_EQ(second->ShipTo()->Line1(), "Pier");
    EXPECT_EQ(second->RefNumber(), "R-7");
    EXPECT_EQ(second->ARAccount(), "Receivables CAD");
    EXPECT_EQ(second->FOB(), "Gate");
    EXPECT_EQ(second->ShipMethod(), "Air");
    EXPECT_EQ(second->DueDate(), Day(2006, 2, 3));
    EXPECT_TRUE(second->IsToBePrinted());
    EXPECT_EQ(invoices().Count(), 2);

    // The customer is looked up during Add, and the answer is that there is none. The count must
    // stay at 2, so a failed Add may not leave a half-filled member for the next commit.
    QueueNotFound("CustomerQueryRs");
    const ComError unknown = RaisedError([&] { invoices().Add("Nobody"); });
    EXPECT_EQ(unknown.hresult(), 0x800407E2u);
    EXPECT_EQ(invoices().Count(), 2);
    ::Invoices own;
    // A collection created on its own is not the master, so Add is refused with the same code as a
    // commit outside the master.
    EXPECT_EQ(RaisedError([&] { own.Add(); }).hresult(), 0x800403FDu);
    EXPECT_EQ(own.Count(), 0);
}

TEST_F(InvoicesTest, ACommitReadsEveryAnswerByItsRequestId) {
    auto first = NewInvoice("one");
    // It stands between two valid invoices on purpose. It takes position 2 and is never sent,
    // which leaves a gap in the request ids.
    auto invalid = invoices().Add("Ann & Co");  // no line: fails validation
    auto third = NewInvoice("three & <more>");
    // With error mode off a commit returns its number of errors. With it on, the same failures
    // would be raised as one error and nothing below could be checked.
    session().errorMode = false;
    // Answers in another order, one refused with a message holding an escaped ampersand.
    processor->QueueReply(Reply(AddRs("3", "3100", "Name &amp; number", "") +
                                AddRs("1", "0", "OK", "<InvoiceRet><TxnID>T-1</TxnID><RefNumber>1042</RefNumber>"
                                                      "<InvoiceLineRet><TxnLineID>L-1</TxnLineID></InvoiceLineRet>"
                                                      "</InvoiceRet>")));
    // Two errors: invoice 2 fails validation and invoice 3 is refused. Both are counted, though
    // only one reached the accounting program.
    EXPECT_EQ(invoices().Commit2(), 2);
    // Ids are positions in the collection, not places in the batch. Numbering the two sent
    // requests 1 and 2 would hand the third invoice's answer to the second.
    EXPECT_EQ(RequestIds(processor->requests.back()), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(first->TxnId(), "T-1");
    EXPECT_EQ(first->RefNumber(), "1042");
    EXPECT_EQ(first->ObjectState(), pwObjectStateClean);
    // After a commit of all, each member's key is its position as text, including the one that was
    // not sent. That is how the Field of an error leads back to its member.
    EXPECT_EQ(first->CollectionKey(), "1");
    EXPECT_EQ(invalid->CollectionKey(), "2");
    // A refused member stays New, so it is sent again by a later commit once it has been
    // corrected.
    EXPECT_EQ(third->ObjectState(), pwObjectStateNew);
    ASSERT_EQ(third->Errors()->Count(), 1);
    EXPECT_EQ(third->Errors()->Item(1)->Number(), comNumber(0x800403F9));
    // The collection's list has one entry per failed member, with the validation failure ahead of
    // the refusal. The codes tell the two apart, and the member's own list holds the detail.
    auto errors = invoices().Errors();
    EXPECT_EQ(errors->Item(1)->Number(), comNumber(0x800403F3));
    EXPECT_EQ(errors->Item(1)->Field(), "2");
    EXPECT_EQ(errors->Item(2)->Number(), comNumber(0x800403FA));
    EXPECT_EQ(errors->Item(2)->Field(), "3");
    // Members added by Add stay keyless after their commit.
    EXPECT_FALSE(invoices().ItemExists("T-1"));
}

TEST_F(InvoicesTest, BadRepliesBecomeErrorsAndNeverCrash) {
    auto first = NewInvoice("one");
    auto second = NewInvoice("two");
    session().errorMode = false;
    // Holds a reply and the number of errors the commit must return for it. The name labels the
    // failure messages.
    struct Case {
        const char* name;
        std::string reply;
        std::int32_t errors;
    };
    // Two invoices are sent each time, and both end without a usable answer, which makes 2. An
    // answer that belongs to no member, or a second answer for the same one, adds 1 and gives 3.
    // "No Ret" reports success without a record, which still counts as a failure. Text that is not
    // XML has no answers to count, so 2 remain.
    const std::vector<Case> cases{
        {"unknown requestID", Reply(AddRs("7", "0", "OK", "<InvoiceRet><TxnID>X</TxnID></InvoiceRet>")), 3},
        {"answered twice", Reply(AddRs("1", "500", "no", "") + AddRs("1", "500", "no", "") + AddRs("2", "500", "no", "")), 3},
        {"no Ret", Reply(AddRs("1", "0", "OK", "") + AddRs("2", "0", "OK", "")), 2},
        {"no requestID", Reply("<InvoiceAddRs statusCode=\"0\"/>"), 3},
        {"not XML", "<QBXML", 2},
    };
    for (const auto& c : cases) {
        // Both invoices are used for every case. Their errors are cleared here so that the count
        // of 1 below comes from this round alone.
        for (auto& invoice : {first, second}) invoice->Errors()->Clear();
        processor->QueueReply(c.reply);
        EXPECT_EQ(invoices().Commit2(), c.errors) << c.name;
        // Still New after each bad reply, which also lets the next round send both again.
        EXPECT_EQ(first->ObjectState(), pwObjectStateNew) << c.name;
        EXPECT_EQ(first->Errors()->Count(), 1) << c.name;
    }
}

TEST_F(InvoicesTest, ARecordThatCannotBeReadFailsItsMemberOnlyAndTheRestIsRead) {
    auto first = NewInvoice("one");
    auto second = NewInvoice("two");
    session().errorMode = false;
    // "soon" is no date, so reading the first record breaks off after its TxnID. The second answer
    // is sound and must still be read.
    processor->QueueReply(Reply(AddRs("1", "0", "OK", "<InvoiceRet><TxnID>T-1</TxnID><TimeCreated>soon</TimeCreated>"
                                                      "</InvoiceRet>") +
                                AddRs("2", "0", "OK", "<InvoiceRet><TxnID>T-2</TxnID><InvoiceLineRet><TxnLineID>L"
                                                      "</TxnLineID></InvoiceLineRet></InvoiceRet>")));
    EXPECT_EQ(invoices().Commit2(), 1);
    EXPECT_EQ(invoices().Errors()->Item(1)->Number(), comNumber(0x800403FA));
    EXPECT_EQ(invoices().Errors()->Item(1)->Field(), "1");
    // Saved in the company file: not New, so a second commit does not add it again.
    EXPECT_EQ(first->ObjectState(), pwObjectStateClean);
    // The member itself holds the cause, number 13, a type mismatch. The collection's entry above
    // says only which member failed.
    ASSERT_EQ(first->Errors()->Count(), 1);
    EXPECT_EQ(first->Errors()->Item(1)->Number(), 13);
    EXPECT_EQ(second->TxnId(), "T-2");
    EXPECT_EQ(second->ObjectState(), pwObjectStateClean);
    EXPECT_EQ(second->Errors()->Count(), 0);
    // The next commit adds nothing: the member's lines were never read, so it is read again.
    processor->QueueReply(QueryReply("Invoice", "<InvoiceRet><TxnID>T-1</TxnID><InvoiceLineRet><TxnLineID>L"
                                                "</TxnLineID></InvoiceLineRet></InvoiceRet>"));
    // Exactly one more request: the query that reads T-1 again. The second invoice is Clean with
    // its line read and needs nothing.
    const auto sent = processor->requests.size();
    EXPECT_EQ(invoices().Commit2(), 0);
    EXPECT_EQ(processor->requests.size(), sent + 1);
    // rfind with position 0 looks at the start of the text alone, so this checks how the body
    // begins and leaves the rest open.
    EXPECT_EQ(processor->LastBody().rfind("<InvoiceQueryRq><TxnID>T-1</TxnID>", 0), 0u);
    EXPECT_EQ(first->ItemLines()->Count(), 1);
}

TEST_F(InvoicesTest, CustomFieldsAreSavedOnlyForSavedMembersWithoutErrors) {
    auto saved = NewInvoice("saved");
    auto refused = NewInvoice("refused");
    // Different values, so that the search for "Blue" further down can tell whose field was sent.
    for (auto& [invoice, colour] : {std::pair{saved, "Red"}, std::pair{refused, "Blue"}}) {
        auto field = invoice->CustomFields()->Add("Color");
        field->DataType(qbDataExtTypeSTR255TYPE);
        field->ValueAsString(colour);
    }
    session().errorMode = false;
    // The commit works in two steps and takes its replies in that order: this one for the adds,
    // the next for the custom fields. Swapping them would answer the adds with a DataExtAddRs.
    processor->QueueReply(Reply(AddRs("1", "0", "OK", "<InvoiceRet><TxnID>T-1</TxnID><InvoiceLineRet><TxnLineID>L"
                                                      "</TxnLineID></InvoiceLineRet></InvoiceRet>") +
                                AddRs("2", "3000", "Refused", "")));
    processor->QueueReply(Reply("<DataExtAddRs requestID=\"1\" statusCode=\"0\" statusMessage=\"OK\"/>"));
    EXPECT_EQ(invoices().Commit2(), 1);
    ASSERT_EQ(processor->requests.size(), 2u);
    // The field is attached by TxnID, which the invoice gets only from the answer to its add. That
    // is why the fields go in a second request, and why a refused invoice, having no TxnID, must
    // be left out.
    EXPECT_NE(processor->requests[1].find("<TxnID>T-1</TxnID>"), std::string::npos);
    EXPECT_EQ(processor->requests[1].find("Blue"), std::string::npos);
}

TEST_F(InvoicesTest, ErrorModeRaisesOneSummaryError) {
    // Error mode is left as SetUp gives it, so the commit raises where the tests above read a
    // count.
    NewInvoice("one");
    processor->QueueReply(Reply(AddRs("1", "3100", "Taken", "")));
    const ComError raised = RaisedError([&] { invoices().Commit2(); });
    EXPECT_EQ(raised.hresult(), 0x800403FFu);
    EXPECT_EQ(raised.source(), "Invoice");
    // A fixed text, compared with its two spaces after the full stop. The real reason, "Taken", is
    // not in it and has to be read from the member's errors.
    EXPECT_EQ(raised.description(), "Error(s) occurred during commit.  Check each object's Errors for details.");
}

TEST_F(InvoicesTest, CommitOfOneMemberAndTheMembershipRule) {
    auto held = NewInvoice("held");
    session().errorMode = false;
    // Given a customer and a line, so that it would pass validation and nothing but its missing
    // membership can refuse it.
    auto stranger = std::make_shared<::Invoice>();
    stranger->Customer("Ann & Co");
    stranger->ItemLines()->Add("Consult");
    EXPECT_EQ(invoices().Commit(stranger), 1);
    EXPECT_EQ(invoices().Errors()->Item(1)->Number(), comNumber(0x800403FE));
    EXPECT_EQ(invoices().Errors()->Item(1)->Field(), "Invoice");
    processor->QueueReply(Reply(AddRs("1", "0", "OK", "<InvoiceRet><TxnID>T-8</TxnID><InvoiceLineRet><TxnLineID>L</TxnLineID></InvoiceLineRet></InvoiceRet>")));
    EXPECT_EQ(invoices().Commit(held), 0);
    EXPECT_EQ(held->TxnId(), "T-8");
    // A commit of one member gives it no position key, unlike a commit of all, after which the
    // first invoice has the key "1".
    EXPECT_EQ(held->CollectionKey(), "");
    // One request in all: the stranger was refused without sending anything.
    EXPECT_TRUE(processor->requests.size() == 1);
}

TEST_F(InvoicesTest, ABatchOverThe16BitRangeOverflowsBeforeAnythingIsWritten) {
    // The record has an empty TxnID. It serves to get one member read from a reply, which is then
    // added many times over instead of building thousands of invoices.
    processor->QueueReply(QueryReply("Invoice", Ret("Invoice", "")));
    invoices().GetAll();
    auto member = invoices().ItemOf(1);
    invoices().Clear();
    // Runs from 0 to 32767 inclusive, which is 32768 additions, one more than a 16-bit position
    // can hold. The counter is an int, so it can pass that limit itself.
    for (int i = 0; i <= std::numeric_limits<std::int16_t>::max(); ++i) invoices().AddMember(member);
    const auto sent = processor->requests.size();
    // Number 6 is the overflow error. It must come before any request and before the keys are
    // given out, so that the members are left as they were.
    EXPECT_EQ(RaisedError([&] { invoices().Commit2(); }).number(), 6);
    EXPECT_EQ(processor->requests.size(), sent);
    EXPECT_EQ(member->CollectionKey(), "");
}

class NumberingTest : public InvoicesTest {
protected:
    // The numbering session is served after the base SetUp, which clears the recorded calls.
    void SetUp() override {
        InvoicesTest::SetUp();
        ServeNumberingSession();
    }
};

TEST_F(NumberingTest, TheLetOpensTheNumberingSessionAbove21Only) {
    UseSession("2.1");
    // At 2.1 the setting is ignored without an error: it still reads false and no connection is
    // opened. A caller has to read it back to know whether it took effect.
    invoices().AutoGenerateInvoiceNumbers(true);
    EXPECT_FALSE(invoices().AutoGenerateInvoiceNumbers());
    EXPECT_TRUE(processor->calls.empty());
    UseSession("3.0");
    invoices().AutoGenerateInvoiceNumbers(true);
    EXPECT_TRUE(invoices().AutoGenerateInvoiceNumbers());
    // The order matters. The current file is asked for under the main ticket, a second connection
    // is opened and begins a session on that file, and the file is then asked for again under the
    // new ticket. The last call is what finds out a session that landed on another company file.
    EXPECT_EQ(processor->calls, (std::vector<std::string>{"GetCurrentCompanyFileName({ticket})", "OpenConnection(,QvLink)",
                                                          "BeginSession(/srv/company/Sample.QBW,2)",
                                                          "GetCurrentCompanyFileName({numbering})"}));
    EXPECT_EQ(session().auxTicket, "{numbering}");
}

TEST_F(NumberingTest, AnotherCompanyFileIsRefusedClearly) {
    UseSession("3.0");
    // Plays a second connection that has a different company file open, which only the closing
    // check of the opening sequence can notice.
    auto other = std::make_shared<ScriptedRequestProcessor>();
    other->currentCompanyFile = "/srv/company/Other.QBW";
    registerRequestProcessor(ProgIdRequestProcessor1, [other] { return other; });
    const ComError refused = RaisedError([&] { invoices().AutoGenerateInvoiceNumbers(true); });
    EXPECT_NE(refused.description().find("another company file"), std::string::npos);
    EXPECT_FALSE(invoices().AutoGenerateInvoiceNumbers());
    EXPECT_EQ(session().auxProcessor, nullptr);
    // The connection was already open when the mismatch was found, so it has to be closed again.
    // The setting and the stored processor stay unset, so no later commit can use it.
    EXPECT_EQ(other->calls.back(), "CloseConnection");
}

TEST_F(NumberingTest, ANumberedCommitAddsThroughTheNumberingSessionThenModifies) {
    struct Case {
        const char* version;
        const char* numberedHeader;
    };
    // The add goes out under an older version than the session's own: 2.1 for 3.0, and CA2.0 for
    // the Canadian CA3.0. The Canadian versions have their own header, so both ways are run.
    for (const Case c : {Case{"3.0", "QBXML QBD 2.1//EN"}, Case{"CA3.0", "QBXML QBD CA2.0//EN"}}) {
        SCOPED_TRACE(c.version);
        // Both rounds share one collection and one processor. Without the clearing, the second
        // round's invoice would be at position 6 and not 3, and its requests would follow the
        // first round's.
        invoices().Clear();
        processor->requests.clear();
        processor->requestTickets.clear();
        UseSession(c.version);
        invoices().AutoGenerateInvoiceNumbers(true);
        NewInvoice("a");
        NewInvoice("b");
        auto third = NewInvoice("c");
        // One commit, two replies: first for the add, which brings the number 77, then for the
        // modify. Both carry id 3, the position of the invoice, although it is the only one sent.
        processor->QueueReply(Reply(AddRs("3", "0", "OK", "<InvoiceRet><TxnID>T-3</TxnID><EditSequence>1</EditSequence>"
                                                          "<RefNumber>77</RefNumber><InvoiceLineRet><TxnLineID>L"
                                                          "</TxnLineID><ItemRef><FullName>Consult</FullName></ItemRef>"
                                                          "</InvoiceLineRet></InvoiceRet>")));
        processor->QueueReply(Reply("<InvoiceModRs requestID=\"3\" statusCode=\"0\" statusMessage=\"OK\"><InvoiceRet>"
                                    "<TxnID>T-3</TxnID><EditSequence>2</EditSequence><RefNumber>77</RefNumber>"
                                    "<InvoiceLineRet><TxnLineID>L</TxnLineID></InvoiceLineRet></InvoiceRet></InvoiceModRs>"));
        EXPECT_EQ(invoices().Commit(third), 0);
        ASSERT_EQ(processor->requests.size(), 2u);
        EXPECT_NE(processor->requests[0].find(c.numberedHeader), std::string::npos) << processor->requests[0].substr(0, 120);
        EXPECT_NE(processor->requests[0].find("<InvoiceAddRq requestID = \"3\">"), std::string::npos);
        EXPECT_NE(processor->requests[1].find("<InvoiceModRq requestID = \"3\">"), std::string::npos);
        // The add goes under the numbering ticket and the modify under the main one. Checking the
        // list in order also shows that the modify did not come first.
        EXPECT_EQ(processor->requestTickets, (std::vector<std::string>{"{numbering}", "{ticket}"}));
        EXPECT_EQ(third->RefNumber(), "77");
        // Version, ticket and processor are switched for the add alone. If one of them stayed
        // switched, later requests would go out through the numbering session.
        EXPECT_EQ(session().qbXMLVersion, c.version);
        EXPECT_EQ(session().ticket, "{ticket}");
        EXPECT_EQ(session().processor, processor);
    }
}

TEST_F(NumberingTest, ARefusedNumberedAddSendsNoModifyAndRestoresTheSession) {
    UseSession("3.0");
    invoices().AutoGenerateInvoiceNumbers(true);
    auto invoice = NewInvoice("a");
    processor->QueueReply(Reply(AddRs("1", "3180", "Locked", "")));
    EXPECT_EQ(RaisedError([&] { invoices().Commit(invoice); }).hresult(), 0x800403FFu);
    // The add failed, so there is no transaction to modify and the second request must not follow.
    EXPECT_EQ(processor->requests.size(), 1u);
    EXPECT_EQ(session().qbXMLVersionNumber, qbVersion(3));
    // A failure while sending restores the session too.
    processor->QueueError(0x80040408, "Lost");
    EXPECT_EQ(RaisedError([&] { invoices().Commit(invoice); }).description(), "Lost");
    EXPECT_EQ(session().ticket, "{ticket}");
    EXPECT_EQ(session().qbXMLVersion, "3.0");
    // A commit of all never numbers.
    processor->QueueReply(Reply(AddRs("1", "0", "OK", "<InvoiceRet><TxnID>T</TxnID><InvoiceLineRet><TxnLineID>L</TxnLineID></InvoiceLineRet></InvoiceRet>")));
    invoices().Commit2();
    // Numbering is still on, yet the request carries the main ticket.
    EXPECT_EQ(processor->requestTickets.back(), "{ticket}");
}

TEST_F(NumberingTest, APurchaseOrderWhoseNumberedAddFailsIsNotModified) {
    UseSession("3.0");
    auto& orders = *session().company->PurchaseOrders();
    // Purchase orders have a setting of their own but go through the same numbering session.
    orders.AutoGeneratePONumbers(true);
    EXPECT_TRUE(orders.AutoGeneratePONumbers());
    auto order = orders.Add("Supply Co");
    order->ItemLines()->Add("Consult");
    session().errorMode = false;
    processor->QueueReply(Reply("<PurchaseOrderAddRs requestID=\"1\" statusCode=\"3180\" statusMessage=\"Locked\"/>"));
    EXPECT_EQ(orders.Commit(order), 1);
    // The list holds the numbering ticket alone, so no modify was sent under the main one.
    EXPECT_EQ(processor->requestTickets, (std::vector<std::string>{"{numbering}"}));
    // A member committed alone has no position key, so the error has no Field to name it by.
    EXPECT_EQ(orders.Errors()->Item(1)->Field(), "");
    EXPECT_EQ(session().qbXMLVersion, "3.0");
}

// Provisional ids ---------------------------------------------------------------------------------

TEST_F(InvoicesTest, CreditMemosTakeProvisionalIdsFromTheSharedCounter) {
    auto& memos = *session().company->CreditMemos();
    // Starts at 4 so that the expected 5 shows the id comes from the counter and not from the
    // number of members, which is 1.
    session().provisionalTxnCounter = 4;
    auto memo = memos.Add("Ann & Co");
    EXPECT_EQ(memo->TxnId(), "CreditMemo5");
    // Added credit memos are held under their provisional id, in any case of letters, unlike added
    // invoices, which have no key.
    EXPECT_EQ(memos.Item("creditmemo5"), memo);
    QueueNotFound("CustomerQueryRs");
    EXPECT_EQ(RaisedError([&] { memos.Add("Nobody"); }).hresult(), 0x800407E2u);
    // The failed Add used up no number: the counter stays at 5, so the next memo gets 6.
    EXPECT_EQ(session().provisionalTxnCounter, 5);
    // At the largest 32-bit value the next id would overflow. Add raises 6 and leaves the counter
    // and the collection alone, since wrapping round could give out ids already in use.
    session().provisionalTxnCounter = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(RaisedError([&] { memos.Add(); }).number(), 6);
    EXPECT_EQ(session().provisionalTxnCounter, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(memos.Count(), 1);
}

// The dates some Adds replace reach the caller.
TEST_F(InvoicesTest, AReplacedDateIsWrittenBackToTheCaller) {
    // Named variables, because Add takes the dates by reference and may change them. A null date
    // asks for a default.
    qv::DateValue txnDate = ModConvertDtypes::NullDate();
    qv::DateValue dueDate = ModConvertDtypes::NullDate();
    auto bill = session().company->Bills()->Add("", txnDate, dueDate);
    EXPECT_FALSE(ModConvertDtypes::IsNullDate(txnDate));
    // The caller's variable and the bill must agree, so code that goes on using the date works
    // with the one that was saved.
    EXPECT_EQ(bill->TxnDate(), txnDate);
    qv::DateValue given = Day(2006, 5, 1);
    session().company->VendorCredits()->Add("", given);
    // A date that was given is left as it is. Only a null one is replaced.
    EXPECT_EQ(given, Day(2006, 5, 1));
}

}  // namespace
}  // namespace plimbex::test

namespace plimbex::test {
namespace {

TEST_F(InvoicesTest, JournalEntriesAreHeldUnderProvisionalIdsAndAreNotModified) {
    auto& entries = *session().company->JournalEntries();
    ::JournalEntries own;
    // The master check comes before an id is taken, so the shared counter is still 0 and the first
    // real entry gets 1.
    EXPECT_EQ(RaisedError([&] { own.Add(); }).hresult(), 0x800403FDu);
    EXPECT_EQ(session().provisionalTxnCounter, 0);
    qv::DateValue date = Day(2006, 1, 3);
    auto entry = entries.Add(date, "J-1", "Close & open");
    EXPECT_EQ(entry->TxnId(), "JournalEntry1");
    // One counter serves both collections: after JournalEntry1 comes CreditMemo2, not CreditMemo1.
    EXPECT_EQ(session().company->CreditMemos()->Add()->TxnId(), "CreditMemo2");
    EXPECT_EQ(entries.Item("journalentry1"), entry);
    // Two lines of 1000 cents each, one debit and one credit, so the entry balances at 10.00.
    entry->Lines()->Add("Freight", Cents(1000), true);
    entry->Lines()->Add("Checking", Cents(1000), false);
    session().errorMode = false;
    // The message has a general part and then the program's own words after "QuickBooks error
    // message: ". The member's error keeps just the latter, unescaped: "Bad & closed period".
    processor->QueueReply(Reply("<JournalEntryAddRs requestID=\"1\" statusCode=\"3000\" statusMessage=\"Refused. "
                                "QuickBooks error message: Bad &amp; closed period\"/>"));
    EXPECT_EQ(entries.CommitAll(), 1);
    // Only the beginning of the request is compared: date, reference number, then the debit line,
    // in that order.
    EXPECT_NE(processor->LastBody().find("<JournalEntryAddRq requestID = \"1\"><JournalEntryAdd><TxnDate>2006-01-03"
                                         "</TxnDate><RefNumber>J-1</RefNumber><JournalDebitLine>"),
              std::string::npos);
    EXPECT_EQ(entry->Errors()->Item(1)->Description(), "Bad & closed period");
    // The error names the entry by its provisional id. An entry keeps that key through a commit,
    // where an invoice's becomes its position.
    EXPECT_EQ(entries.Errors()->Item(1)->Field(), "JournalEntry1");
    EXPECT_EQ(entry->CollectionKey(), "JournalEntry1");
    // A saved entry's fields are fixed, and a Dirty one cannot be sent.
    processor->QueueReply(QueryReply("JournalEntry", "<JournalEntryRet><TxnID>J-9</TxnID><JournalDebitLine><TxnLineID>"
                                                     "L</TxnLineID><AccountRef><FullName>Freight</FullName>"
                                                     "</AccountRef></JournalDebitLine></JournalEntryRet>"));
    entries.GetAll();
    auto saved = entries.Item("J-9");
    EXPECT_EQ(RaisedError([&] { saved->Memo("x"); }).hresult(), 0x800403EAu);
    // The setters refuse any change to a saved entry, so the state is forced here to reach the
    // second barrier, in the commit itself.
    saved->SetObjectState(pwObjectStateDirty);
    EXPECT_EQ(RaisedError([&] { entries.Commit(saved); }).description(), "ModRq not supported");
}

// QvLink's road through the master Invoices: cleared, numbering off, one invoice per claim with
// its lines by item name, committed whole, read back; then fetched again for a payment by TxnID
// (held, nothing sent) and by reference number (queried).
TEST_F(InvoicesTest, QvLinksInvoiceRoadEndToEnd) {
    auto& master = invoices();
    master.Clear();
    // Turned off explicitly, since the setting belongs to the shared master and would otherwise
    // depend on whoever used it before.
    master.AutoGenerateInvoiceNumbers(false);
    auto invoice = master.Add("Bare", "", Day(2006, 1, 3));
    invoice->Memo("Claim 42");
    auto line = invoice->ItemLines()->Add("Consult");
    // The field and its text are kept in variables, which are changed and passed again for the
    // second update. The texts are read as numbers: quantity 3 at a cost of 25 makes the 75.00 of
    // the answer.
    pwEnumFldTxn field = pwFldTxnQuantity;
    std::string text = "3";
    line->FieldUpdate(field, text);
    field = pwFldTxnCost;
    text = "25";
    line->FieldUpdate(field, text);
    processor->QueueReply(Reply(AddRs("1", "0", "Status OK", "<InvoiceRet><TxnID>T-42</TxnID><RefNumber>1042</RefNumber>"
                                                             "<InvoiceLineRet><TxnLineID>L-1</TxnLineID><Amount>75.00"
                                                             "</Amount></InvoiceLineRet></InvoiceRet>")));
    EXPECT_EQ(master.Commit2(), 0);
    EXPECT_EQ(invoice->RefNumber(), "1042");
    EXPECT_EQ(invoice->TxnId(), "T-42");
    // The answer is read back into the line that is already there, so the line now has the id a
    // later modification needs.
    EXPECT_EQ(invoice->ItemLines()->Item(1)->TxnLineId(), "L-1");
    const auto sent = processor->requests.size();
    // Found by its TxnID although an added invoice has no such key. The same object comes back,
    // with its lines, and no request is sent.
    EXPECT_EQ(master.GetByTxnID("T-42"), invoice);
    EXPECT_EQ(processor->requests.size(), sent);
    processor->QueueReply(QueryReply("Invoice", "<InvoiceRet><TxnID>T-42</TxnID><RefNumber>1042</RefNumber>"
                                                "<InvoiceLineRet><TxnLineID>L-1</TxnLineID></InvoiceLineRet></InvoiceRet>"));
    // The range runs from 1042 to 1042, so the one number is matched exactly. The return value is
    // the number of invoices read.
    EXPECT_EQ(master.GetByRefNumber("1042", "1042"), 1);
    EXPECT_EQ(processor->LastBody(), "<InvoiceQueryRq><RefNumberRangeFilter><FromRefNumber>1042</FromRefNumber><ToRefNumber>"
                                     "1042</ToRefNumber></RefNumberRangeFilter><IncludeLineItems>true</IncludeLineItems>"
                                     "</InvoiceQueryRq>");
    // Read by a query, the invoice is now held under its TxnID, so it can be looked up by key,
    // which was not possible after Add.
    EXPECT_EQ(master.Item("T-42")->RefNumber(), "1042");
}

}  // namespace
}  // namespace plimbex::test
