// The Qt message service: the boxes it builds, the answers real clicks and keys give, questions
// asked from a worker thread, and progress windows with and without Cancel.
#include "platform/ui/QtMessageService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

using qv::Message;
using qv::MessageAnswer;
using qv::MessageButtons;
using qv::MessageIcon;
using qv::ui::QtMessageService;

namespace {

template <class T>
T* visibleTopLevel() {
    // Hidden windows are skipped, since Qt lists every top-level widget whether or not it is on
    // screen; a box that is built but not yet shown does not count as found.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<T*>(widget); found && found->isVisible()) return found;
    }
    return nullptr;
}

// Acts on the first message box that shows, from inside the event loop that box runs, so the
// test never waits on a box no one answers. Gives up after about ten seconds.
void whenBoxShown(std::function<void(QMessageBox*)> act) {
    // The timer has no parent and must outlive this call, so the handler stops and deletes it. The
    // handler holds its own copy of act and shares the counter; whatever act captures by reference
    // has to live until the box is answered.
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, act, tries] {
        QMessageBox* box = visibleTopLevel<QMessageBox>();
        // Stopping before act runs means act is called at most once, even if it runs events
        // itself. deleteLater leaves the timer and this handler's captures alive until the handler
        // has returned.
        if (box || ++*tries > 2000) {
            timer->stop();
            timer->deleteLater();
        }
        if (box) act(box);
    });
    timer->start(5);
}

// defaultButton counts from 0 in the order of the set's name: 2 in AbortRetryIgnore is Ignore.
Message question(MessageButtons buttons, int defaultButton = 0) {
    Message message;
    message.text = "Do you want to export Quorvia's active patient data for processing?";
    message.caption = "Export Records";
    message.buttons = buttons;
    message.icon = MessageIcon::Question;
    message.defaultButton = defaultButton;
    return message;
}

}  // namespace

struct BoxCase {
    const char* name;
    MessageButtons buttons;
    int defaultButton;
    QMessageBox::StandardButtons expectedButtons;
    QMessageBox::StandardButton expectedDefault;
    QMessageBox::StandardButton expectedEscape;
};

class QtMessageBoxLayout : public ::testing::TestWithParam<BoxCase> {};

// The box is only built, never run, so no answer is needed. Buttons are compared by their standard
// value; a box without a default or escape button would give NoButton and fail.
TEST_P(QtMessageBoxLayout, HasTheSetsButtonsDefaultAndEscape) {
    const BoxCase& c = GetParam();
    std::unique_ptr<QMessageBox> box = QtMessageService::createBox(question(c.buttons, c.defaultButton));
    EXPECT_EQ(box->standardButtons(), c.expectedButtons);
    EXPECT_EQ(box->standardButton(box->defaultButton()), c.expectedDefault);
    EXPECT_EQ(box->standardButton(box->escapeButton()), c.expectedEscape);
}

constexpr auto Ok = QMessageBox::Ok;
constexpr auto Cancel = QMessageBox::Cancel;
constexpr auto Yes = QMessageBox::Yes;
constexpr auto No = QMessageBox::No;
constexpr auto Retry = QMessageBox::Retry;
constexpr auto Abort = QMessageBox::Abort;
constexpr auto Ignore = QMessageBox::Ignore;

// The default and the escape button are independent: YesNoCancel with index 0 has Yes as its
// default but Cancel for Escape. The name of each case becomes part of the test's name, so it must
// be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Sets, QtMessageBoxLayout,
    ::testing::Values(
        BoxCase{"Ok", MessageButtons::Ok, 0, Ok, Ok, Ok},
        BoxCase{"OkCancelDefaultCancel", MessageButtons::OkCancel, 1, Ok | Cancel, Cancel, Cancel},
        BoxCase{"YesNoDefaultNo", MessageButtons::YesNo, 1, Yes | No, No, No},
        BoxCase{"YesNoCancel", MessageButtons::YesNoCancel, 0, Yes | No | Cancel, Yes, Cancel},
        BoxCase{"RetryCancel", MessageButtons::RetryCancel, 0, Retry | Cancel, Retry, Cancel},
        BoxCase{"AbortRetryIgnoreDefaultIgnore", MessageButtons::AbortRetryIgnore, 2, Abort | Retry | Ignore,
                Ignore, Abort},
        // An index past the set falls back to its first button.
        BoxCase{"IndexPastTheSet", MessageButtons::YesNo, 5, Yes | No, Yes, No}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

TEST(QtMessageService, BoxShowsCaptionIconAndTextAsPlainText) {
    Message message;
    message.text = "Patient <b>O'Brien</b> & co";
    message.caption = "Quorvia";
    message.icon = MessageIcon::Error;
    std::unique_ptr<QMessageBox> box = QtMessageService::createBox(message);
    EXPECT_EQ(box->windowTitle(), "Quorvia");
    EXPECT_EQ(box->text(), "Patient <b>O'Brien</b> & co");
    // The unchanged text alone would prove little, because text() returns markup as it was set.
    // Only the format tells that the tags are drawn as characters; under Qt's automatic format
    // this text could pass for rich text.
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->icon(), QMessageBox::Critical);

    message.icon = MessageIcon::None;
    EXPECT_EQ(QtMessageService::createBox(message)->icon(), QMessageBox::NoIcon);
}

// The window's title bar shows the caption in bold beside its buttons.
TEST(QtMessageService, ABoxWithAShortTextIsWideEnoughForItsCaption) {
    Message message;
    message.text = "Import Complete.";
    message.caption = "EDI Ediscope - Payments into Quorvia";
    std::unique_ptr<QMessageBox> box = QtMessageService::createBox(message);
    // The width is read only after show(), when the box has been laid out. Unlike exec(), show()
    // returns at once, so nobody has to answer.
    box->show();
    QFont bold = box->font();
    bold.setBold(true);
    // The text is much shorter than the caption, so a box sized by its text alone would fail here.
    // The allowance beside the caption grows with the font: at a height of 15 pixels it is 60.
    EXPECT_GT(box->width(), QFontMetrics(bold).horizontalAdvance(QString::fromStdString(message.caption)) +
                                4 * QFontMetrics(bold).height());
}

TEST(QtMessageService, AnswerIsTheButtonTheUserClicked) {
    QtMessageService service;
    // Retry is the telling case: with default index 0, Abort is both the default and the escape
    // button of that set, so Retry can come only from the click.
    const struct {
        MessageButtons buttons;
        QMessageBox::StandardButton click;
        MessageAnswer expected;
    } cases[] = {
        {MessageButtons::YesNo, QMessageBox::No, MessageAnswer::No},
        {MessageButtons::YesNoCancel, QMessageBox::Cancel, MessageAnswer::Cancel},
        {MessageButtons::AbortRetryIgnore, QMessageBox::Retry, MessageAnswer::Retry},
        {MessageButtons::Ok, QMessageBox::Ok, MessageAnswer::Ok},
    };
    for (const auto& c : cases) {
        QString shownText;
        // The click has to be arranged before show(), which does not return until the box is
        // answered. The text is copied out here because the test has no hold on the box
        // afterwards.
        whenBoxShown([&](QMessageBox* box) {
            shownText = box->text();
            QTest::mouseClick(box->button(c.click), Qt::LeftButton);
        });
        EXPECT_EQ(service.show(question(c.buttons)), c.expected);
        EXPECT_EQ(shownText, "Do you want to export Quorvia's active patient data for processing?");
    }
}

TEST(QtMessageService, EnterTakesTheDefaultButtonAndEscapeTheEscapeButton) {
    QtMessageService service;
    whenBoxShown([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
    EXPECT_EQ(service.show(question(MessageButtons::YesNo, 1)), MessageAnswer::No);

    // In the YesNo set above, No is both default and escape button. This set tells the two keys
    // apart: Enter gives Yes, Escape gives Cancel.
    whenBoxShown([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
    EXPECT_EQ(service.show(question(MessageButtons::YesNoCancel, 0)), MessageAnswer::Yes);

    whenBoxShown([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_EQ(service.show(question(MessageButtons::YesNoCancel, 0)), MessageAnswer::Cancel);
}

TEST(QtMessageService, QuestionFromAWorkerThreadIsShownOnTheGuiThread) {
    QtMessageService service;
    bool shownOnGuiThread = false;
    // Arranged on the GUI thread, so the timer belongs to it and fires while the loop below
    // processes events.
    whenBoxShown([&](QMessageBox* box) {
        shownOnGuiThread = QThread::currentThread() == qApp->thread() && box->thread() == qApp->thread();
        QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
    });
    std::atomic<bool> done{false};
    // Starts as an answer the YesNo set cannot give, so Yes must have come from the worker. It
    // needs no atomic, as it is read only after join().
    MessageAnswer answer = MessageAnswer::Cancel;
    std::thread worker([&] {
        answer = service.show(question(MessageButtons::YesNo, 1));
        done = true;
    });
    // The worker's show() waits for this thread, so events must be processed before join();
    // joining straight away would leave both threads waiting for each other.
    for (int i = 0; i < 2000 && !done; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    worker.join();
    EXPECT_EQ(answer, MessageAnswer::Yes);
    EXPECT_TRUE(shownOnGuiThread);
}

TEST(QtMessageService, CancellableProgressReportsTheUsersCancel) {
    QtMessageService service;
    std::unique_ptr<qv::Progress> progress = service.beginProgress("Upgrading Database", true);
    auto* window = visibleTopLevel<QProgressDialog>();
    // The window must be up as soon as beginProgress returns, for no events are processed in
    // between. The lines below use the pointer, hence an assertion that ends the test.
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Upgrading Database");

    progress->setStatus("Updating Patient Table");
    progress->setRange(200);
    // The result tells the work whether to go on: true here, false once the user has cancelled.
    EXPECT_TRUE(progress->setPosition(50));
    EXPECT_EQ(window->labelText(), "Updating Patient Table");
    EXPECT_EQ(window->maximum(), 200);
    EXPECT_EQ(window->value(), 50);
    EXPECT_FALSE(progress->cancelled());

    // Cancel is found as the window's only push button, so the test does not depend on its label.
    const QList<QPushButton*> buttons = window->findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 1);
    QTest::mouseClick(buttons.front(), Qt::LeftButton);
    EXPECT_TRUE(progress->cancelled());
    // The cancel sticks: a later position does not clear it.
    EXPECT_FALSE(progress->setPosition(60));

    // Destroying the object takes the window down, so the old pointer is not used again; the
    // search has to find no visible progress window.
    progress.reset();
    EXPECT_EQ(visibleTopLevel<QProgressDialog>(), nullptr);
}

TEST(QtMessageService, ProgressWithoutCancelCannotBeClosedByTheUser) {
    QtMessageService service;
    std::unique_ptr<qv::Progress> progress = service.beginProgress("Backup", false);
    auto* window = visibleTopLevel<QProgressDialog>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->findChildren<QPushButton*>().isEmpty());

    // A plain QProgressDialog gives way to both Escape and a close request; this one has to ignore
    // them and not count either as a cancel.
    QTest::keyClick(window, Qt::Key_Escape);
    window->close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(progress->cancelled());
    progress->setRange(10);
    // A QProgressDialog resets and hides itself at its maximum by default, so position 10 of 10 is
    // the one that would make it vanish.
    EXPECT_TRUE(progress->setPosition(10));
    EXPECT_TRUE(window->isVisible());  // reaching the end does not close it; the work does
}

TEST(QtMessageService, HugeTotalsAreShownInProportion) {
    QtMessageService service;
    std::unique_ptr<qv::Progress> progress = service.beginProgress("Compact", false);
    auto* window = visibleTopLevel<QProgressDialog>();
    ASSERT_NE(window, nullptr);
    // QProgressDialog counts in int, which ends at 2,147,483,647, so a total of ten thousand
    // million has to be scaled down.
    progress->setRange(10'000'000'000LL);
    progress->setPosition(5'000'000'000LL);
    // A maximum of 0 would be Qt's busy display without a proportion, and the division below would
    // fail. Half the total must show as 0.5; the tolerance allows for rounding to whole steps.
    EXPECT_GT(window->maximum(), 0);
    EXPECT_NEAR(double(window->value()) / window->maximum(), 0.5, 0.001);
    progress->setPosition(20'000'000'000LL);  // beyond the total: shown as complete
    EXPECT_EQ(window->value(), window->maximum());
}
