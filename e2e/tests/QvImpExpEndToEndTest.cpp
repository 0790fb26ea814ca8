// QvImpExp in its own process on the database a first start of the main program made, found
// through the main program's settings: a silent import commits and renames its file, a silent
// export writes the rows, a partial import says so in an exit status of its own (birth dates the
// patient page refuses among its bad rows), and an import that fails (a value its column cannot
// take, a format no file has) leaves the database as it was with a non-zero exit status; a silent
// run where a display is opens no window and ends with its message on the error stream. The
// program is copied beside its own format files, as they are read from the program's folder.
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "e2e/tests/PrivateHomeTest.h"
#include "e2e/tests/ScopedVariable.h"
#include "platform/testing/FileBytes.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* const kImportFormat =
    "Delimited,{COMMA}\r\n2\r\nRow,Start,Length,FieldName,DBTable,DBFieldName,Operation,Value,SelectValue\r\n"
    "1,,,Account,Patient Table,QvImport_Command,CheckAndAddRecordAndAssignDefaults,PatientAccountNo\r\n"
    "2,,,Last,Patient Table,PatientLastName\r\n"
    "3,,,Charge,Patient Table,DefaultCharge\r\n"
    "1,,,Account,Patient Table,QvImport_Command,UpdateRecord\r\n";

class QvImpExpOnTheMainProgramsDatabase : public PrivateHomeTest {
protected:
    QvImpExpOnTheMainProgramsDatabase() : PrivateHomeTest("qv-e2e-qvimpexp") {}

    void SetUp() override {
        fs::create_directories(program().parent_path());
        fs::copy_file(QV_QVIMPEXP_PROGRAM, program());
        write(program().parent_path() / "Patients.qvi", kImportFormat);
        write(program().parent_path() / "Patients.qve",
              "\"SELECT [PatientAccountNo], [PatientLastName], [DefaultCharge] FROM [Patient Table] WHERE "
              "[PatientAccountNo] LIKE 'E2E%' ORDER BY [PatientAccountNo]\"\r\n");
    }
    fs::path program() const { return folder_ / "program" / "qvimpexp"; }
    static void write(const fs::path& path, const std::string& text) {
        std::ofstream out(path, std::ios::binary);
        out << text;
    }
    std::string patients() {
        qv::Database db;
        db.open(mainDatabase());
        auto list = db.prepare("SELECT group_concat(\"PatientAccountNo\" || ':' || \"PatientLastName\" || ':' || "
                               "\"DefaultCharge\") FROM (SELECT * FROM \"Patient Table\" WHERE \"PatientAccountNo\" "
                               "LIKE 'E2E%' ORDER BY \"PatientAccountNo\")");
        list.step();
        return list.getText(0);
    }
};

TEST_F(QvImpExpOnTheMainProgramsDatabase, ImportsAndExportsSilentlyAndLeavesTheDatabaseAsItWasOnFailure) {
    ASSERT_EQ(run({QV_FIRST_START_PROGRAM}), 0) << output_;
    ASSERT_TRUE(fs::is_regular_file(mainDatabase()));

    const fs::path input = folder_ / "patients.txt";
    write(input, "E2E1,Ames,12.50\r\nE2E2,Bell,0\r\n");
    ASSERT_EQ(run({program().string(), "/Import", "/Format", "Patients", "/File", input.string(), "/Silent"}), 0)
        << output_;
    EXPECT_EQ(patients(), "E2E1:Ames:125000,E2E2:Bell:0");
    EXPECT_FALSE(fs::exists(input));
    EXPECT_TRUE(fs::exists(folder_ / "patients.txtbak"));

    const fs::path exported = folder_ / "patients-out.txt";
    ASSERT_EQ(run({program().string(), "/Format", "Patients", "/File", exported.string(), "/Silent"}), 0) << output_;
    EXPECT_EQ(qv::test::readFileBytes(exported), "\"E2E1\",\"Ames\",\"12.5\"\r\n\"E2E2\",\"Bell\",\"0\"\r\n");

    write(input, "E2E3,Cole,1.00\r\nE2E1,Changed,twelve\r\n");
    EXPECT_EQ(run({program().string(), "/Import", "/Format", "Patients", "/File", input.string(), "/Silent"}), 1)
        << output_;
    EXPECT_NE(output_.find("Row 2, field Charge: 'twelve' cannot be stored"), std::string::npos) << output_;
    EXPECT_EQ(patients(), "E2E1:Ames:125000,E2E2:Bell:0");
    EXPECT_TRUE(fs::exists(input));

    // A format name that no file has imports nothing, rather than whatever format comes first.
    write(input, "E2E4,Dunn,1.00\r\n");
    EXPECT_EQ(run({program().string(), "/Import", "/Format", "Patient", "/File", input.string(), "/Silent"}), 1)
        << output_;
    EXPECT_NE(output_.find("There is no import format named 'Patient' (no file Patient.qvi in the folder " +
                           program().parent_path().string() + ")."),
              std::string::npos)
        << output_;
    EXPECT_EQ(patients(), "E2E1:Ames:125000,E2E2:Bell:0");
    EXPECT_TRUE(fs::exists(input));
}

