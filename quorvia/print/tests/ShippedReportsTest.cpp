// The reports the program ships, each run from an installed database to PDF and read back.
#include "ReportWindowFixture.h"

#include "quorvia/print/ClaimFormPainting.h"
#include "quorvia/print/form/ClaimFormLayout.h"

#include <QPrinter>
#include <QRegularExpression>

#include <functional>
#include <memory>

namespace {

// A shipped report with its selection and named values, and what its PDF must and must not show.
struct SelectedReport {
    // Name of the file inside the folder of shipped reports; the copy that is run keeps this name,
    // so it must be unique within one test.
    const char* file;
    // Record selection formula handed to the dialog. An empty string stands for a run without one,
    // which the tests use when every row should print.
    std::string selection;
    // Pairs of name and text that reach the dialog as its formula values, such as FileName with
    // the name of an exported file.
    std::vector<std::pair<std::string, std::string>> values;
    // Regular expressions, so an unescaped dot matches any character. Each search begins where the
    // previous match began, not where it ended, which means that two patterns may match the same
    // line.
    std::vector<const char*> linesInOrder;
    // Plain substrings, not patterns, looked for in the whole text. A short one such as "102"
    // therefore also fails on a date, an account or an amount that happens to contain it.
    std::vector<const char*> absent;
};

// Fills an installed database with a small set of patients, claims and library entries and runs
// reports against it. Tests change or add rows on top of these, so their expected totals depend on
// the rows in SetUp.
class ShippedReportsTest : public ReportWindowFixture {
protected:
    // Patients 7 and 8 and claims 101 to 103 get fixed keys, which the selections and expected
    // lines below quote. Payers, physicians and procedure codes are inserted against their name
    // order, so a list that merely kept the order of insertion would fail. Some columns stay NULL
    // on purpose: Able has no account number, Acme Mutual no street and Baker no address.
    void SetUp() override {
        // The base part comes first, because the database is opened and filled on top of what it
        // prepares.
        ReportWindowFixture::SetUp();
        openInstalledDatabase();
        // Money in the claim and procedure tables is a whole number of ten-thousandths: 750000
        // prints as 75.00 and -12500 as -1.25. LibCharge in the code libraries is the exception
        // here, given as the text 12.50. A doubled quote in the SQL stores a single one, so the
        // name is O'Brien.
        SharedDatabase().execute(
            "INSERT INTO \"Patient Table\" (\"PatientID\", \"PatientLastName\", \"PatientFirstName\", \"PatientAccountNo\", "
            "\"ContractID\") VALUES (7, 'O''Brien', 'Bob', 'ACC-7', 0), (8, 'Able', 'Ann', NULL, 0);"
            "INSERT INTO \"Claim Form Table\" (\"ClaimID\", \"PatientID\", \"dtmFollowUp\", \"dtmBillDate\", \"ClaimStatus\") "
            "VALUES (101, 7, '2001-02-03 00:00:00', '2001-01-15', 'Submitted'), "
            "(102, 7, '2999-01-01 00:00:00', NULL, 'Unbilled'), (103, 8, '2004-05-06 00:00:00', NULL, 'Denied');"
            "INSERT INTO \"Payer Table\" (\"PayerName\", \"PayerID\", \"PayerAddr1\", \"PayerCity\", \"PayerState\", "
            "\"PayerZip\") VALUES ('Zeta Health', 'Z1', 'PO Box 9', 'Dayton', 'OH', '45401'), "
            "('Acme Mutual', 'A7', NULL, 'Akron', 'OH', NULL);"
            "INSERT INTO \"Physician Library Table\" (\"PhyLastName\", \"PhyFirstName\", \"PhyType\", \"PhyNPI\", "
            "\"PhyAddress1\", \"PhyCity\", \"PhyState\", \"PhyZip\") VALUES ('Young', 'Yan', 'Referring', '1234567893', "
            "'1 Main St', 'Columbus', 'OH', '43004'), ('Baker', 'Bea', 'Rendering', NULL, NULL, NULL, NULL, NULL);"
            "INSERT INTO \"Procedure Code Library\" (\"ProcLibraryName\", \"ProcCode\", \"ProcModifier\", "
            "\"ProcDescription\", \"ProcCharge\", \"ProcAllowed\", \"ProcContractID\", \"ProcProductCode\") VALUES "
            "('Office', '99213', '25', 'Office visit', 750000, -12500, 0, 'P'), "
            "('Office', '99212', NULL, 'Short visit', 500000, 0, 0, 'P'), ('Lab', '80053', NULL, 'Panel', 220000, 200000, 0, 'P');"
            "INSERT INTO \"Code Libraries\" (\"LibField\", \"LibraryName\", \"LibCode\", \"LibDescription\", \"LibCharge\", "
            "\"ContractID\") VALUES ('Diagnosis', 'General', 'J45.909', 'Asthma', NULL, 0), "
            "('Place', 'General', '11', 'Office', '12.50', 0);"
            "INSERT INTO \"278_2000F_ServiceLevel\" (\"PatientFID\", \"278_2000C_NM109_SubscriberIdentificationCode\", "
            "\"278_HCR02_CertificationNumber\", \"278_HI01_2_ProcedureCode\", \"278_DTP03_DateStart\", "
            "\"278_DTP03_DateEnd\", \"278_HI01_6_Quantity\") VALUES (7, 'INS-7', 'PA-1', '97110', '2005-01-01', "
            "'2005-06-30', 12), (8, 'INS-8', 'PA-2', '97140', '2005-02-01', '2005-03-31', 4);");
    }
    // Runs the shipped report from the database folder and reads its PDF back: the patterns are
    // found in their order, the absent texts nowhere.
    void expectReport(const SelectedReport& report, const std::function<bool(qv::report::CReportJob&)>& prepare = {}) {
        // copy_file throws when the target exists, so a test that runs the same report twice has
        // to remove the first copy in between, as the payer usage test does.
        std::filesystem::copy_file(std::string(QV_SHIPPED_REPORTS) + "/" + report.file, folder / report.file);
        CReportPreviewDlg dialog;
        dialog.SetReportFile((folder / report.file).string());
        dialog.SetSelectionFormula(report.selection);
        dialog.m_formulaValues = report.values;
        // Without an argument this is an empty function. Tests pass one to read or change the
        // job's summary before the pages are made.
        dialog.m_prepareJob = prepare;
        // A failed ASSERT leaves only this helper, not the test that called it. A loop over
        // several reports therefore goes on to the next one, and the message names the file
        // together with the last text shown to the user.
        ASSERT_TRUE(dialog.RunReport()) << report.file << ": " << (user->shown().empty() ? "" : user->shown().back().text);
        const QString text = pdfText(dialog);
        qsizetype from = 0;
        for (const char* line : report.linesInOrder) {
            // indexOf gives -1 when nothing matches at or after the current position, so a line
            // that is missing and one that stands too early both fail the check below.
            const qsizetype at = text.indexOf(QRegularExpression(line), from);
            EXPECT_GE(at, from) << report.file << ": " << line << "\n" << text.toStdString();
            // After a miss the position stays at the last match, so one missing line does not make
            // the following patterns fail as well.
            from = std::max(from, at);
        }
        for (const char* absent : report.absent) {
            // Searches from the start of the text, headings included, regardless of where the
            // ordered patterns matched.
            EXPECT_FALSE(text.contains(absent)) << report.file << ": " << absent;
        }
    }
};

// Claims 101 and 103 have follow-up dates in 2001 and 2004 and are due; claim 102 is dated 2999
// and has to stay out. This leaves a count of 2.
TEST_F(ShippedReportsTest, FollowupListsTheDueClaimsByPatient) {
    CReportPreviewDlg dialog;
    // The database folder's copy, asked for in another letter case.
    dialog.SetReportFile((folder / "followup.special.RPT").string());
    // The copy is made only after the dialog was given its name, so the file has to be found when
    // the report runs, not when the name is set.
    std::filesystem::copy_file(std::string(QV_SHIPPED_REPORTS) + "/Followup.Special.rpt", folder / "Followup.Special.rpt");
    // CurrentDate is evaluated in the report, so the test needs no date of its own; the stored
    // dates lie far enough on either side of today.
    dialog.SetSelectionFormula("{Claim Form Table.dtmFollowUp} <= CurrentDate");
    ASSERT_TRUE(dialog.RunReport()) << (user->shown().empty() ? "" : user->shown().front().text);
    const QString text = pdfText(dialog);
    EXPECT_TRUE(text.contains("Claims to Follow Up")) << text.toStdString();
    // Able has neither an account number nor a bill date. Both columns stay blank, which is why
    // the claim number follows the name directly and the status follows the follow-up date.
    EXPECT_TRUE(text.contains(QRegularExpression("Able, Ann\\s+103\\s+05/06/2004\\s+Denied"))) << text.toStdString();
    // The full line has every column: the account before the claim, then the follow-up date and
    // the bill date, both turned from year-first storage into month/day/year.
    EXPECT_TRUE(text.contains(QRegularExpression("O'Brien, Bob\\s+ACC-7\\s+101\\s+02/03/2001\\s+01/15/2001\\s+Submitted")))
        << text.toStdString();
    // Looks for the bare digits, so no other text on the page may contain 102 if this check is to
    // keep its meaning.
    EXPECT_FALSE(text.contains("102"));
    EXPECT_TRUE(text.contains(QRegularExpression("Claims to follow up:\\s+2"))) << text.toStdString();
}

// A report run without any selection, so that the count in its last pattern covers all rows from
// SetUp.
struct LibraryList {
    const char* report;
    std::vector<const char*> linesInOrder;   // patterns, each found after the one before
};

TEST_F(ShippedReportsTest, LibraryListsShowEveryEntryInNameOrder) {
    // Missing parts of an address leave their commas behind: Acme Mutual prints ", Akron, OH" and
    // Baker only the two commas. A NULL charge prints nothing, so the Asthma line ends after its
    // description, while a stored zero prints as 0.00. The headings Lab and Office come before
    // their own codes, with Lab first although it was inserted last.
    const LibraryList lists[] = {
        {"PayerLibrary.Special.rpt",
         {"Payer Library", "Acme Mutual\\s+A7\\s+, Akron, OH\\n", "Zeta Health\\s+Z1\\s+PO Box 9, Dayton, OH 45401",
          "Payers:\\s+2"}},
        {"PhysicianLibrary.Special.rpt",
         {"Physician Library", "Baker, Bea\\s+Rendering\\s+,\\s*,\\s*\\n",
          "Young, Yan\\s+Referring\\s+1234567893\\s+1 Main St, Columbus, OH 43004", "Physicians:\\s+2"}},
        {"ProcCodeLibraries.Special.rpt",
         {"Procedure Code Libraries", "Lab\\n", "80053\\s+Panel\\s+22.00\\s+20.00", "Office\\n",
          "99212\\s+Short visit\\s+50.00\\s+0.00\\n", "99213\\s+25\\s+Office visit\\s+75.00\\s+-1.25", "Codes:\\s+3"}},
        {"Authorizations.v7.rpt",
         {"Authorizations", "O'Brien, Bob\\s+INS-7", "PA-1\\s+97110\\s+01/01/2005\\s+06/30/2005\\s+12\\n",
          "Able, Ann\\s+INS-8", "PA-2\\s+97140\\s+02/01/2005\\s+03/31/2005\\s+4\\n", "Authorizations:\\s+2"}},
        {"OtherCodeLibraries.Special.rpt",
         {"Code Libraries", "Diagnosis\\n", "General\\s+J45.909\\s+Asthma\\n", "Place\\n",
          "General\\s+11\\s+Office\\s+12.50", "Codes:\\s+2"}},
    };
    // Each entry names a different file, so the copies in the folder do not collide.
    for (const LibraryList& list : lists) expectReport({list.report, "", {}, list.linesInOrder, {}});
}

// Of the two authorizations from SetUp only patient 8's may remain, so PA-2 is expected and both
// the number and the name on the other one are not.
TEST_F(ShippedReportsTest, AuthorizationsOfOnePatient) {
    std::filesystem::copy_file(std::string(QV_SHIPPED_REPORTS) + "/Authorizations.v7.rpt", folder / "Authorizations.v7.rpt");
    CReportPreviewDlg dialog;
    dialog.SetReportFile((folder / "Authorizations.v7.rpt").string());
    // The formula names the source as Authorization List, not by the table that SetUp fills, so
    // the field must be written with that name.
    dialog.SetSelectionFormula("{Authorization List.PatientFID}=8");
    ASSERT_TRUE(dialog.RunReport()) << (user->shown().empty() ? "" : user->shown().back().text);
    const QString text = pdfText(dialog);
    EXPECT_TRUE(text.contains("PA-2")) << text.toStdString();
    EXPECT_FALSE(text.contains("PA-1"));
    EXPECT_FALSE(text.contains("O'Brien"));
}

}  // namespace

