// "Reports": the user's reports, a fixed set of criteria turned into the selection and its words, and the
// run.
#include "quorvia/print/ReportsDlg.h"

#include "platform/db/DbError.h"
#include "platform/report/ReportDefinition.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportFiles.h"
#include "platform/shell/ProgramFolder.h"
#include "platform/types/PersonDisplayName.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/QtText.h"
#include "platform/ui/WaitCursor.h"
#include "quorvia/app/DateParts.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/TextHelpers.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/controls/DateEdit.h"
#include "quorvia/controls/SelectDateDlg.h"
#include "quorvia/db/RecordsetBase.h"
#include "quorvia/print/ReportParamsDlg.h"
#include "quorvia/print/PrintFileName.h"
#include "quorvia/print/ReportPreviewDlg.h"
#include "quorvia/print/form/ReportCriteria.h"
#include "quorvia/print/form/ReportParameters.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Collects the settings for one report and runs it through a CReportPreviewDlg held in m_run.
// OnInitDialog fills the lists and restores the last choices; picking a report then reads its
// summary, whose subject and keywords govern the date range and m_queryName. RunSelectedReport
// saves the choice and installs prepareJob as the hook that, once the job is open, asks for
// parameters and joins the criteria. The submission reports take a path of their own, with a batch
// in place of the criteria. m_run outlives the call so that a preview can stay open, until
// closeRun() drops it.
constexpr int IdPrint = 1;
constexpr int IdClose = 2;

constexpr const char* kSubmissionReports = "Submission Reports";
constexpr const char* kRejectionReport = "Rejection Report";
constexpr int kDetailSection = 4000;

// "Do Not Use Date Range" as it was at the first report choice of the program's run.
std::optional<bool>& storedNoDates() {
    // Empty until UpdateDateRangeSources fills it. Being static it outlives the dialog, so a
    // dialog opened later finds the same value.
    static std::optional<bool> stored;
    return stored;
}

using qv::ui::q;
using qv::ui::s;
// Without a selection this gives -3, the value of "All Patients". Facilities and payers use -1 for
// their first entry, so Criteria() catches that case itself before calling here.
long dataOf(const QComboBox* box) {
    return box->currentIndex() < 0 ? -3 : static_cast<long>(box->currentData().toLongLong());
}

// A range date as its field holds it, typed or completed, read as every date field reads it.
CDateParts rangeDate(const QLineEdit* field) {
    CDateParts parts;
    // A text that cannot be read as a date arrives here as an empty optional. RunSelectedReport
    // recognises such a field by the four blanks in m_Year4.
    parts.SetDate(ReadTypedDate(s(field->text())));
    return parts;
}

// The month must be 1 to 12, as it indexes the table. February has 29 days in 2024 and 2000 but 28
// in 1900, which divides by 100 and not by 400.
int lastDay(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
    return month == 2 && leap ? 29 : days[month - 1];
}

// The date sources offered for reports with certain keywords. The fallback has to be spelled like
// one of the entries, because UpdateDateRangeSources looks it up in the filled box and would
// select nothing if it were missing.
struct SourceList {
    const char* keywords;
    std::vector<const char*> entries;
    const char* fallback;
};

// The keywords must match in full, including case. Whatever is not listed, such as the empty
// summary of an unreadable report, gets the general list. The reference stays valid because the
// lists are static.
const SourceList& sourcesFor(const std::string& keywords) {
    static const SourceList lists[] = {
        {"Statement Query", {"Transaction Date"}, "Transaction Date"},
        {"Unpaid Service Line Data", {"Transaction Date"}, "Transaction Date"},
        {"Deleted Line Items", {"Date of Service", "Date of Deletion"}, "Date of Deletion"},
        {"All Payments",
         {"Date of Service", "Claim Bill Date", "Claim Paid Date", "Payment Date", "Printed Date", "Exported Date"},
         "Payment Date"},
    };
    static const SourceList others{
        "", {"Date of Service", "Claim Bill Date", "Claim Paid Date", "Printed Date", "Exported Date"}, "Date of Service"};
    for (const SourceList& list : lists) {
        if (keywords == list.keywords) return list;
    }
    return others;
}

}  // namespace

// Builds the controls without reading any data; that waits for OnInitDialog. connectControls comes
// last because it uses the controls and finds the buttons by the ids given to them while they are
// made.
CReportsDlg::CReportsDlg(QWidget* parent) : QDialog(parent) {
    qv::ui::setControlId(this, IDD);
    setWindowTitle(tr("Reports"));
    auto* top = new QHBoxLayout(this);
    top->addWidget(makeReportList(), 1);
    top->addLayout(makeSettings(), 1);
    connectControls();
}

// Only lays out the list of reports, with its advice, the further reports' page and the description.
QGroupBox* CReportsDlg::makeReportList() {
    auto* reports = new QGroupBox(tr("Reports"), this);
    auto* left = new QVBoxLayout(reports);
    auto* advice = new QLabel(tr("Select a report to print.  Please note that some reports use the date, facility and "
                                 "patient settings and some do not."),
                              this);
    advice->setWordWrap(true);
    left->addWidget(advice);
    m_reports = new QListWidget(this);
    m_reports->setSortingEnabled(true);
    qv::ui::setControlId(m_reports, IDC_REPORTS);
    left->addWidget(m_reports, 1);
    // Further report files are definitions of our own: they read through the formula compiler
    // alone, so one fetched from this page cannot run anything. The page is the office's setting.
    m_downloads = new QLabel(this);
    m_downloads->setOpenExternalLinks(true);
    qv::ui::setControlId(m_downloads, IDC_DOWNLOADS);
    left->addWidget(m_downloads);
    m_description = new QLabel(this);
    m_description->setWordWrap(true);
    qv::ui::setControlId(m_description, IDC_DESCRIPTION);
    left->addWidget(m_description);
    return reports;
}

