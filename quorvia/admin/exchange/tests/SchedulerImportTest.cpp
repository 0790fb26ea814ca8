/*
 * Writes scheduler files into the fixture's folder, runs the import and checks the tables, the
 * messages in their order, and whether the file is still there. Patient lines add patients or,
 * after a question, update them; appointment lines find a patient by code and put a service line
 * on a claim. The two fixtures differ in what import() runs. Answers are taken in the order in
 * which they were queued, so they have to follow the order of the lines in the file. A deleted
 * file means that the import counts as done, a file left in place that it will be read again.
 */
#include "quorvia/admin/exchange/SchedulerImport.h"

#include "quorvia/admin/exchange/tests/ExchangeTestSupport.h"

#include "platform/types/DateValue.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

using exchangetest::ExchangeTest;

// A scheduler patient line: code, first, last, phone, street, city, state, zip and birth date in
// their places among 17 fields.
std::string patientLine(const std::string& code, const std::string& first, const std::string& last,
                        const std::string& phone, const std::string& birth, int fields = 17) {
    const std::string values[17] = {code, first, last, phone, "", "1 main st", "", "springfield", "il", "62701",
                                    "",   "",    "",   birth, "", "",          ""};
    std::string line;
    // A smaller number of fields leaves off fields at the end. The birth date is the fourteenth,
    // so lines of 15 or 16 fields still carry every value given here.
    for (int i = 0; i < fields; ++i) line += (i ? ",\"" : "\"") + values[i] + "\"";
    return line + "\r\n";
}

class SchedulerPatientImport : public ExchangeTest {
protected:
    void import() { ImportQvSchedulePatientRecords(db, folder.path(), "1"); }
    // The code is put between quotes as it is, so codes used with this helper must not contain an
    // apostrophe.
    std::string patient(const std::string& column, const std::string& code) {
        return scalar(R"(SELECT ")" + column + R"(" FROM "Patient Table" WHERE "ExternalFID" = ')" + code + "'");
    }
};

TEST_F(SchedulerPatientImport, AddsNewPatientsUpperCasedAndDeletesTheFile) {
    // The line with 16 fields is accepted and the one with 15 is not, so A3 is missing from the
    // count of two. Neither that line nor the blank one at the end causes a message or keeps the
    // file from being deleted.
    const auto file = write("day1.qvo", patientLine("A1", "ann", "o'brien", "555-0100", "03/04/1970") +
                                            patientLine("A2", "bob", "ray", "", "", 16) +
                                            patientLine("A3", "cal", "short", "", "", 15) + "\r\n");
    import();
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(patient("PatientLastName", "A1"), "O'BRIEN");
    EXPECT_EQ(patient("PatientFirstName", "A1"), "ANN");
    EXPECT_EQ(patient("PatientCity", "A1"), "SPRINGFIELD");
    EXPECT_EQ(patient("PatientState", "A1"), "IL");
    EXPECT_EQ(patient("PatientBirthDate", "A1"), "1970-03-04");
    EXPECT_EQ(patient("ContractID", "A1"), "1");
    EXPECT_EQ(patient("PatientLastName", "A2"), "RAY");
    EXPECT_EQ(count("Patient Table"), 2);
    EXPECT_TRUE(recorder->shown().empty());
}

TEST_F(SchedulerPatientImport, AsksBeforeEachUpdate) {
    addPatient("KEEP", "ME", R"(, "ExternalFID", "PatientPhoneNo", "PatientBirthDate")", ", 'B1', '555-9999', '1960-01-01'");
    addPatient("OLD", "NAME", R"(, "ExternalFID", "PatientPhoneNo", "PatientBirthDate")", ", 'B2', '555-8888', '1961-01-01'");
    const auto file = write("Other.QVO", patientLine("B1", "new", "name", "", "") + patientLine("B2", "", "name", "", ""));
    // The answers belong to B1 and B2 in file order: No leaves KEEP as it was, Yes changes OLD to
    // NAME. The file is deleted although one update was declined.
    recorder->queueAnswer(qv::MessageAnswer::No);
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    import();
    ASSERT_EQ(texts().size(), 2u);
    EXPECT_EQ(texts()[0], "name, new already exists in Quorvia.  Do you want to update the record?");
    EXPECT_EQ(texts()[1], "name already exists in Quorvia.  Do you want to update the record?");   // no dangling comma
    EXPECT_EQ(patient("PatientLastName", "B1"), "KEEP");
    EXPECT_EQ(patient("PatientLastName", "B2"), "NAME");
    // In an update an empty phone number keeps the stored one, but an empty birth date clears the
    // stored date.
    EXPECT_EQ(patient("PatientPhoneNo", "B2"), "555-8888");
    EXPECT_EQ(patient("PatientBirthDate", "B2"), "");
    EXPECT_FALSE(std::filesystem::exists(file));
}

