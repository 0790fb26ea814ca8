// The certificate form dialog over the rows of its form.
#include "quorvia/cmn/ui/CmnFormDlg.h"

#include "platform/ui/ControlId.h"
#include "platform/ui/QtText.h"
#include "platform/ui/RadioRow.h"
#include "quorvia/app/ProgramReports.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/base/TextHelpers.h"
#include "quorvia/controls/DateEdit.h"
#include "quorvia/controls/TypedDateField.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace {

using qv::ui::q;

const cmn::CmnFormDef& formDef(std::string_view code) {
    const cmn::CmnFormDef* form = cmn::FindFormDef(code);
    if (form == nullptr) throw std::invalid_argument("no certificate form " + std::string(code));
    return *form;
}

QButtonGroup* radioGroup(QWidget* owner, QLayout* layout, const std::vector<std::string>& captions,
                         const std::vector<int>& ids) {
    auto* group = new QButtonGroup(owner);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        auto* button = new QRadioButton(q(captions[i]), owner);
        qv::ui::setControlId(button, ids[i]);
        group->addButton(button, static_cast<int>(i));
        layout->addWidget(button);
    }
    qv::ui::makeRadioRow(group);
    return group;
}

// An exclusive group shows no choice only with its exclusivity off while the buttons clear.
void choose(QButtonGroup* group, int index) {
    if (QAbstractButton* button = group->button(index)) {
        button->setChecked(true);
        return;
    }
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons()) b->setChecked(false);
    group->setExclusive(true);
}

// A stored value longer than its edit allows is shown whole, so that OK can refuse it; once
// the user shortens it the edit takes no more than its limit again.
void showLimited(QLineEdit* edit, const std::string& text, int limit) {
    const QString value = q(text);
    if (limit > 0) edit->setMaxLength(std::max<int>(limit, value.size()));
    edit->setText(value);
}

// A caption ending in ':' names the edit it stands before: Alt and its letter go there.
void namesItsEdit(QLabel* caption, QWidget* edit) {
    if (caption != nullptr && caption->buddy() == nullptr && caption->text().endsWith(QLatin1Char(':'))) caption->setBuddy(edit);
}

// The questions top to bottom; a run of fields with row labels fills one table, its rows by label.
class QuestionRows {
public:
    explicit QuestionRows(QWidget* questions) : questions_(questions), rows_(new QVBoxLayout(questions)) {}

    QLabel* addText(const std::string& text) {
        auto* label = new QLabel(q(text), questions_);
        label->setWordWrap(true);
        rows_->addWidget(label);
        return label;
    }

    // The layout the field's controls go in, and the caption of its table row (none outside a table).
    std::pair<QHBoxLayout*, QLabel*> cellFor(const cmn::CmnField& field) {
        auto* cell = new QHBoxLayout;
        if (field.row.empty()) {
            table_ = nullptr;
            rows_->addLayout(cell);
            return {cell, nullptr};
        }
        if (table_ == nullptr) {
            table_ = new QGridLayout;
            rows_->addLayout(table_);
            tableRows_.clear();
        }
        auto found = std::find_if(tableRows_.begin(), tableRows_.end(),
                                  [&field](const TableRow& row) { return row.label == field.row; });
        if (found == tableRows_.end()) {
            tableRows_.push_back({field.row, 0, new QLabel(q(field.row), questions_)});
            found = tableRows_.end() - 1;
            table_->addWidget(found->caption, static_cast<int>(tableRows_.size()), 0);
        }
        const int column = ++found->cells;
        if (!field.column.empty() && table_->itemAtPosition(0, column) == nullptr)
            table_->addWidget(new QLabel(q(field.column), questions_), 0, column);
        table_->addLayout(cell, static_cast<int>(found - tableRows_.begin()) + 1, column);
        return {cell, found->caption};
    }

    void finish() { rows_->addStretch(1); }

private:
    struct TableRow {
        std::string label;
        int cells;   // filled so far
        QLabel* caption;
    };
    QWidget* questions_;
    QVBoxLayout* rows_;
    QGridLayout* table_ = nullptr;
    std::vector<TableRow> tableRows_;
};

