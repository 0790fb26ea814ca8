// CMSMask: the telephone mask, the two texts the screens exchange, and the whole number being
// selected when the field is entered by Tab or by a click.
#include "quorvia/controls/MSMask.h"

#include "ControlTestSupport.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// What is put in, the text expected with the mask around it, and the same number without the
// mask's own characters. Open places stay as underscores in both forms, except that a number with
// no digits gives two empty texts.
struct PhoneCase {
    const char* set;
    const char* text;
    const char* clipText;
};

class PhoneTexts : public ::testing::TestWithParam<PhoneCase> {};

TEST_P(PhoneTexts, SetTextShowsTheNumberInTheMask) {
    CMSMask phone;
    phone.SetText(QString::fromLatin1(GetParam().set));
    EXPECT_EQ(phone.GetText().toStdString(), GetParam().text);
    EXPECT_EQ(phone.GetClipText().toStdString(), GetParam().clipText);
    // What one field gives, another field takes back unchanged ("Copy ->", the library's number).
    CMSMask copy;
    // The copy first takes the masked form into an empty field, then the bare form over the number
    // it already holds; both must lead to the same display.
    copy.SetText(phone.GetText());
    EXPECT_EQ(copy.GetText(), phone.GetText());
    copy.SetText(phone.GetClipText());
    EXPECT_EQ(copy.GetText(), phone.GetText());
}

// The underscores keep digits in their places: "(___) 123-4567" gives "___1234567", which goes
// back with the area code still open. Without them the seven digits would read as an area code and
// a beginning.
INSTANTIATE_TEST_SUITE_P(Telephone, PhoneTexts,
                         ::testing::Values(PhoneCase{"5551234567", "(555) 123-4567", "5551234567"},
                                           PhoneCase{"(555) 123-4567", "(555) 123-4567", "5551234567"},
                                           PhoneCase{"(555) 12_-____", "(555) 12_-____", "55512_____"},
                                           PhoneCase{"(___) 123-4567", "(___) 123-4567", "___1234567"},
                                           PhoneCase{"", "", ""}, PhoneCase{"(___) ___-____", "", ""}));

TEST(MSMask, TextThatIsNoTelephoneNumberIsRefusedAndChangesNothing) {
    CMSMask phone;
    phone.SetText(QStringLiteral("8005551212"));
    // Extra words, an eleventh digit and plain letters are refused alike. The same field is used
    // throughout, so a text taken in part would show in the check after it.
    for (const char* bad : {"555-1234 ext 5", "55512345678", "call me"}) {
        EXPECT_THROW(phone.SetText(QString::fromLatin1(bad)), std::invalid_argument) << bad;
        EXPECT_EQ(phone.GetText(), QStringLiteral("(800) 555-1212")) << bad;
    }
    EXPECT_THROW(phone.SetSelStart(-1), std::invalid_argument);
    EXPECT_THROW(phone.SetSelLength(-1), std::invalid_argument);
}

TEST(MSMask, TabbingInSelectsAllFourteenCharactersSoTypingReplacesTheNumber) {
    FocusForm<CMSMask> form;
    form.control->SetText(QStringLiteral("5551234567"));
    form.next->setFocus();
    // The focus was moved to the next field first, so Shift+Tab enters the mask by the keyboard,
    // as a user would.
    QTest::keyClick(form.next, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(form.control->hasFocus());
    EXPECT_EQ(form.control->selectionStart(), 0);
    // Ten digits plus the two brackets, the space and the hyphen make 14.
    EXPECT_EQ(form.control->selectedText().size(), 14);

    QTest::keyClicks(form.control, QStringLiteral("8005551212"));
    EXPECT_EQ(form.control->GetText(), QStringLiteral("(800) 555-1212"));
}

TEST(MSMask, ClickingInSelectsTheWholeNumberToo) {
    FocusForm<CMSMask> form;
    form.control->SetText(QStringLiteral("5551234567"));
    form.next->setFocus();
    // A click in the middle would normally put the caret there; the selection has to outlast the
    // handling of the mouse press.
    QTest::mouseClick(form.control, Qt::LeftButton, {}, QPoint(form.control->width() / 2, form.control->height() / 2));
    ASSERT_TRUE(form.control->hasFocus());
    EXPECT_EQ(form.control->selectionStart(), 0);
    EXPECT_EQ(form.control->selectedText().size(), 14);

    // A second click in the focused field places the caret as usual.
    QTest::mouseClick(form.control, Qt::LeftButton, {}, QPoint(form.control->width() / 2, form.control->height() / 2));
    EXPECT_FALSE(form.control->hasSelectedText());
}

TEST(MSMask, OnlyDigitsGoIntoTheMask) {
    FocusForm<CMSMask> form;
    // The letters are dropped without using up a place, so 8, 0 and 0 fill the area code and seven
    // places stay open.
    form.type(QStringLiteral("8a0b0"));
    EXPECT_EQ(form.control->GetText(), QStringLiteral("(800) ___-____"));
    form.control->SetEnabled(false);
    EXPECT_FALSE(form.control->isEnabled());
}

}  // namespace
