// The pages' shared control rules, kept in one place so the patient screen looks and behaves alike.
#include "quorvia/mainview/PageFields.h"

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

}  // namespace pagefields

#include <QButtonGroup>

namespace pagefields {

void MakeToggleable(QButtonGroup* group) {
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

namespace pagefields {

void LabelledGrid::place(const QString& label, QWidget* control) {
    QWidget* owner = grid_->parentWidget();
    grid_->addWidget(new QLabel(label, owner), row_, column_ * 2);
    grid_->addWidget(control, row_, column_ * 2 + 1);
    if (++column_ == pairs_) {
        column_ = 0;
        ++row_;
    }
}

}  // namespace pagefields
