// The audit itself: each kind of fault a person would see is found and named, and a window laid
// out by Qt layouts with words for captions passes.
#include "platform/ui/BoundColumn.h"
#include "platform/ui/CodeWords.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/RadioRow.h"
#include "platform/ui/WindowLayout.h"
#include "platform/uitesting/WindowAudit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Builds small windows, each with one known fault or none, shows them and compares what the audit
// functions report with the expected text. Most tests pass a builder to shownWindow, which returns
// the window once it is laid out; the dialogs are built in place. Value-parameterized suites cover
// the layout faults, the code boxes and the captions, while separate tests cover Alt letters,
// lists, column limits and windows that must pass. Several tests then change the same window and
// audit it again, to show that the finding goes away with its cause.
QString joined(const QStringList& findings) {
    return findings.join(QLatin1Char('\n'));
}

// `build` fills the window before it is shown, and the events are processed afterwards so that
// layouts have given the children their final places: the audit measures real geometry and counts
// only visible widgets. The window has no parent, so the returned pointer owns it, and its
// children go with it.
std::unique_ptr<QWidget> shownWindow(const std::function<void(QWidget*)>& build) {
    auto window = std::make_unique<QWidget>();
    build(window.get());
    window->show();
    QApplication::processEvents();
    return window;
}

// A list that draws each entry's code and description in columns of fixed widths, and says in
// its size hint what an entry needs to read whole.
class ColumnsDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // An entry needs 40 px for its code plus at least 160 for its description, so never less than
    // 200. A description 250 px wide needs 40 + 254 = 294. The description comes from
    // Qt::UserRole, where addItem puts its second argument.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {40 + std::max(160, option.fontMetrics.horizontalAdvance(index.data(Qt::UserRole).toString()) + 4), 16};
    }
};

QComboBox* sourceList(QWidget* parent, int listWidth) {
    auto* combo = new QComboBox(parent);
    combo->setItemDelegate(new ColumnsDelegate(combo));
    combo->addItem(QStringLiteral("1"), QStringLiteral("Physician Referral"));
    combo->addItem(QStringLiteral("6"), QStringLiteral("Transfer from Another Health Care Facility"));
    // Only the dropped list gets `listWidth`; the closed box stays 60 px wide. An entry is
    // therefore judged by the width of the list it drops into, not by the box.
    combo->view()->setMinimumWidth(listWidth);
    combo->setGeometry(0, 0, 60, 24);
    return combo;
}

// `build` must make a window with this one fault and no other, since the test accepts exactly one
// finding. That is why the builders also give the window a size that holds their controls.
struct FaultCase {
    const char* name;
    std::function<void(QWidget*)> build;
    const char* expected;   // a part of the one finding's text
};

class AuditFinds : public ::testing::TestWithParam<FaultCase> {};

