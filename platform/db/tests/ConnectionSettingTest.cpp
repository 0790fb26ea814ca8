// A setting changed for one piece of work is put back as it was, however the work ends.
#include "DbTestSupport.h"

#include "platform/db/ConnectionSetting.h"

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

}  // namespace
