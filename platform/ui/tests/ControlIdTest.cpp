/*
 * Tags a line edit one level down and a button directly under the dialog, then looks both up from
 * the dialog by number; a wrong type or unknown number gives nullptr, an untagged widget reads 0.
 */
#include "platform/ui/ControlId.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

TEST(ControlId, FindsNestedControlsByIdAndType) {
    QWidget dialog;
    auto* group = new QWidget(&dialog);
    auto* edit = new QLineEdit(group);
    auto* button = new QPushButton(&dialog);
    qv::ui::setControlId(edit, 1491);
    qv::ui::setControlId(button, 1);

    EXPECT_EQ(qv::ui::findControl<QLineEdit>(&dialog, 1491), edit);
    EXPECT_EQ(qv::ui::findControl(&dialog, 1), button);
    EXPECT_EQ(qv::ui::findControl<QLineEdit>(&dialog, 1), nullptr);   // wrong type
    EXPECT_EQ(qv::ui::findControl(&dialog, 7), nullptr);
    EXPECT_EQ(qv::ui::controlId(group), 0);
}