// Only lays out the report's settings and the commands under them.
QGridLayout* CReportsDlg::makeSettings() {
    auto* grid = new QGridLayout;
    // The helpers below share this counter and move it on, so the order of the calls is the order
    // on the page. A label that shares its row with a field uses the counter unchanged, and the
    // field then advances it.
    int row = 0;
    auto check = [&](const char* text, int id) {
        auto* box = new QCheckBox(tr(text), this);
        qv::ui::setControlId(box, id);
        grid->addWidget(box, row++, 0, 1, 4);
        return box;
    };
    auto combo = [&](const char* label, int id) {
        auto* caption = new QLabel(tr(label), this);
        grid->addWidget(caption, row++, 0, 1, 4);
        auto* box = new QComboBox(this);
        caption->setBuddy(box);
        box->setEditable(false);
        qv::ui::setControlId(box, id);
        grid->addWidget(box, row++, 0, 1, 4);
        return box;
    };
    auto button = [&](const char* text, int id) {
        auto* b = new QPushButton(tr(text), this);
        qv::ui::setControlId(b, id);
        return b;
    };
    m_currentClaim = check("Current Claim Only", IDC_CURRENT_CLAIM);
    // Stays hidden until OnInitDialog finds a claim to offer; Criteria() ignores the box while it
    // is hidden.
    m_currentClaim->hide();
    m_hideDetail = check("&Hide Report Detail", IDC_HIDE_DETAIL);
    m_noDates = check("Do Not &Use Date Range", IDC_NO_DATES);
    auto* rangeLabel = new QLabel(tr("Date Ran&ge:"), this);
    grid->addWidget(rangeLabel, row, 0);
    m_from = new CDateEdit(this);
    rangeLabel->setBuddy(m_from);
    qv::ui::setControlId(m_from, IDC_FROM);
    m_to = new CDateEdit(this);
    qv::ui::setControlId(m_to, IDC_TO);
    auto* pickFrom = button("...", IDC_PICK_FROM);
    auto* pickTo = button("...", IDC_PICK_TO);
    auto* dates = new QHBoxLayout;
    dates->addWidget(m_from);
    dates->addWidget(pickFrom);
    dates->addWidget(new QLabel(tr("to"), this));
    dates->addWidget(m_to);
    dates->addWidget(pickTo);
    grid->addLayout(dates, row++, 1, 1, 3);
    pickFrom->setToolTip(tr("Choose the first date on a calendar"));
    pickTo->setToolTip(tr("Choose the last date on a calendar"));
    // Tab order follows creation by default, which would visit both date fields before their
    // buttons. These calls put each button right after its own field.
    QWidget::setTabOrder(m_from, pickFrom);
    QWidget::setTabOrder(pickFrom, m_to);
    QWidget::setTabOrder(m_to, pickTo);
    auto* prev = button("P&rev", IDC_PREV_MONTH);
    auto* next = button("&Next", IDC_NEXT_MONTH);
    grid->addWidget(prev, row, 1);
    grid->addWidget(next, row++, 2);
    m_rangeSource = combo("Date Range &Source:", IDC_RANGE_SOURCE);
    // The controls OnDoNotUseDateRange switches together. The check box itself is not among them,
    // or it could not be unticked again.
    m_dateControls = {m_from, m_to, pickFrom, pickTo, prev, next, m_rangeSource};
    m_facility = combo("Select the &Facility (Only library entries classified as 'Facility' will appear)", IDC_FACILITY);
    m_payer = combo("Select the Pr&imary Payer", IDC_PAYER);
    m_patient = combo("Selec&t the Patient", IDC_PATIENT);
    m_activeOnly = check("Show &Active Only in Patient List", IDC_ACTIVE_ONLY);
    grid->addWidget(new QLabel(tr("Select the Patient Group(s)"), this), row++, 0, 1, 4);
    m_groups = new QListWidget(this);
    // Here a click toggles one entry and leaves the others, so "All Groups" can end up selected
    // beside single groups; OnSelchangeGroups sorts that out.
    m_groups->setSelectionMode(QAbstractItemView::MultiSelection);
    qv::ui::setControlId(m_groups, IDC_GROUPS);
    grid->addWidget(m_groups, row++, 0, 1, 4);
    grid->addWidget(new QLabel(tr("If the group selection is changed, the facility and patient lists are re-loaded"), this),
                    row++, 0, 1, 4);
    m_claimStatus = combo("Clai&m Status:", IDC_CLAIM_STATUS);
    m_responsible = combo("R&esponsible Party for the Line Item Balance ", IDC_RESPONSIBLE);
    auto* procedureLabel = new QLabel(tr("Pr&ocedure Code:"), this);
    grid->addWidget(procedureLabel, row, 0);
    m_procedure = new QLineEdit(this);
    procedureLabel->setBuddy(m_procedure);
    qv::ui::setControlId(m_procedure, IDC_PROCEDURE);
    grid->addWidget(m_procedure, row++, 1, 1, 3);
    auto* diagnosisLabel = new QLabel(tr("&Diagnostic Code:"), this);
    grid->addWidget(diagnosisLabel, row, 0);
    m_diagnosis = new QLineEdit(this);
    diagnosisLabel->setBuddy(m_diagnosis);
    qv::ui::setControlId(m_diagnosis, IDC_DIAGNOSIS);
    grid->addWidget(m_diagnosis, row++, 1, 1, 3);
    auto* buttons = new QHBoxLayout;
    auto* print = button("&Print", IdPrint);
    auto* preview = button("Pre&view", IDC_PREVIEW);
    auto* exportButton = button("E&xport", IDC_EXPORT);
    auto* close = button("&Close", IdClose);
    for (QPushButton* b : {print, preview, exportButton, close}) buttons->addWidget(b);
    grid->addLayout(buttons, row++, 0, 1, 4);
    return grid;
}

