// The patient look-ups of the find commands and the duplicate-name question, all with bound values.
#include "quorvia/db/PatientFind.h"

#include <charconv>

// Finds a patient by exact name or a claim by its typed number, and builds the LIKE pattern that
// QueryPatientList binds. The functions share no state, and a search without a row gives an empty
// result. When several patients have the same name, the lowest PatientID is returned.
std::optional<long> FindPatientByName(qv::Database& db, std::string_view lastName, std::string_view firstName) {
    qv::Statement query = db.prepare("SELECT \"PatientID\" FROM \"Patient Table\" WHERE \"PatientLastName\" = ?1 AND "
                                     "\"PatientFirstName\" = ?2 ORDER BY \"PatientID\" LIMIT 1");
    query.bind(1, std::string(lastName)).bind(2, std::string(firstName));
    if (!query.step()) return std::nullopt;
    return static_cast<long>(query.getInt64(0));
}

std::string LikePrefix(std::string_view prefix) {
    std::string pattern;
    for (char c : prefix) {
        // The escape goes in ahead of the character, so a typed 50% becomes 50\%% and matches only
        // texts that begin with 50%.
        if (c == '%' || c == '_' || c == '\\') pattern += '\\';
        pattern += c;
    }
    return pattern + '%';
}

std::optional<FoundClaim> FindClaimById(qv::Database& db, std::string_view typedId) {
    std::string_view text = typedId;
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    std::int32_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // from_chars stops at the first character it cannot use, so 12a leaves end short of the text
    // and is refused, as are 0 and negative numbers, before any query runs.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || id <= 0) return std::nullopt;
    qv::Statement query =
        db.prepare("SELECT \"PatientID\", \"bArchived\" FROM \"Claim Form Table\" WHERE \"ClaimID\" = ?1");
    query.bind(1, static_cast<std::int64_t>(id));
    if (!query.step()) return std::nullopt;
    return FoundClaim{id, static_cast<long>(query.getInt64(0)), query.getInt64(1) != 0};
}
