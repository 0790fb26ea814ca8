// Paying a claim off: one payment per line with a balance, the payment mirrors of the lines, the
// totals, all or nothing; and asking for the payment details.
#include "RecordsetTestSupport.h"

#include "platform/types/UserLocale.h"
#include "quorvia/db/MarkClaimPaid.h"
#include "quorvia/db/RecordsetBase.h"

namespace {

using qv::Currency;

// The parse result is dereferenced unchecked, so pass only text that parseMoney accepts.
Currency money(const char* text) {
    return *qv::locale::parseMoney(text);
}

// Each test starts from one claim of patient 9 with a total charge of 380.00, no payments and no
// lines. Tests add the lines and earlier payments they need, then read the tables back through the
// fixture's own connection.
class MarkClaimPaidTest : public qvtest::BillingDatabaseTest {
protected:
    // The base set-up runs first, before path() and db are used. MarkClaimPaid takes no database
    // argument, so the shared database is opened on the fixture's path.
    void SetUp() override {
        BillingDatabaseTest::SetUp();
        SharedDatabase().open(path());
        db.execute(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "ContractID") VALUES (9, 'Doe', 0))");
        // ?1 is used twice, so the balance starts equal to the total charge.
        db.prepare(R"(INSERT INTO "Claim Form Table" ("PatientID", "TotalCharge", "AmountPaid", "BalanceDue") )"
                   R"(VALUES (9, ?1, 0, ?1))")
            .bind(1, money("380.00"))
            .exec();
        claim = db.lastInsertId();
    }
    // The shared database and the dialog outlive the fixture; left in place, they would carry over
    // into the next test.
    void TearDown() override {
        SharedDatabase().close();
        SetZeroClaimDialog(nullptr);
    }

    // Returns the new line's id. Lines added one after another get consecutive ids, which
    // newPayments relies on to number them.
    std::int64_t addLine(const char* charges) {
        db.prepare(R"(INSERT INTO "Billing Item Table" ("ClaimID", "PatientID", "Charges", "AmountPaid") VALUES (?1, 9, ?2, 0))")
            .bind(1, claim)
            .bind(2, money(charges))
            .exec();
        return db.lastInsertId();
    }
    // The class is stored as the type too (?4 is used twice). PaymentCreatedDate stays null, and
    // that is how newPayments tells these rows from the ones MarkClaimPaid adds.
    void addPayment(std::int64_t line, const char* amount, const char* paymentClass, const char* date) {
        db.prepare(R"(INSERT INTO "Billing Item Payments Table" ("BillingItemFID", "ClaimFID", "PatientFID", )"
                   R"("PaymentAmount", "PaymentClass", "PaymentType", "PaymentDate") VALUES (?1, ?2, 9, ?3, ?4, ?4, ?5))")
            .bind(1, line)
            .bind(2, claim)
            .bind(3, money(amount))
            .bind(4, paymentClass)
            .bind(5, date)
            .exec();
    }
    // The payments MarkClaimPaid added: "line|amount|class|type|date|code|ref1|ref2|note", nulls as "-".
    std::vector<std::string> newPayments() {
        std::vector<std::string> rows;
        qv::Statement query = db.prepare(
            R"(SELECT "BillingItemFID", "PaymentAmount", "PaymentClass", "PaymentType", "PaymentDate", "PaymentCode1", )"
            R"("PaymentRef1", "PaymentRef2", "PaymentNote", "PaymentCreatedDate" IS NOT NULL, "PaymentLastModifiedDate" IS NOT NULL, )"
            R"("ClaimFID", "PatientFID" FROM "Billing Item Payments Table" WHERE "PaymentCreatedDate" IS NOT NULL ORDER BY "PaymentID")");
        while (query.step()) {
            // Set firstLine before calling: lines are shown as offsets from it, so the second line
            // added reads 1 whatever its id.
            std::string row = std::to_string(query.getInt64(0) - firstLine) + "|" + query.getCurrency(1).toText();
            for (int i = 2; i <= 8; ++i) row += "|" + query.getOptionalText(i).value_or("-");
            // Checked here rather than in the row text, so each test that lists new payments also
            // verifies both timestamps, the claim and the patient.
            EXPECT_TRUE(query.getBool(9) && query.getBool(10));
            EXPECT_EQ(query.getInt64(11), claim);
            EXPECT_EQ(query.getInt64(12), 9);
            rows.push_back(row);
        }
        return rows;
    }
    // The columns go into the SQL as written, so they can be expressions. Wrap nullable ones in
    // quote(): it turns null into the text NULL, whereas a bare null would make the whole
    // concatenation null.
    std::string line(std::int64_t id, const char* columns) {
        return scalar(std::string("SELECT ") + columns + R"( FROM "Billing Item Table" WHERE "BillingItemID" = )" +
                      std::to_string(id));
    }
    // A snapshot of payments, line mirrors and claim totals, to compare before and after a
    // failure. It needs at least one payment and one line, since group_concat over no rows is null
    // and would turn the entire text null.
    std::string everything() {
        return scalar(R"(SELECT (SELECT group_concat(p, ';') FROM (SELECT quote("PaymentID") || quote("PaymentAmount") AS p )"
                      R"(FROM "Billing Item Payments Table" ORDER BY "PaymentID")) || '/' || (SELECT group_concat(b, ';') FROM )"
                      R"((SELECT quote("AmountPaid") || quote("CurrencyCol2") || quote("TextCol3") AS b FROM "Billing Item Table")) )"
                      R"(|| '/' || (SELECT quote("AmountPaid") || quote("BalanceDue") FROM "Claim Form Table" WHERE "ClaimID" = )" +
                      std::to_string(claim) + ")");
    }

