// Checks a typed NPI or tax ID before a screen takes it.
#include "quorvia/app/ProviderIds.h"

#include <string>

bool IsValidNpi(std::string_view text) {
    if (text.size() != 10) return false;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    const std::string digits = "80840" + std::string(text);
    // Luhn: from the right, every second digit doubled (less nine above nine); the sum ends in 0.
    int sum = 0;
    bool doubled = false;
    for (auto at = digits.rbegin(); at != digits.rend(); ++at) {
        int digit = *at - '0';
        if (doubled) {
            digit *= 2;
            if (digit > 9) digit -= 9;
        }
        sum += digit;
        doubled = !doubled;
    }
    return sum % 10 == 0;
}

bool IsValidTaxId(std::string_view text) {
    int digits = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c != '-') {
            return false;
        }
    }
    return digits == 9 && text.front() != '-' && text.back() != '-';
}
