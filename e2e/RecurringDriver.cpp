// The main program as the quorvia program runs it, with a billing clerk at the keyboard, for the
// end-to-end test of a recurring claim over two starts. The clerk's part is one of:
//   quorvia_recurring_driver make <patient> <claim date, YYYY-MM-DD> <until, as typed>
//       closes the recurring claims the start shows, finds the patient (F4), goes to the claim of
//       that first date of service by its tab, and with Claim, Make this Claim a Recurring Claim
//       types the Until date and saves with Enter; a question is answered No, then Enter again
//       and Yes; then F10
//   quorvia_recurring_driver enter
//       enters the recurring claims the start shows, as they are ticked; then F10
// Each recurring window is written to the output as the clerk sees it ("until: ...", "dates: ...",
// "due: ..." with "[x]" before a ticked row), and what the clerk is told as "message: ..." (see
// WindowScript.h). Exit status: the program's own, 3 when a step waited in vain.
#include "e2e/MainWindowSteps.h"
#include "e2e/WindowScript.h"
#include "platform/types/UserLocale.h"
#include "quorvia/claims/ClaimPage.h"
#include "quorvia/claims/recurring/RecurringClaims.h"
#include "quorvia/claims/recurring/RecurringCreateDlg.h"
#include "quorvia/controls/ProgressDlg.h"
#include "quorvia/controls/TipOfDayDlg.h"
#include "quorvia/mainview/MainView.h"
#include "quorvia/mainview/PatientListDlg.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTreeWidget>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

namespace {

using namespace e2e;

// The dialog in front when it is of the class; the recurring dialogs have no meta-object of their
// own, so they are known by their class.
template <class Dialog>
Dialog* dialogInFront() {
    auto* dialog = dynamic_cast<Dialog*>(frontWindow());
    return dialog != nullptr && dialog->isVisible() ? dialog : nullptr;
}

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// The due list as shown: each row's name and new service date, ticked ones marked.
void sayDue(CRecurringClaims* dialog) {
    QTreeWidget* list = dialog->List();
    std::string rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        rows += std::string(i == 0 ? "" : " | ") + (item->checkState(0) == Qt::Checked ? "[x] " : "[ ] ") +
                item->text(CRecurringClaims::NameColumn).toStdString() + " " +
                item->text(CRecurringClaims::NewDateColumn).toStdString();
    }
    say("due: " + rows);
}

void sayDates(CRecurringCreateDlg* dialog) {
    std::string dates;
    for (int i = 0; i < dialog->Dates()->count(); ++i)
        dates += (i == 0 ? "" : " | ") + dialog->Dates()->item(i)->text().toStdString();
    say("dates: " + dates);
}

// Start-up as far as the main window: the recurring claims it shows are listed to the output and
// closed (Esc) or entered (Alt+E, then the count told); the tip of the day is closed.
WindowScript::Step started(bool enterDue) {
    return [enterDue] {
        if (auto* due = dialogInFront<CRecurringClaims>()) {
            sayDue(due);
            press(enterDue ? QKeySequence(Qt::ALT | Qt::Key_E) : QKeySequence(Qt::Key_Escape));
            return false;
        }
        // "1 Recurring claim entered successfully." or "3 Recurring claims entered successfully."
        if (messageShowing(QStringLiteral("entered successfully")) != nullptr) {
            answer(QStringLiteral("entered successfully"))();
            return false;
        }
        if (shownWindow<CTipOfDayDlg>() != nullptr) {
            press(QKeySequence(Qt::Key_Escape));
            return false;
        }
        return mainView() != nullptr && QApplication::activeModalWidget() == nullptr;
    };
}

// The claim tab whose caption holds the date, or -1.
int claimTab(const QString& date) {
    QTabBar* tabs = mainView() != nullptr ? mainView()->findChild<QTabBar*>() : nullptr;
    for (int i = CMainView::FixedTabs; tabs != nullptr && i < tabs->count(); ++i) {
        if (tabs->tabText(i).contains(date)) return i;
    }
    return -1;
}

void makeRecurring(WindowScript& script, const QString& patient, const QString& claimDate, const QString& until) {
    script.act("F4", [] { press(QKeySequence(Qt::Key_F4)); })
        .then("the patient chosen", [patient] {
            if (dynamic_cast<CPatientListDlg*>(frontWindow()) == nullptr) return false;
            type(patient);
            press(QKeySequence(Qt::Key_Return));
            return true;
        })
        .then("the claim shown, Ctrl+Tab from tab to tab", [claimDate] {
            const int tab = claimTab(claimDate);
            if (tab < 0 || QApplication::activeModalWidget() != nullptr) return false;
            auto* page = mainView()->findChild<CClaimPage*>();
            if (mainView()->findChild<QTabBar*>()->currentIndex() == tab && page != nullptr && page->isVisible()) return true;
            // The claims' tabs may lie past the window's edge: the clerk goes there by keys.
            press(QKeySequence(Qt::CTRL | Qt::Key_Tab));
            return false;
        })
        .then("Claim, Make this Claim a Recurring Claim", menuItem("Claim", "Make this Claim a Recurring Claim "))
        .then("the Until date typed over, Enter", [until] {
            auto* dialog = dialogInFront<CRecurringCreateDlg>();
            if (dialog == nullptr) return false;
            auto* field = qobject_cast<QLineEdit*>(control(dialog, CRecurringCreateDlg::IDC_UNTIL));
            say("until: " + field->text().toStdString());
            sayDates(dialog);
            fill(field, until);
            press(QKeySequence(Qt::Key_Return));
            return true;
        })
        .then("the question answered No", answer(QStringLiteral("removes"), QKeySequence(Qt::Key_Return)))
        .then("the list kept, Enter again", [] {
            auto* dialog = dialogInFront<CRecurringCreateDlg>();
            if (dialog == nullptr) return false;
            sayDates(dialog);
            press(QKeySequence(Qt::Key_Return));
            return true;
        })
        .then("the question answered Yes", answer(QStringLiteral("removes"), QKeySequence(Qt::Key_Y)))
        .then("the main window", mainWindowInFront());
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::string part = argc >= 2 ? argv[1] : "";
    if (!((part == "make" && argc == 5) || (part == "enter" && argc == 2))) {
        std::cerr << "usage: quorvia_recurring_driver make <patient> <claim date> <until> | enter\n";
        return 2;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvia"));
    qv::installMessageService(std::make_shared<ProgressDlgMessageService>());

    WindowScript script;
    script.then("the main window, the recurring claims and the tip of the day closed", started(part == "enter"));
    if (part == "make") {
        const auto claimDate = qv::DateValue::fromIso(argv[3]);
        if (!claimDate) {
            std::cerr << "not a date: " << argv[3] << "\n";
            return 2;
        }
        makeRecurring(script, QString::fromLocal8Bit(argv[2]), QString::fromStdString(qv::locale::formatShortDate(*claimDate)),
                      QString::fromLocal8Bit(argv[4]));
    }
    return runMainProgram(script);
}
