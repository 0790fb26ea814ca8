// The remittance results window.
#include "ediscope/ui/frmANSI835Data.h"

#include "ediscope/engine/AppVersion.h"
#include "ediscope/engine/RemittanceStaging.h"
#include "ediscope/engine/ReportRunner.h"
#include "ediscope/engine/modAPIFilesAndPaths.h"
#include "ediscope/engine/modAnalyze.h"
#include "ediscope/engine/modUtilities.h"
#include "ediscope/posting/StagedBalance.h"
#include "ediscope/posting/modWriteToDB.h"
#include "ediscope/ui/FlexADO.h"
#include "ediscope/ui/WindowSupport.h"
#include "ediscope/ui/frmANSI835Options.h"
#include "ediscope/ui/frmANSI835ReportOptions.h"
#include "platform/db/SchemaEditor.h"
#include "platform/messages/MessageService.h"
#include "platform/types/PersonDisplayName.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowLayout.h"
#include "shared/ShellExecute.h"
#include "platform/ui/QtText.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>

using ediscope::ui::guarded;
using qv::ui::q;
using ediscope::ui::twips;

namespace {

// Names as every list shows them: a missing part takes its comma and blank with it.
const std::string kPatientName =
    qv::DisplayPersonNameSql(R"("PatientLastName")", R"("PatientFirstName")", R"("PatientMiddleName")");
const std::string kRenderingProvider = qv::DisplayPersonNameSql(R"("RenderingLastName")", R"("RenderingFirstName")", "NULL");

struct ResultColumn {
    std::string select;
    std::string sort;
};

std::string claim(const char* column) { return std::string(R"("Claim Payment Table".")") + column + "\""; }
std::string line(const char* column) { return std::string(R"("Service Line Payment Table".")") + column + "\""; }
std::string adjustment(const char* column) { return std::string(R"("Service Line Adjustment Table".")") + column + "\""; }

const std::vector<ResultColumn>& columns() {
    static const std::vector<ResultColumn> list = [] {
        auto as = [](const std::string& expression, const char* alias) {
            return ResultColumn{expression + " AS \"" + alias + "\"", expression};
        };
        // The adjustment as payers and clerks name it, group and reason: "CO-45".
        const std::string reason = adjustment("AdjustmentGroupCode") + " || '-' || " + adjustment("AdjustmentReasonCode");
        return std::vector<ResultColumn>{
            as(claim("ClaimFID"), "ClaimID"),
            {kPatientName + R"( AS "Patient Name")", kPatientName + ", " + claim("ClaimFID")},
            as(claim("PatientIDCode"), "Patient ID Code"),
            as(claim("ClaimStatusCodeDesc"), "Claim Status"),
            // The claim payment's link, shown through the balance check's verdict on it.
            as(claim("ClaimPaymentLinkID"), "Balance"),
            as(claim("PriorAuthNumber"), "Prior Auth Number"),
            as(claim("TotalClaimChargeAmount"), "Claim Charge Amount"),
            as(claim("ClaimPaymentAmount"), "Claim Payment Amount"),
            as(claim("PatientResponsibilityAmount"), "Patient Responsibility"),
            as(line("CompositeProcedureCode"), "Procedure Code"),
            as(line("MODS"), "Modifier"),
            as(line("ServicePeriodStart"), "Service Date"),
            as(line("LineItemChargeAmount"), "Line Charged Amount"),
            as(line("LineItemProviderPaymentAmount"), "Line Payment Amount"),
            as(adjustment("AdjustmentGroupCode"), "Adj Group Code"),
            as(reason, "Adj Reason"),
            as(adjustment("AdjustmentReasonCode"), "Adj Reason Code"),
            as(adjustment("AdjustmentAmount"), "Adj Amount"),
            as(adjustment("AdjustmentQuantity"), "Adj Qty"),
            as(claim("PayerClaimControlNumber"), "Payer Claim Control Number"),
            as(claim("FacilityTypeCode"), "Facility Type Code"),
            as(claim("ClaimFrequencyCode"), "Claim Frequency Code"),
            as(kRenderingProvider, "Rendering Provider"),
            as(claim("RenderingIDCode"), "Rendering ID Code"),
            // The reason code, shown as its description from the analyzer's list.
            as(adjustment("AdjustmentReasonCode"), "Adj Reason Description"),
            as(claim("PaymentTraceNumber"), "Trace Number"),
            as(claim("PayeeName"), "Payee Name"),
        };
    }();
    return list;
}

const char* kFrom =
    R"(FROM (("Claim Payment Table" LEFT JOIN "Service Line Payment Table" ON "Claim Payment Table"."ClaimPaymentLinkID" = )"
    R"("Service Line Payment Table"."ClaimPaymentLinkFID") LEFT JOIN "Service Line Adjustment Table" ON )"
    R"("Service Line Payment Table"."ServicePaymentLinkID" = "Service Line Adjustment Table"."ServicePaymentLinkFID") )";

constexpr int kBalanceColumn = 4;
constexpr int kCurrencyColumns[] = {6, 7, 8, 12, 13, 17};
// Columns whose field names read as identifiers, with the headings the grid shows instead.
const std::pair<int, const char*> kRemittanceColumnCaptions[] = {{0, "Claim ID"}};
constexpr int kDateColumn = 11;
constexpr int kGroupColumn = 14;
constexpr int kReasonDescriptionColumn = 24;

// The reason codes the staging holds, with their descriptions: few enough for the column to fit
// every one. The office's own words from its code library come first, then the analyzer's code
// list; a code neither names shows as itself.
std::map<std::string, std::string> reasonDescriptions(qv::Database& db) {
    const bool library = qv::SchemaEditor(db).queryExists("Adjustment Codes");
    qv::Statement codes = db.prepare(
        library ? R"(SELECT DISTINCT a."AdjustmentReasonCode", c."LibDescription" FROM "Service Line Adjustment Table" AS a )"
                  R"(LEFT JOIN "Adjustment Codes" AS c ON a."AdjustmentReasonCode" = c."LibCode")"
                : R"(SELECT DISTINCT "AdjustmentReasonCode", NULL FROM "Service Line Adjustment Table")");
    std::map<std::string, std::string> names;
    while (codes.step()) {
        const std::string code = codes.getText(0);
        const std::string office = codes.getText(1);
        if (!office.empty()) {
            names.insert_or_assign(code, office);
        } else if (const auto description = modUtilities::AdjustmentReasonDescription(code)) {
            names.emplace(code, *description);
        }
    }
    return names;
}

// Whether each staged claim payment balances, by its link, in the words of the balance column.
// Posting holds a claim back whole: every claim payment of a held claim says so, not only the
// one that gives the reason.
std::map<std::string, std::string> balanceTexts(qv::Database& db) {
    const std::vector<StagedBalance::StagedClaimCheck> checks = StagedBalance::CheckStagedClaims(db);
    const std::set<std::int64_t> heldClaims = StagedBalance::HeldBackClaims(checks);
    std::map<std::string, std::string> texts;
    for (const StagedBalance::StagedClaimCheck& check : checks) {
        const char* text = check.repeat == StagedBalance::Repeat::Different ? "Repeated with other amounts: held back"
                           : check.reversal                                 ? "Reversal: held back"
                           : check.earlierPayerClaimNumber                  ? "Paid twice: held back"
                           : !check.problems.empty()                        ? "Does not balance: held back"
                           : heldClaims.count(check.claimFid)               ? "Claim held back"
                           : check.repeat == StagedBalance::Repeat::Same    ? "Repeated: posted once"
                                                                            : "Balances";
        texts.emplace(std::to_string(check.link), text);
    }
    return texts;
}

}  // namespace

