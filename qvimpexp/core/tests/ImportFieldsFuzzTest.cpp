// Seeded mutations of import files run through the real field handling on a billing database:
// record commands and value operations meet short and long records, quotes, wrong dates and
// amounts; no crash, and a run that does not commit leaves every billing table as it was.
#include "qvimpexp/core/ImportFields.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/testing/TempFolder.h"
#include "quorvia/db/tests/InstalledDatabase.h"

#include "qvimpexp/core/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <span>

namespace {

using impexp::test::kFormatTitle;

// A format description and an import file that fits it; only the file is mutated, so the format
// stays readable.
struct Seed {
    std::string format;
    std::string file;
};

// One seed for each layout: Delimited, DelimitedRecords, Print Image and NSF. The files already
// mix usable records with wrong values, such as the date 13/45/99, the charge "x" and a record
// that is too short, so even an unchanged seed reaches the error handling.
const std::vector<Seed> kSeeds = {
    {"Delimited,{COMMA}\r\n4\r\n" + kFormatTitle +
         "1,,,A,Patient Table,QvImport_Command,CheckIfDiffAndAddPatientRecord,PatientAccountNo\r\n"
         "2,,,N,Patient Table,PatientLastName,ParseLastName\r\n"
         "3,,,B,Patient Table,PatientBirthDate\r\n"
         "1,,,A,Patient Table,QvImport_Command,CheckIfDiffAndAddPatientRecord,PatientAccountNo\r\n"
         "1,,,C,Claim Form Table,QvImport_Command,AddToExistingClaimRecordOrSetDefaults\r\n"
         ",,,L,Billing Item Table,QvImport_Command,AddRecord\r\n"
         "4,,,P,Billing Item Table,CPT\r\n"
         "5,,,M,Billing Item Table,Charges,Implied2DigitDecimal\r\n"
         ",,,L,Billing Item Table,QvImport_Command,UpdateRecord\r\n"
         "-1,,,T,Claim Form Table,,Total Charges\r\n",
     "K1,Doe Jo,010203,99213,1250\r\nK1,Doe Jo,13/45/99,99214,x\r\nK2,\"Roe\",,,\r\nK3,Lee Al,12252007,A1,-5\r\n"},
    {"DelimitedRecords,|\r\n0\r\n" + kFormatTitle + "P,2,,A,Patient Table,QvImport_Command,CheckAndAddRecord,PatientAccountNo\r\n"
         "P,3,,N,Patient Table,DefaultCharge\r\nP,4,,S,Patient Table,PatientSex,Select,F,2\r\n"
         "P,2,,A,Patient Table,QvImport_Command,UpdateRecord\r\n",
     "P|R1|12.50|F\r\nP|R2|abc|M\r\nQ|x\r\nP|R\"3|1,000.00|F\r\n"},
    {"Print Image\r\n2\r\n" + kFormatTitle + "1,1,4,A,Patient Table,QvImport_Command,CheckAndAddRecordAndAssignDefaults,PatientAccountNo\r\n"
         "1,5,10,N,Patient Table,PatientLastName\r\n2,1,6,D,Patient Table,DateOfInjury\r\n"
         "1,1,4,A,Patient Table,QvImport_Command,UpdateRecord\r\n",
     "PI01Smith     \r\n010224\r\nPI02Jones     \r\n999999\r\n"},
    {"NSF\r\n3\r\n" + kFormatTitle + "PAT,4,5,A,Patient Table,QvImport_Command,CheckAndAddRecord,PatientAccountNo\r\n"
         "PAT,9,6,C,Patient Table,DefaultCharge,Implied2DigitDecimal\r\nPAT,1,1,U,Patient Table,QvImport_Command,UpdateRecord\r\n"
         "CLM,1,1,C,Claim Form Table,QvImport_Command,AddRecord\r\nCLM,4,8,D,Claim Form Table,dtmDateOfCurrent,FormatDate,@@/@@/@@@@\r\n"
         "CLM,1,1,U,Claim Form Table,QvImport_Command,UpdateRecord\r\n",
     "PATN0001012345\r\nCLM02292024\r\nPATN0002xx\r\nCLM99999999\r\n"},
};

// Makes one to four edits, each inserting a piece, erasing one to six bytes or repeating up to 29
// bytes in place. It works on bytes, so it can split a character; "\xFF" and "\xC3" are inserted
// because they are not valid UTF-8 by themselves.
std::string Mutate(std::string text, std::mt19937& random) {
    static const std::vector<std::string> pieces = {"\r\n", ",", "|", "\"", "'", "-1", "0", "99999", "12/31/1999",
                                                    "$1,234.56", "\xFF", "\xC3", "x\" OR \"1\"=\"1", std::string(300, 'x')};
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < edits; ++i) {
        // The position may equal the length, so an insertion can also land at the very end. The
        // erasing edit has nothing to remove there and is skipped.
        const std::size_t at = text.empty() ? 0 : random() % (text.size() + 1);
        switch (random() % 3) {
        case 0: text.insert(at, pieces[random() % pieces.size()]); break;
        case 1:
            if (at < text.size()) text.erase(at, 1 + random() % 6);
            break;
        default: text.insert(at, text.substr(at, random() % 30)); break;
        }
    }
    return text;
}

