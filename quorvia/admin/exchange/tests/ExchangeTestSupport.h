// The exchange tests' fixture: the libraries' fixture (a current billing database in a private
// folder, which stands for the database folder, and the message recorder) with patients to add.
#pragma once

#include "quorvia/libraries/io/tests/LibraryTestSupport.h"

#include <string>
#include <vector>

namespace exchangetest {

class ExchangeTest : public librarytest::LibraryTest {
protected:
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
};

}  // namespace exchangetest
