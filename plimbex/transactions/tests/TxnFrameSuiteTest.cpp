// The frame's cases run over every transaction class from its row: the change gate by state and
// version and the Ret image read back; over the classes with lines, the reload of a reply without
// lines and the trimming of trailing empty lines.
#include "plimbex/transactions/CreditMemo.h"
#include "plimbex/transactions/Estimate.h"
#include "plimbex/transactions/PurchaseOrder.h"
#include "plimbex/transactions/Bill.h"
#include "plimbex/transactions/Check.h"
#include "plimbex/transactions/CreditCardTxn.h"
#include "plimbex/transactions/VendorCredit.h"
#include "plimbex/transactions/SalesReceipt.h"
#include "plimbex/transactions/TimeTracking.h"
#include "plimbex/transactions/InventoryAdjustment.h"
#include "plimbex/transactions/JournalEntry.h"
#include "plimbex/transactions/StatementCharge.h"
#include "plimbex/transactions/SalesOrder.h"
#include "plimbex/transactions/ItemReceipt.h"
#include "plimbex/transactions/tests/InvoiceTestSupport.h"

namespace plimbex::test {
namespace {

// All that the shared tests need to know about one transaction class. The functions take the base
// class, so one test body can drive them all; a class with its own names for fields or elements
// differs just in its row.
struct ClassRow {
    // Also the expected source of a refused change, so it must match what the class reports, down
    // to the space in "Journal Entry".
    const char* name;
    const char* ret;         // the Ret element
    const char* line;        // its line element
    const char* queryReply;  // the reply element of the reload query
    // Must be a version at which the loaded object refuses restrictedLet. Where takenAt is filled
    // too, the two stand on either side of the gate's bound.
    const char* refusedAt;   // a session that refuses a restricted change of a saved object
    const char* takenAt;     // one that takes it; empty when every session refuses
    std::function<std::shared_ptr<TxnEntity>()> make;
    // An empty function is the mark of a class without item lines; test it before calling, because
    // calling an empty std::function throws.
    std::function<std::shared_ptr<txnItemLines>(TxnEntity&)> lines;  // none: a class without lines
    std::function<void(TxnEntity&)> restrictedLet;
    std::function<void(TxnEntity&)> fill;  // what makes a new object valid, its lines aside
    const char* noLineField = "1";         // the field of "no line" after one empty line
};

// The cast is to a reference, so a row whose functions do not fit the object it makes throws
// std::bad_cast and fails its test instead of going on with a wrong type.
template <class T>
T& As(TxnEntity& entity) {
    return dynamic_cast<T&>(entity);
}

// Versions come in three pairs: 2.0 and 2.1, 2.1 and 3.0, or 6.0 with nothing for a class that
// refuses throughout. The rows whose line element is ItemLineRet expect field "0" for a missing
// line; the other rows with lines keep the default "1". The ampersand in "Ann & Co" sends the
// names through XML escaping when the image is read back. ItemReceipt changes its date to
// yesterday, since a new transaction is dated today and the same date would be no change.
const ClassRow kRows[] = {
    {"Invoice", "InvoiceRet", "InvoiceLineRet", "InvoiceQueryRs", "2.0", "2.1",
     [] { return std::make_shared<::Invoice>(); },
     [](TxnEntity& e) { return As<::Invoice>(e).ItemLines(); },
     [](TxnEntity& e) { As<::Invoice>(e).Memo("changed"); },
     [](TxnEntity& e) { As<::Invoice>(e).Customer("Ann & Co"); }},
    {"SalesReceipt", "SalesReceiptRet", "SalesReceiptLineRet", "SalesReceiptQueryRs", "6.0", "",
     [] { return std::make_shared<::SalesReceipt>(); },
     [](TxnEntity& e) { return As<SalesTxnEntity>(e).ItemLines(); },
     [](TxnEntity& e) { As<SalesTxnEntity>(e).Memo("changed"); },
     [](TxnEntity& e) { As<SalesTxnEntity>(e).Customer("Ann & Co"); }},
    {"Estimate", "EstimateRet", "EstimateLineRet", "EstimateQueryRs", "2.1", "3.0",
     [] { return std::make_shared<::Estimate>(); },
     [](TxnEntity& e) { return As<SalesTxnEntity>(e).ItemLines(); },
     [](TxnEntity& e) { As<SalesTxnEntity>(e).Memo("changed"); },
     [](TxnEntity& e) { As<SalesTxnEntity>(e).Customer("Ann & Co"); }},
    {"PurchaseOrder", "PurchaseOrderRet", "PurchaseOrderLineRet", "PurchaseOrderQueryRs", "2.0", "2.1",
     [] { return std::make_shared<::PurchaseOrder>(); },
     [](TxnEntity& e) { return As<::PurchaseOrder>(e).ItemLines(); },
     [](TxnEntity& e) { As<::PurchaseOrder>(e).Memo("changed"); },
     [](TxnEntity& e) { As<::PurchaseOrder>(e).Vendor("Supply Co"); }},
    {"Bill", "BillRet", "ItemLineRet", "BillQueryRs", "2.0", "2.1",
     [] { return std::make_shared<::Bill>(); },
     [](TxnEntity& e) { return As<VendorTxnEntity>(e).ItemLines(); },
     [](TxnEntity& e) { As<VendorTxnEntity>(e).Memo("changed"); },
     [](TxnEntity& e) { As<VendorTxnEntity>(e).Vendor("Supply Co"); }, "0"},
    {"VendorCredit", "VendorCreditRet", "ItemLineRet", "VendorCreditQueryRs", "6.0", "",
     [] { return std::make_shared<::VendorCredit>(); },
     [](TxnEntity& e) { return As<VendorTxnEntity>(e).ItemLines(); },
     [](TxnEntity& e) { As<VendorTxnEntity>(e).Memo("changed"); },
     [](TxnEntity& e) { As<VendorTxnEntity>(e).Vendor("Supply Co"); }, "0"},
    {"Check", "CheckRet", "ItemLineRet", "CheckQueryRs", "6.0", "",
     [] { return std::make_shared<::Check>(); },
     [](TxnEntity& e) { return As<VendorTxnEntity>(e).ItemLines(); },
     [](TxnEntity& e) { As<VendorTxnEntity>(e).Memo("changed"); },
     [](TxnEntity& e) { As<::Check>(e).Account("Checking"); }, "0"},
    {"CreditCardCharge", "CreditCardChargeRet", "ItemLineRet", "CreditCardChargeQueryRs", "6.0", "",
     [] { return std::make_shared<::CreditCardCharge>(); },
     [](TxnEntity& e) { return As<VendorTxnEntity>(e).ItemLines(); },
     [](TxnEntity& e) { As<VendorTxnEntity>(e).Memo("changed"); },
     [](TxnEntity& e) { As<CreditCardTxn>(e).Account("Visa"); }, "0"},
    {"CreditCardCredit", "CreditCardCreditRet", "ItemLineRet", "CreditCardCreditQueryRs", "6.0", "",
     [] { return std::make_shared<::CreditCardCredit>(); },
     [](TxnEntity& e) { return As<VendorTxnEntity>(e).ItemLines(); },
     [](TxnEntity& e) { As<VendorTxnEntity>(e).Memo("changed"); },
     [](TxnEntity& e) { As<CreditCardTxn>(e).Account("Visa"); }, "0"},
    {"CreditMemo", "CreditMemoRet", "CreditMemoLineRet", "CreditMemoQueryRs", "2.0", "2.1",
     [] { return std::make_shared<::CreditMemo>(); },
     [](TxnEntity& e) { return As<SalesTxnEntity>(e).ItemLines(); },
     [](TxnEntity& e) { As<SalesTxnEntity>(e).Memo("changed"); },
     [](TxnEntity& e) { As<SalesTxnEntity>(e).Customer("Ann & Co"); }},
    {"TimeTracking", "TimeTrackingRet", "", "", "6.0", "",
     [] { return std::make_shared<::TimeTracking>(); },
     nullptr,
     [](TxnEntity& e) { As<::TimeTracking>(e).Notes("changed"); },
     [](TxnEntity& e) {
         As<::TimeTracking>(e).Entity("Eve");
         // An ISO 8601 duration of one hour and five minutes, so both the hour and the minute part
         // have to survive the round trip.
         As<::TimeTracking>(e).Duration("PT1H5M");
     }},
    {"Journal Entry", "JournalEntryRet", "", "", "6.0", "",
     [] { return std::make_shared<::JournalEntry>(); },
     nullptr,
     [](TxnEntity& e) { As<::JournalEntry>(e).Memo("changed"); },
     [](TxnEntity& e) { As<::JournalEntry>(e).Lines()->Add("Freight", qv::Currency::fromCents(100), true); }},
    {"Charge", "ChargeRet", "", "", "2.0", "2.1",
     [] { return std::make_shared<::StatementCharge>(); },
     nullptr,
     [](TxnEntity& e) { As<::StatementCharge>(e).Description("changed"); },
     [](TxnEntity& e) { As<::StatementCharge>(e).Customer("Ann & Co"); }},
    {"InventoryAdjustment", "InventoryAdjustmentRet", "", "", "6.0", "",
     [] { return std::make_shared<::InventoryAdjustment>(); },
     nullptr,
     [](TxnEntity& e) { As<::InventoryAdjustment>(e).RefNumber("changed"); },
     [](TxnEntity& e) { As<::InventoryAdjustment>(e).Account("Freight"); }},
    {"SalesOrder", "SalesOrderRet", "SalesOrderLineRet", "SalesOrderQueryRs", "2.1", "3.0",
     [] { return std::make_shared<::SalesOrder>(); },
     [](TxnEntity& e) { return As<SalesTxnEntity>(e).ItemLines(); },
     [](TxnEntity& e) { As<SalesTxnEntity>(e).Memo("changed"); },
     [](TxnEntity& e) { As<SalesTxnEntity>(e).Customer("Ann & Co"); }},
    {"ItemReceipt", "ItemReceiptRet", "ItemLineRet", "ItemReceiptQueryRs", "6.0", "",
     [] { return std::make_shared<::ItemReceipt>(); },
     [](TxnEntity& e) { return As<VendorTxnEntity>(e).ItemLines(); },
     [](TxnEntity& e) { e.TxnDate(qv::DateValue::today().addDays(-1)); },
     [](TxnEntity& e) { As<VendorTxnEntity>(e).Vendor("Supply Co"); }, "0"},
};

// Leaves out the rows whose lines function is empty, so the tests over TxnLineClasses may call it
// without a check. The rows are copied in table order.
std::vector<ClassRow> RowsWithLines() {
    std::vector<ClassRow> rows;
    for (const ClassRow& row : kRows)
        if (row.lines) rows.push_back(row);
    return rows;
}

class TxnClasses : public InvoiceTest, public ::testing::WithParamInterface<ClassRow> {
protected:
    // Reads a saved object of the row's class from a minimal record. Pass Line() for one that is
    // complete, or an empty string for one that a class with lines will want to reload.
    std::shared_ptr<TxnEntity> Loaded(const std::string& children) {
        const ClassRow& row = GetParam();
        auto entity = row.make();
        Element element(std::string("<") + row.ret + "><TxnID>T-1</TxnID><EditSequence>3</EditSequence>" + children +
                        "</" + row.ret + ">");
        entity->FromDom(element.node());
        return entity;
    }
    std::string Line() const {
        // For a class without lines this gives an empty string, which lets the gate test call
        // Loaded(Line()) for any row.
        if (!GetParam().lines) return "";
        return std::string("<") + GetParam().line + "><TxnLineID>L-1</TxnLineID><ItemRef><FullName>Consult</FullName>"
               "</ItemRef></" + GetParam().line + ">";
    }
};

// A fixture of its own because GoogleTest ties a set of parameters to the fixture class: tests on
// TxnClasses run over the whole table, tests on this one over the rows with lines.
class TxnLineClasses : public TxnClasses {};

TEST_P(TxnClasses, ANewObjectStaysNewAndASavedOneFollowsItsGate) {
    const ClassRow& row = GetParam();
    UseSession(row.refusedAt);
    auto fresh = row.make();
    // Even in the session that refuses a saved object, a new one takes the change and stays new.
    row.restrictedLet(*fresh);
    EXPECT_EQ(fresh->ObjectState(), pwObjectStateNew);

    // Loaded with a line, so that the let meets the gate directly; without one, a class with lines
    // would first send a reload query, and no reply is queued here.
    auto refused = Loaded(Line());
    Raised raised = RaisedBy([&] { row.restrictedLet(*refused); });
    EXPECT_EQ(raised.number, comNumber(0x800403EA));
    EXPECT_EQ(raised.source, row.name);
    EXPECT_EQ(refused->ObjectState(), pwObjectStateClean);
    // A class that refuses in all sessions has nothing more to show, so its case ends here.
    if (*row.takenAt == '\0') return;
    UseSession(row.takenAt);
    // A second object is read after the session has changed, so its result owes nothing to the
    // refused attempt.
    auto taken = Loaded(Line());
    row.restrictedLet(*taken);
    EXPECT_EQ(taken->ObjectState(), pwObjectStateDirty);
}

TEST_P(TxnLineClasses, AReplyWithoutLinesIsReadAgainWhenItsLinesAreAskedFor) {
    const ClassRow& row = GetParam();
    auto entity = Loaded("");
    EXPECT_TRUE(entity->NeedsReload());
    // The reply has to be there before the lines are asked for below, as that call sends the
    // query. Its record carries the same T-1 and, this time, one line.
    processor->QueueReply(Reply(std::string("<") + row.queryReply + " requestID=\"1\" statusCode=\"0\" statusSeverity="
                                "\"Info\" statusMessage=\"Status OK\"><" + row.ret + "><TxnID>T-1</TxnID>" + Line() +
                                "</" + row.ret + "></" + row.queryReply + ">"));
    EXPECT_EQ(row.lines(*entity)->Count(), 1);
    // An ASSERT, because the next check reads requests[0] and must not run on an empty list.
    ASSERT_EQ(processor->requests.size(), 1u);
    EXPECT_NE(processor->requests[0].find("<TxnID>T-1</TxnID><IncludeLineItems>true</IncludeLineItems>"),
              std::string::npos);
    EXPECT_FALSE(entity->NeedsReload());
    // The second call is answered from memory, which the unchanged count of one request confirms.
    EXPECT_EQ(row.lines(*entity)->Count(), 1);
    EXPECT_EQ(processor->requests.size(), 1u);
}

TEST_P(TxnLineClasses, TrailingEmptyLinesAreTrimmedByValidation) {
    const ClassRow& row = GetParam();
    auto entity = row.make();
    row.fill(*entity);
    // The pointer is taken before validation and counted after it, so the test also shows that
    // Validate trims this collection in place and does not swap in another.
    auto lines = row.lines(*entity);
    lines->Add("Consult");
    lines->Add();
    lines->Add();
    // Three lines go in, "Consult" and two empty ones, and one is left. The result is true because
    // fill supplied the fields the class checks and the empty lines were dropped before they could
    // count as errors.
    EXPECT_TRUE(entity->Validate());
    EXPECT_EQ(lines->Count(), 1);
    auto empty = row.make();
    row.fill(*empty);
    // With a single empty line trimming leaves none, which is an error and not a valid empty
    // transaction. The check takes the last entry of the list.
    row.lines(*empty)->Add();
    EXPECT_FALSE(empty->Validate());
    EXPECT_EQ(ErrorLines(*empty->Errors()).back(),
              std::string("800407E6|") + row.noLineField + "|Transactions must have at least one line item");
}

TEST_P(TxnClasses, TheRetImageReadsBackToTheSameImage) {
    const ClassRow& row = GetParam();
    auto entity = row.make();
    row.fill(*entity);
    if (row.lines) row.lines(*entity)->Add("Consult");
    // The image is compared as a whole further down, so an element that is written but not read
    // back, or read back differently, shows up without a check per field. A new field that goes
    // into the image is covered with no change here.
    const std::string image = RetResponse(*entity);
    Element element(image);
    auto read = row.make();
    // The image has the response element at its root. Taking its first child finds the record
    // without spelling out the name for each class.
    read->FromDom(element.node().first_child());
    // The first object is new and this one is clean after its load, yet both must give the same
    // image, so the state has no influence on what is written.
    EXPECT_EQ(read->ObjectState(), pwObjectStateClean);
    EXPECT_EQ(RetResponse(*read), image);
}

INSTANTIATE_TEST_SUITE_P(Classes, TxnClasses, ::testing::ValuesIn(kRows),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // GoogleTest allows letters, digits and underscores in test names, so
                             // "Journal Entry" has to become "JournalEntry".
                             std::erase(name, ' ');
                             return name;
                         });
// The names go in unchanged, since no row with lines has a space in its name; one that had would
// need the same stripping as above.
INSTANTIATE_TEST_SUITE_P(Classes, TxnLineClasses, ::testing::ValuesIn(RowsWithLines()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace plimbex::test
