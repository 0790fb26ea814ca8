// The program password in [Reg Table]: start-up's read (row added when missing, a clear value
// replaced by its hash), the Security page's store, and the comparisons start-up makes.
#include "quorvia/admin/ProgramPassword.h"

#include "AdminTestDatabase.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/db/DbError.h"
#include "quorvia/base/UserSecurity.h"

#include <gtest/gtest.h>

namespace {

// Plants or deletes the password row in a test database, calls the read, save or renew function,
// then reads the column back separately, so both the returned value and the stored one are
// checked. A password may be stored as a pbkdf2-sha256 hash or as clear text, and the tests follow
// it from one form to the other. Reopening the same file read-only makes writes fail after the
// value has been planted. The matching and prompt tests at the end work on plain strings and need
// no database.
class ProgramPasswordStore : public ::testing::Test {
protected:
    void SetUp() override { db.open(file.path()); }
    void TearDown() override { db.close(); }

    qv::test::SettingsSandbox sandbox;
    AdminTestDatabase file;
    // Declared after the file, so it is destroyed first and never outlives the file it has open.
    qv::Database db;
};

TEST_F(ProgramPasswordStore, ReadAddsTheMissingRowWithNoPassword) {
    db.prepare(R"(DELETE FROM "Reg Table" WHERE "ProgID" = ?1)").bind(1, std::string("QuorviaPL")).exec();
    EXPECT_EQ(ReadProgramPassword(&db), "");
    // The return value would be "" whether or not a row was written, so the row itself is looked
    // up too.
    EXPECT_EQ(AdminTestDatabase::storedPassword(db), std::optional<std::string>(""));
    EXPECT_EQ(ReadProgramPassword(&db), "");
}

TEST_F(ProgramPasswordStore, ClearPasswordOfAnOlderReleaseIsReplacedByItsHash) {
    AdminTestDatabase::setStoredPassword(db, "Open Sesame");
    const std::string stored = ReadProgramPassword(&db);
    EXPECT_TRUE(qv::isPasswordHash(stored));
    // The returned text must be the very hash that was written. Renewal compares the caller's copy
    // with the column and gives up when the two differ.
    EXPECT_EQ(AdminTestDatabase::storedPassword(db), stored);
    EXPECT_TRUE(ProgramPasswordMatches("Open Sesame", stored));
    EXPECT_FALSE(ProgramPasswordMatches("open sesame", stored));
    // Read again: the hash stays as it is.
    EXPECT_EQ(ReadProgramPassword(&db), stored);
}

TEST_F(ProgramPasswordStore, ClearPasswordStillWorksWhenItCannotBeRewritten) {
    AdminTestDatabase::setStoredPassword(db, "Open Sesame");
    // The clear value has to be planted while the database is still writable; only then is the
    // file reopened read-only.
    db.close();
    qv::OpenOptions readOnly;
    readOnly.readOnly = true;
    db.open(file.path(), readOnly);
    const std::string stored = ReadProgramPassword(&db);
    // The failed rewrite is not reported: the read hands back the clear text, and matching has to
    // accept that form as well.
    EXPECT_EQ(stored, "Open Sesame");
    EXPECT_TRUE(ProgramPasswordMatches("Open Sesame", stored));
    EXPECT_FALSE(ProgramPasswordMatches("Open", stored));
}

TEST_F(ProgramPasswordStore, SaveStoresAHashAndAnEmptyEntryAsNull) {
    SaveProgramPassword("Clinic42", &db);
    const std::optional<std::string> stored = AdminTestDatabase::storedPassword(db);
    ASSERT_TRUE(stored.has_value());
    // verifyPassword is used here because ProgramPasswordMatches also accepts clear text and would
    // pass even if nothing had been hashed.
    EXPECT_TRUE(qv::verifyPassword("Clinic42", *stored));
    EXPECT_EQ(ReadProgramPassword(&db), *stored);

    SaveProgramPassword("", &db);
    qv::Statement isNull = db.prepare(R"(SELECT "Password" IS NULL FROM "Reg Table" WHERE "ProgID" = ?1)");
    isNull.bind(1, std::string("QuorviaPL"));
    // Asked in SQL because a stored empty string would give 0 here, while a real NULL gives 1.
    ASSERT_TRUE(isNull.step());
    EXPECT_EQ(isNull.getInt(0), 1);
    EXPECT_FALSE(IsProgramPasswordSet(ReadProgramPassword(&db)));
}

TEST_F(ProgramPasswordStore, SaveAddsTheRowWhenMissing) {
    db.prepare(R"(DELETE FROM "Reg Table" WHERE "ProgID" = ?1)").bind(1, std::string("QuorviaPL")).exec();
    // An UPDATE that matches no row succeeds without writing anything, so a save that did nothing
    // but update would lose the password silently.
    SaveProgramPassword("Clinic42", &db);
    EXPECT_TRUE(ProgramPasswordMatches("Clinic42", ReadProgramPassword(&db)));
}

TEST_F(ProgramPasswordStore, FailedSaveKeepsTheOldValueAndSaysSo) {
    AdminTestDatabase::setStoredPassword(db, "Clinic42");
    db.close();
    qv::OpenOptions readOnly;
    readOnly.readOnly = true;
    db.open(file.path(), readOnly);
    // Unlike the read, a save that cannot write must throw, or the person would believe the new
    // password is in force.
    EXPECT_THROW(SaveProgramPassword("Other", &db), qv::DbError);
    EXPECT_EQ(AdminTestDatabase::storedPassword(db), std::optional<std::string>("Clinic42"));
}

// "Clinic42" hashed with 1,000 iterations, as another tool or an earlier release may have stored it.
constexpr const char* OutdatedClinic42 =
    "pbkdf2-sha256$1000$3031323334353637$496b1cca10937e2388fcecdae16a7fa07f774126a865980f8aceea7e43d79fd9";

TEST_F(ProgramPasswordStore, OutdatedHashIsMadeAgainOnceThePasswordIsProven) {
    AdminTestDatabase::setStoredPassword(db, OutdatedClinic42);
    // Renewal hashes the typed text. Doing so for a wrong entry would turn Clinic43 into the
    // program password, so the old hash must stay untouched.
    EXPECT_FALSE(RenewProgramPasswordHash("Clinic43", OutdatedClinic42, &db));
    EXPECT_EQ(AdminTestDatabase::storedPassword(db), std::optional<std::string>(OutdatedClinic42));

    ASSERT_TRUE(RenewProgramPasswordHash("Clinic42", OutdatedClinic42, &db));
    const std::string renewed = AdminTestDatabase::storedPassword(db).value_or("");
    // Searching backwards from position 0 can match only at the start, so this is a "starts with"
    // test for the 600000 iteration count.
    EXPECT_EQ(renewed.rfind("pbkdf2-sha256$600000$", 0), 0u) << renewed;
    EXPECT_TRUE(ProgramPasswordMatches("Clinic42", renewed));
    EXPECT_FALSE(ProgramPasswordMatches("Clinic43", renewed));
    // A current hash is left as it is.
    EXPECT_FALSE(RenewProgramPasswordHash("Clinic42", renewed, &db));
    EXPECT_EQ(AdminTestDatabase::storedPassword(db), std::optional<std::string>(renewed));
}

TEST_F(ProgramPasswordStore, OutdatedHashChangedMeanwhileOrReadOnlyIsLeftAlone) {
    // Stands for a password changed between the read and the renewal: the typed text fits the hash
    // passed in, but the column now holds another digest and must not be overwritten.
    AdminTestDatabase::setStoredPassword(db, "pbkdf2-sha256$1000$3031323334353637$" + std::string(64, 'a'));
    EXPECT_FALSE(RenewProgramPasswordHash("Clinic42", OutdatedClinic42, &db));
    // The 36 characters are 14 for "pbkdf2-sha256$", 5 for "1000$" and 17 for the third field with
    // its "$". A renewed hash would already differ at the 15th.
    EXPECT_EQ(AdminTestDatabase::storedPassword(db)->substr(0, 36), "pbkdf2-sha256$1000$3031323334353637$");

    AdminTestDatabase::setStoredPassword(db, OutdatedClinic42);
    db.close();
    qv::OpenOptions readOnly;
    readOnly.readOnly = true;
    db.open(file.path(), readOnly);
    // A renewal that cannot write returns false where a save throws; the password was proven, so
    // the outdated hash simply stays in use.
    EXPECT_FALSE(RenewProgramPasswordHash("Clinic42", OutdatedClinic42, &db));
    EXPECT_EQ(AdminTestDatabase::storedPassword(db), std::optional<std::string>(OutdatedClinic42));
}

struct MatchCase {
    const char* name;
    const char* typed;
    const char* password;   // hashed for the stored form unless legacy
    bool legacy;
    bool matches;
};

// GoogleTest finds this by argument type, so it must stay in the namespace of MatchCase; without
// it a failure prints the struct's raw bytes.
void PrintTo(const MatchCase& c, std::ostream* out) { *out << c.name; }

class ProgramPasswordMatching : public ::testing::TestWithParam<MatchCase> {};

TEST_P(ProgramPasswordMatching, ComparesExactlyAgainstTheStoredForm) {
    const MatchCase& c = GetParam();
    // An empty password is stored as "" even when legacy is false, because empty means that none
    // is set and a hash of "" would look like a real password.
    const std::string stored =
        c.legacy || *c.password == '\0' ? std::string(c.password) : qv::hashPassword(c.password);
    EXPECT_EQ(ProgramPasswordMatches(c.typed, stored), c.matches);
}

// In NoneSetEmptyTyped both sides are "", which a plain comparison would call equal; the expected
// false means that an unset password is matched by nothing.
INSTANTIATE_TEST_SUITE_P(
    Forms, ProgramPasswordMatching,
    ::testing::Values(MatchCase{"HashSame", "Clinic42", "Clinic42", false, true},
                      MatchCase{"HashOtherCase", "CLINIC42", "Clinic42", false, false},
                      MatchCase{"HashPrefix", "Clinic4", "Clinic42", false, false},
                      MatchCase{"LegacySame", "Clinic42", "Clinic42", true, true},
                      MatchCase{"LegacyOtherCase", "clinic42", "Clinic42", true, false},
                      MatchCase{"NoneSetEmptyTyped", "", "", true, false},
                      MatchCase{"NoneSetTextTyped", "x", "", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramPasswordPrompt, AskedOnlyWithoutSecurityForAPasswordTheDatabasePasswordIsNot) {
    const std::string stored = qv::hashPassword("Clinic42");
    CUserSecurity securityOn;
    CUserSecurity securityOff;
    securityOff.bSecurityEnabled = false;

    EXPECT_TRUE(ProgramPasswordPromptNeeded(securityOff, stored, ""));
    EXPECT_TRUE(ProgramPasswordPromptNeeded(securityOff, stored, "dbsecret"));
    // The database password is checked against the stored hash, so a person who has already given
    // the same text is not asked twice.
    EXPECT_FALSE(ProgramPasswordPromptNeeded(securityOff, stored, "Clinic42"));
    EXPECT_FALSE(ProgramPasswordPromptNeeded(securityOff, "", "dbsecret"));
    EXPECT_FALSE(ProgramPasswordPromptNeeded(securityOn, stored, ""));
    // Clear stored text follows the same rule, and case still counts: "clinic42" as the database
    // password leaves the prompt needed.
    EXPECT_FALSE(ProgramPasswordPromptNeeded(securityOff, "Clinic42", "Clinic42"));
    EXPECT_TRUE(ProgramPasswordPromptNeeded(securityOff, "Clinic42", "clinic42"));
}

}  // namespace