void CReportsDlg::connectControls() {
    connect(m_reports, &QListWidget::itemSelectionChanged, this, &CReportsDlg::OnSelchangeReportList);
    connect(m_groups, &QListWidget::itemSelectionChanged, this, &CReportsDlg::OnSelchangeGroups);
    // The activated signal comes from the user's choice and not from setCurrentIndex. LoadListBox
    // can therefore refill the box without changing m_nPatientID, which it needs to find the
    // patient again.
    connect(m_patient, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        if (index >= 0) m_nPatientID = static_cast<long>(m_patient->itemData(index).toLongLong());
    });
    // For the same reason this marks just a source picked by hand, and not one set by
    // UpdateDateRangeSources.
    connect(m_rangeSource, qOverload<int>(&QComboBox::activated), this, [this] { m_rangeSourcePicked = true; });
    // The clicked signal does not fire on setChecked, so ticking the box in OnInitDialog causes no
    // extra load.
    connect(m_activeOnly, &QCheckBox::clicked, this, [this] { LoadListBox(true); });
    connect(m_noDates, &QCheckBox::clicked, this, &CReportsDlg::OnDoNotUseDateRange);
    auto onClick = [this](int id, auto handler) {
        connect(qv::ui::findControl<QPushButton>(this, id), &QPushButton::clicked, this, handler);
    };
    onClick(IDC_PREV_MONTH, &CReportsDlg::OnPrevMonth);
    onClick(IDC_NEXT_MONTH, &CReportsDlg::OnNextMonth);
    auto pick = [this](QLineEdit* edit) {
        CSelectDateDlg dates(this);
        // A cancelled calendar, or one closed without a date, leaves the field as it was.
        if (dates.exec() == QDialog::Accepted && !dates.m_strDate.isEmpty()) edit->setText(dates.m_strDate);
    };
    onClick(IDC_PICK_FROM, [this, pick] { pick(m_from); });
    onClick(IDC_PICK_TO, [this, pick] { pick(m_to); });
    onClick(IdPrint, [this] { RunSelectedReport(Print); });
    onClick(IDC_PREVIEW, [this] { RunSelectedReport(Preview); });
    onClick(IDC_EXPORT, [this] { RunSelectedReport(Export); });
    onClick(IdClose, &QDialog::reject);
}

// The run's hook holds a pointer to this dialog, so the run has to go first.
CReportsDlg::~CReportsDlg() { closeRun(); }

void CReportsDlg::SetExportPath(const QString& path) { m_exportPath = path; }

int CReportsDlg::exec() {
    OnInitDialog();
    return QDialog::exec();
}

// The run window also has this dialog as its Qt parent. Deleting it here takes it off the parent's
// list of children, so it is not deleted a second time.
void CReportsDlg::closeRun() { m_run.reset(); }

