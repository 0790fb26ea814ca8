// The transaction-entries query: its requests compared whole and its reply texts read into
// transaction ids.
#include "plimbex/reports/TxnEntries.h"
#include "plimbex/reports/tests/EntriesSession.h"
#include "plimbex/testing/ScriptedReplies.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using plimbex::ComError;
using plimbex::test::Raised;
using plimbex::test::RaisedBy;
using plimbex::test::Reply;
using plimbex::test::Rows;
using plimbex::test::RowsOf;

// Wraps bills in a successful bill response. The response name is fixed, so a test of invoices has
// to build its own reply.
std::string BillAnswer(const std::string& bills) {
    return Reply("<BillQueryRs requestID=\"1\" statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"Status OK\">" +
                 bills + "</BillQueryRs>");
}

// The id goes in unescaped, so a case can pass character references, and an empty id gives an
// empty TxnID element. The other elements are there to be passed over.
std::string Bill(const std::string& id) {
    return "<BillRet><TxnID>" + id + "</TxnID><TimeCreated>2003-01-02T10:00:00</TimeCreated><RefNumber>7</RefNumber>"
           "</BillRet>";
}

// Each test gets a new object with no transaction type set, which the GetAll test below relies on.
class TxnEntriesTest : public plimbex::test::EntriesSession {
protected:
    TxnEntries entries;
};

// A refused type must not disturb the one already set, so a valid type goes in first and is read
// back after each refusal.
TEST_F(TxnEntriesTest, OnlyBillsAndInvoicesAreTaken) {
    entries.TxnType(qbTxnBill);
    for (std::int32_t type : {0, 9, 3, 14, -2}) {
        const Raised raised = RaisedBy([&] { entries.TxnType(static_cast<qbEnumTxnType>(type)); });
        EXPECT_EQ(raised.number, 0x80040B5Eu) << type;
        EXPECT_EQ(raised.source, "TxnEntries");
        EXPECT_EQ(entries.TxnType(), qbTxnBill);
    }
    entries.TxnType(qbTxnInvoice);
    EXPECT_EQ(entries.TxnType(), qbTxnInvoice);
}

// The missing type is found before anything is sent, so the processor must have seen no request.
TEST_F(TxnEntriesTest, GetAllBeforeTheTypeIsSetRaises) {
    try {
        entries.GetAll();
        FAIL();
    } catch (const ComError& e) {
        EXPECT_EQ(e.hresult(), 0x800407F2u);
        EXPECT_EQ(e.source(), "TxnEntries");
        EXPECT_EQ(e.description(), "The TxnType property has not been set");
    }
    EXPECT_TRUE(processor->requests.empty());
}

// One request and its exact text. An empty fields list means that Fields is not called at all, so
// the object's own default is what gets written.
struct TxnEntriesRequestCase {
    const char* name;
    int major;
    qbEnumTxnType type;
    std::vector<pwFields> fields;
    std::int32_t maxReturned;
    std::string body;
};

void PrintTo(const TxnEntriesRequestCase& c, std::ostream* os) { *os << c.name; }

class TxnEntriesRequest : public TxnEntriesTest, public ::testing::WithParamInterface<TxnEntriesRequestCase> {};

// The reply holds no response whatever, and GetAll still returns 0, so only the request matters
// here.
TEST_P(TxnEntriesRequest, IsWrittenExactly) {
    const TxnEntriesRequestCase& c = GetParam();
    Version(c.major);
    entries.TxnType(c.type);
    if (!c.fields.empty()) entries.Fields(c.fields);
    processor->QueueReply(Reply(""));
    EXPECT_EQ(entries.GetAll(c.maxReturned), 0);
    EXPECT_EQ(processor->LastBody(), c.body);
}

