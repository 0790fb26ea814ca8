// Shared by the tests of the option pages and the library and template dialogs: a private
// profile, a fresh billing database as the shared connection, the current group 0, a message
// service that answers from a script, and helpers that drive controls by their ids.
#pragma once

#include "AdminTestDatabase.h"
#include "platform/settings/tests/SettingsSandbox.h"
#include "platform/testing/RecordingMessageService.h"
#include "platform/ui/ControlId.h"
#include "quorvia/base/DataEntryOptions.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/db/RecordsetBase.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = Program();
        savedOptions = DataEntryOptions::Current();
        previous = qv::installMessageService(user);
        SharedDatabase().open(file.path());
        Program().currentContract = "0";
        Program().databasePath = file.path().string();
    }
    void TearDown() override {
        SharedDatabase().close();
        qv::installMessageService(previous);
        DataEntryOptions::Set(savedOptions);
        Program() = saved;
    }

    static void click(QWidget* window, int id) {
        auto* button = qv::ui::findControl<QAbstractButton>(window, id);
        ASSERT_NE(button, nullptr) << "control " << id;
        button->click();
    }
    static void type(QWidget* window, int id, const QString& text) {
        auto* edit = qv::ui::findControl<QLineEdit>(window, id);
        ASSERT_NE(edit, nullptr) << "control " << id;
        edit->setText(text);
    }
    static QString textOf(QWidget* window, int id) {
        auto* edit = qv::ui::findControl<QLineEdit>(window, id);
        return edit != nullptr ? edit->text() : QStringLiteral("<no control>");
    }
    static bool isChecked(QWidget* window, int id) {
        auto* button = qv::ui::findControl<QAbstractButton>(window, id);
        EXPECT_NE(button, nullptr) << "control " << id;
        return button != nullptr && button->isChecked();
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> result;
        for (const qv::Message& message : user->shown()) result.push_back(message.text);
        return result;
    }
    // The first column of the first row, as text ("" for NULL or no row).
    std::string scalar(const std::string& sql) {
        qv::Statement query = SharedDatabase().prepare("SELECT CAST((" + sql + ") AS TEXT)");
        return query.step() ? query.getText(0) : std::string();
    }

    qv::test::SettingsSandbox sandbox;
    std::shared_ptr<qv::RecordingMessageService> user = std::make_shared<qv::RecordingMessageService>();
    std::shared_ptr<qv::MessageService> previous;
    AdminTestDatabase file;
    ProgramState saved;
    DataEntryOptionValues savedOptions;
};