namespace {

// One physician is used on a patient and the other on a claim, so the report has to gather uses
// from both tables. Without a selection it counts 2 uses; selected by one physician's key it shows
// that physician's patient alone.
TEST_F(ShippedReportsTest, PhysicianUsageListsEveryUseOfAnEntryOrOfOne) {
    // The physicians' keys were not given at insertion, so the updates look them up by last name.
    // Patient 7 also moves to contract 5 while patient 8 stays on contract 0, so the uses span two
    // contracts. ON CONFLICT DO NOTHING leaves a contract 5 that already exists as it is.
    SharedDatabase().execute(
        "INSERT INTO \"Contract Table\" (\"ContractID\", \"CompanyName\") VALUES (5, 'North') "
        "ON CONFLICT DO NOTHING;"
        "UPDATE \"Patient Table\" SET \"ContractID\" = 5, \"InsuredIDNo\" = 'INS-7', \"ReferringProviderFID\" = "
        "(SELECT \"PhyRecID\" FROM \"Physician Library Table\" WHERE \"PhyLastName\" = 'Young') WHERE \"PatientID\" = 7;"
        "UPDATE \"Claim Form Table\" SET \"RenderingPhyFID\" = (SELECT \"PhyRecID\" FROM \"Physician Library Table\" "
        "WHERE \"PhyLastName\" = 'Baker') WHERE \"ClaimID\" = 103;");
    std::filesystem::copy_file(std::string(QV_SHIPPED_REPORTS) + "/PhysicianUsage.Special.rpt",
                               folder / "PhysicianUsage.Special.rpt");
    {
        // This dialog lives only inside the braces, so it is gone before the second run uses the
        // same report file.
        CReportPreviewDlg dialog;
        dialog.SetReportFile((folder / "PhysicianUsage.Special.rpt").string());
        // No selection formula was set, so the uses of both physicians are expected.
        ASSERT_TRUE(dialog.RunReport()) << (user->shown().empty() ? "" : user->shown().back().text);
        const QString text = pdfText(dialog);
        EXPECT_TRUE(text.contains(QRegularExpression("O'Brien, Bob\\s+INS-7\\s+Referring"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QRegularExpression("Able, Ann\\s+Rendering"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QRegularExpression("Uses in all:\\s+2"))) << text.toStdString();
    }
    // Reads the key that the database assigned to Young, since the selection below needs the
    // number.
    qv::Statement young = SharedDatabase().prepare(
        "SELECT \"PhyRecID\" FROM \"Physician Library Table\" WHERE \"PhyLastName\" = 'Young'");
    ASSERT_TRUE(young.step());
    CReportPreviewDlg one;
    one.SetReportFile((folder / "PhysicianUsage.Special.rpt").string());
    one.SetSelectionFormula("{Physician Library Usage.PhyRecID}=" + std::to_string(young.getInt64(0)));
    // The value has been copied into the formula by now. Resetting the query keeps it from
    // standing on an open row while the report reads the same database.
    young.reset();
    ASSERT_TRUE(one.RunReport()) << (user->shown().empty() ? "" : user->shown().back().text);
    const QString text = pdfText(one);
    // Young is referred to by O'Brien's record only; Able's claim names Baker and must drop out.
    EXPECT_TRUE(text.contains("O'Brien, Bob"));
    EXPECT_FALSE(text.contains("Able, Ann"));
}

}  // namespace

namespace {

// Acme Mutual is primary for Able and secondary for O'Brien, Zeta Health is primary for O'Brien.
// That makes 2 patients under Acme, 1 under Zeta and 3 uses in all, so one patient may be listed
// under two payers.
TEST_F(ShippedReportsTest, PayerUsageListsThePatientsOfEveryPayerOrOfOne) {
    // Each insurance role has its own insured number: O'Brien is INS-7 with the primary payer and
    // SEC-7 with the secondary. The expected lines use this to tell the two roles apart.
    SharedDatabase().execute(
        "INSERT INTO \"Contract Table\" (\"ContractID\", \"CompanyName\") VALUES (5, 'North') ON CONFLICT DO NOTHING;"
        "UPDATE \"Patient Table\" SET \"ContractID\" = 5, \"InsuredIDNo\" = 'INS-7', \"OtherInsuredIDNo\" = 'SEC-7', "
        "\"PrimaryPayerFKey\" = (SELECT \"PayerKey\" FROM \"Payer Table\" WHERE \"PayerID\" = 'Z1'), "
        "\"SecondaryPayerFKey\" = (SELECT \"PayerKey\" FROM \"Payer Table\" WHERE \"PayerID\" = 'A7') "
        "WHERE \"PatientID\" = 7;"
        "UPDATE \"Patient Table\" SET \"InsuredIDNo\" = 'INS-8', \"PrimaryPayerFKey\" = "
        "(SELECT \"PayerKey\" FROM \"Payer Table\" WHERE \"PayerID\" = 'A7') WHERE \"PatientID\" = 8;");
    // The order of the patterns checks the grouping: Acme's two patients and their count have to
    // come before Zeta's heading. Within Acme the patients follow by name, Able before O'Brien.
    expectReport({"PayerUsage.Special.rpt",
                  "",
                  {},
                  {"Payer Usage", "Acme Mutual\\s+A7", "Able, Ann\\s+INS-8\\s+Primary\\s+Quorvia",
                   "O'Brien, Bob\\s+SEC-7\\s+Secondary\\s+North", "Patients:\\s+2", "Zeta Health\\s+Z1",
                   "O'Brien, Bob\\s+INS-7\\s+Primary\\s+North", "Patients:\\s+1", "Uses in all:\\s+3"},
                  {}});
    // Makes room for the second run, since copying over an existing file would throw.
    std::filesystem::remove(folder / "PayerUsage.Special.rpt");
    qv::Statement zeta = SharedDatabase().prepare("SELECT \"PayerKey\" FROM \"Payer Table\" WHERE \"PayerID\" = 'Z1'");
    ASSERT_TRUE(zeta.step());
    const std::string selection = "{Payer Table.PayerKey}=" + std::to_string(zeta.getInt64(0));
    // The key is already part of the selection text, so the query can be let go before the report
    // reads the database.
    zeta.reset();
    // O'Brien remains, but only with the primary insured number. SEC-7 belongs to the line under
    // Acme Mutual and has to vanish with that group even though the patient is still shown.
    expectReport({"PayerUsage.Special.rpt",
                  selection,
                  {},
                  {"Zeta Health", "O'Brien, Bob\\s+INS-7\\s+Primary", "Uses in all:\\s+1"},
                  {"Acme Mutual", "Able, Ann", "SEC-7"}});
}

}  // namespace

namespace {

// Tells where the long note is stored and which single record the report is then run for.
struct NotesReport {
    const char* file;
    // Column that receives the note; together with the table name it is put into the UPDATE text.
    const char* column;
    const char* table;
    const char* key;
    // Picks one record, while the note itself is stored in every row of the table.
    const char* selection;
    std::vector<const char*> linesInOrder;
};

// A note has to keep its own line breaks, wrap where a paragraph is wider than the page and print
// to its last word.
TEST_F(ShippedReportsTest, NotesPrintWholeOverAsManyLinesAsTheyNeed) {
    // The note uses carriage return and line feed pairs. The first pattern ends in a newline right
    // after "1/5.", so the break has to show in the PDF as a new line.
    std::string note = "Called the payer on 1/5.\r\nThey want the operative report";
    // Twenty additions of 33 or 34 characters give about 670 characters without a break, far more
    // than one printed line. The last one is numbered 19.
    for (int i = 0; i < 20; ++i) note += " and the referral letter number " + std::to_string(i);
    // A closing paragraph after the long one shows that the text below it is pushed down and not
    // cut off.
    note += ".\r\nEND OF NOTE";
    // The spaces inside a pattern are literal and do not match a line break. "referral letter
    // number 19." must therefore end up on one printed line, so a change of font or field width
    // that wraps inside these words would fail here.
    const NotesReport reports[] = {
        {"Claim Notes.v7.rpt", "ClaimNote", "Claim Form Table", "ClaimID", "{Claim Form Table.ClaimID}=101",
         {"Claim Notes", "Patient:\\s+O'Brien, Bob\\s+Claim:\\s+101", "Account:\\s+ACC-7\\s+Status:\\s+Submitted",
          "Called the payer on 1/5.\\n", "They want the operative report", "referral letter number 19.\\n", "END OF NOTE"}},
        {"Patient Notes.v7.rpt", "PatientNotes", "Patient Table", "PatientID", "{Patient Table.PatientID}=7",
         {"Patient Notes", "Patient:\\s+O'Brien, Bob\\s+Account:\\s+ACC-7", "Called the payer on 1/5.\\n",
          "referral letter number 19.\\n", "END OF NOTE"}},
    };
    for (const NotesReport& report : reports) {
        // Table and column names cannot be bound as parameters, so they are joined into the text;
        // only the note is bound. There is no WHERE, so Able's records carry the note too, and her
        // absence from the output shows that the selection works.
        qv::Statement store = SharedDatabase().prepare(std::string("UPDATE \"") + report.table + "\" SET \"" +
                                                       report.column + "\" = ?1");
        store.bind(1, note).exec();
        expectReport({report.file, report.selection, {}, report.linesInOrder, {"Able, Ann"}});
    }
}

}  // namespace

namespace {

// Four unpaid claims aged 10, 45, 75 and 120 days each land in a column of their own. The totals
// then read 75.00, 20.00, 50.00 and 12.34 from the youngest to the oldest.
TEST_F(ShippedReportsTest, AgingSplitsWhatIsOwedByTheAgeOfTheClaims) {
    // Bill dates are counted back from today, since fixed dates would drift from one age column
    // into the next as time passes.
    auto daysAgo = [](int days) { return qv::DateValue::today().addDays(-days).toIsoDate(); };
    // Removes the claims from SetUp, so that the columns and totals come from the five claims
    // below alone.
    SharedDatabase().execute("DELETE FROM \"Claim Form Table\"");
    // Prepared once and run five times; every run binds all five values again, so nothing carries
    // over from the claim before.
    qv::Statement claim = SharedDatabase().prepare(
        "INSERT INTO \"Claim Form Table\" (\"PatientID\", \"dtmBillDate\", \"TotalCharge\", \"AmountPaid\", \"Paid\") "
        "VALUES (?1, ?2, ?3, ?4, ?5)");
    // What is owed is the charge less the amount paid: 1000000 - 250000 = 750000, printed as
    // 75.00.
    claim.bind(1, 7).bind(2, daysAgo(10)).bind(3, 1000000).bind(4, 250000).bind(5, "Not Paid").exec();   // 75.00
    claim.bind(1, 7).bind(2, daysAgo(45)).bind(3, 200000).bind(4, 0).bind(5, "Not Paid").exec();         // 20.00
    claim.bind(1, 7).bind(2, daysAgo(120)).bind(3, 123400).bind(4, 0).bind(5, "Not Paid").exec();        // 12.34
    claim.bind(1, 8).bind(2, daysAgo(75)).bind(3, 500000).bind(4, 0).bind(5, "Not Paid").exec();         // 50.00
    claim.bind(1, 8).bind(2, daysAgo(75)).bind(3, 990000).bind(4, 0).bind(5, "Paid").exec();             // paid: left out
    // A patient without a first name is named without a comma after the last name.
    SharedDatabase().execute("UPDATE \"Patient Table\" SET \"PatientFirstName\" = NULL WHERE \"PatientID\" = 8");
    std::filesystem::copy_file(std::string(QV_SHIPPED_REPORTS) + "/Aging.v7.rpt", folder / "Aging.v7.rpt");
    CReportPreviewDlg dialog;
    dialog.SetReportFile((folder / "Aging.v7.rpt").string());
    ASSERT_TRUE(dialog.RunReport()) << (user->shown().empty() ? "" : user->shown().back().text);
    const QString text = pdfText(dialog);
    // The newlines around the pattern pin down the whole row: no account number, since it is NULL,
    // and no amounts in the columns where Able owes nothing.
    EXPECT_TRUE(text.contains(QRegularExpression("\\nAble\\s+50.00\\n"))) << text.toStdString();
    EXPECT_FALSE(text.contains("Able,")) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("O'Brien, Bob\\s+ACC-7\\s+75.00\\s+20.00\\s+12.34"))) << text.toStdString();
    // Each patient has amounts in different columns, so these totals show that every column is
    // summed by itself, 50.00 coming from Able alone.
    EXPECT_TRUE(text.contains(QRegularExpression("Totals:\\s+75.00\\s+20.00\\s+50.00\\s+12.34"))) << text.toStdString();
    // 990000 would print as 99.00; the claim is as old as Able's other one but marked Paid, so it
    // may show up neither in the row nor in a total.
    EXPECT_FALSE(text.contains("99.00"));
}

}  // namespace