void CReportsDlg::OnInitDialog() {
    const QUrl downloads(q(GetProfileString("Defaults", "ReportsDownloadAddress", "")));
    // Just a web address becomes a link; with another scheme the label is emptied and hidden.
    const bool web = downloads.isValid() && (downloads.scheme() == "https" || downloads.scheme() == "http");
    // The address is encoded and escaped because it is placed inside an HTML attribute, where a
    // quote would otherwise end it early.
    m_downloads->setText(web ? "<a href=\"" + downloads.toString(QUrl::FullyEncoded).toHtmlEscaped() +
                                   "\"><u>" + tr("Additional Downloadable Reports") + "</u></a>"
                             : QString());
    m_downloads->setVisible(web);
    // "-1" stands for no particular group and leaves the filter empty. Contract 12 gives
    // "([ContractID]=12)", the form LoadListBox takes its ids from, so both have to be set before
    // the load.
    m_strContractID = Program().currentContract.empty() ? "-1" : Program().currentContract;
    m_strGroupFilter = m_strContractID == "-1" ? std::string() : "([ContractID]=" + m_strContractID + ")";
    // Ticked ahead of the load, which reads the box to decide whether inactive patients are
    // listed.
    m_activeOnly->setChecked(true);
    LoadListBox(false);

    const CDateParts today;
    // The range starts out as the first of the current month through today.
    m_from->setText(q(today.m_Month + "/1/" + today.m_Year4));
    m_to->setText(q(today.m_Month + "/" + today.m_Day + "/" + today.m_Year4));

    const std::string last = GetProfileString("Defaults", "LastReportRun", "NONE");
    if (last != "NONE") {
        const QList<QListWidgetItem*> found = m_reports->findItems(q(last), Qt::MatchExactly | Qt::MatchCaseSensitive);
        // The last report may no longer be in the list; then nothing is selected and the dialog
        // opens without a choice.
        if (!found.isEmpty()) {
            m_reports->scrollToItem(found.front(), QAbstractItemView::PositionAtTop);
            m_reports->setCurrentItem(found.front());
        }
    }
    // Called directly because no signal comes when nothing was selected above. It also builds the
    // list of date sources, so the last source can be looked up just after it.
    OnSelchangeReportList();
    // The source of the last run, offered again for the report it ran with.
    std::string source = GetProfileString("Defaults", "LastRangeSource", "NONE");
    if (source == "NONE") source = "Date of Service";
    const int at = m_rangeSource->findText(q(source), Qt::MatchStartsWith | Qt::MatchCaseSensitive);
    // Nothing is found when the report does not offer that source, or when no report is selected
    // and the list is still empty; the box then stays as it is.
    if (at >= 0) m_rangeSource->setCurrentIndex(at);
    // -1 means the dialog was opened without a claim.
    if (m_nClaimID != -1) m_currentClaim->show();

    for (const char* text : {"Show All", "Unbilled Claims", "Submitted Claims", "Resubmitted Claims", "Forwarded Claims",
                             "Accepted Claims", "Denied Claims", "Printed", "Not Printed", "Exported", "Not Exported", "Paid",
                             "Not Paid", "Ready for EDI", "Not Ready for EDI", "Permanent", "Not Permanent", "Archived",
                             "Not Archived"}) {
        // Criteria() passes the chosen text itself and not a number, so these wordings are part of
        // what BuildReportCriteria receives. The first entry becomes the initial choice, as the
        // box starts empty.
        m_claimStatus->addItem(text);
    }
    for (const char* text : {"Show All", "Primary Insurance", "Secondary Insurance", "Patient"}) m_responsible->addItem(text);
    m_noDates->setChecked(GetProfileInt("Defaults", "ReportsUseDateRange", 0) != 0);
    OnDoNotUseDateRange();
}

