// The claim data-entry page (dialog 141): the window over the claim engine. It shows the engine's
// fields, lines and dates in its controls, two grids and two calendars, and hands every click,
// typed cell and command to the engine; it keeps no rules of its own.
#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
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

namespace qv {
class Database;
}

// The engine behind the page; kept out of this header, which the meta-object compiler reads.
namespace claims {
class ClaimEntry;
struct SaveOutcome;
}

// Windows of other parts of the program that the page opens. A command whose window is not
// installed stays greyed.
struct ClaimPageDialogs {
    std::function<void(int row)> lineItemPayments;
    std::function<bool(std::string& note)> notes;
    std::function<void()> certificatePicker;
    std::function<void()> clearTimeStamp;
    std::function<void()> ub92;
    std::function<void()> recurringSchedule;
    std::function<void()> ambulance;
    std::function<void()> chiropractic;
    std::function<void()> print1500;
    std::function<void()> reports;
    std::function<void()> nextPatient;
    std::function<void()> previousPatient;
    std::function<void()> deleteClaim;
    // The code lookup for a kind of code ("Procedure Code", "Diagnostic Code", ...) and the
    // procedure library: the chosen code, empty when cancelled.
    std::function<QString(const QString& kind, const QString& library)> codeLookup;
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
    claims::SaveOutcome SaveClaim();

    // Controls into the engine (true) or the engine into the controls (false).
    void UpdateData(bool save);
    void ShowLines();
    void ShowCalendarMonths();
    void MarkCalendarDates();
    void EnableStatusControls();
    void CommitGridEdits();
    void FocusNewLineRow();
    bool IsOtherFieldsShown() const;
    void OnToggleOtherFields();
    // A calendar's click on a date (added: marked, else cleared) with the keys held then.
    void CalendarDate(const QString& date, int calendarIndex, bool added, bool shift, bool ctrl = false,
                      bool alt = false);
    void OnFollowUps();
    void OnQuickReport();
    void OnBillSecondary();
    // F7: the code lookup for the field or cell with the focus.
    void OnLookup();
    // The claim label (1764): "Claim ID: " with the claim's number, eighteen blanks and the
    // recurring schedule text. A click on it asks for the schedule's edit.
    void SetClaimIDText(const std::string& schedule);

    CVSFlexGrid* LineGrid() const { return lineGrid_; }
    CVSFlexGrid* OtherFieldsGrid() const { return otherGrid_; }
    CBrixCalendar* Calendar(int id) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void installClaimLabelClick();
    void setupLineGrids();
    void setOtherFieldsHeaders();
    void fillCodePickers();
    void fillReportPicker();
    void onCalendarDate(const QString& date, int calendarIndex, bool added);
    void onLineCellEdited(int row, int column);
    void onOtherCellEdited(int line, int column);
    void onDeleteButton(int index);
    void refreshAfterChange();
    void showMonthsAndMarks();

    qv::Database& database_;
    std::unique_ptr<claims::ClaimEntry> entry_;
    ClaimPageDialogs dialogs_;
    bool updating_ = false;

    CVSFlexGrid* lineGrid_ = nullptr;
    CVSFlexGrid* otherGrid_ = nullptr;
    CBrixCalendar* leftCalendar_ = nullptr;
    CBrixCalendar* rightCalendar_ = nullptr;
    std::map<int, QLineEdit*> edits_;
    std::map<int, QCheckBox*> checks_;
    std::map<int, QComboBox*> combos_;
    std::map<int, CPhysicianCombo*> pickers_;
    std::map<int, QAbstractButton*> buttons_;
    std::map<int, QLabel*> labels_;
};
