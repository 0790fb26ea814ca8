// The stored-password cipher: vectors worked by hand from the byte step, its own inverse, the
// key bounds, the file blocks and the key setting.
#include "shared/Encryption.h"

#include "platform/settings/SettingsStore.h"
#include "platform/shell/tests/ScriptFolder.h"
#include "platform/testing/FileBytes.h"
#include "platform/testing/RecordingMessageService.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

class EncryptionTest : public ::testing::Test {
protected:
    void SetUp() override { previous_ = qv::installMessageService(recorder_); }
    void TearDown() override { qv::installMessageService(previous_); }
    std::string read(const std::string& name) const {
        return qv::test::readFileBytes(folder_ / name);
    }

    qv::test::TempFolder folder_{"qv-cipher"};
    // A private machine root: the key setting must not leak between test programs.
    qv::testing::ScopedEnvironment machine_{"QV_MACHINE_SETTINGS_DIR", (folder_ / "machine").string()};
    std::shared_ptr<qv::RecordingMessageService> recorder_ = std::make_shared<qv::RecordingMessageService>();
    std::shared_ptr<qv::MessageService> previous_;
};

struct CipherCase {
    const char* key;
    std::string input;
    std::string output;
};

class EncryptStringAsciiVectors : public EncryptionTest, public ::testing::WithParamInterface<CipherCase> {};

// Worked by hand: each byte is XORed with K[p] and with the low byte of K[p] * p; the key
// position runs 0..2n-1 and then wraps to 1.
TEST_P(EncryptStringAsciiVectors, GivesTheHandWorkedBytesAndBackAgain) {
    CEncryption cipher;
    cipher.Password(GetParam().key);
    EXPECT_EQ(cipher.EncryptStringAscii(GetParam().input), GetParam().output);
    EXPECT_EQ(cipher.EncryptStringAscii(GetParam().output), GetParam().input);
    EXPECT_TRUE(recorder_->shown().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EncryptStringAsciiVectors,
    ::testing::Values(CipherCase{"KEVorsanDL", std::string("\0\0\0", 3), std::string("\x4B\x00\xCF", 3)},
                      CipherCase{"KEVorsanDL", "A", "\x0A"},
                      CipherCase{"AB", std::string(5, '\0'), std::string("\x41\x00\xC6\x00\x00", 5)},
                      CipherCase{"AB", "\x10\x20\x30\x40\x50", "\x51\x20\xF6\x40\x50"},
                      // One character: position 1 is the wrap target, so K[0] serves only once.
                      CipherCase{"A", std::string(4, '\0'), std::string("\x41\x00\x00\x00", 4)}));

TEST_F(EncryptionTest, EveryCallStartsFromTheSameKeyState) {
    CEncryption cipher;
    const std::string once = cipher.EncryptStringAscii("abcdef");
    EXPECT_EQ(cipher.EncryptStringAscii("abcdef"), once);
    // A second call restarts the key; one call on the joined text carries it on.
    EXPECT_EQ(cipher.EncryptStringAscii("abc"), once.substr(0, 3));
    EXPECT_NE(cipher.EncryptStringAscii("def"), once.substr(3));
}

TEST_F(EncryptionTest, EmptyTextGivesEmptyTextWithoutMessage) {
    CEncryption cipher;
    EXPECT_EQ(cipher.EncryptStringAscii(""), "");
    EXPECT_EQ(cipher.EncryptString(u""), u"");
    EXPECT_TRUE(recorder_->shown().empty());
}

TEST_F(EncryptionTest, StringModeWorksOnCodeUnitsLowByteFirst) {
    CEncryption cipher;
    cipher.Password("AB");
    // Low and high bytes of each unit take consecutive steps: masks 41 00, C6 00.
    EXPECT_EQ(cipher.EncryptString(std::u16string{char16_t(0), char16_t(0)}),
              (std::u16string{char16_t(0x0041), char16_t(0x00C6)}));
    const std::u16string text = u"Pässwörd\u20AC";
    EXPECT_EQ(cipher.EncryptString(cipher.EncryptString(text)), text);
}

TEST_F(EncryptionTest, KeyOf64CharactersWorksAnd65IsRefusedOnce) {
    CEncryption cipher;
    const std::string data(1000, '\xFF');
    cipher.Password(std::string(64, 'z'));
    const std::string out = cipher.EncryptStringAscii(data);
    EXPECT_EQ(out.size(), data.size());
    EXPECT_EQ(cipher.EncryptStringAscii(out), data);
    EXPECT_TRUE(recorder_->shown().empty());

    cipher.Password(std::string(65, 'z'));
    EXPECT_EQ(cipher.EncryptStringAscii(data), "");
    ASSERT_EQ(recorder_->shown().size(), 1u);
    EXPECT_EQ(recorder_->shown()[0].caption, "EncryptStringAscii");

    cipher.Password("");
    EXPECT_EQ(cipher.EncryptStringAscii(data), "");
    EXPECT_EQ(recorder_->shown().size(), 2u);
}

TEST_F(EncryptionTest, KeyComesFromTheMachineSettingWhenOneIsStored) {
    EXPECT_EQ(CEncryption().Password(), "KEVorsanDL");
    ASSERT_TRUE(qv::SettingsStore(qv::SettingsRoot::LocalMachine)
                    .write("SOFTWARE\\Orvel Consulting\\Shared\\Encryption", "DefaultKey", std::string("AB")));
    CEncryption cipher;
    EXPECT_EQ(cipher.Password(), "AB");
    EXPECT_EQ(cipher.EncryptStringAscii(std::string(2, '\0')), std::string("\x41\x00", 2));
}

struct BlockCase {
    std::size_t length;
    std::vector<float> progress;
};

class EncryptFileBlocks : public EncryptionTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(EncryptFileBlocks, CarryTheKeyAcrossBlocksAndReportEachBlock) {
    std::string data(GetParam().length, '\0');
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7);
    folder_.write("in.bin", data);
    folder_.write("out.bin", std::string(70000, 'x'));   // replaced, never appended to

    CEncryption cipher;
    std::vector<float> progress;
    cipher.FileProgress = [&progress](float& share) { progress.push_back(share); };
    cipher.InputFileName((folder_ / "in.bin").string());
    cipher.OutputFileName((folder_ / "out.bin").string());
    cipher.EncryptFile();

    EXPECT_EQ(read("out.bin"), cipher.EncryptStringAscii(data));
    EXPECT_EQ(progress, GetParam().progress);
    EXPECT_TRUE(recorder_->shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, EncryptFileBlocks,
                         ::testing::Values(BlockCase{0, {0.0f}}, BlockCase{1, {0.0f, 1.0f}},
                                           BlockCase{32768, {0.0f, 1.0f}},
                                           BlockCase{32769, {0.0f, 32767.0f / 32769.0f, 1.0f}}));

TEST_F(EncryptionTest, MissingInputFileIsReportedAndWritesNothing) {
    CEncryption cipher;
    cipher.InputFileName((folder_ / "none.bin").string());
    cipher.OutputFileName((folder_ / "out.bin").string());
    cipher.EncryptFile();
    ASSERT_EQ(recorder_->shown().size(), 1u);
    EXPECT_EQ(recorder_->shown()[0].caption, "EncryptFile");
    EXPECT_EQ(recorder_->shown()[0].text.rfind("Error: ", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "out.bin"));
}

}  // namespace