// A birth date the patient page would refuse leaves its whole line out, a patient's update too,
// unasked: each is named by its line and why, after the file is in; the other lines go in as days.
TEST_F(SchedulerPatientImport, RefusesTheBirthDatesThePatientPageRefusesLineByLine) {
    // C0 already exists, so its line would normally bring up a question. The birth date is checked
    // first: no answer is queued, and the row has to keep its name and date.
    addPatient("KEEP", "ME", R"(, "ExternalFID", "PatientBirthDate")", ", 'C0', '1960-01-01'");
    const std::string tomorrow = qv::DateValue::today().addDays(1).toUsDate();
    const std::string refused[] = {patientLine("C0", "new", "name", "", "01/01/1970 10:00"),
                                   patientLine("C2", "pat", "pm", "", "01/02/70 1:00 PM"),
                                   patientLine("C3", "sam", "soon", "", tomorrow),
                                   patientLine("C4", "ned", "never", "", "12/31/9999"),
                                   patientLine("C5", "tia", "twenty", "", "1/2/29"),
                                   patientLine("C6", "no", "date", "", "13/45/1970")};
    // Eight digits without separators are accepted as a date: 03041970 is stored as 1970-03-04.
    std::string text = patientLine("C1", "gil", "good", "", "03041970");
    for (const std::string& line : refused) text += line;
    // The last line has today as its birth date, the latest day allowed. It also shows that the
    // import goes on after the refused lines.
    const auto file = write("day2.QVO", text + patientLine("C7", "tom", "today", "", qv::DateValue::today().toUsDate()));
    import();

    EXPECT_EQ(patient("PatientBirthDate", "C1"), "1970-03-04");
    EXPECT_EQ(patient("PatientBirthDate", "C7"), qv::DateValue::today().toIsoDate());
    EXPECT_EQ(patient("PatientLastName", "C0") + "/" + patient("PatientBirthDate", "C0"), "KEEP/1960-01-01");
    // The three are C0, which was there before, and the new C1 and C7.
    EXPECT_EQ(count("Patient Table"), 3);
    EXPECT_EQ(scalar(R"(SELECT count(*) FROM "Patient Table" WHERE "PatientBirthDate" LIKE '%:%')"), "0");
    const auto told = [&](int number, const std::string& birth, const std::string& why) {
        const std::string& line = refused[number - 2];
        return "Line " + std::to_string(number) + " of " + file.string() + ": the birth date '" + birth + "' " + why +
               ".  The following record will be skipped; correct the birth date in the scheduler and export the "
               "patient again:\n\n" + line.substr(0, line.size() - 2);
    };
    const std::string withATime = "is a date with a time; a birth date is a day alone";
    const std::string afterToday = "is a day after today; a birth date is no later than today";
    EXPECT_EQ(texts(), (std::vector<std::string>{told(2, "01/01/1970 10:00", withATime), told(3, "01/02/70 1:00 PM", withATime),
                                                 told(4, tomorrow, afterToday), told(5, "12/31/9999", afterToday),
                                                 told(6, "1/2/29", afterToday), told(7, "13/45/1970", "is not a date")}));
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(SchedulerPatientImport, FileWithoutCodesStays) {
    // The first line has enough fields but an empty code, the second only three fields. With no
    // code in the whole file nothing is imported, and the file is not deleted.
    const auto file = write("x.QVO", patientLine("", "ann", "lee", "", "") + "just,three,fields\r\n");
    import();
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(count("Patient Table"), 0);
}

class SchedulerApptImport : public ExchangeTest {
protected:
    void import() { ImportQvScheduleApptRecords(db, folder.path()); }
    // The extra columns and values are pieces of SQL that begin with a comma, so that they can
    // follow the fixed ones.
    std::int64_t addClaim(std::int64_t patientId, const std::string& extra = {}, const std::string& values = {}) {
        qv::Statement insert =
            db.prepare(R"(INSERT INTO "Claim Form Table" ("PatientID", "ContractID")" + extra + ") VALUES (?1, 1" + values + ")");
        insert.bind(1, patientId);
        insert.exec();
        return db.lastInsertId();
    }
    std::string claim(const std::string& column, std::int64_t claimId) {
        return scalar(R"(SELECT ")" + column + R"(" FROM "Claim Form Table" WHERE "ClaimID" = )" + std::to_string(claimId));
    }
    std::int64_t lines(std::int64_t claimId) {
        return std::stoll(scalar(R"(SELECT count(*) FROM "Billing Item Table" WHERE "ClaimID" = )" + std::to_string(claimId)));
    }
};

TEST_F(SchedulerApptImport, AddsALineToTheNewestOpenClaimAndResetsIt) {
    const auto id = addPatient("LEE", "ANN", R"(, "ExternalFID", "DefaultCharge", "DefaultProcedure")", ", 'P1', 250000, '99213'");
    // Three claims make the choice visible: this one is open but older, the next is the newest
    // open one, and the last is newer still but has a dtmPrinted date. The text 'Printed' in the
    // Printed column does not close a claim.
    addClaim(id);
    const auto open = addClaim(id, R"(, "Printed", "Paid", "strBatchNumber", "dtmBillDate")",
                               ", 'Printed', 'Paid', 'B7', '2026-01-01'");
    const auto printed = addClaim(id, R"(, "dtmPrinted")", ", '2026-01-01'");
    // Only the first two lines count. The third has nine fields instead of eight and the fourth
    // has an empty last field; both are passed over without a message.
    const auto file = write("qvschedule.axf", "P1,12/01/2026,,,,,,x\r\nP1,12/02/2026,,,,,,x\r\nP1,1,2,3,4,5,6,7,8\r\nP1,12/03/2026,,,,,,\r\n");
    import();
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(lines(open), 2);
    EXPECT_EQ(lines(printed), 0);
    // Two lines at the patient's default charge of 250000 make 500000, for the total and for the
    // balance due.
    EXPECT_EQ(claim("TotalCharge", open), "500000");
    EXPECT_EQ(claim("BalanceDue", open), "500000");
    // New lines make the claim's earlier printing, payment and billing out of date, so these
    // marks, the batch number and the bill date are all reset. The first claim date is that of the
    // second line once both are in.
    EXPECT_EQ(claim("Printed", open), "Not Printed");
    EXPECT_EQ(claim("Paid", open), "Not Paid");
    EXPECT_EQ(claim("bReadyForExport", open), "1");
    EXPECT_EQ(claim("dtmFirstClaimDate", open), "2026-12-02");
    EXPECT_EQ(claim("strBatchNumber", open), "");
    EXPECT_EQ(claim("dtmBillDate", open), "");
    EXPECT_EQ(scalar(R"(SELECT "CPT" FROM "Billing Item Table" WHERE "FromDate" = '2026-12-01')"), "99213");
    EXPECT_EQ(texts(), std::vector<std::string>{"2 Appointments were processed."});
}

TEST_F(SchedulerApptImport, AllDigitCodeFindsThePatientByIdAndMakesANewClaim) {
    // The patient has no external code, so the digits in the file can only match the PatientID.
    const auto id = addPatient("LEE", "ANN", R"(, "Diagnosis1", "Diagnosis2")", ", '250.00', '401.9'");
    write("QvSchedule.AXF", std::to_string(id) + ",12/01/2026,,786.5,,,\"call | o'clock\",x\r\n");
    import();
    const std::string claimId = scalar(R"(SELECT max("ClaimID") FROM "Claim Form Table")");
    // Without a claim the text is empty and std::stoll would throw, so the test stops here with a
    // plain failure.
    ASSERT_FALSE(claimId.empty());
    const auto newClaim = std::stoll(claimId);
    EXPECT_EQ(lines(newClaim), 1);
    // The third field of the line is empty, so the patient's own first diagnosis is used; the
    // fourth holds 786.5, which takes the place of the patient's 401.9.
    EXPECT_EQ(claim("Diagnosis1", newClaim), "250.00");
    EXPECT_EQ(claim("Diagnosis2", newClaim), "786.5");
    // In the note a bar becomes a line break, the spaces around it stay, and the apostrophe is
    // dropped.
    EXPECT_EQ(claim("ClaimNote", newClaim), "call \r\n oclock");
    EXPECT_EQ(claim("ClaimExternalFID", newClaim).size(), 38u);
    EXPECT_EQ(texts(), std::vector<std::string>{"1 Appointment was processed."});
}

TEST_F(SchedulerApptImport, ReportsMissingAndAmbiguousCodesAndBadDates) {
    // Two patients share one code, so the line for TWIN adds a claim for each of them but no
    // service line. The line with the bad date adds nothing more, and with no appointment
    // processed there is no closing count.
    addPatient("ONE", "A", R"(, "ExternalFID")", ", 'TWIN'");
    addPatient("TWO", "B", R"(, "ExternalFID")", ", 'TWIN'");
    write("QvSchedule.AXF", "NOBODY,12/01/2026,,,,,,x\r\nTWIN,12/01/2026,,,,,,x\r\nTWIN,not a date,,,,,,x\r\n");
    import();
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "A patient with code 'NOBODY' does not exist.  The following record will be skipped:\n\n"
                           "NOBODY,12/01/2026,,,,,,x",
                           "More than one claim was added because more than one patient has code 'TWIN.'",
                           "The appointment date 'not a date' is not a date.  The following record will be skipped:\n\n"
                           "TWIN,not a date,,,,,,x"}));
    EXPECT_EQ(count("Claim Form Table"), 2);
    EXPECT_EQ(count("Billing Item Table"), 0);
}