std::string frmANSI835Data::ResultsQuery(const std::string& sortExpression) {
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < columns().size(); ++i) {
        if (i > 0) sql += ", ";
        sql += columns()[i].select;
    }
    sql += " ";
    sql += kFrom;
    if (!sortExpression.empty()) sql += "ORDER BY " + sortExpression;
    return sql;
}

std::string frmANSI835Data::SortExpression(int column) {
    if (column < 0 || column >= static_cast<int>(columns().size())) return kPatientName;
    return columns()[static_cast<std::size_t>(column)].sort;
}

frmANSI835Data::frmANSI835Data(QWidget* parent) : QDialog(parent) {
    setObjectName("frmANSI835Data");
    setWindowTitle("ANSI 835 Health Care Claim Payment/Advice");
    setStyleSheet("QDialog, QLabel#lblStatus { background-color: rgb(224, 224, 224); }");
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // Wide enough for the payment columns where the screen allows; the grid scrolls the rest.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize room = screen ? screen->availableGeometry().size() * 9 / 10 : QSize(960, 600);
    resize(std::min(960, room.width()), std::min(600, room.height()));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(twips(180), twips(180), twips(180), twips(180));
    auto* row = new QHBoxLayout;
    const std::array<std::pair<const char*, const char*>, 5> names = {{{"cmdViewReport", "&Run Report"},
                                                                       {"cmdOptions", "&Options"},
                                                                       {"cmdApplyPayments", "&Apply Payments into Quorvia"},
                                                                       {"cmdExportToExcel", "&Save Data to Excel"},
                                                                       {"cmdClose", "&Close"}}};
    for (std::size_t i = 0; i < names.size(); ++i) {
        buttons_[i] = new QPushButton(names[i].second, this);
        buttons_[i]->setObjectName(names[i].first);
        buttons_[i]->setAutoDefault(false);
        row->addWidget(buttons_[i]);
    }
    row->addStretch();
    layout->addLayout(row);
    lblStatus_ = new QLabel("Ready", this);
    lblStatus_->setObjectName("lblStatus");
    layout->addWidget(lblStatus_);
    ProgressBar1_ = new QProgressBar(this);
    ProgressBar1_->setObjectName("ProgressBar1");
    ProgressBar1_->setTextVisible(false);
    ProgressBar1_->setValue(0);
    layout->addWidget(ProgressBar1_);
    showLater_ = new QTimer(this);
    showLater_->setSingleShot(true);
    showLater_->setInterval(0);
    connect(showLater_, &QTimer::timeout, this, [this] { applyStatus(); });
    fg_ = new QTableView(this);
    fg_->setObjectName("fg");
    fg_->verticalHeader()->hide();
    fg_->horizontalHeader()->viewport()->installEventFilter(this);
    layout->addWidget(fg_, 1);

    connect(buttons_[0], &QPushButton::clicked, this,
            [this] { guarded("frmANSI835Data: cmdViewReport_Click: ", [this] { cmdViewReport_Click(); }); });
    connect(buttons_[1], &QPushButton::clicked, this,
            [this] { guarded("frmANSI835Data: cmdOptions_Click: ", [this] { cmdOptions_Click(); }); });
    connect(buttons_[2], &QPushButton::clicked, this,
            [this] { guarded("frmANSI835Data: cmdApplyPayments_Click: ", [this] { cmdApplyPayments_Click(); }); });
    connect(buttons_[3], &QPushButton::clicked, this,
            [this] { guarded("frmANSI835Data: cmdExportToExcel_Click: ", [this] { cmdExportToExcel_Click(); }); });
    connect(buttons_[4], &QPushButton::clicked, this,
            [this] { guarded("frmANSI835Data: cmdClose_Click: ", [this] { close(); }); });

    previousView_ = modApplyPayments::SetPostingView(this);
    try {
        Form_Load();
    } catch (const std::exception& error) {
        ediscope::ui::showReleaseTitledError("frmANSI835Data: Form_Load: ", error);
    }
}