namespace {

// A report names a patient as every list does: the middle initial kept.
struct NamingReport {
    const char* file;
    const char* selection;
    const char* line;   // the patient's line, a pattern
};

// GoogleTest finds this function through the type's namespace and uses it to show the parameter,
// so a failing case is reported by its file name and not as raw bytes. It has to stay in the same
// namespace as NamingReport.
void PrintTo(const NamingReport& report, std::ostream* out) { *out << report.file; }

// Adds a parameter to the existing fixture. Every report becomes a test with its own SetUp, so its
// changes to the database do not reach the next one.
class ReportsNameThePatient : public ShippedReportsTest, public ::testing::WithParamInterface<NamingReport> {};

TEST_P(ReportsNameThePatient, WithTheMiddleInitialAsTheListsDo) {
    // Sets up what all five reports need at once: the initial, a note on the patient and on claim
    // 101, and an unpaid charge. 500000 less nothing paid gives the 50.00 in the aging line.
    SharedDatabase().execute(
        "UPDATE \"Patient Table\" SET \"PatientMI\" = 'J' WHERE \"PatientID\" = 7;"
        "UPDATE \"Patient Table\" SET \"PatientNotes\" = 'Called the payer.' WHERE \"PatientID\" = 7;"
        "UPDATE \"Claim Form Table\" SET \"ClaimNote\" = 'Called the payer.', \"TotalCharge\" = 500000, "
        "\"AmountPaid\" = 0, \"Paid\" = 'Not Paid' WHERE \"ClaimID\" = 101;");
    expectReport({GetParam().file, GetParam().selection, {}, {GetParam().line}, {}});
}

// The aging pattern goes from the account straight to 50.00: the claim was billed in 2001, and the
// columns for younger claims stay blank.
INSTANTIATE_TEST_SUITE_P(
    Reports, ReportsNameThePatient,
    ::testing::Values(NamingReport{"Aging.v7.rpt", "", "O'Brien, Bob J\\s+ACC-7\\s+50.00"},
                      NamingReport{"Claim Notes.v7.rpt", "{Claim Form Table.ClaimID}=101",
                                   "Patient:\\s+O'Brien, Bob J\\s+Claim:\\s+101"},
                      NamingReport{"Authorizations.v7.rpt", "", "O'Brien, Bob J\\s+INS-7"},
                      NamingReport{"Patient Notes.v7.rpt", "{Patient Table.PatientID}=7",
                                   "Patient:\\s+O'Brien, Bob J\\s+Account:\\s+ACC-7"},
                      NamingReport{"Followup.Special.rpt", "{Claim Form Table.dtmFollowUp} <= CurrentDate",
                                   "O'Brien, Bob J\\s+ACC-7\\s+101"}));

// Both selections compare with text that contains a quote, and the exported file's name contains
// double quotes. All of them have to come through unharmed into the formula and onto the page.
TEST_F(ShippedReportsTest, SubmissionAndTemplateReportsShowTheirSelectionOnly) {
    // Claims 101 and 103 share batch B'7 at 125.00 each, which gives 2 claims and 250.00. Claim
    // 102 goes into another batch with 99.00, so that its number or amount would give away a
    // selection that lets too much through.
    SharedDatabase().execute(
        "UPDATE \"Claim Form Table\" SET \"strBatchNumber\" = 'B''7', \"TotalCharge\" = 1250000 WHERE \"ClaimID\" IN (101, 103);"
        "UPDATE \"Claim Form Table\" SET \"strBatchNumber\" = 'B8', \"TotalCharge\" = 990000 WHERE \"ClaimID\" = 102;"
        "INSERT INTO \"Claim Form Library Table\" (\"ClaimLibraryName\", \"Diagnosis1\", \"Diagnosis2\", \"RenderingPhyFID\") "
        "VALUES ('Kid''s visit', 'J45.909', 'R05', (SELECT \"PhyRecID\" FROM \"Physician Library Table\" WHERE "
        "\"PhyLastName\" = 'Baker')), ('Adult', 'I10', NULL, 0);");
    // A quote inside a formula's text is doubled just as in SQL. Able's claim 103 is expected
    // before O'Brien's claim 101, so the lines follow the patients' names and not the claim
    // numbers.
    const SelectedReport reports[] = {
        {"submit.rpt",
         "{Claim Form Table.strBatchNumber} = 'B''7'",
         {{"FileName", "claims \"March\".837"}},
         {"Exported Claims", "File:\\s+claims \"March\".837\\s+Batch:\\s+B'7", "Able, Ann\\s+103\\s+Denied\\s+125.00",
          "O'Brien, Bob\\s+ACC-7\\s+101\\s+01/15/2001\\s+Submitted\\s+125.00", "Claims exported:\\s+2\\s+250.00"},
         {"102", "99.00"}},
        {"ClaimTemplate.Special.rpt",
         "{Claim Form Library Table.ClaimLibraryName}='Kid''s visit'",
         {},
         {"Claim Templates", "Kid's visit\\s+J45.909\\s+R05\\s+Baker, Bea", "Templates:\\s+1"},
         {"Adult", "I10"}},
    };
    for (const SelectedReport& report : reports) expectReport(report);
}

}  // namespace