TEST_P(AuditFinds, TheFaultAndNamesTheWidget) {
    auto window = shownWindow(GetParam().build);
    const QStringList findings = qv::ui::auditWindow(window.get());
    // The assertion stops the test here when the count is wrong, so front() below is never called
    // on an empty list.
    ASSERT_EQ(findings.size(), 1) << joined(findings).toStdString();
    EXPECT_TRUE(findings.front().contains(QString::fromUtf8(GetParam().expected))) << findings.front().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Windows, AuditFinds,
    ::testing::Values(
        FaultCase{"CutLabel",
                  [](QWidget* w) {
                      auto* label = new QLabel(QStringLiteral("Other Insured's Name"), w);
                      qv::ui::setControlId(label, 1021);
                      // 40 px is too narrow for the caption, while the label still lies well
                      // inside the 200 px window, so the edge check stays silent.
                      label->setGeometry(0, 0, 40, 20);
                      w->resize(200, 100);
                  },
                  "QLabel 1021 \"Other Insured's Name\": text needs"},
        FaultCase{"RadioWithoutRoom",
                  [](QWidget* w) {
                      (new QRadioButton(QStringLiteral("Spouse"), w))->setGeometry(0, 0, 18, 20);
                      // The 18 px given to the button have to hold the round indicator as well as
                      // the word, so nearly nothing is left for "Spouse".
                      w->resize(200, 100);
                  },
                  "QRadioButton \"Spouse\": text needs"},
        FaultCase{"TwoLineCaptionInOneLine",
                  [](QWidget* w) {
                      (new QLabel(QStringLiteral("Procedure\nCode"), w))->setGeometry(0, 0, 150, 14);
                      // The width of 150 px is ample for either word; only the 14 px of height
                      // fall short of two lines of text.
                      w->resize(200, 100);
                  },
                  "text height needs"},
        FaultCase{"WrappedTextBelowItsLabel",
                  [](QWidget* w) {
                      auto* label = new QLabel(QStringLiteral("The claims stay marked as not sent, and nothing in the "
                                                              "billing database was changed."), w);
                      // With wrapping on, the width is no longer what is missing: the text breaks
                      // at 150 px and needs several lines, of which a height of 20 px shows about
                      // one.
                      label->setWordWrap(true);
                      label->setGeometry(0, 0, 150, 20);
                      w->resize(200, 100);
                  },
                  "wrapped text height needs"},
        FaultCase{"IdentifierCaption",
                  [](QWidget* w) {
                      // The layout gives the label all the room it asks for, so the wording of the
                      // caption is the only thing left to find.
                      auto* layout = new QHBoxLayout(w);
                      layout->addWidget(new QLabel(QStringLiteral("PatientSex"), w));
                  },
                  "QLabel \"PatientSex\": caption \"PatientSex\" is an identifier"},
        FaultCase{"CutGroupTitle",
                  [](QWidget* w) {
                      (new QGroupBox(QStringLiteral("Is the condition related to"), w))->setGeometry(0, 0, 60, 60);
                      w->resize(200, 100);
                  },
                  "QGroupBox \"Is the condition related to\": title needs"},
        FaultCase{"CutHeader",
                  [](QWidget* w) {
                      auto* model = new QStandardItemModel(2, 2, w);
                      model->setHorizontalHeaderLabels({QStringLiteral("Date"), QStringLiteral("Diagnosis pointer")});
                      auto* table = new QTableView(w);
                      table->setModel(model);
                      // The header has no sections until the model is set, so a width given
                      // earlier would be lost. Section 1 is the second column; "Date" keeps its
                      // default width and passes.
                      table->horizontalHeader()->resizeSection(1, 30);
                      auto* layout = new QVBoxLayout(w);
                      layout->addWidget(table);
                      w->resize(300, 200);
                  },
                  "header \"Diagnosis pointer\" needs"},
        FaultCase{"HeaderFitForPlainTextButDrawnBoldForASelectedRow",
                  [](QWidget* w) {
                      auto* model = new QStandardItemModel(1, 1, w);
                      model->setHorizontalHeaderLabels({QStringLiteral("Ready For EDI")});
                      auto* table = new QTableView(w);
                      table->setModel(model);
                      QHeaderView* header = table->horizontalHeader();
                      // The column is as wide as the plain heading and a margin on each side, and
                      // not a pixel more. A table's header draws the headings of selected cells in
                      // bold, which is wider. No cell is selected here, and the column must be
                      // named all the same.
                      header->resizeSection(0, header->fontMetrics().horizontalAdvance(QStringLiteral("Ready For EDI")) +
                                                   2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin));
                      auto* layout = new QVBoxLayout(w);
                      layout->addWidget(table);
                      w->resize(300, 200);
                  },
                  "header \"Ready For EDI\" needs"},
        FaultCase{"CutCell",
                  [](QWidget* w) {
                      auto* model = new QStandardItemModel(1, 2, w);
                      model->setHorizontalHeaderLabels({QStringLiteral("From"), QStringLiteral("Place")});
                      model->setItem(0, 0, new QStandardItem(QStringLiteral("12/31/2026")));
                      model->setItem(0, 1, new QStandardItem(QStringLiteral("11")));
                      auto* table = new QTableView(w);
                      table->setModel(model);
                      // 50 px cut the ten characters of the date, while "11" in the next column
                      // keeps the default width, so cell 0,0 (row, then column) is the only one
                      // named.
                      table->setColumnWidth(0, 50);
                      auto* layout = new QVBoxLayout(w);
                      layout->addWidget(table);
                      w->resize(300, 200);
                  },
                  "cell 0,0 \"12/31/2026\" needs"},
        // A column exactly as wide as the text and its margins: the grid line drawn inside the
        // column takes the last pixel, and the date is drawn cut ("12/31/20...").
        FaultCase{"CellWithoutRoomForTheGridLine",
                  [](QWidget* w) {
                      auto* model = new QStandardItemModel(1, 1, w);
                      model->setHorizontalHeaderLabels({QStringLiteral("To")});
                      model->setItem(0, 0, new QStandardItem(QStringLiteral("12/31/2026")));
                      auto* table = new QTableView(w);
                      table->setModel(model);
                      // Qt's item delegate leaves the focus frame margin plus one pixel on either
                      // side of a cell's text. With a margin of 2 that makes 2 * (2 + 1) = 6 px,
                      // so a text of 70 px gets a column of 76, of which the grid line leaves 75.
                      const int margins = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
                      table->setColumnWidth(0, table->fontMetrics().horizontalAdvance(QStringLiteral("12/31/2026")) + margins);
                      auto* layout = new QVBoxLayout(w);
                      layout->addWidget(table);
                      w->resize(300, 200);
                  },
                  "cell 0,0 \"12/31/2026\" needs"},
        FaultCase{"CutEntryOfADroppedList",
                  [](QWidget* w) {
                      // At 200 px the first entry just fits with its 40 + 160, and the long
                      // description of the second does not. Items are counted from 0, so the entry
                      // with code 6 is item 1.
                      sourceList(w, 200);
                      w->resize(200, 100);
                  },
                  "list item 1 \"6\" needs"},
        FaultCase{"TabOutsideTheBar",
                  [](QWidget* w) {
                      auto* tabs = new QTabBar(w);
                      // With scroll buttons the bar would let the user move to a tab that does not
                      // fit. Without them the second tab simply runs past the 220 px of the bar.
                      tabs->setUsesScrollButtons(false);
                      for (const char* text : {"Patient/Insured Info", "Physician/Diagnostic Info"})
                          tabs->addTab(QString::fromUtf8(text));
                      tabs->setGeometry(0, 0, 220, 30);
                      w->resize(300, 100);
                  },
                  "lies outside the tab bar"},
        FaultCase{"Overlap",
                  [](QWidget* w) {
                      (new QLineEdit(w))->setGeometry(0, 0, 100, 24);
                      auto* edit = new QLineEdit(w);
                      qv::ui::setControlId(edit, 1012);
                      // The first edit covers x 0 to 99 and y 0 to 23, and this one starts at
                      // 90,10, so they share 10 by 14 px. The pair brings one finding, worded from
                      // the first edit and naming this one.
                      edit->setGeometry(90, 10, 100, 24);
                      w->resize(300, 100);
                  },
                  "overlaps QLineEdit 1012"},
        FaultCase{"CutByTheWindowEdge",
                  [](QWidget* w) {
                      (new QLineEdit(w))->setGeometry(150, 0, 100, 24);
                      // The edit reaches from 150 to 250 in a window 200 px wide, so its right
                      // half is outside.
                      w->resize(200, 100);
                  },
                  "cut off by the edge of QWidget"},
        FaultCase{"IconWithoutTip",
                  [](QWidget* w) {
                      // The button has no text, so a tool tip would be the only words to tell the
                      // user what it does, and none is set.
                      auto* button = new QPushButton(w);
                      button->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogSaveButton));
                      button->setGeometry(0, 0, 30, 30);
                      w->resize(200, 100);
                  },
                  "icon without a tool tip"},
        FaultCase{"TabJumpsBackUp",
                  [](QWidget* w) {
                      // Tab follows the order the fields were made in: the lower one first.
                      auto* form = new QFormLayout(w);
                      auto* second = new QLineEdit(w);
                      // Only the lower edit gets an object name. The finding can then tell the two
                      // apart: the bare "QLineEdit" is the upper one, to which Tab comes back.
                      second->setObjectName(QStringLiteral("second"));
                      auto* first = new QLineEdit(w);
                      form->addRow(QStringLiteral("First"), first);
                      form->addRow(QStringLiteral("Second"), second);
                  },
                  "QLineEdit: Tab comes to it back from QLineEdit 'second'"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST(MnemonicClashes, NameTheLetterAndBothHoldersAmongButtonsLabelsAndMenus) {
    // P and C are each held by a menu and a control that count. D is written on three captions but
    // only the visible Delete button holds it, so the exact comparison below also proves that no
    // Alt+D is reported.
    auto window = shownWindow([](QWidget* w) {
        auto* layout = new QVBoxLayout(w);
        auto* bar = new QMenuBar(w);
        bar->addMenu(QStringLiteral("&Patient"));
        bar->addMenu(QStringLiteral("&Claim"));
        layout->setMenuBar(bar);
        auto* label = new QLabel(QStringLiteral("&Payer:"), w);
        auto* payer = new QLineEdit(w);
        // The buddy is what gives the label its Alt letter: Alt+P moves to the payer field and so
        // competes with the Patient menu.
        label->setBuddy(payer);
        layout->addWidget(label);
        layout->addWidget(payer);
        // The doubled ampersand is a literal one, so the letter is the C after the single
        // ampersand, and the finding prints the caption as the user reads it: "Save & Close".
        layout->addWidget(new QPushButton(QStringLiteral("Save && &Close"), w));
        layout->addWidget(new QPushButton(QStringLiteral("&Delete"), w));
        // A label without a buddy takes no Alt letter; a hidden button none while hidden.
        layout->addWidget(new QLabel(QStringLiteral("&Delete date"), w));
        auto* hidden = new QPushButton(QStringLiteral("&Delete All"), w);
        layout->addWidget(hidden);
        hidden->hide();
    });
    EXPECT_EQ(qv::ui::mnemonicClashes(window.get()),
              (QStringList{QStringLiteral("Alt+P is both menu \"Patient\" and QLabel \"Payer:\""),
                           QStringLiteral("Alt+C is both menu \"Claim\" and QPushButton \"Save & Close\"")}));
}

// Inside one menu (and each submenu on its own) two items with one letter clash; the same letter
// in two menus, or in a menu and on a control, does not.
TEST(MnemonicClashes, NameTwoItemsOfOneMenuThatShareALetter) {
    // The letters are laid out so that careless grouping would show. P stands twice in Claim and
    // once in Tools; D stands once in Claim, twice in its submenu More and once on a button. Only
    // the pairs within one menu may be reported.
    auto window = shownWindow([](QWidget* w) {
        auto* layout = new QVBoxLayout(w);
        auto* bar = new QMenuBar(w);
        QMenu* claim = bar->addMenu(QStringLiteral("&Claim"));
        claim->addAction(QStringLiteral("&Print..."));
        claim->addAction(QStringLiteral("Copy Claim to Another &Patient"));
        claim->addAction(QStringLiteral("&Delete Claim"));
        claim->addSeparator();
        // A submenu is checked as a menu of its own and named by its path, "Claim > More". Its two
        // D items clash with each other but not with "Delete Claim" one level up.
        QMenu* more = claim->addMenu(QStringLiteral("&More"));
        more->addAction(QStringLiteral("&Delete All"));
        more->addAction(QStringLiteral("&Duplicate"));
        QMenu* tools = bar->addMenu(QStringLiteral("&Tools"));
        tools->addAction(QStringLiteral("&Print Setup"));
        // A hidden item holds no letter, so "Help Topics" is alone with its H.
        tools->addAction(QStringLiteral("&Hidden"))->setVisible(false);
        tools->addAction(QStringLiteral("&Help Topics"));
        layout->setMenuBar(bar);
        layout->addWidget(new QPushButton(QStringLiteral("&Delete"), w));
    });
    EXPECT_EQ(qv::ui::mnemonicClashes(window.get()),
              (QStringList{QStringLiteral("Alt+P is both item \"Print...\" of menu \"Claim\" and item \"Copy Claim to "
                                          "Another Patient\" of menu \"Claim\""),
                           QStringLiteral("Alt+D is both item \"Delete All\" of menu \"Claim > More\" and item "
                                          "\"Duplicate\" of menu \"Claim > More\"")}));
}

// A captioned control without an Alt letter is named with the letters still free for it; one
// whose letters are all taken, a dialog's default button and its Cancel are not. A field's caption
// that names no field to go to is named as well; the caption of a shown text or of a greyed field
// is not.
TEST(MissingMnemonics, NameTheControlsAltCouldReachButDoesNot) {
    // This has to be a QDialog: the exemption of the default button and of Cancel is for dialogs.
    // Both OK and Cancel below go without a letter and must stay unnamed.
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(QStringLiteral("&Name:"), &dialog);
    auto* name = new QLineEdit(&dialog);
    label->setBuddy(name);
    layout->addWidget(label);
    layout->addWidget(name);
    // This caption ends in a colon and stands right above a field, but has no buddy, so it names
    // no field to go to. The captions of the shown text and the greyed field have the same form
    // and differ only in what stands below them.
    layout->addWidget(new QLabel(QStringLiteral("City:"), &dialog));
    layout->addWidget(new QLineEdit(&dialog));
    layout->addWidget(new QLabel(QStringLiteral("Status:"), &dialog));   // of a text, no field
    layout->addWidget(new QLabel(QStringLiteral("Ready"), &dialog));
    layout->addWidget(new QLabel(QStringLiteral("Not Used:"), &dialog));   // of a greyed field
    layout->addWidget(new QLineEdit(&dialog));
    // The last item of the layout is the edit just added; greying it is what excuses the caption
    // above it.
    layout->itemAt(layout->count() - 1)->widget()->setEnabled(false);
    layout->addWidget(new QCheckBox(QStringLiteral("Suppress"), &dialog));
    layout->addWidget(new QPushButton(QStringLiteral("&Add"), &dialog));
    // The button is left out because there is nothing to offer it: N belongs to the Name caption
    // and A to Add, and its caption has no other letter.
    layout->addWidget(new QPushButton(QStringLiteral("Nan"), &dialog));   // n and a are taken
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    layout->addWidget(ok);
    layout->addWidget(new QPushButton(QStringLiteral("Cancel"), &dialog));
    dialog.show();
    QApplication::processEvents();
    // The missing letters come first and the captions without a field after them, although "City:"
    // stands above the check box in the window.
    EXPECT_EQ(qv::ui::missingMnemonics(&dialog),
              (QStringList{QStringLiteral("QCheckBox \"Suppress\": no Alt letter; free: s, u, p, r, e"),
                           QStringLiteral("QLabel \"City:\": the caption of a field names no field to go to")}));
}

// The answers of a row made with makeRadioRow carry no letters when the row is answered by arrows
// (a certificate's Y/N rows); a lone radio button without one is still named, and so is the answer
// a row leaves without a letter when its other answers have theirs.
TEST(MissingMnemonics, LeaveOutARowAnsweredByArrowsButNotALoneRadioButton) {
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    // Makes one button for each caption, adds it to the layout, and hands the finished list to
    // makeRadioRow in one call, so that the answers form a single row. The buttons belong to the
    // dialog; the list only points to them.
    auto addRow = [&](const QStringList& captions) {
        QList<QAbstractButton*> answers;
        for (const QString& caption : captions) {
            answers << new QRadioButton(caption, &dialog);
            layout->addWidget(answers.back());
        }
        qv::ui::makeRadioRow(answers);
    };
    layout->addWidget(new QLabel(QStringLiteral("Does the patient use the bed daily?"), &dialog));
    // No answer in this row has a letter, so the row is left out as a whole. Its Y and N do not
    // count as taken either: y is still offered to "Weekly" below.
    addRow({QStringLiteral("Y"), QStringLiteral("N")});
    // Two of the three answers have letters, so the third is checked like any button. From r, e,
    // v, i, s, e, d the repeated e and the taken r and i drop out, which leaves e, v, s, d.
    addRow({QStringLiteral("&Initial"), QStringLiteral("&Renewal"), QStringLiteral("Revised")});
    // This button goes straight into the layout without makeRadioRow, so the exemption for rows
    // does not reach it.
    layout->addWidget(new QRadioButton(QStringLiteral("Weekly"), &dialog));
    dialog.show();
    QApplication::processEvents();
    // The letter e is offered to both buttons: a free letter is only a proposal, and stays free
    // until a caption really holds it.
    EXPECT_EQ(qv::ui::missingMnemonics(&dialog),
              (QStringList{QStringLiteral("QRadioButton \"Revised\": no Alt letter; free: e, v, s, d"),
                           QStringLiteral("QRadioButton \"Weekly\": no Alt letter; free: w, e, k, l, y")}));
}

// Everything a window is held to at once: a dialog opening narrower than its list's columns and
// with a check box Alt cannot reach is named for both, led by its name; once it opens wide enough
// and the box has its letter it passes.
TEST(AuditEveryCheck, NamesAMissingLetterAndTheColumnsPastTheEdgeAtTheOpeningSize) {
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* table = new QTableWidget(1, 3, &dialog);
    table->setObjectName(QStringLiteral("payers"));
    table->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("City"), QStringLiteral("State")});
    // Three columns of 200 px make the 600 px of the finding, against a dialog that opens at 400.
    for (int column = 0; column < 3; ++column) table->setColumnWidth(column, 200);
    table->horizontalHeader()->setStretchLastSection(false);
    layout->addWidget(table);
    auto* suppress = new QCheckBox(QStringLiteral("Suppress"), &dialog);
    layout->addWidget(suppress);
    dialog.resize(400, 300);
    const QStringList findings = qv::ui::auditEveryCheck(&dialog, QStringLiteral("Payers"));
    // The findings are read by position below, so a wrong count has to stop the test first.
    ASSERT_EQ(findings.size(), 2) << joined(findings).toStdString();
    EXPECT_EQ(findings[0], QStringLiteral("Payers: QCheckBox \"Suppress\": no Alt letter; free: s, u, p, r, e"));
    // Only the start is compared, because the width the list shows depends on the style's margins,
    // frame and row header.
    EXPECT_TRUE(findings[1].startsWith(QStringLiteral("Payers: QTableWidget 'payers': columns need 600 px, shows ")))
        << findings[1].toStdString();
    // The first call leaves the dialog shown at 400 px. It is hidden so that the next call opens
    // it anew at 700 px, which leaves 100 px beyond the columns for the margins, the frame and the
    // row header.
    dialog.hide();
    suppress->setText(QStringLiteral("&Suppress"));
    dialog.resize(700, 300);
    EXPECT_EQ(qv::ui::auditEveryCheck(&dialog, QStringLiteral("Payers")), QStringList{});
}

