// Speed and memory of posting a large remittance as the analyzer stages it: a generated 835 of
// 100,000 claims with three service lines each (random charges, each line paid 0, 50, 70, 80 or
// 100 %, the rest split into a CO and a PR adjustment, a claim paid nothing denied), analyzed with
// staging into a billing database that holds those claims and lines, then posted. Measured: Apply,
// start to commit, and a rerun on the posted database that posts nothing new; each with lines that
// carry a reference naming no billed line (matched by the passes) and with lines that carry their
// own line's reference, as payers echo the one the 837 sent (matched by it). Each run reports its
// peak resident memory and its processor time: on a shared machine the wall time also counts the
// waits for a processor other programs hold. A third fixture gives each line a payer's number of
// no line as long as a line's reference: set against the second, the two differ only in how the
// lines are matched, where the payer's six digits also cost less to stage, keep and write.
// A first posting runs twice, each run followed by the floor of what it writes: the same payment
// rows inserted (their table's indexes built again after them) and the same lines and claims
// updated (the columns the posting changed in any of them), read back from the database the run
// left, through prepared statements of the same connection in one transaction on a fresh
// copy of the staged database; the case reports the floors' mean processor time, the rows they
// wrote and the postings' mean processor time as a multiple of it (posting_per_floor).
// With QV_BENCH_KEEP_DATABASES naming a folder, each case copies the database its run left there
// as "rerun-R-references-N.db" (its two arguments), replacing one of that name: two builds'
// postings can then be compared whole (`sqlite3 FILE .dump`). The run's own folder is removed as
// always.
#include "ediscope/engine/RemittanceStaging.h"
#include "ediscope/engine/modAnalyze.h"
#include "ediscope/engine/modOptions.h"
#include "ediscope/posting/modWriteToDB.h"
#include "platform/db/ConnectionSetting.h"
#include "platform/db/Database.h"
#include "platform/db/SchemaEditor.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/testing/RecordingMessageService.h"
#include "quorvia/db/LineGuid.h"
#include "quorvia/db/UpdateDB.h"

#include "bench/PostingBench.h"
#include "bench/RunFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kClaims = 100000;
constexpr int kLinesPerClaim = 3;
const char* const kCodes[] = {"99213", "99214", "93000", "36415", "81002"};

std::string cents(std::int64_t value) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%02lld", static_cast<long long>(value / 100), static_cast<long long>(value % 100));
    return text;
}

struct BilledLine {
    const char* code;
    std::int64_t charge;   // cents
};

// The claims of the remittance as they were billed: claim c (from 1) has its lines' codes, all
// different within the claim, and charges.
std::vector<std::vector<BilledLine>> billedClaims() {
    std::mt19937 random(1);
    std::vector<std::vector<BilledLine>> claims(kClaims);
    for (std::vector<BilledLine>& lines : claims) {
        std::vector<int> order = {0, 1, 2, 3, 4};
        std::shuffle(order.begin(), order.end(), random);
        for (int l = 0; l < kLinesPerClaim; ++l)
            lines.push_back({kCodes[order[l]], std::uniform_int_distribution<std::int64_t>(2000, 90000)(random)});
    }
    return claims;
}

// What each service line's REF*6R carries.
enum class References {
    PayerNumbers,           // a payer's six-digit number, which names no line
    LineReferences,         // the one the 837 sent for the line
    LongPayerNumbers,       // a payer's number of no line, as long as the line's reference
};

std::string referenceOf(References references, const std::string& lineGuid, int number) {
    switch (references) {
    case References::PayerNumbers: return std::to_string(number);
    case References::LineReferences: return LineItemControlNumber(lineGuid, false);
    case References::LongPayerNumbers: break;
    }
    char text[32];
    std::snprintf(text, sizeof text, "P%025d", number);   // not a line's: a line's holds hexadecimal digits only
    return text;
}

