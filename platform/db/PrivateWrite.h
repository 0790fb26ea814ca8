// Writing a whole file of patient data owner-only in one call, appending to one, and the words
// for why such a write was refused. Built on PendingPrivateFile; for writers that have their
// bytes at hand or add to a file line by line.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace qv {

// Writes bytes to target whole or not at all, owner-only: a temporary beside it, synced and
// renamed. 0 or errno; ELOOP when target is a symbolic link (nothing is written through it).
int writePrivateFile(const std::filesystem::path& target, std::string_view bytes);

// Opens target for appending, creating it owner-only. A file that is there already must be a
// regular file of this account (EPERM: another account's file, which that account could read);
// it is narrowed to the owner's read and write. A symbolic link is refused (ELOOP). The
// descriptor, or -1 with errno set.
int openPrivateAppend(const std::filesystem::path& target);

// Why a write by these helpers or PendingPrivateFile failed, in words that follow
// "... could not be written to <path>: ".
std::string privateWriteProblem(int error);

}  // namespace qv