#include "quorvia/print/form/ReportCriteria.h"

namespace {

// One report for each saved query the Reports window knows, selected by its own date source.
struct QueryReport {
    const char* file;
    // Serves twice: as the query name from which the criteria are built, and as the keywords that
    // the report's own summary has to hold.
    const char* keywords;
    // The date source by the name given to the criteria. The printed words can differ from it:
    // "Date of Deletion" appears as "Deleted Date" and "Date of Service" as "Service Date".
    const char* rangeSource;
    // First day of the range as month/day/year text, turned into date parts in the loop; the end
    // of the range is written the same way.
    const char* from;
    const char* to;
    std::vector<const char*> linesInOrder;
    std::vector<const char*> absent;
};

// Follows the path from a chosen query and date range to the printed page: the criteria yield a
// formula that selects the rows and a sentence that is printed with them.
TEST_F(ShippedReportsTest, EachSavedQueryReportRunsWithItsDateSource) {
    // O'Brien has a 75.00 service and a 50.00 payment in March 2005, Able a 60.00 service and a
    // 10.00 payment in April. The deleted line for Able has a service date in March but was
    // deleted in May, so a report that went by the wrong date would show it.
    SharedDatabase().execute(
        "UPDATE \"Claim Form Table\" SET \"Paid\" = 'Not Paid', \"bArchived\" = 0 WHERE \"ClaimID\" = 101;"
        "UPDATE \"Claim Form Table\" SET \"Paid\" = 'Paid', \"bArchived\" = 0 WHERE \"ClaimID\" = 103;"
        "INSERT INTO \"Billing Item Table\" (\"BillingItemID\", \"ClaimID\", \"PatientID\", \"FromDate\", \"CPT\", \"Charges\") "
        "VALUES (501, 101, 7, '2005-03-04', '99213', 750000), (502, 103, 8, '2005-04-10', '99214', 600000);"
        "INSERT INTO \"Billing Item Payments Table\" (\"BillingItemFID\", \"ClaimFID\", \"PatientFID\", \"PaymentDate\", "
        "\"PaymentAmount\", \"PaymentClass\", \"PaymentRef1\") VALUES (501, 101, 7, '2005-03-20', 500000, 'Insurance Payment', "
        "'CHK-1'), (502, 103, 8, '2005-04-15', 100000, 'Insurance Payment', 'CHK-2');"
        "INSERT INTO \"Billing Item Table - Deleted Items\" (\"DeletedDate\", \"UserName\", \"PatientLastName\", "
        "\"PatientFirstName\", \"BillingItemID\", \"ClaimID\", \"PatientID\", \"FromDate\", \"Charges\") VALUES "
        "('2005-03-15', 'ann', 'O''Brien', 'Bob', 490, 101, 7, '2005-03-01', 300000), "
        "('2005-05-01', 'cy', 'Able', 'Ann', 491, 103, 8, '2005-03-02', 200000);");
    // Most ranges cover March only and drop Able by date. Unpaid Services covers the whole year,
    // so Able's April service lies within it, and what sets it apart is the Paid mark on claim
    // 103. The statement prints a payment as a negative amount: 75.00 - 50.00 leaves the balance
    // of 25.00.
    const QueryReport reports[] = {
        {"Patient Statement.v7.rpt", "Statement Query", "Transaction Date", "03/01/2005", "03/31/2005",
         {"Patient Statement", "O'Brien, Bob", "Report Criteria: Transaction Date between 03/01/2005 and 03/31/2005",
          "03/04/2005\\s+Charge\\s+99213\\s+75.00", "03/20/2005\\s+.*-50.00", "Balance due:\\s+25.00"},
         {"Able", "99214"}},
        {"Unpaid Services.v7.rpt", "Unpaid Service Line Data", "Transaction Date", "01/01/2005", "12/31/2005",
         {"Unpaid Services", "O'Brien, Bob", "03/04/2005\\s+Charge\\s+99213\\s+75.00", "Balance:\\s+25.00"},
         {"Able", "99214"}},
        {"Deleted Services.v7.rpt", "Deleted Line Items", "Date of Deletion", "03/01/2005", "03/31/2005",
         {"Deleted Services", "Deleted Date between 03/01/2005 and 03/31/2005",
          "03/15/2005\\s+O'Brien, Bob\\s+101\\s+03/01/2005\\s+ann\\s+30.00", "Lines deleted:\\s+1\\s+30.00"},
         {"Able", "cy"}},
        {"Payments.v7.rpt", "All Payments", "Payment Date", "03/01/2005", "03/31/2005",
         {"Payments", "Payment Date between", "Insurance Payment", "03/20/2005\\s+O'Brien, Bob\\s+99213\\s+03/04/2005\\s+CHK-1\\s+50.00",
          "Total:\\s+50.00"},
         {"Able", "CHK-2"}},
        {"Claim Charges.v7.rpt", "All Data", "Date of Service", "03/01/2005", "03/31/2005",
         {"Claim Charges", "Service Date between", "101\\s+O'Brien, Bob\\s+01/15/2001\\s+Submitted", "03/04/2005\\s+99213\\s+75.00",
          "Total charges:\\s+75.00"},
         {"Able", "99214"}},
    };
    for (const QueryReport& report : reports) {
        // Starts afresh for every report, so no setting of the previous query carries over.
        ReportCriteriaInput criteria;
        criteria.queryName = report.keywords;
        criteria.useDates = true;
        criteria.rangeSource = report.rangeSource;
        criteria.from = CDateParts(report.from);
        criteria.to = CDateParts(report.to);
        // Gives both parts needed below: the formula for selecting rows and the comments that
        // describe the range in words.
        const ReportCriteria built = BuildReportCriteria(criteria);
        // The callback refers to variables of this loop by reference. This holds because the
        // dialog that keeps it lives only within expectReport.
        expectReport({report.file, built.formula, {}, report.linesInOrder, report.absent},
                     [&](qv::report::CReportJob& job) {
                         qv::report::ReportSummary summary;
                         // Reads the whole summary first, so that writing it back changes the
                         // comments and keeps the other entries.
                         job.GetReportSummaryInfo(summary);
                         // Ties the file to its query: a shipped report whose keywords differ from
                         // the query name fails here, even if its lines were right.
                         EXPECT_EQ(summary.keywords, report.keywords) << report.file;
                         // The range in words travels as the summary's comments, from where it is
                         // printed, as in "Report Criteria: Transaction Date between 03/01/2005
                         // and 03/31/2005".
                         summary.comments = built.comments;
                         return job.SetReportSummaryInfo(summary);
                     });
    }
}

}  // namespace

