// The authorization results window.
#include "ediscope/ui/frmANSI278Data.h"

#include "ediscope/engine/AppVersion.h"
#include "ediscope/engine/modAPIFilesAndPaths.h"
#include "ediscope/engine/modAnalyze.h"
#include "ediscope/model/cls278.h"
#include "ediscope/model/cls278_2000A_Col.h"
#include "ediscope/model/cls278_2000B_Col.h"
#include "ediscope/model/cls278_2000C_Col.h"
#include "ediscope/model/cls278_2000E_Col.h"
#include "ediscope/model/cls278_2000F_Col.h"
#include "ediscope/model/ModelValues.h"
#include "ediscope/ui/WindowSupport.h"
#include "platform/messages/MessageService.h"
#include "platform/types/PersonDisplayName.h"
#include "platform/ui/WindowLayout.h"
#include "shared/ShellExecute.h"
#include "platform/ui/QtText.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <xlsxwriter.h>

#include <stdexcept>
#include <sys/stat.h>

using ediscope::ui::guarded;
using qv::ui::q;
using ediscope::ui::twips;
using modUtilities::NullIfZLS;
using modUtilities::Variant;

namespace {

// Shows the services of the analyzed 278 as a table, saves them as an Excel workbook and starts an
// import of authorizations. On construction Form_Load has Write278RecordsToArray flatten the
// current model into rows_, then fills the grid from it. The workbook is written from the same
// rows_, not from the grid or the model, so both outputs show the state at opening. The import
// does not use rows_: it is a callback installed from outside through SetAuthorizationImport. The
// headings here set the column count and order for grid and workbook alike.
constexpr std::array<const char*, 14> kHeadings = {
    "Rec Type",    "Last Name",     "First Name",     "Insured's ID",        "POS",      "Auth Number", "Auth Start Date",
    "Auth End Date", "Procedure Code", "Billing Units", "Per", "Total Units Allowed", "Provider", "Message"};

// One import for the whole process, made on first use and empty until one is installed. It is
// returned by reference so that SetAuthorizationImport can replace it in place.
frmANSI278Data::AuthorizationImport& installedImport() {
    static frmANSI278Data::AuthorizationImport import;
    return import;
}

Variant text(const std::string& value) { return NullIfZLS(Variant(value)); }

// A service without the date has the model's zero date: it shows as an empty cell.
Variant date(const qv::DateValue& value) {
    if (value == ediscope::model::zeroDate()) return modUtilities::Null{};
    return value;
}

// A code the list does not have gives an empty string, so an unknown code is not shown as such.
std::string lookup(const std::string& code, const char* list) {
    return modUtilities::LookupCode(code, list).value_or("");
}

// Quantity, a blank and the unit's text; a missing part counts as empty.
Variant quantityWithUnit(const std::string& quantity, const std::string& unitText) {
    // A quantity of 10 with the unit text Days gives "10 Days". With both parts missing the result
    // is a single blank, not null.
    return modUtilities::VariantText(text(quantity)) + " " + modUtilities::VariantText(text(unitText));
}

}  // namespace

frmANSI278Data::AuthorizationImport frmANSI278Data::SetAuthorizationImport(AuthorizationImport import) {
    // Hands back the import installed before, so that a caller can put it back later.
    return std::exchange(installedImport(), std::move(import));
}

// The extension is added, not exchanged: claims.txt gives claims.txt.xlsx beside the analyzed
// file.
std::string frmANSI278Data::WorkbookPath() { return modAnalyze::AnalyzedFilePath() + ".xlsx"; }

frmANSI278Data::frmANSI278Data(QWidget* parent) : QDialog(parent) {
    setObjectName("frmANSI278Data");
    setWindowTitle("ANSI 278 Health Care Services Review");
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(twips(11130), twips(5805));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(twips(180), twips(180), twips(180), twips(180));
    auto* row = new QHBoxLayout;
    auto button = [this, row](const char* name, const char* caption) {
        auto* made = new QPushButton(caption, this);
        made->setObjectName(name);
        // Keeps Enter from pressing whichever button has the focus or comes first in the dialog.
        made->setAutoDefault(false);
        row->addWidget(made);
        return made;
    };
    QPushButton* exportButton = button("cmdExportToExcel", "&Save Data to Excel");
    QPushButton* importButton = button("cmdImportAuths", "&Import Auths into Quorvia");
    QPushButton* closeButton = button("cmdClose", "&Close");
    row->addStretch();
    layout->addLayout(row);
    auto* status = new QLabel(this);
    status->setObjectName("lblStatus");
    layout->addWidget(status);
    fg_ = new QTableWidget(this);
    fg_->setObjectName("fg");
    fg_->verticalHeader()->hide();
    fg_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(fg_, 1);

    // Each click runs inside guarded, so an exception becomes a message with the handler's name
    // and does not escape into Qt's event loop.
    connect(exportButton, &QPushButton::clicked, this,
            [this] { guarded("frmANSI278Data: cmdExportToExcel_Click: ", [this] { cmdExportToExcel_Click(); }); });
    connect(importButton, &QPushButton::clicked, this,
            [this] { guarded("frmANSI278Data: cmdImportAuths_Click: ", [this] { cmdImportAuths_Click(); }); });
    connect(closeButton, &QPushButton::clicked, this, [this] { guarded("frmANSI278Data: cmdClose_Click: ", [this] { accept(); }); });
    // Comes last because loading fills fg_. A failure is shown and the window still opens.
    guarded("frmANSI278Data: Form_Load: ", [this] { Form_Load(); });
}

