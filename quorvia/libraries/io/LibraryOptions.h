// What the libraries read of the program's state: whether codes are shared among all patient
// groups, and the current patient group.
#pragma once

#include <cstdint>

// The data-entry option "Use the same code libraries for all groups." from the program-wide holder.
bool UseSameCodesAllGroups();
// The current patient group's ContractID; 0 when it is not a number.
std::int64_t CurrentContractId();