// With patientsOnly the patients and the facilities are refilled and the rest is left alone, which
// keeps the selected report and groups in place. The full load adds the payers, the groups and the
// reports.
void CReportsDlg::LoadListBox(bool patientsOnly) {
    qv::Database& db = SharedDatabase();
    // The group filter holds only ids the dialog formatted itself; they are bound here all the same.
    std::vector<long> groups;
    // Takes the number after each equals sign: "(([ContractID]=12) or ([ContractID]=15))" gives 12
    // and 15, as stol stops at the bracket. An empty filter gives no ids, and the patients are
    // then read without a condition.
    for (std::size_t at = m_strGroupFilter.find("=", 0); at != std::string::npos; at = m_strGroupFilter.find("=", at + 1)) {
        groups.push_back(std::stol(m_strGroupFilter.substr(at + 1)));
    }
    // Loads one list at a time, so that an error in one is shown and the next is still filled.
    // NoCurrentRecord is passed over in silence.
    auto guarded = [](const char* what, const std::function<void()>& load) {
        try {
            load();
        } catch (const qv::DbError& error) {
            if (error.code() != qv::DbError::NoCurrentRecord) ProgramBox(std::string("LoadListBox: ") + what + ": " + error.description());
        }
    };

    m_patient->clear();
    // These three entries take places 0 to 2, and the selection further down relies on that. Their
    // negative values share the item data with the patient ids read from the table.
    m_patient->addItem(tr("All Patients"), -3);
    m_patient->addItem(tr("All Active Patients"), -2);
    m_patient->addItem(tr("All Inactive Patients"), -1);
    guarded("Patients", [&] {
        std::string sql = "SELECT \"PatientID\", \"PatientLastName\", \"PatientFirstName\", \"Active\" FROM \"Patient Table\"";
        if (!groups.empty()) {
            sql += " WHERE \"ContractID\" IN (";
            // Two groups give "?1, ?2"; the places are numbered from 1, as in the bind calls
            // below.
            for (std::size_t i = 0; i < groups.size(); ++i) sql += (i ? ", ?" : "?") + std::to_string(i + 1);
            sql += ")";
        }
        qv::Statement read = db.prepare(sql + " ORDER BY \"PatientLastName\", \"PatientFirstName\"");
        for (std::size_t i = 0; i < groups.size(); ++i) read.bind(static_cast<int>(i + 1), groups[i]);
        while (read.step()) {
            // A patient without an Active value counts as inactive.
            const bool inactive = read.getOptionalInt64(3).value_or(0) == 0;
            if (inactive && m_activeOnly->isChecked()) continue;
            std::string text = qv::DisplayPersonName(read.getText(1), read.getText(2));
            if (inactive && !m_activeOnly->isChecked()) text += " (Inactive)";
            m_patient->addItem(q(text), static_cast<qlonglong>(read.getInt64(0)));
        }
    });
    int patient = m_patient->findData(static_cast<qlonglong>(m_nPatientID));
    if (m_nPatientID == -1 || m_nPatientID == -3) patient = 0;
    // A patient the list now leaves out, through the group filter or the active setting, is
    // replaced by "All Active Patients". m_nPatientID is not touched, so the patient is selected
    // again when a later load lists it.
    if (patient < 0 || m_nPatientID == -2) patient = 1;
    m_patient->setCurrentIndex(patient);

    m_facility->clear();
    m_facility->addItem(tr("All Facilities"), -1);
    m_facility->addItem(QString(), -2);
    guarded("Facility", [&] {
        qv::Statement read = db.prepare("SELECT \"PhyRecID\", \"PhyName\" FROM \"Physician Library Table\" WHERE \"PhyType\" = "
                                        "'Facility' ORDER BY \"PhyName\"");
        while (read.step()) m_facility->addItem(q(read.getText(1)), static_cast<qlonglong>(read.getInt64(0)));
    });
    m_facility->setCurrentIndex(0);
    // The payers, groups and reports below belong to the full load.
    if (patientsOnly) return;

    m_payer->clear();
    m_payer->addItem(tr("All Payers"), -1);
    m_payer->addItem(QString(), -2);
    guarded("Payer", [&] {
        qv::Statement read = db.prepare("SELECT \"PayerKey\", \"PayerName\", \"PayerAddr1\", \"PayerState\" FROM \"Payer Table\" "
                                        "ORDER BY \"PayerName\"");
        while (read.step()) {
            m_payer->addItem(q(read.getText(1) + "   " + read.getText(2) + "   " + read.getText(3)),
                             static_cast<qlonglong>(read.getInt64(0)));
        }
    });
    m_payer->setCurrentIndex(0);

    // Selecting entries below would otherwise run OnSelchangeGroups, which clears the filter and
    // calls this method again in the middle of the load.
    const QSignalBlocker quiet(m_groups);
    m_groups->clear();
    m_groups->addItem(tr("All Groups"));
    m_groups->item(0)->setData(Qt::UserRole, -1);
    bool chosen = false;
    guarded("Contracts", [&] {
        qv::Statement read = db.prepare("SELECT \"ContractID\", \"CompanyName\" FROM \"Contract Table\" ORDER BY \"CompanyName\"");
        while (read.step()) {
            auto* item = new QListWidgetItem(q(read.getText(1)), m_groups);
            const long id = static_cast<long>(read.getInt64(0));
            item->setData(Qt::UserRole, static_cast<qlonglong>(id));
            // Selects the group of the current contract and words it for the report. The matching
            // filter was already set by OnInitDialog.
            if (std::to_string(id) == m_strContractID) {
                item->setSelected(true);
                m_strGroupCriteria = "Patient Group is '" + read.getText(1) + "'";
                chosen = true;
            }
        }
    });
    // With no contract, or one that is not in the table, "All Groups" is selected, so the list
    // does not start without a selection.
    if (!chosen) m_groups->item(0)->setSelected(true);
    m_groups->scrollToItem(m_groups->item(m_groups->count() / 2), QAbstractItemView::PositionAtTop);

    // Keeps OnSelchangeReportList from running while the list and m_files are being rebuilt.
    const QSignalBlocker quietReports(m_reports);
    m_reports->clear();
    m_files.clear();
    for (const qv::report::ReportListEntry& entry : qv::report::ListReports(Program().databaseFolder, qv::programFolder())) {
        // Of two entries with the same text the first wins, so the list and the map stay in step
        // and a text leads to one file.
        if (m_files.emplace(entry.text, entry.file).second) m_reports->addItem(q(entry.text));
    }
    // Not in m_files: selectedReport knows this entry by its text. The sorted list puts it in its
    // alphabetical place.
    m_reports->addItem(kSubmissionReports);
}

// Without a selection the result is empty and text is left alone, so callers pass an empty string
// in and can test it afterwards.
std::optional<std::filesystem::path> CReportsDlg::selectedReport(std::string& text) const {
    const QListWidgetItem* item = m_reports->currentItem();
    if (item == nullptr || !item->isSelected()) return std::nullopt;
    text = s(item->text());
    if (text == kSubmissionReports) return std::filesystem::path(Program().databaseFolder) / "submit.rpt";
    if (text == kRejectionReport) return std::filesystem::path(Program().databaseFolder) / "reject.rpt";
    const auto known = m_files.find(text);
    if (known != m_files.end()) return known->second;
    // For a text that is not in the map the file name is put together: "Aging v6" gives "Aging
    // v6.rpt", and "Aging" gives "Aging.v7.rpt".
    return std::filesystem::path(Program().databaseFolder) / (text + (text.size() >= 2 && text.ends_with("v6") ? ".rpt" : ".v7.rpt"));
}

// Besides returning subject and keywords it shows the report's comments as the description. After
// a message it returns an empty summary, which callers treat like a report without keywords.
CReportsDlg::Summary CReportsDlg::ReadReportSummary(const std::filesystem::path& file) {
    const auto found = qv::report::FindReportFile(file, qv::programFolder());
    if (!found) {
        ProgramBox("File not found.");
        return {};
    }
    try {
        const qv::report::ReportDefinition definition = qv::report::ReadReportDefinition(*found);
        m_description->setText(q(definition.summary.comments));
        return {definition.summary.subject, definition.summary.keywords};
    } catch (const qv::report::DefinitionError& error) {
        ProgramBox(error.what());
        return {};
    }
}

