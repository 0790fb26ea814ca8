// Test helper of the claim transfer: a billing database with the rows a test adds, a company
// played by the responder, a recording message service and a view that records what the run
// tells the window.
#pragma once

#include "platform/db/Statement.h"
#include "platform/testing/FileBytes.h"
#include "platform/testing/RecordingMessageService.h"
#include "qvlink/core/TransferClaims.h"
#include "qvlink/core/modDAODatabase.h"
#include "qvlink/core/tests/QvLinkFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace qvlink::test {

// Calls are appended in the order they come, so a test can compare whole sequences. The maximum
// starts at -1 to tell a run that set no maximum from one that set it to 0.
struct RecordingView : TransferView {
    void SetStatus(const std::string& text) override { statuses.push_back(text); }
    void SetProgressMaximum(int maximum) override { progressMaximum = maximum; }
    void SetProgressValue(int value) override { progressValues.push_back(value); }
    void UncheckRow(int position) override { unchecked.push_back(position); }
    void LoadInvoices() override { ++loads; }
    // Matches a whole status text exactly; a part of a status does not count.
    bool Said(const std::string& text) const {
        return std::find(statuses.begin(), statuses.end(), text) != statuses.end();
    }

    std::vector<std::string> statuses;
    int progressMaximum = -1;
    std::vector<int> progressValues;
    std::vector<int> unchecked;
    int loads = 0;
};

// GoogleTest builds a new fixture for each test, so the view, the recorder and the company start
// empty every time. Rows are added in the order patient, claim, line, payment, because each helper
// returns the id that the next one takes.
class TransferFixture : public QvLinkFixture {
protected:
    // The database has to be open before a helper inserts a row through gDatabase(), and the
    // company needs its accounts before the connection is made to it.
    void SetUp() override {
        MakeBillingDatabase();
        ASSERT_TRUE(modDAODatabase::OpenDB(databasePath, false, false));
        company = std::make_shared<plimbex::test::CompanyResponder>();
        // Pairs of account name and account type. "Adjustments" has to be among them because the
        // ContractAdjAccount option set below names it.
        company->accounts = {{"Accounts Receivable", "AccountsReceivable"}, {"Income", "Income"},
                             {"Adjustments", "OtherExpense"}};
        ConnectTo(company);
        // Drops whatever the connection itself asked, so that the list holds only what the test
        // causes.
        company->answered.clear();
        previous = qv::installMessageService(recorder);
        // The log viewer the run starts under silent logging is missing, so the attempt is told
        // at once instead of starting a program the test would have to wait for.
        sandbox.setEnvironment("QV_DESKTOP_OPEN", (sandbox.folder() / "no-viewer").string());
        Option("UseSameCodesAllGroups", "1", true);
        Option("ContractAdjAccount", "Adjustments");
    }
    void TearDown() override { qv::installMessageService(previous); }

    // With mainProgram the entry goes to the settings of gDefaultsSettings(), otherwise to those
    // of gQBSettings(). An entry written to the wrong one of the two leaves the other unchanged.
    void Option(const std::string& key, const std::string& value, bool mainProgram = false) {
        (mainProgram ? gDefaultsSettings() : gQBSettings()).WriteEntry(key, value);
    }

    // A patient linked to a customer of the company named "Last, First".
    std::int64_t Patient(const std::string& last, const std::string& first, bool linked = true) {
        qv::Statement insert = gDatabase().prepare(
            "INSERT INTO \"Patient Table\" (\"PatientLastName\", \"PatientFirstName\", \"PatientStreetAddress\", "
            "\"PatientCity\", \"PatientState\", \"PatientZipCode\", \"ContractID\", \"PatientQBListID\", \"Active\") "
            "VALUES (?1, ?2, '9 Elm Street', 'Decatur', 'IL', '62521', 0, ?3, 1)");
        insert.bind(1, last).bind(2, first);
        // The customer is added to the company only here, and the id it gets is what links the
        // patient. An unlinked patient therefore has a null link and also no customer of that name
        // from this helper.
        if (linked) insert.bind(3, company->AddCustomer(last + ", " + first));
        else insert.bindNull(3);
        insert.exec();
        return gDatabase().lastInsertId();
    }
    std::int64_t Claim(std::int64_t patientId, const std::string& billDate = "2024-03-05") {
        qv::Statement insert = gDatabase().prepare(
            "INSERT INTO \"Claim Form Table\" (\"PatientID\", \"ContractID\", \"dtmBillDate\", \"dtmFirstClaimDate\") "
            "VALUES (?1, 0, ?2, '2024-03-01')");
        insert.bind(1, patientId);
        // An empty bill date stands for a claim without one and is stored as null, not as an empty
        // text.
        if (billDate.empty()) insert.bindNull(2);
        else insert.bind(2, billDate);
        insert.exec();
        return gDatabase().lastInsertId();
    }
    // Defaults describe one plain service: 10000 cents, that is $100.00, for one day. The setters
    // return the object itself, so a test names just what differs, as in
    // LineSpec{}.Charges(2500).Days(2) for $25.00 and two days. The end date has no setter and is
    // assigned directly.
    struct LineSpec {
        std::string fromDate = "2024-03-01";
        std::optional<std::string> cpt = std::string("99213");
        std::int64_t chargesCents = 10000;
        std::optional<double> days = 1;
        std::optional<std::string> toDate;
        std::optional<std::string> productCode;

