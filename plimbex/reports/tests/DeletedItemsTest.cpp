// The deleted-entry queries, compared whole, and their replies read into entries.
#include "plimbex/core/ComError.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/reports/DeletedItems.h"
#include "plimbex/reports/tests/EntriesSession.h"
#include "plimbex/testing/ScriptedReplies.h"
#include "plimbex/testing/ScriptedRequestProcessor.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace {

using plimbex::ComError;
using plimbex::test::Reply;

// Runs DeletedItems against the scripted processor, which hands back queued replies and records
// what was sent. One group of tests compares request bodies as whole strings, another checks which
// type codes are refused, and the last reads replies into numbered entries. A reply is queued
// before each query that is expected to be sent. The long type lists are built once and shared by
// the cases that ask for everything.
qv::DateValue At(int y, int m, int d, int h = 0) { return *qv::DateValue::fromParts(y, m, d, h); }

// Each word gets an element of its own, with nothing between them: Types("T", {"A", "B"}) gives
// "<T>A</T><T>B</T>".
std::string Types(const char* element, std::initializer_list<const char*> words) {
    std::string text;
    for (const char* word : words) text += std::string("<") + element + ">" + word + "</" + element + ">";
    return text;
}

// The order of the words is part of the expectation, since bodies are compared as text. PriceLevel
// is not among them: at version 2 it is requested by its own code 64 but not by code 0.
const std::string kAllLists = Types(
    "ListDelType", {"Account", "Customer", "Employee", "OtherName", "Vendor", "StandardTerms", "DateDrivenTerms", "Class",
                    "SalesRep", "CustomerType", "VendorType", "JobType", "CustomerMsg", "PaymentMethod", "ShipMethod",
                    "SalesTaxCode", "ToDo", "ItemService", "ItemNonInventory", "ItemOtherCharge", "ItemInventory",
                    "ItemInventoryAssembly", "ItemSubtotal", "ItemDiscount", "ItemPayment", "ItemSalesTax",
                    "ItemSalesTaxGroup", "ItemGroup"});
const std::string kAllTxns = Types(
    "TxnDelType", {"Bill", "BillPaymentCheck", "BillPaymentCreditCard", "Charge", "Check", "CreditCardCharge",
                   "CreditCardCredit", "CreditMemo", "Deposit", "Estimate", "Invoice", "InventoryAdjustment",
                   "JournalEntry", "PurchaseOrder", "ReceivePayment", "SalesReceipt", "TimeTracking", "VendorCredit"});

class DeletedQuery : public plimbex::test::EntriesSession {
protected:
    // The base sets version 4 while it resets the session, so version 2 has to be chosen after it;
    // the other way round it would be overwritten.
    void SetUp() override {
        EntriesSession::SetUp();
        Version(2);
    }

    DeletedItems deleted;
};

// A null date at either end means that no element is expected for that end, and with both null the
// whole date filter is absent. Type 0 asks for all list and transaction types.
struct QueryCase {
    const char* name;
    qv::DateValue from;
    qv::DateValue to;
    std::int32_t type;
    std::string body;
};

// GoogleTest finds this by argument type and prints the case name in a failure instead of the
// bytes of the struct.
void PrintTo(const QueryCase& c, std::ostream* os) { *os << c.name; }

class DeletedRequest : public DeletedQuery, public ::testing::WithParamInterface<QueryCase> {};

// The reply holds no entries, so the returned count is 0 and only the request matters.
TEST_P(DeletedRequest, IsWrittenExactly) {
    processor->QueueReply(Reply(""));
    EXPECT_EQ(deleted.GetByDateSpan(GetParam().from, GetParam().to, GetParam().type), 0);
    EXPECT_EQ(processor->LastBody(), GetParam().body);
}

const qv::DateValue kNone = ModConvertDtypes::NullDate();

// Type 0 writes two queries, lists before transactions, and a date span is repeated in each. Code
// 42 stands for two type words, the check and the credit card payment. The filter holds dates
// alone: the start at 15:00 on 1 March is written as 2003-03-01.
INSTANTIATE_TEST_SUITE_P(
    Types, DeletedRequest,
    ::testing::Values(
        QueryCase{"All", kNone, kNone, 0,
                  "<ListDeletedQueryRq>" + kAllLists + "</ListDeletedQueryRq><TxnDeletedQueryRq>" + kAllTxns +
                      "</TxnDeletedQueryRq>"},
        QueryCase{"InvoicesFromADate", At(2003, 3, 1, 15), kNone, 36,
                  "<TxnDeletedQueryRq><TxnDelType>Invoice</TxnDelType><DeletedDateRangeFilter>"
                  "<FromDeletedDate>2003-03-01</FromDeletedDate></DeletedDateRangeFilter></TxnDeletedQueryRq>"},
        QueryCase{"BillPayments", kNone, At(2003, 4, 30), 42,
                  "<TxnDeletedQueryRq><TxnDelType>BillPaymentCheck</TxnDelType><TxnDelType>BillPaymentCreditCard"
                  "</TxnDelType><DeletedDateRangeFilter><ToDeletedDate>2003-04-30</ToDeletedDate>"
                  "</DeletedDateRangeFilter></TxnDeletedQueryRq>"},
        QueryCase{"OneListType", kNone, kNone, 3,
                  "<ListDeletedQueryRq><ListDelType>ItemService</ListDelType></ListDeletedQueryRq>"},
        QueryCase{"PriceLevels", At(2003, 1, 1), At(2003, 1, 31), 64,
                  "<ListDeletedQueryRq><ListDelType>PriceLevel</ListDelType><DeletedDateRangeFilter><FromDeletedDate>"
                  "2003-01-01</FromDeletedDate><ToDeletedDate>2003-01-31</ToDeletedDate></DeletedDateRangeFilter>"
                  "</ListDeletedQueryRq>"},
        QueryCase{"AllInASpan", At(2003, 1, 1), At(2003, 1, 31), 0,
                  "<ListDeletedQueryRq>" + kAllLists +
                      "<DeletedDateRangeFilter><FromDeletedDate>2003-01-01</FromDeletedDate><ToDeletedDate>2003-01-31"
                      "</ToDeletedDate></DeletedDateRangeFilter></ListDeletedQueryRq><TxnDeletedQueryRq>" + kAllTxns +
                      "<DeletedDateRangeFilter><FromDeletedDate>2003-01-01</FromDeletedDate><ToDeletedDate>2003-01-31"
                      "</ToDeletedDate></DeletedDateRangeFilter></TxnDeletedQueryRq>"}),
    [](const ::testing::TestParamInfo<QueryCase>& info) { return std::string(info.param.name); });

