// The inventory adjustments collection's own members: Add's lets and refusals, the queries as
// adjustments take them (no MaxReturned for name lists, line items by choice), and commits that
// add new adjustments once and leave adjustments read without lines alone.
#include "plimbex/core/Company.h"
#include "plimbex/transactions/InventoryAdjustments.h"
#include "plimbex/transactions/tests/InvoiceTestSupport.h"

namespace plimbex::test {
namespace {

// Works on the company's own collection, the one that accepts Add, and queues replies for whole
// queries and commits.
class InventoryAdjustmentsTest : public InvoiceTest {
protected:
    void SetUp() override {
        InvoiceTest::SetUp();
        AddList(pwListClasses, "Class", pwObjectTypeClass, "ClassQueryRq", "West");
    }
    ::InventoryAdjustments& adjustments() { return *session().company->InventoryAdjustments(); }
    void QueueWidget() {
        processor->QueueReply(Reply("<ItemQueryRs statusCode=\"0\" statusMessage=\"OK\"><ItemInventoryRet><ListID>I-W"
                                    "</ListID><Name>Widget</Name><FullName>Widget</FullName><QuantityOnHand>10"
                                    "</QuantityOnHand><AverageCost>2</AverageCost></ItemInventoryRet></ItemQueryRs>"));
    }
    // Wraps any number of records in one successful query reply; an empty text stands for a query
    // that found nothing.
    static std::string Adjustments(const std::string& records) {
        return Reply("<InventoryAdjustmentQueryRs requestID=\"1\" statusCode=\"0\" statusMessage=\"OK\">" + records +
                     "</InventoryAdjustmentQueryRs>");
    }
    // The id must be that of the request it answers, since a commit can send several at once. The
    // record holds a line, as a saved adjustment would.
    static std::string AddRs(const std::string& id, const std::string& txnId) {
        return "<InventoryAdjustmentAddRs requestID=\"" + id + "\" statusCode=\"0\" statusMessage=\"OK\">"
               "<InventoryAdjustmentRet><TxnID>" + txnId + "</TxnID><InventoryAdjustmentLineRet><TxnLineID>L"
               "</TxnLineID></InventoryAdjustmentLineRet></InventoryAdjustmentRet></InventoryAdjustmentAddRs>";
    }
};

// A collection made on its own refuses Add outright. On the company's collection, Add without an
// account fails with the number that Account gives for an empty name, and the count stays at zero.
TEST_F(InventoryAdjustmentsTest, AddSetsItsArgumentsAndARefusedLetAddsNothing) {
    ::InventoryAdjustments own;
    Raised raised = RaisedBy([&] { own.Add("Freight"); });
    EXPECT_EQ(raised.number, comNumber(0x800403FD));
    EXPECT_EQ(raised.source, "InventoryAdjustment");
    EXPECT_EQ(raised.text, "This operation is only permitted on the master collection");
    EXPECT_EQ(RaisedBy([&] { adjustments().Add(); }).number, comNumber(0x800407E3));
    EXPECT_EQ(adjustments().Count(), 0);
    auto plain = adjustments().Add("Freight");
    EXPECT_EQ(plain->TxnDate(), qv::DateValue::today());
    EXPECT_EQ(plain->TxnNumber(), 0);
    // The optional arguments run class, customer, memo, reference number, date and transaction
    // number. Several are texts, so a swapped pair would compile; the checks below tell them apart
    // by value.
    auto full = adjustments().Add("Freight", "West", "Bare", "m", "R-1", Day(2006, 1, 3), 17);
    EXPECT_EQ(full->Class(), "West");
    EXPECT_EQ(full->Customer(), "Bare");
    EXPECT_EQ(full->Memo(), "m");
    EXPECT_EQ(full->RefNumber(), "R-1");
    EXPECT_EQ(full->TxnDate(), Day(2006, 1, 3));
    EXPECT_EQ(full->TxnNumber(), 17);
    EXPECT_EQ(full->ObjectState(), pwObjectStateNew);
    EXPECT_EQ(adjustments().Item(2), full);
    // A new adjustment has no TxnID yet, and its key stays empty until it is saved.
    EXPECT_EQ(full->CollectionKey(), "");
}

// Each query is compared as a whole body, so an element too many fails as surely as a missing one.
TEST_F(InventoryAdjustmentsTest, QueriesWriteTheirFiltersAndLineItemsByChoice) {
    const std::string lines = "<IncludeLineItems>true</IncludeLineItems>";
    struct Query {
        std::function<std::int32_t(::InventoryAdjustments&)> run;
        std::string body;
    };
    // The 5 given with LastMonth is written as MaxReturned, while the 10 given with a list of
    // names is not. Passing true to GetByAccount turns FullName into FullNameWithChildren. Line
    // items are included unless the last argument is false.
    const std::vector<Query> queries{
        {[](::InventoryAdjustments& c) { return c.GetByDateMacro(LastMonth, 5, false); },
         "<MaxReturned>5</MaxReturned><TxnDateRangeFilter><DateMacro>LastMonth</DateMacro></TxnDateRangeFilter>"},
        {[](::InventoryAdjustments& c) { return c.GetByDateSpan(InvoiceTest::Day(2006, 1, 2), InvoiceTest::Day(2006, 1, 3)); },
         "<TxnDateRangeFilter><FromTxnDate>2006-01-02</FromTxnDate><ToTxnDate>2006-01-03</ToTxnDate>"
         "</TxnDateRangeFilter>" + lines},
        {[](::InventoryAdjustments& c) { return c.GetByEntity(std::vector<std::string>{"Ann & Co", "Bare"}, false, 10); },
         "<EntityFilter><FullName>Ann &amp; Co</FullName><FullName>Bare</FullName></EntityFilter>" + lines},
        {[](::InventoryAdjustments& c) { return c.GetByAccount(std::vector<std::string>{"Freight"}, true, 10, false); },
         "<AccountFilter><FullNameWithChildren>Freight</FullNameWithChildren></AccountFilter>"},
        {[](::InventoryAdjustments& c) { return c.GetAll(); }, lines},
        {[](::InventoryAdjustments& c) { return c.GetBySingleAccount("Freight", false); },
         "<AccountFilter><FullName>Freight</FullName></AccountFilter>" + lines},
    };
    for (const auto& query : queries) {
        // Each run sends a request and uses up one reply, so a fresh one is queued every time
        // round.
        processor->QueueReply(Adjustments(""));
        EXPECT_EQ(query.run(adjustments()), 0);
        EXPECT_EQ(processor->LastBody(), "<InventoryAdjustmentQueryRq>" + query.body + "</InventoryAdjustmentQueryRq>");
    }
    processor->QueueReply(Adjustments("<InventoryAdjustmentRet><TxnID>T1</TxnID></InventoryAdjustmentRet>"));
    EXPECT_EQ(adjustments().GetBySingleEntity("Bare", false), 0);
    EXPECT_EQ(adjustments().Count(), 1);
    EXPECT_FALSE(adjustments().ItemExists("T1"));
}

// Covers the whole life of a new adjustment: sent by the first commit, updated from its reply, and
// left out of the second.
TEST_F(InventoryAdjustmentsTest, NewAdjustmentsAreAddedOnceAndGetTheirTxnIds) {
    for (int i = 0; i < 2; ++i) {
        QueueWidget();
        adjustments().Add("Freight")->Lines()->Add("Widget", 5.0f);
    }
    // Both answers are in a single reply because one commit sends both additions together,
    // numbered 1 and 2 in the order they were added.
    processor->QueueReply(Reply(AddRs("1", "T-1") + AddRs("2", "T-2")));
    EXPECT_EQ(adjustments().Commit2(), 0);
    const std::string& sent = processor->LastBody();
    EXPECT_NE(sent.find("<InventoryAdjustmentAddRq requestID = \"1\"><InventoryAdjustmentAdd><AccountRef>"), std::string::npos);
    EXPECT_NE(sent.find("<InventoryAdjustmentAddRq requestID = \"2\">"), std::string::npos);
    for (std::int32_t i = 1; i <= 2; ++i) {
        auto adjustment = adjustments().Item(i);
        EXPECT_EQ(adjustment->ObjectState(), pwObjectStateClean);
        EXPECT_EQ(adjustment->TxnId(), "T-" + std::to_string(i));
        // The reply gives the TxnID and the key follows it, replacing the empty key of a new
        // adjustment.
        EXPECT_EQ(adjustment->CollectionKey(), adjustment->TxnId());
    }
    auto requests = processor->requests.size();
    EXPECT_EQ(adjustments().Commit2(), 0);
    // Both members are clean now, so the second commit must not reach the processor at all.
    EXPECT_EQ(processor->requests.size(), requests);
    // A valid adjustment that is not a member is not sent.
    ::InventoryAdjustment stranger;
    stranger.Account("Freight");
    QueueWidget();
    stranger.Lines()->Add("Widget", 1.0f);
    // Counted again after the look-up for Widget, so that only a request made by Commit could
    // change the number.
    requests = processor->requests.size();
    // With this off, the refusal comes back as a return value of 1 and an entry in Errors, which
    // the next two checks rely on.
    session().errorMode = false;
    // The adjustment lives on the stack, so the shared pointer gets a deleter that does nothing;
    // the usual one would delete an object that was never allocated with new.
    EXPECT_EQ(adjustments().Commit(std::shared_ptr<::InventoryAdjustment>(&stranger, [](auto*) {})), 1);
    EXPECT_EQ(ErrorLines(*adjustments().Errors()),
              std::vector<std::string>{"800403FE|InventoryAdjustment|The specified object is not a member of the collection"});
    EXPECT_EQ(processor->requests.size(), requests);
}

// Such adjustments have no lines, which would fail a new one. As they are clean, the commit has
// nothing to check or send.
TEST_F(InventoryAdjustmentsTest, AdjustmentsReadWithoutLinesCommitWithoutErrors) {
    processor->QueueReply(Adjustments("<InventoryAdjustmentRet><TxnID>T1</TxnID></InventoryAdjustmentRet>"
                                      "<InventoryAdjustmentRet><TxnID>T2</TxnID></InventoryAdjustmentRet>"));
    // The second argument leaves line items out of the query, and the two records read are the
    // count returned.
    EXPECT_EQ(adjustments().GetAll(0, false), 2);
    const auto requests = processor->requests.size();
    session().errorMode = true;
    EXPECT_EQ(adjustments().Commit2(), 0);
    EXPECT_TRUE(adjustments().Validate());
    EXPECT_EQ(processor->requests.size(), requests);
    // Renumbered before they were looked at.
    EXPECT_EQ(adjustments().Item(2)->CollectionKey(), "2");
}

}  // namespace
}  // namespace plimbex::test
