// Tests of CMRU: the recent-file list as the analyzer keeps it, in its own key of the current
// user's settings, and the list box it refills.
#include "shared/MRU.h"

#include "platform/settings/SettingsStore.h"
#include "platform/settings/tests/SettingsSandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using qv::SettingsRoot;
using qv::SettingsStore;
using qv::SettingsValue;
using qv::test::SettingsSandbox;

const std::string kKey = "SOFTWARE\\Orvel Consulting\\Ediscope\\MRU Entries";

class RecordingListBox : public CMRU::ListBox {
public:
    void Clear() override {
        lines.clear();
        ++clears;
    }
    void AddItem(const std::string& text) override { lines.push_back(text); }

    std::vector<std::string> lines{"stale line"};
    int clears = 0;
};

class MenuStub : public CMRU::MenuEntry {};

class MRUTest : public ::testing::Test {
protected:
    MRUTest() {
        // The analyzer's list, as its start-up sets it.
        mru.RootKey(kLocalMachineRootKey);
        mru.RegistryPath("SOFTWARE\\Orvel Consulting\\Ediscope");
        mru.SubKey("MRU Entries");
        mru.Prefix("MRU");
        mru.TagPrefix("MRUTag");
        mru.MaxMRUItems(20);
        mru.ListBoxObject(listBox);
    }

    // Stores the files at positions 1, 2, ... with the tags "tag:<file>"; "" leaves a gap.
    void store(const std::vector<std::string>& files) const {
        for (std::size_t i = 0; i < files.size(); ++i) {
            const std::string n = std::to_string(i + 1);
            user.write(kKey, "MRU" + n, files[i]);
            user.write(kKey, "MRUTag" + n, files[i].empty() ? "" : "tag:" + files[i]);
        }
    }
    std::optional<SettingsValue> value(const std::string& name) const { return user.read(kKey, name); }
    std::string text(const std::string& name) const {
        const auto stored = value(name);
        return stored ? std::get<std::string>(*stored) : "<missing>";
    }
    // The files at positions 1 to count, "" for a gap, "<missing>" for no value.
    std::vector<std::string> files(int count) const {
        std::vector<std::string> result;
        for (int i = 1; i <= count; ++i) result.push_back(text("MRU" + std::to_string(i)));
        return result;
    }

    SettingsSandbox sandbox;
    SettingsStore user{SettingsRoot::CurrentUser};
    std::shared_ptr<RecordingListBox> listBox = std::make_shared<RecordingListBox>();
    CMRU mru;
};

TEST(MRUNewObject, HasTheInitialProperties) {
    SettingsSandbox sandbox;
    CMRU fresh;
    EXPECT_EQ(fresh.RootKey(), kLocalMachineRootKey);
    EXPECT_EQ(fresh.RegistryPath(), "SOFTWARE\\qv_shared_tests");  // the program's name
    EXPECT_EQ(fresh.SubKey(), "");
    EXPECT_EQ(fresh.Prefix(), "MRU");
    EXPECT_EQ(fresh.TagPrefix(), "MRUTAG");
    EXPECT_EQ(fresh.MaxMRUItems(), 4);
    EXPECT_EQ(fresh.ListBoxObject(), nullptr);
    for (std::int16_t i = 1; i <= 4; ++i) {
        EXPECT_EQ(fresh.MenuItem(i), nullptr);
    }
    EXPECT_TRUE(sandbox.shownMessages().empty());
}

TEST_F(MRUTest, FirstFileTakesPositionOneWithAnEmptyTagInTheUsersSettings) {
    mru.SetMRUList("/home/ann/remit.835", "");
    EXPECT_EQ(text("MRU1"), "/home/ann/remit.835");
    EXPECT_EQ(text("MRUTag1"), "");
    EXPECT_FALSE(value("MRU2").has_value());
    EXPECT_EQ(listBox->lines, std::vector<std::string>{"/home/ann/remit.835"});
    // Kept per user although the root names the machine: nothing goes to the machine folder.
    EXPECT_FALSE(std::filesystem::exists(sandbox.machineFile()));
    EXPECT_TRUE(sandbox.shownMessages().empty());
}

TEST_F(MRUTest, BothRegistryRootsShareTheUsersList) {
    mru.SetMRUList("/a.835", "");
    mru.RootKey(kCurrentUserRootKey);
    mru.SetMRUList("/b.835", "");
    EXPECT_EQ(files(2), (std::vector<std::string>{"/b.835", "/a.835"}));
}