// A list whose columns reach past its visible part makes the user scroll sideways.
TEST(ColumnsPastTheEdge, NameTheListAndTheWidthsFromOneNarrowerThanItsColumns) {
    auto window = shownWindow([](QWidget* w) {
        auto* layout = new QVBoxLayout(w);
        auto* table = new QTableWidget(1, 3, w);
        table->setObjectName(QStringLiteral("payers"));
        for (int column = 0; column < 3; ++column) table->setColumnWidth(column, 200);
        // Without stretching, the columns keep exactly the 600 px set above, which the finding
        // must state.
        table->horizontalHeader()->setStretchLastSection(false);
        layout->addWidget(table);
        w->resize(400, 200);
    });
    const QStringList findings = qv::ui::columnsPastTheEdge(window.get());
    ASSERT_EQ(findings.size(), 1);
    EXPECT_TRUE(findings.front().startsWith(QStringLiteral("QTableWidget 'payers': columns need 600 px, shows "))) << findings.front().toStdString();
    // 800 px leave ample room for the 600 px of columns. The events are processed before the
    // second check so that the layout has widened the table by then.
    window->resize(800, 200);
    QApplication::processEvents();
    EXPECT_EQ(qv::ui::columnsPastTheEdge(window.get()), QStringList{});
}

// A one-column list narrower than a row it holds shows the row's start and scrolls for the rest:
// the row is named, until the list is as wide as the row.
TEST(ColumnsPastTheEdge, NameTheRowOfAListNarrowerThanIt) {
    // The builder sets this pointer so that the test can resize the list later. The window owns
    // the list, so the pointer holds only as long as `window` lives.
    QListWidget* list = nullptr;
    auto window = shownWindow([&](QWidget* w) {
        auto* layout = new QVBoxLayout(w);
        list = new QListWidget(w);
        list->setObjectName(QStringLiteral("receivers"));
        list->addItems({QStringLiteral("AETNA"), QStringLiteral("CGS DMERC REGION B")});
        // The list is made as wide as the words "CGS DMERC" alone, so the row that goes on with
        // "REGION B" cannot fit. "AETNA" is short enough, and the finding names row 1, counted
        // from 0.
        list->setFixedWidth(list->fontMetrics().horizontalAdvance(QStringLiteral("CGS DMERC")));
        layout->addWidget(list);
    });
    const QStringList findings = qv::ui::columnsPastTheEdge(window.get());
    ASSERT_EQ(findings.size(), 1) << joined(findings).toStdString();
    EXPECT_TRUE(findings.front().startsWith(QStringLiteral("QListWidget 'receivers': row 1 \"CGS DMERC REGION B\" needs ")))
        << findings.front().toStdString();
    // The list's full width is more than its widest row: the frame takes room on both sides and a
    // vertical scroll bar may take some too. All three are added so that what is left for the rows
    // is at least the width they ask for.
    list->setFixedWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() +
                        list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list));
    QApplication::processEvents();
    EXPECT_EQ(qv::ui::columnsPastTheEdge(window.get()), QStringList{});
}

