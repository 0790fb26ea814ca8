// Test helper: a billing database with one patient, a claim page engine on it, the data-entry
// options at their defaults and a message recorder the test scripts answers into.
#pragma once

#include "platform/testing/RecordingMessageService.h"
#include "quorvia/base/DataEntryOptions.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/base/UserSecurity.h"
#include "quorvia/claims/engine/ClaimControls.h"
#include "quorvia/claims/engine/ClaimEntry.h"
#include "quorvia/db/MarkClaimPaid.h"
#include "quorvia/db/RecordsetBase.h"
#include "quorvia/db/tests/RecordsetTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace claimstest {

// Gives each test its own claim page engine on a fresh unsaved claim for one patient, and replaces
// the message boxes with a recorder. Options, security and the message service are shared by the
// whole process, so SetUp() puts them in a known state and TearDown() sets them back for the next
// test. A test changes options, adds library codes and queues answers first, then calls the engine
// and reads cells, fields and texts.
class ClaimEntryTest : public qvtest::BillingDatabaseTest {
protected:
    // Must stay equal to the PatientID written out in the INSERT of SetUp().
    static constexpr long Patient = 9;

    void SetUp() override {
        BillingDatabaseTest::SetUp();
        // Installed before the engine exists, so messages from loading the claim are recorded too.
        previous_ = qv::installMessageService(recorder);
        DataEntryOptions::Set(DataEntryOptionValues{});
        Program().currentContract.clear();
        UserSecurity().bSecurityEnabled = false;
        // The doubled quote is SQL for O'Brien. Contract 0 and library Main match the rows
        // libraryCode() writes.
        db.execute(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "PatientFirstName", "ContractID", )"
                   R"("PrimaryPayerFKey", "CodeLibraryName") VALUES (9, 'O''Brien', 'Ann', 0, 4, 'Main'))");
        entry = std::make_unique<claims::ClaimEntry>(db);
        entry->providerIdColumns = false;
        entry->ResetForNewClaim();
        // -1 stands for a claim not yet saved. A failure here is fatal, and GoogleTest then skips
        // the test body.
        ASSERT_TRUE(entry->LoadClaim(Patient, -1, true));
    }
    void TearDown() override {
        // The engine goes first, while the recorder is still installed.
        entry.reset();
        qv::installMessageService(previous_);
        DataEntryOptions::Set(DataEntryOptionValues{});
        UserSecurity().bSecurityEnabled = true;
    }

    // Changes a copy of the current values, so options set earlier in the same test stay set.
    void options(const std::function<void(DataEntryOptionValues&)>& change) {
        DataEntryOptionValues values = DataEntryOptions::Current();
        change(values);
        DataEntryOptions::Set(values);
    }
    // Amounts are text such as "7.50". A plain code is passed as its own product code.
    void libraryCode(const char* code, const char* product, const char* charge, const char* allowed = "0",
                     const char* adjust = "0", const char* ndc = nullptr, int cmn = 0, int coPay = 0) {
        db.prepare(R"(INSERT INTO "Procedure Code Library" ("ProcCode", "ProcProductCode", "ProcLibraryName", )"
                   R"("ProcContractID", "ProcCharge", "ProcAllowed", "ProcAdjust", "ProcNDCCode", "ProcCMNReq", )"
                   R"("ProcCoPayReq") VALUES (?1, ?2, 'Main', 0, ?3, ?4, ?5, ?6, ?7, ?8))")
            .bind(1, code)
            .bind(2, product)
            .bind(3, qv::parseCurrency(charge))
            .bind(4, qv::parseCurrency(allowed))
            .bind(5, qv::parseCurrency(adjust))
            .bind(6, ndc)
            .bind(7, cmn)
            .bind(8, coPay)
            .exec();
    }
    // The texts shown so far, in order.
    std::vector<std::string> texts() const {
        std::vector<std::string> all;
        for (const qv::Message& message : recorder->shown()) all.push_back(message.text);
        return all;
    }
    // Must be queued before the call that asks.
    void answer(qv::MessageAnswer a) { recorder->queueAnswer(a); }
    std::string cell(int row, int column) const { return entry->lines.cell(row, column); }
    std::string other(int line, int column) const { return entry->lines.other(line, column); }

    std::shared_ptr<qv::RecordingMessageService> recorder = std::make_shared<qv::RecordingMessageService>();
    std::unique_ptr<claims::ClaimEntry> entry;

private:
    std::shared_ptr<qv::MessageService> previous_;
};

}  // namespace claimstest
