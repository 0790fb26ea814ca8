// QvImpExp on a large practice: 100,000 patients of 10 delimited fields imported into a
// database already holding 100,000 (half of them found by account number, half added with the
// group's defaults), and 100,000 patients exported. The import's own memory (peak minus what
// was in use before the run) is reported for two file sizes, to show it does not grow with
// the file.
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "qvimpexp/core/Export.h"
#include "qvimpexp/core/ImportFields.h"
#include "qvimpexp/core/ImportRun.h"

#include "bench/BenchFolders.h"
#include "bench/PeakMemory.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The base holds accounts A0 to A99999. ImportFile relies on its record numbers staying below this
// count, because an even record finds its patient only if that account was inserted.
constexpr int Existing = 100000;

// Fields 1 to 10 follow the order of the ten values ImportFile writes per record. Field 1 has a
// second row at the end, so eleven rows follow the heading although the count is 10. A new field
// means changing the count, the rows and ImportFile together.
const char* const kFormat =
    "Delimited,{COMMA}\r\n10\r\nRow,Start,Length,FieldName,DBTable,DBFieldName,Operation,Value,SelectValue\r\n"
    "1,,,Account,Patient Table,QvImport_Command,CheckAndAddRecordAndAssignDefaults,PatientAccountNo\r\n"
    "2,,,Last,Patient Table,PatientLastName\r\n"
    "3,,,First,Patient Table,PatientFirstName\r\n"
    "4,,,Street,Patient Table,PatientStreetAddress\r\n"
    "5,,,City,Patient Table,PatientCity\r\n"
    "6,,,State,Patient Table,PatientState\r\n"
    "7,,,Zip,Patient Table,PatientZipCode\r\n"
    "8,,,Birth,Patient Table,PatientBirthDate\r\n"
    "9,,,Sex,Patient Table,PatientSex,Select,F,2\r\n"
    "10,,,Charge,Patient Table,DefaultCharge\r\n"
    "1,,,Account,Patient Table,QvImport_Command,UpdateRecord\r\n";

struct Setting {
    fs::path folder;
    // Imports run on copies of this file, so the export still finds exactly the patients that
    // setting() inserted.
    fs::path base;
};

// Built on the first call and kept for the whole process; both benchmarks make that call before
// their timed loop. The workspace is declared before the paths that point into it, so it outlives
// them.
Setting& setting() {
    static const qv::bench::Workspace space("qv-bench-qvimpexp");
    static Setting made = [] {
        Setting s;
        s.folder = space.path();
        s.base = space.installDatabase("base.db");
        qv::Database db;
        db.open(s.base);
        // One transaction spans the 100,000 inserts; without it each insert would be committed on
        // its own.
        db.execute("BEGIN");
        qv::Statement add = db.prepare(
            "INSERT INTO \"Patient Table\" (\"PatientAccountNo\", \"PatientLastName\", \"PatientFirstName\", "
            "\"PatientCity\", \"DefaultCharge\", \"PatientBirthDate\", \"ContractID\") VALUES (?1, ?2, 'Ann', "
            "'Austin', ?3, '1970-01-02', 0)");
        for (int i = 0; i < Existing; ++i) {
            add.bind(1, "A" + std::to_string(i)).bind(2, "Last" + std::to_string(i)).bind(3, std::int64_t{125000}).exec();
        }
        db.execute("COMMIT");
        // Binary mode keeps the line ends exactly as written, on Windows too. The unnamed stream
        // closes at the end of the statement, so the file is complete before a run reads it.
        std::ofstream(s.folder / "Patients.qvi", std::ios::binary) << kFormat;
        std::ofstream(s.folder / "Patients.qve", std::ios::binary)
            << "\"SELECT [PatientAccountNo], [PatientLastName], [PatientFirstName], [PatientStreetAddress], "
               "[PatientCity], [PatientState], [PatientZipCode], [PatientBirthDate], [PatientSex], [DefaultCharge] "
               "FROM [Patient Table]\"\r\n";
        return s;
    }();
    return made;
}

// Half the records find a patient of the database, half add one.
fs::path ImportFile(int records) {
    const fs::path path = setting().folder / ("patients-" + std::to_string(records) + ".txt");
    // An existing file is taken as it is, without a look at its content; the count in the name
    // keeps the two sizes apart.
    if (fs::exists(path)) return path;
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < records; ++i) {
        // Record 4 becomes A4, which the base holds, and record 5 becomes N5, which it does not.
        const std::string account = (i % 2 == 0 ? "A" : "N") + std::to_string(i);
        out << account << ",Last" << i << ",First" << i << "," << i << " Main St,Austin,TX,78701,01/02/1980,"
            << (i % 3 == 0 ? "F" : "M") << ",12.50\r\n";
    }
    return path;
}

void BM_ImportPatients(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    const fs::path input = ImportFile(records);
    const fs::path database = setting().folder / "import.db";
    double runMegabytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each import starts from a fresh copy, because a run adds the N accounts. On a database
        // already imported into, those records would be found instead of added, and the
        // half-and-half split would be lost.
        fs::copy_file(setting().base, database, fs::copy_options::overwrite_existing);
        // Right after the reset the peak is what is in use now.
        qv::bench::resetPeak();
        const double before = qv::bench::peakResidentMegabytes();
        state.ResumeTiming();
        ImportRequest request;
        request.DatabasePath = database;
        request.FormatFolder = setting().folder;
        request.FormatName = "Patients";
        request.ImportFileName = input;
        request.Silent = true;
        ImportKeptState kept;
        std::string group = "0";
        ImportOptions options;
        // The options hold a pointer to group, so group has to stay alive until RunImport returns.
        options.ContractIdText = &group;
        options.Defaults = MainProgramDefaults();
        if (RunImport(request, MakeImportFieldHandler(kept, options)) != ImportResult::Committed) {
            state.SkipWithError("the import was not committed");
        }
        state.PauseTiming();
        runMegabytes = qv::bench::peakResidentMegabytes() - before;
        state.ResumeTiming();
    }
    state.counters["records"] = records;
    state.counters["run_MB"] = runMegabytes;
    state.counters["file_MB"] = static_cast<double>(fs::file_size(input)) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ImportPatients)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ExportPatients(benchmark::State& state) {
    ExportRequest request;
    // The export reads the base itself, not a copy, and its group "0" is the ContractID given to
    // the inserted patients.
    request.DatabasePath = setting().base;
    request.FormatFolder = setting().folder;
    request.FormatName = "Patients";
    request.FileName = (setting().folder / "export.txt").string();
    request.ContractIdText = "0";
    request.Silent = true;
    for (auto _ : state) {
        if (!Export::RunExport(request)) state.SkipWithError("the export failed");
    }
    // This is the number of patients put into the base, not a count of the lines written.
    state.counters["rows"] = Existing;
}
BENCHMARK(BM_ExportPatients)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