void CReportsDlg::OnSelchangeReportList() {
    // A preview still open belongs to the earlier choice, so it is closed before anything else
    // changes.
    closeRun();
    std::string text;
    const std::optional<std::filesystem::path> file = selectedReport(text);
    if (file) {
        const bool fixed = text == kSubmissionReports || text == kRejectionReport;
        for (QWidget* control : std::initializer_list<QWidget*>{m_facility, m_patient, m_claimStatus, m_responsible, m_noDates,
                                                                m_hideDetail, m_currentClaim}) {
            control->setEnabled(!fixed);
        }
        for (QWidget* control : {static_cast<QWidget*>(m_from), static_cast<QWidget*>(m_to), static_cast<QWidget*>(m_rangeSource)}) {
            control->setEnabled(!fixed && !m_noDates->isChecked());
        }
        UpdateDateRangeSources();
    }
    setWindowTitle(text.empty() ? tr("Reports") : tr("Reports - ") + q(text));
}

void CReportsDlg::UpdateDateRangeSources() {
    // Taken once in the program's run, before the code below ticks the box for a report that
    // forbids dates.
    if (!storedNoDates()) storedNoDates() = m_noDates->isChecked();
    // A source the user picked stays for the next report that offers it; one the dialog proposed
    // gives way to the next report's own (the Payments report is by payment date).
    const QString remembered = m_rangeSourcePicked ? m_rangeSource->currentText() : QString();
    // The remembered source has to be read before this, since clearing the box loses its text.
    m_rangeSource->clear();
    std::string text;
    const std::optional<std::filesystem::path> file = selectedReport(text);
    const Summary summary = file ? ReadReportSummary(*file) : Summary{};
    // Kept for prepareJob, which builds the criteria with it when the report runs.
    m_queryName = summary.keywords;
    // The subject of a report can rule dates out: the box is then ticked and locked. The other
    // branch brings back the remembered state, so the tick does not carry over to the next report.
    if (summary.subject == "Do Not Use Dates") {
        m_noDates->setEnabled(false);
        m_noDates->setChecked(true);
    } else {
        m_noDates->setEnabled(true);
        m_noDates->setChecked(*storedNoDates());
    }
    // setChecked does not emit clicked, so the date controls are brought into line by calling the
    // handler.
    OnDoNotUseDateRange();
    const SourceList& sources = sourcesFor(summary.keywords);
    for (const char* entry : sources.entries) m_rangeSource->addItem(entry);
    const int again = m_rangeSource->findText(remembered, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // If the user picked "Claim Paid Date", changing to a report with the keywords "All Payments"
    // keeps it, as that list has it. Changing to "Statement Query" does not, and "Transaction
    // Date" is selected.
    m_rangeSource->setCurrentIndex(again >= 0 ? again : m_rangeSource->findText(sources.fallback));
}

void CReportsDlg::OnSelchangeGroups() {
    // The selections are corrected below, and without the blocker each correction would run this
    // handler again.
    const QSignalBlocker quiet(m_groups);
    // Cleared at the start, and stays empty if the outcome is all groups.
    m_strGroupFilter.clear();
    QListWidgetItem* all = m_groups->item(0);
    if (all == nullptr) return;
    auto allGroups = [&] {
        for (int i = 1; i < m_groups->count(); ++i) m_groups->item(i)->setSelected(false);
        all->setSelected(true);
        m_strContractID = "-1";
        m_strGroupCriteria.clear();
    };
    // "All Groups" wins if it is the entry just selected, or if nothing is left selected. If it is
    // selected but another row is current, the user has gone on to a single group, and "All
    // Groups" is dropped instead.
    if (m_groups->selectedItems().isEmpty() || (all->isSelected() && m_groups->currentRow() == 0)) {
        allGroups();
    } else {
        all->setSelected(false);
        std::vector<QListWidgetItem*> chosen;
        for (int i = 1; i < m_groups->count(); ++i) {
            if (m_groups->item(i)->isSelected()) chosen.push_back(m_groups->item(i));
        }
        auto id = [](const QListWidgetItem* item) { return std::to_string(item->data(Qt::UserRole).toLongLong()); };
        // Reached when "All Groups" was the one selected entry without being the current row.
        if (chosen.empty()) {
            allGroups();
        } else if (chosen.size() == 1) {
            m_strContractID = id(chosen[0]);
            m_strGroupFilter = "([ContractID]=" + m_strContractID + ")";
            m_strGroupCriteria = "Patient Group is '" + s(chosen[0]->text()) + "'";
        } else {
            // Groups 12 and 15 give "(([ContractID]=12) or ([ContractID]=15))". The outer brackets
            // hold the alternatives together when the filter is joined with other conditions, and
            // the words are built in the same order.
            std::string filter = "(";
            std::string words = "Patient Group is ";
            for (std::size_t i = 0; i < chosen.size(); ++i) {
                filter += std::string(i ? " or " : "") + "([ContractID]=" + id(chosen[i]) + ")";
                words += std::string(i ? " or " : "") + "'" + s(chosen[i]->text()) + "'";
            }
            m_strGroupFilter = filter + ")";
            m_strGroupCriteria = words;
            // The contract id is "-2" for several groups, "-1" for all of them and the id itself
            // for one. ReprintSubmissionReports passes it on when a submission is picked.
            m_strContractID = "-2";
        }
    }
    // Follows the new filter, because the load takes its group ids from it.
    LoadListBox(true);
}

void CReportsDlg::OnDoNotUseDateRange() {
    const bool use = !m_noDates->isChecked();
    for (QWidget* control : m_dateControls) control->setEnabled(use);
    // The stored number follows the check box, against the sound of its name: 1 means the range is
    // not used.
    WriteProfileInt("Defaults", "ReportsUseDateRange", use ? 0 : 1);
}

// Moves the range to a whole month. The step is meant to be 1 or -1, since a month outside the
// year becomes December or January whatever the distance. From a 'From' date of 15 January 2024,
// -1 gives month 0, so December 2023, and the range is the 1st to the 31st. The old 'To' date
// plays no part.
void CReportsDlg::stepMonth(int months) {
    // If the 'From' field cannot be read, the step starts from the current month.
    const qv::DateValue from = ReadTypedDate(s(m_from->text())).value_or(qv::DateValue::today());
    int month = from.month() + months;
    int year = from.year();
    if (month < 1) {
        month = 12;
        --year;
    } else if (month > 12) {
        month = 1;
        ++year;
    }
    const auto first = qv::DateValue::fromParts(year, month, 1);
    const auto last = qv::DateValue::fromParts(year, month, lastDay(year, month));
    if (!first || !last) return;   // beyond the years a date holds
    m_from->setText(q(first->toUsDate()));
    m_to->setText(q(last->toUsDate()));
}

// Takes a snapshot of the controls and changes nothing. Both the values and the texts shown are
// passed on, so the criteria can also be put into words.
ReportCriteriaInput CReportsDlg::Criteria(const std::string& queryName) const {
    ReportCriteriaInput in;
    in.queryName = queryName;
    in.procedure = s(m_procedure->text());
    in.diagnosis = s(m_diagnosis->text());
    in.claimStatus = s(m_claimStatus->currentText());
    in.responsibleParty = s(m_responsible->currentText());
    // isHidden asks about the box itself; isVisible would also be false while the dialog as a
    // whole is not on screen.
    in.currentClaimOnly = !m_currentClaim->isHidden() && m_currentClaim->isChecked();
    in.claimId = m_nClaimID;
    in.useDates = !m_noDates->isChecked();
    in.rangeSource = s(m_rangeSource->currentText());
    in.from = rangeDate(m_from);
    in.to = rangeDate(m_to);
    // With no selection the facility is -1, its own value for all, and not the -3 that dataOf
    // would return.
    in.facility = m_facility->currentIndex() < 0 ? -1 : dataOf(m_facility);
    in.facilityText = s(m_facility->currentText());
    in.patient = dataOf(m_patient);
    in.patientText = s(m_patient->currentText());
    in.payer = m_payer->currentIndex() < 0 ? -1 : dataOf(m_payer);
    in.payerText = s(m_payer->currentText());
    in.groupFilter = m_strGroupFilter;
    in.groupCriteria = m_strGroupCriteria;
    return in;
}

// Runs from within the preview's RunReport, after the file is opened and before the job starts,
// and again on a Refresh. A false result ends the run, so each failing path shows its message
// first.
bool CReportsDlg::prepareJob(qv::report::CReportJob& job) {
    std::unique_ptr<CReportParamsDlg> prompt;
    for (const qv::report::NamedFormula& formula : job.definition().formulas) {
        // Passes over formulas whose name does not begin with the parameter prefix.
        if (formula.name.rfind(kParameterPrefix, 0) != 0) continue;
        // Created at the first parameter and reused, so the value just given is offered at the
        // next prompt. A report without parameters brings up no dialog.
        if (!prompt) prompt = std::make_unique<CReportParamsDlg>();
        prompt->SetParamName(formula.name);
        prompt->SetPrompt(formula.prompt);
        prompt->exec();
        // A cancelled prompt leaves an empty value. When no formula value comes back, the report's
        // own formula stays in force and the run goes on.
        if (const std::optional<std::string> value = ParameterFormulaValue(formula.name, prompt->GetValue())) {
            job.SetFormula(formula.name, *value);
        }
    }
    // Read from the controls at this moment, so a Refresh picks up settings changed since the
    // first run.
    const ReportCriteria criteria = BuildReportCriteria(Criteria(m_queryName));
    if (!criteria.formula.empty()) {
        std::string own;
        job.GetSelectionFormula(own);
        // The report's own selection is read first and the criteria are added to it; setting the
        // criteria alone would drop the condition the report was built with.
        if (!job.SetSelectionFormula(AddCriteriaToSelection(own, criteria.formula))) {
            ProgramBox(job.GetErrorText());
            return false;
        }
    }
    if (m_hideDetail->isChecked()) {
        bool visible = false;
        // The current state is read first, and the section is changed only if it is showing.
        if (!job.GetSectionFormat(kDetailSection, visible)) {
            ProgramBox(job.GetErrorText());
            return false;
        }
        if (visible) job.SetSectionFormat(kDetailSection, false);
    }
    qv::report::ReportSummary summary;
    // The summary is read, changed in one field and written back, so the report's other details
    // survive while its comments become the words of the criteria.
    job.GetReportSummaryInfo(summary);
    summary.comments = criteria.comments;
    job.SetReportSummaryInfo(summary);
    return true;
}

void CReportsDlg::RunSelectedReport(int mode) {
    qv::ui::WaitCursor wait;
    std::string text;
    const std::optional<std::filesystem::path> file = selectedReport(text);
    // The previous run is dropped even if there is no report to start.
    closeRun();
    if (!file) return;
    // Read again for the report about to run, as prepareJob depends on its keywords. The
    // submission reports use a batch instead and need none.
    if (text != kSubmissionReports) m_queryName = ReadReportSummary(*file).keywords;
    // Both dates are required here whether or not the range is in use.
    if (rangeDate(m_from).m_Year4 == "    ") {
        ProgramBox("Please enter a 'From' date");
        m_from->setFocus();
        return;
    }
    if (rangeDate(m_to).m_Year4 == "    ") {
        ProgramBox("Please enter a 'To' date");
        m_to->setFocus();
        return;
    }
    // Saved before the run, so a report that fails or is cancelled is offered again too when the
    // dialog next opens.
    WriteProfileString("Defaults", "LastReportRun", text);
    WriteProfileString("Defaults", "LastRangeSource", s(m_rangeSource->currentText()));
    if (text == kSubmissionReports) {
        ReprintSubmissionReports(mode);
        return;
    }
    m_run = std::make_unique<CReportPreviewDlg>(this);
    m_run->setWindowTitle(QApplication::applicationName() + tr(" Report Print Preview"));
    m_run->SetReportFile(file->string());
    m_run->SetPrinter(m_printer);
    // Passed as a bare number, so Print, Preview and Export must have the same values here as in
    // CReportPreviewDlg: 0, 1 and 2.
    m_run->m_mode = mode;
    m_run->m_exportPath = m_exportPath;
    // The hook reads this dialog's controls, also on a later Refresh, and so must not outlive it;
    // the destructor sees to that.
    m_run->m_prepareJob = [this](qv::report::CReportJob& job) { return prepareJob(job); };
    // Printing and exporting are over when RunReport returns. Just a preview that ran needs its
    // window shown.
    if (m_run->RunReport() && mode == Preview) showPreview();
}

void CReportsDlg::showPreview() {
    // A child window of this (modal) dialog: it stands in front of it and takes the user's input.
    m_run->showMaximized();
    m_run->raise();
    m_run->activateWindow();
}

void CReportsDlg::ReprintSubmissionReports(int mode) {
    ProgramBox("Reprinting Submission Reports should only be done at the time of exporting and should only be done if "
               "there was a printer problem during export that caused the report not to print.\n\nImportant:  Exported "
               "Claims reports WILL NOT match the original report if any data has been changed.  This includes (but is "
               "not limited to):\n\n  - Editing Claim/Service data.\n  - Deleting Claims or Services.\n  - Re-Exporting "
               "Claims.\n  - Moving Patients to different groups.");
    // Without a picker, or without a submission chosen in it, nothing is run.
    const std::optional<Submission> chosen = m_pickSubmission ? m_pickSubmission(m_strContractID) : std::nullopt;
    if (!chosen) return;
    const auto report =
        qv::report::FindReportFile(std::filesystem::path(Program().databaseFolder) / "submit.rpt", qv::programFolder());
    if (!report) {
        ProgramBox("Could not find the exported claims report (submit.rpt)!\nIt should be located in the same directory as "
                   "the database (QvData.mdb).");
        return;
    }
    QPrinter own;
    QPrinter& printer = m_printer != nullptr ? *m_printer : own;
    // The printer is asked for ahead of the run, so a cancel costs no report run. An export needs
    // no printer and skips the question.
    if (mode != Export) {
        const QString document = "Exported Claims " + QString::fromStdString(chosen->batchNumber);
        const bool printing = RunPrintDialog(this, printer, document, [](QPrintDialog& dialog) {
            dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
            dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        });
        if (!printing) return;
    }
    m_run = std::make_unique<CReportPreviewDlg>(this);
    m_run->setWindowTitle(QApplication::applicationName() + tr(" Report Print Preview"));
    m_run->SetReportFile(report->string());
    // A print is run as a preview, because Print mode would bring up a second print dialog. The
    // printing follows below, on the printer already chosen.
    m_run->m_mode = mode == Export ? CReportPreviewDlg::Export : CReportPreviewDlg::Preview;
    m_run->m_exportPath = m_exportPath;
    m_run->SetPrinter(m_printer);
    // The batch and the file name are values: a quote in either cannot change the selection.
    const std::string batch = "{Claim Form Table.strBatchNumber} = " + FormulaTextLiteral(chosen->batchNumber);
    // Copied so that the hook owns its texts: it stays in m_run and can run on a Refresh after
    // this method has returned and the submission is gone.
    const std::string fileName = chosen->fileName;
    m_run->m_prepareJob = [batch, fileName](qv::report::CReportJob& job) {
        std::string own;
        job.GetSelectionFormula(own);
        // The report's own selection is narrowed to the batch. The dialog's dates, patients and
        // other criteria are not applied on this path.
        if (!job.SetSelectionFormula(AddCriteriaToSelection(own, batch))) {
            ProgramBox(job.GetErrorText());
            return false;
        }
        job.SetFormula("FileName", fileName);
        return true;
    };
    if (!m_run->RunReport()) return;
    if (mode == Print) {
        // Set after the print dialog, so one copy is printed whatever number was entered there.
        printer.setCopyCount(1);
        // Paints the document RunReport has just left in m_run, without running the report again.
        m_run->PrintOn(printer);
    } else if (mode == Preview) {
        showPreview();
    }
}
