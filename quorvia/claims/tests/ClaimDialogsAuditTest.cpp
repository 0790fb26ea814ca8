// The claim page's own dialogs, made as the page's buttons make them, shown offscreen at the size
// they open with and at their minimum size and audited for cut texts, identifier captions,
// overlapping controls, a jumping Tab order, an Alt letter two controls share or a captioned
// control without one while one is free (a certificate's Y/N rows, answered by arrows, need none),
// and a list whose columns reach past it at the opening size; in the dialogs of the table also for
// an edit that takes more characters than its column holds (the claim page's own fields as well). With
// QV_AUDIT_PICTURES naming a folder each size is also saved there as a picture.
#include "ClaimWindowTest.h"

#include "platform/ui/ControlId.h"
#include "platform/uitesting/WindowAudit.h"
#include "quorvia/base/Profile.h"
#include "quorvia/claims/AmbulanceCertDlg.h"
#include "quorvia/claims/ClaimPage.h"
#include "quorvia/claims/AuthsSelect.h"
#include "quorvia/claims/ChiroCertDlg.h"
#include "quorvia/claims/claimpage/AttachCmnDlg.h"
#include "quorvia/claims/claimpage/ClearTimeStampDlg.h"
#include "quorvia/claims/claimpage/NotesDlg.h"
#include "quorvia/claims/claimpage/SaveNoteTemplateDlg.h"
#include "quorvia/claims/engine/LinePayments.h"
#include "quorvia/claims/pages/UB92Dlg.h"
#include "quorvia/claims/payments/LineItemPaymentsDlg.h"
#include "quorvia/claims/payments/ZeroClaimDlg.h"
#include "quorvia/claims/recurring/RecurringCreateDlg.h"
#include "quorvia/claims/recurring/RecurringEdit.h"
#include "quorvia/cmn/CmnFamily.h"
#include "quorvia/cmn/ui/CmnDialogs.h"
#include "quorvia/db/CurrentSchema.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A saved claim 21 of patient 9 with one paid line.
class ClaimDialogAudit : public claimswindowtest::ClaimWindowTest {
protected:
    void SetUp() override {
        ClaimWindowTest::SetUp();
        db.execute(
            R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "dtmFirstClaimDate") VALUES (21, 9, '2024-03-01'))");
        db.execute(R"(INSERT INTO "Billing Item Table" ("BillingItemID", "ClaimID", "PatientID", "Charges", "CPT", )"
                   R"("FromDate", "LineItemGUID") VALUES (40, 21, 9, 2000000, '99213', '2024-03-01', )"
                   R"('{6F1C2A34-0B1D-4C5E-8F90-1A2B3C4D5E6F}'))");
        db.execute(R"(INSERT INTO "Billing Item Payments Table" ("PaymentID", "BillingItemFID", "ClaimFID", "PatientFID", )"
                   R"("PaymentType", "PaymentClass", "PaymentAmount", "PaymentDate") VALUES )"
                   R"((1, 40, 21, 9, 'Patient Pmt', 'Patient Pmt', 50000, '2024-03-02'))");
    }
};

struct ClaimDialogCase {
    const char* name;
    std::function<std::unique_ptr<QDialog>(qv::Database& db)> open;
};

class ClaimDialogTable : public ClaimDialogAudit, public ::testing::WithParamInterface<ClaimDialogCase> {};

TEST_P(ClaimDialogTable, ReadsWholeAtItsOpeningAndMinimumSize) {
    std::unique_ptr<QDialog> window = GetParam().open(db);
    ASSERT_NE(window, nullptr);
    const QString name = QString::fromLatin1(GetParam().name);
    QStringList findings = qv::ui::auditEveryCheck(window.get(), name);
    findings << qv::ui::limitsPastTheirColumns(window.get(), name, CurrentColumnSize);
    EXPECT_TRUE(findings.isEmpty()) << findings.size() << " findings:\n" << findings.join(QLatin1Char('\n')).toStdString();
}

template <class Dialog>
std::unique_ptr<QDialog> supplement(qv::Database& db) {
    auto dialog = std::make_unique<Dialog>(db);
    dialog->m_nClaimID = 21;
    dialog->m_nPatientID = 9;
    return dialog;
}

