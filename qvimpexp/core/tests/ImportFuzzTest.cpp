// Seeded mutations of format files and import files: the reader and the run may refuse them,
// but never crash, and a run that does not commit leaves the database as it was.
#include "qvimpexp/core/ImportError.h"
#include "qvimpexp/core/ImportRun.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/testing/RecordingMessageService.h"
#include "platform/testing/TempFolder.h"

#include "qvimpexp/core/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using impexp::test::kFormatTitle;

struct ImportFuzzSeed {
    std::string format;
    std::string file;
};

// One seed for each layout. Each has a field that carries UpdateRecord, because a format without a
// command that writes is refused before any line is imported.
const std::vector<ImportFuzzSeed> kImportSeeds = {
    {"Delimited,{COMMA}\r\n3,1\r\n" + kFormatTitle + "1,,,A,Patient Table,X\r\n2,,,B,Patient Table,Y\r\n-1,,,C,Claim Form Table,Z\r\n"
     "1,,,S,Patient Table,QvImport_Command,UpdateRecord\r\n",
     "h,h,h\r\na,\"b\",c\r\nd,e\r\nf,g,h,i\r\n"},
    {"DelimitedRecords,|\r\n0\r\n" + kFormatTitle + "P,2,,A,Patient Table,X\r\n01,3,,B,Claim Form Table,Y\r\n"
     "P,,,S,Patient Table,QvImport_Command,UpdateRecord\r\n",
     "P|Lee|x\r\n1|a|b\r\nQ|z\r\n"},
    {"Print Image\r\n2\r\n" + kFormatTitle + "1,3,4,A,Patient Table,X\r\n2,1,2,B,Claim Form Table,Y\r\n0,1,5,C,Billing Item Table,Z\r\n"
     "1,1,1,S,Patient Table,QvImport_Command,UpdateRecord\r\n",
     "abSmith\r\n99\r\nxxJones\r\n"},
    {"NSF,3\r\n" + kFormatTitle + "AA0,4,5,A,Patient Table,X\r\nAA0,1,1,S,Patient Table,QvImport_Command,UpdateRecord\r\n", "AA0Smith42\r\nBA0x\r\nAA0Lee\r\n"},
};

// Applies one to four edits: insert a piece, erase up to eight bytes, overwrite a byte, or repeat
// a stretch of the text. Equal input and generator state give equal output.
std::string MutateImport(std::string text, std::mt19937& random) {
    static const std::vector<std::string> pieces = {"\r", "\n", "\r\n", ",", "\"", "'", "-1", "0", "99999", "32768",
                                                    "\xFF", "\xC3", "\t", "|", std::string(1, '\0'),
                                                    std::string(300, 'x')};
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < edits; ++i) {
        // The position may equal the size, which is valid for an insert at the end but not for
        // changing a byte, hence the tests in the two cases below.
        const std::size_t at = text.empty() ? 0 : random() % (text.size() + 1);
        switch (random() % 4) {
        case 0:
            text.insert(at, pieces[random() % pieces.size()]);
            break;
        case 1:
            if (at < text.size()) text.erase(at, 1 + random() % 8);
            break;
        case 2:
            if (at < text.size()) text[at] = static_cast<char>(random() % 256);
            break;
        default:
            // substr makes its copy before the insert changes the text. With "a,b", position 1 and
            // length 2 the result is "a,b,b".
            text.insert(at, text.substr(at, random() % 40));
            break;
        }
    }
    return text;
}

// Adds a row per value (record commands included) on the run's connection; a value holding "!"
// is refused as a column would.
class RowWriter : public ImportTarget {
public:
    explicit RowWriter(qv::Database& database) : database_(database) {}
    FieldAnswer ProcessField(const Field&, const std::string& value) override {
        if (value.find('!') != std::string::npos) throw qv::DbError(3421, "Data type conversion error.");
        Add(value);
        // Lets the data choose the answer, so that mutated files reach the different paths of the
        // run: "Lee" gives 0, "a" gives 1 and "99" gives 2. The row is already added by then.
        return static_cast<FieldAnswer>(value.size() % 3);
    }
    void ProcessNsfField(const Field& field, const std::string& line) override {
        // Takes the text from the start of the line and ignores Start: length 5 on "AA0Smith42"
        // gives "AA0Sm". A negative length is raised to 0, as the cast would turn it into a huge
        // one.
        Add(line.substr(0, static_cast<std::size_t>(std::max<int>(0, field.Length))));
    }
    ImportCounts Counts() const override { return counts_; }

private:
    void Add(const std::string& value) {
        database_.prepare("INSERT INTO \"Patient Table\" (\"PatientLastName\") VALUES (?1)").bind(1, value).exec();
        // Counted after the insert, so one that throws is not counted.
        ++counts_.PatientsAdded;
    }
    qv::Database& database_;
    ImportCounts counts_;
};