TEST_F(MRUTest, AListedFileMovesToTheTopWithItsNewTag) {
    store({"/a", "/b", "/c", "/d", "/e"});
    mru.SetMRUList("/c", "new tag");
    EXPECT_EQ(files(6), (std::vector<std::string>{"/c", "/a", "/b", "/d", "/e", "<missing>"}));
    EXPECT_EQ(text("MRUTag1"), "new tag");
    EXPECT_EQ(text("MRUTag2"), "tag:/a");
    EXPECT_EQ(text("MRUTag3"), "tag:/b");
    EXPECT_EQ(text("MRUTag4"), "tag:/d");
    EXPECT_EQ(listBox->lines, (std::vector<std::string>{"/c", "/a", "/b", "/d", "/e"}));
}

TEST_F(MRUTest, NamesThatDifferOnlyInLetterCaseAreDifferentFiles) {
    store({"/d/A.835"});
    mru.SetMRUList("/d/a.835", "");
    EXPECT_EQ(files(2), (std::vector<std::string>{"/d/a.835", "/d/A.835"}));
}

TEST_F(MRUTest, ANewFileOnAFullListPushesTheLastOneOff) {
    std::vector<std::string> full;
    for (int i = 1; i <= 20; ++i) full.push_back("/f" + std::to_string(i));
    store(full);
    mru.SetMRUList("/new", "");
    std::vector<std::string> expected{"/new"};
    for (int i = 1; i <= 19; ++i) expected.push_back("/f" + std::to_string(i));
    EXPECT_EQ(files(20), expected);
    EXPECT_FALSE(value("MRU21").has_value());
    EXPECT_EQ(text("MRUTag20"), "tag:/f19");
    EXPECT_EQ(listBox->lines, expected);
}

TEST_F(MRUTest, GapsAreClosedUpAndNoFileIsLeftListedTwice) {
    store({"/a", "", "/b", "", "/c"});
    mru.SetMRUList("/b", "");
    // Position 4 held a gap and position 5 a file now listed above: both end up empty.
    EXPECT_EQ(files(6), (std::vector<std::string>{"/b", "/a", "/c", "", "", "<missing>"}));
    EXPECT_EQ(text("MRUTag5"), "");
    EXPECT_EQ(listBox->lines, (std::vector<std::string>{"/b", "/a", "/c"}));
}

TEST_F(MRUTest, AnEmptyFileNameEmptiesEveryPositionAndTheListBox) {
    store({"/a", "/b"});
    mru.SetMRUList("", "ignored");
    for (int i = 1; i <= 20; ++i) {
        const std::string n = std::to_string(i);
        EXPECT_EQ(text("MRU" + n), "") << n;
        EXPECT_EQ(text("MRUTag" + n), "") << n;
    }
    EXPECT_TRUE(listBox->lines.empty());
    EXPECT_EQ(listBox->clears, 1);
}

TEST_F(MRUTest, WithoutAListBoxTheStoreIsStillUpdated) {
    mru.ListBoxObject(nullptr);
    mru.SetMRUList("/a", "");
    mru.GetMRUList();
    EXPECT_EQ(text("MRU1"), "/a");
    EXPECT_EQ(listBox->clears, 0);
    EXPECT_TRUE(sandbox.shownMessages().empty());
}

TEST_F(MRUTest, ValuesThatAreNotTextAreFreePositions) {
    store({"/a", "/b"});
    user.write(kKey, "MRU1", std::int32_t{42});
    mru.GetMRUList();
    EXPECT_EQ(listBox->lines, std::vector<std::string>{"/b"});
    mru.SetMRUList("/c", "");
    EXPECT_EQ(files(3), (std::vector<std::string>{"/c", "/b", "<missing>"}));
}

TEST_F(MRUTest, AStoredTextIsCutAtItsFirstNul) {
    user.write(kKey, "MRU1", std::string("/home/ann/a.835\0junk", 20));
    mru.GetMRUList();
    EXPECT_EQ(listBox->lines, std::vector<std::string>{"/home/ann/a.835"});
}

