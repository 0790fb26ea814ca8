// A setting changed for one piece of work is put back as it was, however the work ends.
#include "DbTestSupport.h"

#include "platform/db/ConnectionSetting.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class ConnectionSettingTest : public qvtest::DatabaseTest {
protected:
    std::string setting(const std::string& name) {
        auto read = db.prepare("PRAGMA " + name);
        return read.step() ? std::to_string(read.getInt64(0)) : std::string();
    }
};

TEST_F(ConnectionSettingTest, TheSettingHoldsWhileTheScopeLastsAndIsPutBackAfter) {
    db.execute("PRAGMA cache_size = -3000");
    {
        const qv::ConnectionSetting cache(db, "cache_size", "-65536");
        EXPECT_EQ(setting("cache_size"), "-65536");
    }
    EXPECT_EQ(setting("cache_size"), "-3000");
    EXPECT_THROW(
        {
            const qv::ConnectionSetting cache(db, "cache_size", "-8000");
            throw std::runtime_error("the work fails");
        },
        std::runtime_error);
    EXPECT_EQ(setting("cache_size"), "-3000");
}

// secure_delete reads 2 for "fast" but the number 2 would set it on.
TEST_F(ConnectionSettingTest, SecureDeleteComesBackAsItWasFromEitherState) {
    for (const char* before : {"ON", "OFF", "FAST"}) {
        db.execute(std::string("PRAGMA secure_delete = ") + before);
        const std::string read = setting("secure_delete");
        {
            const qv::ConnectionSetting fast = qv::ConnectionSetting::fastSecureDelete(db);
            EXPECT_EQ(setting("secure_delete"), "2") << before;
            const qv::ConnectionSetting off(db, "secure_delete", "OFF");
            EXPECT_EQ(setting("secure_delete"), "0") << before;
        }
        EXPECT_EQ(setting("secure_delete"), read) << before;
    }
}

// Inside a transaction the temporary store changes only while the connection has no temporary
// table open; where it cannot, the work goes on with the setting as it was.
TEST_F(ConnectionSettingTest, SortingThroughAFileIsTakenWhereTheConnectionAllowsIt) {
    const std::string before = setting("temp_store");
    ASSERT_NE(before, "1");
    {
        qv::Transaction transaction(db);
        {
            const std::optional<qv::ConnectionSetting> sort = qv::ConnectionSetting::sortThroughFile(db);
            EXPECT_TRUE(sort.has_value());
            EXPECT_EQ(setting("temp_store"), "1");
        }
        EXPECT_EQ(setting("temp_store"), before);
    }
    db.execute("CREATE TEMP TABLE kept (x)");
    qv::Transaction transaction(db);
    EXPECT_FALSE(qv::ConnectionSetting::sortThroughFile(db).has_value());
    EXPECT_EQ(setting("temp_store"), before);
    db.execute("INSERT INTO kept VALUES (1)");
    transaction.commit();
    auto kept = db.prepare("SELECT count(*) FROM kept");
    ASSERT_TRUE(kept.step());
    EXPECT_EQ(kept.getInt64(0), 1);
}

}  // namespace
