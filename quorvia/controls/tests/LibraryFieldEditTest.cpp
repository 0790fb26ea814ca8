// CLibraryFieldEdit: while read-only, every key explains where provider data is changed, and the
// key still moves the caret; an editable field is a plain edit.
#include "quorvia/controls/LibraryFieldEdit.h"

#include "ControlTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The comparison covers the whole string, so the two spaces between the sentences count as well.
const std::string kExplanation =
    "Changes to the physician/facility information must be changed in the Physician/Facility Library.  "
    "Click the Libraries menu and select Physician/Facility Library.";

TEST(LibraryFieldEdit, ArrowKeyInAReadOnlyFieldExplainsAndStillMovesTheCaret) {
    RecordedMessages messages;
    FocusForm<CLibraryFieldEdit> form;
    form.control->setText(QStringLiteral("SMITH CLINIC"));
    form.control->setReadOnly(true);
    form.enter();
    // Entering may leave the caret or a selection elsewhere; from 0, one Right must end at exactly
    // 1.
    form.control->setCursorPosition(0);

    QTest::keyClick(form.control, Qt::Key_Right);
    QTest::keyClicks(form.control, QStringLiteral("x"));

    // One explanation belongs to the arrow key and one to the x. The assertion stops the test here
    // if nothing was shown, because the next line reads element 0.
    ASSERT_EQ(messages.texts(), (std::vector<std::string>{kExplanation, kExplanation}));
    EXPECT_EQ(messages.shown()[0].buttons, qv::MessageButtons::Ok);
    // Right moved the caret from 0 to 1, and the refused x neither went in nor moved it on.
    EXPECT_EQ(form.control->cursorPosition(), 1);
    EXPECT_EQ(form.control->text(), QStringLiteral("SMITH CLINIC"));
}

TEST(LibraryFieldEdit, EditableFieldTakesTypingSilently) {
    RecordedMessages messages;
    FocusForm<CLibraryFieldEdit> form;
    form.type(QStringLiteral("Main St"));
    EXPECT_EQ(form.control->text(), QStringLiteral("Main St"));
    EXPECT_TRUE(messages.shown().empty());
}

}  // namespace
