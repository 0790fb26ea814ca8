// The bill payments collection: a pass per kind for every query, the kind-named add and delete
// requests, the raised array errors, and the vendor's prepared payment reaching the collection
// through the core's link.
#include "plimbex/core/QBConnection.h"
#include "plimbex/lists/Vendor.h"
#include "plimbex/payments/BillPayments.h"
#include "plimbex/payments/tests/PaymentsTestSupport.h"

namespace plimbex::test {
namespace {

// The kind goes into the element name, so KindReply("Check", ...) answers a
// BillPaymentCheckQueryRq and nothing else about the text changes. A nonzero code alone marks a
// refusal: the severity stays Info, and the message "M" is what later shows up in the error lines.
std::string KindReply(const std::string& kind, const std::string& records, const std::string& code = "0") {
    return Reply("<BillPayment" + kind + "QueryRs requestID=\"1\" statusCode=\"" + code +
                 "\" statusSeverity=\"Info\" statusMessage=\"M\">" + records + "</BillPayment" + kind + "QueryRs>");
}

// The record tag is the check one even when this text is put into a card reply. A payment that
// then reports the credit card method must have got it from the pass that fetched it, not from its
// own tag.
std::string PaymentRet(const std::string& id) {
    return "<BillPaymentCheckRet><TxnID>" + id + "</TxnID><EditSequence>1</EditSequence></BillPaymentCheckRet>";
}

// Works on the collection held by the session's company, the one a commit is allowed on. Replies
// are taken in the order they were queued, so a test queues them in the order its calls will send
// requests.
class BillPaymentsTest : public PaymentTest {
protected:
    ::BillPayments& bills() { return *session().company->BillPayments(); }
    // The last two requests: the check pass, then the card pass.
    std::pair<std::string, std::string> Passes() const {
        // At least two requests must have been sent; with fewer, the index size() - 2 wraps round.
        const auto& sent = processor->requests;
        // Cuts the envelope away, keeping the text from the first BillPayment tag up to the
        // closing message element, so the comparison covers the whole query. If the opening tag is
        // absent, find gives npos and substr throws.
        auto body = [](const std::string& request) {
            const auto open = request.find("<BillPayment");
            const auto close = request.find("</QBXMLMsgsRq>");
            return request.substr(open, close - open);
        };
        return {body(sent[sent.size() - 2]), body(sent.back())};
    }
    // One GetAll uses two replies, so both are queued before it, check first. An empty string
    // stands for a pass that succeeds without records. Whatever the collection held before is
    // replaced.
    void Load(const std::string& checks, const std::string& cards) {
        processor->QueueReply(KindReply("Check", checks));
        processor->QueueReply(KindReply("CreditCard", cards));
        bills().GetAll();
    }
};

TEST_F(BillPaymentsTest, EveryQueryAsksForChecksThenForCardPayments) {
    // The two optional elements do not have one fixed order: GetByRefNumber writes the line items
    // before the paid status, GetByRefNumberMatch the other way round. The table below therefore
    // joins them case by case.
    const std::string lines = "<IncludeLineItems>true</IncludeLineItems>";
    const std::string paid = "<PaidStatus>NotPaidOnly</PaidStatus>";
    // The name is more than a label for failures: the loop also reads from it which return value
    // to expect.
    struct Query {
        const char* name;
        std::function<std::int32_t(::BillPayments&)> run;
        std::string body;
    };
    // A maximum of 0 writes no MaxReturned. An empty upper reference number is still sent, as an
    // empty ToRefNumber. Text is escaped on the way out: "&" becomes &amp;amp; and the ë of Zoë,
    // code point 235, becomes a numeric reference. Names go into FullName, or into
    // FullNameWithChildren when children are asked for.
    const std::vector<Query> queries{
        {"GetByDateMacro", [](auto& c) { return c.GetByDateMacro(ThisWeekToDate, true, 10); },
         "<MaxReturned>10</MaxReturned><TxnDateRangeFilter><DateMacro>ThisWeekToDate</DateMacro></TxnDateRangeFilter>" +
             lines},
        {"GetByDateSpan", [](auto& c) { return c.GetByDateSpan(Day(2006, 1, 2), Day(2006, 1, 9), false, false, 0, qbPaidStatusNotPaidOnly); },
         "<TxnDateRangeFilter><FromTxnDate>2006-01-02</FromTxnDate><ToTxnDate>2006-01-09</ToTxnDate>"
         "</TxnDateRangeFilter>" + paid},
        {"GetByEntity", [](auto& c) { return c.GetByEntity(std::vector<std::string>{"A & B", "C"}, false, true, 10); },
         "<EntityFilter><FullName>A &amp; B</FullName><FullName>C</FullName></EntityFilter>" + lines},
        {"GetByAccount", [](auto& c) { return c.GetByAccount(std::vector<std::string>{"Bank"}, true, false, 0, qbPaidStatusNotPaidOnly); },
         "<AccountFilter><FullNameWithChildren>Bank</FullNameWithChildren></AccountFilter>" + paid},
        {"GetByRefNumber", [](auto& c) { return c.GetByRefNumber("1", "", true, 0, qbPaidStatusNotPaidOnly); },
         "<RefNumberRangeFilter><FromRefNumber>1</FromRefNumber><ToRefNumber></ToRefNumber></RefNumberRangeFilter>" +
             lines + paid},
        {"GetByRefNumberMatch", [](auto& c) { return c.GetByRefNumberMatch("9", qbMatchContains, true, 0, qbPaidStatusNotPaidOnly); },
         "<RefNumberFilter><MatchCriterion>Contains</MatchCriterion><RefNumber>9</RefNumber></RefNumberFilter>" + paid +
             lines},
        {"GetAll", [](auto& c) { return c.GetAll(true, 10); }, "<MaxReturned>10</MaxReturned>" + lines},
        {"GetBySingleEntity", [](auto& c) { return c.GetBySingleEntity("Zoë", true, false); },
         "<EntityFilter><FullNameWithChildren>Zo&#235;</FullNameWithChildren></EntityFilter>"},
        {"GetBySingleAccount", [](auto& c) { return c.GetBySingleAccount("Bank", false); },
         "<AccountFilter><FullName>Bank</FullName></AccountFilter>" + lines},
    };
    // The queries share one collection, so the count of 1 after each run also shows that a query
    // replaces the earlier result; appending would give 2 on the second run.
    for (const auto& query : queries) {
        processor->QueueReply(KindReply("Check", PaymentRet("C-1")));
        processor->QueueReply(KindReply("CreditCard", ""));
        const std::int32_t result = query.run(bills());
        const std::string name = query.name;
        // The two GetBySingle queries return 0 even though they load the payment, as the count on
        // the next line shows. The others return the number loaded.
        EXPECT_EQ(result, name.find("Single") == std::string::npos ? 1 : 0) << name;
        EXPECT_EQ(bills().Count(), 1) << name;
        const auto [check, card] = Passes();
        // Both passes carry the same filter text; just the element around it names the kind.
        EXPECT_EQ(check, "<BillPaymentCheckQueryRq>" + query.body + "</BillPaymentCheckQueryRq>") << name;
        EXPECT_EQ(card, "<BillPaymentCreditCardQueryRq>" + query.body + "</BillPaymentCreditCardQueryRq>") << name;
    }
}

// Two checks and one card payment give 3. The payment added beforehand and not committed is gone,
// otherwise the count would be 4.
TEST_F(BillPaymentsTest, AQueryHoldsBothKindsChecksFirstAndDropsWhatWasAdded) {
    bills().Add("Supply Co");
    Load(PaymentRet("C-1") + PaymentRet("C-2"), PaymentRet("K-1"));
    ASSERT_EQ(bills().Count(), 3);
    // Positions start at 1 and follow the passes: C-1 and C-2 from the check pass, then K-1 from
    // the card pass.
    EXPECT_EQ(bills().Item(1)->PaymentMethod(), qbBillPaymentMethodCheck);
    EXPECT_EQ(bills().Item(2)->TxnId(), "C-2");
    EXPECT_EQ(bills().Item(3)->PaymentMethod(), qbBillPaymentMethodCreditCard);
    // Payments loaded by a query are held by position, not under their TxnID, so a lookup by that
    // key finds nothing although C-1 is the first member.
    EXPECT_FALSE(bills().ItemExists("C-1"));
    // A refused pass is told and adds nothing.
    processor->QueueReply(KindReply("Check", "", "3200"));
    processor->QueueReply(KindReply("CreditCard", PaymentRet("K-1")));
    // The refusal of the check pass neither raises nor stops the card pass, whose single record
    // makes the result 1.
    EXPECT_EQ(bills().GetAll(), 1);
    // The status code appears as eight hexadecimal digits, 3200 being C80, with an empty name
    // between the bars.
    EXPECT_EQ(ErrorLines(*bills().Errors()), std::vector<std::string>{"00000C80||M"});
}

TEST_F(BillPaymentsTest, BadNameListsAreRaisedBeforeAnythingIsSent) {
    Load(PaymentRet("C-1"), "");
    // Drops the two requests made by Load, so the check for emptiness at the end covers just the
    // refused calls.
    processor->requests.clear();
    // No array at all counts as an empty one. The raised source is Plimbex, while the entry in the
    // error list names the method.
    const Raised empty = RaisedBy([&] { bills().GetByEntity(std::nullopt, false); });
    EXPECT_EQ(empty.number, comNumber(0x800403FB));
    EXPECT_EQ(empty.source, "Plimbex");
    EXPECT_EQ(ErrorLines(*bills().Errors()),
              std::vector<std::string>{"800403FB|GetByEntity|Empty array passed to GetBy... call"});
    // Two names are accepted without children, as the GetByEntity case above shows, and refused
    // with them. The list then holds this error alone, so the entry of the previous call was
    // cleared.
    const Raised two = RaisedBy([&] { bills().GetByAccount(std::vector<std::string>{"A", "B"}, true); });
    EXPECT_EQ(two.number, comNumber(0x80040640));
    EXPECT_EQ(ErrorLines(*bills().Errors()),
              std::vector<std::string>{"80040640|BillPayment|If WithChildren is specified only one name is allowed"});
    // The cast gets a paid status of 7 past the type, which leaves the refusal to a check at run
    // time.
    const Raised paid = RaisedBy([&] {
        bills().GetByDateSpan(Day(2006, 1, 1), ModConvertDtypes::NullDate(), false, true, 0, static_cast<qbEnumPaidStatus>(7));
    });
    EXPECT_EQ(paid.number, comNumber(0x800403EF));
    EXPECT_TRUE(processor->requests.empty());
    // The payment loaded at the start is still there: arguments are checked before the old
    // contents are dropped.
    EXPECT_EQ(bills().Count(), 1);
}

TEST_F(BillPaymentsTest, FetchingByTxnIdTriesTheCheckKindThenTheCardKind) {
    Load(PaymentRet("C-1"), "");
    const auto sent = processor->requests.size();
    // C-1 came from GetAll and so has no key, yet it is found by its TxnID among the held
    // payments, and no request goes out.
    EXPECT_EQ(bills().GetByTxnID("C-1"), bills().Item(1));
    EXPECT_EQ(processor->requests.size(), sent);
    // The check pass finds nothing, which is what sends the search on to the card kind.
    processor->QueueReply(KindReply("Check", "", "500"));
    processor->QueueReply(KindReply("CreditCard", PaymentRet("K-7")));
    auto card = bills().GetByTxnID("K-7", false);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->PaymentMethod(), qbBillPaymentMethodCreditCard);
    // Unlike a payment loaded by GetAll, one fetched by its id is stored under that id.
    EXPECT_EQ(bills().Item("K-7"), card);
    // The failed check pass stays in the error list, 500 being 1F4, although the fetch as a whole
    // succeeded.
    EXPECT_EQ(ErrorLines(*bills().Errors()), std::vector<std::string>{"000001F4||M"});
    EXPECT_EQ(Passes().first, "<BillPaymentCheckQueryRq><TxnID>K-7</TxnID></BillPaymentCheckQueryRq>");
    // A case variant of a held key is held by position.
    processor->QueueReply(KindReply("Check", PaymentRet("k-7")));
    // The held K-7 does not count as a match for k-7, so a query is sent. One reply is enough,
    // because the check pass already finds it. The members are now C-1, K-7 and k-7.
    ASSERT_NE(bills().GetByTxnID("k-7"), nullptr);
    EXPECT_EQ(bills().Count(), 3);
    processor->QueueReply(KindReply("Check", "", "500"));
    processor->QueueReply(KindReply("CreditCard", "", "500"));
    // When neither kind has the id, the result is null and nothing is raised.
    EXPECT_EQ(bills().GetByTxnID("none"), nullptr);
}

TEST_F(BillPaymentsTest, DeleteFindsThePaymentFirstAndDeletesItAsItsKind) {
    // K-1 is not held, so Delete first has to learn its kind: two query passes come before the
    // delete, and the three replies are queued in that order.
    processor->QueueReply(KindReply("Check", "", "500"));
    processor->QueueReply(KindReply("CreditCard", PaymentRet("K-1")));
    processor->QueueReply(StatusReply("TxnDelRs", "0", "OK"));
    EXPECT_EQ(bills().Delete("K-1"), 0);
    EXPECT_EQ(processor->LastBody(),
              "<TxnDelRq requestID = \"1\"><TxnDelType>BillPaymentCreditCard</TxnDelType><TxnID>K-1</TxnID></TxnDelRq>");
    // The payment that was fetched just for its kind does not stay behind in the collection.
    EXPECT_EQ(bills().Count(), 0);
    Load(PaymentRet("C-1"), "");
    processor->QueueReply(StatusReply("TxnDelRs", "0", "OK"));
    // C-1 is held, so its kind is known and a delete reply is all that is needed. Passing false
    // keeps the member in the collection after the delete, hence the count of 1.
    bills().Delete("C-1", false);
    EXPECT_NE(processor->LastBody().find("<TxnDelType>BillPaymentCheck</TxnDelType>"), std::string::npos);
    EXPECT_EQ(bills().Count(), 1);
    processor->QueueReply(StatusReply("TxnDelRs", "3170", "In use"));
    // A refused delete raises with the text of the reply and leaves the member in place.
    const Raised refused = RaisedBy([&] { bills().Delete("C-1"); });
    EXPECT_EQ(refused.number, comNumber(0x80040402));
    EXPECT_EQ(refused.source, "BillPayment");
    EXPECT_EQ(refused.text, "In use");
    EXPECT_EQ(bills().Count(), 1);
    processor->QueueReply(KindReply("Check", "", "500"));
    processor->QueueReply(KindReply("CreditCard", "", "500"));
    // With no payment found there is no kind to delete by, so the call raises its own error rather
    // than passing on the status 500.
    const Raised missing = RaisedBy([&] { bills().Delete("X"); });
    EXPECT_EQ(missing.number, comNumber(0x80040407));
    EXPECT_EQ(missing.source, "BillPayment");
    EXPECT_EQ(missing.text, "An invalid list or txn ID was passed.");
}

TEST_F(BillPaymentsTest, ACommitSendsEachNewPaymentAsItsKind) {
    auto check = bills().Add("Supply Co", Cents(3000), Day(2006, 2, 1), "Payables", "Checking", "", false, "",
                             qbBillPaymentMethodCheck, "101");
    // The empty load throws the new check out of the collection while the test still holds it.
    // AddMember puts the same object back, and the card payment added next becomes the second
    // member.
    Load("", "");
    bills().AddMember(check);
    auto card = bills().Add("Supply Co", {}, Day(2006, 2, 1), "", "", "Visa");
    // With the error mode off, the commit returns and leaves its errors in the lists instead of
    // raising them.
    session().errorMode = false;
    // The answers come in reverse order, so each outcome has to be matched to its payment by
    // requestID and not by its place in the reply.
    processor->QueueReply(Reply("<BillPaymentCreditCardAddRs requestID=\"2\" statusCode=\"3100\" statusSeverity=\"Error\" "
                                "statusMessage=\"Taken\"/><BillPaymentCheckAddRs requestID=\"1\" statusCode=\"0\" "
                                "statusSeverity=\"Info\" statusMessage=\"OK\">" + PaymentRet("C-9") +
                                "</BillPaymentCheckAddRs>"));
    EXPECT_EQ(bills().Commit2(), 1);
    // Both payments travel in one message, numbered by their place in it. Empty accounts are left
    // out, as the card's payables account is, while an empty RefNumber or Memo is still written.
    EXPECT_EQ(processor->LastBody(),
              "<BillPaymentCheckAddRq requestID = \"1\"><BillPaymentCheckAdd><PayeeEntityRef><FullName>Supply Co"
              "</FullName></PayeeEntityRef><APAccountRef><FullName>Payables</FullName></APAccountRef><TxnDate>2006-02-01"
              "</TxnDate><BankAccountRef><FullName>Checking</FullName></BankAccountRef><RefNumber>101</RefNumber><Memo>"
              "</Memo></BillPaymentCheckAdd></BillPaymentCheckAddRq><BillPaymentCreditCardAddRq requestID = \"2\">"
              "<BillPaymentCreditCardAdd><PayeeEntityRef><FullName>Supply Co</FullName></PayeeEntityRef><TxnDate>"
              "2006-02-01</TxnDate><CreditCardAccountRef><FullName>Visa</FullName></CreditCardAccountRef><RefNumber>"
              "</RefNumber><Memo></Memo></BillPaymentCreditCardAdd></BillPaymentCreditCardAddRq>");
    EXPECT_EQ(check->TxnId(), "C-9");
    // A saved payment is moved to its new TxnID as key.
    EXPECT_EQ(check->CollectionKey(), "C-9");
    EXPECT_EQ(check->ObjectState(), pwObjectStateClean);
    // The refused card keeps its old key, and the collection's error names it by that key. The
    // reason, translated from status 3100, is in the errors of the payment itself.
    EXPECT_EQ(card->CollectionKey(), "2");
    EXPECT_EQ(ErrorLines(*bills().Errors()),
              std::vector<std::string>{"800403FA|2|Indicated object failed commit.  Check object's errors for details."});
    EXPECT_EQ(ErrorLines(*card->Errors()), std::vector<std::string>{"800403F9|Name|Name specified already exists on file"});
    ::BillPayments own;
    // A collection created on its own, outside the session's company, raises when it is asked to
    // commit.
    EXPECT_EQ(RaisedBy([&] { own.Commit2(); }).source, "BillPayment");
}

TEST_F(BillPaymentsTest, AVendorsPaymentReachesTheMasterCollectionThroughTheLink) {
    auto vendor = std::make_shared<::Vendor>();
    vendor->SetName("Supply Co");
    // The first call creates the payment with the vendor's name as payee. Later calls return the
    // same object until it is posted.
    auto payment = vendor->Payment();
    EXPECT_EQ(payment->Payee(), "Supply Co");
    EXPECT_EQ(vendor->Payment(), payment);
    vendor->AddPaymentForPosting();
    EXPECT_EQ(bills().Count(), 1);
    // Posting hands over the object itself, not a copy, so changes made through the old pointer
    // would still reach the posted payment.
    EXPECT_EQ(bills().Item(1), payment);
    // After posting, the vendor starts a new payment, which keeps the posted one from being
    // altered by accident.
    EXPECT_NE(vendor->Payment(), payment);
    ::Vendor unknown;
    unknown.SetName("Nobody");
    // The payee's name is looked up by an entity query; this reply makes that lookup fail.
    QueueNotFound("EntityQueryRs");
    const Raised raised = RaisedBy([&] { unknown.Payment(); });
    EXPECT_EQ(raised.number, comNumber(0x800407DA));
    EXPECT_EQ(raised.source, "Plimbex:BillPayment");
    // The failed call left no payment behind, so there is nothing to post: the result is 0 and the
    // collection does not grow.
    EXPECT_EQ(unknown.AddPaymentForPosting(), 0);
    EXPECT_EQ(bills().Count(), 1);
}

TEST_F(BillPaymentsTest, TheFormOfASavedBillPaymentIsChosenByItsKind) {
    QBConnection connection;
    // The caller gives just a general type and an id, so the payment is fetched first, check kind
    // before card kind, to find which form to name in the display request.
    processor->QueueReply(KindReply("Check", "", "500"));
    processor->QueueReply(KindReply("CreditCard", PaymentRet("K-1")));
    processor->QueueReply(StatusReply("TxnDisplayModRs", "0", "OK"));
    EXPECT_EQ(connection.DisplayQBForm(pwObjectTypeBillPayment, "K-1"), 0);
    EXPECT_EQ(processor->LastBody(),
              "<TxnDisplayModRq><TxnDisplayModType>BillPaymentCreditCard</TxnDisplayModType><TxnID>K-1</TxnID>"
              "</TxnDisplayModRq>");
    processor->QueueReply(KindReply("Check", "", "500"));
    processor->QueueReply(KindReply("CreditCard", "", "500"));
    // An id unknown to both kinds raises the same number as deleting a missing payment.
    EXPECT_EQ(RaisedBy([&] { connection.DisplayQBForm(pwObjectTypeBillPayment, "X"); }).number,
              comNumber(0x80040407));
}

}  // namespace
}  // namespace plimbex::test
