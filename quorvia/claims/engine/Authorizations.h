// Prior authorizations: the units a patient has already billed against each of them, the library
// of every patient's authorizations as editable rows, and one patient's authorizations to pick
// from. All values are bound; the library's changes are written in one transaction.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qv {
class Database;
}

namespace claims {

// A WITH clause that gives "Authorization Units" for one patient, bound to the named parameter
// (":AuthPatient"): the saved query's aggregation over the base tables, restricted to that
// patient's claims so that it reads through the indexes instead of every patient's lines. A
// statement that starts with it and reads "Authorization Units" sees only that patient's rows.
std::string AuthorizationUnitsOfPatient();
inline constexpr const char* AuthorizationPatientParameter = ":AuthPatient";

// One row of the authorization library, as its grid shows it.
struct AuthorizationRow {
    std::string patientId, patientName, provider, number, start, end, procedure, units, product, insuredId, key;
    bool changed = false;   // edited since the load or the last save
    bool deleted = false;   // a saved row the user deleted; removed at the next save
};

// Every authorization, by patient name, number, procedure code and product code. A product code
// equal to the procedure code reads as empty. A database error is shown; the rows read so far stay.
std::vector<AuthorizationRow> LoadAuthorizationLibrary(qv::Database& db);

// The rendering providers the library offers: the General and Rendering names of the physician
// library, by name.
std::vector<std::string> AuthorizationProviderNames(qv::Database& db);

// The patient's name as the library shows it: "Last, First M"; empty when there is no such patient.
std::string AuthorizationPatientName(qv::Database& db, long patientId);

// A date typed into the library: 6 or 8 bare digits get slashes; the date in the user's form,
// or nullopt when it is not one.
std::optional<std::string> AuthorizationDateText(const std::string& typed);

// Writes the deleted and changed rows in one transaction. A changed row missing a required value
// (or with units that are not a number) is reported, one message a problem, and skipped; the
// others are written. After the commit new rows hold their keys and no row is marked, so a
// second save writes nothing again; deleted rows are gone from the list. A database error rolls
// everything back, says "Error saving auth data: " and leaves the rows as they were. True when
// every row was written.
bool SaveAuthorizationLibrary(qv::Database& db, std::vector<AuthorizationRow>& rows);

// One patient's authorization with the units still open on it, as the selection lists it.
struct AuthorizationChoice {
    std::string insuredId, number, remaining, allowed, start, end, procedure, product, description, provider, place,
        billingUnits, per, providerId;
    bool usedUp = false;   // the units used reach the units allowed
};

// The patient's authorizations, newest start date first; "AuthsSelect::LoadData: " and what was
// read so far on a database error.
std::vector<AuthorizationChoice> LoadAuthorizationChoices(qv::Database& db, long patientId);

}  // namespace claims