    std::int64_t claim = 0;
    std::int64_t firstLine = 0;
};

// Four lines cover the balances: 100 - 40 leaves 60, 200 is untouched, 50 - 55 leaves -5, and 30 -
// 30 leaves 0. The first three each get a payment of exactly that balance, negative for the
// overpaid line; the settled line gets none.
TEST_F(MarkClaimPaidTest, PaysEveryLineWithABalanceAndRebuildsTheMirrors) {
    firstLine = addLine("100.00");
    const std::int64_t unpaid = addLine("200.00");
    const std::int64_t overpaid = addLine("50.00");
    const std::int64_t settled = addLine("30.00");
    addPayment(firstLine, "40.00", "Patient Pmt", "2003-01-02");
    addPayment(overpaid, "55.00", "Insurance Pmt", "2003-02-01");
    addPayment(settled, "30.00", "Contract Adj", "2003-02-01");
    addPayment(settled, "0.00", "ERA Pmt", "2003-02-01");

    ASSERT_TRUE(MarkClaimPaid(claim, "", "", "", "", "", ""));
    const std::string today = qv::DateValue::today().toIsoDate();
    const std::string todayText = qv::locale::formatShortDate(qv::DateValue::today());
    EXPECT_EQ(newPayments(), (std::vector<std::string>{
                                 "0|60.0000|Insurance Pmt|Insurance Pmt|" + today + "|-|-|-|-",
                                 "1|200.0000|Insurance Pmt|Insurance Pmt|" + today + "|-|-|-|-",
                                 "2|-5.0000|Insurance Pmt|Insurance Pmt|" + today + "|-|-|-|-",
                             }));
    const char* mirrors = R"(quote("CurrencyCol1") || quote("TextCol1") || quote("CurrencyCol2") || quote("TextCol3") || )"
                          R"(quote("CurrencyCol3") || quote("CurrencyCol4") || quote("CurrencyCol6") || quote("AmountPaid"))";
    // Stored amounts are in ten-thousandths: 400000 is the earlier 40.00, 600000 the new 60.00,
    // and AmountPaid 1000000 their sum. The single quotes around the dates come from quote().
    EXPECT_EQ(line(firstLine, mirrors), "400000'1/2/2003'600000'" + todayText + "'NULLNULLNULL1000000");
    EXPECT_EQ(line(unpaid, mirrors), "NULLNULL2000000'" + todayText + "'NULLNULLNULL2000000");
    // Both insurance payments share one mirror: 55.00 and -5.00 add up to 500000, and the date is
    // that of the newer payment.
    EXPECT_EQ(line(overpaid, mirrors), "NULLNULL500000'" + todayText + "'NULLNULLNULL500000");
    EXPECT_EQ(line(settled, mirrors), "NULLNULLNULLNULL300000NULLNULL300000") << "an unknown class fills no mirror";
    // 3800000 is 380.00, the sum of the four charges, 100 + 200 + 50 + 30.
    EXPECT_EQ(scalar(R"(SELECT "AmountPaid" || '|' || "BalanceDue" FROM "Claim Form Table" WHERE "ClaimID" = )" +
                     std::to_string(claim)),
              "3800000|0");
    EXPECT_TRUE(shown().empty());

    // Paid off already: no new payments, the totals are written again all the same.
    db.execute(R"(UPDATE "Claim Form Table" SET "BalanceDue" = 1)");
    ASSERT_TRUE(MarkClaimPaid(claim, "", "", "", "", "", ""));
    // Still the three from the first call: with no balance left on a line, a second call adds
    // nothing.
    EXPECT_EQ(newPayments().size(), 3u);
    EXPECT_EQ(scalar(R"(SELECT "BalanceDue" FROM "Claim Form Table")"), "0");
}

