// The sales-tax payment check and its collection on the scripted processor: a reply read into
// fields and lines, the reload of a check read without lines, the lets refused once read, the
// amount in words, and the collection's queries and members.
#include "plimbex/core/pxErrors.h"
#include "plimbex/payments/SalesTaxPaymentChecks.h"
#include "plimbex/payments/tests/PaymentsTestSupport.h"

namespace plimbex::test {
namespace {

class SalesTaxChecksTest : public PaymentsTest {
public:
    ::SalesTaxPaymentChecks& Checks() { return *session().company->SalesTaxPaymentChecks(); }
    // Passing an empty string for lines gives a check that arrives without line elements, the
    // state in which a later call to Lines sends a query. The fixed values are the ones the tests
    // below expect back, such as memo Q2 and reference number 5001.
    static std::string Ret(const std::string& txnId, const std::string& lines) {
        return "<SalesTaxPaymentCheckRet><TxnID>" + txnId + "</TxnID><EditSequence>4</EditSequence><TxnDate>2006-07-01"
               "</TxnDate><BankAccountRef><FullName>Checking</FullName></BankAccountRef><PayeeEntityRef><FullName>"
               "State Board</FullName></PayeeEntityRef><RefNumber>5001</RefNumber><Memo>Q2</Memo><Amount>1234.56"
               "</Amount><Address><Addr1>1 Capitol Way</Addr1></Address><IsToBePrinted>true</IsToBePrinted>" +
               lines + "</SalesTaxPaymentCheckRet>";
    }
    // Each line is 1.00 whatever the check's amount. Two lines against a check of 1234.56 still
    // pass Validate, so the sum of the lines is not part of validation.
    static std::string Line(const std::string& id, const std::string& item) {
        return "<SalesTaxPaymentCheckLineRet><TxnLineID>" + id + "</TxnLineID><ItemSalesTaxRef><FullName>" + item +
               "</FullName></ItemSalesTaxRef><Amount>1.00</Amount></SalesTaxPaymentCheckLineRet>";
    }
    // Status 0 makes this a successful reply even when records is empty, so an empty string stands
    // for a query that found nothing.
    static std::string QueryReply(const std::string& records) {
        return Reply("<SalesTaxPaymentCheckQueryRs requestID=\"1\" statusCode=\"0\" statusSeverity=\"Info\" "
                     "statusMessage=\"OK\">" + records + "</SalesTaxPaymentCheckQueryRs>");
    }
    // Wraps the expected inner elements the way LastBody returns a request, so cases need to spell
    // out just what goes inside the query element.
    static std::string Q(const std::string& body) {
        return "<SalesTaxPaymentCheckQueryRq>" + body + "</SalesTaxPaymentCheckQueryRq>";
    }
};

TEST_F(SalesTaxChecksTest, AReplyFillsTheFieldsAndItsLinesWithoutAQuery) {
    processor->QueueReply(QueryReply(Ret("T-1", Line("S-1", "State") + Line("S-2", "City"))));
    ASSERT_EQ(Checks().GetAll(), 1);
    auto check = Checks().Item(1);
    EXPECT_EQ(check->TxnId(), "T-1");
    // The key stays empty after a read: the TxnID is not used as the key, which is why these
    // checks are found by position.
    EXPECT_EQ(check->CollectionKey(), "");
    EXPECT_EQ(check->EditSequence(), "4");
    EXPECT_EQ(check->TxnDate(), InvoiceTest::Day(2006, 7, 1));
    EXPECT_EQ(check->Account(), "Checking");
    EXPECT_EQ(check->PayeeEntity(), "State Board");
    EXPECT_EQ(check->RefNumber(), "5001");
    EXPECT_EQ(check->Memo(), "Q2");
    EXPECT_EQ(check->Amount(), Cents(123456));
    EXPECT_EQ(check->Address()->Line1(), "1 Capitol Way");
    EXPECT_TRUE(check->IsToBePrinted());
    EXPECT_EQ(check->ObjectState(), pwObjectStateClean);
    // Taken before the first touch of Lines, because that call is the one that could query. An
    // equal count afterwards shows that the lines came from the first reply.
    const auto sent = processor->requests.size();
    ASSERT_EQ(check->Lines()->Count(), 2);
    EXPECT_EQ(check->Lines()->Item(2)->SalesTaxItem(), "City");
    EXPECT_EQ(processor->requests.size(), sent);
    EXPECT_TRUE(check->Validate());
    // One entry in the check's own error list is enough to turn a passing Validate into a failing
    // one.
    check->Errors()->Add(1, "x", "y");
    EXPECT_FALSE(check->Validate());
}

TEST_F(SalesTaxChecksTest, ACheckReadWithoutLinesIsReadAgainWithThemUntilTheyCome) {
    processor->QueueReply(QueryReply(Ret("T-1", "")));
    Checks().GetAll(false);
    auto check = Checks().Item(1);
    // A reply has to be queued before each call to Lines that is expected to query. This one
    // brings the check back still without lines, so the count is 0 and the check remains open to
    // another read.
    processor->QueueReply(QueryReply(Ret("T-1", "")));
    EXPECT_EQ(check->Lines()->Count(), 0);
    EXPECT_EQ(processor->LastBody(), Q("<TxnID>T-1</TxnID><IncludeLineItems>true</IncludeLineItems>"));
    // An empty result is not remembered as final: the next call asks again and now gets one line.
    // After that the lines are held, and the third call sends nothing.
    processor->QueueReply(QueryReply(Ret("T-1", Line("S-1", "State"))));
    EXPECT_EQ(check->Lines()->Count(), 1);
    const auto sent = processor->requests.size();
    EXPECT_EQ(check->Lines()->Count(), 1);
    EXPECT_EQ(processor->requests.size(), sent);
    // The two reloads refresh the same check in place; they do not add members to the collection.
    EXPECT_EQ(Checks().Count(), 1);
}

// One row per property. The let function assigns a value and shown turns the property into text,
// so that dates, amounts and flags can all be compared as strings.
struct SalesTaxPaymentChecksLetCase {
    const char* name;
    std::function<void(SalesTaxPaymentCheck&)> let;
    std::function<std::string(SalesTaxPaymentCheck&)> shown;
    const char* stored;  // what a New check shows afterwards
    const char* read;    // what a read check keeps
};

class SalesTaxCheckLets : public SalesTaxChecksTest, public ::testing::WithParamInterface<SalesTaxPaymentChecksLetCase> {};

// The same assignment runs on two checks. On the New one it is stored and the state stays New; on
// the read one it raises, and both the value and the Clean state stay as they were. For Memo that
// means m on the first and Q2 on the second.
TEST_P(SalesTaxCheckLets, StoreWhileNewAndAreRefusedOnAReadCheckWithoutAQuery) {
    const SalesTaxPaymentChecksLetCase& c = GetParam();
    SalesTaxPaymentCheck fresh;
    c.let(fresh);
    EXPECT_EQ(c.shown(fresh), c.stored);
    EXPECT_EQ(fresh.ObjectState(), pwObjectStateNew);
    // Read without lines: the refusal must not read it again first.
    SalesTaxPaymentCheck read;
    Element ret(Ret("T-1", ""));
    read.FromDom(ret.node());
    const Raised raised = RaisedBy([&] { c.let(read); });
    // The error number is signed, and codes from 0x80000000 up are negative in 32 bits, so it is
    // cast to unsigned to compare with the hex form.
    EXPECT_EQ(static_cast<std::uint32_t>(raised.number), 0x800403EAu);
    EXPECT_EQ(raised.source, "SalesTaxPaymentCheck");
    EXPECT_EQ(c.shown(read), c.read);
    EXPECT_EQ(read.ObjectState(), pwObjectStateClean);
    // Covers the whole test: neither storing on the New check, nor the refusal, nor reading the
    // values back sent a request.
    EXPECT_TRUE(processor->requests.empty());
}

// The stored and read texts differ in every row, so a let that slipped through on a read check
// would show. Amounts print with four decimals, so 5 cents is 0.0500. The account and payee are
// arbitrary names, stored as given with no lookup request.
INSTANTIATE_TEST_SUITE_P(
    Fields, SalesTaxCheckLets,
    ::testing::Values(
        SalesTaxPaymentChecksLetCase{"Memo", [](auto& c) { c.Memo("m"); }, [](auto& c) { return c.Memo(); }, "m", "Q2"},
        SalesTaxPaymentChecksLetCase{"RefNumber", [](auto& c) { c.RefNumber("9"); }, [](auto& c) { return c.RefNumber(); }, "9", "5001"},
        SalesTaxPaymentChecksLetCase{"Account", [](auto& c) { c.Account("Not Looked Up"); }, [](auto& c) { return c.Account(); },
                "Not Looked Up", "Checking"},
        SalesTaxPaymentChecksLetCase{"PayeeEntity", [](auto& c) { c.PayeeEntity("Anyone"); }, [](auto& c) { return c.PayeeEntity(); },
                "Anyone", "State Board"},
        SalesTaxPaymentChecksLetCase{"Amount", [](auto& c) { c.Amount(Cents(5)); }, [](auto& c) { return c.Amount().toText(); }, "0.0500",
                "1234.5600"},
        SalesTaxPaymentChecksLetCase{"IsToBePrinted", [](auto& c) { c.IsToBePrinted(false); },
                [](auto& c) { return std::string(c.IsToBePrinted() ? "yes" : "no"); }, "no", "yes"},
        SalesTaxPaymentChecksLetCase{"TxnDate", [](auto& c) { c.TxnDate(InvoiceTest::Day(2001, 2, 3)); },
                [](auto& c) { return ModConvertDtypes::DateToStr(c.TxnDate()); }, "2001-02-03", "2006-07-01"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SalesTaxChecksTest, NothingIsWrittenAndTheModifyIsRefused) {
    SalesTaxPaymentCheck check;
    // An add request can be built, but it carries no fields. The comparison is exact, including
    // the spaces around the equals sign of requestID.
    EXPECT_EQ(AddRequest(check), "<SalesTaxPaymentCheckAddRq requestID = \"1\"><SalesTaxPaymentCheckAdd>"
                                 "</SalesTaxPaymentCheckAdd></SalesTaxPaymentCheckAddRq>");
    // The modify request raises instead of returning an empty element. Its source has the
    // program's name in front, unlike the refused lets, whose source is the bare class name.
    const Raised raised = RaisedBy([&] { ModRequest(check); });
    EXPECT_EQ(raised.source, "Plimbex: SalesTaxPaymentCheck");
    EXPECT_EQ(raised.text, "ModRq not supported");
    check.CollectionKey("mine");
    EXPECT_EQ(check.CollectionKey(), "mine");
}

struct WordsCase {
    std::int64_t raw;   // ten-thousandths
    const char* words;  // "" for error 5
};

class SalesTaxCheckWords : public SalesTaxChecksTest, public ::testing::WithParamInterface<WordsCase> {};

// An empty words text selects the error branch. There the message must state the largest amount
// that can be spelled, 2,099,999,999.99.
TEST_P(SalesTaxCheckWords, SpellTheAmountThroughTheChecksWords) {
    SalesTaxPaymentCheck check;
    check.Amount(qv::Currency::fromRaw(GetParam().raw));
    if (*GetParam().words == '\0') {
        const Raised raised = RaisedBy([&] { check.AmountAsString(); });
        EXPECT_EQ(raised.number, kInvalidProcedureCall);
        EXPECT_NE(raised.text.find("2,099,999,999.99"), std::string::npos);
    } else {
        EXPECT_EQ(check.AmountAsString(), GetParam().words);
    }
}

// Raw amounts divide by 10000: 70500 is 7.05 and gives 5/100. Rounding to cents comes before the
// split into dollars and cents, so 9950, or 0.995, becomes 1.00. The same rounding lifts
// 20999999999950 to 2,100,000,000.00, past the limit, while 20999999999900 is the largest amount
// that still has words. The double spaces after Twenty and after Twenty Hundred belong to the
// expected text.
INSTANTIATE_TEST_SUITE_P(
    Amounts, SalesTaxCheckWords,
    ::testing::Values(WordsCase{10000000, "One thousand and 0/100"}, WordsCase{1100000, "One Hundred Ten and 0/100"},
                      WordsCase{0, "Zero and 0/100"}, WordsCase{200000, "Twenty  and 0/100"},
                      WordsCase{70500, "Seven and 5/100"}, WordsCase{5000, "Zero and 50/100"},
                      WordsCase{20000000000000, "Twenty Hundred  million and 0/100"},
                      WordsCase{12340000000000, "Twelve Hundred Thirty Four million and 0/100"},
                      // Cents first: never "and 100/100".
                      WordsCase{9950, "One and 0/100"}, WordsCase{19999, "Two and 0/100"},
                      WordsCase{20999999999900, "Twenty Hundred Ninety Nine million Nine Hundred Ninety Nine thousand "
                                                "Nine Hundred Ninety Nine and 99/100"},
                      // From 2,100 million the hundreds word would be "Thirty"; below 0 there are no words.
                      WordsCase{21000000000000, ""}, WordsCase{20999999999950, ""}, WordsCase{-100, ""},
                      WordsCase{-10000, ""}));

struct SalesTaxPaymentChecksQueryCase {
    const char* name;
    std::function<void(::SalesTaxPaymentChecks&)> run;
    const char* body;
};

class SalesTaxCheckQueries : public SalesTaxChecksTest, public ::testing::WithParamInterface<SalesTaxPaymentChecksQueryCase> {};

// The queued reply holds no records, because these cases look at the request alone. Element order
// counts, since the body is compared as one string.
TEST_P(SalesTaxCheckQueries, WriteTheirElementsInOrder) {
    processor->QueueReply(QueryReply(""));
    GetParam().run(Checks());
    EXPECT_EQ(processor->LastBody(), Q(GetParam().body));
}

// Arguments that ask for nothing special leave no element: a maximum of 0, the status All, a null
// start date and false for the lines. In Full the line items flag is the first argument but the
// last element. In SingleAccount the true flag selects FullNameWithChildren.
INSTANTIATE_TEST_SUITE_P(
    Queries, SalesTaxCheckQueries,
    ::testing::Values(
        SalesTaxPaymentChecksQueryCase{"Bare", [](auto& c) { c.GetAll(false, 0, qbPaidStatusAll); }, ""},
        SalesTaxPaymentChecksQueryCase{"Full", [](auto& c) { c.GetAll(true, 10, qbPaidStatusPaidOnly); },
                  "<MaxReturned>10</MaxReturned><PaidStatus>PaidOnly</PaidStatus><IncludeLineItems>true"
                  "</IncludeLineItems>"},
        SalesTaxPaymentChecksQueryCase{"ToDateOnly",
                  [](auto& c) { c.GetByDateSpan(ModConvertDtypes::NullDate(), InvoiceTest::Day(2006, 9, 30), false, false); },
                  "<TxnDateRangeFilter><ToTxnDate>2006-09-30</ToTxnDate></TxnDateRangeFilter>"},
        SalesTaxPaymentChecksQueryCase{"RefNumberMatch", [](auto& c) { c.GetByRefNumberMatch("50", qbMatchStartsWith, false); },
                  "<RefNumberFilter><MatchCriterion>StartsWith</MatchCriterion><RefNumber>50</RefNumber>"
                  "</RefNumberFilter>"},
        SalesTaxPaymentChecksQueryCase{"SingleAccount", [](auto& c) { c.GetBySingleAccount("Checking", true, false); },
                  "<AccountFilter><FullNameWithChildren>Checking</FullNameWithChildren></AccountFilter>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SalesTaxChecksTest, MembersAreHeldByPositionAndFetchedOnesJoinThem) {
    // Two names together with the true flag are turned down by a returned error number, not by a
    // raise, and before any request goes out.
    EXPECT_EQ(Checks().GetByEntity(std::vector<std::string>{"Parent", "Parent:Child"}, true), comNumber(0x80040640));
    EXPECT_TRUE(processor->requests.empty());
    EXPECT_TRUE(Checks().Validate());
    processor->QueueReply(QueryReply(Ret("T-1", "") + Ret("T-2", "")));
    EXPECT_EQ(Checks().GetAll(), 2);
    // T-1 is in the collection, yet ItemExists does not find it, because it looks by key and the
    // key is not the TxnID. GetByTxnID does find T-2 among the members, and the request count of 1
    // shows it did so without asking.
    EXPECT_FALSE(Checks().ItemExists("T-1"));
    EXPECT_EQ(Checks().GetByTxnID("T-2"), Checks().Item(2));
    EXPECT_EQ(processor->requests.size(), 1u);
    // An id that is not held goes to the processor. A Not found status gives a null result and one
    // entry in the collection's errors, and the two members stay.
    processor->QueueReply(StatusReply("SalesTaxPaymentCheckQueryRs", "500", "Not found"));
    EXPECT_EQ(Checks().GetByTxnID("T-9"), nullptr);
    EXPECT_EQ(Checks().Errors()->Count(), 1);
    EXPECT_EQ(Checks().Count(), 2);
    // A failing check is named by its CollectionKey.
    Checks().Item(1)->CollectionKey("first");
    Checks().Item(1)->Errors()->Add(1, "x", "y");
    EXPECT_FALSE(Checks().Validate());
    // Exactly one line is expected, so the Not found error recorded earlier is gone once Validate
    // has run.
    EXPECT_EQ(ErrorLines(*Checks().Errors()),
              std::vector<std::string>{"800403F3|first|Indicated object failed validation.  Check object's errors for details."});
}

}  // namespace
}  // namespace plimbex::test
