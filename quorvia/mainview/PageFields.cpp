// The pages' shared control rules, kept in one place so the patient screen looks and behaves alike.
#include "quorvia/mainview/PageFields.h"

#include "platform/ui/RadioRow.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/db/FieldValue.h"
#include "quorvia/db/RecordsetBase.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <memory>

namespace {

const char* const SubPageProperty = "qvSubPage";

// The focused field alone is coloured: yellow while it takes typing, light grey when read-only.
const char* const FocusStyle =
    "QLineEdit:focus, QPlainTextEdit:focus { background-color: rgb(255, 255, 0); color: black; }"
    "QLineEdit[readOnly=\"true\"]:focus, QPlainTextEdit[readOnly=\"true\"]:focus "
    "{ background-color: rgb(224, 224, 224); color: black; }";

class SelectOnEntry : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
                // After the click that gave the focus has placed the cursor.
                QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
            }
        }
        return false;
    }
};

void walk(QWidget* parent, bool readOnly, std::initializer_list<const QWidget*> keep) {
    for (QObject* object : parent->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->property(SubPageProperty).toBool()) continue;
        bool kept = false;
        for (const QWidget* each : keep) kept = kept || each == child;
        if (!kept) {
            if (auto* edit = qobject_cast<QLineEdit*>(child)) {
                edit->setReadOnly(readOnly);
            } else if (auto* text = qobject_cast<QPlainTextEdit*>(child)) {
                text->setReadOnly(readOnly);
            } else if (qobject_cast<QComboBox*>(child) || qobject_cast<QAbstractButton*>(child)) {
                child->setEnabled(!readOnly);
                continue;
            }
        }
        walk(child, readOnly, keep);
    }
}

}  // namespace

namespace pagefields {

QString FieldText(const RecordsetBase& set, std::string_view column) {
    const FieldValue value = set.GetFieldValue(column);
    if (const auto* single = std::get_if<float>(&value)) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(*single));
        return QString::fromLatin1(text);
    }
    if (const auto* real = std::get_if<double>(&value)) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", *real);
        return QString::fromLatin1(text);
    }
    return QString::fromStdString(VariantValueToText(value));
}

void StoreText(RecordsetBase& set, std::string_view column, const QString& text) {
    if (text.isEmpty()) {
        set.SetFieldNull(column);
    } else {
        set.SetFieldValue(column, text.toStdString());
    }
}

void SetChildControlsReadOnly(QWidget* window, bool readOnly, std::initializer_list<const QWidget*> keep) {
    walk(window, readOnly, keep);
}

void MarkSubPage(QWidget* page) {
    page->setProperty(SubPageProperty, true);
}

void InstallFocusLook(QWidget* page) {
    page->setStyleSheet(QString::fromLatin1(FocusStyle));
    auto* filter = new SelectOnEntry(page);
    for (QLineEdit* edit : page->findChildren<QLineEdit*>()) edit->installEventFilter(filter);
}

bool MayDiscardTyping(bool modified) {
    return !modified || ProgramConfirmDiscard("Discard the changes to this patient?");
}

}  // namespace pagefields

#include <QButtonGroup>

namespace pagefields {

void MakeToggleable(QButtonGroup* group) {
    qv::ui::makeRadioRow(group);
    // Whether the button was checked is only known before the click has checked it.
    auto wasChecked = std::make_shared<bool>(false);
    QObject::connect(group, &QButtonGroup::buttonPressed, group,
                     [wasChecked](QAbstractButton* button) { *wasChecked = button->isChecked(); });
    QObject::connect(group, &QButtonGroup::buttonClicked, group, [group, wasChecked](QAbstractButton* button) {
        if (*wasChecked && group->id(button) != 0 && group->button(0)) group->button(0)->setChecked(true);
        *wasChecked = false;
    });
}

}  // namespace pagefields


#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

