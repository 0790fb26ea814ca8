// The journal entry: its validation (lengths, line checks, balance, trimming), its debit-first
// add body and image, its reply, the lets that only a New entry takes, and the reload of an
// entry read without lines.
#include "plimbex/transactions/JournalEntries.h"
#include "plimbex/transactions/JournalEntry.h"
#include "plimbex/transactions/tests/InvoiceTestSupport.h"

#include "platform/types/UserLocale.h"

namespace plimbex::test {
namespace {

// Amounts are whole cents and debit picks the side, so {"Freight", 10000, true} is a debit of
// 100.00 to Freight.
struct Row {
    const char* account;  // "" for a blank row
    std::int64_t cents;
    bool debit;
};

// Gives the tests below the two kinds of entry that behave differently: one built through its lets
// and Fill, which stays New, and one loaded by Read, which comes out Clean.
class JournalEntryTest : public InvoiceTest {
public:
    // Passes only account, amount and side to Add. A row with an empty account still becomes a
    // line of the entry, which is what lets the validation cases place blanks at the front or the
    // end.
    static void Fill(::JournalEntry& entry, const std::vector<Row>& rows) {
        for (const Row& row : rows) entry.Lines()->Add(row.account, Cents(row.cents), row.debit);
    }
    // The id J-1 and edit sequence 7 are fixed here, and the later tests expect them back in
    // images, queries and keys. The children go into the element as raw text, so callers must
    // escape them themselves, as in "A &amp; B".
    std::shared_ptr<::JournalEntry> Read(const std::string& children) {
        auto entry = std::make_shared<::JournalEntry>();
        Element element("<JournalEntryRet><TxnID>J-1</TxnID><EditSequence>7</EditSequence>" + children +
                        "</JournalEntryRet>");
        entry->FromDom(element.node());
        return entry;
    }
};

// linesLeft is the line count after validation, not before it. remainingCents is debits less
// credits: 10000 against 9999 leaves 1, and a lone credit of 500 leaves -500.
struct ValidateCase {
    const char* name;
    std::vector<Row> rows;
    std::string ref, memo;
    std::vector<std::string> errors;  // in order
    std::int32_t linesLeft;
    std::int64_t remainingCents;
};

class JournalEntryValidate : public JournalEntryTest, public ::testing::WithParamInterface<ValidateCase> {};

// Each case runs on a New entry, because an entry that was read skips these checks. Errors are
// compared as a whole list, so an extra error or a changed order fails the case too.
TEST_P(JournalEntryValidate, RecordsItsErrorsInOrderAndTrimsTrailingBlankLines) {
    const ValidateCase& c = GetParam();
    ::JournalEntry entry;
    Fill(entry, c.rows);
    entry.RefNumber(c.ref);
    entry.Memo(c.memo);
    EXPECT_EQ(entry.Validate(), c.errors.empty());
    EXPECT_EQ(ErrorLines(*entry.Errors()), c.errors);
    // Must be read after Validate, which does the trimming: TrailingBlanksGo adds four rows and
    // has two left here.
    EXPECT_EQ(entry.Lines()->Count(), c.linesLeft);
    EXPECT_EQ(entry.RemainingAmount(), Cents(c.remainingCents));
    // Validating, whether it passes or fails, leaves the entry New.
    EXPECT_EQ(entry.ObjectState(), pwObjectStateNew);
}

// The expected form of an error is number in hex, then field, then text, parted by bars, as
// ErrorLines gives it.
const std::string kUnbalanced = "80040709|TotalBalance|Journal lines do not balance";
const std::string kNoLine = "800407E6|JournalEntryLines|Transactions must have at least one line item";

// NoLines and OnlyBlanks get the missing line error alone, since nothing against nothing balances.
// Blanks go only from the end and only when a filled line comes before them: OnlyBlanks keeps both
// its rows, and LeadingBlankStays keeps all three. LineFails reports the bad row by its position
// counted from 1, here "2". The text limits are inclusive, with 11 and 4095 characters passing and
// 12 and 4096 failing. TooLong fixes the order: memo, then number, then balance.
INSTANTIATE_TEST_SUITE_P(
    Entries, JournalEntryValidate,
    ::testing::Values(
        ValidateCase{"Balanced", {{"Freight", 10000, true}, {"Checking", 10000, false}}, "", "", {}, 2, 0},
        ValidateCase{"OffByACent", {{"Freight", 10000, true}, {"Checking", 9999, false}}, "", "", {kUnbalanced}, 2, 1},
        ValidateCase{"CreditsAhead", {{"Checking", 500, false}}, "", "", {kUnbalanced}, 1, -500},
        ValidateCase{"TrailingBlanksGo",
                     {{"Freight", 100, true}, {"Checking", 100, false}, {"", 0, false}, {"", 0, true}}, "", "", {}, 2, 0},
        ValidateCase{"LeadingBlankStays", {{"", 0, true}, {"Freight", 100, true}, {"Checking", 100, false}}, "", "", {},
                     3, 0},
        ValidateCase{"NoLines", {}, "", "", {kNoLine}, 0, 0},
        ValidateCase{"OnlyBlanks", {{"", 0, true}, {"", 0, false}}, "", "", {kNoLine}, 2, 0},
        // A filled line that fails its own check names its position, though the entry balances.
        ValidateCase{"LineFails",
                     {{"Freight", 100, true}, {"Estimates", 100, false}},
                     "", "", {"800403F3|2|Indicated object failed validation.  Check object's errors for details."}, 2, 0},
        ValidateCase{"LongestTexts", {{"Freight", 1, true}, {"Checking", 1, false}}, "12345678901", std::string(4095, 'm'),
                     {}, 2, 0},
        // Characters, not bytes: eleven accented letters pass.
        ValidateCase{"AccentedRef", {{"Freight", 1, true}, {"Checking", 1, false}},
                     "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "", {}, 2, 0},
        ValidateCase{"TooLong",
                     {{"Freight", 1, true}},
                     "123456789012", std::string(4096, 'm'),
                     {"80040641|Memo|Memo length cannot exceed 4095 characters",
                      "80040708|RefNumber|EntryNumber cannot exceed 11 characters", kUnbalanced},
                     1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The element order is part of the expected text: date, number, debits, then credits. The memo set
// below must not show up in the add body, though the image of a read entry does carry one.
TEST_F(JournalEntryTest, TheAddBodyWritesDebitsFirstAndNoMemo) {
    ::JournalEntry entry;
    // The credit is added first on purpose, so that debits leading in the body can only come from
    // the writer. The two debits, 60.00 and 40.00, keep their own order and together meet the
    // credit of 100.00.
    Fill(entry, {{"Checking", 10000, false}, {"Freight", 6000, true}, {"Postage & Mail", 4000, true}});
    entry.TxnDate(Day(2006, 1, 3));
    entry.Memo("Month end");
    EXPECT_EQ(AddRequest(entry),
              "<JournalEntryAddRq requestID = \"1\"><JournalEntryAdd><TxnDate>2006-01-03</TxnDate><RefNumber></RefNumber>"
              "<JournalDebitLine><AccountRef><FullName>Freight</FullName></AccountRef><Amount>60.00</Amount>"
              "</JournalDebitLine><JournalDebitLine><AccountRef><FullName>Postage &amp; Mail</FullName></AccountRef>"
              "<Amount>40.00</Amount></JournalDebitLine><JournalCreditLine><AccountRef><FullName>Checking</FullName>"
              "</AccountRef><Amount>100.00</Amount></JournalCreditLine></JournalEntryAdd></JournalEntryAddRq>");
    // The lines keep the order they were added in.
    EXPECT_EQ(entry.Lines()->Item(1)->Account(), "Checking");
    ::JournalEntry bare;
    // With nothing set, the date and number elements are still written, the date as the word None,
    // and no line elements follow.
    EXPECT_EQ(AddRequest(bare), "<JournalEntryAddRq requestID = \"1\"><JournalEntryAdd><TxnDate>None</TxnDate>"
                                "<RefNumber></RefNumber></JournalEntryAdd></JournalEntryAddRq>");
    // An entry has no modify request; asking for one raises an error under this source name.
    EXPECT_EQ(RaisedBy([&] { ModRequest(entry); }).source, "Plimbex: Journal Entry");
}

// Follows one reply through reading, the getters and the written image, then shows what being read
// changes for adding lines and for validation.
TEST_F(JournalEntryTest, AReplyIsReadAndItsImageWrittenDebitsFirst) {
    // The credit stands before the debit here, and ExchangeRate and Surprise are there to be read
    // past without an error.
    auto entry = Read("<TimeCreated>2006-01-02T13:45:00</TimeCreated><TimeModified>2006-01-03</TimeModified>"
                      "<TxnNumber>12</TxnNumber><TxnDate>2006-01-02</TxnDate><RefNumber>A &amp; B</RefNumber>"
                      "<Memo>Zo\xC3\xAB</Memo><ExchangeRate>1.2</ExchangeRate><JournalCreditLine><TxnLineID>C</TxnLineID>"
                      "<AccountRef><FullName>Checking</FullName></AccountRef><Amount>5.00</Amount></JournalCreditLine>"
                      "<JournalDebitLine><TxnLineID>D</TxnLineID><AccountRef><FullName>Freight</FullName></AccountRef>"
                      "<Amount>5.00</Amount></JournalDebitLine><UserData>u</UserData><Surprise>1</Surprise>");
    EXPECT_EQ(entry->ObjectState(), pwObjectStateClean);
    // The getter gives the time as text in the user's locale format, so the expected text is built
    // with the same formatter instead of being spelt out. A date without a time, as in
    // TimeModified, is accepted as well.
    EXPECT_EQ(entry->TimeCreated(), qv::locale::formatDateTime(*qv::DateValue::fromParts(2006, 1, 2, 13, 45, 0)));
    EXPECT_EQ(entry->TimeModified(), qv::locale::formatDateTime(Day(2006, 1, 3)));
    EXPECT_EQ(entry->RefNumber(), "A & B");
    // Reading keeps the reply's order, so the credit is item 1; only writing puts debits first.
    EXPECT_EQ(entry->Lines()->Item(1)->TxnLineId(), "C");
    EXPECT_EQ(entry->RemainingAmount(), Cents(0));
    // The image is not a copy of the reply. It drops the time of day from TimeCreated, the
    // exchange rate, the unknown element and the line ids, and writes the accented letter as a
    // numeric reference.
    EXPECT_EQ(RetResponse(*entry),
              "<JournalEntryQueryRs requestID = \"1\"><JournalEntryRet><TxnID>J-1</TxnID><TimeCreated>2006-01-02"
              "</TimeCreated><TimeModified>2006-01-03</TimeModified><EditSequence>7</EditSequence><TxnNumber>12"
              "</TxnNumber><TxnDate>2006-01-02</TxnDate><RefNumber>A &amp; B</RefNumber><Memo>Zo&#235;</Memo>"
              "<JournalDebitLine><AccountRef><FullName>Freight</FullName></AccountRef><Amount>"
              "5.00</Amount></JournalDebitLine><JournalCreditLine><AccountRef><FullName>"
              "Checking</FullName></AccountRef><Amount>5.00</Amount></JournalCreditLine><UserData>u</UserData>"
              "</JournalEntryRet></JournalEntryQueryRs>");
    // Read lines take no new line, and a read entry passes without checks.
    EXPECT_EQ(RaisedBy([&] { entry->Lines()->Add("Freight"); }).number, comNumber(0x800403EA));
    // A debit of 5.00 with nothing against it would give a New entry the balance error.
    auto unbalanced = Read("<JournalDebitLine><AccountRef><FullName>Freight</FullName></AccountRef><Amount>5.00"
                           "</Amount></JournalDebitLine>");
    EXPECT_TRUE(unbalanced->Validate());
}

struct JournalEntryFixedLet {
    const char* name;
    std::function<void(::JournalEntry&)> let;
};

class JournalEntryFixed : public JournalEntryTest, public ::testing::WithParamInterface<JournalEntryFixedLet> {};

// The same let is tried on both kinds of entry, so the refusal is shown to come from the entry's
// state and not from the value.
TEST_P(JournalEntryFixed, ANewEntryTakesTheLetAndAReadOneRefusesItInEveryVersion) {
    ::JournalEntry fresh;
    GetParam().let(fresh);
    EXPECT_EQ(fresh.ObjectState(), pwObjectStateNew);
    // Repeating over three session versions shows that no version opens these fields on a read
    // entry.
    for (const char* version : {"1.1", "2.1", "6.0"}) {
        UseSession(version);
        auto entry = Read("<TxnDate>2006-01-02</TxnDate><RefNumber>R</RefNumber><Memo>M</Memo><JournalDebitLine>"
                          "<TxnLineID>D</TxnLineID></JournalDebitLine>");
        Raised raised = RaisedBy([&] { GetParam().let(*entry); });
        EXPECT_EQ(raised.number, comNumber(0x800403EA)) << version;
        EXPECT_EQ(raised.source, "Journal Entry");
        EXPECT_EQ(raised.text, "Field cannot be modified");
        // A refused let must leave no trace: the state stays Clean and all three fields keep what
        // was read.
        EXPECT_EQ(entry->ObjectState(), pwObjectStateClean);
        EXPECT_EQ(entry->RefNumber(), "R");
        EXPECT_EQ(entry->Memo(), "M");
        EXPECT_EQ(entry->TxnDate(), Day(2006, 1, 2));
    }
}

// Each new value differs from the one in the reply, so a let that changed the field before raising
// would be caught.
INSTANTIATE_TEST_SUITE_P(
    Lets, JournalEntryFixed,
    ::testing::Values(JournalEntryFixedLet{"RefNumber", [](::JournalEntry& e) { e.RefNumber("X"); }},
                      JournalEntryFixedLet{"Memo", [](::JournalEntry& e) { e.Memo("X"); }},
                      JournalEntryFixedLet{"TxnDate", [](::JournalEntry& e) { e.TxnDate(InvoiceTest::Day(2007, 5, 6)); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Reaching the lines of a read entry that has none sends a query. An empty answer is not
// remembered, so the next access asks again; once a line arrives the asking stops.
TEST_F(JournalEntryTest, AnEntryReadWithoutLinesIsReadAgainUntilLinesCome) {
    auto entry = Read("<RefNumber>R</RefNumber>");
    const std::string again = "<JournalEntryQueryRq><TxnID>J-1</TxnID><IncludeLineItems>true</IncludeLineItems>"
                              "</JournalEntryQueryRq>";
    for (int read = 1; read <= 2; ++read) {
        // The reply has to be queued before the lines are touched, since that access sends the
        // request.
        processor->QueueReply(Reply("<JournalEntryQueryRs statusCode=\"0\" statusMessage=\"OK\"><JournalEntryRet><TxnID>"
                                    "J-1</TxnID><RefNumber>R</RefNumber></JournalEntryRet></JournalEntryQueryRs>"));
        EXPECT_EQ(entry->Lines()->Count(), 0);
        EXPECT_EQ(processor->LastBody(), again) << read;
        // Exactly one request for each access: one after the first round, two after the second.
        EXPECT_EQ(processor->requests.size(), static_cast<std::size_t>(read));
    }
    processor->QueueReply(Reply("<JournalEntryQueryRs statusCode=\"0\" statusMessage=\"OK\"><JournalEntryRet><TxnID>J-1"
                                "</TxnID><JournalCreditLine><TxnLineID>C</TxnLineID></JournalCreditLine></JournalEntryRet>"
                                "</JournalEntryQueryRs>"));
    // The first call sends the third request and gets the credit line; the second finds the line
    // already there, so the total stays at three.
    EXPECT_EQ(entry->Lines()->Count(), 1);
    EXPECT_EQ(entry->Lines()->Count(), 1);
    EXPECT_EQ(processor->requests.size(), 3u);
}

// The key an entry is filed under must not move when the reply brings the real id, or a collection
// holding it under JournalEntry4 could no longer find it by that key.
TEST_F(JournalEntryTest, TheProvisionalIdStaysTheKeyAfterTheReply) {
    ::JournalEntry entry;
    EXPECT_EQ(entry.CollectionKey(), "");
    entry.SetTxnId("JournalEntry4");
    EXPECT_EQ(entry.CollectionKey(), "JournalEntry4");
    Element reply("<JournalEntryRet><TxnID>J-9</TxnID><JournalDebitLine><TxnLineID>D</TxnLineID></JournalDebitLine>"
                  "</JournalEntryRet>");
    entry.LoadFromDom(reply.node());
    EXPECT_EQ(entry.TxnId(), "J-9");
    EXPECT_EQ(entry.CollectionKey(), "JournalEntry4");
    // Without a provisional id, the id from the reply serves as the key.
    auto read = Read("");
    EXPECT_EQ(read->CollectionKey(), "J-1");
    // The setter takes the time as text and the getter gives the same text back; text that is no
    // date raises error 13.
    entry.SetTimeCreated("1/2/2006 1:45:00 PM");
    EXPECT_EQ(entry.TimeCreated(), "1/2/2006 1:45:00 PM");
    EXPECT_EQ(RaisedBy([&] { entry.SetTimeModified("soon"); }).number, 13);
}

}  // namespace
}  // namespace plimbex::test
