// Card charges and credits, one design told apart by its row: their add requests and images, the
// account check (also for an account that does not resolve), line trimming and the refused modify.
#include "plimbex/transactions/CreditCardTxn.h"
#include "plimbex/transactions/tests/InvoiceTestSupport.h"

namespace plimbex::test {
namespace {

using CreditCardTxnTest = InvoiceTest;

struct DocumentCase {
    const char* name;
    const char* version;
    bool credit;
    std::string add;
    std::string imageTail;  // after the lines
};

class CardDocuments : public CreditCardTxnTest, public ::testing::WithParamInterface<DocumentCase> {};

TEST_P(CardDocuments, TheAddRequestAndImageFollowTheKindsRow) {
    const DocumentCase& c = GetParam();
    UseSession(c.version);
    std::shared_ptr<CreditCardTxn> txn;
    if (c.credit) txn = std::make_shared<::CreditCardCredit>();
    else txn = std::make_shared<::CreditCardCharge>();
    txn->Account("Visa");
    txn->PayeeEntity("Supply Co");
    txn->TxnDate(Day(2006, 1, 3));
    txn->ExpenseLines()->Add("Freight", Cents(725));
    if (session().isNonUS) txn->Tax1TotalTotal(Cents(50));
    const std::string kind = c.credit ? "CreditCardCredit" : "CreditCardCharge";
    EXPECT_EQ(AddRequest(*txn),
              "<" + kind + "AddRq requestID = \"1\"><" + kind + "Add><AccountRef><FullName>Visa</FullName></AccountRef>"
              "<PayeeEntityRef><FullName>Supply Co</FullName></PayeeEntityRef><TxnDate>2006-01-03</TxnDate><Memo>"
              "</Memo><ExpenseLineAdd><AccountRef><FullName>Freight</FullName></AccountRef><Amount>7.25</Amount><Memo>"
              "</Memo></ExpenseLineAdd>" + c.add + "</" + kind + "Add></" + kind + "AddRq>");
    const std::string image = RetResponse(*txn);
    EXPECT_EQ(image.substr(image.find("</ExpenseLineRet>") + 17),
              c.imageTail + "</" + kind + "Ret></" + kind + "QueryRs>");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CardDocuments,
    ::testing::Values(DocumentCase{"ChargeUS", "6.0", false, "", ""},
                      DocumentCase{"ChargeUK", "UK3.0", false,
                                   "<Tax1Total>0.50</Tax1Total><AmountIncludesVAT>0</AmountIncludesVAT>", ""},
                      DocumentCase{"CreditUK", "UK3.0", true, "<Tax1Total>0.50</Tax1Total>",
                                   "<AmountIncludesVAT>0</AmountIncludesVAT>"},
                      DocumentCase{"CreditCA", "CA3.0", true, "<Tax1Total>0.50</Tax1Total>", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CreditCardTxnTest, TheAccountMustBeACardAccountAlsoWhenItDoesNotResolve) {
    ::CreditCardCharge charge;
    charge.ExpenseLines()->Add("Freight", Cents(100));
    EXPECT_FALSE(charge.Validate());
    EXPECT_EQ(ErrorLines(*charge.Errors()),
              std::vector<std::string>{"800407DB|CreditCardCharge|Account type must be Credit Card"});
    charge.Account("Checking");
    EXPECT_FALSE(charge.Validate());
    EXPECT_EQ(charge.Errors()->Count(), 1);
    charge.Account("Visa");
    EXPECT_TRUE(charge.Validate());
}

TEST_F(CreditCardTxnTest, ValidationTrimsExpenseLinesWithoutAccountAndTheAmountFollows) {
    ::CreditCardCredit credit;
    credit.Account("Visa");
    credit.ExpenseLines()->Add("Freight", Cents(300));
    credit.ExpenseLines()->Add("", Cents(0));
    credit.ExpenseLines()->Add("", Cents(0));
    credit.Amount(Cents(999));
    credit.ExpenseLines()->Item(1)->Amount(Cents(400));
    EXPECT_EQ(credit.Amount(), Cents(400));
    EXPECT_TRUE(credit.Validate());
    EXPECT_EQ(credit.ExpenseLines()->Count(), 1);
    ::CreditCardCredit empty;
    empty.Account("Visa");
    EXPECT_FALSE(empty.Validate());
    EXPECT_EQ(ErrorLines(*empty.Errors()),
              std::vector<std::string>{"800407E6|0|Transactions must have at least one line item"});
}

TEST_F(CreditCardTxnTest, ASavedChargeTakesOnlyItsFreeFieldsAndRefusesItsModify) {
    ::CreditCardCharge charge;
    Element element("<CreditCardChargeRet><TxnID>C-1</TxnID><AccountRef><FullName>Checking</FullName></AccountRef>"
                    "<ExchangeRate></ExchangeRate><Address><Addr1>5 Mill Rd</Addr1></Address><ExpenseLineRet><TxnLineID>1"
                    "</TxnLineID></ExpenseLineRet><DataExtRet><OwnerID>0</OwnerID><DataExtName>Color</DataExtName>"
                    "<DataExtValue>Red</DataExtValue></DataExtRet></CreditCardChargeRet>");
    charge.FromDom(element.node());
    EXPECT_EQ(charge.Address()->Line1(), "5 Mill Rd");
    EXPECT_EQ(charge.ExchangeRate(), 0.0f);
    Raised raised = RaisedBy([&] { charge.TxnDate(Day(2006, 1, 1)); });
    EXPECT_EQ(raised.number, comNumber(0x800403EA));
    EXPECT_EQ(raised.source, "CreditCardCharge");
    charge.AmountIncludesVAT(true);
    EXPECT_EQ(charge.ObjectState(), pwObjectStateDirty);
    Raised modify = RaisedBy([&] { ModRequest(charge); });
    EXPECT_EQ(modify.source, "Plimbex: CreditCardCharge");
    EXPECT_EQ(modify.text, "ModRq not supported");
}

}  // namespace
}  // namespace plimbex::test
