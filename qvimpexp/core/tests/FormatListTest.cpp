/*
 * Checks that format names come only from regular files with exactly the wanted extension, sorted
 * by name, and that a name is turned into a path only when it is in that list.
 */
#include "qvimpexp/core/FormatList.h"

#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatList, ListsOnlyTheExtensionsFilesInNameOrderAndRefusesOtherNames) {
    qv::test::TempFolder folder;
    for (const char* name : {"b.qvi", "A.qvi", "a b.qvi", "c.qve", "d.qvi.txt", "e.QVI"}) folder.write(name, "");
    std::filesystem::create_directory(folder / "dir.qvi");
    EXPECT_EQ(ListFormats(folder.path(), ".qvi"), (std::vector<std::string>{"A", "a b", "b"}));
    EXPECT_EQ(ListFormats(folder.path(), ".qve"), (std::vector<std::string>{"c"}));
    EXPECT_EQ(FormatFile(folder.path(), "a b", ".qvi"), folder / "a b.qvi");
    // "e" fails on the extension's case, "c" on its kind and "dir" for being a folder.
    for (const char* name : {"", "dir", "../a", "e", "c", "/etc/passwd"}) {
        EXPECT_FALSE(FormatFile(folder.path(), name, ".qvi")) << name;
    }
    EXPECT_TRUE(ListFormats(folder / "missing", ".qvi").empty());
}

}  // namespace
