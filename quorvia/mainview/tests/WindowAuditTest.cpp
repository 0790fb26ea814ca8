// The main window's dialogs, each shown offscreen at the size it opens with and at its minimum
// size and audited for cut texts, identifier captions, overlapping controls, a jumping Tab order,
// an Alt letter two controls share or a captioned control without one while one is free, and a
// list whose columns reach past it at the opening size.
#include "quorvia/mainview/tests/MainViewFixture.h"

#include "platform/uitesting/WindowAudit.h"
#include "quorvia/mainview/ClaimListDlg.h"
#include "quorvia/mainview/ConfirmPatientDlg.h"
#include "quorvia/mainview/FindDlg.h"
#include "quorvia/mainview/NameInputDlg.h"
#include "quorvia/mainview/PatientListDlg.h"
#include "quorvia/mainview/PatientTemplatesDlg.h"
#include "quorvia/mainview/SelectGroupDlg.h"

#include <QApplication>
#include <QDialog>

#include <functional>
#include <memory>

namespace {

struct DialogCase {
    const char* name;
    std::function<std::unique_ptr<QDialog>()> open;
};

class DialogAudit : public mainviewtest::MainViewTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(DialogAudit, ReadsWholeAtItsOpeningAndMinimumSize) {
    addPatient("Able");
    std::unique_ptr<QDialog> dialog = GetParam().open();
    const QString name = QString::fromLatin1(GetParam().name);
    const QStringList findings = qv::ui::auditEveryCheck(dialog.get(), name);
    EXPECT_TRUE(findings.isEmpty()) << findings.join(QLatin1Char('\n')).toStdString();
}

template <class Dialog>
std::unique_ptr<QDialog> plain() {
    return std::make_unique<Dialog>();
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogAudit,
    ::testing::Values(DialogCase{"Find", plain<CFindDlg>}, DialogCase{"NameInput", plain<CNameInputDlg>},
                      DialogCase{"ConfirmPatient", plain<CConfirmPatientDlg>},
                      DialogCase{"SelectGroup",
                                 [] {
                                     auto dialog = std::make_unique<CSelectGroupDlg>();
                                     dialog->Prepare();
                                     return std::unique_ptr<QDialog>(std::move(dialog));
                                 }},
                      DialogCase{"PatientList",
                                 [] {
                                     auto dialog = std::make_unique<CPatientListDlg>();
                                     dialog->Prepare();
                                     return std::unique_ptr<QDialog>(std::move(dialog));
                                 }},
                      DialogCase{"PatientSelect",
                                 [] {
                                     auto dialog = std::make_unique<CPatientSelectDlg>();
                                     dialog->Prepare();
                                     return std::unique_ptr<QDialog>(std::move(dialog));
                                 }},
                      DialogCase{"PatientTemplates",
                                 [] {
                                     auto dialog = std::make_unique<CPatientTemplatesDlg>();
                                     dialog->Prepare();
                                     return std::unique_ptr<QDialog>(std::move(dialog));
                                 }},
                      DialogCase{"ClaimArchives",
                                 [] {
                                     auto dialog = std::make_unique<CClaimListDlg>();
                                     dialog->Prepare();
                                     return std::unique_ptr<QDialog>(std::move(dialog));
                                 }}),
    [](const ::testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

// Maximized on a 1280x800 screen the list of patients shows every column side by side, long
// names, account numbers and insured's IDs whole.
class PatientListAt1280 : public mainviewtest::MainViewTest {};

TEST_F(PatientListAt1280, ThePatientListShowsItsColumnsWhole) {
    const long patient = addPatient("Vanderhoeven-Castellanos", "Maximiliana Josephine");
    db.prepare(R"(UPDATE "Patient Table" SET "PatientAccountNo" = 'ACCT-2024-000912345', "InsuredIDNo" = 'XQZ9988776655443322', )"
               R"("PatientBirthDate" = '1948-12-31' WHERE "PatientID" = ?1)")
        .bind(1, static_cast<std::int64_t>(patient))
        .exec();
    CPatientListDlg dialog;
    dialog.Prepare();
    dialog.show();
    dialog.resize(1280, 760);
    QApplication::processEvents();
    const QStringList findings = qv::ui::auditWindow(&dialog) + qv::ui::columnsPastTheEdge(&dialog);
    EXPECT_TRUE(findings.isEmpty()) << findings.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
