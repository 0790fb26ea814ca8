// The claim data-entry page (dialog 141): the window over the claim engine. It shows the engine's
// fields, lines and dates in its controls, two grids and two calendars, and hands every click,
// typed cell and command to the engine; it keeps no rules of its own.
#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class CBrixCalendar;
class CPhysicianCombo;
class CVSFlexGrid;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace qv {
class Database;
}

// The engine behind the page; kept out of this header, which the meta-object compiler reads.
namespace claims {
class ClaimEntry;
struct ClaimFields;
struct CodeLookupResult;
class LinePaymentHandOff;
struct LinePaymentInputs;
struct LinePaymentResults;
struct SaveOutcome;
}

// Windows of other parts of the program that the page opens. A command whose window is not
// installed stays greyed.
struct ClaimPageDialogs {
    // Line Item Payments for one line: the results on OK, nothing on Cancel.
    std::function<std::optional<claims::LinePaymentResults>(const claims::LinePaymentInputs&)> lineItemPayments;
    std::function<bool(std::string& note)> notes;
    // The certificate form picker for a claim: the chosen form code, empty when none was chosen.
    std::function<std::string(long claimId)> certificatePicker;
    // A certificate form's dialog on a text: the text after OK, nothing after Cancel.
    std::function<std::optional<std::string>(const std::string& formCode, const std::string& text, long claimId)>
        certificateForm;
    // Clear Time Stamp: the chosen stamp (claims::StampChoice), or another value for none.
    std::function<int()> clearTimeStamp;
    std::function<void()> ub92;
    std::function<void()> recurringSchedule;
    std::function<void()> ambulance;
    std::function<void()> chiropractic;
    std::function<void()> print1500;
    std::function<void()> reports;
    std::function<void()> nextPatient;
    std::function<void()> previousPatient;
    std::function<void()> deleteClaim;
    // The code lookup for a kind of code ("CPT Procedure Code", "Diagnostic Code", ...), the
    // procedure library and a text to search for: the chosen entry, nothing when cancelled.
    std::function<std::optional<claims::CodeLookupResult>(const QString& kind, const QString& library, const QString& search)>
        codeLookup;
    // The main view's save of the page, which the pay-off needs first.
    std::function<bool()> saveView;
};

class CClaimPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int IDD = 141;

    // The page reads and writes database, which must outlive it.
    explicit CClaimPage(qv::Database& database, QWidget* parent = nullptr);
    ~CClaimPage() override;

    void SetDialogs(ClaimPageDialogs dialogs);
    claims::ClaimEntry& Entry() { return *entry_; }

    // The set-up: grids, code pickers, report picker, a blank page.
    void OnInitDialog();
    void ResetForNewClaim();
    // Shows a saved claim, or with claimId -1 a new claim of the patient.
    bool LoadClaim(long patientId, long claimId, bool isNew);
    // Ends cell edits, takes the controls' texts and saves; the grids then show the stored ids.
    // A refused cell edit (its editor stays open) is not saved past: nothing is stored.
    claims::SaveOutcome SaveClaim();

    // The provider pickers read again from the library (a provider was added or changed there),
    // each keeping its choice.
    void ReloadProviderPickers();
    // Controls into the engine (true) or the engine into the controls (false).
    void UpdateData(bool save);
    void ShowLines();
    void ShowCalendarMonths();
    void MarkCalendarDates();
    void EnableStatusControls();
    // Ends the grids' open cell edits; false when one was refused (its editor stays open).
    bool CommitGridEdits();
    void FocusNewLineRow();
    bool IsOtherFieldsShown() const;
    void OnToggleOtherFields();
    // A calendar's click on a date (added: marked, else cleared) with the keys held then.
    void CalendarDate(const QString& date, int calendarIndex, bool added, bool shift, bool ctrl = false,
                      bool alt = false);
    void OnFollowUps();
    void OnQuickReport();
    void OnBillSecondary();
    // A user-named column heading (1209-1222) or its default.
    static QString GetUserColumnHeading(int id);
    // The certificate button: a form picked for a claim without one, then the form's dialog.
    void OnAttachCmn();
    // F7: the code lookup for the field or cell with the focus.
    void OnLookup();
    // The current line's payments (a click on its applied amount, Ctrl+P), walking on to the next
    // lines while the dialog asks for it.
    void OpenLinePayments();
    // Makes the line with this GUID current and opens its payments; false when no line has it.
    bool SelectPaymentLine(const QString& guid);

    // Esc: the claim is loaded again and unsaved edits dropped, unless line payments were entered;
    // with something typed since the claim was loaded or saved, only after the clerk's yes.
    void OnReloadClaim();
    // Whether the page holds anything typed since the claim was loaded or saved.
    bool HasUnsavedChanges() const;
    // Ctrl+P: the line payments of the current line (the first when on the entry row).
    void OnLinePaymentsKey();
    // The tip of a control: a code field's library text, empty for others.
    QString ToolTipText(int controlId);
    // Templates: the choice in the "Template:" combo, the template library's commands, and the
    // click on the "Template:" label that applies the chosen template again.
    void OnTemplateChange();
    void OnSaveAsTemplate();
    void OnDeleteTemplate();
    void OnPrintTemplate();
    void OnTemplateAgain();
    // "..." beside the prior authorization number: the patient's authorizations to pick from.
    void OnAuthorizationPick();
    // The claim label (1764): "Claim ID: " with the claim's number, eighteen blanks and the
    // recurring schedule text. A click on it asks for the schedule's edit.
    void SetClaimIDText(const std::string& schedule);

    CVSFlexGrid* LineGrid() const { return lineGrid_; }
    CVSFlexGrid* OtherFieldsGrid() const { return otherGrid_; }
    CBrixCalendar* Calendar(int id) const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // What the clerk can change on the page: the controls' values, the lines, the lines removed
    // and the note.
    struct EditableState;
    EditableState editableState() const;
    void rememberStoredState();
    // The controls' values as a save takes them.
    void readControls(claims::ClaimFields& fields) const;

    void buildControls();
    void createFieldControls();
    void createPickers();
    void limitFieldsToTheirColumns();
    void createButtons();
    void createCalendars();
    void createGrids();
    void connectCommands();
    void connectDialogCommands();
    // Titled groups over the lines, the lines with the calendars beside them, totals and commands.
    void layOutPage();
    void installClaimLabelClick();
    void setupLineGrids();
    // Shows the rendering provider in the line grid's columns 12 and 13 as the picker and its
    // hidden ID fields hold it now, widening column 13 to a longer name.
    void showRenderingColumns();
    void setOtherFieldsHeaders();
    void fillCodePickers();
    void fillReportPicker();
    void buildTemplateCommands();
    void fillTemplateList();
    void selectTemplate(const std::string& name);
    // The default-values row is open only while "<Use Default Values>" is chosen.
    void enableDefaultValuesRow();
    void onCalendarDate(const QString& date, int calendarIndex, bool added);
    // The grids' checks of an edited cell, the engine taking the edit: false refuses it.
    bool acceptLineEdit(int row, int column, QString& text);
    bool acceptOtherEdit(int line, int column, QString& text);
    void onDeleteButton(int index);
    void refreshAfterChange();
    void showMonthsAndMarks();
    // The current cell in yellow, the one left back to the grid's colour.
    void onCurrentCellChanged(CVSFlexGrid* grid, long row, long col);
    // Other-fields column 28 takes 80 characters; the line grid's editor gets its menu.
    void onCellEditorOpened(CVSFlexGrid* grid, long row, long col);
    // The remittance's reason under the claim's status while a payer has denied the claim.
    void showDenialReason();
    void installLinePayments();
    void installClearTimeStamp();
    void OnClearTimeStamp();

    qv::Database& database_;
    std::unique_ptr<claims::ClaimEntry> entry_;
    std::unique_ptr<claims::LinePaymentHandOff> linePayments_;
    ClaimPageDialogs dialogs_;
    std::map<const CVSFlexGrid*, std::pair<long, long>> litCells_;
    std::unique_ptr<EditableState> stored_;   // as the claim was loaded or last saved
    std::map<long, int> sidewaysPlaces_;      // where each stored claim's lines were scrolled sideways

    CVSFlexGrid* lineGrid_ = nullptr;
    CVSFlexGrid* otherGrid_ = nullptr;
    CBrixCalendar* leftCalendar_ = nullptr;
    CBrixCalendar* rightCalendar_ = nullptr;
    QWidget* otherPanel_ = nullptr;
    QWidget* calendarPanel_ = nullptr;
    QPushButton* calendarToggle_ = nullptr;
    QVBoxLayout* deleteColumn_ = nullptr;
    std::map<int, QLineEdit*> edits_;
    std::map<int, QCheckBox*> checks_;
    std::map<int, QComboBox*> combos_;
    std::map<int, CPhysicianCombo*> pickers_;
    std::map<int, QAbstractButton*> buttons_;
    std::map<int, QLabel*> labels_;
};