frmANSI835Data::~frmANSI835Data() {
    Form_Unload();
    modApplyPayments::SetPostingView(previousView_);
}

void frmANSI835Data::Form_Load() {
    if (!connected()) return;
    // The staging of this program's own analysis, noted before its rows are read (see
    // stagingStillShown).
    const std::shared_ptr<ediscope::RemittanceStaging> staging = ediscope::remittanceStaging();
    loaded_ = modApplyPayments::NoteStaging(staging ? staging->StagingKey() : std::string());
    LoadGrid(SortExpression(1));
    setWindowTitle(ediscope::ui::releaseCaption("ANSI 835 Health Care Claim Payment/Advice"));
}

bool frmANSI835Data::connected() {
    if (modWriteToDB::gDBConnection() && modWriteToDB::gDBConnection()->isOpen()) return true;
    if (modWriteToDB::ConnectToDB(false)) return true;
    qv::messages().inform(modWriteToDB::gDatabaseProblem(), ediscope::ProgramTitle(), qv::MessageIcon::Error);
    return false;
}

bool frmANSI835Data::stagingStillShown() {
    const std::optional<std::string> replaced = modApplyPayments::StagingReplacedText(loaded_);
    if (!replaced) return true;
    emptyGrid();
    modApplyPayments::TellStagingReplaced(*replaced);
    return false;
}