// Keeps at each keystroke only what can still become a number the answer's element of the claim
// file carries.
class NumberValidator : public QValidator {
public:
    NumberValidator(const cmn::CmnNumber& number, QObject* parent) : QValidator(parent), number_(number) {}

    State validate(QString& input, int&) const override {
        const std::string text = input.toStdString();
        if (cmn::FitsNumber(number_, text)) return Acceptable;
        return cmn::MayBecomeNumber(number_, text) ? Intermediate : Invalid;
    }

private:
    cmn::CmnNumber number_;
};

// An Alt letter no caption of the dialog takes reaches the focused edit as a key press, which
// would type the letter into a date or a number; it is dropped instead.
class UntakenAltLetters : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            const Qt::KeyboardModifiers held = key->modifiers();
            // Ctrl with Alt is AltGr on some keyboards, which types characters of its own.
            if (held.testFlag(Qt::AltModifier) && !held.testFlag(Qt::ControlModifier) && !key->text().isEmpty()) return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The questions in a scrolled area that shows no focus of its own: Tab goes from the signed date
// straight to question 1. Whichever way the focus comes to an answer (Tab, a caption's letter, a
// refusal of OK), the answer is brought whole into view with its question's text where the area
// has room for both: Qt's own scrolling follows an edit's text cursor, leaves the edit's lower
// edge cut and the question above it out of sight.
class QuestionArea : public QScrollArea {
public:
    explicit QuestionArea(QWidget* parent) : QScrollArea(parent) {
        setFocusPolicy(Qt::NoFocus);
        setWidgetResizable(true);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { bringIntoView(now); });
    }

    // The text of the question the answer belongs to.
    void setQuestionText(const QWidget* answer, const QWidget* text) { questionTexts_[answer] = text; }

private:
    void bringIntoView(QWidget* answer) {
        if (answer == nullptr || widget() == nullptr || !widget()->isAncestorOf(answer)) return;
        const auto placed = [this](const QWidget* shown) {
            return QRect(shown->mapTo(widget(), QPoint()), shown->size());
        };
        const int around = answer->fontMetrics().height();
        QRect wanted = placed(answer);
        if (const auto text = questionTexts_.find(answer); text != questionTexts_.end()) {
            const QRect both = wanted.united(placed(text->second));
            if (both.height() + 2 * around <= viewport()->height()) wanted = both;
        }
        const QPoint centre = wanted.center();
        ensureVisible(centre.x(), centre.y(), wanted.width() / 2 + around, wanted.height() / 2 + around);
    }

    std::map<const QWidget*, const QWidget*> questionTexts_;
};

// The size at which the dialog shows its questions whole, without scrolling either way, kept
// within nine tenths of the screen: a question cut at the area's lower edge reads as if it were
// whole, and the clerk answers it unread.
QSize sizeShowingQuestions(const QDialog* dialog, const QScrollArea* scroll) {
    const QWidget* questions = scroll->widget();
    const QMargins margins = dialog->layout()->contentsMargins();
    const int around = margins.left() + margins.right() + 2 * scroll->frameWidth() +
                       dialog->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    const QSize whole = dialog->layout()->sizeHint();
    QSize room(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (const QScreen* screen = dialog->screen()) room = screen->availableGeometry().size() * 9 / 10;
    // The questions' own width where the screen has it, and never less than they need.
    const int width = std::max({std::min(std::max(whole.width(), questions->sizeHint().width() + around), room.width()),
                                questions->minimumSizeHint().width() + around, dialog->minimumSizeHint().width()});
    const int viewport = width - around;
    const int height = questions->hasHeightForWidth() ? questions->heightForWidth(viewport) : questions->sizeHint().height();
    const int total = whole.height() - scroll->sizeHint().height() + height + 2 * scroll->frameWidth();
    return {width, std::max(std::min(total, room.height()), dialog->minimumSizeHint().height())};
}

}  // namespace