INSTANTIATE_TEST_SUITE_P(
    ClaimPage, ClaimDialogTable,
    ::testing::Values(
        ClaimDialogCase{"ClaimNotes",
                        [](qv::Database& db) {
                            auto dialog = std::make_unique<CNotesDlg>(db);
                            dialog->SetNoteText(QStringLiteral("Called the payer on 3/4; resubmit after the 15th."));
                            dialog->m_nClaimID = 21;
                            dialog->m_strName = QStringLiteral("Doe, Jo");
                            dialog->OnInitDialog();
                            return std::unique_ptr<QDialog>(std::move(dialog));
                        }},
        ClaimDialogCase{"SaveNoteTemplate",
                        [](qv::Database&) { return std::unique_ptr<QDialog>(std::make_unique<CSaveNoteTemplateDlg>()); }},
        ClaimDialogCase{"ClearTimeStamp",
                        [](qv::Database&) { return std::unique_ptr<QDialog>(std::make_unique<CClearTimeStampDlg>()); }},
        ClaimDialogCase{"Ambulance", supplement<CAmbulanceCertDlg>},
        ClaimDialogCase{"Chiropractic", supplement<CChiroCertDlg>},
        ClaimDialogCase{"UB92",
                        [](qv::Database& db) {
                            auto dialog = std::make_unique<CUB92Dlg>(db);
                            dialog->m_lClaimID = 21;
                            dialog->m_lPatientID = 9;
                            dialog->OnInitDialog();
                            return std::unique_ptr<QDialog>(std::move(dialog));
                        }},
        ClaimDialogCase{"LineItemPayments",
                        [](qv::Database& db) {
                            claims::LinePaymentInputs in;
                            in.billingItemFid = 40;
                            in.claimFid = 21;
                            in.patientFid = 9;
                            in.lineGuid = "{6F1C2A34-0B1D-4C5E-8F90-1A2B3C4D5E6F}";
                            in.charge = "$200.00";
                            in.cpt = "99213";
                            in.serviceDate = "03/01/2024";
                            in.defaultPatientAmountDue = "$20.00";
                            auto dialog = std::make_unique<CLineItemPaymentsDlg>(db, in);
                            EXPECT_TRUE(dialog->OnInitDialog());
                            return std::unique_ptr<QDialog>(std::move(dialog));
                        }},
        ClaimDialogCase{"ZeroClaim", [](qv::Database& db) { return std::unique_ptr<QDialog>(std::make_unique<CZeroClaimDlg>(db)); }},
        ClaimDialogCase{"AuthorizationSelect",
                        [](qv::Database& db) {
                            auto dialog = std::make_unique<AuthsSelect>(db);
                            dialog->SetPatient(9, "Doe, Jo");
                            return std::unique_ptr<QDialog>(std::move(dialog));
                        }},
        ClaimDialogCase{"AttachCmn",
                        [](qv::Database&) {
                            auto dialog = std::make_unique<CAttachCmnDlg>();
                            dialog->m_nClaimID = 21;
                            return std::unique_ptr<QDialog>(std::move(dialog));
                        }},
        ClaimDialogCase{"MakeRecurring",
                        [](qv::Database& db) {
                            auto dialog = std::make_unique<CRecurringCreateDlg>(db);
                            dialog->SetStartDate(21, qv::DateValue::fromParts(2024, 3, 1));
                            return std::unique_ptr<QDialog>(std::move(dialog));
                        }},
        ClaimDialogCase{"RecurringSchedule",
                        [](qv::Database& db) {
                            auto dialog = std::make_unique<CRecurringEdit>(db);
                            dialog->SetScheduleText(21, "Recur every 1 Month(s) until 12/01/2024");
                            return std::unique_ptr<QDialog>(std::move(dialog));
                        }}),
    [](const ::testing::TestParamInfo<ClaimDialogCase>& info) { return std::string(info.param.name); });

// The claim page's fields, and the default values of its lines, take no more than their columns hold,
// in either layout of the reserved columns.
TEST_F(ClaimDialogAudit, TheClaimPagesFieldsTakeNoMoreThanTheirColumnsHold) {
    for (const int institutional : {0, 1}) {
        WriteProfileInt("Defaults", "ANSI837I", institutional);
        CClaimPage page(db);
        page.OnInitDialog();
        ASSERT_TRUE(page.LoadClaim(9, 21, false));
        const QStringList findings = qv::ui::limitsPastTheirColumns(&page, QStringLiteral("ClaimPage"), CurrentColumnSize);
        EXPECT_TRUE(findings.isEmpty()) << findings.join(QLatin1Char('\n')).toStdString();
    }
    WriteProfileInt("Defaults", "ANSI837I", 0);
}

// An edit doctored to take more than its column holds is found, by the window, the control and
// both lengths.
TEST_F(ClaimDialogAudit, AnEditTakingMoreThanItsColumnIsNamedWithBothLengths) {
    CUB92Dlg dialog(db);
    dialog.m_lClaimID = 21;
    dialog.OnInitDialog();
    qv::ui::findControl<QLineEdit>(&dialog, CUB92Dlg::IDC_TYPE_OF_BILL)->setMaxLength(8);
    const QStringList findings = qv::ui::limitsPastTheirColumns(&dialog, QStringLiteral("UB92"), CurrentColumnSize);
    ASSERT_EQ(findings.size(), 1) << findings.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(findings[0].startsWith(QStringLiteral("UB92: QLineEdit 1826")));
    EXPECT_TRUE(findings[0].endsWith(QStringLiteral(": takes 8 characters, \"UB92 Table\".\"UB92TypeOfBill\" holds 3")))
        << findings[0].toStdString();
}

// Every certificate form of the family, opened as Attach CMN opens it: a new certificate.
TEST_F(ClaimDialogAudit, EveryCmnFormReadsWholeAtItsOpeningAndMinimumSize) {
    QStringList findings;
    for (const cmn::CmnFormInfo& info : cmn::FamilyTable()) {
        std::unique_ptr<CCmnFormDlg> dialog = cmn::ui::CreateCmnDialog(info.code);
        ASSERT_NE(dialog, nullptr) << info.code;
        dialog->m_lClaimID = 21;
        dialog->OnInitDialog();
        const QString name = QStringLiteral("CMN %1").arg(QString::fromLatin1(info.code));
        findings << qv::ui::auditEveryCheck(dialog.get(), name);
    }
    EXPECT_TRUE(findings.isEmpty()) << findings.size() << " findings:\n" << findings.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