TEST_F(DeletedQuery, UnsupportedTypesAreRefusedBeforeSending) {
    // Two of these lie right beside codes that other tests accept: 37 follows 36 for invoices, and
    // 65 follows 64 for price levels.
    for (std::int32_t type : {45, 62, 65, -1, 37}) {
        try {
            deleted.GetAll(type);
            ADD_FAILURE() << type;
        } catch (const ComError& e) {
            EXPECT_EQ(e.hresult(), 0x80040406u) << type;
            EXPECT_EQ(e.source(), "DeletedItems");
        }
    }
    EXPECT_TRUE(processor->requests.empty());
}

TEST_F(DeletedQuery, RepliesBecomeEntriesListsFirst) {
    processor->QueueReply(Reply(
        "<ListDeletedQueryRs requestID=\"1\" statusCode=\"0\" statusMessage=\"OK\"><ListDeletedRet>"
        "<ListDelType>ItemService</ListDelType><ListID>80-1</ListID><TimeCreated>2003-01-02T10:00:00</TimeCreated>"
        "<TimeDeleted>2003-03-04T05:06:07-08:00</TimeDeleted><FullName>Labour</FullName><Extra>x</Extra></ListDeletedRet>"
        "<ListDeletedRet><ListDelType>Customer</ListDelType><ListID>90-1</ListID></ListDeletedRet></ListDeletedQueryRs>"
        "<TxnDeletedQueryRs statusCode=\"0\"><TxnDeletedRet><TxnDelType>BillPaymentCreditCard</TxnDelType>"
        "<TxnID>7-1</TxnID><RefNumber>1001</RefNumber></TxnDeletedRet></TxnDeletedQueryRs>"));
    // The count covers both responses: two list entries and then one transaction, numbered 1 to 3
    // in that order.
    EXPECT_EQ(deleted.GetAll(), 3);
    const auto first = deleted.Item(1);
    EXPECT_EQ(first->DeletedObjectType(), 3);
    EXPECT_EQ(first->ListOrTxnId(), "80-1");
    EXPECT_EQ(first->TimeCreated(), *qv::DateValue::fromParts(2003, 1, 2, 10));
    // The offset in the reply is dropped, not applied: 05:06:07-08:00 stays 05:06:07.
    EXPECT_EQ(first->TimeDeleted(), *qv::DateValue::fromParts(2003, 3, 4, 5, 6, 7));
    EXPECT_EQ(first->FullNameOrRefNumber(), "Labour");
    EXPECT_EQ(deleted.Item(2)->DeletedObjectType(), 14);
    EXPECT_EQ(deleted.Item(3)->DeletedObjectType(), 42);
    // One property serves both kinds: the full name for a list entry, the reference number for a
    // transaction.
    EXPECT_EQ(deleted.Item(3)->FullNameOrRefNumber(), "1001");
    EXPECT_TRUE(deleted.ItemExists(3));
    EXPECT_FALSE(deleted.ItemExists(4));
    EXPECT_THROW(deleted.Item(4), ComError);

    processor->QueueReply(Reply(
        "<TxnDeletedQueryRs statusCode=\"0\"><TxnDeletedRet><TxnDelType>Invoice</TxnDelType></TxnDeletedRet>"
        "<TxnDeletedRet><TxnDelType>Hologram</TxnDelType></TxnDeletedRet></TxnDeletedQueryRs>"));
    try {
        deleted.GetAll(36);
        FAIL() << "unknown type word";
    } catch (const ComError& e) {
        EXPECT_EQ(e.hresult(), 0x800403F0u);
    }
    // The three entries of the earlier query are gone as well, so a query that fails halfway does
    // not bring the old result back.
    EXPECT_EQ(deleted.Count(), 1);  // the entry read before the bad one
    EXPECT_EQ(deleted.Item(1)->DeletedObjectType(), 36);
}

}  // namespace
