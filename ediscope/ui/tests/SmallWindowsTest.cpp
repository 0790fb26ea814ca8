// The chooser of unknown file types, the message window and the import options: answers,
// captions, stored values and what a value that is no state of a box does.
#include "ediscope/ui/frmANSI835Options.h"
#include "ediscope/ui/frmFileFormats.h"
#include "ediscope/ui/frmMessageBox.h"
#include "ediscope/ui/tests/UiTestSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using ediscope::testing::WindowTest;

// Finds a control by its object name and reports a missing one by that name. EXPECT_NE is needed
// because ASSERT_NE cannot stand in a function that returns a value, so the test goes on with the
// null pointer.
template <class T>
T* child(QWidget& window, const char* name) {
    T* found = window.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// One way to leave the chooser and the format name it must then give. With a null button the row
// must be a real one, because its item is handed to the double-click signal.
struct ChooserCase {
    int row;                 // -1: nothing selected
    const char* button;      // pressed; null: the row is double-clicked
    const char* answer;
};

class ChooserAnswers : public ::testing::TestWithParam<ChooserCase> {};

TEST_P(ChooserAnswers, GiveTheFormatName) {
    frmFileFormats chooser;
    QListWidget* list = child<QListWidget>(chooser, "lstFileFormats");
    ASSERT_EQ(list->count(), 5);
    // The list opens with no current row, so a case with row -1 simply leaves it as it is.
    EXPECT_EQ(list->currentRow(), -1);
    if (GetParam().row >= 0) list->setCurrentRow(GetParam().row);
    if (GetParam().button != nullptr) {
        child<QPushButton>(chooser, GetParam().button)->click();
    } else {
        // The signal is emitted directly, so the chooser need not be on the screen for a double
        // click.
        emit list->itemDoubleClicked(list->item(GetParam().row));
    }
    EXPECT_EQ(chooser.FileFormat(), GetParam().answer);
}

// Analyze answers with the selected row's format, or with an empty text when no row is selected.
// Close gives an empty answer even with row 1 selected. The Notepad and WordPad buttons need no
// selection and give the same answers as rows 2 and 3.
INSTANTIATE_TEST_SUITE_P(Chooser, ChooserAnswers,
                         ::testing::Values(ChooserCase{0, "cmdAnalyze", "Availity EBR Raw Data File"},
                                           ChooserCase{1, "cmdAnalyze", "FLBCBS"},
                                           ChooserCase{3, "cmdAnalyze", "WordPad"},
                                           ChooserCase{4, "cmdAnalyze",
                                                       "United HealthCare Medicare Part B and DMEPOS Electronic Claim "
                                                       "Reject Report"},
                                           ChooserCase{-1, "cmdAnalyze", ""}, ChooserCase{2, nullptr, "Notepad"},
                                           ChooserCase{1, "cmdClose", ""}, ChooserCase{-1, "cmdNotePad", "Notepad"},
                                           ChooserCase{-1, "cmdViewWithWordPad", "WordPad"}));

TEST(Chooser, TheAnalyzeButtonReadsViewForNotepadOnly) {
    frmFileFormats chooser;
    EXPECT_EQ(chooser.windowTitle(), "Unknown File Type");
    QListWidget* list = child<QListWidget>(chooser, "lstFileFormats");
    QPushButton* analyze = child<QPushButton>(chooser, "cmdAnalyze");
    list->setCurrentRow(2);
    EXPECT_EQ(analyze->text(), "&View");
    list->setCurrentRow(3);
    EXPECT_EQ(analyze->text(), "&Analyze and View");
}

TEST(MessageWindow, ShowsTheMessageSetBeforeIt) {
    frmMessageBox window;
    window.SetMessage("A long text");
    // The message is kept aside until the window is shown. Before that the box still holds its
    // initial "Text1", so reading it too early gives the wrong text.
    EXPECT_EQ(child<QLineEdit>(window, "txtMessage")->text(), "Text1");
    window.show();
    EXPECT_EQ(child<QLineEdit>(window, "txtMessage")->text(), "A long text");
    EXPECT_EQ(window.windowTitle(), "Message Box");
}

class ImportOptions : public WindowTest {
protected:
    // The default "<missing>" tells an entry that was never written from one stored as an empty
    // text.
    std::string stored(const char* name) { return modOptions::ProgramSettings()->ReadEntry(name, "<missing>"); }
    const char* kBoxes[5] = {"chkContractualObligations", "chkCorrectionAndReversals", "chkOtherAdjustments",
                             "chkPayerInitiatedReductions", "chkPatientResponsibility"};
};

TEST_F(ImportOptions, OpenWithTheDefaultsAndSaveAllSevenValues) {
    frmANSI835Options window;
    EXPECT_EQ(window.windowTitle(), "ANSI 835 Import Options");
    // Matched by index with kBoxes, so the two arrays must keep the same order: index 1, false, is
    // the corrections and reversals box.
    const bool expected[5] = {true, false, true, false, true};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(child<QCheckBox>(window, kBoxes[i])->checkState(), expected[i] ? Qt::Checked : Qt::Unchecked) << kBoxes[i];
    }
    EXPECT_FALSE(child<QCheckBox>(window, "chkCorrectionAndReversals")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(window, "chkAssignRef2")->isChecked());
    // The trailing blank is deliberate: it would be lost if the window trimmed the codes before
    // storing them.
    child<QLineEdit>(window, "txtCOReasonCodes")->setText("45, 94 ");
    child<QPushButton>(window, "cmdSaveAndClose")->click();
    EXPECT_EQ(stored("ANSI835Import_CO"), "1");
    // The box is disabled, yet its value is still written with the others.
    EXPECT_EQ(stored("ANSI835Import_CR"), "0");
    EXPECT_EQ(stored("ANSI835Import_OA"), "1");
    EXPECT_EQ(stored("ANSI835Import_PI"), "0");
    EXPECT_EQ(stored("ANSI835Import_PR"), "1");
    EXPECT_EQ(stored("ANSI835Import_CO_ReasonCodes"), "45, 94 ") << "exactly as typed";
    EXPECT_EQ(stored("ANSI835Import_AskForRef2"), "0");
    EXPECT_TRUE(shownTexts().empty());
}

