// One bill payment: its reply, its add body by kind and version, and what a saved one still takes.
#include "plimbex/payments/BillPayment.h"
#include "plimbex/payments/tests/PaymentsTestSupport.h"

namespace plimbex::test {
namespace {

class BillPaymentTest : public PaymentTest {
protected:
    static std::shared_ptr<BillPayment> ReadBillPayment(const std::string& children) {
        auto payment = std::make_shared<BillPayment>();
        Element ret("<BillPaymentCheckRet><TxnID>B-1</TxnID>" + children + "</BillPaymentCheckRet>");
        payment->FromDom(ret.node());
        return payment;
    }
    // The add body alone, as the collection wraps it by kind.
    static std::string BodyOf(BillPayment& payment) {
        xmlBldr builder;
        payment.XMLInsert(builder);
        return builder.GetXML();
    }
};

TEST_F(BillPaymentTest, AReplyFillsEveryFieldButTheMethod) {
    auto payment = ReadBillPayment(
        "<TimeModified>2006-02-03T04:05:06</TimeModified><TxnDate>2006-02-01</TxnDate><RefNumber>1001</RefNumber>"
        "<Memo>Zoë &amp; co</Memo><PayeeEntityRef><ListID>V-1</ListID><FullName>Supply Co</FullName></PayeeEntityRef>"
        "<APAccountRef><FullName>Payables</FullName></APAccountRef><BankAccountRef><ListID>A-9</ListID><FullName>"
        "Checking</FullName></BankAccountRef><Amount>12.5</Amount><IsToBePrinted>true</IsToBePrinted><Other>x</Other>"
        "<AppliedToTxnRet><TxnID>BILL-1</TxnID><TxnType>Bill</TxnType><Amount>12.5</Amount></AppliedToTxnRet>"
        "<UserData>mine</UserData>");
    EXPECT_EQ(payment->ObjectState(), pwObjectStateClean);
    EXPECT_EQ(payment->TxnId(), "B-1");
    EXPECT_EQ(payment->CollectionKey(), "B-1");
    EXPECT_EQ(payment->TxnDate(), Day(2006, 2, 1));
    EXPECT_EQ(payment->RefNumber(), "1001");
    EXPECT_EQ(payment->Memo(), "Zoë & co");
    EXPECT_EQ(payment->Payee(), "Supply Co");
    EXPECT_EQ(payment->APAccount(), "Payables");
    EXPECT_EQ(payment->BankAccount(), "Checking");
    EXPECT_EQ(payment->BankAccountListID(), "A-9");
    EXPECT_EQ(payment->Amount(), Cents(1250));
    EXPECT_TRUE(payment->IsToBePrinted());
    EXPECT_EQ(payment->PaymentMethod(), 0);
    EXPECT_EQ(payment->AppliedToTxns()->Count(), 1);
    EXPECT_EQ(std::any_cast<std::string>(payment->UserData()), "mine");
    // A reply without lines leaves none.
    Element next("<BillPaymentCheckRet><Amount>1</Amount></BillPaymentCheckRet>");
    payment->FromDom(next.node());
    EXPECT_EQ(payment->AppliedToTxns()->Count(), 0);
    EXPECT_EQ(payment->RefNumber(), "1001");
}

TEST_F(BillPaymentTest, TheAddBodyFollowsTheKindThePrintingFlagAndTheVersion) {
    struct Case {
        const char* name;
        const char* version;
        std::function<void(BillPayment&)> fill;
        std::string request;
    };
    const std::string refs = "<PayeeEntityRef><FullName>Supply Co</FullName></PayeeEntityRef><APAccountRef><FullName>"
                             "Payables</FullName></APAccountRef><TxnDate>2006-02-01</TxnDate>";
    const std::string bank = "<BankAccountRef><FullName>Checking</FullName></BankAccountRef>";
    const std::string line = "<AppliedToTxnAdd><TxnID>BILL-1</TxnID><PaymentAmount>30.00</PaymentAmount></AppliedToTxnAdd>";
    const std::vector<Case> cases{
        {"a method never set is a card payment", "6.0",
         [](BillPayment& p) {
             p.CreditCardAccount("Visa");
             p.BankAccount("Checking");
             p.RefNumber("77");
         },
         refs + "<CreditCardAccountRef><FullName>Visa</FullName></CreditCardAccountRef><RefNumber>77</RefNumber><Memo>"
                "</Memo>"},
        {"a check to be printed has no number", "6.0",
         [](BillPayment& p) {
             p.PaymentMethod(qbBillPaymentMethodCheck);
             p.BankAccount("Checking");
             p.IsToBePrinted(true);
             p.RefNumber("77");
             p.Memo("m");
             p.AppliedToTxns()->Add("BILL-1", Cents(3000));
         },
         refs + bank + "<IsToBePrinted>1</IsToBePrinted><Memo>m</Memo>" + line},
        {"a written check carries its number, empty too", "6.0",
         [](BillPayment& p) {
             p.PaymentMethod(qbBillPaymentMethodCheck);
             p.BankAccount("Checking");
         },
         refs + bank + "<RefNumber></RefNumber><Memo></Memo>"},
        {"no memo up to qbXML 2.1", "2.1",
         [](BillPayment& p) {
             p.PaymentMethod(qbBillPaymentMethodCheck);
             p.BankAccount("Checking");
             p.Memo("m");
         },
         refs + bank + "<RefNumber></RefNumber>"},
        {"no payee, no accounts", "6.0",
         [](BillPayment& p) { p.Payee(""); },
         "<TxnDate>2006-02-01</TxnDate><RefNumber></RefNumber><Memo></Memo>"},
    };
    for (const auto& c : cases) {
        UseSession(c.version);
        auto payment = std::make_shared<BillPayment>();
        if (std::string(c.name) != "no payee, no accounts") {
            payment->Payee("Supply Co");
            payment->APAccount("Payables");
        }
        payment->TxnDate(Day(2006, 2, 1));
        c.fill(*payment);
        EXPECT_EQ(BodyOf(*payment), c.request) << c.name;
    }
    // A reference read with its ListID is written by it.
    auto read = ReadBillPayment("<PayeeEntityRef><ListID>V-1</ListID><FullName>Supply Co</FullName></PayeeEntityRef>");
    read->SetObjectState(pwObjectStateNew);
    EXPECT_EQ(BodyOf(*read).substr(0, 53), "<PayeeEntityRef><ListID>V-1</ListID></PayeeEntityRef>");
}

TEST_F(BillPaymentTest, ASavedPaymentTakesOnlyItsFreeFields) {
    struct Case {
        const char* name;
        std::function<void(BillPayment&)> let;
        std::uint32_t refusal;  // 0: stored
        const char* source;
    };
    const std::vector<Case> cases{
        {"TxnDate", [](BillPayment& p) { p.TxnDate(Day(2007, 1, 1)); }, 0x800403EA, "BillPayment"},
        {"RefNumber", [](BillPayment& p) { p.RefNumber("2"); }, 0x800403EA, "BillPayment"},
        {"Memo", [](BillPayment& p) { p.Memo("m"); }, 0x800403EA, "BillPayment"},
        {"Payee", [](BillPayment& p) { p.Payee("Supply Co"); }, 0x800403EA, "BillPayment"},
        {"APAccount", [](BillPayment& p) { p.APAccount("Payables"); }, 0x800403EA, "BillPayment"},
        {"an unknown bank account, looked up first",
         [this](BillPayment& p) {
             QueueNotFound("AccountQueryRs");
             p.BankAccount("Vault");
         },
         0x800407E3, "Plimbex:BillPayment"},
        {"an unknown payee",
         [this](BillPayment& p) {
             QueueNotFound("EntityQueryRs");
             p.Payee("Nobody");
         },
         0x800407DA, "Plimbex:BillPayment"},
        {"method 3", [](BillPayment& p) { p.PaymentMethod(static_cast<qbEnumBillPaymentMethod>(3)); }, 0x80040A8C,
         "Plimbex:BillPayment"},
        {"empty references",
         [](BillPayment& p) {
             p.Payee("");
             p.APAccount("");
             p.BankAccount("");
             p.CreditCardAccount("");
         },
         0, ""},
        {"Amount", [](BillPayment& p) { p.Amount(Cents(5)); }, 0, ""},
        {"IsToBePrinted", [](BillPayment& p) { p.IsToBePrinted(false); }, 0, ""},
        {"method 2", [](BillPayment& p) { p.PaymentMethod(qbBillPaymentMethodCreditCard); }, 0, ""},
    };
    for (const auto& c : cases) {
        auto payment = ReadBillPayment("<RefNumber>1</RefNumber><PayeeEntityRef><FullName>Supply Co</FullName>"
                                       "</PayeeEntityRef><IsToBePrinted>true</IsToBePrinted>");
        payment->PaymentMethod(qbBillPaymentMethodCheck);
        const Raised raised = RaisedBy([&] { c.let(*payment); });
        EXPECT_EQ(raised.number, c.refusal == 0 ? 0 : comNumber(c.refusal)) << c.name;
        EXPECT_EQ(raised.source, c.source) << c.name;
        EXPECT_EQ(payment->ObjectState(), pwObjectStateClean) << c.name;
        if (c.refusal == 0) continue;
        EXPECT_EQ(payment->RefNumber(), "1") << c.name;
        EXPECT_EQ(payment->Payee(), "Supply Co") << c.name;
        EXPECT_EQ(payment->PaymentMethod(), qbBillPaymentMethodCheck) << c.name;
    }
    auto payment = std::make_shared<BillPayment>();
    EXPECT_TRUE(payment->Validate());
    EXPECT_EQ(payment->Errors()->Count(), 0);
    xmlBldr builder;
    EXPECT_EQ(payment->XMLQueryRs(builder), 0);
    EXPECT_EQ(builder.GetXML(), "");
    const Raised modify = RaisedBy([&] { ModRequest(*payment); });
    EXPECT_EQ(modify.number, comNumber(0x800403EB));
    EXPECT_EQ(modify.source, "Plimbex: BillPayment");
}

}  // namespace
}  // namespace plimbex::test