// A daily import by a scheduled run, of a file edited on two systems (lines ending in LF, CR LF
// and CR), with a format that passes bad rows over: every line is its own row, the good rows go in
// whole, the bad one is named on standard error, and the exit status tells this partial import
// (3) from a whole one (0) and from one that committed nothing (1), which keeps its file's name.
TEST_F(QvImpExpOnTheMainProgramsDatabase, AScheduledImportNamesEveryRowItDidNotTakeInItsExitStatus) {
    ASSERT_EQ(run({QV_FIRST_START_PROGRAM}), 0) << output_;
    std::string skipping = kImportFormat;
    skipping.replace(skipping.find("\r\n2\r\n"), 5, "\r\n2,0,1\r\n");
    write(program().parent_path() / "Patients skipping bad rows.qvi", skipping);
    const fs::path input = folder_ / "patients.txt";
    // Only the error stream is kept, as a scheduler's log would keep it.
    auto import = [&] {
        return run({"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>&1 >/dev/null", program().string(), "/Import", "/Format",
                    "Patients skipping bad rows", "/File", input.string(), "/Silent"});
    };

    write(input, "E2E1,Ames,12.50\nE2E2,Bell,0\r\nE2E3,Cole,x\rE2E4,Dunn,1.00\n");
    EXPECT_EQ(import(), 3) << output_;
    EXPECT_NE(output_.find("Imported 3 of 4 Rows. Skipped 1 Rows (written to " + (folder_ / "patients-rejects.txt").string() +
                           "):\r\nRow 3, field Charge: 'x' cannot be stored"),
              std::string::npos)
        << output_;
    EXPECT_EQ(patients(), "E2E1:Ames:125000,E2E2:Bell:0,E2E4:Dunn:10000");
    EXPECT_EQ(qv::test::readFileBytes(folder_ / "patients-rejects.txt"), "E2E3,Cole,x\r\n");
    EXPECT_FALSE(fs::exists(input));
    EXPECT_TRUE(fs::exists(folder_ / "patients.txtbak"));

    write(input, "E2E5,Eads,y\r\n");
    EXPECT_EQ(import(), 1) << output_;
    EXPECT_NE(output_.find("Nothing was imported: 1 record of the file cannot be imported as it stands.\r\n\r\n"
                           "Row 1, field Charge: 'y' cannot be stored"),
              std::string::npos)
        << output_;
    EXPECT_EQ(patients(), "E2E1:Ames:125000,E2E2:Bell:0,E2E4:Dunn:10000");
    EXPECT_TRUE(fs::exists(input));
    EXPECT_FALSE(fs::exists(folder_ / "patients (2).txtbak"));

    write(input, "E2E5,Eads,2.00\nE2E6,Ford,3.00\r\n");
    EXPECT_EQ(import(), 0) << output_;
    EXPECT_EQ(output_.find("Row "), std::string::npos) << output_;
    EXPECT_EQ(patients(), "E2E1:Ames:125000,E2E2:Bell:0,E2E4:Dunn:10000,E2E5:Eads:20000,E2E6:Ford:30000");
    EXPECT_FALSE(fs::exists(input));
}

