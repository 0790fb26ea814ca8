// The statement charges collection's own members: Add's order of lets and defaults, the queries
// as charges take them (linked transactions only on some, no MaxReturned for name lists), and a
// commit of new, changed and saved charges that saves no custom fields.
#include "plimbex/core/Company.h"
#include "plimbex/core/Makers.h"
#include "plimbex/transactions/StatementCharges.h"
#include "plimbex/transactions/tests/InvoiceTestSupport.h"

namespace plimbex::test {
namespace {

// Runs the charges collection against canned replies and compares the request text it sends with
// what is expected. The fixture adds an accounts list to the session of the invoice fixture, and
// charges() reaches the collection held by the company. A test queues its reply on the processor
// first, then calls the collection, then reads LastBody or the stored requests. The Add cases run
// through one table that pairs the arguments with the resulting figures. The commit test carries
// three charges, one saved, one changed and one new, through two rounds of sending.
class StatementChargesTest : public InvoiceTest {
protected:
    void SetUp() override {
        InvoiceTest::SetUp();
        RegisterListClass<::Accounts>("Accounts");
    }
    void TearDown() override {
        // Replaces the maker that SetUp put under this name with an empty one, while the base
        // fixture is still up.
        RegisterListMaker("Accounts", {});
        InvoiceTest::TearDown();
    }
    ::StatementCharges& charges() { return *session().company->StatementCharges(); }
    // The company's receivable account, as the accounting program names it once.
    void QueueDefaultAccount() {
        // Answers the account lookup with a single receivable account. It is needed where Add gets
        // an empty account name, since the charge must then end up with "Receivables".
        processor->QueueReply(Reply("<AccountQueryRs statusCode=\"0\" statusMessage=\"OK\"><AccountRet><ListID>A-R"
                                    "</ListID><Name>Receivables</Name><FullName>Receivables</FullName><AccountType>"
                                    "AccountsReceivable</AccountType></AccountRet></AccountQueryRs>"));
    }
    // Wraps the records in a successful reply. An empty string gives a reply with status 0 and no
    // charges, which loads nothing.
    static std::string Charges(const std::string& records) {
        return Reply("<ChargeQueryRs requestID=\"1\" statusCode=\"0\" statusMessage=\"OK\">" + records +
                     "</ChargeQueryRs>");
    }
};

TEST_F(StatementChargesTest, OnlyTheMasterAddsAndARefusedLetAddsNothing) {
    ::StatementCharges own;
    // The old error is planted so that the zero count below shows Add clearing the errors before
    // it refuses.
    own.Errors()->Add(1, "", "old");
    Raised raised = RaisedBy([&] { own.Add("Receivables"); });
    EXPECT_EQ(raised.number, comNumber(0x800403FD));
    EXPECT_EQ(raised.source, "Charge");
    EXPECT_EQ(own.Errors()->Count(), 0);
    // The account name is refused after the master check has passed. The count of 0 then shows
    // that the half-built charge is not left in the collection.
    EXPECT_EQ(RaisedBy([&] { charges().Add("Checking", "Bare"); }).number, comNumber(0x800407E4));
    EXPECT_EQ(charges().Count(), 0);
}

struct AddCase {
    const char* name;
    std::function<std::shared_ptr<::StatementCharge>(::StatementCharges&)> add;
    // Raw currency units, so 300000 is 30.00 and a quantity of 30000 is 3.
    std::int64_t rate, quantity, amount;  // in ten-thousandths
    const char* description;
};

class StatementChargesAdd : public StatementChargesTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(StatementChargesAdd, SetsTheFiguresInItsOrder) {
    // The table's cases all pass an empty account name, so each Add needs this one reply.
    QueueDefaultAccount();
    auto charge = GetParam().add(charges());
    EXPECT_EQ(charge->Rate(), qv::Currency::fromRaw(GetParam().rate));
    EXPECT_EQ(charge->Quantity(), qv::Currency::fromRaw(GetParam().quantity));
    EXPECT_EQ(charge->Amount(), qv::Currency::fromRaw(GetParam().amount));
    EXPECT_EQ(charge->Description(), GetParam().description);
    EXPECT_EQ(charge->ARAccount(), "Receivables");
    EXPECT_EQ(charge->TxnDate(), qv::DateValue::today());
    EXPECT_EQ(charge->ObjectState(), pwObjectStateNew);
    // Positions start at 1, and the collection hands back the very object that Add returned.
    EXPECT_EQ(charges().Item(1), charge);
}

// The first case has no rate: 90.00 over a quantity of 3 gives 30.00, raw 300000. In
// RateReplacesPrice no quantity is given and it becomes 1, so the amount equals the rate of 55.00.
// OwnDescription takes the price from the item: 12.50 times 2 gives 25.00, raw 250000.
INSTANTIATE_TEST_SUITE_P(
    Arguments, StatementChargesAdd,
    ::testing::Values(
        AddCase{"AmountOverQuantity", [](::StatementCharges& c) { return c.Add("", "Bare", "", "", "", {}, Cents(9000), 3); },
                300000, 30000, 900000, ""},
        // Amount comes after Rate, so the rate is recomputed from it.
        AddCase{"AmountReplacesRate",
                [](::StatementCharges& c) { return c.Add("", "Bare", "", "", "", Cents(1000), Cents(9000), 3); }, 300000,
                30000, 900000, ""},
        // Rate comes after Item and replaces its price; Description replaces its text.
        AddCase{"RateReplacesPrice",
                [](::StatementCharges& c) { return c.Add("", "Bare", "", "Consult", "", Cents(5500)); }, 550000, 10000,
                550000, "Consulting"},
        AddCase{"OwnDescription", [](::StatementCharges& c) { return c.Add("", "Bare", "", "Labor", "Own", {}, {}, 2); },
                125000, 20000, 250000, "Own"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatementChargesTest, QueriesAskForLinkedTransactionsOnlyWhereChargesDo) {
    UseSession("3.0");
    // Stays on for the whole loop, so a body without the linked element shows that the query
    // itself leaves it out.
    charges().IncludeLinkedTxns(true);
    const std::string linked = "<IncludeLinkedTxns>true</IncludeLinkedTxns>";
    struct Query {
        std::function<std::int32_t(::StatementCharges&)> run;
        std::string body;
    };
    // GetByAccount and GetBySingleAccount build the same kind of account filter, yet only the
    // second adds the linked element. A true children flag turns FullName into
    // FullNameWithChildren.
    const std::vector<Query> queries{
        {[](::StatementCharges& c) { return c.GetByDateMacro(LastMonth, 5); },
         "<MaxReturned>5</MaxReturned><TxnDateRangeFilter><DateMacro>LastMonth</DateMacro></TxnDateRangeFilter>"},
        {[](::StatementCharges& c) { return c.GetByDateSpan(InvoiceTest::Day(2006, 1, 2), InvoiceTest::Day(2006, 1, 3)); },
         "<TxnDateRangeFilter><FromTxnDate>2006-01-02</FromTxnDate><ToTxnDate>2006-01-03</ToTxnDate>"
         "</TxnDateRangeFilter>"},
        {[](::StatementCharges& c) { return c.GetByEntity(std::vector<std::string>{"Ann & Co"}, false, 10); },
         "<EntityFilter><FullName>Ann &amp; Co</FullName></EntityFilter>"},
        {[](::StatementCharges& c) { return c.GetByAccount(std::vector<std::string>{"Receivables"}, true, 10); },
         "<AccountFilter><FullNameWithChildren>Receivables</FullNameWithChildren></AccountFilter>"},
        {[](::StatementCharges& c) { return c.GetAll(7); }, "<MaxReturned>7</MaxReturned>" + linked},
        {[](::StatementCharges& c) {
             // The count after the call stands in for a result, so that this entry fits the common
             // signature.
             c.GetMultiple(std::vector<std::string>{"T1", "T2"});
             return c.Count();
         },
         "<TxnID>T1</TxnID><TxnID>T2</TxnID>" + linked},
        {[](::StatementCharges& c) { return c.GetByTxnID("T3") ? 1 : 0; }, "<TxnID>T3</TxnID>" + linked},
        {[](::StatementCharges& c) { return c.GetBySingleEntity("Bare", true); },
         "<EntityFilter><FullNameWithChildren>Bare</FullNameWithChildren></EntityFilter>" + linked},
        {[](::StatementCharges& c) { return c.GetBySingleAccount("Receivables", false); },
         "<AccountFilter><FullName>Receivables</FullName></AccountFilter>" + linked},
    };
    for (const auto& query : queries) {
        // Each query uses up one reply. The replies hold no charges, so 0 is expected from all of
        // them.
        processor->QueueReply(Charges(""));
        EXPECT_EQ(query.run(charges()), 0);
        EXPECT_EQ(processor->LastBody(), "<ChargeQueryRq>" + query.body + "</ChargeQueryRq>") << query.body;
    }
    // The single-name queries answer 0 whatever they read.
    processor->QueueReply(Charges("<ChargeRet><TxnID>T1</TxnID></ChargeRet>"));
    EXPECT_EQ(charges().GetBySingleEntity("Bare", false), 0);
    EXPECT_EQ(charges().Count(), 1);
    // A charge read again asks for no line items, which it does not have.
    processor->QueueReply(Charges("<ChargeRet><TxnID>T1</TxnID><Desc>again</Desc></ChargeRet>"));
    EXPECT_TRUE(charges().ReloadMember(*charges().Item(1), false));
    EXPECT_EQ(processor->LastBody(), "<ChargeQueryRq><TxnID>T1</TxnID>" + linked + "</ChargeQueryRq>");
    // The reload fills the existing member, so position 1 now shows the description from the
    // second reply.
    EXPECT_EQ(charges().Item(1)->Description(), "again");
}

TEST_F(StatementChargesTest, ACommitAddsNewChargesModifiesChangedOnesAndSkipsSavedOnes) {
    UseSession("2.1");
    // The charges land at positions 1 and 2, and the one added below at 3. These positions return
    // as the request IDs of the commit.
    processor->QueueReply(Charges("<ChargeRet><TxnID>T-1</TxnID><EditSequence>1</EditSequence></ChargeRet>"
                                  "<ChargeRet><TxnID>T-2</TxnID><EditSequence>1</EditSequence></ChargeRet>"));
    charges().GetAll();
    charges().Item(2)->Description("changed");
    auto added = charges().Add("Receivables", "Bare", "R-9");
    // One reply answers both requests by requestID: the change at 2 is refused with status 3200
    // and the new charge at 3 is accepted.
    processor->QueueReply(Reply("<ChargeModRs requestID=\"2\" statusCode=\"3200\" statusMessage=\"Stale\"/>"
                                "<ChargeAddRs requestID=\"3\" statusCode=\"0\" statusMessage=\"OK\"><ChargeRet><TxnID>"
                                "T-3</TxnID><EditSequence>1</EditSequence></ChargeRet></ChargeAddRs>"));
    // With errorMode off, the failure is read from the return value and the Errors collections.
    session().errorMode = false;
    EXPECT_EQ(charges().Commit2(), 1);
    // One request is the GetAll and the other is the commit, which carries the change and the new
    // charge together.
    ASSERT_EQ(processor->requests.size(), 2u);
    const std::string& sent = processor->LastBody();
    EXPECT_NE(sent.find("<ChargeModRq requestID = \"2\"><ChargeMod><TxnID>T-2</TxnID>"), std::string::npos) << sent;
    EXPECT_NE(sent.find("<ChargeAddRq requestID = \"3\"><ChargeAdd><CustomerRef><FullName>Bare</FullName></CustomerRef>"),
              std::string::npos);
    EXPECT_EQ(sent.find("requestID = \"1\""), std::string::npos);
    // The skipped charge still has its position as its key.
    EXPECT_EQ(charges().Item(1)->CollectionKey(), "1");
    // The failure is recorded twice: the collection names the member by its key, 2, and the member
    // holds the text of the reply.
    EXPECT_EQ(ErrorLines(*charges().Errors()),
              std::vector<std::string>{"800403FA|2|Indicated object failed commit.  Check object's errors for details."});
    EXPECT_EQ(ErrorLines(*charges().Item(2)->Errors()), std::vector<std::string>{"800403E9|QuickBooks: |Stale"});
    EXPECT_EQ(added->ObjectState(), pwObjectStateClean);
    EXPECT_EQ(added->TxnId(), "T-3");
    // A successful add replaces the position with the new TxnID. That key is only a property of
    // the charge, so looking the member up by it finds nothing.
    EXPECT_EQ(added->CollectionKey(), "T-3");
    EXPECT_FALSE(charges().ItemExists("T-3"));
    // Nothing left to send, and no custom fields were saved.
    processor->QueueReply(Reply("<ChargeModRs requestID=\"2\" statusCode=\"0\" statusMessage=\"OK\"><ChargeRet><TxnID>"
                                "T-2</TxnID></ChargeRet></ChargeModRs>"));
    // The refused change was not marked as saved, so it goes out again under requestID 2. The
    // commit after it has nothing to send, which keeps the total at 3 requests.
    EXPECT_EQ(charges().Commit2(), 0);
    EXPECT_EQ(charges().Commit2(), 0);
    EXPECT_EQ(processor->requests.size(), 3u);
    EXPECT_TRUE(charges().Validate());
}

}  // namespace
}  // namespace plimbex::test
