// The claim page on a large database: 100,000 patients, 300,000 claims and 1,000,000 lines, and
// one patient with 1,000 claims of 3 lines and authorizations. Offscreen, with private settings.
// Measured: opening a claim of 50 lines (grids, calendars, totals), changing every line and saving
// with 50 queued payments, a new claim of the busy patient with its authorization check (also with
// its lines from "<Use Previous Claim>" and the previous-CMN offer), opening one of its claims,
// and a Shift-click that adds 60 lines.
#include "bench/BenchApplication.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchFolders.h"
#include "platform/db/Database.h"
#include "quorvia/base/DataEntryOptions.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/base/UserSecurity.h"
#include "quorvia/claims/ClaimPage.h"
#include "quorvia/claims/engine/ClaimControls.h"
#include "quorvia/claims/engine/ClaimEntry.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

using qv::bench::isoDay;
using qv::bench::lineGuid;

constexpr int Patients = 100000;
constexpr int Claims = 300000;
constexpr int Lines = 1000000;
// Patient 100,001, one past those who share the ordinary claims. Its own claims are 300,001 to
// 301,000 and then BigClaim, 301,001, which comes last because the "<Use Previous Claim>"
// benchmarks count on it as the patient's latest.
constexpr long BusyPatient = Patients + 1;
constexpr int BusyClaims = 1000;
constexpr long BigClaim = Claims + BusyClaims + 1;   // the claim of 50 lines

struct Setting {
    std::unique_ptr<qv::Database> db;
    long busyClaim = 0;
};

// Made once and shared, and not read-only: BM_ChangeEveryLineAndSaveWith50Payments saves into it,
// so benchmarks that run later meet the 50-line claim with the units it last stored.
Setting& setting() {
    // Has to come before `made`: its folder receives the database, it chooses the offscreen
    // platform before application() starts Qt, and as the older static it is destroyed after the
    // open database.
    static const qv::bench::Workspace space("qv-bench-claims");
    static Setting made = [] {
        Setting s;
        const fs::path database = space.installDatabase("QvData.mdb");
        s.db = std::make_unique<qv::Database>();
        s.db->open(database);
        qv::Database& db = *s.db;
        db.execute("BEGIN");
        qv::Statement patient = db.prepare("INSERT INTO \"Patient Table\" (\"PatientID\", \"PatientLastName\", "
                                           "\"PatientFirstName\", \"ContractID\", \"PrimaryPayerFKey\", "
                                           "\"DefaultProcedure\", \"DefaultfDays\", \"CodeLibraryName\") "
                                           "VALUES (?1, ?2, 'First', 0, 0, '97110', 1, 'Default')");
        // Runs one past Patients to include the busy patient. The default procedure and library
        // name given to each patient match the single row put into the procedure library below.
        for (long i = 1; i <= Patients + 1; ++i) patient.bind(1, i).bind(2, "Name" + std::to_string(i)).exec();
        qv::Statement claim = db.prepare("INSERT INTO \"Claim Form Table\" (\"ClaimID\", \"PatientID\", \"ContractID\", "
                                         "\"Paid\", \"DMEFormData\") VALUES (?1, ?2, 0, 'Not Paid', ?3)");
        qv::Statement line = db.prepare(
            "INSERT INTO \"Billing Item Table\" (\"ClaimID\", \"PatientID\", \"FromDate\", \"ToDate\", \"CPT\", "
            "\"ProductCode\", \"Charges\", \"AmountPaid\", \"fDays\", \"LineItemGUID\", \"PrintLineItem\", \"AttachCMN\") "
            "VALUES (?1, ?2, ?3, ?3, '97110', '97110', 250000, 0, 1, ?4, '-1', '0')");
        // `number` becomes the line's GUID, so it must not repeat. That is why lineNumber carries
        // on from the value dealClaimsToPatients() returns and is raised before each further line.
        const auto addLine = [&](long c, long owner, int day, long number) {
            line.bind(1, c).bind(2, owner).bind(3, isoDay(day)).bind(4, lineGuid(number)).exec();
        };
        long lineNumber = qv::bench::dealClaimsToPatients(
            Patients, Claims, Lines, [&](long c, long owner) { claim.bind(1, c).bind(2, owner).bind(3, nullptr).exec(); },
            addLine);
        for (long c = Claims + 1; c <= Claims + BusyClaims; ++c) {
            // Every tenth busy claim carries form data: 300,010, 300,020 and so on to 301,000, 100
            // in all. The others, like BigClaim, store null.
            claim.bind(1, c).bind(2, BusyPatient).bind(3, c % 10 == 0 ? "LQ*UT*48403~" : nullptr).exec();
            for (int l = 0; l < 3; ++l) addLine(c, BusyPatient, l, ++lineNumber);
        }
        claim.bind(1, BigClaim).bind(2, BusyPatient).bind(3, nullptr).exec();
        for (int l = 0; l < 50; ++l) addLine(BigClaim, BusyPatient, l, ++lineNumber);
        // The amounts agree with each other, 250000 charged being 200000 allowed plus 50000
        // adjusted, and the charge is the one on the stored lines.
        db.execute("INSERT INTO \"Procedure Code Library\" (\"ProcCode\", \"ProcProductCode\", \"ProcLibraryName\", "
                   "\"ProcContractID\", \"ProcCharge\", \"ProcAllowed\", \"ProcAdjust\") "
                   "VALUES ('97110', '97110', 'Default', 0, 250000, 200000, 50000)");
        qv::Statement auth = db.prepare(
            "INSERT INTO \"278_2000F_ServiceLevel\" (\"PatientFID\", \"278_2000C_NM109_SubscriberIdentificationCode\", "
            "\"278_HCR02_CertificationNumber\", \"278_HI01_6_Quantity\", \"278_DTP03_DateStart\", \"278_DTP03_DateEnd\", "
            "\"278_HI01_2_ProcedureCode\", \"278ProductCode\") VALUES (?1, 'M1', ?2, 5000, '2024-01-01', '2024-12-31', "
            "'97110', '97110')");
        // AUTH0 to AUTH4 share the code 97110 and the whole of 2024, so they differ by number
        // alone. The new claims below use AUTH1 on 3/4/2024, inside that period.
        for (int a = 0; a < 5; ++a) auth.bind(1, BusyPatient).bind(2, "AUTH" + std::to_string(a)).exec();
        db.execute("COMMIT");
        // Claim 300,500, from the middle of the busy claims. As 300500 % 10 is 0, it has form data
        // besides its three lines.
        s.busyClaim = Claims + BusyClaims / 2;
        UserSecurity().bSecurityEnabled = false;
        DataEntryOptionValues options;
        // Has to be on for the benchmarks that time ValidateClaim() with its authorization check.
        options.ValidateAuths = true;
        options.ConfirmLineDeletes = false;
        DataEntryOptions::Set(options);
        qv::bench::application("bench_claims");
        return s;
    }();
    return made;
}