TEST_F(ImportOptions, AJunkValueGivesItsBoxTheDefaultAndTheRestStillLoad) {
    // The entries are written before the window is constructed, since it is never shown here and
    // its boxes are read straight after construction. "yes" is the only value that is no check
    // state. The other three options are off by default, so finding them checked proves that their
    // stored values were read.
    modOptions::ProgramSettings()->WriteEntry("ANSI835Import_CO", "yes");
    modOptions::ProgramSettings()->WriteEntry("ANSI835Import_CR", "1");
    modOptions::ProgramSettings()->WriteEntry("ANSI835Import_PI", "1");
    modOptions::ProgramSettings()->WriteEntry("ANSI835Import_AskForRef2", "1");
    frmANSI835Options window;
    EXPECT_TRUE(child<QCheckBox>(window, "chkContractualObligations")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(window, "chkCorrectionAndReversals")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(window, "chkPayerInitiatedReductions")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(window, "chkAssignRef2")->isChecked());
    // One message for the one bad value; the three good ones add none.
    ASSERT_EQ(shownTexts().size(), 1u);
    EXPECT_EQ(shownTexts()[0].rfind("frmANSI835Options: Form_Load: ", 0), 0u);
    child<QPushButton>(window, "cmdSaveAndClose")->click();
    // Saving replaces the stored "yes" with the state the box fell back to, so the entry is valid
    // again at the next load.
    EXPECT_EQ(stored("ANSI835Import_CO"), "1") << "the next save keeps the option on";
    EXPECT_EQ(stored("ANSI835Import_CR"), "1");
}

TEST_F(ImportOptions, CancelAndEscWriteNothing) {
    frmANSI835Options window;
    window.show();
    // This box is on by default, so the window now holds a change that a save would write as "0".
    child<QCheckBox>(window, "chkOtherAdjustments")->setChecked(false);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    // Esc has only hidden the window, so its Cancel button can still be clicked and both ways out
    // are covered by the single check below.
    child<QPushButton>(window, "cmdCancel")->click();
    // The entry is still absent, so neither the change nor the default was written.
    EXPECT_EQ(stored("ANSI835Import_OA"), "<missing>");
}

}  // namespace
