// A monthly claim's recurring schedule through the main program's real windows over two starts,
// each a process of its own in a private home folder: its first month was entered on an earlier
// day, the months after it are to come. On the first start the clerk closes the due list, opens
// the claim, makes it a recurring claim (the dialog opens on the schedule) and shortens its Until
// date, answering the question that names the month going first No, then Yes; on the next start
// the clerk enters the due months. Every month is billed once, and the first month's row still
// names the claim made for it.
#include "e2e/tests/PrivateHomeTest.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/types/DateValue.h"
#include "platform/types/UserLocale.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qv::DateValue;

class RecurringClaim : public PrivateHomeTest {
protected:
    RecurringClaim() : PrivateHomeTest("qv-e2e-recurring") {}

    // The month k after the claim's own: the claim is dated the first of the month four months
    // back, so that months 1 to 4 are due today and 5 and 6 are still to come.
    static DateValue month(int k) {
        const DateValue today = DateValue::today();
        return DateValue::fromParts(today.year(), today.month(), 1)->addMonths(k - 4);
    }
    static std::string shown(int k) { return qv::locale::formatShortDate(month(k)); }
    static std::string typed(int k) { return month(k).toUsDate(); }

    // The practice's patient, her monthly claim of $250.00 and the copy entered for month 1, the
    // claim's schedule "every month until month 6".
    void prepare() {
        qv::Database db;
        db.open(mainDatabase());
        db.execute(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "PatientFirstName", "ContractID")
                      VALUES (1, 'Quill', 'Nora', 0))");
        qv::Statement claim = db.prepare(
            R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "ContractID", "dtmFirstClaimDate", "Paid",
                 "TotalCharge", "BalanceDue", "RecurringTimeFrame") VALUES (?1, 1, 0, ?2, 'Not Paid', 2500000, 2500000, ?3))");
        qv::Statement line = db.prepare(
            R"(INSERT INTO "Billing Item Table" ("ClaimID", "PatientID", "FromDate", "ToDate", "CPT", "Charges",
                 "LineItemGUID") VALUES (?1, 1, ?2, ?3, 'E1390', 2500000, ?4))");
        for (const auto& [id, k, guid] : {std::tuple{10, 0, "{00000000-0000-4000-8000-000000000010}"},
                                          std::tuple{11, 1, "{00000000-0000-4000-8000-000000000011}"}}) {
            claim.bind(1, static_cast<std::int64_t>(id)).bind(2, month(k));
            if (id == 10) {
                claim.bind(3, "Recur every 1 Month(s) until " + typed(6));
            } else {
                claim.bind(3, std::optional<std::string>());
            }
            claim.exec();
            claim.reset();
            line.bind(1, static_cast<std::int64_t>(id)).bind(2, month(k)).bind(3, month(k + 1).addDays(-1)).bind(4, guid).exec();
            line.reset();
        }
        qv::Statement row = db.prepare(R"(INSERT INTO "Recurring Claims" ("RecurringID", "ClaimFID", "dtmDateToEnter",
                                             "ClaimNewFID", "dtmEnteredDate") VALUES (?1, 10, ?2, ?3, ?4))");
        for (int k = 1; k <= 6; ++k) {
            row.bind(1, static_cast<std::int64_t>(k)).bind(2, month(k));
            if (k == 1) {
                row.bind(3, static_cast<std::int64_t>(11)).bind(4, month(1));
            } else {
                row.bind(3, static_cast<std::int64_t>(0)).bind(4, std::optional<DateValue>());
            }
            row.exec();
            row.reset();
        }
    }

    std::vector<std::string> texts(const std::string& sql) {
        qv::Database db;
        db.open(mainDatabase());
        std::vector<std::string> result;
        qv::Statement query = db.prepare(sql);
        while (query.step()) result.push_back(query.getText(0));
        return result;
    }

    // The due list as the driver writes it, every row ticked.
    static std::string due(std::initializer_list<int> months) {
        std::string rows;
        for (int k : months) rows += std::string(rows.empty() ? "" : " | ") + "[x] Quill, Nora " + shown(k);
        return "due: " + rows + "\n";
    }
};