// Reads through a connection of its own, so it sees what was committed. The IDs are part of the
// text, which makes a row deleted and added again under another ID show as a change. A new
// database gives "1=before".
std::string ImportedContent(const std::filesystem::path& path) {
    qv::Database db;
    db.open(path);
    auto rows = db.prepare("SELECT \"PatientID\", \"PatientLastName\" FROM \"Patient Table\" ORDER BY 1");
    std::string all;
    while (rows.step()) all += std::to_string(rows.getInt64(0)) + "=" + rows.getText(1) + "\n";
    return all;
}

void MakeDatabase(const std::filesystem::path& path) {
    qv::Database db;
    db.open(path, {.create = true});
    db.execute("CREATE TABLE \"Patient Table\" (\"PatientID\" INTEGER PRIMARY KEY, \"PatientLastName\" TEXT)");
    db.execute("CREATE TABLE \"Billing Item Payments Table\" (\"PaymentID\" INTEGER PRIMARY KEY)");
    // A row that exists beforehand lets the comparison notice lost data as well as added data.
    db.execute("INSERT INTO \"Patient Table\" (\"PatientLastName\") VALUES ('before')");
}

TEST(ImportFuzz, MutatedFormatsAndFilesNeverCrashAndFailedRunsChangeNothing) {
    qv::test::TempFolder folder;
    const auto database = folder / "billing.db";
    MakeDatabase(database);
    // The fixed seed makes each test run go through the same 400 rounds, so a reported iteration
    // number can be reproduced.
    std::mt19937 random(20261214);
    int committed = 0;
    for (int iteration = 0; iteration < 400; ++iteration) {
        const ImportFuzzSeed& seed = kImportSeeds[static_cast<std::size_t>(iteration) % kImportSeeds.size()];
        // About half the formats stay as they are, so that enough runs get past the format reader
        // and into the import itself. The import file is mutated each time.
        folder.write("F.qvi", random() % 2 ? MutateImport(seed.format, random) : seed.format);
        folder.write("in.txt", MutateImport(seed.file, random));
        impexp::test::MessageRecording recording;
        auto& recorder = recording.recorder;
        for (int i = 0; i < 3; ++i) recorder->queueAnswer(random() % 3 ? qv::MessageAnswer::Yes : qv::MessageAnswer::No);
        if (random() % 10 == 0) recorder->cancelProgressAt(static_cast<std::int64_t>(random() % 40));
        // Read again in each round because the database is shared and earlier commits stay in it.
        const std::string before = ImportedContent(database);
        ImportRequest request{database, folder.path(), "F", folder / "in.txt", false, false};
        // Preset so that a run that throws, already a failure by the check below, still has its
        // database compared.
        ImportResult result = ImportResult::NotCommitted;
        EXPECT_NO_THROW(result = RunImport(request, [](qv::Database& db) { return std::make_unique<RowWriter>(db); }));
        if (result == ImportResult::Committed || result == ImportResult::CommittedSkippingRows) {
            ++committed;
        } else {
            // Stops at the first difference and names the round that caused it.
            ASSERT_EQ(ImportedContent(database), before) << "iteration " << iteration;
        }
    }
    // If no run ever committed, the comparisons above would pass without showing that the import
    // writes anything.
    EXPECT_GT(committed, 0);
}

TEST(ImportFuzz, AChildKilledDuringTheRunLeavesTheDatabaseAsItWas) {
    qv::test::TempFolder folder;
    const auto database = folder / "billing.db";
    MakeDatabase(database);
    folder.write("F.qvi", kImportSeeds[0].format);
    std::string file = "h,h,h\r\n";
    for (int i = 0; i < 200; ++i) file += "a" + std::to_string(i) + ",b,c\r\n";
    // Placed last, so that 200 data lines come before the value that kills the child.
    file += "kill,b,c\r\n";
    folder.write("in.txt", file);
    const std::string before = ImportedContent(database);

    // Writes every row, then dies without warning in the middle of the transaction.
    class DyingWriter : public RowWriter {
    public:
        using RowWriter::RowWriter;
        FieldAnswer ProcessField(const Field& field, const std::string& value) override {
            // SIGKILL cannot be caught, so no destructor or rollback code runs in the child.
            if (value == "kill") ::raise(SIGKILL);
            RowWriter::ProcessField(field, value);
            // Replaces the answer that depends on the value's length, which would differ between
            // "a0" and "a10" and could end the run before it reaches "kill".
            return FieldAnswer::Continue;
        }
    };
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Replaces the message service in the child alone, as the fork gave it its own copy of
        // memory.
        qv::installMessageService(std::make_shared<qv::RecordingMessageService>());
        ImportRequest request{database, folder.path(), "F", folder / "in.txt", false, true};
        RunImport(request, [](qv::Database& db) { return std::make_unique<DyingWriter>(db); });
        ::_exit(0);
    }
    int status = 0;
    // Waits for the child to end before the database is read. Had it survived, _exit(0) would have
    // ended it without a signal and the next check would fail.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_EQ(ImportedContent(database), before);
}

}  // namespace
