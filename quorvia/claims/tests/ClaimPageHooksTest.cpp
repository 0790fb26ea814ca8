// The claim page's hooks on the main view: the Authorization Library command opens the library.
#include "quorvia/claims/AuthorizationsDlg.h"
#include "quorvia/claims/ClaimPageHooks.h"
#include "quorvia/controls/VSFlexGrid.h"
#include "quorvia/mainview/tests/MainViewFixture.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using mainviewtest::MainViewTest;

TEST_F(MainViewTest, AuthorizationLibraryCommandOpensTheLibraryOnceInstalled) {
    EXPECT_FALSE(view->IsCommandEnabled(CMainView::ID_AUTHORIZATION_LIBRARY));
    // The doubled quote is SQL's escape, so 'A''1' is stored as A'1, the text expected from the
    // grid at the end.
    db.execute(R"(INSERT INTO "278_2000F_ServiceLevel" ("PatientFID", "278_HCR02_CertificationNumber", )"
               R"("278_2000C_NM109_SubscriberIdentificationCode", "278_HI01_2_ProcedureCode") VALUES (1, 'A''1', 'M1', '97110'))");
    CMainView::Hooks hooks;
    AddClaimPageHooks(hooks, view, patients, db);
    view->SetHooks(std::move(hooks));
    ASSERT_TRUE(view->IsCommandEnabled(CMainView::ID_AUTHORIZATION_LIBRARY));
    QString shown;
    // Queued before the trigger because a modal dialog holds the caller in its own event loop; the
    // zero timer fires inside that loop, reads the grid and rejects the dialog so that the trigger
    // can return.
    QTimer::singleShot(0, [&shown] {
        auto* library = qobject_cast<CAuthorizationsDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(library, nullptr);
        shown = library->Grid()->GetTextMatrix(1, 4);
        library->reject();
    });
    // QAction::trigger does nothing on a disabled action, so the commands are updated first.
    view->UpdateCommands();
    view->commandAction(CMainView::ID_AUTHORIZATION_LIBRARY)->trigger();
    // Text still empty here means the timer never got as far as reading the cell.
    EXPECT_EQ(shown, "A'1");
}

}  // namespace
