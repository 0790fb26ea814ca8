// One received payment: its reply, its add body, its checks, the gate of a saved payment and the
// recomputation after a line change.
#include "plimbex/payments/tests/PaymentsTestSupport.h"

namespace plimbex::test {
namespace {

using Payment = std::shared_ptr<ReceivePayment>;

// Reads one reply through FromDom and checks the result twice: field by field, then through the
// image that RetResponse writes. The second check catches card data that no getter would reveal.
TEST_F(PaymentTest, AReplyFillsEveryFieldAndKeepsNoCardField) {
    auto payment = ReadPayment(
        "<TimeCreated>2006-01-02T10:11:12</TimeCreated><EditSequence>77</EditSequence><TxnNumber>12</TxnNumber>"
        "<CustomerRef><ListID>C-2</ListID><FullName>Ann &amp; Co</FullName></CustomerRef><ARAccountRef><FullName>"
        "Receivables CAD</FullName></ARAccountRef><TxnDate>2006-01-03</TxnDate><RefNumber>R&lt;1</RefNumber>"
        "<TotalAmount>150.5%</TotalAmount><PaymentMethodRef><FullName>Cash</FullName></PaymentMethodRef>"
        "<Memo>Zoë</Memo><Unknown>x</Unknown><DepositToAccountRef><FullName>Checking</FullName></DepositToAccountRef>"
        "<UnusedPayment>10.25</UnusedPayment><UnusedCredits>3</UnusedCredits><CreditCardTxnInfo>"
        "<CreditCardTxnInputInfo><CreditCardNumber>4111111111111111</CreditCardNumber><NameOnCard>Ann</NameOnCard>"
        "</CreditCardTxnInputInfo></CreditCardTxnInfo><AppliedToTxnRet><TxnID>I-1</TxnID><TxnType>Invoice</TxnType>"
        "<Amount>140</Amount></AppliedToTxnRet><AppliedToTxnRet><TxnID>I-2</TxnID><TxnType>Invoice</TxnType><Amount>0.25</Amount>"
        "</AppliedToTxnRet><Memo>last</Memo><UserData>mine</UserData>");
    EXPECT_EQ(payment->ObjectState(), pwObjectStateClean);
    EXPECT_EQ(payment->TxnId(), "P-1");
    EXPECT_EQ(payment->CollectionKey(), "P-1");
    EXPECT_EQ(payment->EditSequence(), "77");
    EXPECT_EQ(payment->TxnNumber(), 12);
    EXPECT_EQ(payment->Customer(), "Ann & Co");
    EXPECT_EQ(payment->ARAccount(), "Receivables CAD");
    EXPECT_EQ(payment->TxnDate(), Day(2006, 1, 3));
    // Entities are decoded on reading: the reply's R&lt;1 is stored as R<1, just as Ann &amp; Co
    // becomes Ann & Co.
    EXPECT_EQ(payment->RefNumber(), "R<1");
    // The reply says "150.5%". The percent sign is dropped and the single decimal counts as
    // tenths, which gives 150.50, or 15050 cents.
    EXPECT_EQ(payment->Total(), Cents(15050));
    EXPECT_EQ(payment->PaymentMethod(), "Cash");
    EXPECT_EQ(payment->Memo(), "last");  // a repeated element: the last one counts
    EXPECT_EQ(payment->DepositToAccount(), "Checking");
    EXPECT_EQ(payment->UnusedPayment(), Cents(1025));
    EXPECT_EQ(payment->UnusedCredit(), Cents(300));
    ASSERT_EQ(payment->AppliedToTxns()->Count(), 2);
    // Item counts from 1, so Item(2) is the second line of the reply, whose 0.25 becomes 25 cents.
    EXPECT_EQ(payment->AppliedToTxns()->Item(2)->Amount(), Cents(25));
    EXPECT_EQ(std::any_cast<std::string>(payment->UserData()), "mine");
    const std::string image = RetResponse(*payment);
    // "Card" would match any of the card element names. The payment method in the reply is "Cash"
    // so that no permitted value contains the word.
    EXPECT_EQ(image.find("Card"), std::string::npos);
    EXPECT_EQ(image.find("4111"), std::string::npos);
    // The image reads back to itself.
    auto again = std::make_shared<ReceivePayment>();
    Element element(image);
    // The image wraps the record in a response element, while FromDom wants the record itself,
    // hence the first child.
    again->FromDom(element.node().first_child());
    EXPECT_EQ(RetResponse(*again), image);
    // A second reply replaces the lines and keeps what it does not name.
    Element next("<ReceivePaymentRet><AppliedToTxnRet><TxnID>I-9</TxnID></AppliedToTxnRet></ReceivePaymentRet>");
    // FromDom can run again on a filled object. The two old lines give way to I-9 instead of
    // growing to three, and the memo, which this reply lacks, stays.
    payment->FromDom(next.node());
    EXPECT_EQ(payment->AppliedToTxns()->Count(), 1);
    EXPECT_EQ(payment->Memo(), "last");
}

// Compares the whole add request as text, so the order of the elements counts as much as their
// values. Unset RefNumber and Memo are written as empty elements, whereas an unset payment method
// or deposit account is left out.
TEST_F(PaymentTest, TheAddBodyFollowsTheFieldsSet) {
    // The start common to the cases. They name only the customer; "Receivables" comes from the
    // default receivable account that the fixture looked up.
    const std::string head = "<ReceivePaymentAddRq requestID = \"1\"><ReceivePaymentAdd><CustomerRef><FullName>Bare</FullName></CustomerRef><ARAccountRef>"
                             "<FullName>Receivables</FullName></ARAccountRef>";
    struct Case {
        const char* name;
        std::function<void(ReceivePayment&)> fill;
        std::string body;  // after the customer and the receivable account
    };
    const std::vector<Case> cases{
        {"customer only", [](ReceivePayment&) {},
         "<TxnDate>2006-01-03</TxnDate><RefNumber></RefNumber><TotalAmount>0.00</TotalAmount><Memo></Memo>"},
        {"every field and a line with a discount and a credit",
         [](ReceivePayment& p) {
             p.RefNumber("R-1");
             p.Memo("A & B");
             p.PaymentMethod("Cash");
             p.DepositToAccount("Checking");
             // The total is set before the line is added, because adding a line that takes the
             // applied amounts above the total raises an error. Here 100.00 goes against 123.45.
             p.Total(Cents(12345));
             auto line = p.AppliedToTxns()->Add("I-1", Cents(10000), Cents(200), "Freight");
             // The credit belongs to the line, so it is written inside AppliedToTxnAdd, after the
             // payment amount and before the discount.
             line->Credits()->AddCredit("CM-1", Cents(500));
         },
         "<TxnDate>2006-01-03</TxnDate><RefNumber>R-1</RefNumber><TotalAmount>123.45</TotalAmount>"
         "<PaymentMethodRef><FullName>Cash</FullName></PaymentMethodRef><Memo>A &amp; B</Memo><DepositToAccountRef>"
         "<FullName>Checking</FullName></DepositToAccountRef><AppliedToTxnAdd><TxnID>I-1</TxnID><PaymentAmount>"
         "100.00</PaymentAmount><SetCredit><CreditTxnID>CM-1</CreditTxnID><AppliedAmount>5.00</AppliedAmount>"
         "</SetCredit><DiscountAmount>2.00</DiscountAmount><DiscountAccountRef><FullName>Freight</FullName>"
         "</DiscountAccountRef></AppliedToTxnAdd>"},
        {"auto-apply leaves the lines out",
         [](ReceivePayment& p) {
             p.Total(Cents(5000));
             p.AppliedToTxns()->Add("I-1", Cents(1000));
             // The line added above stays in the object; the flag only keeps it out of the body.
             // Validate reports this combination, but AddRequest writes the body all the same.
             p.IsAutoApply(true);
         },
         "<TxnDate>2006-01-03</TxnDate><RefNumber></RefNumber><TotalAmount>50.00</TotalAmount><Memo></Memo>"
         "<IsAutoApply>true</IsAutoApply>"},
        {"no date", [](ReceivePayment& p) { p.TxnDate(ModConvertDtypes::NullDate()); },
         "<TxnDate>None</TxnDate><RefNumber></RefNumber><TotalAmount>0.00</TotalAmount><Memo></Memo>"},
    };
    for (const auto& c : cases) {
        // A fixed date keeps the expected text the same on any day. A null date passed here would
        // become today, which is why the "no date" case clears it on the finished payment.
        auto payment = payments().Add("Bare", "", Day(2006, 1, 3));
        c.fill(*payment);
        EXPECT_EQ(AddRequest(*payment), head + c.body + "</ReceivePaymentAdd></ReceivePaymentAddRq>") << c.name;
    }
}

// Runs Validate on new payments and compares the errors as number|source|text, in the order they
// are reported. The first case shows that a payment with a customer but no receivable account,
// total or lines is valid.
TEST_F(PaymentTest, ValidationReportsEveryProblemInOrder) {
    struct Case {
        const char* name;
        std::function<void(ReceivePayment&)> fill;
        std::vector<std::string> errors;
    };
    const std::vector<Case> cases{
        {"valid", [](ReceivePayment& p) { p.Customer("Bare"); }, {}},
        {"no customer, a bank account as receivable",
         [](ReceivePayment& p) { p.ARAccount("Checking"); },
         {"800407E9|Customer|Customer is required for this type of transaction",
          "800407E4|ARAccount|Account type must be Accounts Receivable"}},
        {"auto-apply with a line",
         [](ReceivePayment& p) {
             p.Customer("Bare");
             // The total equals the line's 1.00, so the applied amount is within bounds and the
             // flag alone causes the error.
             p.Total(Cents(100));
             p.AppliedToTxns()->Add("I-1", Cents(100));
             p.IsAutoApply(true);
         },
         {"800407EB|IsAutoApply|Cannot specify transactions to apply ReceivePayments to when IsAutoApply is True"}},
        {"one TxnID twice, at 1 and 3",
         [](ReceivePayment& p) {
             p.Customer("Bare");
             p.Total(Cents(300));
             // The four lines come to 2.00 of the 3.00 total, so only the duplicate is reported.
             // The error names 3, the position of the repeat and not of the first I-1. The empty
             // TxnID adds no error.
             for (const char* id : {"I-1", "I-2", "I-1", ""}) p.AppliedToTxns()->Add(id, Cents(50));
         },
         {"800407EE|3|Cannot apply more than one payment to the same TxnID in a ReceivePayment.Add call"}},
        {"applied above the total after the total was lowered",
         [](ReceivePayment& p) {
             p.Customer("Bare");
             p.Total(Cents(300));
             p.AppliedToTxns()->Add("I-1", Cents(200));
             // Lowering the total below the 2.00 already applied raises nothing here, so Validate
             // is what catches it. With a total of 1.00 from the start, adding the line would have
             // been refused at once.
             p.Total(Cents(100));
         },
         {"800407EF|Total|Total AppliedTos payment amount cannot exceed ReceivePayment.Total"}},
    };
    for (const auto& c : cases) {
        // Built directly and not through the collection's Add, so neither the customer nor the
        // default receivable account is filled in beforehand.
        auto payment = std::make_shared<ReceivePayment>();
        c.fill(*payment);
        EXPECT_EQ(payment->Validate(), c.errors.empty()) << c.name;
        EXPECT_EQ(ErrorLines(*payment->Errors()), c.errors) << c.name;
    }
    // A saved payment is not checked; a new one whose receivable account no longer exists is refused.
    auto gone = ReadPayment("<ARAccountRef><FullName>Closed</FullName></ARAccountRef>");
    EXPECT_TRUE(gone->Validate());
    // The same object becomes subject to the checks once it counts as new. The state must change
    // before the customer is set, since a clean payment refuses that field.
    gone->SetObjectState(pwObjectStateNew);
    gone->Customer("Bare");
    // Validate looks up the account "Closed", and this reply answers that lookup with nothing
    // found.
    QueueNotFound("AccountQueryRs");
    EXPECT_FALSE(gone->Validate());
    EXPECT_EQ(ErrorLines(*gone->Errors()), std::vector<std::string>{"800407E3|ARAccount|Invalid account specified"});
}

// Each case calls setters on a freshly read payment and compares the error raised, the state and,
// after a refusal, the whole image.
TEST_F(PaymentTest, ASavedPaymentRefusesItsFieldsAndTakesTotalAndAutoApply) {
    struct Case {
        const char* name;
        std::function<void(ReceivePayment&)> let;
        std::uint32_t refusal;  // 0: stored
        const char* source;
    };
    // The cases show the order of the checks. A known name reaches the gate and is refused with
    // 0x800403EA, while an unknown one fails its lookup first, with the lookup's own number and
    // the source "Plimbex:ReceivePayment". An empty reference passes both without an error.
    const std::vector<Case> cases{
        {"Memo", [](ReceivePayment& p) { p.Memo("x"); }, 0x800403EA, "ReceivePayment"},
        {"RefNumber", [](ReceivePayment& p) { p.RefNumber("x"); }, 0x800403EA, "ReceivePayment"},
        {"TxnDate", [](ReceivePayment& p) { p.TxnDate(Day(2007, 1, 1)); }, 0x800403EA, "ReceivePayment"},
        {"Customer", [](ReceivePayment& p) { p.Customer("Bare"); }, 0x800403EA, "ReceivePayment"},
        {"ARAccount", [](ReceivePayment& p) { p.ARAccount("Receivables"); }, 0x800403EA, "ReceivePayment"},
        {"DepositToAccount", [](ReceivePayment& p) { p.DepositToAccount("Checking"); }, 0x800403EA, "ReceivePayment"},
        {"PaymentMethod", [](ReceivePayment& p) { p.PaymentMethod("Cash"); }, 0x800403EA, "ReceivePayment"},
        {"Total", [](ReceivePayment& p) { p.Total(Cents(1)); }, 0, ""},
        {"IsAutoApply", [](ReceivePayment& p) { p.IsAutoApply(true); }, 0, ""},
        {"an empty reference", [](ReceivePayment& p) { p.Customer(""); p.ARAccount(""); p.PaymentMethod(""); }, 0, ""},
        {"an unknown customer",
         [this](ReceivePayment& p) {
             QueueNotFound("CustomerQueryRs");
             p.Customer("Nobody");
         },
         0x800407E2, "Plimbex:ReceivePayment"},
        {"an unknown account",
         [this](ReceivePayment& p) {
             QueueNotFound("AccountQueryRs");
             p.DepositToAccount("Nowhere");
         },
         0x800407E3, "Plimbex:ReceivePayment"},
        {"an unknown payment method",
         [this](ReceivePayment& p) {
             QueueNotFound("PaymentMethodQueryRq");
             p.PaymentMethod("Barter");
         },
         0x800407EC, "Plimbex:ReceivePayment"},
    };
    const std::string before = "<Memo>kept</Memo><CustomerRef><FullName>Ann &amp; Co</FullName></CustomerRef>";
    for (const auto& c : cases) {
        auto payment = ReadPayment(before);
        const std::string image = RetResponse(*payment);
        // RaisedBy yields number 0 and an empty source when nothing is raised, which is what the
        // accepted cases expect.
        const Raised raised = RaisedBy([&] { c.let(*payment); });
        EXPECT_EQ(raised.number, c.refusal == 0 ? 0 : comNumber(c.refusal)) << c.name;
        EXPECT_EQ(raised.source, c.source) << c.name;
        // This holds for the accepted setters too: a new Total or IsAutoApply does not mark the
        // saved payment as changed.
        EXPECT_EQ(payment->ObjectState(), pwObjectStateClean) << c.name;
        if (c.refusal != 0) {
            // A refused setter must leave no trace. Accepted cases are left out because a stored
            // Total changes the image.
            EXPECT_EQ(RetResponse(*payment), image) << c.name;
        }
    }
    auto payment = ReadPayment(before);
    const Raised modify = RaisedBy([&] { ModRequest(*payment); });
    EXPECT_EQ(modify.number, comNumber(0x800403EB));
    // This source has a space after the colon, unlike the "Plimbex:ReceivePayment" of the failed
    // lookups. The comparison is exact, so the two spellings must stay apart.
    EXPECT_EQ(modify.source, "Plimbex: ReceivePayment");
    EXPECT_EQ(modify.text, "ModRq not supported");
}

// Follows one payment of 100.00 through three line changes: a line with a discount, a credit with
// a new amount, and a second line that goes too far.
TEST_F(PaymentTest, ALineChangeRecomputesTheUnusedAmountsAndRefusesAnOverAppliedTotal) {
    auto payment = payments().Add("Ann & Co", "", ModConvertDtypes::NullDate(), "", "", "", Cents(10000));
    auto line = payment->AppliedToTxns()->Add("I-1", Cents(6000), Cents(500), "Freight");
    // 100.00 less the 60.00 paid and the 5.00 discount leaves 35.00.
    EXPECT_EQ(payment->UnusedPayment(), Cents(3500));
    // The credit's memo is asked for its total: 25.00 available, 10.00 used.
    line->Credits()->AddCredit("CM-1", Cents(1000));
    // Queued after AddCredit and before the new amount, because it is the change of amount that
    // sends the credit memo query.
    processor->QueueReply(Reply("<CreditMemoQueryRs requestID=\"1\" statusCode=\"0\" statusMessage=\"OK\"><CreditMemoRet>"
                                "<TxnID>CM-1</TxnID><TotalAmount>25.00</TotalAmount></CreditMemoRet></CreditMemoQueryRs>"));
    line->Amount(Cents(7000));
    // 100.00 less 70.00 paid, 5.00 discount and 10.00 credit leaves 15.00. The unused credit is
    // also 15.00, but comes from the memo: 25.00 less 10.00.
    EXPECT_EQ(payment->UnusedPayment(), Cents(1500));
    EXPECT_EQ(payment->UnusedCredit(), Cents(1500));
    EXPECT_NE(processor->LastBody().find("<TxnID>CM-1</TxnID><IncludeLineItems>true</IncludeLineItems>"),
              std::string::npos);
    // 70.00 and 30.01 make 100.01, one cent above the total even before the discount and the
    // credit are counted.
    const Raised over = RaisedBy([&] { payment->AppliedToTxns()->Add("I-2", Cents(3001)); });
    EXPECT_EQ(over.number, comNumber(0x800407EF));
    EXPECT_EQ(over.source, "Plimbex:ReceivePayment");
    EXPECT_EQ(over.text, "Total AppliedTos payment amount cannot exceed ReceivePayment.Total");
    EXPECT_EQ(payment->AppliedToTxns()->Count(), 2);  // the line stays; Validate will not let it go out
    // The refused line leaves the unused amount as it was after the last good recomputation.
    EXPECT_EQ(payment->UnusedPayment(), Cents(1500));
    EXPECT_FALSE(payment->Validate());
}

}  // namespace
}  // namespace plimbex::test