// The 835 paying the billed claims; its amounts balance at the claim and the line.
void write835(const fs::path& path, const std::vector<std::vector<BilledLine>>& claims, References references) {
    std::mt19937 random(2);
    const int shares[] = {0, 50, 70, 80, 100};
    std::string body;
    std::int64_t total = 0;
    for (std::size_t c = 0; c < claims.size(); ++c) {
        std::int64_t charge = 0, paid = 0;
        std::string lines;
        for (std::size_t l = 0; l < claims[c].size(); ++l) {
            const BilledLine& line = claims[c][l];
            const std::int64_t linePaid = line.charge * shares[std::uniform_int_distribution<int>(0, 4)(random)] / 100;
            charge += line.charge;
            paid += linePaid;
            lines += "SVC*HC:" + std::string(line.code) + "*" + cents(line.charge) + "*" + cents(linePaid) + "**1~DTM*472*20061101~";
            const std::int64_t adjusted = line.charge - linePaid;
            const std::int64_t contractual = adjusted * 3 / 4;
            if (contractual) lines += "CAS*CO*45*" + cents(contractual) + "~";
            if (adjusted - contractual) lines += "CAS*PR*2*" + cents(adjusted - contractual) + "~";
            const int number = std::uniform_int_distribution<int>(100000, 999999)(random);
            const std::string guid = qv::bench::posting::lineGuid(static_cast<int>(c) + 1, static_cast<int>(l), kLinesPerClaim);
            lines += "REF*6R*" + referenceOf(references, guid, number) + "~";
            lines += "AMT*B6*" + cents(linePaid) + "~";
        }
        const int claim = static_cast<int>(c) + 1;
        body += "CLP*" + std::to_string(claim) + "-PC*" + (paid ? "1" : "4") + "*" + cents(charge) + "*" + cents(paid) +
                "*0*MC*" + std::to_string(900000000 + claim) + "*11*1~NM1*QC*1*PATIENT" + std::to_string(claim) +
                "*JANE*Q***MI*W" + std::to_string(claim) + "~NM1*82*1*DOCTOR*JOHN****XX*1234567893~DTM*232*20061101~" +
                lines;
        total += paid;
    }
    std::ofstream(path, std::ios::binary)
        << "ISA*00*          *00*          *ZZ*PAYERSUBMIT    *ZZ*PROVIDERRECV   *061215*1200*U*00401*000000123*0*P*:~"
           "GS*HP*PAYERSUBMIT*PROVIDERRECV*20061215*1200*123*X*004010X091A1~ST*835*0001~"
           "BPR*I*" + cents(total) + "*C*ACH*CCP*01*999999999*DA*123456*1512345678**01*999988880*DA*98765*20061215~"
           "TRN*1*12345*1512345678~DTM*405*20061214~N1*PR*ACME HEALTH PLAN~N3*100 MAIN STREET~"
           "N4*SPRINGFIELD*IL*62701~PER*CX*CLAIMS DEPT*TE*8005551212~N1*PE*VALLEY FAMILY PRACTICE*XX*1234567893~LX*1~"
        << body << "SE*0*0001~GE*1*123~IEA*1*000000123~";
}

// The billed claims, unpaid, in a new installed database.
void writeBill(const fs::path& database, const std::vector<std::vector<BilledLine>>& claims) {
    CreateInstalledDatabase(database);
    qv::Database db;
    db.open(database);
    qv::Transaction transaction(db, qv::TransactionMode::Immediate);
    qv::Statement patient = db.prepare(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "ContractID") VALUES (?1, ?2, 0))");
    qv::Statement claim = db.prepare(R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "TotalCharge", "AmountPaid", "BalanceDue") )"
                                     R"(VALUES (?1, ?1, ?2, 0, ?2))");
    qv::Statement line = db.prepare(R"(INSERT INTO "Billing Item Table" ("ClaimID", "PatientID", "CPT", "FromDate", "Place", )"
                                    R"("Charges", "AmountPaid", "LineItemGUID") VALUES (?1, ?1, ?2, '2006-11-01', '11', ?3, 0, ?4))");
    const auto run = [](qv::Statement& statement) {
        statement.exec();
        statement.reset();
        statement.clearBindings();
    };
    for (int c = 1; c <= kClaims; ++c) {
        patient.bind(1, c).bind(2, "PATIENT" + std::to_string(c));
        run(patient);
        std::int64_t total = 0;
        for (const BilledLine& billed : claims[c - 1]) total += billed.charge * 100;   // ten-thousandths
        claim.bind(1, c).bind(2, total);
        run(claim);
        for (int l = 0; l < kLinesPerClaim; ++l) {
            line.bind(1, c)
                .bind(2, claims[c - 1][l].code)
                .bind(3, claims[c - 1][l].charge * 100)
                .bind(4, qv::bench::posting::lineGuid(c, l, kLinesPerClaim));
            run(line);
        }
    }
    transaction.commit();
}