// A code box as the code lists make it: each row's code and words kept with the item, the code
// "7" held; `typed` puts it in an edit part, as a clerk types it.
QComboBox* resubmissionCodes(QWidget* parent, bool typed) {
    auto* box = qv::ui::withId(new QComboBox(parent), 1204);
    box->setEditable(typed);
    for (const auto& [code, words] : {std::pair{"1", "1 - Original"}, std::pair{"7", "7 - Replacement"}}) {
        box->addItem(QString::fromUtf8(code));
        // The words are stored under their own role beside the item's text, which stays the bare
        // code. This is how the audit can tell what the box shows from what its list says.
        box->setItemData(box->count() - 1, QString::fromUtf8(words), qv::ui::CodeWordsRole);
    }
    // Row 1 is the code "7", so a box that nobody changes shows "7" where its list has "7 -
    // Replacement".
    box->setCurrentIndex(1);
    // The box starts at y 30, below the other edit, which ends at 24. An overlap would add a
    // finding to auditWindow and break the test's comparison of the two functions.
    box->setGeometry(0, 30, 160, 24);
    return box;
}

// `change` runs on a box that already holds "7" and does not have the focus. `typed` chooses
// between a box with an edit part and a plain drop-down list.
struct CodeBoxCase {
    const char* name;
    std::function<void(QComboBox*)> change;   // what the box draws, types or is given
    bool typed;
    const char* expected;   // the finding, "" for none
};