// The second line owes 20 - 5 = 15.00, so that is what it is paid. Quotes and a percent sign must
// survive unchanged, and the empty second reference must be stored as null.
TEST_F(MarkClaimPaidTest, StoresTheGivenDetailsAsTheyAreAndEmptyOnesAsNull) {
    firstLine = addLine("80.00");
    const std::int64_t second = addLine("20.00");
    addPayment(second, "5.00", "Other Adj", "2004-05-06");
    ASSERT_TRUE(MarkClaimPaid(claim, "Sec Ins Pmt", "3/4/2005", "CO45", "O'Brien", "", "said \"paid\" 100%"));
    // The date typed as 3/4/2005 is read month first and stored as 2005-03-04 in the payment.
    EXPECT_EQ(newPayments(), (std::vector<std::string>{
                                 "0|80.0000|Sec Ins Pmt|Sec Ins Pmt|2005-03-04|CO45|O'Brien|-|said \"paid\" 100%",
                                 "1|15.0000|Sec Ins Pmt|Sec Ins Pmt|2005-03-04|CO45|O'Brien|-|said \"paid\" 100%",
                             }));
    EXPECT_EQ(line(firstLine, R"(quote("CurrencyCol6") || quote("TextCol8"))"), "800000'3/4/2005'");
    // The two date mirrors differ in form: TextCol8 holds the short date, OtherAdjDate the ISO
    // one. The 5.00 adjustment keeps its own mirror beside the new 15.00.
    EXPECT_EQ(line(second, R"(quote("CurrencyCol6") || quote("TextCol8") || quote("CurrencyCol4") || quote("OtherAdjDate"))"),
              "150000'3/4/2005'50000'2004-05-06'");
}