// The argument setting() is evaluated before the page is constructed, so the application already
// exists, as a widget requires. Showing the page and handling its first events here keeps that
// work out of the callers' timing. The caller owns the page and reuses it for every pass.
std::unique_ptr<CClaimPage> shownPage() {
    auto page = std::make_unique<CClaimPage>(*setting().db);
    page->resize(1600, 1000);
    page->OnInitDialog();
    page->show();
    QApplication::processEvents();
    return page;
}

void BM_OpenClaimOf50Lines(benchmark::State& state) {
    auto page = shownPage();
    for (auto _ : state) {
        page->LoadClaim(BusyPatient, BigClaim, false);
        // Without this, repainting that the load leaves waiting would escape the timing.
        QApplication::processEvents();
    }
    state.counters["lines"] = page->Entry().lines.lineCount();
}
BENCHMARK(BM_OpenClaimOf50Lines)->Unit(benchmark::kMillisecond);

void BM_ChangeEveryLineAndSaveWith50Payments(benchmark::State& state) {
    auto page = shownPage();
    int round = 0;
    std::size_t queued = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Reads back what the pass before saved, outside the timing.
        page->LoadClaim(BusyPatient, BigClaim, false);
        state.ResumeTiming();
        claims::ClaimEntry& entry = page->Entry();
        // Goes 1, 2, 3, 1 and so on, so within a run each pass asks for other units than the one
        // before and the save has changes to write.
        const std::string units = std::to_string(1 + round++ % 3);
        // A new unit count on each line: its charge, allowed amount and contract adjustment follow.
        for (int row = 0; row < entry.lines.lineCount(); ++row) entry.AcceptLineEdit(row, claims::ColUnits, units);
        page->ShowLines();
        // Read before SaveClaim(), so the counter holds what the save was given, whatever it
        // leaves in the queue.
        queued = entry.payments.size();
        if (!page->SaveClaim().saved) state.SkipWithError("the save failed");
    }
    state.counters["queued_payments"] = static_cast<double>(queued);
}
BENCHMARK(BM_ChangeEveryLineAndSaveWith50Payments)->Unit(benchmark::kMillisecond);

