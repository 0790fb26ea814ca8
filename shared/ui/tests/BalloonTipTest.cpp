// CBalloonTip launched over a shown window: where it goes and where its tail points, what closes
// it, and that it follows its anchor's window and deletes itself.
#include "shared/ui/BalloonTip.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kTitle = QStringLiteral("  Caps Lock is On");
const QString kText = QStringLiteral(
    "Having Caps Lock on may cause you to enter your password\nincorrectly.\n\nYou should press Caps Lock to "
    "turn it off before entering your\npassword.");
constexpr unsigned kNoFade = CBalloonTip::BT_NO_SHOW_FADE | CBalloonTip::BT_NO_HIDE_FADE;

CBalloonTip* openBalloon() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* balloon = qobject_cast<CBalloonTip*>(widget);
        if (balloon != nullptr && balloon->isVisible()) return balloon;
    }
    return nullptr;
}

// Whether the tail runs from the body towards tipX (window coordinates): halfway up the tail,
// the middle of its width lies in the outline.
bool tailPointsAt(const CBalloonTip& balloon, int tipX) {
    const int c = std::clamp((balloon.width() - 20) / 4, 8, balloon.width() - 8);
    const int halfwayLeft = (tipX + c) / 2;
    const int halfwayRight = (tipX + c + 20) / 2;
    return balloon.mask().contains(QPoint((halfwayLeft + halfwayRight) / 2, 11));
}

class BalloonTipTest : public ::testing::Test {
protected:
    BalloonTipTest() : edit(new QLineEdit(&window)) {
        window.setGeometry(100, 100, 300, 120);
        edit->setGeometry(20, 20, 200, 24);
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
        QCursor::setPos(window.mapToGlobal(QPoint(5, 5)));
    }
    ~BalloonTipTest() override {
        if (CBalloonTip* balloon = openBalloon()) balloon->Dismiss();
        QApplication::processEvents();
    }

    QPointer<CBalloonTip> launch(unsigned options, int timeout, const QPoint& anchor = QPoint(30, 44)) {
        CBalloonTip::Launch(kTitle, kText, anchor, CBalloonTip::kIconWarning, options | kNoFade, edit, QString(),
                            timeout, 1);
        return openBalloon();
    }
    void mouseMoveTo(const QPoint& global) {
        QMouseEvent move(QEvent::MouseMove, window.mapFromGlobal(global), global, Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&window, &move);
    }

    QWidget window;
    QLineEdit* edit;
};

TEST_F(BalloonTipTest, TailTipPointsAtTheAnchor) {
    QPointer<CBalloonTip> balloon = launch(0x7F, 10000);
    ASSERT_TRUE(balloon);
    const QPoint anchor = edit->mapToGlobal(QPoint(30, 44));
    const int c = std::clamp((balloon->width() - 20) / 4, 8, balloon->width() - 8);
    EXPECT_EQ(balloon->pos(), anchor - QPoint(c, 1));
    EXPECT_TRUE(tailPointsAt(*balloon, c));
    EXPECT_FALSE(balloon->isActiveWindow());
    EXPECT_TRUE(edit->window()->isAncestorOf(balloon) || balloon->parentWidget() == &window);
}

TEST_F(BalloonTipTest, NearTheRightEdgeTheBodyShiftsLeftAndTheTailStillPoints) {
    const QRect work = window.screen()->availableGeometry();
    const QPoint anchorGlobal(work.right() - 5, work.top() + 200);
    QPointer<CBalloonTip> balloon = launch(0x7F, 10000, edit->mapFromGlobal(anchorGlobal));
    ASSERT_TRUE(balloon);
    EXPECT_EQ(balloon->geometry().right(), work.right());
    const int tip = anchorGlobal.x() - balloon->x();
    EXPECT_GT(tip, (balloon->width() - 20) / 4 + 20);  // moved right along the body
    EXPECT_TRUE(tailPointsAt(*balloon, tip));
}

TEST_F(BalloonTipTest, MouseMovesWithinTheToleranceKeepItFartherClosesIt) {
    QPointer<CBalloonTip> balloon = launch(0x7F, 10000);
    ASSERT_TRUE(balloon);
    const QPoint origin = QCursor::pos();
    mouseMoveTo(origin + QPoint(2, 3));
    QApplication::processEvents();
    EXPECT_TRUE(balloon && balloon->isVisible());

    mouseMoveTo(origin + QPoint(10, 0));
    QTRY_VERIFY(balloon.isNull());  // closed and deleted itself
}

TEST_F(BalloonTipTest, AnyClickClosesIt) {
    QPointer<CBalloonTip> balloon = launch(0x7F, 10000);
    ASSERT_TRUE(balloon);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), window.mapToGlobal(QPointF(5, 5)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &press);
    QTRY_VERIFY(balloon.isNull());
}

TEST_F(BalloonTipTest, ClosesByItselfAfterTheTimeOut) {
    QPointer<CBalloonTip> balloon = launch(0, 50);
    ASSERT_TRUE(balloon);
    QTRY_VERIFY(balloon.isNull());
}

TEST_F(BalloonTipTest, ButtonsWithoutTheirOptionLeaveItOpen) {
    QPointer<CBalloonTip> balloon = launch(CBalloonTip::BT_CLOSE_ON_LBUTTON_DOWN, 0);
    ASSERT_TRUE(balloon);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), window.mapToGlobal(QPointF(5, 5)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &press);
    QApplication::processEvents();
    EXPECT_TRUE(balloon);
    balloon->Dismiss();
    QTRY_VERIFY(balloon.isNull());
}

TEST_F(BalloonTipTest, MovingTheDialogMovesTheBalloonWithIt) {
    QPointer<CBalloonTip> balloon = launch(0, 0);
    ASSERT_TRUE(balloon);
    const QPoint before = balloon->pos();
    window.move(window.pos() + QPoint(30, 20));
    QTRY_COMPARE(balloon->pos(), before + QPoint(30, 20));
}

TEST(BalloonTip, WithoutAnOwnerWindowNothingIsShown) {
    CBalloonTip balloon;
    EXPECT_FALSE(balloon.Create(kTitle, kText, QPoint(10, 10), kNoFade, nullptr, QString(), 0));
    EXPECT_FALSE(balloon.isVisible());
}

TEST(BalloonTip, OnlyTheTopLeftTailIsKnown) {
    QWidget owner;
    owner.show();
    CBalloonTip balloon;
    EXPECT_FALSE(balloon.Create(kTitle, kText, QPoint(10, 10), kNoFade, &owner, QString(), 0, QPixmap(), 2));
    EXPECT_FALSE(balloon.isVisible());
}

// Exposes the measuring of the title line.
class MeasuredBalloon : public CBalloonTip {
public:
    using CBalloonTip::PaintTitleLine;
};

TEST(BalloonTip, TitleStartsAfterTheIconOrAtTheLeftEdge) {
    QWidget owner;
    owner.show();
    MeasuredBalloon plain;
    ASSERT_TRUE(plain.Create(kTitle, kText, QPoint(10, 10), kNoFade, &owner, QString(), 0));
    QFont bold = QApplication::font();
    bold.setWeight(QFont::Bold);
    const int titleWidth = QFontMetrics(bold).size(Qt::TextSingleLine | Qt::TextExpandTabs, kTitle).width();
    EXPECT_EQ(plain.PaintTitleLine(nullptr, false).width(), titleWidth);

    MeasuredBalloon withIcon;
    QPixmap icon(16, 16);
    icon.fill(Qt::yellow);
    ASSERT_TRUE(withIcon.Create(kTitle, kText, QPoint(10, 10), kNoFade, &owner, QString(), 0, icon));
    EXPECT_EQ(withIcon.PaintTitleLine(nullptr, false).width(), 16 + 8 + titleWidth);
    // The window is the client area plus 8 pixels each side and the 20-pixel tail band.
    const int textHeight = QFontMetrics(QApplication::font())
                               .boundingRect(QRect(0, 0, (owner.screen()->availableGeometry().width() + 1) / 2, 100000),
                                             Qt::TextWordWrap | Qt::TextExpandTabs, kText)
                               .height();
    EXPECT_EQ(withIcon.height(), std::max(16, QFontMetrics(bold).height()) + 8 + textHeight + 16 + 20);
    plain.Dismiss();
    withIcon.Dismiss();
}

}  // namespace
