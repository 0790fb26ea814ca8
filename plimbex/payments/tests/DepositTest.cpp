// The deposit: its reply read into fields, its add request by state, the lets it refuses once
// saved, and the trimming of its lines before a commit.
#include "plimbex/core/pxErrors.h"
#include "plimbex/payments/Deposit.h"
#include "plimbex/payments/tests/PaymentsTestSupport.h"

namespace plimbex::test {
namespace {

using DepositTest = PaymentsTest;

// Holds several awkward points at once: a total that differs from the sum of its lines, one
// payment line and one account line, an escaped memo, and the elements Unknown and Other, which
// the reader has to pass over.
const char* const kRet =
    "<DepositRet><TxnID>D-1</TxnID><TimeCreated>2006-01-03T10:00:00</TimeCreated><EditSequence>7</EditSequence>"
    "<TxnNumber>12</TxnNumber><TxnDate>2006-01-03</TxnDate><DepositToAccountRef><ListID>A-9</ListID><FullName>"
    "Checking</FullName></DepositToAccountRef><Memo>Friday &amp; Monday</Memo><DepositTotal>140.00</DepositTotal>"
    "<CashBackInfoRet><TxnLineID>CB-1</TxnLineID><AccountRef><FullName>Petty</FullName></AccountRef><Memo>Float"
    "</Memo><Amount>10.00</Amount><Unknown>x</Unknown></CashBackInfoRet><DepositLineRet><TxnLineID>L-1</TxnLineID>"
    "<TxnID>P-1</TxnID><Amount>100.00</Amount></DepositLineRet><DepositLineRet><TxnLineID>L-2</TxnLineID><AccountRef>"
    "<FullName>Freight</FullName></AccountRef><Amount>45.00</Amount></DepositLineRet><Other>y</Other></DepositRet>";

TEST_F(DepositTest, AReplyFillsTheFieldsAndLeavesItClean) {
    ::Deposit deposit;
    Element ret(kRet);
    deposit.FromDom(ret.node());
    EXPECT_EQ(deposit.TxnId(), "D-1");
    // Reading a reply sets the collection key along with the TxnID.
    EXPECT_EQ(deposit.CollectionKey(), "D-1");
    EXPECT_EQ(deposit.EditSequence(), "7");
    EXPECT_EQ(deposit.TxnNumber(), 12);
    EXPECT_EQ(deposit.TxnDate(), Day(2006, 1, 3));
    EXPECT_EQ(deposit.DepositToAccount(), "Checking");
    EXPECT_EQ(deposit.Memo(), "Friday & Monday");
    // The reply's total stands although the lines sum to 145.
    EXPECT_EQ(deposit.Total(), Cents(14000));
    EXPECT_EQ(deposit.CashBackAccount(), "Petty");
    EXPECT_EQ(deposit.CashBackMemo(), "Float");
    // The amount 10.00 is 1000 cents, the unit in which these tests write money.
    EXPECT_EQ(deposit.CashBackTotal(), Cents(1000));
    ASSERT_EQ(deposit.DepositLines()->Count(), 2);
    EXPECT_EQ(deposit.DepositLines()->Item(1)->TxnId(), "P-1");
    EXPECT_EQ(deposit.DepositLines()->Item(2)->Account(), "Freight");
    EXPECT_EQ(deposit.ObjectState(), pwObjectStateClean);
    EXPECT_EQ(deposit.TxnState(), 0);
    EXPECT_EQ(deposit.ObjectType(), pwObjectTypeDeposit);
    // A second reply replaces the lines rather than adding to them.
    deposit.FromDom(ret.node());
    // The same node is read twice; if the lines were added instead of replaced, the count would be
    // 4.
    EXPECT_EQ(deposit.DepositLines()->Count(), 2);
}

// The body leaves out the surrounding DepositAddRq and DepositAdd elements, which the test puts
// round it.
struct AddCase {
    const char* name;
    std::function<void(::Deposit&)> fill;
    const char* body;  // inside DepositAdd
};

class DepositAdd : public DepositTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(DepositAdd, WritesTheAddBodyInOrder) {
    ::Deposit deposit;
    // Each expected body starts with this date, so it is set before the case fills in the rest.
    deposit.TxnDate(Day(2006, 2, 1));
    GetParam().fill(deposit);
    EXPECT_EQ(AddRequest(deposit), std::string("<DepositAddRq requestID = \"1\"><DepositAdd>") + GetParam().body +
                                       "</DepositAdd></DepositAddRq>");
}

// An empty memo is still written, but an unset account is not. The order is date, account, memo,
// then cash back or lines.
INSTANTIATE_TEST_SUITE_P(
    States, DepositAdd,
    ::testing::Values(
        AddCase{"Bare", [](::Deposit&) {}, "<TxnDate>2006-02-01</TxnDate><Memo></Memo>"},
        AddCase{"CashBackWithoutAmountIsLeftOut",
                [](::Deposit& d) {
                    d.DepositToAccount("Checking");
                    d.Memo("A & B");
                    // An account and a memo are not enough for cash back: with no amount set, the
                    // whole CashBackInfoAdd element is missing from the expected text.
                    d.CashBackAccount("Visa");
                    d.CashBackMemo("kept back");
                    // A line that names a payment sends just the payment's ids, without memo,
                    // check number or amount.
                    d.DepositLines()->Add("P-1", "L-7");
                    // A line without a payment is written through its account, with empty memo and
                    // check number included and 2500 cents as 25.00.
                    d.DepositLines()->Add("", "", "Freight", Cents(2500));
                },
                "<TxnDate>2006-02-01</TxnDate><DepositToAccountRef><FullName>Checking</FullName></DepositToAccountRef>"
                "<Memo>A &amp; B</Memo><DepositLineAdd><PaymentTxnID>P-1</PaymentTxnID><PaymentTxnLineID>L-7"
                "</PaymentTxnLineID></DepositLineAdd><DepositLineAdd><AccountRef><FullName>Freight</FullName>"
                "</AccountRef><Memo></Memo><CheckNumber></CheckNumber><Amount>25.00</Amount></DepositLineAdd>"},
        AddCase{"CashBackRoundedWithEmptyMemo",
                [](::Deposit& d) {
                    d.CashBackAccount("Visa");
                    // Raw currency counts ten-thousandths, so 123450 is 12.345. The half cent is
                    // rounded up and 12.35 is written.
                    d.CashBackTotal(qv::Currency::fromRaw(123450));
                },
                "<TxnDate>2006-02-01</TxnDate><Memo></Memo><CashBackInfoAdd><AccountRef><FullName>Visa</FullName>"
                "</AccountRef><Memo></Memo><Amount>12.35</Amount></CashBackInfoAdd>"}),
    [](const auto& info) { return std::string(info.param.name); });

// One lambda is run against two deposits, a new one and one read from a reply, so each case states
// what both do.
struct LetCase {
    const char* name;
    std::function<void(::Deposit&)> let;
    std::uint32_t newNumber;    // raised on a New deposit (0: none)
    std::uint32_t savedNumber;  // raised on a read one
    const char* savedSource;
};

class DepositLets : public DepositTest, public ::testing::WithParamInterface<LetCase> {};

TEST_P(DepositLets, StoreWhileNewAndRefuseOnceSaved) {
    const LetCase& c = GetParam();
    ::Deposit fresh;
    // The number is 0 when nothing was raised, which is how the table marks an accepted let.
    EXPECT_EQ(static_cast<std::uint32_t>(RaisedBy([&] { c.let(fresh); }).number), c.newNumber);
    // Storing a value does not move a new deposit out of the New state.
    EXPECT_EQ(fresh.ObjectState(), pwObjectStateNew);
    ::Deposit saved;
    Element ret(kRet);
    saved.FromDom(ret.node());
    const Raised raised = RaisedBy([&] { c.let(saved); });
    EXPECT_EQ(static_cast<std::uint32_t>(raised.number), c.savedNumber);
    // The source means something only if an error was raised, so the accepted cases skip it.
    if (c.savedNumber != 0) {
        EXPECT_EQ(raised.source, c.savedSource);
    }
    // Even the cash back total, which is accepted on a saved deposit, leaves the state at Clean.
    EXPECT_EQ(saved.ObjectState(), pwObjectStateClean);
    // A refused let must raise before it stores, or the old memo and account would be lost here.
    EXPECT_EQ(saved.Memo(), "Friday & Monday");
    EXPECT_EQ(saved.DepositToAccount(), "Checking");
}

// Two cases pass on a saved deposit. An empty account returns without an error and changes
// nothing, so the state is not held against it, and the cash back total can be set in either
// state.
INSTANTIATE_TEST_SUITE_P(
    Fields, DepositLets,
    ::testing::Values(
        LetCase{"Memo", [](::Deposit& d) { d.Memo("x"); }, 0, 0x800403EA, "Deposit"},
        LetCase{"CashBackMemo", [](::Deposit& d) { d.CashBackMemo("x"); }, 0, 0x800403EA, "Deposit"},
        LetCase{"TxnDate", [](::Deposit& d) { d.TxnDate(InvoiceTest::Day(2007, 1, 1)); }, 0, 0x800403EA, "Deposit"},
        LetCase{"AccountThatResolves", [](::Deposit& d) { d.DepositToAccount("Visa"); }, 0, 0x800403EA, "Deposit"},
        LetCase{"CashBackAccount", [](::Deposit& d) { d.CashBackAccount("Freight"); }, 0, 0x800403EA, "Deposit"},
        LetCase{"AccountEmptyChangesNothing", [](::Deposit& d) { d.DepositToAccount(""); }, 0, 0, ""},
        LetCase{"CashBackTotalInAnyState", [](::Deposit& d) { d.CashBackTotal(Cents(5)); }, 0, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DepositTest, AnAccountThatDoesNotResolveIsRefused) {
    ::Deposit deposit;
    // Gives the deposit a value that must survive the failed let below.
    deposit.DepositToAccount("Checking");
    // Makes the next account lookup come back empty, so "Nowhere" cannot be resolved.
    QueueNotFound("AccountQueryRs");
    const Raised raised = RaisedBy([&] { deposit.DepositToAccount("Nowhere"); });
    EXPECT_EQ(static_cast<std::uint32_t>(raised.number), 0x800407E3u);
    // This source carries the prefix Plimbex, unlike the plain "Deposit" raised for a saved
    // deposit.
    EXPECT_EQ(raised.source, "Plimbex:Deposit");
    EXPECT_EQ(deposit.DepositToAccount(), "Checking");
}

TEST_F(DepositTest, TheModifyIsRefusedAndThereIsNoImage) {
    ::Deposit deposit;
    // Asking for a modify request raises instead of writing one, so a saved deposit cannot be
    // changed this way.
    const Raised raised = RaisedBy([&] { ModRequest(deposit); });
    EXPECT_EQ(static_cast<std::uint32_t>(raised.number), 0x800403EBu);
    EXPECT_EQ(raised.source, "Plimbex: Deposit");
    EXPECT_EQ(raised.text, "ModRq not supported");
    xmlBldr builder;
    // The query image reports 0 and leaves the builder untouched.
    EXPECT_EQ(deposit.XMLQueryRs(builder), 0);
    EXPECT_EQ(builder.GetXML(), "");
}

struct LineSpec {
    const char* txnId;
    const char* account;
    std::int64_t cents;
};

// Gives the lines before validation and what must be left after it: the result, the errors, the
// surviving lines and their total.
struct TrimCase {
    const char* name;
    std::vector<LineSpec> lines;
    bool valid;
    std::vector<std::string> errors;
    std::vector<std::string> kept;  // TxnId or account of each remaining line
    std::int64_t total;
};

class DepositValidate : public DepositTest, public ::testing::WithParamInterface<TrimCase> {};

// Validate changes the deposit as well as judging it, so the lines are read again after the call.
TEST_P(DepositValidate, TrimsTrailingEmptyLinesAndKeepsPaymentLines) {
    const TrimCase& c = GetParam();
    ::Deposit deposit;
    for (const auto& line : c.lines) deposit.DepositLines()->Add(line.txnId, "", line.account, Cents(line.cents));
    EXPECT_EQ(deposit.Validate(), c.valid);
    EXPECT_EQ(ErrorLines(*deposit.Errors()), c.errors);
    std::vector<std::string> kept;
    // A payment line is known by its TxnID, another by its account. A line with neither gives an
    // empty string, which the last case expects.
    for (const auto& line : *deposit.DepositLines()) kept.push_back(line->TxnId().empty() ? line->Account() : line->TxnId());
    EXPECT_EQ(kept, c.kept);
    EXPECT_EQ(deposit.Total(), Cents(c.total));
}

// An error line is the number in hexadecimal, the name and the text, joined by bars.
const std::string kNoLines = "800407E6|DepositLines|Transactions must have at least one line item";

// Trimming runs from the end and stops at the first line worth keeping. With amounts 0, 50.00 and
// 0 the third line goes, the second stops the trimming, and the zero line in front stays. A line
// with neither payment nor account is not trimmed even at zero; it fails validation and is named
// by its position, 2.
INSTANTIATE_TEST_SUITE_P(
    Lines, DepositValidate,
    ::testing::Values(
        TrimCase{"None", {}, false, {kNoLines}, {}, 0},
        TrimCase{"TrailingZerosGo", {{"", "Freight", 10000}, {"", "Freight", 0}, {"", "Visa", 0}}, true, {},
                 {"Freight"}, 10000},
        TrimCase{"InnerZeroStays", {{"", "Freight", 0}, {"", "Visa", 5000}, {"", "Freight", 0}}, true, {},
                 {"Freight", "Visa"}, 5000},
        // A payment line without an amount still deposits that payment.
        TrimCase{"PaymentWithoutAmountStays", {{"P-1", "", 0}}, true, {}, {"P-1"}, 0},
        TrimCase{"PaymentThenZeroAccount", {{"P-1", "", 0}, {"", "Freight", 0}}, true, {}, {"P-1"}, 0},
        TrimCase{"LineWithNeitherFailsAndStays",
                 {{"", "Freight", 700}, {"", "", 0}},
                 false,
                 {"800403F3|2|Indicated object failed validation.  Check object's errors for details."},
                 {"Freight", ""},
                 700}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DepositTest, TheTotalFollowsTheLinesAndACleanDepositIsNotChecked) {
    ::Deposit deposit;
    auto first = deposit.DepositLines()->Add("", "", "Freight", Cents(1000));
    deposit.DepositLines()->Add("", "", "Visa", Cents(250));
    // The total is 10.00 plus 2.50.
    EXPECT_EQ(deposit.Total(), Cents(1250));
    // Changing a line after it was added reaches the deposit's total: 3.00 plus 2.50 is 5.50.
    first->Amount(Cents(300));
    EXPECT_EQ(deposit.Total(), Cents(550));
    // Positions start at 1, so this takes out the Visa line and leaves 3.00.
    deposit.DepositLines()->Remove(2);
    EXPECT_EQ(deposit.Total(), Cents(300));
    // This reply has no lines, which would fail a new deposit. Read from a reply the deposit is
    // Clean, and Validate accepts it without looking at the lines.
    Element ret("<DepositRet><TxnID>D-2</TxnID></DepositRet>");
    deposit.FromDom(ret.node());
    EXPECT_TRUE(deposit.Validate());
}

}  // namespace
}  // namespace plimbex::test
