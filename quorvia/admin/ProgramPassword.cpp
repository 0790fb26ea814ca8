// The program password's row in [Reg Table], and the comparisons start-up makes with it. Only a
// hash is written; a clear value an older release stored is still recognised until replaced.
#include "quorvia/admin/ProgramPassword.h"

#include "platform/crypto/PasswordHash.h"
#include "platform/db/DbError.h"
#include "quorvia/base/UserSecurity.h"
#include "quorvia/db/RegTableSet.h"

namespace {

// Opens the set on the program's row and moves to it; false when the row is missing.
bool openProgramRow(CRegTableSet& set) {
    set.SetFilter("[ProgID] = ?1", {std::string(ProgramPasswordProgID)});
    set.Open();
    return !set.IsEOF();
}

}  // namespace

std::string ReadProgramPassword(qv::Database* database) {
    CRegTableSet set(database);
    if (!openProgramRow(set)) {
        set.AddNew();
        set.m_ProgID = std::string(ProgramPasswordProgID);
        set.Update();
        set.Close();
        return {};
    }
    std::string stored = set.m_Password;
    if (IsProgramPasswordSet(stored) && !qv::isPasswordHash(stored)) {
        try {
            const std::string hash = qv::hashPassword(stored);
            set.Edit();
            set.m_Password = hash;
            set.Update();
            stored = hash;
        } catch (const qv::DbError&) {
            // Another workstation may hold the table; the clear value keeps working meanwhile
            // and the next start tries again.
            if (set.GetEditMode() != EditMode::None) set.CancelUpdate();
        } catch (const qv::CryptoError&) {
            // No random bytes for a salt: the same holds.
        }
    }
    set.Close();
    return stored;
}

void SaveProgramPassword(std::string_view entry, qv::Database* database) {
    // Hashed before the row is touched, so a failure leaves the stored value as it was.
    const std::string hash = entry.empty() ? std::string() : qv::hashPassword(entry);
    CRegTableSet set(database);
    if (openProgramRow(set)) {
        set.Edit();
    } else {
        set.AddNew();
        set.m_ProgID = std::string(ProgramPasswordProgID);
    }
    if (hash.empty()) {
        set.SetFieldNull("Password");
    } else {
        set.m_Password = hash;
    }
    set.Update();
    set.Close();
}

bool RenewProgramPasswordHash(std::string_view typed, std::string_view stored, qv::Database* database) {
    if (!qv::isOutdatedPasswordHash(stored) || !ProgramPasswordMatches(typed, stored)) return false;
    CRegTableSet set(database);
    try {
        const std::string hash = qv::hashPassword(typed);
        // The Security page of another workstation may have set a new password meanwhile.
        if (!openProgramRow(set) || set.m_Password != stored) {
            set.Close();
            return false;
        }
        set.Edit();
        set.m_Password = hash;
        set.Update();
        set.Close();
        return true;
    } catch (const qv::DbError&) {
        if (set.GetEditMode() != EditMode::None) set.CancelUpdate();
    } catch (const qv::CryptoError&) {
        // No random bytes for a salt: the outdated hash still verifies.
    }
    return false;
}

bool IsProgramPasswordSet(std::string_view stored) {
    return !stored.empty();
}

bool ProgramPasswordMatches(std::string_view typed, std::string_view stored) {
    if (!IsProgramPasswordSet(stored)) return false;
    if (qv::isPasswordHash(stored)) return qv::verifyPassword(typed, stored);
    // A clear value still stored because its replacement by a hash failed.
    return typed == stored;
}

bool ProgramPasswordPromptNeeded(const CUserSecurity& security, std::string_view stored,
                                 std::string_view databasePassword) {
    if (security.bSecurityEnabled || !IsProgramPasswordSet(stored)) return false;
    return !ProgramPasswordMatches(databasePassword, stored);
}