namespace {

// Both reports read the same three responses. The analysis lists all of them, the rejection report
// only the one flagged as an error, hence 3 findings against 1 error.
TEST_F(ShippedReportsTest, AnalyzerAndRejectionReportsShowTheResponsesByClaim) {
    // The first row carries two different texts: the analysis is expected to print "NM109 has a
    // blank" and the rejection report "Subscriber ID not on file". Claim 101 also has a response
    // that is no error, so leaving out whole claims would not be enough.
    SharedDatabase().execute(
        "INSERT INTO \"Claim Response Table\" (\"ExportFID\", \"bClaimError\", \"ClaimFieldName\", \"ClaimFieldValue\", "
        "\"ClaimErrorText\", \"AnalyzerText\", \"ANSILoopSegField\") VALUES "
        "(101, 1, 'Insured ID', 'INS 7', 'Subscriber ID not on file', 'NM109 has a blank', '2010BA NM1 09'), "
        "(101, 0, 'Diagnosis', 'J45.909', NULL, 'Code accepted with a warning', '2300 HI 01'), "
        "(103, 0, 'Date', '20040506', NULL, 'Date of service in the future', '2400 DTP 03');");
    const SelectedReport reports[] = {
        {"analyzer.special.rpt", "", {},
         {"Claim File Analysis", "Claim\\s+101\\s+O'Brien, Bob", "2010BA NM1 09\\s+Insured ID\\s+INS 7\\s+NM109 has a blank",
          "2300 HI 01\\s+Diagnosis", "Claim\\s+103\\s+Able, Ann", "Date of service in the future", "Findings:\\s+3"},
         {}},
        {"reject.rpt", "", {},
         {"Rejected Claims", "Claim\\s+101\\s+O'Brien, Bob\\s+ACC-7", "Insured ID\\s+INS 7\\s+Subscriber ID not on file",
          "Errors:\\s+1"},
         {"Able", "J45.909"}},
    };
    for (const SelectedReport& report : reports) expectReport(report);
}

}  // namespace

