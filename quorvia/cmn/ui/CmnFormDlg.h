// The dialog of one certificate form, built from the form's rows: the common fields, one radio
// group or edit per question, OK, Cancel, Print and Delete. The caller sets the certificate text
// and the claim id, calls OnInitDialog and runs the dialog; after OK it takes the text back.
#pragma once

#include "quorvia/cmn/CmnCertificate.h"

#include <QDialog>

#include <string>
#include <string_view>
#include <vector>

class CDateEdit;
class QButtonGroup;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

class CCmnFormDlg : public QDialog {
    Q_OBJECT

public:
    // The form code must be one of the family's.
    CCmnFormDlg(std::string_view formCode, QWidget* parent = nullptr);

    // The certificate text: set by the caller, the new text after OK, empty after Delete.
    std::string m_strCMNText;
    // Used only by Print; -1 for a claim without an id.
    long m_lClaimID = -1;

    const cmn::CmnFormDef& Form() const { return form_; }

    // Fills the controls from the certificate text.
    void OnInitDialog();
    void OnDelete();
    void OnPrint();

public slots:
    // Validates and builds the text; the dialog stays open on the first problem.
    void accept() override;

private:
    class RefusalLine;

    cmn::CmnAnswers readControls() const;
    void showAnswers(const cmn::CmnAnswers& answers);
    void showProblem(const cmn::CmnProblem& problem);
    // The steps that lay the window out, top to bottom.
    void addCommonFields(QVBoxLayout* layout);
    void addQuestions(QVBoxLayout* layout);
    void addButtons(QVBoxLayout* layout);
    void dropUntakenAltLetters();
    // An answer's edit: at most limit characters (0: any number), and only what its number takes;
    // a keystroke it refuses shows what it takes.
    QLineEdit* answerEdit(int limit, const cmn::CmnNumber& number, const std::string& takes);

    const cmn::CmnFormDef& form_;
    QButtonGroup* type_ = nullptr;
    QButtonGroup* onFile_ = nullptr;
    QLineEdit* need_ = nullptr;
    CDateEdit* initial_ = nullptr;
    CDateEdit* revised_ = nullptr;
    CDateEdit* signed_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    RefusalLine* refusal_ = nullptr;
    // One per field of the form: a radio group for a choice, an edit otherwise.
    std::vector<QButtonGroup*> groups_;
    std::vector<QLineEdit*> edits_;
};
