// Salted, slow password hashes for passwords kept inside our own files (the database
// password, the program password). Only a hash is stored; the password cannot be read back.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace qv {

class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A self-describing text "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>" with 600,000
// iterations and a fresh random 16-byte salt, so equal passwords give different texts. Throws
// CryptoError when the system cannot supply random bytes.
std::string hashPassword(std::string_view password);

// True when password is the one that gave stored, whatever iteration count stored carries.
// False for any other password and for a stored text that is not a hash of ours; the
// comparison takes the same time wherever the hashes differ. A password once proven against
// stored is remembered for the process (as a keyed hash, never in clear), so proving it again
// is quick; a wrong one always takes the whole derivation.
bool verifyPassword(std::string_view password, std::string_view stored);

// True when text has the form hashPassword produces (it says nothing about the password).
bool isPasswordHash(std::string_view text);

// True when stored is a hash of ours made with fewer iterations than hashPassword uses today:
// once its password has been proven, it should be hashed again.
bool isOutdatedPasswordHash(std::string_view stored);

}  // namespace qv