namespace {

// One claim is paid with a share left to the patient, the other denied. The first report is
// narrowed to the denied claim, the second shows both.
TEST_F(ShippedReportsTest, RemittanceReportsTakeTheOptionsWindowsSelectionAndFileName) {
    SharedDatabase().execute(
        "INSERT INTO \"Claim Payment Table\" (\"ClaimPaymentLinkID\", \"ClaimFID\", \"ClaimSubmitterID\", \"ClaimStatusCode\", "
        "\"ClaimStatusCodeDesc\", \"TotalClaimChargeAmount\", \"ClaimPaymentAmount\", \"PatientResponsibilityAmount\", "
        "\"PayerClaimControlNumber\", \"PatientLastName\", \"PatientFirstName\") VALUES "
        "(1, 101, '101', '1', 'Processed as Primary', 1250000, 1000000, 250000, 'PCN-1', 'O''Brien', 'Bob'), "
        "(2, 103, '103', '4', 'Denied', 600000, 0, 0, 'PCN-2', 'Able', 'Ann');"
        "INSERT INTO \"Service Line Payment Table\" (\"ServicePaymentLinkID\", \"ClaimPaymentLinkFID\", "
        "\"CompositeProcedureCode\", \"LineItemChargeAmount\", \"LineItemProviderPaymentAmount\", \"ServicePeriodStart\", "
        "\"AppliedStatus\") VALUES (11, 1, 'HC:99213', 1250000, 1000000, '2005-03-04', 0), "
        "(12, 2, 'HC:99214', 600000, 0, '2005-03-05', 5);"
        "INSERT INTO \"Service Line Adjustment Table\" (\"ServicePaymentLinkFID\", \"AdjustmentGroupCode\", "
        "\"AdjustmentReasonCode\", \"AdjustmentAmount\", \"AppliedStatus\") VALUES (11, 'PR', '2', 250000, 0), "
        "(12, 'CO', '16', 600000, 5);");
    // The applied status is taken from the adjustment when there is one and from the service line
    // otherwise, so a line without adjustments can still be selected. Here claim 103 has status
    // code 4 and an adjustment with status 5, which leaves a single row.
    const std::string denied =
        "(({Claim Payment Table.ClaimStatusCode} = '4')) and (if Not IsNull({Service Line Adjustment "
        "Table.ServiceLineAdjustmentID}) then ({Service Line Adjustment Table.AppliedStatus} = 5) else ({Service Line "
        "Payment Table.AppliedStatus} = 5))";
    // The value already contains its label, so the report prints it as it stands; the double
    // quotes around era have to survive.
    const std::vector<std::pair<std::string, std::string>> file = {{"835FileName", "835 Filename: /in/\"era\".835"}};
    // The adjustment is printed as group and reason joined, CO-16 for the denied line. PR-2
    // belongs to the paid claim and is listed as absent along with its patient.
    const SelectedReport reports[] = {
        {"835.rpt", denied, file,
         {"Remittance Report", "835 Filename: /in/\"era\".835", "Claim Status is '4' and Warning is 'Claim Denied'",
          "Able, Ann\\s+103\\s+4 Denied\\s+60.00\\s+0.00", "HC:99214\\s+03/05/2005\\s+60.00\\s+0.00\\s+CO-16\\s+60.00\\s+5",
          "Rows:\\s+1"},
         {"O'Brien", "PR-2"}},
        {"835_EOB.rpt", "", file,
         {"Explanation of Benefits", "835 Filename: /in/\"era\".835", "O'Brien, Bob\\s+Claim:\\s+101",
          "03/04/2005\\s+HC:99213\\s+125.00\\s+100.00", "Patient owes:\\s+25.00\\s+125.00\\s+100.00",
          "Able, Ann\\s+Claim:\\s+103\\s+Payer ref:\\s+PCN-2"},
         {}},
    };
    // The options window's criteria in words reach the report as its comments.
    const auto criteria = [](qv::report::CReportJob& job) {
        qv::report::ReportSummary summary;
        job.GetReportSummaryInfo(summary);
        // A fixed sentence stands in for the words of the options window. Both reports receive it,
        // but only the patterns for 835.rpt look for it.
        summary.comments = "Claim Status is '4' and Warning is 'Claim Denied'";
        return job.SetReportSummaryInfo(summary);
    };
    for (const SelectedReport& report : reports) expectReport(report, criteria);
}

}  // namespace