// A limit is written only when above zero: 5 appears, while 0 and -1 leave MaxReturned out. A
// field named twice is asked for twice. At version 3 the limit is still sent but no
// IncludeRetElement, so the answer would hold whole transactions.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TxnEntriesRequest,
    ::testing::Values(
        TxnEntriesRequestCase{"Bills", 4, qbTxnBill, {}, 0,
                    "<BillQueryRq><IncludeRetElement>TxnID</IncludeRetElement></BillQueryRq>"},
        TxnEntriesRequestCase{"InvoicesUpToFive", 5, qbTxnInvoice, {pwFldTxnId, pwFldTxnId}, 5,
                    "<InvoiceQueryRq><MaxReturned>5</MaxReturned><IncludeRetElement>TxnID</IncludeRetElement>"
                    "<IncludeRetElement>TxnID</IncludeRetElement></InvoiceQueryRq>"},
        TxnEntriesRequestCase{"NegativeLimitIsLeftOut", 4, qbTxnBill, {}, -1,
                    "<BillQueryRq><IncludeRetElement>TxnID</IncludeRetElement></BillQueryRq>"},
        TxnEntriesRequestCase{"OlderVersionAsksForEverything", 3, qbTxnInvoice, {}, 2,
                    "<InvoiceQueryRq><MaxReturned>2</MaxReturned></InvoiceQueryRq>"}),
    [](const ::testing::TestParamInfo<TxnEntriesRequestCase>& info) { return std::string(info.param.name); });

// The same unsupported field fails at two different points, depending on the version: while the
// request is built, or when the first transaction is read.
TEST_F(TxnEntriesTest, OtherFieldsAreRefused) {
    entries.TxnType(qbTxnBill);
    entries.Fields({pwFldTxnId, pwFldFullName});
    EXPECT_EQ(RaisedBy([&] { entries.GetAll(); }).source, "TxnEntries:FieldTag");
    // Nothing was sent, so here the field was refused while the request was being built.
    EXPECT_TRUE(processor->requests.empty());

    // Below 4.0 the request goes out and the first transaction read refuses the field; the last
    // values stay.
    Version(3);
    // A good run first, to have values that the failing run could spoil.
    entries.Fields({pwFldTxnId});
    processor->QueueReply(BillAnswer(Bill("1-1")));
    entries.GetAll();
    entries.Fields({pwFldFullName});
    processor->QueueReply(BillAnswer(Bill("2-2")));
    const Raised raised = RaisedBy([&] { entries.GetAll(); });
    EXPECT_EQ(raised.number, 0x80040B5Eu);
    EXPECT_EQ(raised.source, "TxnEntries:FieldTag");
    // The second request did go out, so this refusal came from reading the reply. The id "1-1" of
    // the first run is still there afterwards.
    EXPECT_EQ(processor->requests.size(), 2u);
    EXPECT_EQ(entries.Count(), 1);
    EXPECT_EQ(RowsOf(entries.FieldValueStrings()), (Rows{{"1-1"}}));
    // With no transaction nothing asks for the field.
    processor->QueueReply(BillAnswer(""));
    entries.GetAll();
    // The unsupported field is still set, yet the run succeeds and replaces the old values with
    // none.
    EXPECT_EQ(entries.Count(), 0);

    entries.Fields({pwFldTxnId}, 2);
    EXPECT_EQ(RaisedBy([&] { entries.GetAll(); }).number, 9u);
}

// A reply text and the table expected from it: one row for each transaction and one cell for each
// field asked for.
struct TxnEntriesParseCase {
    const char* name;
    std::vector<pwFields> fields;
    std::string reply;
    // Given apart from rows because Count and FieldValueStrings are checked separately.
    std::int32_t count;
    Rows rows;
};

void PrintTo(const TxnEntriesParseCase& c, std::ostream* os) { *os << c.name; }

class TxnEntriesReply : public TxnEntriesTest, public ::testing::WithParamInterface<TxnEntriesParseCase> {};

TEST_P(TxnEntriesReply, FillsTheIds) {
    const TxnEntriesParseCase& c = GetParam();
    entries.TxnType(qbTxnBill);
    entries.Fields(c.fields);
    processor->QueueReply(c.reply);
    entries.GetAll();
    EXPECT_EQ(entries.Count(), c.count);
    EXPECT_EQ(RowsOf(entries.FieldValueStrings()), c.rows);
}

