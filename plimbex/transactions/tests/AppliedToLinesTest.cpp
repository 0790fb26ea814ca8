#include "plimbex/transactions/tests/LineTestSupport.h"
#include "plimbex/transactions/txnAppliedTo.h"

namespace plimbex::test {
namespace {


const char* const kReply =
    "<AppliedToTxnRet><TxnID>T-9</TxnID><TxnType>Invoice</TxnType><TxnDate>2026-03-04</TxnDate>"
    "<RefNumber>1001</RefNumber><BalanceRemaining>80.00</BalanceRemaining><Amount>20.00</Amount>"
    "<Extra>x</Extra><DiscountAmount>1.50</DiscountAmount><DiscountAccountRef><ListID>A-1</ListID>"
    "<FullName>Freight</FullName></DiscountAccountRef></AppliedToTxnRet>";

class AppliedTos : public LineTest {
protected:
    void SetUp() override {
        LineTest::SetUp();
        AddAccount("Checking", "Bank");
        AddAccount("Interest", "OtherIncome");
        payments.SetEventSink(owner.sink);
        payments.SetParentObjectType(pwObjectTypeReceivePayment);
    }
    void Load() {
        Element element(kReply);
        payments.AddFromDom(element.node());
    }
    TestOwner owner;
    txnAppliedTos payments;
};

// How the transfer program applies a claim's payment: Add with the invoice's TxnID and nothing
// else, then the amount, and for an adjustment the discount and its account.
TEST_F(AppliedTos, APaymentIsAppliedToAnInvoiceAsTheTransferProgramDoesIt) {
    auto line = payments.Add("INV-7", {}, {}, "");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(owner.heard, std::vector<std::string>{"1:"});
    line->Amount(Cents(12000));
    line->DiscountAmount(Cents(1550));
    line->DiscountAccount("Interest");
    EXPECT_EQ(owner.heard.size(), 2u);
    EXPECT_EQ(payments.Total(), Cents(12000));
    EXPECT_EQ(payments.TotalDiscounts(), Cents(1550));
    EXPECT_EQ(OwnerBody(payments, "ReceivePaymentAdd", false),
              "<ReceivePaymentAdd><AppliedToTxnAdd><TxnID>INV-7</TxnID><PaymentAmount>120.00</PaymentAmount>"
              "<DiscountAmount>15.50</DiscountAmount><DiscountAccountRef><FullName>Interest</FullName>"
              "</DiscountAccountRef></AppliedToTxnAdd></ReceivePaymentAdd>");
}

struct DiscountAccountCase {
    const char* name;
    bool queried;
    std::uint32_t number;   // 0: accepted
    const char* kept;       // the discount account afterwards
};

class AppliedToDiscountAccount : public AppliedTos, public ::testing::WithParamInterface<DiscountAccountCase> {};

TEST_P(AppliedToDiscountAccount, OnlyIncomeAndExpenseAccountsAreTaken) {
    const DiscountAccountCase& c = GetParam();
    auto line = payments.Add("INV-1", Cents(100), {}, "Freight");
    owner.heard.clear();
    if (c.queried) QueueNotFound("AccountQueryRs");
    Raised raised = RaisedBy([&] { line->DiscountAccount(c.name); });
    EXPECT_EQ(raised.number, comNumber(c.number));
    if (c.number != 0) {
        EXPECT_EQ(raised.source, "Plimbex:txnAppliedTo");
    }
    EXPECT_EQ(line->DiscountAccount(), c.kept);
    // Inside Add the same refusal adds nothing.
    if (c.queried) QueueNotFound("AccountQueryRs");
    EXPECT_EQ(RaisedBy([&] { payments.Add("INV-2", {}, {}, c.name); }).number, comNumber(c.number));
    EXPECT_EQ(payments.Count(), c.number == 0 ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Accounts, AppliedToDiscountAccount,
    ::testing::Values(DiscountAccountCase{"Postage & Mail", false, 0, "Postage & Mail"},
                      DiscountAccountCase{"Interest", false, 0, "Interest"},
                      DiscountAccountCase{"", false, 0, "Freight"},
                      DiscountAccountCase{"Checking", false, 0x800407ED, "Freight"},
                      DiscountAccountCase{"Estimates", false, 0x800407ED, "Freight"},
                      DiscountAccountCase{"Travel", true, 0x800407E3, "Freight"}));

TEST_F(AppliedTos, ALoadedCollectionRefusesAddAndRemoveAtEveryVersionButClears) {
    Load();
    for (const char* version : {"2.0", "6.0"}) {
        UseSession(version);
        for (auto member : std::vector<std::function<void()>>{[&] { payments.Add("X"); }, [&] { payments.Remove(1); }}) {
            Raised raised = RaisedBy(member);
            EXPECT_EQ(raised.number, comNumber(0x800403EA)) << version;
            EXPECT_EQ(raised.source, "txnAppliedTos");
        }
        auto line = payments.Item(1);
        line->Amount(Cents(2000));  // the same amount: nothing to refuse
        Raised raised = RaisedBy([&] { line->Amount(Cents(2100)); });
        EXPECT_EQ(raised.source, "txnAppliedTo");
        EXPECT_EQ(line->Amount(), Cents(2000));
    }
    EXPECT_EQ(payments.Count(), 1);
    EXPECT_TRUE(owner.heard.empty());
    payments.Clear();
    EXPECT_EQ(payments.Count(), 0);
    EXPECT_EQ(payments.ObjectState(), pwObjectStateClean);
    EXPECT_TRUE(owner.heard.empty());
}

TEST_F(AppliedTos, AReplyLineIsReadAndWrittenBackInTheResponseForm) {
    Load();
    auto line = payments.Item(1);
    EXPECT_EQ(line->TxnType(), pwObjectTypeInvoice);
    EXPECT_EQ(line->DiscountAccount(), "Freight");
    EXPECT_EQ(line->BalanceRemaining(), Cents(8000));
    EXPECT_EQ(line->Credits()->Count(), 0);
    EXPECT_TRUE(line->ValidateLine());
    EXPECT_EQ(OwnerBody(payments, "ReceivePaymentRet", true),
              "<ReceivePaymentRet><AppliedToTxnRet><TxnID>T-9</TxnID><TxnType>Invoice</TxnType>"
              "<TxnDate>2026-03-04</TxnDate><RefNumber>1001</RefNumber><BalanceRemaining>80.00</BalanceRemaining>"
              "<Amount>20.00</Amount><DiscountAmount>1.50</DiscountAmount><DiscountAccountRef><FullName>Freight"
              "</FullName></DiscountAccountRef></AppliedToTxnRet></ReceivePaymentRet>");
}

TEST_F(AppliedTos, ATxnTypeTheTableLacksAddsNothing) {
    Element bad("<AppliedToTxnRet><TxnID>T-1</TxnID><TxnType>Voucher</TxnType></AppliedToTxnRet>");
    EXPECT_EQ(RaisedBy([&] { payments.AddFromDom(bad.node()); }).number, comNumber(0x800403F0));
    EXPECT_EQ(payments.Count(), 0);
    EXPECT_EQ(payments.ObjectState(), pwObjectStateNew);
}

TEST_F(AppliedTos, TotalsAddAmountsDiscountsAndCredits) {
    auto first = payments.Add("A", Cents(3000), Cents(100), "Freight");
    payments.Add("B", Cents(2000));
    first->Credits()->AddCredit("C-1", Cents(500));
    first->Credits()->AddCredit("C-2", Cents(200));
    EXPECT_EQ(payments.Total(), Cents(5000));
    EXPECT_EQ(payments.TotalDiscounts(), Cents(100));
    EXPECT_EQ(payments.TotalCredits(), Cents(700));
    EXPECT_EQ(OwnerBody(payments, "BillPaymentCheckAdd", false),
              "<BillPaymentCheckAdd><AppliedToTxnAdd><TxnID>A</TxnID><PaymentAmount>30.00</PaymentAmount><SetCredit>"
              "<CreditTxnID>C-1</CreditTxnID><AppliedAmount>5.00</AppliedAmount></SetCredit><SetCredit><CreditTxnID>"
              "C-2</CreditTxnID><AppliedAmount>2.00</AppliedAmount></SetCredit><DiscountAmount>1.00</DiscountAmount>"
              "<DiscountAccountRef><FullName>Freight</FullName></DiscountAccountRef></AppliedToTxnAdd>"
              "<AppliedToTxnAdd><TxnID>B</TxnID><PaymentAmount>20.00</PaymentAmount></AppliedToTxnAdd>"
              "</BillPaymentCheckAdd>");
}

struct DiscountWrite {
    std::int64_t cents;
    const char* tail;
};

class AppliedToDiscountWrite : public AppliedTos, public ::testing::WithParamInterface<DiscountWrite> {};

TEST_P(AppliedToDiscountWrite, TheDiscountIsWrittenOnlyWhenThereIsOne) {
    payments.Add("A", {}, Cents(GetParam().cents), "Freight");
    EXPECT_EQ(OwnerBody(payments, "P", false), std::string("<P><AppliedToTxnAdd><TxnID>A</TxnID><PaymentAmount>0.00"
                                                           "</PaymentAmount>") +
                                                   GetParam().tail + "</AppliedToTxnAdd></P>");
}

INSTANTIATE_TEST_SUITE_P(Amounts, AppliedToDiscountWrite,
                         ::testing::Values(DiscountWrite{0, ""},
                                           DiscountWrite{-500, "<DiscountAmount>-5.00</DiscountAmount><DiscountAccountRef>"
                                                               "<FullName>Freight</FullName></DiscountAccountRef>"}));

TEST_F(AppliedTos, RepeatedCreditsInARowFailValidation) {
    auto line = payments.Add("A");
    auto credits = line->Credits();
    credits->AddCredit("", Cents(1));
    credits->AddCredit("C-1", Cents(1));
    credits->AddCredit("C-2", Cents(1));
    EXPECT_FALSE(line->ValidateLine());
    EXPECT_EQ(ErrorLines(*line->Errors()), std::vector<std::string>{"800407F0|1|"});
    credits->Remove(1);
    EXPECT_TRUE(line->ValidateLine());
    EXPECT_EQ(line->Errors()->Count(), 0);
}

}  // namespace
}  // namespace plimbex::test
