// The deposits collection on the scripted processor: Add on the master with the default bank
// account and provisional keys, the commit of new deposits and its errors, the queries' element
// orders, delete and void. Requests are compared whole with texts written by hand.
#include "plimbex/core/pxErrors.h"
#include "plimbex/core/Makers.h"
#include "plimbex/lists/Accounts.h"
#include "plimbex/payments/Deposits.h"
#include "plimbex/payments/tests/PaymentsTestSupport.h"

namespace plimbex::test {
namespace {

// Master() is the collection of the session's company. It accepts Add, while a Deposits object
// made on its own refuses, so the tests work through Master() unless that refusal is the point.
class DepositsTest : public PaymentsTest {
public:
    // The default bank account is looked up through an accounts list; dropped again so later
    // tests of this program look nothing up.
    void SetUp() override {
        RegisterListClass<::Accounts>("Accounts");
        PaymentsTest::SetUp();
    }
    void TearDown() override {
        // An empty maker takes the place of the one registered in SetUp.
        RegisterListMaker("Accounts", {});
        PaymentsTest::TearDown();
    }
    ::Deposits& Master() { return *session().company->Deposits(); }
    // Deposits have a single kind, so one reply serves a whole query, unlike the two passes of the
    // bill payments.
    static std::string QueryReply(const std::string& records) {
        return Reply("<DepositQueryRs requestID=\"1\" statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"OK\">" +
                     records + "</DepositQueryRs>");
    }
    static std::string Ret(const std::string& txnId) {
        return "<DepositRet><TxnID>" + txnId + "</TxnID><EditSequence>1</EditSequence><DepositTotal>5.00</DepositTotal>"
               "</DepositRet>";
    }
    // The severity is Error and the message says Refused even for status code 0, so an add can
    // count as saved on the strength of its code alone. The request id ties the answer to the
    // deposit sent under that number.
    static std::string AddAnswer(int requestId, const std::string& code, const std::string& record) {
        return "<DepositAddRs requestID=\"" + std::to_string(requestId) + "\" statusCode=\"" + code +
               "\" statusSeverity=\"Error\" statusMessage=\"Refused " + std::to_string(requestId) + "\">" + record +
               "</DepositAddRs>";
    }
};

TEST_F(DepositsTest, AddTakesTheDefaultBankAccountAndConsecutiveProvisionalKeys) {
    // Answers the lookup of the default account, which the first Add makes because it is given
    // none.
    processor->QueueReply(Reply("<AccountQueryRs requestID=\"1\" statusCode=\"0\" statusSeverity=\"Info\" "
                                "statusMessage=\"OK\"><AccountRet><ListID>A-4</ListID><Name>Checking</Name><FullName>"
                                "Checking</FullName><AccountType>Bank</AccountType></AccountRet></AccountQueryRs>"));
    auto first = Master().Add();
    // Read straight after the first Add, while the account query is still the last request sent.
    EXPECT_EQ(processor->LastBody(), "<AccountQueryRq><AccountType>Bank</AccountType></AccountQueryRq>");
    auto second = Master().Add("Visa", "second", InvoiceTest::Day(2006, 5, 2), "Freight", "back", Cents(300));
    EXPECT_EQ(first->DepositToAccount(), "Checking");
    // With no date given, a new deposit takes the current day.
    EXPECT_EQ(first->TxnDate(), qv::DateValue::today());
    // Until it is committed, a deposit carries its provisional key as its TxnID too. The number
    // goes up with each Add.
    EXPECT_EQ(first->TxnId(), "Deposit1");
    EXPECT_EQ(second->TxnId(), "Deposit2");
    EXPECT_EQ(second->DepositToAccount(), "Visa");
    EXPECT_EQ(second->Memo(), "second");
    EXPECT_EQ(second->TxnDate(), InvoiceTest::Day(2006, 5, 2));
    EXPECT_EQ(second->CashBackAccount(), "Freight");
    EXPECT_EQ(second->CashBackMemo(), "back");
    EXPECT_EQ(second->CashBackTotal(), Cents(300));
    // Item takes either a key or a position starting at 1.
    EXPECT_EQ(Master().Item("Deposit2"), second);
    EXPECT_EQ(Master().Item(1), first);
}

TEST_F(DepositsTest, OnlyTheMasterAddsAndABadAccountAddsNothing) {
    ::Deposits other;
    // The refusal comes although the account is a usable one: what counts is that this collection
    // is not the company's.
    const Raised raised = RaisedBy([&] { other.Add("Checking"); });
    EXPECT_EQ(static_cast<std::uint32_t>(raised.number), 0x800403FDu);
    EXPECT_EQ(raised.source, "Deposit");
    EXPECT_EQ(other.Count(), 0);
    QueueNotFound("AccountQueryRs");
    EXPECT_EQ(static_cast<std::uint32_t>(RaisedBy([&] { Master().Add("Nowhere"); }).number), 0x800407E3u);
    // The account is resolved before the deposit joins the collection, so a failed lookup leaves
    // no half-filled member behind.
    EXPECT_EQ(Master().Count(), 0);
}

TEST_F(DepositsTest, ACommitSendsTheValidNewDepositsAndKeepsTheirProvisionalKeys) {
    auto good = Master().Add("Checking", "", InvoiceTest::Day(2006, 1, 2));
    // One line is enough to make this deposit valid.
    good->DepositLines()->Add("P-1", "", "", Cents(2000));
    // Without a line this deposit fails validation and is left out of the message, so one answer,
    // for request 1, is all that is queued.
    auto empty = Master().Add("Checking", "", InvoiceTest::Day(2006, 1, 2));
    processor->QueueReply(Reply(AddAnswer(1, "0", "<DepositRet><TxnID>D-77</TxnID><EditSequence>3</EditSequence>"
                                                  "<DepositTotal>20.00</DepositTotal></DepositRet>")));
    // In error mode the collected errors raise after the first deposit was read back.
    EXPECT_EQ(static_cast<std::uint32_t>(RaisedBy([&] { Master().Commit(); }).number), 0x800403FFu);
    // The payment line was given 20.00, but the request names just the payment and no amount.
    EXPECT_EQ(processor->LastBody(),
              "<DepositAddRq requestID = \"1\"><DepositAdd><TxnDate>2006-01-02</TxnDate><DepositToAccountRef><FullName>"
              "Checking</FullName></DepositToAccountRef><Memo></Memo><DepositLineAdd><PaymentTxnID>P-1</PaymentTxnID>"
              "</DepositLineAdd></DepositAdd></DepositAddRq>");
    // The deposit that failed is named by its provisional key, which its TxnID still holds because
    // it was never sent.
    EXPECT_EQ(ErrorLines(*Master().Errors()),
              std::vector<std::string>{"800403F3|" + empty->TxnId() +
                                       "|Indicated object failed validation.  Check object's errors for details."});
    // The saved deposit takes over the real TxnID, but its place in the collection stays under
    // Deposit1. Looking it up by D-77 finds nothing, whereas a committed bill payment moves to its
    // new key.
    EXPECT_EQ(good->TxnId(), "D-77");
    EXPECT_EQ(good->ObjectState(), pwObjectStateClean);
    EXPECT_TRUE(Master().ItemExists("Deposit1"));
    EXPECT_FALSE(Master().ItemExists("D-77"));
}

TEST_F(DepositsTest, ARefusedAddNamesTheMemberByItsProvisionalKey) {
    // Gives Deposit1 and Deposit2 one account line each, so both pass validation and are sent as
    // requests 1 and 2.
    for (int i = 0; i < 2; ++i)
        Master().Add("Checking")->DepositLines()->Add("", "", "Freight", Cents(100));
    // With the error mode on, the commit would raise for the refused deposit and its result could
    // not be read.
    session().errorMode = false;
    // The second answer has no record, since nothing was saved for it.
    processor->QueueReply(Reply(AddAnswer(1, "0", Ret("D-1")) + AddAnswer(2, "3100", "")));
    EXPECT_EQ(Master().Commit(), 1);
    EXPECT_EQ(ErrorLines(*Master().Errors()),
              std::vector<std::string>{"800403FA|Deposit2|Indicated object failed commit.  Check object's errors for details."});
    // Status 3100 is translated into an error number and text of the program's own; the message
    // "Refused 2" from the reply does not appear.
    EXPECT_EQ(ErrorLines(*Master().Item(2)->Errors()),
              std::vector<std::string>{"800403F9|Name|Name specified already exists on file"});
    // A deposit of another collection is not sent.
    auto stranger = std::make_shared<::Deposit>();
    // The line makes this deposit valid in itself, so that belonging to no collection is the
    // reason it is refused.
    stranger->DepositLines()->Add("P-9");
    Master().Commit(stranger);
    // The errors of the earlier commit are gone; each commit starts with an empty list.
    EXPECT_EQ(ErrorLines(*Master().Errors()),
              std::vector<std::string>{"800403FE|Deposit|The specified object is not a member of the collection"});
}

// The run function returns the query's count, which the test does not use, as it compares just the
// request.
struct QueryCase {
    const char* name;
    std::function<std::int32_t(::Deposits&)> run;
    const char* body;  // inside DepositQueryRq
};

class DepositsQueries : public DepositsTest, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(DepositsQueries, WriteTheirElementsInOrder) {
    // The same two records answer each case, since the filter sent does not depend on what comes
    // back.
    processor->QueueReply(QueryReply(Ret("D-1") + Ret("D-2")));
    GetParam().run(Master());
    EXPECT_EQ(processor->LastBody(), std::string("<DepositQueryRq>") + GetParam().body + "</DepositQueryRq>");
}

// Line items are asked for by default and dropped with false. A maximum of 0 writes no
// MaxReturned, and a null end date leaves its element out.
INSTANTIATE_TEST_SUITE_P(
    Queries, DepositsQueries,
    ::testing::Values(
        QueryCase{"GetAll", [](::Deposits& d) { return d.GetAll(); }, "<IncludeLineItems>true</IncludeLineItems>"},
        QueryCase{"GetAllMax", [](::Deposits& d) { return d.GetAll(false, 10); }, "<MaxReturned>10</MaxReturned>"},
        QueryCase{"GetByEntity",
                  [](::Deposits& d) { return d.GetByEntity(std::vector<std::string>{"Smith"}, false, false); },
                  "<EntityFilter><FullName>Smith</FullName></EntityFilter>"},
        QueryCase{"DateSpanModified",
                  [](::Deposits& d) {
                      // The third argument switches from the transaction date to the date of
                      // change, which also alters the format: the day is sent with a time of
                      // midnight.
                      return d.GetByDateSpan(InvoiceTest::Day(2006, 3, 1), ModConvertDtypes::NullDate(), true, false);
                  },
                  "<ModifiedDateRangeFilter><FromModifiedDate>2006-03-01T00:00:00</FromModifiedDate>"
                  "</ModifiedDateRangeFilter>"},
        QueryCase{"PaidStatus",
                  [](::Deposits& d) { return d.GetByDateMacro(LastMonth, false, 0, qbPaidStatusNotPaidOnly); },
                  "<TxnDateRangeFilter><DateMacro>LastMonth</DateMacro></TxnDateRangeFilter><PaidStatus>NotPaidOnly"
                  "</PaidStatus>"},
        QueryCase{"GetMultiple",
                  [](::Deposits& d) {
                      // The 0 is there to fit the signature shared by the table; the result of
                      // GetMultiple itself is not looked at.
                      d.GetMultiple(std::vector<std::string>{"D-1", "D-2"}, false);
                      return 0;
                  },
                  "<TxnID>D-1</TxnID><TxnID>D-2</TxnID>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DepositsTest, QueriedDepositsAreKeyedByTxnIdAndFoundWithoutAQuery) {
    processor->QueueReply(QueryReply(Ret("D-1") + Ret("D-2")));
    EXPECT_EQ(Master().GetAll(), 2);
    // Queried deposits are stored under their TxnID, so a lookup by key works here, unlike for
    // bill payments loaded by GetAll.
    EXPECT_EQ(Master().Item("D-2")->TxnId(), "D-2");
    const auto requests = processor->requests.size();
    // D-1 is already held, so the same object is returned and the number of requests does not
    // change.
    EXPECT_EQ(Master().GetByTxnID("D-1"), Master().Item(1));
    EXPECT_EQ(processor->requests.size(), requests);
}

TEST_F(DepositsTest, DeleteAndVoidSendByTxnIdAndRemoveOnlyAHeldMember) {
    processor->QueueReply(QueryReply(Ret("D-1")));
    Master().GetAll();
    // One table covers both calls; the flag picks the method and the name of the reply that fits
    // it.
    struct Case {
        bool isVoid;
        const char* txnId;
        const char* body;
        std::int32_t countAfter;
    };
    // The order matters for the counts. Voiding D-9, which is not held, leaves D-1 in place at 1,
    // and deleting D-1 then brings the count to 0.
    const Case cases[] = {
        {true, "D-9", "<TxnVoidRq requestID = \"1\"><TxnVoidType>Deposit</TxnVoidType><TxnID>D-9</TxnID></TxnVoidRq>", 1},
        {false, "D-1", "<TxnDelRq requestID = \"1\"><TxnDelType>Deposit</TxnDelType><TxnID>D-1</TxnID></TxnDelRq>", 0},
    };
    for (const Case& c : cases) {
        // A single reply is enough: a deposit has one kind, so the request goes out by id without
        // fetching the deposit first, held or not.
        processor->QueueReply(StatusReply(c.isVoid ? "TxnVoidRs" : "TxnDelRs", "0", "OK"));
        EXPECT_EQ(c.isVoid ? Master().Void(c.txnId) : Master().Delete(c.txnId), 0);
        EXPECT_EQ(processor->LastBody(), c.body);
        EXPECT_EQ(Master().Count(), c.countAfter);
    }
    processor->QueueReply(StatusReply("TxnDelRs", "3120", "In use"));
    // D-5 is not held and the request is still sent, so the error comes from the refused reply.
    // The number is the same as for a refused bill payment delete.
    const Raised raised = RaisedBy([&] { Master().Delete("D-5"); });
    EXPECT_EQ(static_cast<std::uint32_t>(raised.number), 0x80040402u);
    EXPECT_EQ(raised.source, "Deposit");
}

}  // namespace
}  // namespace plimbex::test