// Appends one row for each service and repeats the values of the subscriber and provider above it:
// a subscriber with two services under one provider gives two rows with the same name. A branch
// without services gives none. The guard sits inside, so after a failure the rows gathered so far
// stay and are shown.
void frmANSI278Data::Write278RecordsToArray(std::vector<Row>& rows) {
    guarded("frmANSI278Data: Write278RecordsToArray: ", [&rows] {
        // The shared pointer keeps the model alive through the loops. Without a current 278 the
        // list stays empty.
        const std::shared_ptr<cls278> model = modAnalyze::Current278();
        if (!model) return;
        for (const auto& organization : *model->cls278_2000A_Col()) {
            for (const auto& requester : *organization->cls278_2000B_Col()) {
                for (const auto& subscriber : *requester->cls278_2000C_Col()) {
                    for (const auto& provider : *subscriber->cls278_2000E_Col()) {
                        const std::shared_ptr<cls278_2000F_Col> services = provider->cls278_2000F_Col();
                        rows.reserve(rows.size() + static_cast<std::size_t>(services->Count()));
                        for (const auto& service : *services) {
                            // The values must follow the order of kHeadings, since grid and
                            // workbook match cell to heading by position alone.
                            rows.push_back(Row{
                                text(lookup(service->UM02_CertificationType(), "1322")),
                                text(subscriber->NM103_SubscriberLastName()),
                                text(subscriber->NM104_SubscriberNameFirst()),
                                text(subscriber->NM109_SubscriberIdentificationCode()),
                                text(service->UM04_1_FacilityCodeValue()),
                                text(service->HCR02_CertificationNumber()),
                                date(service->DTP03_DateStart()),
                                date(service->DTP03_DateEnd()),
                                text(service->HI01_2_ProcedureCode()),
                                quantityWithUnit(service->HSD02_Quantity(), lookup(service->HSD01_QuantityQualifier(), "673")),
                                quantityWithUnit(service->HSD04_SampleSelectionModulus(),
                                                 lookup(service->HSD03_UnitOfBasisForMeasurementCode(), "355")),
                                text(service->HI01_6_Quantity()),
                                text(qv::DisplayPersonName(provider->NM103_ServiceProviderNameLast(),
                                                          provider->NM104_ServiceProviderNameFirst())),
                                text(service->MSG_Message()),
                            });
                        }
                    }
                }
            }
        }
    });
}

void frmANSI278Data::Form_Load() {
    Write278RecordsToArray(rows_);
    fg_->setColumnCount(static_cast<int>(kHeadings.size()));
    for (std::size_t c = 0; c < kHeadings.size(); ++c) fg_->setHorizontalHeaderItem(static_cast<int>(c), new QTableWidgetItem(kHeadings[c]));
    // The row and column counts must be set before the items, because the table places an item
    // only within its bounds.
    fg_->setRowCount(static_cast<int>(rows_.size()));
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        for (std::size_t c = 0; c < kHeadings.size(); ++c) {
            fg_->setItem(static_cast<int>(r), static_cast<int>(c), new QTableWidgetItem(q(modUtilities::VariantText(rows_[r][c]))));
        }
    }
    // Widths from the heading (bold under a selection) and at most the first five rows.
    const QFontMetrics metrics = fg_->fontMetrics();
    // Sampling keeps the measuring short for long lists; a longer text further down does not widen
    // its column. With no rows the heading alone decides the width.
    const int sampled = std::min<int>(5, static_cast<int>(rows_.size()));
    for (int c = 0; c < fg_->columnCount(); ++c) {
        int width = 0;
        for (int r = 0; r < sampled; ++r) width = std::max(width, metrics.horizontalAdvance(fg_->item(r, c)->text()));
        const QString heading = QString::fromUtf8(kHeadings[static_cast<std::size_t>(c)]);
        // twips(100) is 6 pixels of margin, as 100 / 15 drops its remainder. A widest sample of 80
        // pixels gives 86, unless the heading needs more.
        fg_->setColumnWidth(c, std::max(width + twips(100), qv::ui::headingWidth(fg_->horizontalHeader(), heading)));
    }
    qv::ui::widenToShowColumns(this, fg_);
    // Replaces the plain title set in the constructor, which stays if loading fails before this
    // point.
    setWindowTitle(ediscope::ui::releaseCaption("ANSI 278 Health Care Services Review"));
}

