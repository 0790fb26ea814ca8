#include "plimbex/transactions/tests/LineTestSupport.h"
#include "plimbex/transactions/txnDetailLine.h"

namespace plimbex::test {
namespace {


TEST(DetailLines, ACreditIsFoundByPositionAndByItsTxnId) {
    txnDetailLines credits;
    auto line = credits.AddCredit("123-456", Cents(2500));
    EXPECT_EQ(credits.Count(), 1);
    EXPECT_EQ(credits.Item("123-456"), line);
    EXPECT_EQ(credits.Item(1), line);
    EXPECT_TRUE(credits.ItemExists("123-456"));
    EXPECT_FALSE(credits.ItemExists("123-457"));
    EXPECT_TRUE(line->AsCredit());
    EXPECT_EQ(line->Amount(), Cents(2500));
    EXPECT_EQ(credits.ObjectState(), pwObjectStateNew);
}

TEST(DetailLines, ARepeatedCreditIsRefusedAndNothingIsAdded) {
    txnDetailLines credits;
    credits.AddCredit("123-456", Cents(2500));
    Raised raised = RaisedBy([&] { credits.AddCredit("123-456", Cents(100)); });
    EXPECT_EQ(raised.number, kDuplicateKey);
    EXPECT_EQ(credits.Count(), 1);
    EXPECT_EQ(credits.Item(1)->Amount(), Cents(2500));
}

TEST(DetailLines, CreditsAreWrittenInTheOrderAddedWithTwoDecimals) {
    UseSession("2.0");
    txnDetailLines credits;
    credits.AddCredit("B-2", Cents(1050));
    auto first = credits.AddCredit("A&<1", Cents(3));
    credits.AddCredit();
    // A changed amount is what is written; the owner hears nothing.
    first->Amount(Cents(7));
    EXPECT_EQ(OwnerBody(credits, "AppliedToTxnAdd", false),
              "<AppliedToTxnAdd><SetCredit><CreditTxnID>B-2</CreditTxnID><AppliedAmount>10.50</AppliedAmount>"
              "</SetCredit><SetCredit><CreditTxnID>A&amp;&lt;1</CreditTxnID><AppliedAmount>0.07</AppliedAmount>"
              "</SetCredit><SetCredit><CreditTxnID></CreditTxnID><AppliedAmount>0.00</AppliedAmount></SetCredit>"
              "</AppliedToTxnAdd>");
    session() = SessionState{};
}

TEST(DetailLines, RemoveAndClearLeaveTheStateAloneAndKeysFollow) {
    txnDetailLines credits;
    credits.AddCredit("A", Cents(1));
    credits.AddCredit("B", Cents(2));
    credits.AddCredit("C", Cents(3));
    credits.Remove("A");
    EXPECT_EQ(credits.Item("C")->Amount(), Cents(3));
    EXPECT_EQ(credits.Item(1)->CreditTxnID(), "B");
    credits.Remove(2);
    EXPECT_FALSE(credits.ItemExists("C"));
    credits.Clear();
    EXPECT_EQ(credits.Count(), 0);
    credits.AddCredit("A", Cents(1));
    EXPECT_EQ(credits.ObjectState(), pwObjectStateNew);
    EXPECT_TRUE(credits.Item(1)->ValidateLine());
}

TEST(DetailLines, ALineMadeByAClientKeepsItsValues) {
    txnDetailLine line;
    line.CreditTxnID("X-1");
    line.Amount(Cents(-125));
    line.UserData(std::string("mine"));
    EXPECT_EQ(line.CreditTxnID(), "X-1");
    EXPECT_EQ(line.Amount(), Cents(-125));
    EXPECT_FALSE(line.AsCredit());
    EXPECT_EQ(std::any_cast<std::string>(line.UserData()), "mine");
    EXPECT_TRUE(line.ValidateLine());
    EXPECT_EQ(line.Errors()->Count(), 0);
}

}  // namespace
}  // namespace plimbex::test