class CodesWithoutWords : public ::testing::TestWithParam<CodeBoxCase> {};

// Every audit of a window checks its code boxes: auditWindow names what codesWithoutWords names.
TEST_P(CodesWithoutWords, NameTheBoxWhatItShowsAndWhatItsListSays) {
    QComboBox* box = nullptr;
    QLineEdit* elsewhere = nullptr;
    auto window = shownWindow([&](QWidget* w) {
        elsewhere = new QLineEdit(w);
        elsewhere->setGeometry(0, 0, 160, 24);
        box = resubmissionCodes(w, GetParam().typed);
        w->resize(200, 100);
    });
    // A box with the caret in it may show its bare code, so the focus is put in the other edit
    // before the case makes its change. The window is activated first because only an active
    // window gives a widget the focus. CaretInTheBox then moves the focus itself.
    window->activateWindow();
    elsewhere->setFocus();
    GetParam().change(box);
    QApplication::processEvents();
    const QString expected = QString::fromUtf8(GetParam().expected);
    // An empty `expected` stands for no finding and has to become an empty list, not a list
    // holding one empty string.
    EXPECT_EQ(qv::ui::codesWithoutWords(window.get()), expected.isEmpty() ? QStringList{} : QStringList{expected});
    // This also proves that the window has no other fault, since anything more from auditWindow
    // would make the two lists differ.
    EXPECT_EQ(qv::ui::auditWindow(window.get()), qv::ui::codesWithoutWords(window.get()));
}

