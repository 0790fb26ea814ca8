#include "platform/db/Database.h"
#include "platform/testing/FileBytes.h"
#include "platform/testing/TempFolder.h"
#include "qvlink/core/QvLinkGlobals.h"
#include "qvlink/core/modUtilities.h"
#include "qvlink/core/tests/QvLinkFixture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

namespace {

using qvlink::test::QvLinkFixture;

struct PathCase {
    const char* path;
    const char* folder;
};
class GetPathPart : public ::testing::TestWithParam<PathCase> {};
TEST_P(GetPathPart, KeepsEverythingUpToTheLastSlash) {
    EXPECT_EQ(modUtilities::GetPathPart(GetParam().path), GetParam().folder);
}
INSTANTIATE_TEST_SUITE_P(Paths, GetPathPart,
                         ::testing::Values(PathCase{"/srv/data/QvData.mdb", "/srv/data/"}, PathCase{"QvData.mdb", ""},
                                           PathCase{"/", "/"}, PathCase{"", ""},
                                           PathCase{"C:\\Data\\QvData.mdb", ""}));

TEST(FileExists, FindsNormalFilesOnly) {
    qv::test::TempFolder folder("qvlink-files");
    folder.write("Company.qbw", "x");
    folder.write(".hidden.qbw", "x");
    std::filesystem::create_directory(folder / "sub");
    struct Case {
        std::string path;
        bool exists;
    } cases[] = {
        {"", false},
        {(folder / "Company.qbw").string(), true},
        {(folder / "Missing.qbw").string(), false},
        {(folder / "sub").string(), false},
        {(folder / "*.qbw").string(), true},
        {(folder / "*.mdb").string(), false},
        {(folder / ".hidden.qbw").string(), false},
        {"/no/such/drive/file.qbw", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(modUtilities::FileExists(c.path), c.exists) << c.path;
    }
}

// A clock that moves one second on every reading, counting the passes over the events.
struct SteppingClock {
    std::time_t time = 1000;
    int passes = 0;
    modUtilities::WaitClock clock() {
        return {[this] { return time++; }, [this] { ++passes; }};
    }
};

TEST(WaitSeconds, ProcessesEventsUntilTheClockReachesTheEnd) {
    struct Case {
        std::int16_t seconds;
        int passes;
    } cases[] = {{2, 2}, {0, 1}, {-3, 1}};
    for (const Case& c : cases) {
        SteppingClock stepping;
        modUtilities::WaitSeconds(c.seconds, stepping.clock());
        EXPECT_EQ(stepping.passes, c.passes) << c.seconds;
    }
}

TEST(IsExistingTable, ComparesNamesWithLetterCase) {
    qv::test::TempFolder folder("qvlink-tables");
    qv::Database database;
    qv::OpenOptions options;
    options.create = true;
    database.open(folder / "t.db", options);
    database.execute("CREATE TABLE \"Billing Item Payments Table\" (x INTEGER)");
    EXPECT_TRUE(modUtilities::IsExistingTable(database, "Billing Item Payments Table"));
    EXPECT_FALSE(modUtilities::IsExistingTable(database, "billing item payments table"));
    EXPECT_FALSE(modUtilities::IsExistingTable(database, "Patient Table"));
}

class ProgramOption : public QvLinkFixture {};

TEST_F(ProgramOption, NeverSavedOptionsGiveTheirDefaults) {
    const std::pair<const char*, const char*> cases[] = {
        {"IncomeAccount", "Income"},
        {"ReceivablesAccount", "Accounts Receivable"},
        {"DoctorAsClass", "1"},
        {"TransferPaymentInformation", "1"},
        {"PaymentsAsSeparateTrans", "1"},
        {"AddCustomerAuto", "1"},
        {"AddPatientAsPayerJob", "1"},
        {"UseProcedureCodeAsLineItem", "1"},
        {"LineItemFormat", "Date - Procedure Code - Procedure description from code library"},
        {"SkipAmountsPaid", "0"},
        {"LogOn", "0"},
        {"ServiceItemCode", ""},
        {"CompanyFile", ""},
        {"logon", ""},
    };
    for (const auto& [key, value] : cases) {
        EXPECT_EQ(modUtilities::GetProgramOption(key), value) << key;
    }
}

TEST_F(ProgramOption, StoredValuesWinExceptAnEmptyTextAndTheFixedOption) {
    gQBSettings().WriteEntry("IncomeAccount", "");
    gQBSettings().WriteEntry("ReceivablesAccount", "A/R:Patients");
    gQBSettings().WriteEntry("ContractAdjTransWithPayment", "1");
    gQBSettings().WriteEntry("CloseEveryInvoice", "1");
    EXPECT_EQ(modUtilities::GetProgramOption("IncomeAccount"), "Income");
    EXPECT_EQ(modUtilities::GetProgramOption("ReceivablesAccount"), "A/R:Patients");
    EXPECT_EQ(modUtilities::GetProgramOption("ContractAdjTransWithPayment"), "0");
    EXPECT_EQ(modUtilities::GetProgramOption("CloseEveryInvoice"), "1");
}

class TransferLog : public QvLinkFixture {
protected:
    std::string LogBytes() const {
        return qv::test::readFileBytes(modUtilities::TransferLogPath());
    }
};

TEST_F(TransferLog, LiesBesideTheDatabase) {
    EXPECT_EQ(modUtilities::TransferLogPath(), sandbox.folder().string() + "/TransferLog.txt");
    gDatabaseFolder() = "";
    EXPECT_EQ(modUtilities::TransferLogPath(), "TransferLog.txt");
}

TEST_F(TransferLog, ShowsUnlessQuietAndAlwaysAppendsALine) {
    struct Case {
        bool quiet;
        bool noMessageBox;
        bool shown;
    } cases[] = {{false, false, true}, {true, false, false}, {false, true, false}, {true, true, false}};
    std::size_t lines = 0;
    for (const Case& c : cases) {
        gQuietLog() = c.quiet;
        const std::size_t before = Shown().size();
        modUtilities::WriteTransferLog("Line", qv::MessageIcon::Information, "", c.noMessageBox);
        EXPECT_EQ(Shown().size() - before, c.shown ? 1u : 0u);
        ++lines;
    }
    const std::string bytes = LogBytes();
    std::size_t count = 0;
    for (std::size_t at = bytes.find(" - Line\r\n"); at != std::string::npos; at = bytes.find(" - Line\r\n", at + 1))
        ++count;
    EXPECT_EQ(count, lines);
    EXPECT_EQ(Shown()[0].caption, "QvLink - Version 7.0.11");
    EXPECT_EQ(Shown()[0].icon, qv::MessageIcon::Information);
}

TEST_F(TransferLog, WritesWindows1252WithCrLfAndTheMessageUnchanged) {
    modUtilities::WriteTransferLog("Caf\xc3\xa9 & <Co>\r\nsecond line", qv::MessageIcon::Warning, "Copy", true);
    const std::string bytes = LogBytes();
    EXPECT_NE(bytes.find(" - Caf\xe9 & <Co>\r\nsecond line\r\n"), std::string::npos);
    // Date and time first: "12/14/2026 1:45:00 PM - ..."
    EXPECT_TRUE(bytes[0] >= '1' && bytes[0] <= '9');
    struct stat info {};
    ASSERT_EQ(::stat(modUtilities::TransferLogPath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(TransferLog, ClearEmptiesOrCreatesTheLog) {
    modUtilities::ClearTransferLog();
    EXPECT_TRUE(std::filesystem::exists(modUtilities::TransferLogPath()));
    EXPECT_EQ(LogBytes(), "");
    modUtilities::WriteTransferLog("x", qv::MessageIcon::None, "", true);
    modUtilities::ClearTransferLog();
    EXPECT_EQ(LogBytes(), "");
}

TEST_F(TransferLog, UnwritableLogIsAnErrorForTheCallerAfterTheMessage) {
    gDatabaseFolder() = (sandbox.folder() / "missing").string() + "/";
    EXPECT_THROW(modUtilities::WriteTransferLog("x", qv::MessageIcon::None), std::system_error);
    EXPECT_EQ(Shown().size(), 1u);
}

TEST_F(TransferLog, ShowStartsTheViewerOrSaysWhyNot) {
    sandbox.setEnvironment("QV_DESKTOP_OPEN", "true");
    EXPECT_NO_THROW(modUtilities::ShowTransferLog());
    sandbox.setEnvironment("QV_DESKTOP_OPEN", (sandbox.folder() / "no-viewer").string());
    EXPECT_THROW(modUtilities::ShowTransferLog(), std::runtime_error);
}

struct TextCase {
    const char* name;
    std::string (*run)();
    const char* expected;
};
class TextRoutine : public ::testing::TestWithParam<TextCase> {};
TEST_P(TextRoutine, GivesTheResult) {
    EXPECT_EQ(GetParam().run(), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(
    Routines, TextRoutine,
    ::testing::Values(
        TextCase{"ReplaceIgnoringCase", [] { return modUtilities::ReplaceString("xabcx", "ABC", "-", false); }, "x-x"},
        TextCase{"ReplaceMatchingCase", [] { return modUtilities::ReplaceString("xabcx", "ABC", "-", true); }, "xabcx"},
        TextCase{"ReplaceOnceEach",
                 [] { return modUtilities::ReplaceString("a\"b\"", "\"", "&quot;", true); }, "a&quot;b&quot;"},
        TextCase{"ReplaceQuotEntity",
                 [] { return modUtilities::ReplaceString("Name &quot;X&quot;", "&quot;", "\"", false); }, "Name \"X\""},
        TextCase{"StripMoney", [] { return modUtilities::StripChars("$1,234.56", "$.#,- "); }, "123456"},
        TextCase{"StripNothing", [] { return modUtilities::StripChars("abc", "xyz"); }, "abc"},
        TextCase{"WordThree", [] { return modUtilities::GetDelimitedWord("A:B:C", 3, ":"); }, "C"},
        TextCase{"EmptyMiddle", [] { return modUtilities::GetDelimitedWord("A::C", 2, ":"); }, ""},
        TextCase{"LeadingDelimiter", [] { return modUtilities::GetDelimitedWord(":B", 1, ":"); }, ""},
        TextCase{"AfterLeading", [] { return modUtilities::GetDelimitedWord(":B", 2, ":"); }, "B"},
        TextCase{"OnlyWord", [] { return modUtilities::GetDelimitedWord("A", 1, ":"); }, "A"},
        TextCase{"CountEmpty", [] { return std::to_string(modUtilities::CountDelimitedWords("", ":")); }, "1"},
        TextCase{"CountThree", [] { return std::to_string(modUtilities::CountDelimitedWords("A:B:C", ":")); }, "3"},
        TextCase{"CountTrailing", [] { return std::to_string(modUtilities::CountDelimitedWords("A:B:", ":")); }, "3"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

using modUtilities::FieldKind;

struct UtilitiesFieldCase {
    const char* name;
    modUtilities::FieldType type;
    modUtilities::FieldInput value;
    std::optional<modUtilities::StoredValue> stored;
};
class SetFieldValue : public QvLinkFixture, public ::testing::WithParamInterface<UtilitiesFieldCase> {};

TEST_P(SetFieldValue, StoresTheConvertedValue) {
    EXPECT_EQ(modUtilities::SetFieldValue(GetParam().type, GetParam().value, "F"), GetParam().stored);
    EXPECT_EQ(Shown().size(), GetParam().stored ? 0u : 1u);
}

using S = modUtilities::StoredValue;
INSTANTIATE_TEST_SUITE_P(
    Conversions, SetFieldValue,
    ::testing::Values(
        UtilitiesFieldCase{"Null", {FieldKind::Text, 10}, std::nullopt, S{}},
        UtilitiesFieldCase{"SixDigitDate", {FieldKind::Date, 0}, std::string("010208"), S{std::string("2008-01-02")}},
        UtilitiesFieldCase{"EightDigitDate", {FieldKind::Date, 0}, std::string("12252008"), S{std::string("2008-12-25")}},
        UtilitiesFieldCase{"DateText", {FieldKind::Date, 0}, std::string("12/25/2008"), S{std::string("2008-12-25")}},
        UtilitiesFieldCase{"NoDate", {FieldKind::Date, 0}, std::string("abc"), S{}},
        UtilitiesFieldCase{"SixCharactersNoDate", {FieldKind::Date, 0}, std::string("ab12cd"), std::nullopt},
        UtilitiesFieldCase{"Money", {FieldKind::Currency, 0}, std::string("$1,234.56"), S{std::int64_t{12345600}}},
        UtilitiesFieldCase{"MoneyCents", {FieldKind::Currency, 0}, std::string("12"), S{std::int64_t{1200}}},
        UtilitiesFieldCase{"NegativeMoneyKeepsItsSign", {FieldKind::Currency, 0}, std::string("-5.00"), S{std::int64_t{-50000}}},
        UtilitiesFieldCase{"NoMoney", {FieldKind::Currency, 0}, std::string("n/a"), std::nullopt},
        UtilitiesFieldCase{"EmptyText", {FieldKind::Text, 10}, std::string(""), S{}},
        UtilitiesFieldCase{"LongText", {FieldKind::Text, 3}, std::string("\xc3\xa9t\xc3\xa9s"), S{std::string("\xc3\xa9t\xc3\xa9")}},
        UtilitiesFieldCase{"Number", {FieldKind::Number, 0}, std::int64_t{7}, S{std::int64_t{7}}},
        UtilitiesFieldCase{"NumberText", {FieldKind::Number, 0}, std::string("12"), S{std::int64_t{12}}},
        UtilitiesFieldCase{"NoNumber", {FieldKind::Number, 0}, std::string("twelve"), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