TEST_F(RecurringClaim, EveryMonthIsBilledOnceAcrossTwoStarts) {
    ASSERT_EQ(run({QV_FIRST_START_PROGRAM}), 0) << output_;
    prepare();

    ASSERT_EQ(run({QV_QUORVIA_RECURRING_DRIVER, "make", "Quill", month(0).toIsoDate(), month(5).toUsDate()}), 0)
        << output_;
    EXPECT_TRUE(has(output_, due({2, 3, 4}))) << output_;
    // The dialog opened on the schedule: the entered month shown as entered, the months to come
    // and the Until date as stored.
    std::string stored = "dates: " + typed(1) + "  (entered)";
    for (int k = 2; k <= 6; ++k) stored += " | " + typed(k);
    EXPECT_TRUE(has(output_, "until: " + typed(6) + "\n" + stored + "\n")) << output_;
    const std::string question = "message: Saving this list removes the 1 date of this claim's recurring schedule that "
                                 "is not entered yet (" + typed(6) + "). |  | Remove it?";
    EXPECT_EQ(occurrences(output_, question), 2u) << output_;
    // No kept the dialog open on its list, the sixth month left out.
    std::string kept = "dates: " + typed(1) + "  (entered)";
    for (int k = 2; k <= 5; ++k) kept += " | " + typed(k);
    EXPECT_TRUE(has(output_, kept + "\n")) << output_;
    const std::string rows = R"(SELECT "RecurringID" || ' ' || date("dtmDateToEnter") || ' ' || "ClaimNewFID"
                                FROM "Recurring Claims" ORDER BY "dtmDateToEnter", "RecurringID")";
    std::vector<std::string> expected = {"1 " + month(1).toIsoDate() + " 11"};
    for (int k = 2; k <= 5; ++k) expected.push_back(std::to_string(k) + " " + month(k).toIsoDate() + " 0");
    EXPECT_EQ(texts(rows), expected);
    EXPECT_EQ(texts(R"(SELECT "RecurringTimeFrame" FROM "Claim Form Table" WHERE "ClaimID" = 10)"),
              std::vector<std::string>{"Recur every 1 Month(s) until " + typed(5)});

    // The next start offers the months due, never the one entered before, and enters each once.
    ASSERT_EQ(run({QV_QUORVIA_RECURRING_DRIVER, "enter"}), 0) << output_;
    EXPECT_TRUE(has(output_, due({2, 3, 4}))) << output_;
    EXPECT_TRUE(has(output_, "message: 3 Recurring claims entered successfully.")) << output_;
    EXPECT_EQ(texts(R"(SELECT date("dtmFirstClaimDate") || ' ' || count(*) FROM "Claim Form Table"
                       GROUP BY date("dtmFirstClaimDate") ORDER BY 1)"),
              (std::vector<std::string>{month(0).toIsoDate() + " 1", month(1).toIsoDate() + " 1", month(2).toIsoDate() + " 1",
                                        month(3).toIsoDate() + " 1", month(4).toIsoDate() + " 1"}));
    // Each row names the claim of its own month; the first still the one made before.
    EXPECT_EQ(texts(R"(SELECT r."RecurringID" || ' ' || coalesce(date(c."dtmFirstClaimDate"), '-')
                       FROM "Recurring Claims" AS r LEFT JOIN "Claim Form Table" AS c ON c."ClaimID" = r."ClaimNewFID"
                       ORDER BY r."RecurringID")"),
              (std::vector<std::string>{"1 " + month(1).toIsoDate(), "2 " + month(2).toIsoDate(), "3 " + month(3).toIsoDate(),
                                        "4 " + month(4).toIsoDate(), "5 -"}));
    EXPECT_EQ(texts(R"(SELECT "ClaimNewFID" || '' FROM "Recurring Claims" WHERE "RecurringID" = 1)"),
              std::vector<std::string>{"11"});
}

}  // namespace