// Focus excuses only a box with an edit part: the drop-down list with the focus is still named,
// having no caret. Words cut short count as not shown, so "7 - Repl…" is named and only the whole
// "7 - Replacement" passes. An empty box has no code to give words for.
INSTANTIATE_TEST_SUITE_P(
    Boxes, CodesWithoutWords,
    ::testing::Values(
        CodeBoxCase{"TypedCodeShownBare", [](QComboBox*) {}, true, "QComboBox 1204: shows \"7\", its list says \"7 - Replacement\""},
        CodeBoxCase{"TypedCodeNotChosenShownBare", [](QComboBox* box) {
                        // Choosing no row also clears the edit part, so the text has to be set
                        // afterwards. The box then holds "7" only as typed text, and its words
                        // must be found by that text and not by a current row.
                        box->setCurrentIndex(-1);
                        box->setEditText(QStringLiteral("7"));
                    },
                    true, "QComboBox 1204: shows \"7\", its list says \"7 - Replacement\""},
        CodeBoxCase{"DropDownListShownBare", [](QComboBox*) {}, false, "QComboBox 1204: shows \"7\", its list says \"7 - Replacement\""},
        CodeBoxCase{"DropDownListWithTheFocusShownBare", [](QComboBox* box) { box->setFocus(); }, false,
                    "QComboBox 1204: shows \"7\", its list says \"7 - Replacement\""},
        CodeBoxCase{"WordsCutByTheBox",
                    [](QComboBox* box) { box->setProperty(qv::ui::ClosedTextProperty, QStringLiteral("7 - Repl\u2026")); },
                    true, "QComboBox 1204: shows \"7 - Repl\u2026\", its list says \"7 - Replacement\""},
        CodeBoxCase{"WordsShown",
                    [](QComboBox* box) { box->setProperty(qv::ui::ClosedTextProperty, QStringLiteral("7 - Replacement")); },
                    true, ""},
        CodeBoxCase{"CaretInTheBox", [](QComboBox* box) { box->lineEdit()->setFocus(); }, true, ""},
        CodeBoxCase{"CodeTheListLacks", [](QComboBox* box) {
                        // Here too the row is cleared before the text is set. "X" matches no row,
                        // so there are no words the box could have shown.
                        box->setCurrentIndex(-1);
                        box->setEditText(QStringLiteral("X"));
                    },
                    true, ""},
        CodeBoxCase{"NothingHeld", [](QComboBox* box) { box->setCurrentIndex(-1); }, true, ""}),
    [](const ::testing::TestParamInfo<CodeBoxCase>& info) { return std::string(info.param.name); });

