// The look-ups behind the find commands and the duplicate-name question. Typed text is always a
// bound value; prefixes match with LIKE and an escape character, so quotes, % and _ are plain.
#pragma once

#include "platform/db/Database.h"

#include <optional>
#include <string>
#include <string_view>

// The first patient with exactly this last and first name.
std::optional<long> FindPatientByName(qv::Database& db, std::string_view lastName, std::string_view firstName);
// "ab%" with every %, _ and the escape character itself escaped by '\'; use with ESCAPE '\'.
std::string LikePrefix(std::string_view prefix);
// The claim's PatientID when the text is a whole claim number that exists; nothing otherwise
// (letters, a number too large for a key, no such claim).
struct FoundClaim {
    long claimId;
    long patientId;
    bool archived;
};
std::optional<FoundClaim> FindClaimById(qv::Database& db, std::string_view typedId);
