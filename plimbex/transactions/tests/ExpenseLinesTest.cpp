/*
 * Drives a collection of expense lines through adding, reading replies, editing and writing, with
 * an owner that records what it is told. Lines start either as new ones from Add or as loaded ones
 * from AddFromDom, and that origin decides which lets are accepted and how the line is written.
 * Replies to name look-ups are queued before the call that needs them, and UseSession switches the
 * edition and version under the same lines. Most refusals are checked twice, by the error raised
 * and by the collection or line staying as it was.
 */
#include "plimbex/transactions/tests/LineTestSupport.h"
#include "plimbex/transactions/txnExpenseLine.h"

namespace plimbex::test {
namespace {


// The two replies differ on purpose. The second puts Memo and BillableStatus ahead of TxnLineID,
// has no AccountRef, gives its amount with a percent sign and carries an element called Unheard,
// so loading both covers child order and unfamiliar children together.
const char* const kTwoLines =
    "<ExpenseLineRet><TxnLineID>L-1</TxnLineID><AccountRef><ListID>A-1</ListID><FullName>Freight</FullName>"
    "</AccountRef><Amount>10.00</Amount><Memo>first</Memo></ExpenseLineRet>|"
    "<ExpenseLineRet><Memo>second</Memo><BillableStatus>HasBeenBilled</BillableStatus><TxnLineID>L-2</TxnLineID>"
    "<CustomerRef><FullName>Smith</FullName></CustomerRef><Amount>5%</Amount><TaxCodeRef><FullName>G</FullName>"
    "</TaxCodeRef><Unheard>x</Unheard></ExpenseLineRet>";

// Base of all the suites here. Each test gets an empty collection that already reports to the
// recording owner, so even the first Add is heard.
class ExpenseLines : public LineTest {
protected:
    // Reads the reply lines, separated by '|', into the collection.
    void Load(txnExpenseLines& lines, const std::string& replies) {
        // For "a|b" the passes take 0 to 1 and then 2 to 3; from becomes 4, past the size of 3,
        // and the loop ends. The last piece needs no bar after it, and an empty text still makes
        // one pass.
        std::size_t from = 0;
        while (from <= replies.size()) {
            std::size_t bar = replies.find('|', from);
            if (bar == std::string::npos) bar = replies.size();
            Element element(replies.substr(from, bar - from));
            lines.AddFromDom(element.node());
            from = bar + 1;
        }
    }
    // Declared before lines and so destroyed after them, which keeps the sink alive for as long as
    // the collection that was given it.
    TestOwner owner;
    txnExpenseLines lines;
    void SetUp() override {
        LineTest::SetUp();
        lines.SetEventSink(owner.sink);
        lines.SetParentObjectType(pwObjectTypeCheck);
    }
};

// Only a change of value is announced. Add gives one entry, the new amount a second, and setting
// 60.00 again leaves the count at two.
TEST_F(ExpenseLines, AddMakesANewLineTheOwnerHearsOnce) {
    auto line = lines.Add("Freight", Cents(5000));
    EXPECT_EQ(owner.heard, std::vector<std::string>{"1:"});
    EXPECT_EQ(line->ObjectState(), pwObjectStateNew);
    EXPECT_EQ(lines.Total(), Cents(5000));
    // The line reaches the owner itself once it is in the collection.
    line->Amount(Cents(6000));
    EXPECT_EQ(owner.heard.size(), 2u);
    EXPECT_EQ(lines.Total(), Cents(6000));
    line->Amount(Cents(6000));
    EXPECT_EQ(owner.heard.size(), 2u);
}

// Positions count from 1, so the third line, added before position 1, becomes Item(1) and pushes
// the first to Item(2). Position 9 is beyond the three lines and must fail before anything is
// inserted or announced.
TEST_F(ExpenseLines, BeforePutsTheNewLineAheadAndAPositionOutsideAddsNothing) {
    lines.Add("Freight", Cents(100));
    lines.Add("Freight", Cents(200));
    lines.Add("Freight", Cents(300), "", "", "", 1);
    EXPECT_EQ(lines.Item(1)->Amount(), Cents(300));
    EXPECT_EQ(lines.Item(2)->Amount(), Cents(100));
    // Drops what the three successful adds reported, so that an empty list afterwards speaks for
    // the refused one alone.
    owner.heard.clear();
    EXPECT_EQ(RaisedBy([&] { lines.Add("Freight", Cents(400), "", "", "", 9); }).number, kInvalidProcedureCall);
    EXPECT_EQ(lines.Count(), 3);
    EXPECT_TRUE(owner.heard.empty());
}

// One Add that must fail. The response names the reply element to queue and matters only when
// queried is true.
struct RefusedAdd {
    const char* account;
    const char* customer;
    bool queried;        // the name is looked up at the accounting program
    const char* response;
    std::uint32_t number;
    const char* text;
};

class ExpenseAddRefused : public ExpenseLines, public ::testing::WithParamInterface<RefusedAdd> {};

// The error's source is the line, not the collection: Add passes on what the line's own lets raise
// and keeps no half-filled line.
TEST_P(ExpenseAddRefused, AddsNothingAndTellsWhy) {
    const RefusedAdd& c = GetParam();
    // Must come before Add, which makes the look-up while it runs.
    if (c.queried) QueueNotFound(c.response);
    Raised raised = RaisedBy([&] { lines.Add(c.account, Cents(100), "m", "", c.customer); });
    EXPECT_EQ(raised.number, comNumber(c.number));
    EXPECT_EQ(raised.source, "Plimbex:txnExpenseLine");
    EXPECT_EQ(raised.text, c.text);
    EXPECT_EQ(lines.Count(), 0);
    EXPECT_TRUE(owner.heard.empty());
}

// Estimates is refused with no reply queued, so the refusal rests on an account already known.
// Freight is also known, which leaves the one queued reply in the third case for the customer
// Jones.
INSTANTIATE_TEST_SUITE_P(
    Lets, ExpenseAddRefused,
    ::testing::Values(RefusedAdd{"Estimates", "", false, "", 0x8004070F, "Non-posting accounts cannot be used"},
                      RefusedAdd{"Travel", "", true, "AccountQueryRs", 0x800403F6, "Invalid account specified"},
                      RefusedAdd{"Freight", "Jones", true, "CustomerQueryRs", 0x800407DC, "Customer code does not exist"}));

// Unlike Add, reading is silent and leaves both the lines and the collection clean, whatever order
// the children come in.
TEST_F(ExpenseLines, ReadingGivesCleanLinesInAnyChildOrder) {
    Load(lines, kTwoLines);
    ASSERT_EQ(lines.Count(), 2);
    EXPECT_TRUE(owner.heard.empty());
    EXPECT_EQ(lines.ObjectState(), pwObjectStateClean);
    auto second = lines.Item(2);
    EXPECT_EQ(second->ObjectState(), pwObjectStateClean);
    EXPECT_EQ(second->TxnLineId(), "L-2");
    EXPECT_EQ(second->Memo(), "second");
    EXPECT_EQ(second->Customer(), "Smith");
    // The reply says 5%, and reading takes it as 5.00. With the first line's 10.00 this makes the
    // total of 15.00 checked below.
    EXPECT_EQ(second->Amount(), Cents(500));
    EXPECT_EQ(second->BillableStatus(), qbBillStatusHasBeenBilled);
    // The reply names tax code G, but under the session the fixture starts with the getter gives
    // an empty text.
    EXPECT_EQ(second->TaxCode(), "");
    EXPECT_EQ(lines.Total(), Cents(1500));
}

// A BillableStatus text that is not recognised fails the whole reply, both for a line about to
// join the collection and for one already in it.
TEST_F(ExpenseLines, AReplyTheLineCannotReadAddsNothing) {
    Load(lines, kTwoLines);
    // Memo stands before the bad status, so a reader that stored each child as it met it would
    // already have changed the memo when the error came.
    Element bad("<ExpenseLineRet><Memo>third</Memo><BillableStatus>Maybe</BillableStatus></ExpenseLineRet>");
    EXPECT_EQ(RaisedBy([&] { lines.AddFromDom(bad.node()); }).number, comNumber(0x800403F0));
    EXPECT_EQ(lines.Count(), 2);
    // Read again into a loaded line, the refusal leaves it as it was.
    EXPECT_EQ(RaisedBy([&] { lines.Item(1)->FromDom(bad.node()); }).number, comNumber(0x800403F0));
    // Still "first" and not "third": a failed read must not leave part of the reply behind.
    EXPECT_EQ(lines.Item(1)->Memo(), "first");
}

// Two versions times six lets make twelve refusals, and none may leave a trace on the line, the
// collection or the owner. A let added to the line that is also closed after loading belongs in
// this list.
TEST_F(ExpenseLines, ALoadedLineRefusesItsLetsAtAnyVersion) {
    Load(lines, kTwoLines);
    auto line = lines.Item(1);
    for (const char* version : {"2.0", "6.0"}) {
        UseSession(version);
        const std::vector<std::function<void()>> lets = {
            [&] { line->Memo("other"); },          [&] { line->Amount(Cents(1)); },
            [&] { line->Account("Freight"); },     [&] { line->Customer("Smith"); },
            [&] { line->Class("Shop"); },          [&] { line->BillableStatus(qbBillStatusBillable); },
        };
        for (const auto& let : lets) {
            Raised raised = RaisedBy(let);
            EXPECT_EQ(raised.number, comNumber(0x800403EA)) << version;
            // The source has no "Plimbex:" prefix here, unlike the refused account and customer
            // names above. Callers can see the difference, so the two forms must stay apart.
            EXPECT_EQ(raised.source, "txnExpenseLine");
        }
    }
    EXPECT_EQ(line->Memo(), "first");
    EXPECT_EQ(line->Amount(), Cents(1000));
    EXPECT_EQ(line->ObjectState(), pwObjectStateClean);
    EXPECT_EQ(lines.ObjectState(), pwObjectStateClean);
    EXPECT_TRUE(owner.heard.empty());
}

// The tax code is the one let in these tests that a loaded line accepts, and it depends on the
// session's edition instead of the line's state. The refused attempt must leave the code empty.
TEST_F(ExpenseLines, ATaxCodeIsForNonUSEditionsAndMakesTheCollectionDirty) {
    Load(lines, kTwoLines);
    EXPECT_EQ(RaisedBy([&] { lines.Item(1)->TaxCode("G"); }).number, comNumber(0x80040408));
    EXPECT_EQ(lines.Item(1)->TaxCode(), "");
    UseSession("CA3.0");
    lines.Item(1)->TaxCode("G");
    EXPECT_EQ(lines.Item(1)->TaxCode(), "G");
    EXPECT_EQ(lines.Item(1)->ObjectState(), pwObjectStateDirty);
    // The change is made on the line alone; the collection's state follows from its lines.
    EXPECT_EQ(lines.ObjectState(), pwObjectStateDirty);
}

// The getter is refused as well as the let, so code that merely reads the status must also mind
// the session's version. The line is added before the switch to 1.1, which keeps Add out of what
// is tested.
TEST_F(ExpenseLines, BillableStatusNeedsQbXml2) {
    auto line = lines.Add("Freight");
    UseSession("1.1");
    EXPECT_EQ(RaisedBy([&] { line->BillableStatus(qbBillStatusBillable); }).number, comNumber(0x800403ED));
    EXPECT_EQ(RaisedBy([&] { line->BillableStatus(); }).number, comNumber(0x800403ED));
    UseSession("2.0");
    line->BillableStatus(qbBillStatusNotBillable);
    EXPECT_EQ(line->BillableStatus(), qbBillStatusNotBillable);
}

// A text typed as an amount. The cents and shown values are compared only when refused is false.
struct AmountText {
    const char* typed;
    std::int64_t cents;
    const char* shown;
    bool refused;
};

class ExpenseAmountAsString : public ExpenseLines, public ::testing::WithParamInterface<AmountText> {};

// Setting by text differs from Amount in that the owner hears nothing, even when the value changes
// from 0.99 to 12.50. A refused text keeps the 0.99.
TEST_P(ExpenseAmountAsString, SetsTheAmountQuietly) {
    const AmountText& c = GetParam();
    auto line = lines.Add("Freight", Cents(99));
    owner.heard.clear();
    Raised raised = RaisedBy([&] { line->AmountAsString(c.typed); });
    if (c.refused) {
        EXPECT_EQ(raised.number, comNumber(0x80040404));
        EXPECT_EQ(raised.text, "This field cantains an invalid character.");
        EXPECT_EQ(line->Amount(), Cents(99));
    } else {
        EXPECT_EQ(raised.number, 0);
        EXPECT_EQ(line->Amount(), Cents(c.cents));
        EXPECT_EQ(line->AmountAsString(), c.shown);
    }
    EXPECT_TRUE(owner.heard.empty());
}

// An empty text stores zero and reads back empty, not as "0.00". Thousands get a comma on the way
// out, as in 1,234.50. The percent sign is refused here, although reading a reply accepts it.
INSTANTIATE_TEST_SUITE_P(Texts, ExpenseAmountAsString,
                         ::testing::Values(AmountText{"12.5", 1250, "12.50", false}, AmountText{"", 0, "", false},
                                           AmountText{"1234.5", 123450, "1,234.50", false},
                                           AmountText{"-3", -300, "-3.00", false}, AmountText{"abc", 0, "", true},
                                           AmountText{"12%", 0, "", true}, AmountText{"1.2.3", 0, "", true}));

// Adding to a loaded collection is refused by the collection itself at 2.0 and allowed at 2.1.
TEST_F(ExpenseLines, ALineAddedToALoadedCollectionIsWrittenWithANewLineId) {
    Load(lines, kTwoLines);
    UseSession("2.0");
    EXPECT_EQ(RaisedBy([&] { lines.Add("Freight"); }).source, "txnExpenseLines");
    EXPECT_EQ(lines.Count(), 2);
    UseSession("2.1");
    auto line = lines.Add("Postage & Mail", Cents(1999), "<note>", "Shop", "Smith");
    EXPECT_EQ(lines.ObjectState(), pwObjectStateDirty);
    line->BillableStatus(qbBillStatusNotBillable);
    // Takes out L-1, so the body below holds just the loaded L-2 and the new line. L-2 is written
    // without an account because its reply had none.
    lines.Remove(1);
    EXPECT_EQ(OwnerBody(lines, "CheckMod", false, true),
              "<CheckMod><ExpenseLineMod><TxnLineID>L-2</TxnLineID><Amount>5.00</Amount><Memo>second</Memo>"
              "<CustomerRef><FullName>Smith</FullName></CustomerRef><BillableStatus>HasBeenBilled</BillableStatus>"
              "</ExpenseLineMod><ExpenseLineMod><TxnLineID>-1</TxnLineID><AccountRef><FullName>Postage &amp; Mail"
              "</FullName></AccountRef><Amount>19.99</Amount><Memo>&lt;note&gt;</Memo><CustomerRef><FullName>Smith"
              "</FullName></CustomerRef><ClassRef><FullName>Shop</FullName></ClassRef><BillableStatus>NotBillable"
              "</BillableStatus></ExpenseLineMod></CheckMod>");
    // The id is not only written as -1 in the Mod body; the new line itself answers with it
    // afterwards.
    EXPECT_EQ(line->TxnLineId(), "-1");
}

struct WriteCase {
    const char* version;
    bool bRet, bMod;
    const char* expected;
};

class ExpenseWrite : public ExpenseLines, public ::testing::WithParamInterface<WriteCase> {};

// The amount is left empty and its element is missing from all three bodies, while the empty memo
// is still written.
TEST_P(ExpenseWrite, TheFormsAcrossEditions) {
    const WriteCase& c = GetParam();
    UseSession(c.version);
    auto line = lines.Add("Freight", {}, "", "", "Smith");
    // The let is refused in a US session, so the code is set only where the edition takes it.
    if (session().isNonUS) line->TaxCode("G");
    EXPECT_EQ(OwnerBody(lines, "BillAdd", c.bRet, c.bMod), c.expected);
}

// With both flags set the Ret form wins over the Mod form. Only the Mod form gives the new line a
// TxnLineID.
INSTANTIATE_TEST_SUITE_P(
    Forms, ExpenseWrite,
    ::testing::Values(
        WriteCase{"6.0", false, false,
                  "<BillAdd><ExpenseLineAdd><AccountRef><FullName>Freight</FullName></AccountRef><Memo></Memo>"
                  "<CustomerRef><FullName>Smith</FullName></CustomerRef></ExpenseLineAdd></BillAdd>"},
        WriteCase{"6.0", true, true,
                  "<BillAdd><ExpenseLineRet><AccountRef><FullName>Freight</FullName></AccountRef><Memo></Memo>"
                  "<CustomerRef><FullName>Smith</FullName></CustomerRef></ExpenseLineRet></BillAdd>"},
        WriteCase{"UK2.0", false, true,
                  "<BillAdd><ExpenseLineMod><TxnLineID>-1</TxnLineID><AccountRef><FullName>Freight</FullName>"
                  "</AccountRef><Memo></Memo><CustomerRef><FullName>Smith</FullName></CustomerRef><TaxCodeRef>"
                  "<FullName>G</FullName></TaxCodeRef></ExpenseLineMod></BillAdd>"}));

}  // namespace
}  // namespace plimbex::test
