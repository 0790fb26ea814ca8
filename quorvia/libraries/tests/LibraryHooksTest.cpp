/*
 * Checks that four library commands stay disabled on a main view until AddLibraryHooks has filled
 * a hooks object and SetHooks has passed it to the view. The payer page's button for selecting the
 * primary payer must then be enabled too.
 */
#include "quorvia/libraries/LibraryHooks.h"

#include "quorvia/mainview/PatientPayerPropPage.h"
#include "quorvia/mainview/tests/MainViewFixture.h"

#include <gtest/gtest.h>

namespace {

using mainviewtest::MainViewTest;

TEST_F(MainViewTest, LibraryCommandsAndPayerButtonsOpenOnceInstalled) {
    const int commands[] = {CMainView::ID_PAYER_LIBRARY, CMainView::ID_PHYSICIAN_LIBRARY, CMainView::ID_PROCEDURE_LIBRARY,
                            CMainView::ID_OTHER_CODE_LIBRARIES};
    for (int id : commands) {
        EXPECT_FALSE(view->IsCommandEnabled(id)) << id;
    }
    CMainView::Hooks hooks;
    AddLibraryHooks(hooks, view);
    view->SetHooks(std::move(hooks));
    for (int id : commands) {
        EXPECT_TRUE(view->IsCommandEnabled(id)) << id;
    }
    EXPECT_TRUE(qv::ui::findControl(view->PayersPage(), CPatientPayerPropPage::IDC_SELECT_PRIMARY)->isEnabled());
}

}  // namespace
