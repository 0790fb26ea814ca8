// Speed of the schema upgrade: a freshly installed base file brought to the current schema,
// and an older database of 100,000 patients, 300,000 claims and 1,000,000 service lines whose
// lines still carry their payments (the run widens, indexes, moves the payments and ties the
// tables together). Targets: the fresh file under 0.5 s, the large one under 60 s on one core.
#include "bench/BenchFolders.h"
#include "platform/db/Database.h"
#include "platform/db/SchemaEditor.h"
#include "platform/db/Transaction.h"
#include "quorvia/base/Profile.h"
#include "quorvia/db/CoreTablesUpgrade.h"
#include "quorvia/db/UpdateDB.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The files and the profile, removed at exit.
qv::bench::Workspace& workspace() {
    // Both benchmarks share this one object. It is built on the first call, not while static
    // objects are being initialised.
    static qv::bench::Workspace instance("bench-updatedb");
    return instance;
}

UpdateDBSettings settingsFor(const fs::path& path) {
    UpdateDBSettings settings;
    settings.databasePath = path;
    // The backup callback only supplies an archive name and reports success. It writes no archive,
    // so zip work stays out of the measured time.
    settings.backupDatabaseToZip = [](std::string& archiveName) {
        archiveName = "IB240115_0.zip";
        return true;
    };
    return settings;
}

void makeBaseFile(const fs::path& path) {
    // With the error_code overload a failed removal does not throw. A missing file, as on the
    // first round, simply returns false.
    std::error_code ignored;
    fs::remove(path, ignored);
    qv::Database db;
    qv::OpenOptions create;
    create.create = true;
    db.open(path, create);
    qv::SchemaEditor schema(db);
    // All the tables are created in one transaction and become permanent together at the commit.
    // The database object goes out of scope on return, before UpdateDB is given the path.
    qv::Transaction transaction(db);
    createInstalledBaseTables(schema);
    transaction.commit();
}

// Must be called with the timing paused. Only the UpdateDB call is timed, and the timing is paused
// again on return, so the caller has to resume it.
void runUpgrade(benchmark::State& state, const fs::path& path) {
    // Every run starts from the same profile value, whatever an earlier run left there.
    WriteProfileInt("Defaults", "DBUpdated", 0);
    state.ResumeTiming();
    const bool done = UpdateDB(settingsFor(path));
    state.PauseTiming();
    if (!done) state.SkipWithError("the upgrade did not complete");
}

// The base file is rebuilt in each round because the upgrade changes it; a second run on the same
// file would measure something else.
void BM_UpdateDBOnFreshBaseFile(benchmark::State& state) {
    const fs::path path = workspace().file("fresh.db");
    for (auto _ : state) {
        state.PauseTiming();
        makeBaseFile(path);
        runUpgrade(state, path);
        state.ResumeTiming();
    }
}
// Real time includes waits for the disk, which CPU time would leave out.
BENCHMARK(BM_UpdateDBOnFreshBaseFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The older layout: the base tables with the narrow text columns of older releases.
void makeOlderLayout(qv::Database& db) {
    qv::SchemaEditor schema(db);
    createInstalledBaseTables(schema);
    // Dropping a column discards its values, so this has to run before the rows are inserted.
    const auto narrow = [&](const char* table, const char* column) {
        schema.dropColumn(table, column);
        schema.addColumn(table, {column, qv::ColumnType::Text, 10, false, std::nullopt});
    };
    narrow("Billing Item Table", "CPT");
    narrow("Billing Item Table", "Modifier");
    narrow("Patient Table", "DefaultProcedure");
}

void makeOlderDatabase(const fs::path& path, int patients, int claimsPerPatient, int lines) {
    std::error_code ignored;
    fs::remove(path, ignored);
    qv::Database db;
    qv::OpenOptions create;
    create.create = true;
    db.open(path, create);
    // The layout and all rows share one transaction; a commit for each insert would make the
    // filling far slower.
    qv::Transaction transaction(db);
    makeOlderLayout(db);

    auto patient = db.prepare(
        R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "PatientFirstName", "PatientBirthDate",
           "InsuredName", "InsuredIDNo", "DefaultProcedure", "DefaultCharge", "Active")
           VALUES (?1, ?2, ?3, ?4, ?5, ?6, '99213', 750000, 1))");
    for (int id = 1; id <= patients; ++id) {
        // Every seventh patient has an apostrophe in the name. Bound parameters carry it without
        // quoting.
        const std::string last = id % 7 == 0 ? "O'Brien" : "Smith" + std::to_string(id % 1000);
        // The remainder is 0 to 17, so the day runs from 10 to 27 and needs no zero padding.
        patient.bind(1, id).bind(2, last).bind(3, "Ann").bind(4, "1970-01-" + std::to_string(10 + id % 18));
        patient.bind(5, last + ", Ann").bind(6, "ID" + std::to_string(id)).exec();
    }
    auto claim = db.prepare(R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "Printed", "Paid")
                               VALUES (?1, ?2, ?3, ?4))");
    const int claims = patients * claimsPerPatient;
    for (int id = 1; id <= claims; ++id) {
        // Claims are handed out in consecutive groups: with three per patient, claims 1 to 3 go to
        // patient 1 and claim 4 to patient 2.
        claim.bind(1, id).bind(2, 1 + (id - 1) / claimsPerPatient);
        claim.bind(3, id % 2 == 0 ? "Printed" : "Not Printed").bind(4, id % 3 == 0 ? "Paid" : "Not Paid").exec();
    }
    auto line = db.prepare(
        R"(INSERT INTO "Billing Item Table" ("BillingItemID", "ClaimID", "PatientID", "FromDate", "ToDate", "Place",
           "Type", "CPT", "Modifier", "Diagnosis", "Charges", "AmountPaid", "Days", "Reserved")
           VALUES (?1, ?2, ?3, ?4, ?4, '11', '1', ?5, NULL, '1', 750000, ?6, 1, ?7))");
    for (int id = 1; id <= lines; ++id) {
        const int claimId = 1 + static_cast<int>((static_cast<long long>(id) - 1) * claims / lines);
        // The patient is derived from the claim by the formula used for the claims above, so a
        // line and its claim name the same patient.
        line.bind(1, id).bind(2, claimId).bind(3, 1 + (claimId - 1) / claimsPerPatient);
        line.bind(4, "2023-0" + std::to_string(1 + id % 9) + "-1" + std::to_string(id % 10));
        // Even-numbered lines carry a payment and the others zero, so the upgrade meets both
        // cases.
        line.bind(5, id % 3 == 0 ? "99214" : "99213").bind(6, id % 2 == 0 ? 400000 : 0);
        line.bind(7, id % 5 == 0 ? "note" : "");
        line.exec();
    }
    transaction.commit();
}

void BM_UpdateDBOnOlderDatabase(benchmark::State& state) {
    const int patients = static_cast<int>(state.range(0));
    const fs::path original = workspace().file("older.db");
    const fs::path work = workspace().file("older-work.db");
    // Built once, outside the timed loop. Each round works on a copy, so the upgrade leaves the
    // original as it was.
    makeOlderDatabase(original, patients, 3, patients * 10);
    for (auto _ : state) {
        state.PauseTiming();
        fs::copy_file(original, work, fs::copy_options::overwrite_existing);
        runUpgrade(state, work);
        state.ResumeTiming();
    }
    state.counters["service lines"] = patients * 10;
}
BENCHMARK(BM_UpdateDBOnOlderDatabase)->Arg(100000)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace
