// Test entry point for folders with windows: GoogleTest inside a QApplication, so widgets
// can be created and driven offscreen, also when CTest lists the tests with no display.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// A modal window that a test did not expect (a question the code under test asks, a dialog its
// answering timer missed) would wait for a click that never comes, and the test program would
// hang until CTest stops it. One that stays up this long fails the test it appeared in, named
// with its caption and text, and is closed so that the test program goes on.
constexpr int UnansweredModalSeconds = 120;

class UnansweredModalWatch : public QObject {
public:
    UnansweredModalWatch() {
        timer_.setInterval(1000);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { look(); });
        timer_.start();
    }

private:
    void look() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != watched_) {
            watched_ = modal;
            shown_.start();
            return;
        }
        if (modal == nullptr || shown_.elapsed() < UnansweredModalSeconds * 1000) return;
        QString text;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) text = box->text();
        ADD_FAILURE() << "A modal " << modal->metaObject()->className() << " \"" << modal->windowTitle().toStdString()
                      << "\" stayed open " << UnansweredModalSeconds << " s with nobody to answer it"
                      << (text.isEmpty() ? std::string() : ": " + text.toStdString());
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        } else {
            modal->close();
        }
        watched_ = nullptr;
    }

    QTimer timer_;
    QPointer<QWidget> watched_;
    QElapsedTimer shown_;
};

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const UnansweredModalWatch watch;
    return RUN_ALL_TESTS();
}
