// The start-up integrity check: finds damage, and leaves the column rules in force afterwards.
#include "platform/db/DatabaseRepair.h"
#include "platform/db/SchemaEditor.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/tests/DbTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using qvtest::DatabaseTest;

class IntegrityCheck : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        db.execute(R"(CREATE TABLE "Names" ("ID" INTEGER PRIMARY KEY, "Name" TEXT CHECK (length("Name") <= 5)))");
        qv::Transaction rows(db);
        auto insert = db.prepare(R"(INSERT INTO "Names" ("Name") VALUES (?1))");
        for (int i = 0; i < 400; ++i) insert.bind(1, std::string("n") + std::to_string(i % 100)).exec();
        rows.commit();
    }
};

TEST_F(IntegrityCheck, ASoundFilePassesAndItsRulesStillHoldAfterwards) {
    EXPECT_NO_THROW(qv::checkIntegrity(db));
    EXPECT_NE(qvtest::errorCode([&] {
                  db.prepare(R"(INSERT INTO "Names" ("Name") VALUES (?1))").bind(1, std::string("too long")).exec();
              }),
              0);
}

TEST_F(IntegrityCheck, AScribbledTablePageIsDamage) {
    db.close();
    // Page 3 holds the table's rows (page 1 is the schema, page 2 the first table's root).
    const std::string garbage(4096, '\x5a');
    qvtest::writeBytes(path(), 2 * 4096, garbage);
    qv::OpenOptions options;
    db.open(path(), options);
    EXPECT_EQ(qvtest::errorCode([&] { qv::checkIntegrity(db); }), qv::DbError::UnrecognizedFormat);
}

}  // namespace