// The line above the buttons that says what an edit takes when it refuses a keystroke, with a
// beep: the character is not typed, and the clerk is told why. It empties once the focus moves on
// to another field of the dialog, its own state only, so that it is safe while the dialog closes.
class CCmnFormDlg::RefusalLine : public QLabel {
public:
    explicit RefusalLine(QWidget* parent) : QLabel(parent) {
        setWordWrap(true);
        // The line keeps its room while empty: the questions do not move when it fills.
        setMinimumHeight(fontMetrics().height());
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (refusedIn_ && now != nullptr && now != refusedIn_ && now->window() == window()) {
                clear();
                refusedIn_ = nullptr;
            }
        });
    }

    void tell(QWidget* refusing, const std::string& takes) {
        QApplication::beep();
        setText(q(takes));
        refusedIn_ = refusing;
    }

private:
    QPointer<QWidget> refusedIn_;
};

CCmnFormDlg::CCmnFormDlg(std::string_view formCode, QWidget* parent) : QDialog(parent), form_(formDef(formCode)) {
    qv::ui::setControlId(this, form_.info->dialog);
    setWindowTitle(QString::fromUtf8(form_.info->caption));
    auto* layout = new QVBoxLayout(this);
    refusal_ = new RefusalLine(this);
    addCommonFields(layout);
    for (const std::string& note : form_.notes) layout->addWidget(new QLabel(q(note), this));
    addQuestions(layout);
    layout->addWidget(refusal_);
    addButtons(layout);
    dropUntakenAltLetters();
    showAnswers(cmn::NewAnswers(form_));
    resize(sizeShowingQuestions(this, scroll_));
}

// The common fields' captions take the fields' Alt letters; the questions' answers take none
// (a form has more of them than there are letters): Tab reaches each question, an arrow answers it.
void CCmnFormDlg::addCommonFields(QVBoxLayout* layout) {
    auto caption = [this](const char* text, QWidget* field) {
        auto* label = new QLabel(QString::fromUtf8(text), this);
        label->setBuddy(field);
        return label;
    };
    auto* common = new QGridLayout;
    layout->addLayout(common);
    auto* types = new QHBoxLayout;
    type_ = radioGroup(this, types, {"&Initial", "&Renewal", "Re&vised"},
                       {cmn::ids::Initial, cmn::ids::Renewal, cmn::ids::Revised});
    common->addLayout(types, 0, 0, 1, 2);
    need_ = answerEdit(form_.lengthLimit, cmn::LengthOfNeedNumber(form_), cmn::LengthOfNeedTakes(form_));
    qv::ui::setControlId(need_, cmn::ids::LengthOfNeed);
    common->addWidget(caption("&Length of Need (months):", need_), 0, 2);
    common->addWidget(need_, 0, 3);
    const std::pair<const char*, CDateEdit**> dates[] = {
        {"Initial Da&te:", &initial_}, {"Revised/Re&cert Date:", &revised_}, {"&Signed Date:", &signed_}};
    const int dateIds[] = {cmn::ids::InitialDate, cmn::ids::RevisedDate, cmn::ids::SignedDate};
    for (int i = 0; i < 3; ++i) {
        *dates[i].second = new CDateEdit(this);
        qv::ui::setControlId(*dates[i].second, dateIds[i]);
        common->addWidget(caption(dates[i].first, *dates[i].second), 1 + i, 0);
        common->addWidget(*dates[i].second, 1 + i, 1);
    }
    auto* onFile = new QHBoxLayout;
    onFile->addWidget(new QLabel(QStringLiteral("Signed Cert on File:"), this));
    onFile_ = radioGroup(this, onFile, {"Y", "N"}, {form_.info->onFileYes, form_.info->onFileNo});
    common->addLayout(onFile, 1, 2, 1, 2);
    // Tab reads the rows across: the on-file choice beside the initial date comes before the
    // dates below it.
    QWidget::setTabOrder(initial_, onFile_->button(0));
    QWidget::setTabOrder(onFile_->button(0), onFile_->button(1));
    QWidget::setTabOrder(onFile_->button(1), revised_);
}