// The prepared database in a private folder, made once in a child process so that the analysis's
// memory is not counted in the runs' peaks; each measured run works on a copy.
class StagedRemittance {
public:
    static const StagedRemittance& get(References references) {
        switch (references) {
        case References::PayerNumbers: {
            static const StagedRemittance staged(references, "qv-bench-posting-scale");
            return staged;
        }
        case References::LineReferences: {
            static const StagedRemittance staged(references, "qv-bench-posting-scale-6r");
            return staged;
        }
        case References::LongPayerNumbers: break;
        }
        static const StagedRemittance staged(References::LongPayerNumbers, "qv-bench-posting-scale-long");
        return staged;
    }
    bool ready() const { return ready_; }
    const fs::path& prepared() const { return prepared_; }
    fs::path working() const { return folder_ / "QvData.db"; }

private:
    StagedRemittance(References references, const char* folder) : references_(references), folder_(folder) {
        for (const char* variable : {"QV_USER_SETTINGS_DIR", "QV_MACHINE_SETTINGS_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            setenv(variable, (folder_ / "settings").c_str(), 1);
        prepared_ = folder_ / "prepared.db";
        const pid_t child = fork();
        if (child == 0) {
            try {
                _exit(prepare() ? 0 : 1);
            } catch (const std::exception& error) {
                std::fprintf(stderr, "%s\n", error.what());
                _exit(1);
            }
        }
        int status = 0;
        ready_ = child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    bool prepare() const {
        const std::vector<std::vector<BilledLine>> claims = billedClaims();
        const fs::path remittance = folder_ / "remit.835";
        write835(remittance, claims, references_);
        writeBill(prepared_, claims);
        auto messages = std::make_shared<qv::RecordingMessageService>();
        qv::installMessageService(messages);
        modOptions::CreateProgramSettings();
        modOptions::ProgramSettings()->WriteEntry("Database", prepared_.string());
        ediscope::installRemittanceStaging(std::make_shared<modWriteToDB::BillingDatabaseStaging>());
        modAnalyze::ProgramOptions().OutputDetailLevel = 1;
        modAnalyze::RunState run;  // each analysis a run of its own
        const bool analyzed = modAnalyze::Analyze(run, remittance.string(), "ANSI", "") == "835" && messages->shown().empty();
        if (!analyzed && !messages->shown().empty()) std::fprintf(stderr, "%s\n", messages->shown().back().text.c_str());
        modWriteToDB::gDBConnection()->close();
        return analyzed;
    }

    References references_;
    qv::bench::RunFolder folder_;
    fs::path prepared_;
    bool ready_ = false;
};

// The database the case's run left, copied where QV_BENCH_KEEP_DATABASES says.
void keepDatabase(const benchmark::State& state, const fs::path& working) {
    const char* folder = std::getenv("QV_BENCH_KEEP_DATABASES");
    if (folder == nullptr || *folder == '\0' || state.error_occurred()) return;
    const std::string name = "rerun-" + std::to_string(state.range(0)) + "-references-" + std::to_string(state.range(1)) + ".db";
    fs::create_directories(folder);
    fs::copy_file(working, fs::path(folder) / name, fs::copy_options::overwrite_existing);
}

// Rows of a table's columns as the engine held them, in one array of cells and one buffer of their
// texts: the floor writes hundreds of thousands of rows of up to a hundred columns.
class RowValues {
public:
    explicit RowValues(std::size_t columns) : columns_(columns) {}

    std::size_t rows() const { return cells_.size() / columns_; }
    // The current row of `query`: as many of its first columns as the rows hold.
    void add(const qv::Statement& query) {
        read_.resize(columns_);
        query.readCells(0, read_);
        for (const qv::CellValue& cell : read_) {
            Cell kept{0, 0, 0, cell.kind};
            if (cell.kind == qv::CellValue::Kind::Binary) throw std::runtime_error("a column holds binary data");
            if (cell.kind == qv::CellValue::Kind::Integer) kept.number = cell.integer;
            if (cell.kind == qv::CellValue::Kind::Real) kept.number = std::bit_cast<std::int64_t>(cell.real);
            if (cell.kind == qv::CellValue::Kind::Text) {
                kept.textAt = static_cast<std::uint32_t>(texts_.size());
                kept.textLength = static_cast<std::uint32_t>(cell.text.size());
                texts_.append(cell.text);
            }
            cells_.push_back(kept);
        }
    }
    // Binds the row's values to ?1, ?2, ... in their order.
    void bind(qv::Statement& statement, std::size_t row) const {
        for (std::size_t column = 0; column < columns_; ++column) {
            const Cell& cell = cells_[row * columns_ + column];
            const int position = static_cast<int>(column) + 1;
            switch (cell.kind) {
            case qv::CellValue::Kind::Integer: statement.bind(position, cell.number); break;
            case qv::CellValue::Kind::Real: statement.bind(position, std::bit_cast<double>(cell.number)); break;
            case qv::CellValue::Kind::Text:
                statement.bind(position, std::string_view(texts_).substr(cell.textAt, cell.textLength));
                break;
            default: statement.bindNull(position); break;
            }
        }
    }

private:
    struct Cell {
        std::int64_t number;   // an integer, or a real's bits
        std::uint32_t textAt, textLength;
        qv::CellValue::Kind kind;
    };
    std::size_t columns_;
    std::vector<Cell> cells_;
    std::string texts_;
    std::vector<qv::CellValue> read_;
};

std::vector<std::string> columnsOf(qv::Database& db, const char* table) {
    std::vector<std::string> columns;
    qv::Statement query = db.prepare("SELECT name FROM main.pragma_table_info(?1) ORDER BY cid");
    query.bind(1, table);
    while (query.step()) columns.push_back(query.getText(0));
    return columns;
}

// What the floor writes into one table: its statement, and the rows whose values it binds.
struct TableWrites {
    std::string statement;
    RowValues rows;
};

// The rows the posting added to the payments table, whole, as it numbered them.
TableWrites newRows(qv::Database& db, const char* table) {
    const std::vector<std::string> columns = columnsOf(db, table);
    std::string names, values;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        names += (i == 0 ? "" : ", ") + qv::quoteIdentifier(columns[i]);
        values += (i == 0 ? "?" : ", ?") + std::to_string(i + 1);
    }
    const std::string quoted = qv::quoteIdentifier(table);
    TableWrites writes{"INSERT INTO " + quoted + " (" + names + ") VALUES (" + values + ")", RowValues(columns.size())};
    qv::Statement query = db.prepare("SELECT " + names + " FROM main." + quoted +
                                     " WHERE rowid NOT IN (SELECT rowid FROM before." + quoted + ") ORDER BY rowid");
    while (query.step()) writes.rows.add(query);
    return writes;
}

// Each row the posting changed, with every column it changed in any row of the table, and the
// row's key last.
TableWrites changedRows(qv::Database& db, const char* table) {
    const std::string quoted = qv::quoteIdentifier(table);
    const std::vector<std::string> columns = columnsOf(db, table);
    std::string anyDiffers;
    for (std::size_t i = 0; i < columns.size(); ++i)
        anyDiffers += (i == 0 ? "" : ", ") + std::string("max(a.") + qv::quoteIdentifier(columns[i]) + " IS NOT b." +
                      qv::quoteIdentifier(columns[i]) + ")";
    const std::string joined = " FROM main." + quoted + " AS a JOIN before." + quoted + " AS b ON a.rowid = b.rowid";
    qv::Statement differs = db.prepare("SELECT " + anyDiffers + joined);
    differs.step();
    std::string set, selected, condition;
    std::size_t changed = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (differs.getOptionalInt64(static_cast<int>(i)).value_or(0) == 0) continue;
        const std::string name = qv::quoteIdentifier(columns[i]);
        set += (changed == 0 ? "" : ", ") + name + " = ?" + std::to_string(changed + 1);
        selected += "a." + name + ", ";
        condition += (changed == 0 ? "" : " OR ") + ("a." + name) + " IS NOT b." + name;
        ++changed;
    }
    if (changed == 0) return {std::string(), RowValues(1)};
    TableWrites writes{"UPDATE " + quoted + " SET " + set + " WHERE rowid = ?" + std::to_string(changed + 1),
                       RowValues(changed + 1)};
    qv::Statement query = db.prepare("SELECT " + selected + "a.rowid" + joined + " WHERE " + condition + " ORDER BY a.rowid");
    while (query.step()) writes.rows.add(query);
    return writes;
}

// What a first posting wrote into the billing data: read from the database it left against the
// staged one it started from.
struct PostedWrites {
    TableWrites payments, lines, claims;
};

PostedWrites postedWrites(const fs::path& posted, const fs::path& staged) {
    qv::Database db;
    db.open(posted);
    db.prepare("ATTACH DATABASE ?1 AS before").bind(1, staged.string()).exec();
    return {newRows(db, "Billing Item Payments Table"), changedRows(db, "Billing Item Table"),
            changedRows(db, "Claim Form Table")};
}

void write(qv::Database& db, const TableWrites& writes) {
    if (writes.statement.empty()) return;
    qv::Statement statement = db.prepare(writes.statement);
    for (std::size_t row = 0; row < writes.rows.rows(); ++row) {
        statement.reset();
        writes.rows.bind(statement, row);
        statement.exec();
    }
}

// The floor of a first posting: what it wrote, written again into a fresh copy of the staged
// database on the connection the posting had, with the posting's cache, in one transaction; the
// payment rows as a bulk load, each index of their table built again by one sort after them.
// Its processor seconds, or nullopt with the database's problem.
std::optional<double> floorSeconds(const PostedWrites& writes, const fs::path& prepared, const fs::path& working) {
    if (!qv::bench::posting::connectFreshCopy(prepared, working)) return std::nullopt;
    qv::Database& db = *modWriteToDB::gDBConnection();
    const double before = qv::bench::posting::processorSeconds();
    {
        const qv::ConnectionSetting cache(db, "cache_size", "-32768");
        qv::Transaction transaction(db, qv::TransactionMode::Immediate);
        qv::SchemaEditor(db).loadInBulk("Billing Item Payments Table", [&] { write(db, writes.payments); });
        write(db, writes.lines);
        write(db, writes.claims);
        transaction.commit();
    }
    const double seconds = qv::bench::posting::processorSeconds() - before;
    qv::bench::posting::disconnect();
    return seconds;
}

// Arguments: 0 measures the first Apply, 1 a rerun after it; then what the lines' references carry
// (References): a payer's six digits (0) or long number (2), matched by the passes, or the line's
// own reference (1), matched by it. A first Apply runs twice, each run followed by its floor, so
// that a host whose processors speed up or slow down between the two weighs on both sides of the
// ratio of their sums; the database kept is the first run's.
void BM_ApplyStaged835(benchmark::State& state) {
    const StagedRemittance& staged = StagedRemittance::get(static_cast<References>(state.range(1)));
    if (!staged.ready()) {
        state.SkipWithError("the remittance could not be analyzed and staged");
        return;
    }
    if (state.range(0) != 0) {
        qv::bench::measureApplyPayments(state, staged.prepared(), staged.working(), false);
        keepDatabase(state, staged.working());
        return;
    }
    // Each run's writes are read from the database it left and dropped after its floor, so that
    // the next run's peak does not hold them.
    double floors = 0, paymentRows = 0, lines = 0, claims = 0;
    int runs = 0;
    const auto floorAfterRun = [&] {
        if (runs++ == 0) keepDatabase(state, staged.working());
        const PostedWrites writes = postedWrites(staged.working(), staged.prepared());
        const std::optional<double> seconds = floorSeconds(writes, staged.prepared(), staged.working());
        if (!seconds) {
            state.SkipWithError(modWriteToDB::gDatabaseProblem().c_str());
            return false;
        }
        floors += *seconds;
        paymentRows = static_cast<double>(writes.payments.rows.rows());
        lines = static_cast<double>(writes.lines.rows.rows());
        claims = static_cast<double>(writes.claims.rows.rows());
        return true;
    };
    qv::bench::measureApplyPayments(state, staged.prepared(), staged.working(), false, floorAfterRun);
    if (state.error_occurred() || runs == 0) return;
    const double floor = floors / runs;
    state.counters["floor_s"] = floor;
    state.counters["floor_payment_rows"] = paymentRows;
    state.counters["floor_lines"] = lines;
    state.counters["floor_claims"] = claims;
    state.counters["posting_per_floor"] = state.counters["processor_s"] / floor;
}

// First postings (two runs, each with its floor), then reruns.
BENCHMARK(BM_ApplyStaged835)
    ->ArgsProduct({{0}, {0, 1, 2}})
    ->ArgNames({"rerun", "references"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_ApplyStaged835)
    ->ArgsProduct({{1}, {0, 1, 2}})
    ->ArgNames({"rerun", "references"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
