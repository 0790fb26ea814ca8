// The wizard, page by page, and its Advanced Options, shown offscreen at the size they open with
// and at their minimum size and audited for cut texts and titles (each page retitles the wizard),
// identifier captions, overlapping controls, a jumping Tab order, Alt letters two controls share
// or a control lacks, and lists wider than they show.
#include "qvimpexp/ui/frmAdvOptions.h"
#include "qvimpexp/ui/frmWizard.h"

#include "platform/testing/TempFolder.h"
#include "platform/uitesting/WindowAudit.h"
#include "qvimpexp/core/tests/TestSupport.h"

#include <QStackedWidget>

#include <gtest/gtest.h>

namespace {

TEST(QvImpExpWindowAudit, EveryPageOfTheWizardAndTheAdvancedOptionsReadWhole) {
    qv::test::TempFolder folder;
    impexp::test::MessageRecording recording;
    folder.write("Patients.qvi", "");
    folder.write("Patients.qve", "\"SELECT [PatientLastName] FROM [Patient Table]\"\r\n");
    WizardState state{folder.path()};
    frmWizard wizard(state);
    ASSERT_TRUE(wizard.Load());
    QStringList findings;
    // The pages in the order the two functions show them: import (1, 3), export (2, 4), ready.
    const int pages = wizard.findChild<QStackedWidget*>()->count();
    for (int page = 0; page < pages; ++page) {
        wizard.SetStep(page, page == 0 ? 1 : page == pages - 1 ? 4 : (page + 1) / 2 + 1);
        findings << qv::ui::auditEveryCheck(&wizard, QStringLiteral("Wizard page %1").arg(page));
    }
    WizardOptions options;
    frmAdvOptions advanced(options);
    findings << qv::ui::auditEveryCheck(&advanced, QStringLiteral("Advanced Options"));
    EXPECT_TRUE(findings.isEmpty()) << findings.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
