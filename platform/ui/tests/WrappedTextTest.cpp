// A window with a wrapped text keeps the text whole at its minimum size once asked to; without
// a wrapped text its minimum stays the layout's.
#include "platform/ui/WrappedText.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(WrappedText, AWindowAtItsMinimumSizeShowsEveryLine) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* text = new QLabel(QStringLiteral("This procedure will back up all your patient and claim data including your "
                                           "code libraries, autofill libraries, and any memorized claims you may have."),
                            &window);
    text->setWordWrap(true);
    layout->addWidget(text);
    layout->addWidget(new QLineEdit(&window));
    qv::ui::keepWrappedTextsWhole(&window);
    window.show();
    window.resize(window.minimumSize());
    QApplication::processEvents();
    EXPECT_GE(text->height(), text->heightForWidth(text->width()));
}

TEST(WrappedText, AWindowWithoutOneKeepsItsMinimum) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLineEdit(&window));
    window.setMinimumHeight(7);
    qv::ui::keepWrappedTextsWhole(&window);
    EXPECT_EQ(window.minimumHeight(), 7);
}

}  // namespace