void CCmnFormDlg::addQuestions(QVBoxLayout* layout) {
    auto* questions = new QWidget;
    auto* area = new QuestionArea(this);
    QuestionRows rows(questions);
    QLabel* questionText = nullptr;   // a question's later parts have no text of their own
    for (std::size_t i = 0; i < form_.fields.size(); ++i) {
        const cmn::CmnField& field = form_.fields[i];
        if (!field.banner.empty()) rows.addText(field.banner);
        QLabel* label = field.label.empty() ? nullptr : rows.addText(field.label);
        if (label != nullptr) questionText = label;
        const auto [cell, rowCaption] = rows.cellFor(field);
        QLabel* part = nullptr;
        if (!field.part.empty()) {
            part = new QLabel(q(field.part), questions);
            cell->addWidget(part);
        }
        if (field.kind == cmn::FieldKind::Choice) {
            groups_.push_back(radioGroup(questions, cell, field.captions, field.controls));
            edits_.push_back(nullptr);
            if (questionText != nullptr)
                for (QAbstractButton* answer : groups_.back()->buttons()) area->setQuestionText(answer, questionText);
        } else {
            QLineEdit* edit = field.kind == cmn::FieldKind::Date
                                  ? new CDateEdit(questions)
                                  : answerEdit(field.limit, field.number, cmn::AnswerTakes(form_, i));
            edit->setParent(questions);
            edit->setPlaceholderText(q(field.hint));
            qv::ui::setControlId(edit, field.controls[0]);
            cell->addWidget(edit);
            for (QLabel* caption : {part, rowCaption, label}) namesItsEdit(caption, edit);
            if (!field.unit.empty()) cell->addWidget(new QLabel(q(field.unit), questions));
            groups_.push_back(nullptr);
            edits_.push_back(edit);
            if (questionText != nullptr) area->setQuestionText(edit, questionText);
        }
        if (field.row.empty()) cell->addStretch(1);
    }
    rows.finish();
    area->setWidget(questions);
    layout->addWidget(area, 1);
    scroll_ = area;
}

