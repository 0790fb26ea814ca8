// The file layer under every connection, driven directly: pages read ahead never outlive a change
// of the file made under the same lock, which no lock change would otherwise catch.
#include "platform/db/SequentialReads.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>

namespace {

constexpr int PageBytes = 4096;

class SequentialReadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        sqlite3_vfs* layer = sqlite3_vfs_find(qv::detail::sequentialReadLayer());
        ASSERT_NE(layer, nullptr);
        storage_ = std::make_unique<char[]>(static_cast<std::size_t>(layer->szOsFile));
        file_ = reinterpret_cast<sqlite3_file*>(storage_.get());
        const std::string name = folder_.file("pages.db").string();
        const int flags = SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        ASSERT_EQ(layer->xOpen(layer, name.c_str(), file_, flags, nullptr), SQLITE_OK);
        char* words[3] = {nullptr, const_cast<char*>("qv_read_ahead"), const_cast<char*>("1")};
        ASSERT_EQ(file_->pMethods->xFileControl(file_, SQLITE_FCNTL_PRAGMA, words), SQLITE_OK);
        sqlite3_free(words[0]);
        for (int page = 0; page < 20; ++page) write(page, static_cast<char>('a' + page));
        // One lock for all that follows, taken as the engine does for a transaction's writes.
        ASSERT_EQ(file_->pMethods->xLock(file_, SQLITE_LOCK_SHARED), SQLITE_OK);
        ASSERT_EQ(file_->pMethods->xLock(file_, SQLITE_LOCK_EXCLUSIVE), SQLITE_OK);
        // Page 0, then page 1 right after it: pages 1 to 16 are read ahead in one block.
        for (int page : {0, 1}) EXPECT_EQ(read(page), std::string(1, static_cast<char>('a' + page)));
    }
    void TearDown() override {
        if (file_ == nullptr || file_->pMethods == nullptr) return;
        file_->pMethods->xUnlock(file_, SQLITE_LOCK_NONE);
        file_->pMethods->xClose(file_);
    }
    void write(int page, char letter) {
        const std::string bytes(PageBytes, letter);
        ASSERT_EQ(file_->pMethods->xWrite(file_, bytes.data(), PageBytes, sqlite3_int64{page} * PageBytes), SQLITE_OK);
    }
    // The letter a page was written with (every page is one letter throughout), or what went wrong.
    std::string read(int page) {
        std::string bytes(PageBytes, '\0');
        const int rc = file_->pMethods->xRead(file_, bytes.data(), PageBytes, sqlite3_int64{page} * PageBytes);
        if (rc != SQLITE_OK) return "read failed: " + std::to_string(rc);
        if (bytes.find_first_not_of(bytes[0]) != std::string::npos) return "mixed bytes";
        return bytes.substr(0, 1);
    }

    qv::test::TempFolder folder_;
    std::unique_ptr<char[]> storage_;
    sqlite3_file* file_ = nullptr;
};

TEST_F(SequentialReadsTest, AWriteReplacesThePagesReadAhead) {
    write(2, 'Z');
    EXPECT_EQ(read(2), "Z");
    EXPECT_EQ(read(3), "d");
}

TEST_F(SequentialReadsTest, ATruncationDropsThePagesReadAhead) {
    ASSERT_EQ(file_->pMethods->xTruncate(file_, 3 * PageBytes), SQLITE_OK);
    EXPECT_EQ(read(4), "read failed: " + std::to_string(SQLITE_IOERR_SHORT_READ));
}

}  // namespace