// The shipped patients format run by a schedule on a file whose birth dates the patient page would
// refuse (a time, a day after today): every such row is named on standard error with why. As
// shipped, one bad row imports nothing (exit 1); with the format passing bad rows over, the good
// rows go in, the bad ones into the rejects file, and the run ends with 3. No birth date is ever
// stored with a time.
TEST_F(QvImpExpOnTheMainProgramsDatabase, AScheduledImportRefusesTheBirthDatesThePatientPageRefuses) {
    ASSERT_EQ(run({QV_FIRST_START_PROGRAM}), 0) << output_;
    const std::string shipped =
        qv::test::readFileBytes(fs::path(QV_QVIMPEXP_PROGRAM).parent_path() / "Patients from CSV.qvi");
    std::string skipping = shipped;
    skipping.replace(skipping.find("\r\n11,1\r\n"), 8, "\r\n11,1,1\r\n");
    write(program().parent_path() / "Patients from CSV.qvi", shipped);
    write(program().parent_path() / "Patients skipping bad rows.qvi", skipping);
    const fs::path input = folder_ / "patients.csv";
    const std::string rows = "Account,Last Name,First Name,Middle Initial,Birth Date,Sex,Street,City,State,Zip,Phone\r\n"
                             "E2E1,Ames,Al,,04/05/1960,M,,,,,\r\n"
                             "E2E2,Bell,Bo,,01/01/1970 10:00,F,,,,,\r\n"
                             "E2E3,Cole,Cy,,01/02/70 1:00 PM,M,,,,,\r\n"
                             "E2E4,Dunn,Di,,12/31/9999,F,,,,,\r\n";
    auto import = [&](const char* format) {
        return run({"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>&1 >/dev/null", program().string(), "/Import", "/Format",
                    format, "/File", input.string(), "/Silent"});
    };
    const std::string named =
        "Row 3, field Birth Date: '01/01/1970 10:00' is a date with a time; a birth date is a day alone.\r\n"
        "Row 4, field Birth Date: '01/02/70 1:00 PM' is a date with a time; a birth date is a day alone.\r\n"
        "Row 5, field Birth Date: '12/31/9999' is a day after today; a birth date is no later than today.";
    auto birthDates = [this] {
        qv::Database db;
        db.open(mainDatabase());
        auto list = db.prepare("SELECT group_concat(\"PatientAccountNo\" || ':' || \"PatientBirthDate\") FROM (SELECT * "
                               "FROM \"Patient Table\" WHERE \"PatientAccountNo\" LIKE 'E2E%' ORDER BY "
                               "\"PatientAccountNo\")");
        list.step();
        return list.getText(0);
    };

    write(input, rows);
    EXPECT_EQ(import("Patients from CSV"), 1) << output_;
    EXPECT_NE(output_.find(named), std::string::npos) << output_;
    EXPECT_EQ(birthDates(), "");
    EXPECT_TRUE(fs::exists(input));

    EXPECT_EQ(import("Patients skipping bad rows"), 3) << output_;
    EXPECT_NE(output_.find("Skipped 3 Rows (written to " + (folder_ / "patients-rejects.csv").string() + "):\r\n" + named),
              std::string::npos)
        << output_;
    EXPECT_EQ(birthDates(), "E2E1:1960-04-05");
    EXPECT_EQ(qv::test::readFileBytes(folder_ / "patients-rejects.csv"),
              rows.substr(0, rows.find("E2E1")) + rows.substr(rows.find("E2E2")));
}

// A protected billing database, as Vaultry's password change leaves it: a silent run works with
// the password in the environment (QUORVIA_DBPASSWORD) or on standard input, and ends at once with the one refusal, the database and an earlier file untouched,
// without it, with a wrong one, or with the password written on the command line.
TEST_F(QvImpExpOnTheMainProgramsDatabase, SilentRunsOnAProtectedDatabaseTakeThePasswordHandedOver) {
    ASSERT_EQ(run({QV_FIRST_START_PROGRAM}), 0) << output_;
    fs::copy_file(fs::path(QV_QVIMPEXP_PROGRAM).parent_path() / "Claims to CSV.qve",
                  program().parent_path() / "Claims to CSV.qve");
    const fs::path input = folder_ / "patients.txt";
    write(input, "E2E1,Ames,12.50\r\nE2E2,Bell,0\r\n");
    ASSERT_EQ(run({program().string(), "/Import", "/Format", "Patients", "/File", input.string(), "/Silent"}), 0)
        << output_;
    const fs::path exported = folder_ / "out.csv";
    const std::vector<std::string> exportClaims{program().string(), "/Format", "Claims to CSV", "/File",
                                                exported.string(), "/Silent"};
    ASSERT_EQ(run(exportClaims), 0) << output_;
    const std::string claims = qv::test::readFileBytes(exported);
    ASSERT_EQ(run({program().string(), "/Format", "Patients", "/File", exported.string(), "/Silent"}), 0) << output_;
    const std::string patientRows = qv::test::readFileBytes(exported);
    {
        qv::Database db;
        db.open(mainDatabase());
        db.setPassword("", "Secret 1");
    }
    const std::string before = qv::test::readFileBytes(mainDatabase());
    auto refusal = [this](const std::string& says) {
        return "The billing database \"" + mainDatabase().string() + "\" is protected by a database password, and " +
               says;
    };

    write(exported, "earlier");
    EXPECT_EQ(run(exportClaims), 1) << output_;
    EXPECT_NE(output_.find(refusal("no password was given.")), std::string::npos) << output_;
    EXPECT_EQ(output_.find("3031"), std::string::npos) << output_;
    EXPECT_EQ(output_.find("OpenDB"), std::string::npos) << output_;
    write(input, "E2E3,Cole,1.00\r\n");
    EXPECT_EQ(run({program().string(), "/Import", "/Format", "Patients", "/File", input.string(), "/Silent"}), 1)
        << output_;
    EXPECT_NE(output_.find(refusal("no password was given.")), std::string::npos) << output_;
    {
        ScopedVariable wrong("QUORVIA_DBPASSWORD", std::string("secret 1"));
        EXPECT_EQ(run(exportClaims), 1) << output_;
        EXPECT_NE(output_.find(refusal("the password given is not the right one.")), std::string::npos) << output_;
    }
    std::vector<std::string> onTheCommandLine = exportClaims;
    onTheCommandLine.insert(onTheCommandLine.end(), {"/DBPassword", "Secret 1"});
    EXPECT_EQ(run(onTheCommandLine), 2) << output_;
    EXPECT_NE(output_.find("never taken from the command line"), std::string::npos) << output_;
    EXPECT_EQ(output_.find("Secret 1"), std::string::npos) << output_;
    EXPECT_EQ(qv::test::readFileBytes(mainDatabase()), before);
    EXPECT_EQ(qv::test::readFileBytes(exported), "earlier");
    EXPECT_TRUE(fs::exists(input));

    {
        ScopedVariable handedOver("QUORVIA_DBPASSWORD", std::string("Secret 1"));
        ASSERT_EQ(run(exportClaims), 0) << output_;
        EXPECT_EQ(qv::test::readFileBytes(exported), claims);
        ASSERT_EQ(run({program().string(), "/Import", "/Format", "Patients", "/File", input.string(), "/Silent"}), 0)
            << output_;
    }
    // "DBPassword -" as the refusal words it, after the other switches: the first line of standard input.
    write(program().parent_path() / "password.txt", "Secret 1\n");
    ASSERT_EQ(run({"/bin/sh", "-c", "exec \"$0\" \"$@\" < \"$(dirname \"$0\")/password.txt\"", program().string(),
                   "/Format", "Patients", "/File", exported.string(), "/Silent", "DBPassword", "-"}),
              0)
        << output_;
    EXPECT_EQ(qv::test::readFileBytes(exported), patientRows + "\"E2E3\",\"Cole\",\"1\"\r\n");
}