TEST_F(SchedulerApptImport, ClaimLookupErrorUndoesTheWholeFileWhichStays) {
    const auto first = addPatient("ONE", "A", R"(, "ExternalFID")", ", 'G1'");
    const auto second = addPatient("TWO", "B", R"(, "ExternalFID")", ", 'G2'");
    const auto good = addClaim(first);
    // A link the engine cannot read as text breaks the look-up of the second line.
    addClaim(second, R"(, "ClaimExternalFID")", ", x'00ff'");
    // The valid line comes first, so there is work to undo when the second one fails. Afterwards
    // the first claim has neither a service line nor a link.
    const auto file = write("QvSchedule.AXF", "G1,12/01/2026,,,,,,x\r\nG2,12/01/2026,,,,,,x\r\n");
    import();
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0].rfind("ImportQvScheduleApptRecords::Find Claim ID::", 0), 0u);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(lines(good), 0);
    EXPECT_EQ(claim("ClaimExternalFID", good), "");
    // The two entries are the database and the appointment file under its own name; a renamed copy
    // would make three.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);
}

TEST_F(SchedulerApptImport, UnreadableFileIsToldAndStays) {
    // A link to the reading process's own memory: a regular file whose first page no one, root
    // included, can read (EIO), where taking away the read permission would not stop root.
    const auto file = folder.path() / "QvSchedule.AXF";
    std::filesystem::create_symlink("/proc/self/mem", file);
    // The search takes only regular files. If the link did not count as one, the import would pass
    // it by and the test would show nothing about reading.
    ASSERT_TRUE(std::filesystem::is_regular_file(file));
    const auto entries = [&] { return std::distance(std::filesystem::directory_iterator(folder.path()), {}); };
    const auto before = entries();
    import();
    EXPECT_EQ(texts(), std::vector<std::string>{"Can't open file " + file.string() + ", error = " +
                                                std::to_string(EIO) + "\n\nThe new appt data has not been imported."});
    // The link itself has to come back, not a file made from what it points to.
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    EXPECT_EQ(entries(), before) << "the file is back under its own name";
}

}  // namespace

