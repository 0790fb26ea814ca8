// Checks of the identifiers a provider is billed under, for the screens that take them typed.
#pragma once

#include <string_view>

// Ten digits whose last is the Luhn check digit of the other nine behind the prefix 80840
// (the health-industry card issuer number the NPI is defined under).
bool IsValidNpi(std::string_view text);
// Nine digits, written together or with hyphens (an EIN 12-3456789 or an SSN 123-45-6789).
bool IsValidTaxId(std::string_view text);