// The lengths of a small schema: a code of 3 characters, a name of 50 and a date (no length).
std::optional<int> smallSchema(const std::string& table, const std::string& column) {
    // A table the schema lacks is answered like a missing column, with nullopt. That differs from
    // the 0 given for "Date", which means the column exists but sets no limit to compare with.
    if (table != "Claim Table") return std::nullopt;
    if (column == "Code") return 3;
    if (column == "Name") return 50;
    if (column == "Date") return 0;
    return std::nullopt;
}

// Each edit that takes more than its column holds is named with the window, the control and both
// lengths, a hidden one and a combo box's edit as well; one within its column, one of a column
// with no length and one naming no column pass; a column the schema lacks is named too.
TEST(LimitsPastTheirColumns, NameTheWindowTheControlAndBothLengths) {
    // The dialog is never shown. Unlike the layout checks, this one must also read edits the user
    // cannot see, because what they hold is saved too.
    QDialog window;
    // Makes an edit with a control id, a limit and a column of "Claim Table", and returns it so
    // that the caller can hide it. The dialog owns the edit.
    auto boundEdit = [&](int id, const char* column, int limit) {
        auto* edit = qv::ui::withId(new QLineEdit(&window), id);
        edit->setMaxLength(limit);
        qv::ui::setBoundColumn(edit, "Claim Table", column);
        return edit;
    };
    boundEdit(1826, "Code", 8);
    boundEdit(1827, "Code", 4)->hide();
    // Limit and column length are both 3 here, as they are both 50 in the next line: taking
    // exactly what the column holds is no fault.
    boundEdit(1831, "Code", 3);
    boundEdit(1828, "Name", 50);
    // 32767 is the limit a QLineEdit has when none is set. It passes because the date column
    // answers 0, which must not be read as room for no characters.
    boundEdit(1829, "Date", 32767);
    boundEdit(1830, "Reserved", 5);
    (new QLineEdit(&window))->setMaxLength(500);
    auto* combo = qv::ui::withId(new QComboBox(&window), 1849);
    // The box gets its own edit only once it is editable. No limit is set on that edit, so it
    // takes 32767 characters, while the column is named on the box; the finding therefore names
    // the box and its id.
    combo->setEditable(true);
    qv::ui::setBoundColumn(combo, "Claim Table", "Code");
    const QStringList findings = qv::ui::limitsPastTheirColumns(&window, QStringLiteral("UB-92"), smallSchema);
    EXPECT_EQ(findings, (QStringList{
                            QStringLiteral("UB-92: QLineEdit 1826: takes 8 characters, \"Claim Table\".\"Code\" holds 3"),
                            QStringLiteral("UB-92: QLineEdit 1827: takes 4 characters, \"Claim Table\".\"Code\" holds 3"),
                            QStringLiteral("UB-92: QLineEdit 1830: names \"Claim Table\".\"Reserved\", which the schema "
                                           "does not have"),
                            QStringLiteral("UB-92: QComboBox 1849: takes 32767 characters, \"Claim Table\".\"Code\" holds 3"),
                        }))
        << joined(findings).toStdString();
}

TEST(AuditPasses, ColumnsFittedToTheirHeadingsReadWholeWithARowSelected) {
    QTableWidget* table = nullptr;
    auto window = shownWindow([&table](QWidget* w) {
        table = new QTableWidget(2, 3, w);
        table->setHorizontalHeaderLabels({QStringLiteral("1st Claim Date"), QStringLiteral("Ready For EDI"), QStringLiteral("ID")});
        // 20 px is too narrow for the headings, so the window passes only if fitColumnsToHeadings
        // really widens the columns. The labels are set before it is called, since it needs them
        // to know the widths.
        for (int column = 0; column < 3; ++column) table->setColumnWidth(column, 20);
        qv::ui::fitColumnsToHeadings(table->horizontalHeader());
        auto* layout = new QVBoxLayout(w);
        layout->addWidget(table);
        w->resize(400, 200);
    });
    // Selecting a row turns the headings bold, the widest they are drawn. A column fitted only to
    // plain text would be cut from here on.
    table->selectRow(0);
    QApplication::processEvents();
    EXPECT_EQ(joined(qv::ui::auditWindow(window.get())).toStdString(), "");
}

TEST(AuditPasses, ADroppedListWideEnoughForItsLongestEntry) {
    auto window = shownWindow([](QWidget* w) {
        // The entries are the ones that fail at 200 px as CutEntryOfADroppedList; only the list's
        // width differs, so the width alone decides.
        sourceList(w, 400);
        w->resize(200, 100);
    });
    EXPECT_EQ(joined(qv::ui::auditWindow(window.get())).toStdString(), "");
}