void frmANSI835Data::emptyGrid() {
    fg_->setModel(nullptr);
    delete data_;
    data_ = nullptr;
}

bool frmANSI835Data::LoadGrid(const std::string& sortExpression) {
    if (!connected()) return false;
    qv::Database& db = *modWriteToDB::gDBConnection();
    std::vector<FlexADO::Storage> storage(columns().size(), FlexADO::Storage::Plain);
    for (int column : kCurrencyColumns) storage[static_cast<std::size_t>(column)] = FlexADO::Storage::Currency;
    storage[kDateColumn] = FlexADO::Storage::Date;
    auto source = std::make_unique<FlexADO>();
    source->OpenRecordset(ResultsQuery(sortExpression), db, storage);
    for (const auto& [column, caption] : kRemittanceColumnCaptions) source->SetColumnCaption(column, caption);
    source->SetColumnCodeList(kGroupColumn, {{"CO", "Contractual Obligations"},
                                             {"PR", "Patient Responsibility"},
                                             {"CR", "Correction and Reversals"},
                                             {"OA", "Other Adjustments"},
                                             {"PI", "Payer Initiated Reductions"}});
    const std::map<std::string, std::string> reasons = reasonDescriptions(db);
    source->SetColumnCodeList(kReasonDescriptionColumn, reasons);
    source->SetColumnCodeList(kBalanceColumn, balanceTexts(db));
    if (!stagingStillShown()) return false;
    source->setParent(fg_);
    FlexADO* previous = data_;
    fg_->setModel(source.get());
    data_ = source.release();
    delete previous;

    for (int column : kCurrencyColumns) data_->SetColumnFormat(column, FlexADO::Format::Currency);
    data_->SetColumnFormat(kDateColumn, FlexADO::Format::ShortDate);
    // Widths from the heading (bold under a selection) and at most the first four rows as shown,
    // money, dates and code names formatted, and every reason's description: the cost does not
    // grow with the file.
    const QFontMetrics metrics = fg_->fontMetrics();
    const int sampled = std::min(data_->GetRecordCount(), 4);
    for (int c = 0; c < data_->GetFieldCount(); ++c) {
        int width = 0;
        for (int r = 0; r < sampled; ++r) {
            width = std::max(width, metrics.horizontalAdvance(data_->data(data_->index(r, c), Qt::DisplayRole).toString()));
        }
        if (c == kReasonDescriptionColumn) {
            for (const auto& [code, description] : reasons) width = std::max(width, metrics.horizontalAdvance(q(description)));
        }
        // Room for the cell's own margins on both sides, so that a sampled text is not wrapped.
        const QString heading = data_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        fg_->setColumnWidth(c, std::max(width + 2 * twips(150), qv::ui::headingWidth(fg_->horizontalHeader(), heading)));
    }
    return true;
}

