// Test helper for the claim page's windows: a billing database with patient 9, the data-entry
// options at their defaults, security off, the database folder set and a message recorder the
// tests answer into. A test that needs other values for the patient gives its own row.
#pragma once

#include "platform/testing/RecordingMessageService.h"
#include "quorvia/base/DataEntryOptions.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/base/UserSecurity.h"
#include "quorvia/db/tests/RecordsetTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace claimswindowtest {

class ClaimWindowTest : public qvtest::BillingDatabaseTest {
protected:
    void SetUp() override {
        BillingDatabaseTest::SetUp();
        previous_ = qv::installMessageService(recorder);
        DataEntryOptions::Set(DataEntryOptionValues{});
        UserSecurity().bSecurityEnabled = false;
        Program().currentContract.clear();
        Program().databaseFolder = folder.path().string() + "/";
        addPatient();
    }
    void TearDown() override {
        qv::installMessageService(previous_);
        UserSecurity().bSecurityEnabled = true;
        DataEntryOptions::Set(DataEntryOptionValues{});
        Program().databaseFolder.clear();
    }
    virtual void addPatient() {
        db.execute(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "PatientFirstName", "ContractID", )"
                   R"("PrimaryPayerFKey") VALUES (9, 'Doe', 'Jo', 0, 0))");
    }
    // The texts shown so far, in order.
    std::vector<std::string> texts() const {
        std::vector<std::string> all;
        for (const qv::Message& m : recorder->shown()) all.push_back(m.text);
        return all;
    }

    std::shared_ptr<qv::RecordingMessageService> recorder = std::make_shared<qv::RecordingMessageService>();

private:
    std::shared_ptr<qv::MessageService> previous_;
};

}  // namespace claimswindowtest