namespace pagefields {

void SetWidthInCharacters(QWidget* field, int chars) {
    // Short codes are letters ("MI", a state), longer fields mostly digits (ZIP, dates, phones).
    const QString sample(chars, chars <= 3 ? QLatin1Char('W') : QLatin1Char('0'));
    QStyleOptionFrame option;
    option.initFrom(field);
    const QSize text(field->fontMetrics().horizontalAdvance(sample) + 8, field->fontMetrics().height());
    int width = field->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, field).width();
    // A field with a button of its own (a date's drop-down) keeps the text room beside it.
    for (QWidget* child : field->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isHidden()) width += child->sizeHint().width();
    }
    field->setFixedWidth(width);
}

namespace {
// A caption shows while its control does (a field some settings hide takes its caption along).
class CaptionFollows : public QObject {
public:
    CaptionFollows(QWidget* control, QWidget* caption) : QObject(control), caption_(caption) {
        control->installEventFilter(this);
        caption_->setVisible(!control->isHidden());
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ShowToParent) caption_->show();
        if (event->type() == QEvent::HideToParent) caption_->hide();
        return false;
    }

private:
    QWidget* caption_;
};

// A control hidden on purpose (shown only in some states) stays hidden in its new place.
void moveInto(QWidget* control, QWidget* parent) {
    const bool hidden = control->isHidden() && control->testAttribute(Qt::WA_WState_ExplicitShowHide);
    control->setParent(parent);
    control->setVisible(!hidden);
}
}  // namespace

QGroupBox* BuildGroup(QWidget* parent, const FormGroup& group, const std::function<QWidget*(int)>& find,
                      std::vector<QWidget*>& tabOrder) {
    auto* box = new QGroupBox(QString::fromUtf8(group.title), parent);
    auto* grid = new QGridLayout(box);
    grid->setColumnStretch(1, 1);
    int row = 0;
    for (const FormRow& formRow : group.rows) {
        QLabel* rowCaption = nullptr;
        if (formRow.caption) {
            rowCaption = new QLabel(QString::fromUtf8(formRow.caption), box);
            grid->addWidget(rowCaption, row, 0);
        }
        auto* line = new QHBoxLayout;
        bool stretches = false;
        for (const FormCell& cell : formRow.cells) {
            QWidget* control = find(cell.id);
            if (!control) continue;
            moveInto(control, box);
            if (cell.caption) {
                auto* label = new QLabel(QString::fromUtf8(cell.caption), box);
                label->setBuddy(control);
                line->addWidget(label);
                new CaptionFollows(control, label);
            } else if (rowCaption && !cell.captionId) {
                rowCaption->setBuddy(control);
            }
            rowCaption = nullptr;
            if (QWidget* label = cell.captionId ? find(cell.captionId) : nullptr) {
                moveInto(label, box);
                line->addWidget(label);
            }
            if (cell.chars > 0) SetWidthInCharacters(control, cell.chars);
            // Buttons and check boxes keep their own width; fields take the room of the row.
            const bool stretch = cell.chars == 0 && !qobject_cast<QAbstractButton*>(control);
            line->addWidget(control, stretch ? 1 : 0);
            stretches = stretches || stretch;
            tabOrder.push_back(control);
        }
        if (!stretches) line->addStretch(1);
        grid->addLayout(line, row, formRow.caption ? 1 : 0, 1, formRow.caption ? 1 : 2);
        ++row;
    }
    return box;
}

void ChainTabOrder(const std::vector<QWidget*>& widgets) {
    // A widget that takes no focus itself (a row of radio buttons, a calendar) stands for the
    // widgets inside it that do; Qt ignores a link to a widget without focus.
    std::vector<QWidget*> stops;
    for (QWidget* widget : widgets) {
        if (widget->focusPolicy() != Qt::NoFocus) {
            stops.push_back(widget);
            continue;
        }
        for (QWidget* inner : widget->findChildren<QWidget*>()) {
            if (inner->focusPolicy() != Qt::NoFocus && !inner->focusProxy()) stops.push_back(inner);
        }
    }
    for (std::size_t i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
}

QWidget* NewColumn(QWidget* parent) {
    auto* column = new QWidget(parent);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    return column;
}

}  // namespace pagefields