// Writes rows_ under a heading row and throws on failure; the guard around the button's click
// shows the reason.
void frmANSI278Data::saveWorkbook(const std::string& path) const {
    // Made owner-only before the library writes into it: the list holds patient data.
    ediscope::ui::writeOwnerOnlyFile(path, {});
    lxw_workbook* workbook = workbook_new(path.c_str());
    if (workbook == nullptr) throw std::runtime_error("The workbook " + path + " could not be made.");
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format* dateFormat = workbook_add_format(workbook);
    format_set_num_format(dateFormat, "m/d/yyyy");
    for (std::size_t c = 0; c < kHeadings.size(); ++c) worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c), kHeadings[c], nullptr);
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        // Sheet row 0 holds the headings, so rows_[0] goes to sheet row 1, which Excel numbers 2.
        const auto row = static_cast<lxw_row_t>(r + 1);
        for (std::size_t c = 0; c < kHeadings.size(); ++c) {
            const Variant& cell = rows_[r][c];
            const auto column = static_cast<lxw_col_t>(c);
            // Dates go in as real Excel dates and so sort and calculate as dates. Strings stay
            // text, so an ID such as 00123 keeps its zeros. A null matches neither branch and
            // leaves the cell blank.
            if (const auto* day = std::get_if<qv::DateValue>(&cell)) {
                lxw_datetime value = {day->year(), day->month(), day->day(), day->hour(), day->minute(), static_cast<double>(day->second())};
                worksheet_write_datetime(sheet, row, column, &value, dateFormat);
            } else if (const auto* value = std::get_if<std::string>(&cell)) {
                worksheet_write_string(sheet, row, column, value->c_str(), nullptr);
            }
        }
    }
    // The library assembles the file only on closing and frees the workbook with it, so this
    // result tells whether the data reached the disk, and neither sheet nor format may be used
    // afterwards.
    const lxw_error result = workbook_close(workbook);
    if (result != LXW_NO_ERROR) throw std::runtime_error(std::string("The workbook could not be written: ") + lxw_strerror(result));
    ::chmod(path.c_str(), 0600);
}

void frmANSI278Data::cmdExportToExcel_Click() {
    const std::string path = WorkbookPath();
    // Throws when the file cannot be written, so the question below is asked only about a finished
    // workbook.
    saveWorkbook(path);
    qv::Message question;
    question.text = "The data has been saved to:\n\n" + path + "\n\nDo you want to open the file now?";
    question.caption = ediscope::ProgramTitle();
    question.buttons = qv::MessageButtons::YesNo;
    question.icon = qv::MessageIcon::Question;
    // Any answer but Yes ends here; the saved file stays.
    if (qv::messages().show(question) != qv::MessageAnswer::Yes) return;
    const std::int32_t result = modAPIFilesAndPaths::StartDoc(path, ediscope::VersionText());
    // By the ShellExecute convention a result above 32 means success, and 32 or less is an error
    // code: 33 shows nothing, 2 shows its error text.
    if (result <= 32) qv::messages().inform(CShellExecute::ErrorText(result), ediscope::ProgramTitle(), qv::MessageIcon::None);
}

void frmANSI278Data::cmdImportAuths_Click() {
    // Works on a copy, so installing another import while this one runs does not disturb the call.
    const AuthorizationImport import = installedImport();
    if (!import) {
        qv::messages().inform("The import of authorizations is not available in this release.", ediscope::ProgramTitle());
        return;
    }
    // The import runs to its end before a message appears. If it throws, neither text is shown and
    // the guard around the click reports the error.
    qv::messages().inform(import() ? "Authorization import complete!" : "Authorization import failed!",
                          ediscope::ProgramTitle(), qv::MessageIcon::None);
}

void frmANSI278Data::ShowModal() {
    // The constructor has already loaded the rows when the window is shown. It lives on the stack,
    // so each call starts from the current model and drops its rows on return.
    frmANSI278Data window(ediscope::ui::dialogOwner());
    ediscope::ui::execWithNormalCursor(window);
}
