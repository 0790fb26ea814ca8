// The libraries' test fixture: a current billing database, a message recorder whose answers
// and cancels a test scripts, and small helpers to write files and count rows.
#pragma once

#include "platform/testing/RecordingMessageService.h"
#include "quorvia/db/RecordsetBase.h"
#include "quorvia/db/tests/RecordsetTestSupport.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace librarytest {

class LibraryTest : public qvtest::BillingDatabaseTest {
protected:
    void SetUp() override {
        BillingDatabaseTest::SetUp();
        // Opened as the program opens the connection the code look-up scans through.
        db.close();
        db.open(path(), SharedDatabaseOptions());
        previous = qv::installMessageService(recorder);
    }
    void TearDown() override { qv::installMessageService(previous); }

    std::filesystem::path write(const std::string& name, const std::string& bytes) {
        const auto path = folder.file(name);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        return path;
    }
    std::int64_t rows(const std::string& sql) { return std::stoll(scalar("SELECT count(*) FROM " + sql)); }

    std::shared_ptr<qv::RecordingMessageService> recorder = std::make_shared<qv::RecordingMessageService>();
    std::shared_ptr<qv::MessageService> previous;
};

}  // namespace librarytest