namespace {

TEST_F(SchedulerApptImport, CodesWithQuotesAreValuesNotStatementText) {
    const auto id = addPatient("O'BRIEN", "ANN", R"(, "ExternalFID")", ", 'O''B'");
    // The apostrophes in the code and in the third field would end a quoted SQL text if they were
    // pasted into a statement. The code has to find its patient, and the third field has to arrive
    // unchanged as the first diagnosis.
    write("QvSchedule.AXF", "\"O'B\",12/01/2026,1');--,,,,,x\r\n");
    import();
    EXPECT_EQ(count("Patient Table"), 1);
    const std::string claimId = scalar(R"(SELECT "ClaimID" FROM "Claim Form Table" WHERE "PatientID" = )" + std::to_string(id));
    ASSERT_FALSE(claimId.empty()) << testing::PrintToString(texts());
    EXPECT_EQ(claim("Diagnosis1", std::stoll(claimId)), "1');--");
    EXPECT_EQ(lines(std::stoll(claimId)), 1);
}

}  // namespace

namespace {

TEST_F(SchedulerApptImport, LongFilesShowTheirProgress) {
    std::string many;
    // None of these codes exists, so each line gives one message, 250 in all, and no closing count
    // is added.
    for (int i = 0; i < 250; ++i) many += "NOBODY" + std::to_string(i) + ",12/01/2026,,,,,,x\r\n";
    write("QvSchedule.AXF", many);
    write("short.QVO", patientLine("S1", "ann", "lee", "", ""));
    // Called directly, because import() in this fixture runs the appointment import. The patient
    // file has a single line and must not show progress, so the one progress display recorded
    // belongs to the 250 appointments.
    ImportQvSchedulePatientRecords(db, folder.path(), "1");
    import();
    const auto progress = recorder->progress();
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0].caption, "Importing scheduler appointments");
    EXPECT_EQ(progress[0].total, 250);
    EXPECT_EQ(texts().size(), 250u);
}

}  // namespace
