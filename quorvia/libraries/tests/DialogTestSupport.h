// The library dialogs' test fixture: a current billing database open as the program's shared
// connection, the group and options of a fresh start, and a message recorder to script.
#pragma once

#include "platform/testing/RecordingMessageService.h"
#include "platform/ui/ControlId.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/db/RecordsetBase.h"
#include "quorvia/db/tests/RecordsetTestSupport.h"
#include "quorvia/libraries/LibraryList.h"

#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <string>
#include <vector>

namespace dialogtest {

// Each test gets its own recorder, and the recorder stays installed for as long as the shared
// database is open.
class DialogTest : public qvtest::BillingDatabaseTest {
protected:
    // The state is reset before the path and contract are set, since a later reset would wipe them
    // again. The recorder goes in before the open, so a message raised by opening is recorded too.
    void SetUp() override {
        BillingDatabaseTest::SetUp();
        Program() = ProgramState{};
        SetDatabasePathInMemory(path().string());
        Program().currentContract = "0";
        previous = qv::installMessageService(recorder);
        SharedDatabase().open(path(), SharedDatabaseOptions());
    }
    void TearDown() override {
        SharedDatabase().close();
        qv::installMessageService(previous);
        Program() = ProgramState{};
    }
    // A missing control fails the test with its number and yields null. ASSERT cannot stand here
    // because the function returns a value.
    template <typename T = QWidget>
    static T* control(const QWidget* dialog, int id) {
        T* found = qv::ui::findControl<T>(dialog, id);
        EXPECT_NE(found, nullptr) << "control " << id;
        return found;
    }
    static void click(const QWidget* dialog, int id) { control<QPushButton>(dialog, id)->click(); }
    // setText alone does not emit textEdited, so the signal is sent by hand, as typing would.
    static void type(const QWidget* dialog, int id, const QString& text) {
        auto* edit = control<QLineEdit>(dialog, id);
        edit->setText(text);
        emit edit->textEdited(text);
    }
    static std::vector<std::string> column(const LibraryList* list, int col) {
        std::vector<std::string> texts;
        for (int row = 0; row < list->RowCount(); ++row) texts.push_back(list->Text(row, col).toStdString());
        return texts;
    }
    // Empty when nothing was shown, so back() is not called on an empty list.
    std::string lastMessage() const {
        const auto all = recorder->shown();
        return all.empty() ? std::string() : all.back().text;
    }

    std::shared_ptr<qv::RecordingMessageService> recorder = std::make_shared<qv::RecordingMessageService>();
    std::shared_ptr<qv::MessageService> previous;
};

}  // namespace dialogtest