// Where a display is, a silent import with a bad row ends by itself, its message on the error
// stream: no window waits for an OK nobody is there to give. The displays: one that cannot be
// reached (the application object, were one made, would end the program), and one that works
// (a message box, were one shown, would wait).
struct Display {
    const char* name;
    const char* display;
    const char* platform;   // nullptr: Qt's default for the display
};
void PrintTo(const Display& display, std::ostream* out) { *out << display.name; }
class SilentImportWhereADisplayIs : public QvImpExpOnTheMainProgramsDatabase,
                                    public ::testing::WithParamInterface<Display> {};

TEST_P(SilentImportWhereADisplayIs, EndsWithTheMessageOnTheErrorStream) {
    ASSERT_EQ(run({QV_FIRST_START_PROGRAM}), 0) << output_;
    const fs::path input = folder_ / "patients.txt";
    write(input, "E2E3,Cole,1.00\r\nE2E1,Changed,twelve\r\n");
    ScopedVariable display("DISPLAY", std::string(GetParam().display));
    ScopedVariable platform("QT_QPA_PLATFORM",
                            GetParam().platform ? std::optional<std::string>(GetParam().platform) : std::nullopt);
    const fs::path out = folder_ / "out.txt";
    const fs::path err = folder_ / "err.txt";
    qv::StartResult started = qv::startProcess(
        {program().string(), "/Import", "/Format", "Patients", "/File", input.string(), "/Silent"}, {}, {out, err});
    ASSERT_TRUE(started.started()) << started.reason;
    // A bound, not a speed figure: a run left waiting for a person is ended here, not left behind.
    if (!started.process.waitForExit(std::chrono::seconds(60))) {
        ::kill(started.process.pid(), SIGKILL);
        started.process.waitForExit(std::chrono::seconds(10));
        FAIL() << "the silent import was still waiting after a minute: " << qv::test::readFileBytes(err);
    }
    const std::string errors = qv::test::readFileBytes(err);
    EXPECT_EQ(started.process.exitCode(), 1) << errors;
    EXPECT_NE(errors.find("Row 2, field Charge: 'twelve' cannot be stored"), std::string::npos) << errors;
    EXPECT_EQ(patients(), "");
    EXPECT_TRUE(fs::exists(input));
}

INSTANTIATE_TEST_SUITE_P(Displays, SilentImportWhereADisplayIs,
                         ::testing::Values(Display{"Unreachable", ":97", nullptr},
                                           Display{"Working", ":97", "vnc:port=0"}),
                         [](const ::testing::TestParamInfo<Display>& info) { return std::string(info.param.name); });

}  // namespace