TEST(AuditPasses, AWindowOfTitledGroupsInColumnsReadColumnByColumn) {
    auto window = shownWindow([](QWidget* w) {
        auto* row = new QHBoxLayout(w);
        QWidget* column = nullptr;
        for (const char* title : {"Patient", "Other insured", "Insured"}) {
            // A new column starts for the first group and again at "Insured". "Patient" and "Other
            // insured" thus stand one above the other on the left, and "Insured" alone on the
            // right. Tab goes from the bottom of the left column up to the top of the right one,
            // which must not count as a jump back.
            if (!column || qstrcmp(title, "Insured") == 0) {
                column = new QWidget(w);
                new QVBoxLayout(column);
                row->addWidget(column);
            }
            auto* group = new QGroupBox(QString::fromUtf8(title), column);
            column->layout()->addWidget(group);
            auto* form = new QFormLayout(group);
            form->addRow(QStringLiteral("Last name"), new QLineEdit(group));
            form->addRow(QStringLiteral("First name"), new QLineEdit(group));
            // The two radio buttons stand side by side in a plain widget, so the form holds a
            // nested row. Tab moves rightwards inside it and then down to the check box.
            auto* sex = new QWidget(group);
            auto* line = new QHBoxLayout(sex);
            line->addWidget(new QRadioButton(QStringLiteral("Male"), sex));
            line->addWidget(new QRadioButton(QStringLiteral("Female"), sex));
            form->addRow(QStringLiteral("Sex"), sex);
            form->addRow(new QCheckBox(QStringLiteral("Signature on file"), group));
        }
    });
    EXPECT_EQ(joined(qv::ui::auditWindow(window.get())), QString());
    // The same window is audited again at the smallest size its layouts allow, where captions and
    // fields have the least room.
    window->resize(window->minimumSizeHint());
    QApplication::processEvents();
    EXPECT_EQ(joined(qv::ui::auditWindow(window.get())), QString());
}

// A field made of an edit and a drop button drawn by its owner, that passes the focus to its edit:
// one control, like a combo box.
class DateField : public QWidget {
    Q_OBJECT
public:
    // The edit and the button fill the field without margins. The button carries neither text nor
    // icon, and the focus proxy sends any focus given to the field on to the edit, which is the
    // sign that the parts belong together.
    explicit DateField(QWidget* parent) : QWidget(parent) {
        auto* line = new QHBoxLayout(this);
        line->setContentsMargins(0, 0, 0, 0);
        auto* edit = new QLineEdit(this);
        line->addWidget(edit);
        line->addWidget(new QPushButton(this));
        setFocusProxy(edit);
    }
};

TEST(AuditPasses, AFieldWithADrawnDropButtonIsOneControl) {
    auto window = shownWindow([](QWidget* w) {
        auto* form = new QFormLayout(w);
        form->addRow(QStringLiteral("Date"), new DateField(w));
    });
    // The inner edit and button must bring no findings of their own, neither for the blank button
    // nor for the way they lie inside the field.
    EXPECT_EQ(joined(qv::ui::auditWindow(window.get())).toStdString(), "");
}

// Questions in a scrolled area, the last scrolled out below the buttons: Tab reads the area
// whole, then the buttons.
TEST(AuditPasses, TabThroughAScrolledAreaThenToTheButtonsBelowIt) {
    auto window = shownWindow([](QWidget* w) {
        auto* layout = new QVBoxLayout(w);
        // The widget is made without a parent because setWidget below hands it to the scroll area,
        // which owns it from then on.
        auto* questions = new QWidget;
        auto* rows = new QVBoxLayout(questions);
        // Thirty rows are far more than a window 200 px high can show, so the last ones lie lower
        // than the OK button by their coordinates. Going from them to OK would look like a jump
        // back up if the scrolled area were not read as a whole.
        for (int i = 1; i <= 30; ++i) rows->addWidget(new QCheckBox(QStringLiteral("Question %1").arg(i), questions));
        auto* scroll = new QScrollArea(w);
        scroll->setWidget(questions);
        scroll->setWidgetResizable(true);
        layout->addWidget(scroll);
        layout->addWidget(new QPushButton(QStringLiteral("OK"), w));
        w->resize(300, 200);
    });
    EXPECT_EQ(joined(qv::ui::auditWindow(window.get())).toStdString(), "");
}

// `identifier` is the answer expected of isBareIdentifier: true for a caption that reads as a name
// from the program, false for words a person would read.
struct CaptionCase {
    const char* caption;
    bool identifier;
};

class CaptionReads : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(CaptionReads, AsWordsOrAsAnIdentifier) {
    EXPECT_EQ(qv::ui::isBareIdentifier(QString::fromUtf8(GetParam().caption)), GetParam().identifier) << GetParam().caption;
}

// The pairs mark the borders of the rule. A colon at the end does not hide an identifier, but a
// space or a line break makes separate words, so "CoPay Amt:" and "F2\nNew Patient" pass in spite
// of their capitals and digits. Capitals alone ("EPSDT", "MI") pass, and so does the hyphen in
// "UB-92". A program's name is excepted only as a whole: "QvLink" passes and "QvLinkMain" does
// not.
INSTANTIATE_TEST_SUITE_P(
    Captions, CaptionReads,
    ::testing::Values(CaptionCase{"PatientSex", true}, CaptionCase{"PatientEmploymentStatus:", true},
                      CaptionCase{"Reserved10", true}, CaptionCase{"ins_type", true}, CaptionCase{"Sex", false},
                      CaptionCase{"Relationship to insured", false}, CaptionCase{"EPSDT", false},
                      CaptionCase{"UB-92", false}, CaptionCase{"&Print 1500", false}, CaptionCase{"CoPay Amt:", false},
                      CaptionCase{"MI", false}, CaptionCase{"F2\nNew Patient", false},
                      CaptionCase{"QvLink", false}, CaptionCase{"QvLinkMain", true}));

}  // namespace

#include "WindowAuditTest.moc"
