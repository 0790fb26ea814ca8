// A name's parts were joined with ", " in many places; a patient without a first name then showed
// as "Holloway," on every screen and report. They all come here.
#include "platform/types/PersonDisplayName.h"

namespace qv {

namespace {

// Blanks only: SQL's TRIM takes the same off both ends.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

void append(std::string& text, std::string_view separator, std::string_view part) {
    if (part.empty()) return;
    if (!text.empty()) text += separator;
    text += part;
}

}  // namespace

std::string DisplayPersonName(std::string_view last, std::string_view first, std::string_view middle,
                              std::string_view suffix) {
    std::string given;
    append(given, " ", trimmed(first));
    append(given, " ", trimmed(middle));
    std::string name(trimmed(last));
    append(name, ", ", given);
    append(name, " ", trimmed(suffix));
    return name;
}

std::string DisplayPersonNameSql(std::string_view last, std::string_view first, std::string_view middle) {
    auto part = [](std::string_view expression) { return "COALESCE(TRIM(" + std::string(expression) + "), '')"; };
    const std::string family = part(last);
    const std::string given = "TRIM(" + part(first) + " || ' ' || " + part(middle) + ")";
    return "(" + family + " || CASE WHEN " + family + " <> '' AND " + given + " <> '' THEN ', ' ELSE '' END || " +
           given + ")";
}

}  // namespace qv