TEST_F(MarkClaimPaidTest, AFailureStoresNothingAndSaysSo) {
    firstLine = addLine("100.00");
    addLine("200.00");
    addPayment(firstLine, "40.00", "Patient Pmt", "2003-01-02");
    const std::string before = everything();

    // Each case makes MarkClaimPaid fail on one argument, a note of 101 characters or an
    // impossible date, and names the start of the message the user must see.
    struct FailureCase {
        const char* date;
        std::string note;
        const char* message;
    };
    const FailureCase cases[] = {
        {"", std::string(101, 'n'), "Global::ExecuteQuery::The field is too small"},
        {"31/31/2003", "", "Global::ExecuteQuery::Data type mismatch"},
    };
    for (const FailureCase& c : cases) {
        EXPECT_FALSE(MarkClaimPaid(claim, "", c.date, "", "", "", c.note)) << c.message;
        EXPECT_EQ(everything(), before) << "the claim was left as it was";
        // Asserted rather than expected, because back() on an empty list is undefined.
        ASSERT_FALSE(shown().empty());
        // rfind with position 0 can match only at the start, so this checks that the message
        // begins with the expected text.
        EXPECT_EQ(shown().back().text.rfind(c.message, 0), 0u) << shown().back().text;
    }

    // A failure in the last statement rolls back the payments and mirrors written before it.
    db.execute(R"(CREATE TRIGGER "refuse" BEFORE UPDATE ON "Claim Form Table" BEGIN SELECT RAISE(ABORT, 'refused'); END)");
    EXPECT_FALSE(MarkClaimPaid(claim, "", "", "", "", "", ""));
    EXPECT_EQ(shown().back().text.rfind("Global::ExecuteQuery::", 0), 0u);
    // The message must quote the claim update, which proves that the run got as far as that
    // statement before failing.
    EXPECT_NE(shown().back().text.find("UPDATE \"Claim Form Table\""), std::string::npos) << shown().back().text;
    // The one payment left is the 40.00 added by this test.
    EXPECT_EQ(scalar(R"(SELECT count(*) FROM "Billing Item Payments Table")"), "1");
    // One NULL for each of the two lines. quote() makes them visible, as group_concat skips real
    // nulls.
    EXPECT_EQ(scalar(R"(SELECT group_concat(quote("CurrencyCol2")) FROM "Billing Item Table")"), "NULL,NULL");
}

// The six strings are in-out arguments: a false result must leave them as they were, while a true
// one overwrites them all, even with empty text.
TEST_F(MarkClaimPaidTest, AskingTakesTheDialogsTextsWithDefaultsAndKeepsThemOnCancel) {
    std::string type = "t", date = "d", code = "c", ref1 = "r1", ref2 = "r2", note = "n";
    EXPECT_FALSE(AskZeroClaimPayment(type, date, code, ref1, ref2, note));
    EXPECT_EQ(type + date + code + ref1 + ref2 + note, "tdcr1r2n") << "no dialog: nothing is taken";
    ASSERT_EQ(shown().size(), 1u);

    SetZeroClaimDialog([] { return std::optional<ZeroClaimPayment>(); });
    EXPECT_FALSE(AskZeroClaimPayment(type, date, code, ref1, ref2, note));
    EXPECT_EQ(type + date + code + ref1 + ref2 + note, "tdcr1r2n") << "cancelled";

    // An empty type and date are replaced by defaults, the insurance class and today; the other
    // four texts are taken as they are.
    SetZeroClaimDialog([] { return std::optional<ZeroClaimPayment>(ZeroClaimPayment{"", "", "CO45", "A", "1001", "x"}); });
    EXPECT_TRUE(AskZeroClaimPayment(type, date, code, ref1, ref2, note));
    EXPECT_EQ(type, "Insurance Pmt");
    EXPECT_EQ(date, qv::locale::formatShortDate(qv::DateValue::today()));
    EXPECT_EQ(code + "|" + ref1 + "|" + ref2 + "|" + note, "CO45|A|1001|x");

    // A given type and date win over the defaults, and the empty fields clear the CO45, A, 1001
    // and x left from the previous call.
    SetZeroClaimDialog([] { return std::optional<ZeroClaimPayment>(ZeroClaimPayment{"Patient Pmt", "1/2/2003", "", "", "", ""}); });
    AskZeroClaimPayment(type, date, code, ref1, ref2, note);
    EXPECT_EQ(type + "|" + date + "|" + code + ref1 + ref2 + note, "Patient Pmt|1/2/2003|");
    // The single message is from the call without a dialog; cancelling and accepting show none.
    EXPECT_EQ(shown().size(), 1u);
}

}  // namespace
