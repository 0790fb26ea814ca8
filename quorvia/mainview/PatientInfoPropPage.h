// The patient and insured page (dialog 142): one [Patient Table] row laid out after the boxes of
// the claim form. The main view loads and saves it; the page never moves in the recordset.
#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class CPatientSet;
class QLabel;
class QPushButton;

class CPatientInfoPropPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int IDD = 142;
    static constexpr int IDC_BALANCE = 1869;
    static constexpr int IDC_LAST_NAME = 1003;
    static constexpr int IDC_INSURED_ID = 1032;
    static constexpr int IDC_NOTES = 1500;

    explicit CPatientInfoPropPage(QWidget* parent = nullptr);

    void SetPatientSet(CPatientSet* patients) { patients_ = patients; }
    // The duplicate-name question asks the view whether the patient on screen is a new one never
    // written, and has it load the existing patient the user chose.
    void SetViewCallbacks(std::function<bool()> isUnsavedNewPatient, std::function<void(long)> loadPatient) {
        isUnsavedNewPatient_ = std::move(isUnsavedNewPatient);
        loadPatient_ = std::move(loadPatient);
    }
    // Controls from the recordset's current row (load) or into it (save). Save refuses (false,
    // after telling the user) a value the column cannot take.
    bool UpdateData(bool save);

    bool IsModified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }
    // The first of the page's three birth dates (insured, patient, other insured) that the
    // birth-date rule (quorvia/base/BirthDate.h) refuses as typed, and what the clerk is told: a
    // text that is no date, a date with a time, or a day after today. Nothing when all three pass.
    struct RefusedDate {
        QWidget* field;
        std::string reason;
    };
    std::optional<RefusedDate> RefusedBirthDate() const;
    QString LastName() const;
    void SetBalanceText(const QString& text);
    void SetNotesCaption(bool hasNotes);
    void SetPageReadOnly(bool readOnly);
    void FocusFirstField();
    void LoadAutoFillLists();

    bool IsTurboDocDataChanged() const;
    bool IsScheduleDataChanged() const;
    void ClearLinkFlags() { documentLinkChanged_ = scheduleChanged_ = false; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void makeTextFields();
    void makeChoiceFields();
    void makeSignatureSource();
    void makeButtonsAndBalance();
    void layOutControls();
    // The phone fields closed, the fields watched as they are left, the radio groups' arrow keys
    // and toggling, the focus look.
    void setUpControls();
    void changed(int id);
    void leftField(int id);
    void checkDuplicateName();
    void copyToInsured();

    CPatientSet* patients_ = nullptr;
    bool modified_ = false;
    bool documentLinkChanged_ = false;
    bool scheduleChanged_ = false;
    bool loading_ = false;
    std::vector<std::string> cityList_;
    std::vector<std::string> employerList_;
    std::vector<std::string> planList_;
    QLabel* balance_ = nullptr;
    QPushButton* notes_ = nullptr;
    std::function<bool()> isUnsavedNewPatient_;
    std::function<void(long)> loadPatient_;
};
