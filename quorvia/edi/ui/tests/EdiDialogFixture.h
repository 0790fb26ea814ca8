// The export dialogs' test fixture: a billing database shared as the program shares it, the
// program's state pointing at it, and a message recorder whose answers a test scripts.
#pragma once

#include "quorvia/db/tests/RecordsetTestSupport.h"

#include "platform/testing/RecordingMessageService.h"
#include "platform/ui/ControlId.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/base/UserSecurity.h"
#include "quorvia/db/RecordsetBase.h"

#include <QAbstractButton>

namespace editest {

// Puts the program's global state into a known condition before each test and clears it
// afterwards, so tests cannot affect one another. The base class makes the database, the shared
// connection opens the same file, and messages go to the recorder until TearDown reinstalls the
// earlier service.
class EdiDialogTest : public qvtest::BillingDatabaseTest {
protected:
    void SetUp() override {
        BillingDatabaseTest::SetUp();
        Program() = ProgramState{};
        SetDatabasePathInMemory(path().string());
        Program().currentContract = "0";
        UserSecurity() = CUserSecurity{};
        // Security is off by default; a test about rights turns it on before it makes its dialog.
        UserSecurity().bSecurityEnabled = false;
        previousMessages = qv::installMessageService(recorder);
        SharedDatabase().open(path());
    }
    void TearDown() override {
        SharedDatabase().close();
        qv::installMessageService(previousMessages);
        Program() = ProgramState{};
        UserSecurity() = CUserSecurity{};
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> all;
        for (const qv::Message& m : recorder->shown()) all.push_back(m.text);
        return all;
    }
    template <class T = QAbstractButton>
    static T* control(const QWidget* dialog, int id) {
        T* found = qv::ui::findControl<T>(dialog, id);
        // EXPECT, because ASSERT cannot be used in a function that returns a value; the failure
        // names the missing id.
        EXPECT_NE(found, nullptr) << "control " << id;
        return found;
    }

    std::shared_ptr<qv::RecordingMessageService> recorder = std::make_shared<qv::RecordingMessageService>();
    std::shared_ptr<qv::MessageService> previousMessages;
};

}  // namespace editest