// References are decoded once, so "&amp;lt;" becomes "&lt;"; of the two numeric ones, "&#64;"
// becomes "@" while "&#65;" stays. A missing, empty or unclosed TxnID gives an empty cell and the
// next bill is still read. A completely empty BillRet ends the reading, so "3-3" is lost and the
// count is 1. A BillRet tag with attributes is not recognised, and a refused request or another
// kind of response gives no rows and no error.
INSTANTIATE_TEST_SUITE_P(
    Replies, TxnEntriesReply,
    ::testing::Values(
        TxnEntriesParseCase{"ThreeBills", {pwFldTxnId}, BillAnswer(Bill("1-1") + Bill("2-2") + Bill("3-3")), 3,
                  {{"1-1"}, {"2-2"}, {"3-3"}}},
        TxnEntriesParseCase{"TheSameFieldTwice", {pwFldTxnId, pwFldTxnId}, BillAnswer(Bill("1-1") + Bill("2-2")), 2,
                  {{"1-1", "1-1"}, {"2-2", "2-2"}}},
        TxnEntriesParseCase{"MissingOrEmptyIdsLeaveTheCellEmpty", {pwFldTxnId},
                  BillAnswer("<BillRet><RefNumber>1</RefNumber></BillRet>" + Bill("") + Bill("3-3") +
                             "<BillRet><TxnID>open<RefNumber>4</RefNumber></BillRet>" + Bill("5-5")),
                  5, {{""}, {""}, {"3-3"}, {""}, {"5-5"}}},
        TxnEntriesParseCase{"ReferencesDecoded", {pwFldTxnId}, BillAnswer(Bill("&lt;a&gt; &amp;lt; &#64;&#65;&quot;&apos;")), 1,
                  {{"<a> &lt; @&#65;\"'"}}},
        TxnEntriesParseCase{"NoBills", {pwFldTxnId}, BillAnswer(""), 0, {}},
        TxnEntriesParseCase{"RefusedRequest", {pwFldTxnId}, Reply("<BillQueryRs requestID=\"1\" statusCode=\"500\"/>"), 0, {}},
        TxnEntriesParseCase{"OtherResponse", {pwFldTxnId}, Reply("<InvoiceQueryRs>" + Bill("1-1") + "</InvoiceQueryRs>"), 0, {}},
        TxnEntriesParseCase{"AttributesOnTheEntryTag", {pwFldTxnId}, BillAnswer("<BillRet x=\"1\"><TxnID>1</TxnID></BillRet>"), 0, {}},
        TxnEntriesParseCase{"AnEmptyBillEndsTheReading", {pwFldTxnId}, BillAnswer(Bill("1-1") + "<BillRet></BillRet>" + Bill("3-3")),
                  1, {{"1-1"}}},
        TxnEntriesParseCase{"TextBetweenBills", {pwFldTxnId}, BillAnswer(Bill("1-1") + "\n  " + Bill("2-2")), 2,
                  {{"1-1"}, {"2-2"}}}),
    [](const ::testing::TestParamInfo<TxnEntriesParseCase>& info) { return std::string(info.param.name); });

// An empty answer clears the values of the run before. The array is then not allocated rather than
// of length zero, so asking for its lower bound raises 9.
TEST_F(TxnEntriesTest, NoTransactionsAfterSomeEmptyTheValues) {
    entries.TxnType(qbTxnBill);
    processor->QueueReply(BillAnswer(Bill("1-1") + Bill("2-2")));
    entries.GetAll();
    EXPECT_EQ(entries.Count(), 2);
    processor->QueueReply(BillAnswer(""));
    entries.GetAll();
    EXPECT_EQ(entries.Count(), 0);
    EXPECT_FALSE(entries.FieldValueStrings().IsAllocated());
    EXPECT_EQ(RaisedBy([&] { entries.FieldValueStrings().LBound(1); }).number, 9u);
}

// Unlike an empty answer, a failed send leaves count and ids as they were. Only one reply is
// queued, so the second GetAll has nothing to receive.
TEST_F(TxnEntriesTest, ASendingErrorKeepsTheLastValues) {
    entries.TxnType(qbTxnInvoice);
    // The explicit std::string is needed because two string literals cannot be joined with a plus.
    // The response has no status attributes, and its invoice is read all the same.
    processor->QueueReply(Reply("<InvoiceQueryRs>" + std::string("<InvoiceRet><TxnID>9-9</TxnID></InvoiceRet>") +
                                "</InvoiceQueryRs>"));
    entries.GetAll();
    EXPECT_NE(RaisedBy([&] { entries.GetAll(); }).number, 0u);  // nothing queued
    EXPECT_EQ(entries.Count(), 1);
    EXPECT_EQ(RowsOf(entries.FieldValueStrings()), (Rows{{"9-9"}}));
}

}  // namespace
