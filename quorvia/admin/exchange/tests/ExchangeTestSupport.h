// The exchange tests' fixture: a current billing database in a private folder (which stands
// for the database folder), the message recorder, and helpers to add patients and read files.
#pragma once

#include "platform/testing/RecordingMessageService.h"
#include "quorvia/db/tests/RecordsetTestSupport.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace exchangetest {

class ExchangeTest : public qvtest::BillingDatabaseTest {
protected:
    void SetUp() override {
        BillingDatabaseTest::SetUp();
        previous = qv::installMessageService(recorder);
    }
    void TearDown() override { qv::installMessageService(previous); }

    std::filesystem::path write(const std::string& name, const std::string& bytes) {
        const auto path = folder.file(name);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        return path;
    }
    static std::string readBytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // A patient row with the given names (and values bound as given); its PatientID.
    std::int64_t addPatient(const std::string& last, const std::string& first, const std::string& extraColumns = {},
                            const std::string& extraValues = {}) {
        std::string sql = R"(INSERT INTO "Patient Table" ("PatientLastName", "PatientFirstName", "Active", "ContractID")" +
                          extraColumns + ") VALUES (?1, ?2, 1, 1" + extraValues + ")";
        qv::Statement insert = db.prepare(sql);
        insert.bind(1, last).bind(2, first);
        insert.exec();
        return db.lastInsertId();
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> all;
        for (const auto& message : recorder->shown()) all.push_back(message.text);
        return all;
    }

    std::shared_ptr<qv::RecordingMessageService> recorder = std::make_shared<qv::RecordingMessageService>();
    std::shared_ptr<qv::MessageService> previous;
};

}  // namespace exchangetest