TEST_F(MRUTest, TagValueNamesIgnoreLetterCase) {
    mru.TagPrefix("MRUTAG");
    mru.SetMRUList("/a", "first");
    mru.TagPrefix("MRUTag");
    mru.SetMRUList("/b", "second");
    EXPECT_EQ(text("MRUTAG2"), "first");
    EXPECT_EQ(text("mrutag1"), "second");
}

TEST_F(MRUTest, AnEmptySubKeyUsesTheRegistryPathAlone) {
    mru.SubKey("");
    mru.SetMRUList("/a", "");
    EXPECT_EQ(user.read("SOFTWARE\\Orvel Consulting\\Ediscope", "MRU1"), SettingsValue("/a"));
    EXPECT_FALSE(value("MRU1").has_value());
}

TEST_F(MRUTest, AnUnknownRootReadsNothingAndWritesNothing) {
    store({"/a"});
    mru.RootKey(0x80000003);
    mru.SetMRUList("/b", "");
    EXPECT_TRUE(listBox->lines.empty());
    EXPECT_EQ(files(2), (std::vector<std::string>{"/a", "<missing>"}));
    EXPECT_TRUE(sandbox.shownMessages().empty());
}

TEST_F(MRUTest, ARefusedWriteLeavesTheListAsItWasWithoutAMessage) {
    store({"/a"});
    // A settings file that cannot be replaced: its folder is a file.
    sandbox.setEnvironment("QV_USER_SETTINGS_DIR", (sandbox.folder() / "not-a-folder").string());
    SettingsSandbox::writeFile(sandbox.folder() / "not-a-folder", "x");
    mru.SetMRUList("/b", "");
    EXPECT_TRUE(sandbox.shownMessages().empty());
    sandbox.setEnvironment("QV_USER_SETTINGS_DIR", sandbox.userFolder().string());
    EXPECT_EQ(files(2), (std::vector<std::string>{"/a", "<missing>"}));
}

TEST_F(MRUTest, AMaximumBelowOneIsReportedAndKept) {
    store({"/a"});
    mru.MaxMRUItems(0);
    const auto shown = sandbox.shownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "MaxMRUItems");
    EXPECT_EQ(shown[0].text, "Error: 9. Subscript out of range");
    EXPECT_EQ(mru.MaxMRUItems(), 0);
    // No positions: nothing is read or written.
    mru.SetMRUList("/b", "");
    EXPECT_TRUE(listBox->lines.empty());
    EXPECT_EQ(files(2), (std::vector<std::string>{"/a", "<missing>"}));
}

TEST_F(MRUTest, MenuItemsFollowTheNumberOfPositions) {
    mru.MaxMRUItems(3);
    auto first = std::make_shared<MenuStub>();
    auto third = std::make_shared<MenuStub>();
    mru.MenuItem(1, first);
    mru.MenuItem(3, third);
    mru.MenuItem(4, std::make_shared<MenuStub>());  // outside: ignored
    EXPECT_EQ(mru.MenuItem(1), first);
    EXPECT_EQ(mru.MenuItem(2), nullptr);
    EXPECT_EQ(mru.MenuItem(3), third);
    EXPECT_TRUE(sandbox.shownMessages().empty());

    mru.MaxMRUItems(2);  // position 3 goes, the others stay
    EXPECT_EQ(mru.MenuItem(1), first);
    mru.MaxMRUItems(3);
    EXPECT_EQ(mru.MenuItem(3), nullptr);

    EXPECT_EQ(mru.MenuItem(4), nullptr);
    EXPECT_EQ(mru.MenuItem(0), nullptr);
    const auto shown = sandbox.shownMessages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].caption, "MenuItem");
    EXPECT_EQ(shown[0].text, "Error: 9. Subscript out of range");
}

TEST_F(MRUTest, AFailingListBoxIsReportedTitledWithTheMember) {
    class FailingListBox : public CMRU::ListBox {
        void Clear() override { throw std::runtime_error("list box gone"); }
        void AddItem(const std::string&) override {}
    };
    mru.ListBoxObject(std::make_shared<FailingListBox>());
    mru.SetMRUList("/a", "");
    mru.GetMRUList();
    EXPECT_EQ(text("MRU1"), "/a");
    const auto shown = sandbox.shownMessages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].caption, "GetMRUList");
    EXPECT_EQ(shown[0].text, "Error: 5. list box gone");
    EXPECT_EQ(shown[1].caption, "GetMRUList");
}

}  // namespace