namespace {

// A word of a PDF page, in points from the page's top left corner.
struct PageWord {
    // Counted from 1 when filled by pageWords; the default 0 matches no page.
    int page = 0;
    // Left, top, right and bottom edge of the word; y grows downwards.
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::string text;
};

// Lets pdftotext list each word with its box and reads that listing with one pattern, which
// matches both page starts and words. If the tool cannot be run the output is empty and so is the
// result, which is why callers check for words before they compare.
std::vector<PageWord> pageWords(const QString& pdf) {
    QProcess process;
    process.start("pdftotext", {"-bbox", pdf, "-"});
    process.waitForFinished(-1);
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    // The numbers are matched without a sign, so a word that starts left of or above the page does
    // not match and is not returned.
    static const QRegularExpression mark("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                                         "yMax=\"([0-9.]+)\">([^<]*)</word>");
    std::vector<PageWord> words;
    int page = 0;
    for (auto it = mark.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // A page's opening tag comes before its words, so the count is right for each word that
        // follows.
        if (m.captured(0).startsWith("<page")) {
            ++page;
            continue;
        }
        QString text = m.captured(5);
        // The ampersand is decoded last. Done first, a literal "&lt;" on the page, written as
        // "&amp;lt;", would wrongly end up as "<".
        text.replace("&apos;", "'").replace("&quot;", "\"").replace("&lt;", "<").replace("&gt;", ">").replace("&amp;", "&");
        words.push_back({page, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                         m.captured(4).toDouble(), text.toStdString()});
    }
    return words;
}

// A window of a #10 double-window envelope, on the letter folded into it, in points.
struct Window {
    double x0, y0, x1, y1;
    // The whole box has to lie inside, edges included. An address word that sticks out over the
    // edge is not held and is then missing from the list that the test compares.
    bool holds(const PageWord& w) const { return w.x0 >= x0 && w.x1 <= x1 && w.y0 >= y0 && w.y1 <= y1; }
};
// Inches times 72 gives points: this window spans 36 to 288 across and 36 to 108 down.
constexpr Window kReturnWindow{0.5 * 72, 0.5 * 72, 4 * 72, 1.5 * 72};
// Spans 54 to 342 across and 144 to 225 down, below the return window without overlap, so no word
// can count for both.
constexpr Window kAddressWindow{0.75 * 72, 2 * 72, 4.75 * 72, 3.125 * 72};

class StatementWindowsTest : public ShippedReportsTest {
protected:
    // Two patients with their billing providers and one line each: the first mailed to herself,
    // the second's statement to the bill-to address typed for a guarantor.
    void SetUp() override {
        // Patients 7 and 8 and their claims have to exist before the updates below can give them
        // addresses and providers.
        ShippedReportsTest::SetUp();
        // Provider 60 is named by PhyName alone, provider 61 by first and last name, so both ways
        // of naming a practice are covered. The bill-to address is one text with three lines.
        // Able's own street contains "Kid", a word used nowhere else, so that its presence on a
        // statement is easy to detect.
        SharedDatabase().execute(
            "INSERT INTO \"Physician Library Table\" (\"PhyRecID\", \"PhyEntityType\", \"PhyName\", \"PhyFirstName\", "
            "\"PhyLastName\", \"PhyAddress1\", \"PhyAddress2\", \"PhyCity\", \"PhyState\", \"PhyZip\") VALUES "
            "(60, '2', 'Main Street Clinic', NULL, NULL, '1 Main St', 'Suite 200', 'Columbus', 'OH', '43215'), "
            "(61, '1', NULL, 'Rita', 'Render', '5 Elm St', NULL, 'Akron', 'OH', '44301');"
            "UPDATE \"Patient Table\" SET \"BillingProviderFID\" = 60, \"PatientStreetAddress\" = '12 Oak St', "
            "\"PatientCity\" = 'Dayton', \"PatientState\" = 'OH', \"PatientZipCode\" = '45401' WHERE \"PatientID\" = 7;"
            "UPDATE \"Patient Table\" SET \"BillingProviderFID\" = 61, \"PatientStreetAddress\" = '3 Kid Ln', "
            "\"BillToAddress\" = 'Carl Able' || char(13, 10) || '9 Guarantor Rd' || char(13, 10) || 'Kent, OH 44240' "
            "WHERE \"PatientID\" = 8;"
            "INSERT INTO \"Billing Item Table\" (\"BillingItemID\", \"ClaimID\", \"PatientID\", \"FromDate\", \"CPT\", \"Charges\") "
            "VALUES (501, 101, 7, '2005-03-04', '99213', 750000), (502, 103, 8, '2005-03-10', '99214', 600000);");
        // The copy gets a short name of its own. The original name stays free in the folder for
        // the heading test, whose expectReport copies the same report again and would throw on an
        // existing file.
        std::filesystem::copy_file(std::string(QV_SHIPPED_REPORTS) + "/Patient Statement.v7.rpt", folder / "statement.rpt");
    }
    // The practice in the upper window and the address mailed to in the lower one, nothing else
    // in either, on each patient's page.
    static void expectBothWindows(const std::vector<PageWord>& words) {
        // What one page has to show in its two windows.
        struct Statement {
            int page;
            std::vector<std::string> practice;   // the upper window's words, in reading order
            std::vector<std::string> mailTo;     // the lower window's
        };
        // Page 1 is O'Brien's and page 2 Able's. Able's mail goes to Carl Able at the guarantor's
        // address, while the practice is still the one set for the patient.
        const Statement statements[] = {
            {1, {"Main", "Street", "Clinic", "1", "Main", "St", "Suite", "200", "Columbus,", "OH", "43215"},
             {"Bob", "O'Brien", "12", "Oak", "St", "Dayton,", "OH", "45401"}},
            {2, {"Rita", "Render", "5", "Elm", "St", "Akron,", "OH", "44301"},
             {"Carl", "Able", "9", "Guarantor", "Rd", "Kent,", "OH", "44240"}},
        };
        for (const Statement& statement : statements) {
            std::vector<std::string> practice;
            std::vector<std::string> mailTo;
            // Collects all words of the page, so that a failure shows what was printed besides
            // what the windows held.
            std::string page;
            for (const PageWord& w : words) {
                if (w.page != statement.page) continue;
                page += w.text + " ";
                if (kReturnWindow.holds(w)) practice.push_back(w.text);
                if (kAddressWindow.holds(w)) mailTo.push_back(w.text);
            }
            // Comparing whole lists catches an extra word in the window as well as a missing or
            // misplaced one.
            EXPECT_EQ(practice, statement.practice) << page;
            EXPECT_EQ(mailTo, statement.mailTo) << page;
        }
    }
};

// Each patient's statement from a page of its own, ready for a window envelope: the practice (the
// patient's billing provider) in the upper window, the patient's address, or the bill-to address
// typed for a guarantor, in the lower one, and nothing else in either.
TEST_F(StatementWindowsTest, APatientStatementShowsBothAddressesInTheEnvelopeWindows) {
    CReportPreviewDlg dialog;
    dialog.SetReportFile((folder / "statement.rpt").string());
    ASSERT_TRUE(dialog.RunReport()) << (user->shown().empty() ? "" : user->shown().back().text);
    const QString pdf = QString::fromStdString((folder / "statement.pdf").string());
    // The words' positions are needed here, not only the text, so the report is exported to a file
    // that pageWords can read.
    ASSERT_TRUE(dialog.ExportTo(pdf));
    const std::vector<PageWord> words = pageWords(pdf);
    expectBothWindows(words);
    // Each statement holds its own patient's lines alone; the patient's street is not mailed to
    // when a bill-to address stands in for it.
    std::string first;
    for (const PageWord& w : words) {
        if (w.page == 1) first += w.text + " ";
        // Checked on every page, since the patient's street should not appear on any of them.
        EXPECT_FALSE(w.text == "Kid") << "the patient's own street on the guarantor's statement";
    }
    // The procedure codes tell the patients apart: 99213 is billed for O'Brien, 99214 for Able.
    EXPECT_NE(first.find("99213"), std::string::npos) << first;
    EXPECT_EQ(first.find("99214"), std::string::npos) << first;
}

// The statement's heading names the patient as every list does: the middle initial kept, no comma
// left behind a missing first name.
TEST_F(StatementWindowsTest, TheHeadingNamesThePatientAsEveryListDoes) {
    SharedDatabase().execute("UPDATE \"Patient Table\" SET \"PatientMI\" = 'J' WHERE \"PatientID\" = 7;"
                             "UPDATE \"Patient Table\" SET \"PatientFirstName\" = NULL WHERE \"PatientID\" = 8;");
    // The newline after each name shows that nothing follows it in the heading. "Able," is looked
    // for on all pages; the guarantor's line "Carl Able" ends without a comma and does not disturb
    // this.
    expectReport({"Patient Statement.v7.rpt", "", {}, {"Patient:\\s+O'Brien, Bob J\\n", "Patient:\\s+Able\\n"}, {"Able,"}});
}

// What one printer prints after a claim form, on the form image or its data alone, lands where a
// fresh start prints it: the statement's addresses in the envelope's windows, a report's lines in
// their places, word for word.
TEST_F(StatementWindowsTest, StatementsAndReportsPrintedAfterAClaimFormLandWhereAFreshStartPutsThem) {
    // Completes the service line of claim 101 for the claim form that is printed further down; the
    // loop below takes its fresh copies after this change.
    SharedDatabase().execute("UPDATE \"Billing Item Table\" SET \"PrintLineItem\" = '-1', \"ToDate\" = \"FromDate\", "
                             "\"Place\" = '11', \"fDays\" = 1 WHERE \"BillingItemID\" = 501");
    std::filesystem::copy_file(std::string(QV_SHIPPED_REPORTS) + "/Followup.Special.rpt", folder / "followup.rpt");
    struct Printed {
        // Base of all file names in this test: the report itself, its "-fresh.pdf" and its
        // "-after.pdf".
        const char* name;
        // The same dialog is kept through the test: it runs its report once and then prints that
        // run on the shared printer after each claim.
        std::unique_ptr<CReportPreviewDlg> dialog;
        // Words of the export made before any claim form is printed; every later print is measured
        // against them.
        std::vector<PageWord> fresh;
    };
    // The order matters below: index 1 receives the follow-up selection and index 0 is checked
    // against the envelope windows.
    Printed printed[2] = {{"statement", std::make_unique<CReportPreviewDlg>(), {}},
                          {"followup", std::make_unique<CReportPreviewDlg>(), {}}};
    printed[1].dialog->SetSelectionFormula("{Claim Form Table.dtmFollowUp} <= CurrentDate");
    for (Printed& report : printed) {
        report.dialog->SetReportFile((folder / (std::string(report.name) + ".rpt")).string());
        ASSERT_TRUE(report.dialog->RunReport()) << report.name;
        const QString pdf = QString::fromStdString((folder / (std::string(report.name) + "-fresh.pdf")).string());
        ASSERT_TRUE(report.dialog->ExportTo(pdf)) << report.name;
        report.fresh = pageWords(pdf);
        // Without this check two empty word lists would compare as equal and the test would pass
        // with nothing printed.
        ASSERT_FALSE(report.fresh.empty()) << report.name;
    }
    // Confirms that the reference itself is right, since the later comparison only shows that the
    // prints agree with it.
    expectBothWindows(printed[0].fresh);

    ClaimFormLayout layout{};
    ApplyBuiltInClaimFormLayout(layout);
    const ClaimFormFolders claimFolders{std::filesystem::path(QV_SHIPPED_REPORTS).parent_path(), folder.path()};
    // One printer serves both passes and all prints. Whatever a claim form leaves set on it has to
    // be without effect on the reports, and a new printer for each print would hide that.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // First a claim together with the form image, then its data alone; the trace tells which pass
    // a failure belongs to.
    for (const int onFormImage : {1, 0}) {
        SCOPED_TRACE(onFormImage ? "after a claim on the form image" : "after a claim's data alone");
        SharedDatabase().prepare("UPDATE \"Patient Table\" SET \"PrintHCFAForm\" = ?1 WHERE \"PatientID\" = 7")
            .bind(1, onFormImage)
            .exec();
        printer.setOutputFileName(QString::fromStdString((folder / "claim.pdf").string()));
        {
            // The job ends with this block, before its file is read and before a report is printed
            // on the same printer.
            PaintedClaimJob job(printer, false);
            SingleClaimPrint claim;
            claim.claimId = 101;
            ASSERT_TRUE(PrintSavedClaim(job, SharedDatabase(), claim, ClaimFormSettings{}, layout, claimFolders));
        }
        // Makes sure that the claim really put text on paper; otherwise the reports would follow
        // an empty job and the comparison would prove little.
        ASSERT_TRUE(pageWords(QString::fromStdString((folder / "claim.pdf").string())).size() > 10);
        for (Printed& report : printed) {
            const QString pdf = QString::fromStdString((folder / (std::string(report.name) + "-after.pdf")).string());
            // Sends the report to a file of its own, so the claim's PDF is left alone.
            printer.setOutputFileName(pdf);
            ASSERT_TRUE(report.dialog->PrintOn(printer)) << report.name;
            const std::vector<PageWord> after = pageWords(pdf);
            // Has to stop the test on a mismatch, because the loop uses one index for both lists.
            ASSERT_EQ(after.size(), report.fresh.size()) << report.name;
            for (std::size_t i = 0; i < after.size(); ++i) {
                EXPECT_EQ(after[i].text, report.fresh[i].text) << report.name;
                // Allows half a point, 1/144 inch, for rounding between the export and the
                // printer; a shift beyond that fails.
                EXPECT_NEAR(after[i].x0, report.fresh[i].x0, 0.5) << report.name << ": " << after[i].text;
                EXPECT_NEAR(after[i].y0, report.fresh[i].y0, 0.5) << report.name << ": " << after[i].text;
            }
        }
    }
}

}  // namespace
