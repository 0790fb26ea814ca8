// The open balances of one patient, split into what the patient and what the insurance owes,
// as the main screen's balance label shows them.
#pragma once

#include "platform/db/Database.h"
#include "platform/types/Currency.h"

#include <optional>
#include <string>

struct PatientBalance {
    std::optional<qv::Currency> patient;     // null: no line counted for the patient
    std::optional<qv::Currency> insurance;
};

// Sums the open service lines of the patient's claims whose Paid text is "Not Paid": for a line
// whose responsible party is 1 or 2 the patient owes the open co-payment and the insurance the
// rest of the open amount; for 3 the patient owes all of it. nullopt when no line is open.
// Throws qv::DbError.
std::optional<PatientBalance> QueryPatientBalance(qv::Database& db, long patientId);

// "Pat Bal: %s\nIns Bal: %s" in the user's currency format; "$0.00" for both without open lines.
std::string PatientBalanceText(const std::optional<PatientBalance>& balance);