void BM_NewClaimOfBusyPatientWithAuthorizationCheck(benchmark::State& state) {
    auto page = shownPage();
    for (auto _ : state) {
        // A claim ID of -1 with true starts a new claim. No pass saves it, so each one starts from
        // the same stored data.
        page->LoadClaim(BusyPatient, -1, true);
        claims::ClaimEntry& entry = page->Entry();
        entry.fields.text[claims::ids::PriorAuth] = "AUTH1";
        // Comes before setCell(), which needs a row 0 to flag for the CMN; the flag in turn is set
        // before OfferPreviousCMN() runs.
        entry.AddServiceLine("3/4/2024", false);
        entry.lines.setCell(0, claims::ColCmn, "-1");
        entry.OfferPreviousCMN();
        page->ShowLines();
        benchmark::DoNotOptimize(entry.ValidateClaim());
    }
}
BENCHMARK(BM_NewClaimOfBusyPatientWithAuthorizationCheck)->Unit(benchmark::kMillisecond);

// The target's whole step: a new claim whose lines come from "<Use Previous Claim>" (the 50-line
// claim, the patient's latest) on a calendar click, the previous-CMN offer and the check.
void BM_NewClaimFromPreviousClaimWithCmnOfferAndAuthorizationCheck(benchmark::State& state) {
    auto page = shownPage();
    for (auto _ : state) {
        page->LoadClaim(BusyPatient, -1, true);
        claims::ClaimEntry& entry = page->Entry();
        // Set after LoadClaim(), on the entry of the new claim, and before the click, because
        // CalendarDate() is the step that brings in the lines.
        entry.templateName = claims::UsePreviousClaim;
        page->CalendarDate(QStringLiteral("3/4/2024"), 3, true, false);
        // After the click, which takes the page's fields from its controls.
        entry.fields.text[claims::ids::PriorAuth] = "AUTH1";
        entry.lines.setCell(0, claims::ColCmn, "-1");
        entry.OfferPreviousCMN();
        page->ShowLines();
        benchmark::DoNotOptimize(entry.ValidateClaim());
    }
    // Lets the reader of the results check that the previous claim's lines did arrive.
    state.counters["lines"] = page->Entry().lines.lineCount();
}
BENCHMARK(BM_NewClaimFromPreviousClaimWithCmnOfferAndAuthorizationCheck)->Unit(benchmark::kMillisecond);

// "<Use Previous Claim>" alone: reading the 50-line claim and putting it on a new claim.
void BM_UsePreviousClaim(benchmark::State& state) {
    auto page = shownPage();
    for (auto _ : state) {
        // Starting the new claim is left out of the figure. Just the click is timed, and with no
        // processEvents() after it.
        state.PauseTiming();
        page->LoadClaim(BusyPatient, -1, true);
        page->Entry().templateName = claims::UsePreviousClaim;
        state.ResumeTiming();
        page->CalendarDate(QStringLiteral("3/4/2024"), 3, true, false);
    }
    state.counters["lines"] = page->Entry().lines.lineCount();
}
BENCHMARK(BM_UsePreviousClaim)->Unit(benchmark::kMillisecond);

void BM_OpenClaimOfBusyPatient(benchmark::State& state) {
    auto page = shownPage();
    for (auto _ : state) {
        // The same patient as BM_OpenClaimOf50Lines but a claim of three lines, so comparing the
        // two shows what the number of lines costs.
        page->LoadClaim(BusyPatient, setting().busyClaim, false);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_OpenClaimOfBusyPatient)->Unit(benchmark::kMillisecond);

void BM_ShiftClickAdding60Lines(benchmark::State& state) {
    auto page = shownPage();
    for (auto _ : state) {
        state.PauseTiming();
        page->LoadClaim(BusyPatient, -1, true);
        // The plain click gives the day the Shift-click extends from, so it has to come first; it
        // is not timed.
        page->CalendarDate(QStringLiteral("1/1/2024"), 3, true, false);
        state.ResumeTiming();
        // The last argument, true, is the Shift key. From 1/1/2024 to 3/1/2024 is 60 days, 31 of
        // January and 29 of a leap year's February, hence 60 lines beside the one already there.
        page->CalendarDate(QStringLiteral("3/1/2024"), 3, true, true);
        QApplication::processEvents();
    }
    state.counters["lines"] = page->Entry().lines.lineCount();
}
BENCHMARK(BM_ShiftClickAdding60Lines)->Unit(benchmark::kMillisecond);

}  // namespace