void CCmnFormDlg::addButtons(QVBoxLayout* layout) {
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto* print = new QPushButton(QStringLiteral("&Print"), this);
    auto* remove = new QPushButton(QStringLiteral("&Delete"), this);
    ok->setDefault(true);
    qv::ui::setControlId(ok, 1);
    qv::ui::setControlId(cancel, 2);
    qv::ui::setControlId(print, cmn::ids::Print);
    qv::ui::setControlId(remove, cmn::ids::Delete);
    buttons->addStretch(1);
    for (QPushButton* button : {ok, cancel, print, remove}) buttons->addWidget(button);
    print->setVisible(form_.info->reportFile != nullptr);
    connect(ok, &QPushButton::clicked, this, &CCmnFormDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(print, &QPushButton::clicked, this, &CCmnFormDlg::OnPrint);
    connect(remove, &QPushButton::clicked, this, &CCmnFormDlg::OnDelete);
}

void CCmnFormDlg::dropUntakenAltLetters() {
    auto* filter = new UntakenAltLetters(this);
    for (QLineEdit* edit : findChildren<QLineEdit*>()) edit->installEventFilter(filter);
}

QLineEdit* CCmnFormDlg::answerEdit(int limit, const cmn::CmnNumber& number, const std::string& takes) {
    auto* edit = new QLineEdit(this);
    connect(edit, &QLineEdit::inputRejected, refusal_, [line = refusal_, edit, takes] { line->tell(edit, takes); });
    if (number.kind != cmn::NumberKind::None) {
        edit->setValidator(new NumberValidator(number, edit));
    } else {
        // Typing a character that would split a segment of the claim file is refused at once.
        static const QRegularExpression sendable(QStringLiteral("[^*~:\\x00-\\x1F\\x7F]*"));
        edit->setValidator(new QRegularExpressionValidator(sendable, edit));
    }
    if (limit > 0) {
        edit->setMaxLength(limit);
        connect(edit, &QLineEdit::textEdited, edit, [edit, limit](const QString& text) {
            if (text.size() <= limit) edit->setMaxLength(limit);
        });
    }
    return edit;
}

void CCmnFormDlg::OnInitDialog() {
    showAnswers(cmn::ParseCertificate(form_, m_strCMNText));
}

cmn::CmnAnswers CCmnFormDlg::readControls() const {
    cmn::CmnAnswers answers = cmn::NewAnswers(form_);
    answers.type = std::max(type_->checkedId(), 0);
    answers.onFile = std::max(onFile_->checkedId(), 0);
    answers.lengthOfNeed = need_->text().toStdString();
    answers.initialDate = initial_->text().toStdString();
    answers.revisedDate = revised_->text().toStdString();
    answers.signedDate = signed_->text().toStdString();
    for (std::size_t i = 0; i < form_.fields.size(); ++i) {
        if (groups_[i] != nullptr)
            answers.answers[i].index = groups_[i]->checkedId();
        else
            answers.answers[i].text = edits_[i]->text().toStdString();
    }
    return answers;
}

void CCmnFormDlg::showAnswers(const cmn::CmnAnswers& answers) {
    choose(type_, answers.type);
    choose(onFile_, answers.onFile);
    showLimited(need_, answers.lengthOfNeed, form_.lengthLimit);
    initial_->setText(q(answers.initialDate));
    revised_->setText(q(answers.revisedDate));
    signed_->setText(q(answers.signedDate));
    for (std::size_t i = 0; i < form_.fields.size(); ++i) {
        if (groups_[i] != nullptr)
            choose(groups_[i], answers.answers[i].index);
        else
            showLimited(edits_[i], answers.answers[i].text, form_.fields[i].limit);
    }
}

void CCmnFormDlg::showProblem(const cmn::CmnProblem& problem) {
    ProgramBox(problem.message);
    if (QWidget* control = qv::ui::findControl(this, problem.control)) {
        // The field named takes the focus the way the keyboard gives it, so that it shows the
        // focus also after a click on OK: an answer's button shows it only then.
        setAttribute(Qt::WA_KeyboardFocusChange);
        control->setFocus(Qt::OtherFocusReason);
    }
}

void CCmnFormDlg::accept() {
    // Enter in a date field is OK without leaving it: the date is completed as leaving would.
    for (CDateEdit* date : findChildren<CDateEdit*>()) {
        if (!qv::controls::completeTypedDate(*date)) {
            showProblem({TypedDateRefusal("date"), qv::ui::controlId(date)});
            date->selectAll();
            return;
        }
    }
    const cmn::CmnAnswers answers = readControls();
    if (const std::optional<cmn::CmnProblem> problem = cmn::CheckCertificate(form_, answers)) {
        showProblem(*problem);
        return;
    }
    m_strCMNText = cmn::BuildCertificate(form_, answers);
    QDialog::accept();
}

void CCmnFormDlg::OnDelete() {
    // The same exchange of values as OK runs first, so an over-long stored value stops it too.
    if (const std::optional<cmn::CmnProblem> problem = cmn::CheckLimits(form_, readControls())) {
        showProblem(*problem);
        return;
    }
    if (!ProgramConfirmDiscard(cmn::DeleteQuestion)) return;
    m_strCMNText.clear();
    QDialog::accept();
}

void CCmnFormDlg::OnPrint() {
    const cmn::CmnFormInfo& info = *form_.info;
    if (info.reportFile == nullptr) {
        ProgramBox(cmn::NotPrintable);
        return;
    }
    if (m_lClaimID == -1) return;
    qv::ReportRequest request;
    request.reportFile = Program().databaseFolder + info.reportFile;
    request.selection = cmn::PrintSelection(m_lClaimID);
    request.values = cmn::PrintValues(info, readControls());
    if (!qv::ShowReport(request)) ProgramBox(qv::kReportsNotAvailable);
}
