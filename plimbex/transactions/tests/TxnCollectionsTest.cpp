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
#include "plimbex/transactions/JournalEntries.h"
#include "plimbex/transactions/PurchaseOrders.h"
#include "plimbex/transactions/SalesReceipts.h"
#include "plimbex/transactions/StatementCharges.h"
#include "plimbex/transactions/TimeTrackings.h"
#include "plimbex/transactions/VendorCredits.h"
#include "plimbex/transactions/SalesOrders.h"
#include "plimbex/transactions/ItemReceipts.h"
#include "plimbex/transactions/tests/InvoiceTestSupport.h"

#include <limits>

namespace plimbex::test {
namespace {

// One kind as the suite sees it.
struct KindCase {
    const char* name;        // the collection class
    const char* word;        // the kind's word: "Invoice"
    std::shared_ptr<TxnCollection> (*master)();
    bool keyedByTxnId;       // members read by a query are held under their TxnID
    const char* linkedGate;  // the version IncludeLinkedTxns needs ("" none, "-" no flag)
    bool linkedFrom30;       // written only from qbXML 3.0 on
    bool hasVoid;
    const char* lineElement;  // an item line of its Ret; "" a kind without lines
    const char* required;     // what a saved one holds for its checks
    bool paidStatus = true;   // the queries take a paid status
    bool lineItems = true;    // the queries ask for line items
    bool familyQueries = true;  // the family's query members (else the class's own, tested with it)
    bool customFields = true;   // IncludeDataExtensions
};

template <class C, std::shared_ptr<C> (Company::*Get)()>
std::shared_ptr<TxnCollection> Master() {
    return ((*session().company).*Get)();
}

const KindCase kKinds[] = {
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

std::string Ret(const std::string& word, const std::string& txnId, const std::string& ref = "") {
    return "<" + word + "Ret><TxnID>" + txnId + "</TxnID><EditSequence>1</EditSequence>" +
           (ref.empty() ? "" : "<RefNumber>" + ref + "</RefNumber>") + "</" + word + "Ret>";
}

std::string QueryReply(const std::string& word, const std::string& records) {
    return Reply("<" + word + "QueryRs requestID=\"1\" statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"OK\">" +
                 records + "</" + word + "QueryRs>");
}

template <class F>
ComError Raised(F&& f) {
    try {
        f();
    } catch (const ComError& e) {
        return e;
    }
    ADD_FAILURE() << "nothing was raised";
    return ComError(0, "", "");
}

class KindSuite : public InvoiceTest, public ::testing::WithParamInterface<KindCase> {
protected:
    TxnCollection& Kind() { return *GetParam().master(); }
    std::string Q(std::string body) const {
        const std::string name = std::string(GetParam().word) + "QueryRq";
        const std::string lineItems = "<IncludeLineItems>true</IncludeLineItems>";
        if (!GetParam().lineItems)
            for (auto at = body.find(lineItems); at != std::string::npos; at = body.find(lineItems)) body.erase(at, lineItems.size());
        return "<" + name + ">" + body + "</" + name + ">";
    }
    void Load(const std::string& records) {
        processor->QueueReply(QueryReply(GetParam().word, records));
        Kind().GetAll();
    }
};

TEST_P(KindSuite, EachQueryWritesItsElementsInTheFamilysOrder) {
    if (!GetParam().familyQueries) GTEST_SKIP() << "the class's own queries are tested with the class";
    const std::string w = GetParam().word;
    auto paid = [&](const std::string& text) { return GetParam().paidStatus ? text : std::string(); };
    struct Query {
        std::function<void(TxnCollection&)> run;
        std::string body;
    };
    const std::vector<Query> queries{
        {[](TxnCollection& c) { c.GetAll(); }, "<IncludeLineItems>true</IncludeLineItems>"},
        {[](TxnCollection& c) { c.GetAll(false, 25, qbPaidStatusNotPaidOnly); },
         "<MaxReturned>25</MaxReturned>" + paid("<PaidStatus>NotPaidOnly</PaidStatus>")},
        {[](TxnCollection& c) { c.GetByDateMacro(LastMonth); },
         "<TxnDateRangeFilter><DateMacro>LastMonth</DateMacro></TxnDateRangeFilter><IncludeLineItems>true</IncludeLineItems>"},
        {[](TxnCollection& c) { c.GetByDateSpan(InvoiceTest::Day(2005, 3, 1), ModConvertDtypes::NullDate(), true, false); },
         "<ModifiedDateRangeFilter><FromModifiedDate>2005-03-01T00:00:00</FromModifiedDate></ModifiedDateRangeFilter>"},
        {[](TxnCollection& c) { c.GetByDateSpan(ModConvertDtypes::NullDate(), ModConvertDtypes::NullDate(), false, false); },
         "<TxnDateRangeFilter></TxnDateRangeFilter>"},
        {[](TxnCollection& c) { c.GetByEntity(std::vector<std::string>{"A & B", "C", "D"}, false, false, 25); },
         "<MaxReturned>25</MaxReturned><EntityFilter><FullName>A &amp; B</FullName><FullName>C</FullName><FullName>D"
         "</FullName></EntityFilter>"},
        {[](TxnCollection& c) { c.GetByAccount(std::vector<std::string>{"Bank"}, true, false); },
         "<AccountFilter><FullNameWithChildren>Bank</FullNameWithChildren></AccountFilter>"},
        {[](TxnCollection& c) { c.GetByRefNumber("100", "", false, 0, qbPaidStatusPaidOnly); },
         "<RefNumberRangeFilter><FromRefNumber>100</FromRefNumber><ToRefNumber></ToRefNumber></RefNumberRangeFilter>" +
             paid("<PaidStatus>PaidOnly</PaidStatus>")},
        {[](TxnCollection& c) { c.GetByRefNumberMatch("10\"<", qbMatchEndsWith, false); },
         "<RefNumberFilter><MatchCriterion>EndsWith</MatchCriterion><RefNumber>10&quot;&lt;</RefNumber></RefNumberFilter>"},
        {[](TxnCollection& c) { c.GetBySingleEntity("Zoë", true, false); },
         "<EntityFilter><FullNameWithChildren>Zo&#235;</FullNameWithChildren></EntityFilter>"},
        {[](TxnCollection& c) { c.GetMultiple(std::vector<std::string>{"T1", "t1"}, false); },
         "<TxnID>T1</TxnID><TxnID>t1</TxnID>"},
        {[](TxnCollection& c) { c.GetMultiple(std::vector<std::string>{}); }, "<IncludeLineItems>true</IncludeLineItems>"},
    };
    for (const auto& query : queries) {
        processor->QueueReply(QueryReply(w, ""));
        query.run(Kind());
        EXPECT_EQ(processor->LastBody(), Q(query.body)) << query.body;
        EXPECT_EQ(Kind().Count(), 0);
    }
}

TEST_P(KindSuite, RecordsBecomeMembersKeyedAsTheRowSays) {
    Load(Ret(GetParam().word, "T1") + Ret(GetParam().word, "T2"));
    ASSERT_EQ(Kind().Count(), 2);
    EXPECT_EQ(Kind().ItemOf(2)->TxnId(), "T2");
    EXPECT_EQ(Kind().ItemOf(1)->ObjectState(), pwObjectStateClean);
    EXPECT_EQ(Kind().ItemExists("T1"), GetParam().keyedByTxnId);
    // Keys fold case; TxnIDs compare exactly.
    EXPECT_EQ(Kind().ItemExists("t1"), GetParam().keyedByTxnId);
    processor->QueueReply(QueryReply(GetParam().word, Ret(GetParam().word, "t1")));
    auto fetched = Kind().GetByTxnIDOf("t1");
    ASSERT_NE(fetched, nullptr);
    EXPECT_EQ(fetched->TxnId(), "t1");
    // Held by position: a second fetch is no duplicate.
    processor->QueueReply(QueryReply(GetParam().word, Ret(GetParam().word, "T9")));
    ASSERT_NE(Kind().GetByTxnIDOf("T9"), nullptr);
    EXPECT_EQ(Kind().Count(), 4);
    const auto sent = processor->requests.size();
    EXPECT_EQ(Kind().GetByTxnIDOf("T2"), Kind().ItemOf(2));
    EXPECT_EQ(processor->requests.size(), sent);
}

TEST_P(KindSuite, ARefusedQueryIsAnErrorNotAnEmptyAnswer) {
    Load(Ret(GetParam().word, "T1"));
    processor->QueueReply(StatusReply(std::string(GetParam().word) + "QueryRs", "3200", "Busy &amp; locked"));
    EXPECT_EQ(Kind().GetAll(), 0);
    ASSERT_EQ(Kind().Errors()->Count(), 1);
    EXPECT_EQ(Kind().Errors()->Item(1)->Number(), 3200);
    EXPECT_EQ(Kind().Errors()->Item(1)->Description(), "Busy & locked");
    processor->QueueReply(StatusReply(std::string(GetParam().word) + "QueryRs", "500", "Not found"));
    EXPECT_EQ(Kind().GetByTxnIDOf("T5"), nullptr);
    EXPECT_EQ(Kind().Errors()->Item(1)->Number(), 500);
}

TEST_P(KindSuite, BadArgumentsAreRefusedBeforeAnythingIsSent) {
    EXPECT_EQ(Kind().GetByEntity(std::nullopt, false), comNumber(0x800403FB));
    EXPECT_EQ(Kind().Errors()->Item(1)->Field(), "GetByEntity");
    EXPECT_EQ(Kind().GetByAccount(std::vector<std::string>{"A", "B"}, true), comNumber(0x80040640));
    EXPECT_EQ(Kind().Errors()->Item(1)->Field(), GetParam().word);
    EXPECT_EQ(Kind().GetByEntityV(std::any{}), comNumber(0x800403FB));
    if (GetParam().paidStatus)
        EXPECT_EQ(Raised([&] { Kind().GetAll(true, 0, static_cast<qbEnumPaidStatus>(4)); }).hresult(), 0x800403EFu);
    EXPECT_EQ(Raised([&] { Kind().GetByDateMacro(static_cast<qbEnumDateMacro>(9)); }).hresult(), 0x800403EBu);
    EXPECT_EQ(Raised([&] { Kind().GetByRefNumberMatch("1", static_cast<qbEnumMatchType>(0)); }).hresult(), 0x800403EFu);
    EXPECT_EQ(Raised([&] { Kind().GetMultiple(std::nullopt); }).number(), 9);
    EXPECT_TRUE(processor->requests.empty());
}

TEST_P(KindSuite, DeleteAndVoidSendOneRequestAndRemoveTheFirstExactMatch) {
    Load(Ret(GetParam().word, "T1") + Ret(GetParam().word, "T2") + Ret(GetParam().word, "T3"));
    const std::string w = GetParam().word;
    processor->QueueReply(StatusReply("TxnDelRs", "0", "OK"));
    EXPECT_EQ(Kind().Delete("T1"), 0);
    EXPECT_EQ(processor->LastBody(),
              "<TxnDelRq requestID = \"1\"><TxnDelType>" + w + "</TxnDelType><TxnID>T1</TxnID></TxnDelRq>");
    ASSERT_EQ(Kind().Count(), 2);
    EXPECT_EQ(Kind().ItemOf(1)->TxnId(), "T2");
    processor->QueueReply(StatusReply("TxnDelRs", "3170", "In use"));
    const ComError refused = Raised([&] { Kind().Delete("t2"); });
    EXPECT_EQ(refused.hresult(), 0x80040402u);
    EXPECT_EQ(refused.source(), w);
    EXPECT_EQ(refused.description(), "In use");
    EXPECT_EQ(Kind().Count(), 2);
    if (!GetParam().hasVoid) return;
    processor->QueueReply(StatusReply("TxnVoidRs", "0", "OK"));
    Kind().Void("T2", false);
    EXPECT_EQ(processor->LastBody(),
              "<TxnVoidRq requestID = \"1\"><TxnVoidType>" + w + "</TxnVoidType><TxnID>T2</TxnID></TxnVoidRq>");
    EXPECT_EQ(Kind().Count(), 2);
    processor->QueueReply(StatusReply("TxnVoidRs", "3170", "Closed"));
    EXPECT_EQ(Raised([&] { Kind().Void("T2"); }).hresult(), 0x80040403u);
}

TEST_P(KindSuite, OnlyTheMasterCommitsAndACommitOfCleanMembersSendsNothing) {
    auto master = GetParam().master();
    master->IsMaster(false);
    const ComError refused = Raised([&] { master->Commit2(); });
    EXPECT_EQ(refused.hresult(), 0x800403FDu);
    EXPECT_EQ(refused.source(), GetParam().word);
    EXPECT_EQ(refused.description(), "This operation is only permitted on the master collection");
    master->IsMaster(true);
    const std::string w = GetParam().word;
    const std::string element = GetParam().lineElement;
    const std::string line = element.empty() ? "" : "<" + element + "><TxnLineID>L</TxnLineID></" + element + ">";
    auto withLine = [&](const std::string& id) { return "<" + w + "Ret><TxnID>" + id + "</TxnID>" + GetParam().required + line + "</" + w + "Ret>";
    };
    Load(withLine("T1") + withLine("T2"));
    // The last exchange of the builder was a refusal: its status is not this commit's.
    processor->QueueReply(StatusReply(w + "QueryRs", "500", "Nothing"));
    Kind().GetByTxnIDOf("T5");
    const auto sent = processor->requests.size();
    EXPECT_EQ(Kind().Commit2(), 0);
    EXPECT_EQ(processor->requests.size(), sent);
}

TEST_P(KindSuite, LinkedTransactionsAreGatedAndWrittenAsTheRowSays) {
    const std::string gate = GetParam().linkedGate;
    if (gate == "-") return;
    UseSession("1.1");
    if (!gate.empty()) {
        EXPECT_EQ(Raised([&] { Kind().IncludeLinkedTxns(false); }).hresult(), 0x800403EDu);
        UseSession(gate);
    }
    Kind().IncludeLinkedTxns(true);
    processor->QueueReply(QueryReply(GetParam().word, ""));
    Kind().GetAll(false);
    const bool written = !GetParam().linkedFrom30 || session().qbXMLVersionNumber >= qbVersion(3);
    EXPECT_EQ(processor->LastBody(), Q(written ? "<IncludeLinkedTxns>true</IncludeLinkedTxns>" : ""));
    UseSession("3.0");
    processor->QueueReply(QueryReply(GetParam().word, ""));
    Kind().GetAll(false);
    EXPECT_EQ(processor->LastBody(), Q("<IncludeLinkedTxns>true</IncludeLinkedTxns>"));
}

TEST_P(KindSuite, CustomFieldsAreAskedForFromQbXml20) {
    if (!GetParam().customFields) return;
    UseSession("1.1");
    EXPECT_EQ(Raised([&] { Kind().IncludeDataExtensions(false); }).hresult(), 0x800403EDu);
    UseSession("2.0");
    Kind().IncludeDataExtensions(true);
    processor->QueueReply(QueryReply(GetParam().word, ""));
    Kind().GetAll(false);
    EXPECT_EQ(processor->LastBody(), Q("<OwnerID>0</OwnerID>"));
}

INSTANTIATE_TEST_SUITE_P(EveryKind, KindSuite, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// The invoices ----------------------------------------------------------------------------------

class InvoicesTest : public InvoiceTest {
protected:
    void SetUp() override {
        InvoiceTest::SetUp();
        LookUpDefaultReceivables();
        processor->requests.clear();
        processor->requestTickets.clear();
        processor->calls.clear();
    }
    void TearDown() override {
        RegisterListMaker("Accounts", {});
        InvoiceTest::TearDown();
    }
    ::Invoices& invoices() { return *session().company->Invoices(); }
    // A New invoice the accounting program would take: a customer and one line.
    std::shared_ptr<::Invoice> NewInvoice(const std::string& memo) {
        auto invoice = invoices().Add("Bare");
        invoice->Memo(memo);
        invoice->ItemLines()->Add("Consult")->Amount(Cents(2500));
        return invoice;
    }
    static std::string AddRs(const std::string& id, const std::string& code, const std::string& message,
                             const std::string& ret) {
        return "<InvoiceAddRs requestID=\"" + id + "\" statusCode=\"" + code +
               "\" statusSeverity=\"Info\" statusMessage=\"" + message + "\">" + ret + "</InvoiceAddRs>";
    }
    static std::vector<std::string> RequestIds(const std::string& request) {
        std::vector<std::string> ids;
        const std::string mark = "requestID = \"";
        for (auto at = request.find(mark); at != std::string::npos; at = request.find(mark, at + 1))
            ids.push_back(request.substr(at + mark.size(), request.find('"', at + mark.size()) - at - mark.size()));
        return ids;
    }
};

TEST_F(InvoicesTest, AddTakesTheDefaultsAndTheArgumentsInOrder) {
    auto invoice = invoices().Add();
    EXPECT_EQ(invoice->ObjectState(), pwObjectStateNew);
    EXPECT_EQ(invoice->ARAccount(), "Receivables");
    EXPECT_EQ(invoice->FOB(), "Dock");
    EXPECT_EQ(invoice->ShipMethod(), "UPS");
    EXPECT_FALSE(invoice->IsToBePrinted());
    EXPECT_EQ(invoice->TxnDate(), qv::DateValue::today());
    EXPECT_EQ(invoice->BillTo()->Line1(), "");
    EXPECT_FALSE(invoices().ItemExists("1"));
    EXPECT_EQ(invoices().Item(1), invoice);

    auto second = invoices().Add("Ann & Co", "R-7", Day(2006, 1, 3), "Receivables CAD", "", "", "", "", "", "", "", "Pier",
                                 "", "", "", "", "", "", "West", "Thanks", Day(2006, 2, 3), "Gate", true, true, "Claim",
                                 "PO-1", "Rep", Day(2006, 1, 4), "Air");
    EXPECT_EQ(second->Customer(), "Ann & Co");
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

    QueueNotFound("CustomerQueryRs");
    const ComError unknown = Raised([&] { invoices().Add("Nobody"); });
    EXPECT_EQ(unknown.hresult(), 0x800407E2u);
    EXPECT_EQ(invoices().Count(), 2);
    ::Invoices own;
    EXPECT_EQ(Raised([&] { own.Add(); }).hresult(), 0x800403FDu);
    EXPECT_EQ(own.Count(), 0);
}

TEST_F(InvoicesTest, ACommitReadsEveryAnswerByItsRequestId) {
    auto first = NewInvoice("one");
    auto invalid = invoices().Add("Ann & Co");  // no line: fails validation
    auto third = NewInvoice("three & <more>");
    session().errorMode = false;
    // Answers in another order, one refused with a message holding an escaped ampersand.
    processor->QueueReply(Reply(AddRs("3", "3100", "Name &amp; number", "") +
                                AddRs("1", "0", "OK", "<InvoiceRet><TxnID>T-1</TxnID><RefNumber>1042</RefNumber>"
                                                      "<InvoiceLineRet><TxnLineID>L-1</TxnLineID></InvoiceLineRet>"
                                                      "</InvoiceRet>")));
    EXPECT_EQ(invoices().Commit2(), 2);
    EXPECT_EQ(RequestIds(processor->requests.back()), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(first->TxnId(), "T-1");
    EXPECT_EQ(first->RefNumber(), "1042");
    EXPECT_EQ(first->ObjectState(), pwObjectStateClean);
    EXPECT_EQ(first->CollectionKey(), "1");
    EXPECT_EQ(invalid->CollectionKey(), "2");
    EXPECT_EQ(third->ObjectState(), pwObjectStateNew);
    ASSERT_EQ(third->Errors()->Count(), 1);
    EXPECT_EQ(third->Errors()->Item(1)->Number(), comNumber(0x800403F9));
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
    struct Case {
        const char* name;
        std::string reply;
        std::int32_t errors;
    };
    const std::vector<Case> cases{
        {"unknown requestID", Reply(AddRs("7", "0", "OK", "<InvoiceRet><TxnID>X</TxnID></InvoiceRet>")), 3},
        {"answered twice", Reply(AddRs("1", "500", "no", "") + AddRs("1", "500", "no", "") + AddRs("2", "500", "no", "")), 3},
        {"no Ret", Reply(AddRs("1", "0", "OK", "") + AddRs("2", "0", "OK", "")), 2},
        {"no requestID", Reply("<InvoiceAddRs statusCode=\"0\"/>"), 3},
        {"not XML", "<QBXML", 2},
    };
    for (const auto& c : cases) {
        for (auto& invoice : {first, second}) invoice->Errors()->Clear();
        processor->QueueReply(c.reply);
        EXPECT_EQ(invoices().Commit2(), c.errors) << c.name;
        EXPECT_EQ(first->ObjectState(), pwObjectStateNew) << c.name;
        EXPECT_EQ(first->Errors()->Count(), 1) << c.name;
    }
}

TEST_F(InvoicesTest, ARecordThatCannotBeReadFailsItsMemberOnlyAndTheRestIsRead) {
    auto first = NewInvoice("one");
    auto second = NewInvoice("two");
    session().errorMode = false;
    processor->QueueReply(Reply(AddRs("1", "0", "OK", "<InvoiceRet><TxnID>T-1</TxnID><TimeCreated>soon</TimeCreated>"
                                                      "</InvoiceRet>") +
                                AddRs("2", "0", "OK", "<InvoiceRet><TxnID>T-2</TxnID><InvoiceLineRet><TxnLineID>L"
                                                      "</TxnLineID></InvoiceLineRet></InvoiceRet>")));
    EXPECT_EQ(invoices().Commit2(), 1);
    EXPECT_EQ(invoices().Errors()->Item(1)->Number(), comNumber(0x800403FA));
    EXPECT_EQ(invoices().Errors()->Item(1)->Field(), "1");
    // Saved in the company file: not New, so a second commit does not add it again.
    EXPECT_EQ(first->ObjectState(), pwObjectStateClean);
    ASSERT_EQ(first->Errors()->Count(), 1);
    EXPECT_EQ(first->Errors()->Item(1)->Number(), 13);
    EXPECT_EQ(second->TxnId(), "T-2");
    EXPECT_EQ(second->ObjectState(), pwObjectStateClean);
    EXPECT_EQ(second->Errors()->Count(), 0);
    // The next commit adds nothing: the member's lines were never read, so it is read again.
    processor->QueueReply(QueryReply("Invoice", "<InvoiceRet><TxnID>T-1</TxnID><InvoiceLineRet><TxnLineID>L"
                                                "</TxnLineID></InvoiceLineRet></InvoiceRet>"));
    const auto sent = processor->requests.size();
    EXPECT_EQ(invoices().Commit2(), 0);
    EXPECT_EQ(processor->requests.size(), sent + 1);
    EXPECT_EQ(processor->LastBody().rfind("<InvoiceQueryRq><TxnID>T-1</TxnID>", 0), 0u);
    EXPECT_EQ(first->ItemLines()->Count(), 1);
}

TEST_F(InvoicesTest, CustomFieldsAreSavedOnlyForSavedMembersWithoutErrors) {
    auto saved = NewInvoice("saved");
    auto refused = NewInvoice("refused");
    for (auto& [invoice, colour] : {std::pair{saved, "Red"}, std::pair{refused, "Blue"}}) {
        auto field = invoice->CustomFields()->Add("Color");
        field->DataType(qbDataExtTypeSTR255TYPE);
        field->ValueAsString(colour);
    }
    session().errorMode = false;
    processor->QueueReply(Reply(AddRs("1", "0", "OK", "<InvoiceRet><TxnID>T-1</TxnID><InvoiceLineRet><TxnLineID>L"
                                                      "</TxnLineID></InvoiceLineRet></InvoiceRet>") +
                                AddRs("2", "3000", "Refused", "")));
    processor->QueueReply(Reply("<DataExtAddRs requestID=\"1\" statusCode=\"0\" statusMessage=\"OK\"/>"));
    EXPECT_EQ(invoices().Commit2(), 1);
    ASSERT_EQ(processor->requests.size(), 2u);
    EXPECT_NE(processor->requests[1].find("<TxnID>T-1</TxnID>"), std::string::npos);
    EXPECT_EQ(processor->requests[1].find("Blue"), std::string::npos);
}

TEST_F(InvoicesTest, ErrorModeRaisesOneSummaryError) {
    NewInvoice("one");
    processor->QueueReply(Reply(AddRs("1", "3100", "Taken", "")));
    const ComError raised = Raised([&] { invoices().Commit2(); });
    EXPECT_EQ(raised.hresult(), 0x800403FFu);
    EXPECT_EQ(raised.source(), "Invoice");
    EXPECT_EQ(raised.description(), "Error(s) occurred during commit.  Check each object's Errors for details.");
}

TEST_F(InvoicesTest, CommitOfOneMemberAndTheMembershipRule) {
    auto held = NewInvoice("held");
    session().errorMode = false;
    auto stranger = std::make_shared<::Invoice>();
    stranger->Customer("Ann & Co");
    stranger->ItemLines()->Add("Consult");
    EXPECT_EQ(invoices().Commit(stranger), 1);
    EXPECT_EQ(invoices().Errors()->Item(1)->Number(), comNumber(0x800403FE));
    EXPECT_EQ(invoices().Errors()->Item(1)->Field(), "Invoice");
    processor->QueueReply(Reply(AddRs("1", "0", "OK", "<InvoiceRet><TxnID>T-8</TxnID><InvoiceLineRet><TxnLineID>L</TxnLineID></InvoiceLineRet></InvoiceRet>")));
    EXPECT_EQ(invoices().Commit(held), 0);
    EXPECT_EQ(held->TxnId(), "T-8");
    EXPECT_EQ(held->CollectionKey(), "");
    EXPECT_TRUE(processor->requests.size() == 1);
}

TEST_F(InvoicesTest, ABatchOverThe16BitRangeOverflowsBeforeAnythingIsWritten) {
    processor->QueueReply(QueryReply("Invoice", Ret("Invoice", "")));
    invoices().GetAll();
    auto member = invoices().ItemOf(1);
    invoices().Clear();
    for (int i = 0; i <= std::numeric_limits<std::int16_t>::max(); ++i) invoices().AddMember(member);
    const auto sent = processor->requests.size();
    EXPECT_EQ(Raised([&] { invoices().Commit2(); }).number(), 6);
    EXPECT_EQ(processor->requests.size(), sent);
    EXPECT_EQ(member->CollectionKey(), "");
}

class NumberingTest : public InvoicesTest {
protected:
    void SetUp() override {
        InvoicesTest::SetUp();
        ServeNumberingSession();
    }
};

TEST_F(NumberingTest, TheLetOpensTheNumberingSessionAbove21Only) {
    UseSession("2.1");
    invoices().AutoGenerateInvoiceNumbers(true);
    EXPECT_FALSE(invoices().AutoGenerateInvoiceNumbers());
    EXPECT_TRUE(processor->calls.empty());
    UseSession("3.0");
    invoices().AutoGenerateInvoiceNumbers(true);
    EXPECT_TRUE(invoices().AutoGenerateInvoiceNumbers());
    EXPECT_EQ(processor->calls, (std::vector<std::string>{"GetCurrentCompanyFileName({ticket})", "OpenConnection(,QvLink)",
                                                          "BeginSession(/srv/company/Sample.QBW,2)",
                                                          "GetCurrentCompanyFileName({numbering})"}));
    EXPECT_EQ(session().auxTicket, "{numbering}");
}

TEST_F(NumberingTest, AnotherCompanyFileIsRefusedClearly) {
    UseSession("3.0");
    auto other = std::make_shared<ScriptedRequestProcessor>();
    other->currentCompanyFile = "/srv/company/Other.QBW";
    registerRequestProcessor(ProgIdRequestProcessor1, [other] { return other; });
    const ComError refused = Raised([&] { invoices().AutoGenerateInvoiceNumbers(true); });
    EXPECT_NE(refused.description().find("another company file"), std::string::npos);
    EXPECT_FALSE(invoices().AutoGenerateInvoiceNumbers());
    EXPECT_EQ(session().auxProcessor, nullptr);
    EXPECT_EQ(other->calls.back(), "CloseConnection");
}

TEST_F(NumberingTest, ANumberedCommitAddsThroughTheNumberingSessionThenModifies) {
    struct Case {
        const char* version;
        const char* numberedHeader;
    };
    for (const Case c : {Case{"3.0", "QBXML QBD 2.1//EN"}, Case{"CA3.0", "QBXML QBD CA2.0//EN"}}) {
        SCOPED_TRACE(c.version);
        invoices().Clear();
        processor->requests.clear();
        processor->requestTickets.clear();
        UseSession(c.version);
        invoices().AutoGenerateInvoiceNumbers(true);
        NewInvoice("a");
        NewInvoice("b");
        auto third = NewInvoice("c");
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
        EXPECT_EQ(processor->requestTickets, (std::vector<std::string>{"{numbering}", "{ticket}"}));
        EXPECT_EQ(third->RefNumber(), "77");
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
    EXPECT_EQ(Raised([&] { invoices().Commit(invoice); }).hresult(), 0x800403FFu);
    EXPECT_EQ(processor->requests.size(), 1u);
    EXPECT_EQ(session().qbXMLVersionNumber, qbVersion(3));
    // A failure while sending restores the session too.
    processor->QueueError(0x80040408, "Lost");
    EXPECT_EQ(Raised([&] { invoices().Commit(invoice); }).description(), "Lost");
    EXPECT_EQ(session().ticket, "{ticket}");
    EXPECT_EQ(session().qbXMLVersion, "3.0");
    // A commit of all never numbers.
    processor->QueueReply(Reply(AddRs("1", "0", "OK", "<InvoiceRet><TxnID>T</TxnID><InvoiceLineRet><TxnLineID>L</TxnLineID></InvoiceLineRet></InvoiceRet>")));
    invoices().Commit2();
    EXPECT_EQ(processor->requestTickets.back(), "{ticket}");
}

TEST_F(NumberingTest, APurchaseOrderWhoseNumberedAddFailsIsNotModified) {
    UseSession("3.0");
    auto& orders = *session().company->PurchaseOrders();
    orders.AutoGeneratePONumbers(true);
    EXPECT_TRUE(orders.AutoGeneratePONumbers());
    auto order = orders.Add("Supply Co");
    order->ItemLines()->Add("Consult");
    session().errorMode = false;
    processor->QueueReply(Reply("<PurchaseOrderAddRs requestID=\"1\" statusCode=\"3180\" statusMessage=\"Locked\"/>"));
    EXPECT_EQ(orders.Commit(order), 1);
    EXPECT_EQ(processor->requestTickets, (std::vector<std::string>{"{numbering}"}));
    EXPECT_EQ(orders.Errors()->Item(1)->Field(), "");
    EXPECT_EQ(session().qbXMLVersion, "3.0");
}

// Provisional ids ---------------------------------------------------------------------------------

TEST_F(InvoicesTest, CreditMemosTakeProvisionalIdsFromTheSharedCounter) {
    auto& memos = *session().company->CreditMemos();
    session().provisionalTxnCounter = 4;
    auto memo = memos.Add("Ann & Co");
    EXPECT_EQ(memo->TxnId(), "CreditMemo5");
    EXPECT_EQ(memos.Item("creditmemo5"), memo);
    QueueNotFound("CustomerQueryRs");
    EXPECT_EQ(Raised([&] { memos.Add("Nobody"); }).hresult(), 0x800407E2u);
    EXPECT_EQ(session().provisionalTxnCounter, 5);
    session().provisionalTxnCounter = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(Raised([&] { memos.Add(); }).number(), 6);
    EXPECT_EQ(session().provisionalTxnCounter, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(memos.Count(), 1);
}

// The dates some Adds replace reach the caller.
TEST_F(InvoicesTest, AReplacedDateIsWrittenBackToTheCaller) {
    qv::DateValue txnDate = ModConvertDtypes::NullDate();
    qv::DateValue dueDate = ModConvertDtypes::NullDate();
    auto bill = session().company->Bills()->Add("", txnDate, dueDate);
    EXPECT_FALSE(ModConvertDtypes::IsNullDate(txnDate));
    EXPECT_EQ(bill->TxnDate(), txnDate);
    qv::DateValue given = Day(2006, 5, 1);
    session().company->VendorCredits()->Add("", given);
    EXPECT_EQ(given, Day(2006, 5, 1));
}

}  // namespace
}  // namespace plimbex::test

namespace plimbex::test {
namespace {

TEST_F(InvoicesTest, JournalEntriesAreHeldUnderProvisionalIdsAndAreNotModified) {
    auto& entries = *session().company->JournalEntries();
    ::JournalEntries own;
    EXPECT_EQ(Raised([&] { own.Add(); }).hresult(), 0x800403FDu);
    EXPECT_EQ(session().provisionalTxnCounter, 0);
    qv::DateValue date = Day(2006, 1, 3);
    auto entry = entries.Add(date, "J-1", "Close & open");
    EXPECT_EQ(entry->TxnId(), "JournalEntry1");
    EXPECT_EQ(session().company->CreditMemos()->Add()->TxnId(), "CreditMemo2");
    EXPECT_EQ(entries.Item("journalentry1"), entry);
    entry->Lines()->Add("Freight", Cents(1000), true);
    entry->Lines()->Add("Checking", Cents(1000), false);
    session().errorMode = false;
    processor->QueueReply(Reply("<JournalEntryAddRs requestID=\"1\" statusCode=\"3000\" statusMessage=\"Refused. "
                                "QuickBooks error message: Bad &amp; closed period\"/>"));
    EXPECT_EQ(entries.CommitAll(), 1);
    EXPECT_NE(processor->LastBody().find("<JournalEntryAddRq requestID = \"1\"><JournalEntryAdd><TxnDate>2006-01-03"
                                         "</TxnDate><RefNumber>J-1</RefNumber><JournalDebitLine>"),
              std::string::npos);
    EXPECT_EQ(entry->Errors()->Item(1)->Description(), "Bad & closed period");
    EXPECT_EQ(entries.Errors()->Item(1)->Field(), "JournalEntry1");
    EXPECT_EQ(entry->CollectionKey(), "JournalEntry1");
    // A saved entry's fields are fixed, and a Dirty one cannot be sent.
    processor->QueueReply(QueryReply("JournalEntry", "<JournalEntryRet><TxnID>J-9</TxnID><JournalDebitLine><TxnLineID>"
                                                     "L</TxnLineID><AccountRef><FullName>Freight</FullName>"
                                                     "</AccountRef></JournalDebitLine></JournalEntryRet>"));
    entries.GetAll();
    auto saved = entries.Item("J-9");
    EXPECT_EQ(Raised([&] { saved->Memo("x"); }).hresult(), 0x800403EAu);
    saved->SetObjectState(pwObjectStateDirty);
    EXPECT_EQ(Raised([&] { entries.Commit(saved); }).description(), "ModRq not supported");
}

// QvLink's road through the master Invoices: cleared, numbering off, one invoice per claim with
// its lines by item name, committed whole, read back; then fetched again for a payment by TxnID
// (held, nothing sent) and by reference number (queried).
TEST_F(InvoicesTest, QvLinksInvoiceRoadEndToEnd) {
    auto& master = invoices();
    master.Clear();
    master.AutoGenerateInvoiceNumbers(false);
    auto invoice = master.Add("Bare", "", Day(2006, 1, 3));
    invoice->Memo("Claim 42");
    auto line = invoice->ItemLines()->Add("Consult");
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
    EXPECT_EQ(invoice->ItemLines()->Item(1)->TxnLineId(), "L-1");
    const auto sent = processor->requests.size();
    EXPECT_EQ(master.GetByTxnID("T-42"), invoice);
    EXPECT_EQ(processor->requests.size(), sent);
    processor->QueueReply(QueryReply("Invoice", "<InvoiceRet><TxnID>T-42</TxnID><RefNumber>1042</RefNumber>"
                                                "<InvoiceLineRet><TxnLineID>L-1</TxnLineID></InvoiceLineRet></InvoiceRet>"));
    EXPECT_EQ(master.GetByRefNumber("1042", "1042"), 1);
    EXPECT_EQ(processor->LastBody(), "<InvoiceQueryRq><RefNumberRangeFilter><FromRefNumber>1042</FromRefNumber><ToRefNumber>"
                                     "1042</ToRefNumber></RefNumberRangeFilter><IncludeLineItems>true</IncludeLineItems>"
                                     "</InvoiceQueryRq>");
    EXPECT_EQ(master.Item("T-42")->RefNumber(), "1042");
}

}  // namespace
}  // namespace plimbex::test
