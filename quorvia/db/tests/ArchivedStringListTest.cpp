/*
 * Checks how a stored list of archived strings is read back. The bytes, built with the helpers of
 * the test header, go into forEachArchivedString, which hands the texts to a callback as UTF-8 and
 * returns their count. A damaged list has to end in ArchivedTextError before the callback has run
 * at all.
 */
#include "quorvia/db/ArchivedText.h"
#include "quorvia/db/tests/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using qvtest::archived;
using qvtest::archivedList;
using qvtest::archivedWide;
using qvtest::Prefix;

std::vector<std::string> readStoredList(const std::string& bytes) {
    std::vector<std::string> strings;
    const std::size_t count = forEachArchivedString(bytes, [&](std::string&& text) { strings.push_back(std::move(text)); });
    EXPECT_EQ(count, strings.size());
    return strings;
}

TEST(ArchivedStringList, EveryLengthFormInOneList) {
    // 255 is the first length that needs more than one byte, since 0xFF announces a longer prefix.
    // The single byte 0xE9 and the wide U+00E9 both come out as the UTF-8 pair C3 A9.
    const std::string bytes = archivedList({archived("99213\tOffice visit"), archived(std::string(255, 'x')),
                                            archived("ab", Prefix::Sixteen), archived("abc", Prefix::ThirtyTwo),
                                            archivedWide(u"A\u00E9"), archived("caf\xE9"), archived("")});
    EXPECT_EQ(readStoredList(bytes), (std::vector<std::string>{"99213\tOffice visit", std::string(255, 'x'), "ab", "abc",
                                                     "A\xC3\xA9", "caf\xC3\xA9", ""}));
}

TEST(ArchivedStringList, CountInThirtyTwoBits) {
    EXPECT_EQ(readStoredList(archivedList({archived("a"), archived("b")}, true)), (std::vector<std::string>{"a", "b"}));
    // The s suffix keeps both zero bytes; a plain literal would end at the first one and give no
    // count at all.
    EXPECT_TRUE(readStoredList("\0\0"s).empty());
}

TEST(ArchivedStringList, DamagedListsHandOverNothing) {
    const std::string whole = archivedList({archived("first"), archived("second")});
    const std::string damaged[] = {
        ""s,                                          // no count
        "\x01"s,                                      // half a count
        "\xFF\xFF\x02\x00"s,                          // half a 32-bit count
        whole.substr(0, whole.size() - 1),            // the last string one byte short
        "\x03\x00"s + archived("a") + archived("b"),  // a third string missing
        "\xFF\xFF\xFF\xFF\xFF\xFF"s + archived("a"),  // four thousand million entries in three bytes
    };
    for (const std::string& bytes : damaged) {
        int handed = 0;
        // Several of these lists begin with intact strings, so a reader that handed texts over as
        // it went would already have counted "first" when it met the cut in "second".
        EXPECT_THROW(forEachArchivedString(bytes, [&](std::string&&) { ++handed; }), ArchivedTextError)
            << testing::PrintToString(bytes);
        EXPECT_EQ(handed, 0);
    }
}

}  // namespace