bool frmANSI835Data::eventFilter(QObject* watched, QEvent* event) {
    // Without rows (another analysis replaced the staging) there is nothing to sort.
    if (event->type() == QEvent::MouseButtonPress && watched == fg_->horizontalHeader()->viewport() && !running_ &&
        data_ != nullptr) {
        const auto* press = static_cast<QMouseEvent*>(event);
        const Qt::KeyboardModifiers keys = press->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (press->button() == Qt::LeftButton && keys == Qt::NoModifier) {
            const int column = fg_->horizontalHeader()->logicalIndexAt(press->position().toPoint());
            // How a failing re-sort is told is ours to choose: as the window's other failures.
            guarded("frmANSI835Data: LoadGrid: ", [this, column] { LoadGrid(SortExpression(column)); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmANSI835Data::setRunning(bool running) {
    running_ = running;
    if (!running) applyStatus();
    for (QPushButton* button : buttons_) button->setEnabled(!running);
}

void frmANSI835Data::cmdApplyPayments_Click() {
    setRunning(true);
    {
        qv::ui::WaitCursor wait;
        try {
            // What it found is told; the grid then shows nothing of a staging that is gone.
            if (modApplyPayments::ApplyPayments(loaded_) == modApplyPayments::Outcome::StagingReplaced) emptyGrid();
        } catch (...) {
            setRunning(false);
            throw;
        }
    }
    setRunning(false);
    // The run's own message told what was posted; the reports wait for "Run Report".
    SetProgress(0, static_cast<float>(ProgressBar1_->maximum()));
    modApplyPayments::SetStatus("Ready");
}

void frmANSI835Data::cmdViewReport_Click() {
    frmANSI835ReportOptions options(this, [this] {
        bool shown = false;
        guarded("frmANSI835Data: cmdViewReport_Click: ", [this, &shown] { shown = stagingStillShown(); });
        return shown;
    });
    options.exec();
}

void frmANSI835Data::cmdOptions_Click() {
    frmANSI835Options options(this);
    options.exec();
}

void frmANSI835Data::cmdExportToExcel_Click() {
    if (!stagingStillShown()) return;
    const std::string path = modAnalyze::AnalyzedFilePath() + ".xls";
    std::string text;
    if (data_ != nullptr) {
        for (int c = 0; c < data_->GetFieldCount(); ++c) text += (c > 0 ? "\t" : "") + data_->GetFieldName(c);
        text += "\n";
        for (int r = 0; r < data_->GetRecordCount(); ++r) {
            for (int c = 0; c < data_->GetFieldCount(); ++c) text += (c > 0 ? "\t" : "") + data_->DisplayText(c, r);
            text += "\n";
        }
    }
    ediscope::ui::writeOwnerOnlyFile(path, text);
    qv::Message question;
    question.text = "The data has been saved to:\n\n" + path + "\n\nDo you want to open the file now?";
    question.caption = "ANSI 835 Excel Export";
    question.buttons = qv::MessageButtons::YesNo;
    question.icon = qv::MessageIcon::Question;
    if (qv::messages().show(question) != qv::MessageAnswer::Yes) return;
    const std::int32_t result = modAPIFilesAndPaths::StartDoc(path, ediscope::VersionText());
    if (result <= 32) qv::messages().inform(CShellExecute::ErrorText(result), ediscope::ProgramTitle(), qv::MessageIcon::None);
}

// A run names each row it works through, hundreds of thousands of them, far faster than anyone
// reads: while it lasts, the label and the bar take the newest text and value at most every
// 100 ms, and what came in between is shown as soon as the window's events run again (a message
// of the run) or the run ends. Set for every row, they added about a fifth to a run's time.
void frmANSI835Data::SetStatus(const std::string& text) {
    status_ = text;
    statusNew_ = true;
    showStatus();
}

void frmANSI835Data::SetProgress(float value, float maximum) {
    progress_ = value;
    progressMaximum_ = maximum;
    progressNew_ = true;
    showStatus();
}

void frmANSI835Data::showStatus() {
    const bool paintedLately = sinceRepaint_.isValid() && sinceRepaint_.elapsed() < 100;
    if (running_ && paintedLately) {
        if (!showLater_->isActive()) showLater_->start();
        return;
    }
    applyStatus();
    // Paints at once without running the event loop: a status update starts nothing.
    if (!isVisible() || paintedLately) return;
    lblStatus_->repaint();
    ProgressBar1_->repaint();
    sinceRepaint_.start();
}

void frmANSI835Data::applyStatus() {
    showLater_->stop();
    if (statusNew_) lblStatus_->setText(q(status_));
    if (progressNew_) {
        ProgressBar1_->setMaximum(static_cast<int>(progressMaximum_));
        ProgressBar1_->setValue(static_cast<int>(progress_));
    }
    statusNew_ = progressNew_ = false;
}

void frmANSI835Data::reject() {
    if (!running_) QDialog::reject();
}

void frmANSI835Data::closeEvent(QCloseEvent* event) {
    if (running_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void frmANSI835Data::Form_Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    try {
        ediscope::CloseReport();
    } catch (const std::exception& error) {
        ediscope::ui::showReleaseTitledError("frmANSI835Data: Form_Unload: ", error);
    }
}

void frmANSI835Data::ShowModal(const modAnalyze::RunState& run) {
    // The run that could not reach the billing database has said why, once; nothing was staged
    // there to show or to post, and the database is not asked again.
    if (run.Database == modAnalyze::RunState::RunDatabase::Unavailable) return;
    frmANSI835Data window(ediscope::ui::dialogOwner());
    ediscope::ui::execWithNormalCursor(window);
}
