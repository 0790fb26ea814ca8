// The received payments collection: its element orders with and without card fields kept out,
// its Add, and QvLink's road from a new payment to its commit.
#include "plimbex/core/ComError.h"
#include "plimbex/core/pxErrors.h"
#include "plimbex/payments/tests/PaymentsTestSupport.h"

namespace plimbex::test {
namespace {

std::string PaymentQuery(const std::string& body) { return "<ReceivePaymentQueryRq>" + body + "</ReceivePaymentQueryRq>"; }

// With empty records this is a successful answer that holds no payments, enough for tests that
// look only at the request.
std::string PaymentReply(const std::string& records) {
    return Reply("<ReceivePaymentQueryRs requestID=\"1\" statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"OK\">" +
                 records + "</ReceivePaymentQueryRs>");
}

// Runs the query methods against one list of expected bodies. The texts are compared whole, so an
// element that moves within a request fails the test even if nothing is missing.
TEST_F(PaymentTest, EachQueryWritesThePaymentsOwnOrder) {
    UseSession("4.0");
    // With this flag set the query names the elements it wants back, and the list below has no
    // card element in it. The data extension flag is what adds OwnerID.
    payments().ExcludeCCRetFields = true;
    payments().IncludeDataExtensions(true);
    std::string ret;
    for (const char* element : {"TxnID", "TimeCreated", "TimeModified", "EditSequence", "CustomerRef", "ARAccountRef",
                                "TxnDate", "RefNumber", "TotalAmount", "PaymentMethodRef", "Memo",
                                "DepositToAccountRef", "UnusedPayment", "UnusedCredits"})
        ret += std::string("<IncludeRetElement>") + element + "</IncludeRetElement>";
    const std::string lines = "<IncludeLineItems>true</IncludeLineItems>";
    const std::string paid = "<PaidStatus>PaidOnly</PaidStatus>";
    const std::string owner = "<OwnerID>0</OwnerID>";
    struct Query {
        const char* name;
        std::function<void(::ReceivePayments&)> run;
        std::string body;
    };
    // The element order differs by method and must not be unified. GetByEntity and GetByAccount
    // put the return list before the line items, GetAll puts it after them, and GetByRefNumber
    // writes the line items before the paid status. GetMultiple has no OwnerID. A null end date
    // leaves out the upper bound, and the 10 given to GetByEntity and GetByAccount does not appear
    // in their bodies.
    const std::vector<Query> queries{
        {"GetByDateMacro", [](auto& c) { c.GetByDateMacro(LastMonth); },
         "<TxnDateRangeFilter><DateMacro>LastMonth</DateMacro></TxnDateRangeFilter>" + lines + ret + owner},
        {"GetByDateSpan", [](auto& c) { c.GetByDateSpan(Day(2006, 1, 2), ModConvertDtypes::NullDate(), false, true, 5, qbPaidStatusPaidOnly); },
         "<MaxReturned>5</MaxReturned><TxnDateRangeFilter><FromTxnDate>2006-01-02</FromTxnDate></TxnDateRangeFilter>" +
             paid + lines + ret + owner},
        {"GetByEntity", [](auto& c) { c.GetByEntity(std::vector<std::string>{"Ann"}, false, true, 10, qbPaidStatusPaidOnly); },
         "<EntityFilter><FullName>Ann</FullName></EntityFilter>" + paid + ret + lines + owner},
        {"GetByAccount", [](auto& c) { c.GetByAccount(std::vector<std::string>{"Bank"}, true, true, 10); },
         "<AccountFilter><FullNameWithChildren>Bank</FullNameWithChildren></AccountFilter>" + ret + lines + owner},
        {"GetByRefNumber", [](auto& c) { c.GetByRefNumber("1", "9", true, 0, qbPaidStatusPaidOnly); },
         "<RefNumberRangeFilter><FromRefNumber>1</FromRefNumber><ToRefNumber>9</ToRefNumber></RefNumberRangeFilter>" +
             lines + paid + ret + owner},
        {"GetByRefNumberMatch", [](auto& c) { c.GetByRefNumberMatch("1", qbMatchStartsWith, true, 0, qbPaidStatusPaidOnly); },
         "<RefNumberFilter><MatchCriterion>StartsWith</MatchCriterion><RefNumber>1</RefNumber></RefNumberFilter>" +
             paid + lines + ret + owner},
        {"GetAll", [](auto& c) { c.GetAll(true, 3, qbPaidStatusPaidOnly); },
         "<MaxReturned>3</MaxReturned>" + paid + lines + ret + owner},
        {"GetMultiple", [](auto& c) { c.GetMultiple(std::vector<std::string>{"T1", "T2"}); },
         "<TxnID>T1</TxnID><TxnID>T2</TxnID>" + ret + lines},
        {"GetByTxnID", [](auto& c) { c.GetByTxnID("T1"); }, "<TxnID>T1</TxnID>" + lines + ret + owner},
        {"GetBySingleEntity", [](auto& c) { c.GetBySingleEntity("Ann", false); },
         "<EntityFilter><FullName>Ann</FullName></EntityFilter>" + lines + ret + owner},
        {"GetBySingleAccount", [](auto& c) { c.GetBySingleAccount("Bank", true); },
         "<AccountFilter><FullNameWithChildren>Bank</FullNameWithChildren></AccountFilter>" + lines + ret + owner},
    };
    for (const auto& query : queries) {
        // One empty reply per query, queued before it runs, as each method here sends a single
        // request.
        processor->QueueReply(PaymentReply(""));
        query.run(payments());
        EXPECT_EQ(processor->LastBody(), PaymentQuery(query.body)) << query.name;
    }
    // Up to qbXML 3.0 the answer cannot be narrowed.
    UseSession("3.0");
    processor->QueueReply(PaymentReply(""));
    payments().GetAll();
    EXPECT_EQ(processor->LastBody(), PaymentQuery(lines + owner));
}

// Covers three outcomes of Add: a payment with its arguments stored, a failure that leaves the
// collection as it was, and a payment without a customer, which Add accepts and Commit then holds
// back.
TEST_F(PaymentTest, AddSetsItsArgumentsAndKeepsNothingThatFails) {
    auto payment = payments().Add("Ann & Co", "R-1", ModConvertDtypes::NullDate(), "Checking", "Cash", "Thanks",
                                  Cents(5000), true);
    EXPECT_EQ(payment->Customer(), "Ann & Co");
    // The receivable account is not among the arguments; Add fills in the default one.
    EXPECT_EQ(payment->ARAccount(), "Receivables");
    // A null date given to Add turns into today's date. Setting a null date on the payment
    // afterwards keeps it empty.
    EXPECT_EQ(payment->TxnDate(), qv::DateValue::today());
    EXPECT_EQ(payment->DepositToAccount(), "Checking");
    EXPECT_EQ(payment->PaymentMethod(), "Cash");
    EXPECT_EQ(payment->Memo(), "Thanks");
    EXPECT_EQ(payment->Total(), Cents(5000));
    EXPECT_EQ(payments().Item(1), payment);
    // "Barter" has to be looked up, and the lookup finds nothing. The count of 1 below shows that
    // the half-filled payment did not stay in the collection.
    QueueNotFound("PaymentMethodQueryRq");
    EXPECT_EQ(RaisedBy([&] { payments().Add("Bare", "", Day(2006, 1, 3), "", "Barter"); }).number,
              comNumber(0x800407EC));
    EXPECT_EQ(payments().Count(), 1);
    ::ReceivePayments own;
    const Raised notMaster = RaisedBy([&] { own.Add("Bare"); });
    EXPECT_EQ(notMaster.number, comNumber(0x800403FD));
    EXPECT_EQ(notMaster.source, "ReceivePayment");
    EXPECT_EQ(own.Count(), 0);
    // Without a customer the payment is not sent.
    auto nameless = payments().Add();
    // With error mode off, Commit returns 1 and records the problem instead of raising it. The
    // next test leaves the mode alone and expects the raise.
    session().errorMode = false;
    processor->requests.clear();
    EXPECT_EQ(payments().Commit(nameless), 1);
    EXPECT_TRUE(processor->requests.empty());
    // The 2 is the position of the nameless payment: the first payment holds 1, and the failed
    // "Barter" payment took no place.
    EXPECT_EQ(ErrorLines(*payments().Errors()),
              std::vector<std::string>{"800403F3|2|Indicated object failed validation.  Check object's errors for details."});
}

// QvLink applies a claim's payment to the invoice made for the claim.
TEST_F(PaymentTest, QvLinksPaymentRoadCommitsOnePaymentAndReportsARefusal) {
    // Builds, commits and checks the same payment for a given answer, then hands back the payment
    // and whatever Commit raised. Clearing the collection first makes the payment Item(1) on both
    // runs.
    auto road = [&](const std::string& answer) {
        payments().Clear();
        auto payment = payments().Add("Ann & Co");
        payment->RefNumber("CHK 1001");
        payment->TxnDate(Day(2006, 1, 9));
        payment->Memo("Claim 42 <paid>");
        payment->ARAccount("Receivables");
        // The total comes before the line, whose 75.00 and 5.00 discount then use up the 80.00
        // exactly.
        payment->Total(Cents(8000));
        payment->IsAutoApply(false);
        // The line starts without an amount and gets its amount, discount and discount account one
        // by one; the finished request must look as if they had been given together.
        auto line = payment->AppliedToTxns()->Add("INV-7");
        line->Amount(Cents(7500));
        line->DiscountAmount(Cents(500));
        line->DiscountAccount("Freight");
        processor->QueueReply(Reply(answer));
        // Cleared after the payment is built, so that LastBody can only come from Commit.
        processor->requests.clear();
        const Raised raised = RaisedBy([&] { payments().Commit(payment); });
        EXPECT_EQ(processor->LastBody(),
                  "<ReceivePaymentAddRq requestID = \"1\"><ReceivePaymentAdd><CustomerRef><FullName>Ann &amp; Co"
                  "</FullName></CustomerRef><ARAccountRef><FullName>Receivables</FullName></ARAccountRef><TxnDate>"
                  "2006-01-09</TxnDate><RefNumber>CHK 1001</RefNumber><TotalAmount>80.00</TotalAmount><Memo>Claim 42 "
                  "&lt;paid&gt;</Memo><AppliedToTxnAdd><TxnID>INV-7</TxnID><PaymentAmount>75.00</PaymentAmount>"
                  "<DiscountAmount>5.00</DiscountAmount><DiscountAccountRef><FullName>Freight</FullName>"
                  "</DiscountAccountRef></AppliedToTxnAdd></ReceivePaymentAdd></ReceivePaymentAddRq>");
        return std::pair{payment, raised};
    };
    // The answer supplies the TxnID and turns the payment from new to clean.
    auto [saved, none] = road("<ReceivePaymentAddRs requestID=\"1\" statusCode=\"0\" statusSeverity=\"Info\" "
                              "statusMessage=\"OK\"><ReceivePaymentRet><TxnID>RP-1</TxnID><EditSequence>1</EditSequence>"
                              "<AppliedToTxnRet><TxnID>INV-7</TxnID><TxnType>Invoice</TxnType><Amount>75.00</Amount>"
                              "</AppliedToTxnRet><UnusedPayment>0</UnusedPayment></ReceivePaymentRet>"
                              "</ReceivePaymentAddRs>");
    EXPECT_EQ(none.number, 0);
    EXPECT_EQ(saved->TxnId(), "RP-1");
    EXPECT_EQ(saved->ObjectState(), pwObjectStateClean);
    EXPECT_EQ(saved->UnusedPayment(), Cents(0));
    EXPECT_EQ(payments().Errors()->Count(), 0);

    auto [refused, raised] = road("<ReceivePaymentAddRs requestID=\"1\" statusCode=\"3120\" statusSeverity=\"Error\" "
                                  "statusMessage=\"Object &quot;INV-7&quot; is closed\"/>");
    // A refusal is reported at three levels: the raised error, an entry in the collection's errors
    // that points to the object, and the object's own error with the server's message.
    EXPECT_EQ(raised.number, comNumber(0x800403FF));
    EXPECT_EQ(raised.source, "ReceivePayment");
    // The refused payment stays new and remains in the collection as Item(1), with its errors
    // attached.
    EXPECT_EQ(refused->ObjectState(), pwObjectStateNew);
    EXPECT_EQ(ErrorLines(*payments().Errors()),
              std::vector<std::string>{"800403FA||Indicated object failed commit.  Check object's errors for details."});
    // The message arrives with &quot; entities and is stored with plain quotes, after the prefix
    // "QuickBooks: ".
    EXPECT_EQ(ErrorLines(*payments().Item(1)->Errors()),
              std::vector<std::string>{"800403E9|QuickBooks: |Object \"INV-7\" is closed"});
}

// A fetched payment is kept under its TxnID, so the second GetByTxnID returns the same object from
// the collection.
TEST_F(PaymentTest, AFetchedPaymentIsFoundAgainWithoutAQuery) {
    processor->QueueReply(PaymentReply("<ReceivePaymentRet><TxnID>RP-5</TxnID></ReceivePaymentRet>"));
    auto fetched = payments().GetByTxnID("RP-5");
    ASSERT_NE(fetched, nullptr);
    EXPECT_EQ(fetched->CollectionKey(), "RP-5");
    // The request count is taken after the first fetch; if it has not grown after the second one,
    // no query was sent.
    const auto sent = processor->requests.size();
    EXPECT_EQ(payments().GetByTxnID("RP-5"), fetched);
    EXPECT_EQ(processor->requests.size(), sent);
    processor->QueueReply(StatusReply("TxnDelRs", "0", "OK"));
    // Delete takes the TxnID, and once the reply reports success the payment is gone from the
    // collection too.
    payments().Delete("RP-5");
    EXPECT_EQ(processor->LastBody(),
              "<TxnDelRq requestID = \"1\"><TxnDelType>ReceivePayment</TxnDelType><TxnID>RP-5</TxnID></TxnDelRq>");
    EXPECT_EQ(payments().Count(), 0);
}

}  // namespace
}  // namespace plimbex::test
