// The rows of the patient list: one group or all, or the patients whose name, insured's ID or
// account number begins with a typed prefix. The prefix is a bound value matched with LIKE and
// an escape character; callers never pass filter text.
#pragma once

#include "platform/db/Database.h"

#include <string>
#include <vector>

enum class PatientListField { None, LastName, InsuredID, AccountNo };

struct PatientListFilter {
    PatientListField field = PatientListField::None;
    std::string prefix;
    bool any() const { return field != PatientListField::None; }
};

struct PatientListRow {
    long patientId = 0;
    bool active = true;
    long contractId = 0;
    std::string lastName, firstName, mi, birthDate, accountNo, insuredId;
};

// Sorted by last, first name and initial. A filter overrides the group; group -1 is every group.
std::vector<PatientListRow> QueryPatientList(qv::Database& db, const PatientListFilter& filter, long group);

// The field and prefix a main-view control stands for: "PatientLastName", "InsuredIDNo" or
// "PatientAccountNo"; None for any other.
PatientListFilter PatientListFilterFor(const std::string& column, const std::string& prefix);