// Every row of the tables an import writes, as text.
std::string Content(const std::filesystem::path& path) {
    qv::Database db;
    db.open(path);
    std::string all;
    for (const char* table : {"Patient Table", "Claim Form Table", "Billing Item Table", "Billing Item Payments Table",
                              "Physician Library Table"}) {
        // A fixed row order is needed because two snapshots are compared as plain text; without it
        // the same rows could come in another order and look changed.
        qv::Statement rows = db.prepare("SELECT * FROM " + qv::quoteIdentifier(table) + " ORDER BY rowid");
        std::vector<qv::CellValue> cells(static_cast<std::size_t>(rows.columnCount()));
        while (rows.step()) {
            rows.readCells(0, std::span<qv::CellValue>(cells));
            for (const qv::CellValue& cell : cells) {
                all += cell.kind == qv::CellValue::Kind::Integer ? std::to_string(cell.integer) : std::string(cell.text);
                // The separators keep neighbouring cells apart: without them 1 and 23 would read
                // the same as 12 and 3.
                all += '|';
            }
            all += '\n';
        }
    }
    return all;
}

TEST(ImportFieldsFuzz, MutatedFilesNeverCrashAndFailedRunsChangeNoBillingTable) {
    qv::test::TempFolder folder;
    const auto database = folder / "billing.db";
    qv::test::copyInstalledDatabase(database);
    // The fixed seed makes each run repeat the same files and answers, so a reported iteration can
    // be reproduced. Adding or removing a call to `random` changes everything drawn after it.
    std::mt19937 random(20261215);
    // Kept across all iterations, as is the database, so later runs meet the state and rows that
    // earlier committed runs left.
    ImportKeptState kept;
    std::string group = "0";
    ImportOptions options;
    // The options hold a pointer, so `group` has to live as long as they are used.
    options.ContractIdText = &group;
    int committed = 0;
    int failed = 0;
    for (int iteration = 0; iteration < 160; ++iteration) {
        // The seeds take turns, which gives each of the four 40 of the 160 runs. About one file in
        // five is left unmutated.
        const Seed& seed = kSeeds[static_cast<std::size_t>(iteration) % kSeeds.size()];
        folder.write("F.qvi", seed.format);
        folder.write("in.txt", random() % 5 ? Mutate(seed.file, random) : seed.file);
        impexp::test::MessageRecording recording;
        // Answers are queued before the run because its questions are asked while it is going on;
        // about two in three are Yes.
        for (int i = 0; i < 4; ++i) recording.recorder->queueAnswer(random() % 3 ? qv::MessageAnswer::Yes : qv::MessageAnswer::No);
        // Taken anew for each iteration, since a committed run before it may have changed the
        // tables.
        const std::string before = Content(database);
        ImportRequest request{database, folder.path(), "F", folder / "in.txt", false, false};
        // Starts as NotCommitted so that a run that throws is counted as failed and its tables are
        // compared too.
        ImportResult result = ImportResult::NotCommitted;
        EXPECT_NO_THROW(result = RunImport(request, MakeImportFieldHandler(kept, options)));
        if (result == ImportResult::Committed || result == ImportResult::CommittedSkippingRows) {
            ++committed;
        } else {
            ++failed;
            // Stops the test at the first difference, because the following iterations would build
            // on a database that is already wrong.
            ASSERT_EQ(Content(database), before) << "iteration " << iteration;
        }
    }
    // Both outcomes must occur. If every run failed or every run committed, the loop would leave
    // one side of the rule untested.
    EXPECT_GT(committed, 0);
    EXPECT_GT(failed, 0);
}

}  // namespace
