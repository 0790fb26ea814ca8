// The rules every line kind shares: the mark-dirty step in its two forms, and a collection's
// members as its row states them, run over every kind.
#include "plimbex/transactions/tests/LineTestSupport.h"
#include "plimbex/transactions/DepositLine.h"
#include "plimbex/transactions/JournalEntryLine.h"
#include "plimbex/transactions/txnAppliedTo.h"
#include "plimbex/transactions/txnDetailLine.h"
#include "plimbex/transactions/txnExpenseLine.h"
#include "plimbex/transactions/txnItemLine.h"

namespace plimbex::test {
namespace {

// Checks the rules the line collections have in common, first on the mark-dirty step alone and
// then through six collection types. One parameterized suite hands MarkLineDirty a state, two
// flags and a session version. The family suites run the same calls over a table of rows, each
// holding callbacks that hide the collection's type behind a void pointer, and flags that say what
// to expect of it. Rows that can read a reply are also tried on a loaded, Clean collection under
// two versions. The session is global, so the fixtures reset it after each test.
constexpr std::int32_t kCannotModify = comNumber(0x800403EA);

struct StepCase {
    pwEnumObjectState state;
    // With this set, a line that is already Clean or Dirty is refused unless the allowance
    // applies; a New line passes either way.
    bool fixedOnceSaved;
    // Lifts the refusal, but only together with the session version: the rows below refuse at 2.0
    // and accept at 2.1 and CA3.0.
    bool allowance;
    const char* version;
    // Not read for a refused row, where the test compares with the starting state instead.
    pwEnumObjectState after;  // the state, when not refused
    bool refused;
};

class MarkDirtyStep : public ::testing::TestWithParam<StepCase> {
protected:
    // The version chosen by UseSession lives in the global session and would otherwise carry over
    // into the next test.
    void TearDown() override { session() = SessionState{}; }
};

TEST_P(MarkDirtyStep, StoresMarksOrRefuses) {
    const StepCase& c = GetParam();
    UseSession(c.version);
    pwEnumObjectState state = c.state;
    // An invented collection name: finding it again as the error's source shows that the step
    // takes the source from the shape it is given.
    LineShape shape{"txnSomeLines", c.allowance};
    Raised raised = RaisedBy([&] { MarkLineDirty(state, c.fixedOnceSaved, shape); });
    if (c.refused) {
        EXPECT_EQ(raised.number, kCannotModify);
        EXPECT_EQ(raised.source, "txnSomeLines");
        EXPECT_EQ(raised.text, "Field cannot be modified");
        // A refusal must come before any change, so a Dirty line stays Dirty and a Clean one stays
        // Clean.
        EXPECT_EQ(state, c.state);
    } else {
        // RaisedBy gives number 0 when the call raised nothing.
        EXPECT_EQ(raised.number, 0);
        EXPECT_EQ(state, c.after);
    }
}


// Read the rows in pairs. The two New rows pass although fixed, even at 1.1. Clean without the
// fixed flag becomes Dirty at 1.1, so the version matters only for fixed lines. Clean and fixed at
// 6.0 without the allowance is refused, so a high version alone is not enough. The same Clean,
// fixed row with the allowance is refused at 2.0 and turns Dirty at 2.1.
INSTANTIATE_TEST_SUITE_P(Lines, MarkDirtyStep,
                         ::testing::Values(StepCase{New, true, false, "2.0", New, false},
                                           StepCase{New, true, true, "1.1", New, false},
                                           StepCase{Clean, false, false, "1.1", Dirty, false},
                                           StepCase{Dirty, false, true, "2.0", Dirty, false},
                                           StepCase{Clean, true, false, "6.0", Clean, true},
                                           StepCase{Dirty, true, false, "2.1", Dirty, true},
                                           StepCase{Clean, true, true, "2.0", Clean, true},
                                           StepCase{Clean, true, true, "2.1", Dirty, false},
                                           StepCase{Clean, true, true, "CA3.0", Dirty, false}));

// A collection as the family suite drives it: a line added, a reply line read, and what its row
// says about the members.
struct LineKindCase {
    const char* name;
    // The pointer is cast from make_shared of the real type, so it still destroys the collection
    // correctly although the row only knows it as void.
    std::function<std::shared_ptr<void>()> make;
    std::function<void(void*, std::shared_ptr<pxEventSink>)> setSink;
    std::function<void(void*)> add;
    // Left null by kinds that read no replies; ReadKinds uses that to drop the row, since calling
    // an empty std::function throws.
    std::function<void(void*)> read;  // appends one reply line, where the kind reads replies
    std::function<void(void*)> remove;
    std::function<void(void*)> clear;
    std::function<std::int32_t(void*)> count;
    std::function<pwEnumObjectState(void*)> state;
    // The name a refusal must carry as its source.
    const char* source;
    bool addRaises, removeRaises;   // event 1
    // A member whose flag is false must succeed on a saved collection and leave the state as it
    // was, unless addPlainStep covers it.
    bool addStep, removeStep, clearStep;  // run the step, fixed once saved
    // Whether version 2.1 lets the step through on a saved collection; without it the step is
    // refused at both tested versions.
    bool allowance;
    bool addPlainStep = false;  // Add runs the step without the fixed flag: Dirty, never refused
};

// Valid only for the exact type that the same row's make created, because a static_cast from void
// checks nothing. Every callback of a row must therefore name one and the same type.
template <class C>
C& as(void* p) { return *static_cast<C*>(p); }

const char* const kExpenseReply =
    "<ExpenseLineRet><TxnLineID>L-1</TxnLineID><AccountRef><FullName>Freight</FullName></AccountRef>"
    "<Amount>10.00</Amount></ExpenseLineRet>";

// The flags after the source name are positional: add and remove raise, then the step for add,
// remove and clear, then the allowance, then the optional plain step. The Item row thus reads:
// both raise, Add has no fixed step, Remove and Clear do, the allowance holds, and Add runs the
// plain step.
std::vector<LineKindCase> Kinds() {
    return {
        {"Item", [] { return std::static_pointer_cast<void>(std::make_shared<txnItemLines>()); },
         [](void* p, std::shared_ptr<pxEventSink> s) { as<txnItemLines>(p).SetEventSink(std::move(s)); },
         [](void* p) { as<txnItemLines>(p).Add(); },
         [](void* p) {
             Element e("<InvoiceLineRet><TxnLineID>L-1</TxnLineID><Desc>read</Desc></InvoiceLineRet>");
             as<txnItemLines>(p).AddFromDom(e.node(), false);
         },
         [](void* p) { as<txnItemLines>(p).Remove(1); }, [](void* p) { as<txnItemLines>(p).Clear(); },
         [](void* p) { return as<txnItemLines>(p).Count(); },
         [](void* p) { return as<txnItemLines>(p).ObjectState(); }, "txnItemLines", true, true, false, true, true, true,
         true},
        // Journal rows raise nothing and have no sink: the family's sink is never handed to them.
        {"Journal", [] { return std::static_pointer_cast<void>(std::make_shared<JournalEntryLines>()); },
         [](void*, std::shared_ptr<pxEventSink>) {}, [](void* p) { as<JournalEntryLines>(p).Add("Freight"); }, nullptr,
         [](void* p) { as<JournalEntryLines>(p).Remove(1); }, [](void* p) { as<JournalEntryLines>(p).Clear(); },
         [](void* p) { return as<JournalEntryLines>(p).Count(); },
         [](void* p) { return as<JournalEntryLines>(p).ObjectState(); }, "JournalEntryLines", false, false, true, false,
         false, false},
        {"Expense", [] { return std::static_pointer_cast<void>(std::make_shared<txnExpenseLines>()); },
         [](void* p, std::shared_ptr<pxEventSink> s) { as<txnExpenseLines>(p).SetEventSink(std::move(s)); },
         [](void* p) { as<txnExpenseLines>(p).Add("Freight", qv::Currency::fromCents(500)); },
         [](void* p) {
             Element e(kExpenseReply);
             as<txnExpenseLines>(p).AddFromDom(e.node());
         },
         [](void* p) { as<txnExpenseLines>(p).Remove(1); }, [](void* p) { as<txnExpenseLines>(p).Clear(); },
         [](void* p) { return as<txnExpenseLines>(p).Count(); },
         [](void* p) { return as<txnExpenseLines>(p).ObjectState(); }, "txnExpenseLines", true, true, true, true, true, true},
        {"Detail", [] { return std::static_pointer_cast<void>(std::make_shared<txnDetailLines>()); },
         [](void* p, std::shared_ptr<pxEventSink> s) { as<txnDetailLines>(p).SetEventSink(std::move(s)); },
         [](void* p) { as<txnDetailLines>(p).AddCredit("C-" + std::to_string(as<txnDetailLines>(p).Count() + 1), {}); },
         nullptr, [](void* p) { as<txnDetailLines>(p).Remove(1); }, [](void* p) { as<txnDetailLines>(p).Clear(); },
         [](void* p) { return as<txnDetailLines>(p).Count(); },
         [](void* p) { return as<txnDetailLines>(p).ObjectState(); }, "txnDetailLines", false, false, false, false, false, false},
        {"AppliedTo", [] { return std::static_pointer_cast<void>(std::make_shared<txnAppliedTos>()); },
         [](void* p, std::shared_ptr<pxEventSink> s) { as<txnAppliedTos>(p).SetEventSink(std::move(s)); },
         [](void* p) { as<txnAppliedTos>(p).Add("T-1", qv::Currency::fromCents(500)); },
         [](void* p) {
             Element e("<AppliedToTxnRet><TxnID>T-1</TxnID><Amount>1.00</Amount></AppliedToTxnRet>");
             as<txnAppliedTos>(p).AddFromDom(e.node());
         },
         [](void* p) { as<txnAppliedTos>(p).Remove(1); }, [](void* p) { as<txnAppliedTos>(p).Clear(); },
         [](void* p) { return as<txnAppliedTos>(p).Count(); },
         [](void* p) { return as<txnAppliedTos>(p).ObjectState(); }, "txnAppliedTos", true, true, true, true, false, false},
        {"Deposit", [] { return std::static_pointer_cast<void>(std::make_shared<DepositLines>()); },
         [](void* p, std::shared_ptr<pxEventSink> s) { as<DepositLines>(p).SetEventSink(std::move(s)); },
         [](void* p) { as<DepositLines>(p).Add("P-1"); },
         [](void* p) {
             Element e("<DepositLineRet><TxnID>P-1</TxnID><Amount>1.00</Amount></DepositLineRet>");
             as<DepositLines>(p).AddFromDom(e.node());
         },
         [](void* p) { as<DepositLines>(p).Remove(1); }, [](void* p) { as<DepositLines>(p).Clear(); },
         [](void* p) { return as<DepositLines>(p).Count(); },
         [](void* p) { return as<DepositLines>(p).ObjectState(); }, "DepositLines", true, true, true, true, false, false},
    };
}

class LineFamily : public LineTest, public ::testing::WithParamInterface<LineKindCase> {};

// Starts from a New collection, where the fixed step refuses nothing, so the calls succeed for
// every kind whatever its step flags say.
TEST_P(LineFamily, AddRemoveAndClearRaiseAsTheRowSays) {
    const LineKindCase& k = GetParam();
    auto lines = k.make();
    TestOwner owner;
    k.setSink(lines.get(), owner.sink);
    k.add(lines.get());
    k.add(lines.get());
    // Two adds give two events or none. A kind that accepts a sink but stays silent, such as
    // Detail, is checked here as well.
    EXPECT_EQ(owner.heard.size(), k.addRaises ? 2u : 0u);
    EXPECT_EQ(k.state(lines.get()), pwObjectStateNew);
    // Emptied between steps so that each expectation counts only the events of the call just
    // before it.
    owner.heard.clear();
    k.remove(lines.get());
    // The entry is the event id, a colon and the parameter, so this is event 1 with an empty
    // parameter.
    EXPECT_EQ(owner.heard, k.removeRaises ? std::vector<std::string>{"1:"} : std::vector<std::string>{});
    owner.heard.clear();
    // One of the two lines is still there, so Clear has something to empty and yet must raise
    // nothing.
    k.clear(lines.get());
    EXPECT_TRUE(owner.heard.empty());
    EXPECT_EQ(k.count(lines.get()), 0);
}

TEST_P(LineFamily, WithoutASinkNothingIsRaisedAndAllWorks) {
    const LineKindCase& k = GetParam();
    auto lines = k.make();
    k.add(lines.get());
    k.remove(lines.get());
    EXPECT_EQ(k.count(lines.get()), 0);
}

class ReadLineFamily : public LineFamily {};

// Traced for Item at 2.0: Add is accepted and turns the collection Dirty, then Remove and Clear
// are refused and it stays Dirty with three lines. For Expense at 2.0 all three are refused and it
// stays Clean with two. For AppliedTo, Add and Remove are refused at both versions, while Clear
// has no step and empties it without leaving Clean.
TEST_P(ReadLineFamily, ALoadedCollectionIsCleanAndItsStepDependsOnTheVersion) {
    const LineKindCase& k = GetParam();
    for (const char* version : {"2.0", "2.1"}) {
        SCOPED_TRACE(version);
        UseSession(version);
        auto lines = k.make();
        TestOwner owner;
        k.setSink(lines.get(), owner.sink);
        k.read(lines.get());
        // Two lines, so that Remove(1) finds one even when Add was refused, and Clear still has
        // one after a Remove.
        k.read(lines.get());
        EXPECT_EQ(k.state(lines.get()), pwObjectStateClean);
        EXPECT_TRUE(owner.heard.empty());
        const bool allowed = k.allowance && std::string(version) == "2.1";
        // Carried across the three calls: once a step has made the collection Dirty, later calls
        // must leave it Dirty.
        pwEnumObjectState expected = pwObjectStateClean;
        for (auto [member, step, plain] : {std::tuple{k.add, k.addStep, k.addPlainStep},
                                           {k.remove, k.removeStep, false}, {k.clear, k.clearStep, false}}) {
            const std::int32_t before = k.count(lines.get());
            // The init capture copies the callback because C++17 does not let a lambda capture a
            // structured binding by itself.
            Raised raised = RaisedBy([&, member = member] { member(lines.get()); });
            if (plain) {
                EXPECT_EQ(raised.number, 0);
                expected = pwObjectStateDirty;
            } else if (step && !allowed) {
                EXPECT_EQ(raised.number, kCannotModify);
                EXPECT_EQ(raised.source, k.source);
                // A refused call must not have added or removed anything before it raised.
                EXPECT_EQ(k.count(lines.get()), before);
            } else {
                EXPECT_EQ(raised.number, 0);
                if (step) expected = pwObjectStateDirty;
            }
            EXPECT_EQ(k.state(lines.get()), expected);
        }
    }
}

// Remove(1) on an empty collection must fail on the position before it raises an event or touches
// the state.
TEST_P(LineFamily, RemovingALineThatIsNotThereRaisesAndChangesNothing) {
    const LineKindCase& k = GetParam();
    auto lines = k.make();
    TestOwner owner;
    k.setSink(lines.get(), owner.sink);
    EXPECT_EQ(RaisedBy([&] { k.remove(lines.get()); }).number, kInvalidProcedureCall);
    EXPECT_EQ(k.count(lines.get()), 0);
    EXPECT_EQ(k.state(lines.get()), pwObjectStateNew);
    EXPECT_TRUE(owner.heard.empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, LineFamily, ::testing::ValuesIn(Kinds()),
                         [](const auto& info) { return std::string(info.param.name); });

// Drops the rows with a null read callback, Journal and Detail, leaving Item, Expense, AppliedTo
// and Deposit.
std::vector<LineKindCase> ReadKinds() {
    std::vector<LineKindCase> kinds;
    for (const LineKindCase& k : Kinds())
        if (k.read) kinds.push_back(k);
    return kinds;
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReadLineFamily, ::testing::ValuesIn(ReadKinds()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LinePositions, ItemExistsIsFalseOutsideAndItemRaises) {
    txnDetailLines lines;
    lines.AddCredit("A", {});
    lines.AddCredit("B", {});
    for (std::int32_t position : {0, 3, -1}) {
        EXPECT_FALSE(lines.ItemExists(position)) << position;
    }
    EXPECT_TRUE(lines.ItemExists(2));
    EXPECT_EQ(RaisedBy([&] { lines.Item(3); }).number, kInvalidProcedureCall);
}

}  // namespace
}  // namespace plimbex::test