        LineSpec& From(std::string date) { fromDate = std::move(date); return *this; }
        LineSpec& Code(std::optional<std::string> code) { cpt = std::move(code); return *this; }
        LineSpec& Charges(std::int64_t cents) { chargesCents = cents; return *this; }
        LineSpec& Days(std::optional<double> count) { days = count; return *this; }
        LineSpec& Product(std::string code) { productCode = std::move(code); return *this; }
    };
    // Both ids are stored as given, without a check that the claim belongs to the patient; the
    // caller must pass a matching pair.
    std::int64_t Line(std::int64_t claimId, std::int64_t patientId, const LineSpec& spec) {
        qv::Statement insert = gDatabase().prepare(
            "INSERT INTO \"Billing Item Table\" (\"PatientID\", \"ClaimID\", \"FromDate\", \"ToDate\", \"CPT\", "
            "\"ProductCode\", \"Charges\", \"fDays\") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
        insert.bind(1, patientId).bind(2, claimId).bind(3, spec.fromDate).bind(4, spec.toDate).bind(5, spec.cpt);
        insert.bind(6, spec.productCode).bind(7, qv::Currency::fromCents(spec.chargesCents)).bind(8, spec.days);
        insert.exec();
        return gDatabase().lastInsertId();
    }
    std::int64_t Payment(std::int64_t lineId, std::int64_t claimId, std::int64_t patientId, const std::string& kind,
                         std::int64_t cents, const std::optional<std::string>& date = std::string("2024-04-02"),
                         const std::optional<std::string>& reference = std::nullopt) {
        qv::Statement insert = gDatabase().prepare(
            "INSERT INTO \"Billing Item Payments Table\" (\"BillingItemFID\", \"ClaimFID\", \"PatientFID\", "
            "\"PaymentClass\", \"PaymentAmount\", \"PaymentDate\", \"PaymentRef1\") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
        insert.bind(1, lineId).bind(2, claimId).bind(3, patientId).bind(4, kind);
        insert.bind(5, qv::Currency::fromCents(cents)).bind(6, date).bind(7, reference);
        insert.exec();
        return gDatabase().lastInsertId();
    }
    void Execute(const std::string& sql) { gDatabase().execute(sql); }
    // Gives nullopt both when no row is found and when the first column is null, so a test that
    // must tell these apart needs Count as well.
    std::optional<std::string> Text(const std::string& sql) {
        qv::Statement query = gDatabase().prepare(sql);
        if (!query.step()) return std::nullopt;
        return query.getOptionalText(0);
    }

    // The statement must produce a row, as SELECT COUNT(*) does even for an empty table, because
    // the result of step() is not looked at.
    std::int64_t Count(const std::string& sql) {
        qv::Statement query = gDatabase().prepare(sql);
        query.step();
        return query.getInt64(0);
    }

    // A checked row of the one-row-per-claim list.
    ClaimListRow ClaimRow(std::int64_t claimId, std::int64_t patientId, const std::string& name) {
        ClaimListRow row;
        row.checked = true;
        row.text = name;
        row.tag = std::to_string(claimId);
        row.values["ClaimID"] = row.tag;
        row.values["PatientID"] = std::to_string(patientId);
        // A patient without a link leaves the PatientQBListID key out of the row's values
        // altogether, rather than putting an empty text there.
        if (auto link = Text("SELECT \"PatientQBListID\" FROM \"Patient Table\" WHERE \"PatientID\" = " +
                             std::to_string(patientId))) {
            row.values["PatientQBListID"] = *link;
        }
        return row;
    }
    void Run(std::vector<ClaimListRow> rows, ClaimListShape shape = ClaimListShape::Claims, bool silent = false) {
        TransferRequest request;
        request.list.shape = shape;
        // Positions are numbered from 1 in the order given and replace any the rows had. The rows
        // come in by value, so the caller's own copies keep theirs.
        for (std::size_t i = 0; i < rows.size(); ++i) rows[i].position = static_cast<int>(i + 1);
        request.list.rows = std::move(rows);
        request.silent = silent;
        TransferClaims(request, view);
    }

    std::string LogText() const {
        return qv::test::readFileBytes(modUtilities::TransferLogPath());
    }
    std::vector<qv::Message> Boxes() const { return recorder->shown(); }
    // The run tried to show the log: the missing viewer was told.
    bool ViewerOpened() const {
        // Caption and path must both match. "no-viewer" is the file name SetUp gave as the program
        // to open, so boxes about anything else are not counted.
        for (const auto& box : Boxes()) {
            if (box.caption == "QvLink" && box.text.find("no-viewer") != std::string::npos) return true;
        }
        return false;
    }
    // Needs at least one invoice in the company; a test should first assert that the run created
    // one.
    const plimbex::test::CompanyInvoice& LastInvoice() const { return company->invoices.back(); }

    std::shared_ptr<plimbex::test::CompanyResponder> company;
    std::shared_ptr<qv::RecordingMessageService> recorder = std::make_shared<qv::RecordingMessageService>();
    std::shared_ptr<qv::MessageService> previous;
    RecordingView view;
};

}  // namespace qvlink::test
