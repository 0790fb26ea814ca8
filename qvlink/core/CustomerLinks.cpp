// The billing side of the customer linking screen: groups, patient and payer rows with their links,
// linking and copying.
#include "qvlink/core/CustomerLinks.h"

#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/messages/MessageService.h"
#include "platform/types/PersonDisplayName.h"
#include "plimbex/core/Address.h"
#include "plimbex/core/Company.h"
#include "plimbex/core/PlimbexGlobals.h"
#include "plimbex/core/QBConnection.h"
#include "plimbex/lists/Customer.h"
#include "plimbex/lists/Customers.h"
#include "quorvia/base/PersonName.h"
#include "qvlink/core/QvLinkGlobals.h"
#include "qvlink/core/modMain.h"
#include "qvlink/core/modQBUtilities.h"
#include "qvlink/core/modUtilities.h"

#include "shared/TextRoutines.h"

#include <charconv>
#include <span>
#include <stdexcept>

namespace qvlink {

namespace {

// The table, key column and link column of one kind of billing row, which let the link and unlink
// statements be written once for patients and payers. These names become part of the SQL text,
// while ids and ListIDs are bound.
struct KindNames {
    const char* table;
    const char* key;
    const char* link;
};

KindNames NamesOf(BillingKind kind) {
    return kind == BillingKind::Patient ? KindNames{"Patient Table", "PatientID", "PatientQBListID"}
                                        : KindNames{"Payer Table", "PayerKey", "PayerQBListID"};
}

// This only adds the outer quotes and does not double a quote inside the name, so it suits the
// fixed table and column names written in this code, not names from data.
std::string Quoted(const char* name) {
    return std::string("\"") + name + "\"";
}

std::shared_ptr<Customers> CompanyCustomers() {
    if (!gQBConnection()) throw std::runtime_error("Not connected to the QuickBooks company file");
    return gQBConnection()->Company()->Customers();
}

// The text is turned into whole characters first, so a letter of several bytes is handled as one
// unit and not byte by byte.
std::string Upper(const std::string& text) {
    std::u32string chars = qvtext::ToChars(text);
    for (char32_t& c : chars) c = qvtext::Upper(c);
    return qvtext::ToText(chars);
}

}  // namespace

std::vector<PatientGroup> LoadPatientGroups(qv::Database& database) {
    std::vector<PatientGroup> groups;
    qv::Statement rows = database.prepare("SELECT \"CompanyName\", \"ContractID\" FROM \"Contract Table\"");
    while (rows.step()) {
        const auto name = rows.getOptionalText(0);
        // Only a null name gets the placeholder; an empty name is kept and shows as empty.
        groups.push_back({name ? *name : "<No Group Name Entered>", static_cast<std::int32_t>(rows.getInt64(1))});
    }
    return groups;
}

std::vector<BillingRow> LoadPatients(qv::Database& database, std::int32_t group) {
    std::vector<BillingRow> rows;
    std::string sql = "SELECT \"PatientID\", \"PatientLastName\", \"PatientFirstName\", \"PatientQBListID\" FROM "
                      "\"Patient Table\"";
    // The value -1 asks for the patients of every group. The condition here and the bind below
    // depend on the same test, since a bind without its ?1 in the statement has no parameter to
    // fill.
    if (group != -1) sql += " WHERE \"ContractID\" = ?1";
    qv::Statement query = database.prepare(sql);
    if (group != -1) query.bind(1, group);
    while (query.step()) {
        const auto link = query.getOptionalText(3);
        // The "K" before the number makes the row's key on the screen; KeyNumber takes it off
        // again before a row is linked or copied. A null link becomes NotLinked, which AutoLinkRow
        // compares against.
        rows.push_back({"K" + std::to_string(query.getInt64(0)), qv::DisplayPersonName(query.getText(1), query.getText(2)),
                        link ? *link : NotLinked});
    }
    return rows;
}

std::vector<BillingRow> LoadPayers(qv::Database& database) {
    std::vector<BillingRow> rows;
    qv::Statement query = database.prepare("SELECT \"PayerKey\", \"PayerName\", \"PayerQBListID\" FROM \"Payer Table\"");
    while (query.step()) {
        const auto name = query.getOptionalText(1);
        const auto link = query.getOptionalText(2);
        rows.push_back({"K" + std::to_string(query.getInt64(0)), name ? *name : "<No Name Entered>",
                        link ? *link : NotLinked});
    }
    return rows;
}

// Reverses the "K" keys of LoadPatients and LoadPayers: "K12" gives 12. "K" alone, "12" and "K12x"
// give nothing, because the digits must reach the end of the text, and a number too large for 64
// bits gives nothing either.
std::optional<std::int64_t> KeyNumber(const std::string& key) {
    if (key.size() < 2 || key[0] != 'K') return std::nullopt;
    std::int64_t number = 0;
    const char* first = key.data() + 1;
    const char* last = key.data() + key.size();
    const auto [end, error] = std::from_chars(first, last, number);
    if (error != std::errc() || end != last) return std::nullopt;
    return number;
}

// Writes the link and then reads it back, so the caller shows what the database holds rather than
// what was sent. An empty result means that no row has this id.
std::optional<std::string> LinkRow(qv::Database& database, BillingKind kind, std::int64_t id, const std::string& listId) {
    const KindNames names = NamesOf(kind);
    qv::Statement update = database.prepare("UPDATE " + Quoted(names.table) + " SET " + Quoted(names.link) +
                                            " = ?1 WHERE " + Quoted(names.key) + " = ?2");
    update.bind(1, listId).bind(2, id);
    update.exec();
    // The UPDATE itself succeeds when no row matches, so the count of changed rows is what reveals
    // a missing patient or payer.
    if (database.changes() == 0) return std::nullopt;
    qv::Statement stored = database.prepare("SELECT " + Quoted(names.link) + " FROM " + Quoted(names.table) + " WHERE " +
                                            Quoted(names.key) + " = ?1");
    stored.bind(1, id);
    if (!stored.step()) return std::nullopt;
    return stored.getOptionalText(0).value_or(NotLinked);
}

// The condition tests the key alone, not whether a link is present, so the result tells whether
// the row was there rather than whether it had been linked.
bool UnlinkRow(qv::Database& database, BillingKind kind, std::int64_t id) {
    const KindNames names = NamesOf(kind);
    qv::Statement update = database.prepare("UPDATE " + Quoted(names.table) + " SET " + Quoted(names.link) +
                                            " = NULL WHERE " + Quoted(names.key) + " = ?1");
    update.bind(1, id);
    update.exec();
    return database.changes() > 0;
}

// Three steps, each tried when the one before fails: keep the shown link if QuickBooks still knows
// it, take a customer with the same full name, or add a new customer. When the billing row is
// missing or the add fails, the user is told and shownLink comes back with the billing row
// untouched.
std::string AutoLinkRow(qv::Database& database, BillingKind kind, std::int64_t id, const std::string& shownLink) {
    auto customers = CompanyCustomers();
    if (shownLink != NotLinked) {
        // A link that still leads to a customer is kept without writing to the billing database. A
        // stale one is not an error: the search by name below may replace it.
        if (customers->GetByListID(shownLink)) return shownLink;
    }
    const bool patient = kind == BillingKind::Patient;
    // The two statements return different columns in different places, and the code below reads
    // them by position. Position 3 is the account number for a patient but the second address line
    // for a payer, so a change to either list must be carried into the matching Add call.
    qv::Statement row = database.prepare(
        patient ? "SELECT \"PatientLastName\", \"PatientFirstName\", \"PatientMI\", \"PatientAccountNo\", "
                  "\"PatientPhoneNo\", \"PatientStreetAddress\", \"PatientCity\", \"PatientState\", \"PatientZipCode\" "
                  "FROM \"Patient Table\" WHERE \"PatientID\" = ?1"
                : "SELECT \"PayerName\", \"PayerID\", \"PayerAddr1\", \"PayerAddr2\", \"PayerCity\", \"PayerState\", "
                  "\"PayerZip\" FROM \"Payer Table\" WHERE \"PayerKey\" = ?1");
    row.bind(1, id);
    if (!row.step()) {
        qv::messages().inform(patient ? "Could not find the Patient record.  Please try again."
                                      : "Could not find the Payer record.  Please try again.",
                              patient ? "Copy Patient To Quickbooks" : "Copy Payer To Quickbooks", qv::MessageIcon::Warning);
        return shownLink;
    }
    std::string name;
    if (patient) {
        // This name decides both whether an existing customer is found and what a new one is
        // called, so it must be formed as other customer names are, or the search would miss them
        // and a second customer would be added.
        name = modQBUtilities::PatientCustomerName(row.getText(0), row.getText(1), row.getOptionalText(2));
    } else {
        // Unlike the copy, an unnamed payer keeps its empty name here (the commit refuses it).
        name = modQBUtilities::FirstChars(row.getText(0), 41);
    }
    const KindNames names = NamesOf(kind);
    // Nothing found and a result that is not a Customer both give a null pointer here, and both
    // lead to the add.
    auto found = std::dynamic_pointer_cast<Customer>(customers->GetByFullName(name));
    std::string listId;
    if (found) {
        listId = found->ListID();
    } else {
        // The collection is emptied before the add and again after the commit, whether that
        // succeeds or fails, so a refused customer does not linger in it for a later commit.
        customers->Clear();
        std::shared_ptr<Customer> added;
        if (patient) {
            const auto mi = row.getOptionalText(2);
            // The auto link's bill-to line is not cut, and its add keeps the credit limit the
            // collection gives a new customer.
            std::string billTo = row.getText(1);
            // The initial brings its own space, so a null one leaves no gap: "Mary", "Q" and
            // "Jones" give "Mary Q Jones", and without the initial "Mary Jones".
            if (mi) billTo += " " + *mi;
            billTo += " " + row.getText(0);
            // The arguments count by position: empty braces and null dates hold the places of
            // values not given, and one too many or too few would shift all later values into
            // other fields. The street goes in the bill-to line after the name, where
            // SetCustomerFields reads it back.
            added = customers->Add(name, {}, {}, {}, {}, {}, {}, {}, {}, {}, ModConvertDtypes::NullDate(), {},
                                   ModConvertDtypes::NullDate(), ModConvertDtypes::NullDate(), ModConvertDtypes::NullDate(),
                                   {}, {}, row.getText(3), {}, {}, {}, {}, {}, {}, row.getText(1), mi.value_or(""),
                                   row.getText(0), true, row.getText(4), {}, billTo,
                                   modQBUtilities::FirstChars(row.getText(5), 41), {}, row.getText(6), row.getText(7),
                                   row.getText(8));
        } else {
            // The same argument order as for a patient, but the person's name parts stay empty and
            // the payer's name also fills the place of the bill-to name. Both address lines follow
            // it, which is where CopyCustomerToPayer looks for them.
            added = customers->Add(name, {}, {}, {}, {}, {}, {}, {}, {}, {}, ModConvertDtypes::NullDate(), {},
                                   ModConvertDtypes::NullDate(), ModConvertDtypes::NullDate(), ModConvertDtypes::NullDate(),
                                   {}, {}, row.getText(1), {}, {}, name, {}, {}, {}, {}, {}, {}, true, {}, {}, name,
                                   row.getText(2), row.getText(3), row.getText(4), row.getText(5), row.getText(6));
        }
        std::int32_t errors = 0;
        try {
            errors = PlimbexGlobals().Customers()->Commit();
        } catch (const std::exception&) {
            // An exception is turned into a nonzero error count, so a commit that throws and one
            // that reports errors are cleaned up and told to the user in the same way.
            errors = -1;
        }
        if (errors != 0) {
            customers->Clear();
            qv::messages().inform(patient ? "There was an error adding the '" + name + "' to Quickbooks, please try again."
                                          : "There was an error adding '" + name + "' to Quickbooks, please try again.",
                                  patient ? "Auto Link and Copy Patient To Quickbooks" : "Auto Link and Copy Payer To Quickbooks",
                                  qv::MessageIcon::Warning);
            return shownLink;
        }
        // QuickBooks assigns the ListID when it saves the customer, so it can be read only after a
        // successful commit. The shared pointer keeps the customer alive past the Clear that
        // follows.
        listId = added->ListID();
        customers->Clear();
    }
    // Found and newly added customers meet here. The link is written last, so a failed add cannot
    // leave the billing row pointing at a customer that does not exist.
    qv::Statement update = database.prepare("UPDATE " + Quoted(names.table) + " SET " + Quoted(names.link) +
                                            " = ?1 WHERE " + Quoted(names.key) + " = ?2");
    update.bind(1, listId).bind(2, id);
    update.exec();
    return listId;
}

// ---- Copy into the billing database ----------------------------------------------------------------

namespace {

// The values of one new row, each stored as SetFieldValue stores it into its column.
class NewRow {
public:
    // The table's columns are read once, when the row is made; each Set then checks its name and
    // picks its conversion from this copy.
    NewRow(qv::Database& database, const char* table) : database_(database), table_(table) {
        for (qv::ColumnInfo& column : database.columns(table)) columns_.push_back(std::move(column));
    }
    // Nothing reaches the database until Insert. Setting a column again replaces its earlier value
    // in place, so a column appears once in the INSERT and the last value wins.
    void Set(const std::string& column, const modUtilities::FieldInput& value) {
        const qv::ColumnInfo* info = nullptr;
        for (const qv::ColumnInfo& c : columns_) {
            if (c.name == column) info = &c;
        }
        // An unknown column is reported and skipped, and the rest of the row can still be filled
        // and inserted.
        if (!info) {
            modUtilities::ReportFieldError(column, value, "Item not found in this collection.");
            return;
        }
        // There are two levels of emptiness. No result at all means that the value was not
        // accepted, and the column stays out of the INSERT; a result that is itself empty is a
        // null to be stored, which Insert binds as such.
        auto stored = modUtilities::SetFieldValue(modUtilities::FieldKindOf(*info), value, column);
        if (!stored) return;
        for (auto& entry : values_) {
            if (entry.first == column) {
                entry.second = *stored;
                return;
            }
        }
        values_.emplace_back(column, *stored);
    }
    // Column names and parameters are built from one list in one order, so the value at index i
    // always belongs to parameter i + 1. With two values set, the statement ends in VALUES (?1,
    // ?2). Columns never set are not named and get the table's own defaults.
    std::int64_t Insert() {
        std::string names, places;
        for (std::size_t i = 0; i < values_.size(); ++i) {
            names += (i ? ", " : "") + Quoted(values_[i].first.c_str());
            places += (i ? ", ?" : "?") + std::to_string(i + 1);
        }
        qv::Statement insert = database_.prepare("INSERT INTO " + Quoted(table_) + " (" + names + ") VALUES (" + places + ")");
        for (std::size_t i = 0; i < values_.size(); ++i) {
            const int position = static_cast<int>(i + 1);
            const auto& value = values_[i].second;
            if (!value) insert.bindNull(position);
            else if (const auto* number = std::get_if<std::int64_t>(&*value)) insert.bind(position, *number);
            else insert.bind(position, std::get<std::string>(*value));
        }
        insert.exec();
        // The id is taken right after the insert, before another insert on this database could
        // replace it.
        return database_.lastInsertId();
    }

private:
    // The database is held by reference and the table name as a bare pointer. Neither is copied,
    // so both must outlive the row; the callers pass string literals as names.
    qv::Database& database_;
    const char* table_;
    std::vector<qv::ColumnInfo> columns_;
    std::vector<std::pair<std::string, modUtilities::StoredValue>> values_;
};

// The whole text must be one number: "1" gives 1, while an empty text, " 1" and "1x" throw with
// the setting's name in the message. A malformed setting thus stops the copy instead of counting
// as 0.
int ReadInteger(const std::string& text, const char* setting) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw std::runtime_error(std::string("Type mismatch: the setting \"") + setting + "\" is no number");
    return value;
}

// Throws where AutoLinkRow would go on to add a customer: a copy into the billing database has
// nothing to read from without one.
std::shared_ptr<Customer> CustomerNamed(const std::string& fullName) {
    auto customer = std::dynamic_pointer_cast<Customer>(CompanyCustomers()->GetByFullName(fullName));
    if (!customer) throw std::runtime_error("The QuickBooks customer '" + fullName + "' could not be found");
    return customer;
}

// The cut takes at most count characters; a shorter text is returned whole and an empty one stays
// empty.
std::string FirstDigits(const std::string& text, std::size_t count) {
    return modMain::GetNumbers(text).substr(0, count);
}

// The group row's value as it is stored: Null, a whole number or a text.
modUtilities::FieldInput Column(qv::Statement& row, const char* column) {
    qv::CellValue cell;
    // A span over a single cell reads just the named column out of the SELECT *, so the order of
    // the table's columns does not matter.
    row.readCells(row.columnPosition(column), std::span<qv::CellValue>(&cell, 1));
    switch (cell.kind) {
    case qv::CellValue::Kind::Null: return std::nullopt;
    case qv::CellValue::Kind::Integer: return cell.integer;
    // std::to_string writes six decimals, so 1.5 is passed on as "1.500000"; SetFieldValue then
    // fits the text to the target column.
    case qv::CellValue::Kind::Real: return std::to_string(cell.real);
    default: return std::string(cell.text);
    }
}

// The patient's name parts: the customer's own first and last name, or, for a customer kept by its
// name alone ("Jones, Mary"), that name split as the libraries split a typed name. nullopt when
// neither gives both a first and a last name.
std::optional<PersonName> PatientName(const Customer& customer) {
    PersonName name{customer.FirstName(), customer.MiddleName(), customer.LastName(), {}};
    if (name.complete()) return name;
    // The split replaces all the parts at once. A customer with only a first name filled in
    // therefore does not have that part mixed with parts taken from its full name.
    name = SplitPersonName(customer.Name());
    if (!name.complete()) return std::nullopt;
    // The patient row has no place of its own for a generation: it stays with the last name.
    if (!name.suffix.empty()) name.last += " " + name.suffix;
    return name;
}

// True, after saying so, when the customer is linked to a patient of the group already.
bool LinkedInGroup(qv::Database& database, const Customer& customer, const std::string& fullName, std::int32_t group) {
    // The group is part of the condition, so one QuickBooks customer may be copied once into each
    // group, but not twice into the same one.
    qv::Statement linked = database.prepare("SELECT \"PatientLastName\", \"PatientFirstName\" FROM \"Patient Table\" "
                                            "WHERE \"PatientQBListID\" = ?1 AND \"ContractID\" = ?2");
    linked.bind(1, customer.ListID()).bind(2, group);
    if (!linked.step()) return false;
    qv::messages().inform("The Quickbooks customer: '" + fullName + "' is already linked to Patient: '" +
                              qv::DisplayPersonName(linked.getText(0), linked.getText(1)) +
                              "'.  \r\n\r\nThis customer record will not be copied to Quorvia",
                          "Copy QuickBooks customer to Quorvia", qv::MessageIcon::Warning);
    return true;
}

// What the patient row takes of the customer: its link, name, account number unless the row's own
// number is to be it, notes, phone and bill-to address.
void SetCustomerFields(NewRow& row, Customer& customer, const PersonName& name, bool ownNumber) {
    auto billTo = customer.BillTo();
    row.Set("PatientQBListID", customer.ListID());
    row.Set("PatientFirstName", Upper(name.first));
    row.Set("PatientLastName", Upper(name.last));
    // When the row is to use its own number, the column is left out here, because that number is
    // not known until the row is inserted; CopyCustomerToPatient fills it in afterwards.
    if (!ownNumber) row.Set("PatientAccountNo", Upper(customer.AccountNumber()));
    row.Set("PatientMI", Upper(name.middle));
    row.Set("Notes", Upper(customer.Notes()));
    row.Set("PatientPhoneNo", modMain::GetNumbers(customer.Phone()));
    row.Set("PatientCity", Upper(billTo->City()));
    // The street comes from the second bill-to line because the first holds the name, as in the
    // customers that AutoLinkRow adds.
    row.Set("PatientStreetAddress", Upper(billTo->Line2()));
    row.Set("PatientState", Upper(billTo->State()));
    row.Set("PatientZipCode", FirstDigits(billTo->PostalCode(), 5));
}

// The main program's defaults for a new patient, and the values every new patient starts with.
void SetNewPatientDefaults(NewRow& row, const CProgramSettings& defaults, int blankZero, int blankAllZero) {
    // Most settings are passed on as text and converted by SetFieldValue to the kind of their
    // column. The two blanking values arrive as numbers because the caller has already checked
    // them.
    row.Set("DateFormat", defaults.ReadEntry("DateFormat", "MMDDYYYY"));
    row.Set("ServiceDateFormat", defaults.ReadEntry("DateOfServiceFormat", "MMDDYYYY"));
    row.Set("CurrencyFormat", defaults.ReadEntry("CurrencyFormat", "DD CC"));
    row.Set("bBlankZeroAmounts2930", std::int64_t{blankZero});
    row.Set("bBlankAllZeroAmounts", std::int64_t{blankAllZero});
    row.Set("bBlankBox30", defaults.ReadEntry("BlankBox30", "0"));
    row.Set("bPhysicianPhoneOnBottom", defaults.ReadEntry("BottomPhone", "0"));
    row.Set("PrintHCFAForm", defaults.ReadEntry("PrintHCFAForm", "0"));
    // These columns are set explicitly, so the new row holds 0 in them and not whatever default
    // the table would supply.
    for (const char* zero : {"PatientSex", "InsuranceType", "InsuredSex", "OtherSex", "PatientRel", "PatientMarriedStatus",
                             "PatientEmploymentStatus", "RelatedTo", "OutsideLab", "Summarize"})
        row.Set(zero, std::int64_t{0});
    row.Set("DefaultfDays", std::int64_t{1});
    row.Set("DefaultDiagnosisCode", std::string("1"));
    row.Set("Active", std::int64_t{1});
    row.Set("bIncludeNotes", std::int64_t{0});
    row.Set("PrimaryPayerFKey", std::int64_t{0});
    row.Set("SecondaryPayerFKey", std::int64_t{0});
    row.Set("CodeLibraryName", std::string("Default"));
    row.Set("bResponseInd", std::int64_t{0});
}

// The group's defaults: signatures, assignment, tax identifier and the billing provider's box 33.
void SetGroupDefaults(NewRow& row, qv::Database& database, std::int32_t group) {
    qv::Statement contract = database.prepare("SELECT * FROM \"Contract Table\" WHERE \"ContractID\" = ?1");
    contract.bind(1, group);
    // Without a group row the patient is still copied; the columns filled below are then left to
    // the table's defaults.
    if (!contract.step()) return;
    // In each pair the patient's column comes first and the group's second. The value is carried
    // over as stored, so a null in the group is handed to SetFieldValue as a null.
    const std::pair<const char*, const char*> fromGroup[] = {
        {"InsuredSigOnFile", "DfltInsuredSigOnFile"}, {"PatientSigOnFile", "DfltPatientSigOnFile"},
        {"AnotherPlan", "DfltAnotherPlan"},           {"PhysicianSigOnFile", "DfltPhySigOnFile"},
        {"SigOfPhysician", "Box31Signed"},            {"bPhysicianPrintDate", "DfltPhyPrintDate"},
        {"AcceptAssignment", "DfltAcceptAssignment"},
    };
    for (const auto& [column, source] : fromGroup) row.Set(column, Column(contract, source));
    const auto taxId = contract.getOptionalText(contract.columnPosition("TaxID"));
    // The text in TaxID chooses which of the group's two numbers is copied: "SSN" stores 1 with
    // the SSN column, "EIN" stores 2 with the EIN column. Any other text, or a null, stores 0 and
    // leaves TaxIDNo unset. The comparison is exact, so "ein" counts as other text.
    if (taxId && *taxId == "SSN") {
        row.Set("SSNOrEIN", std::int64_t{1});
        row.Set("TaxIDNo", Column(contract, "SSN"));
    } else if (taxId && *taxId == "EIN") {
        row.Set("SSNOrEIN", std::int64_t{2});
        row.Set("TaxIDNo", Column(contract, "EIN"));
    } else {
        row.Set("SSNOrEIN", std::int64_t{0});
    }
    const std::pair<const char*, const char*> more[] = {
        {"PrintSigDate", "DfltPatSigCurrentDate"}, {"PatientSigText", "DfltPatSigDate"},
        {"PhysicianName", "Box33Name"},            {"PhysicianAddress1", "Box33Address"},
        {"PhysicianAddress2", "Box33City"},        {"PhysicianPhoneNo", "Box33Phone"},
        {"ProviderCode", "Box33Pin"},              {"ProviderSpecialty", "Box33ProvSpecialty"},
        // The main program reads the large specialty column.
        {"ProviderSpecialtyLarge", "Box33ProvSpecialtyLarge"},
        {"GRPNumber", "Box33Grp"},                 {"BillingProviderFID", "DfltBillingPhyFID"},
        {"RenderingProviderFID", "DfltRenderingPhyFID"},
    };
    for (const auto& [column, source] : more) row.Set(column, Column(contract, source));
}

}  // namespace

// Every reason to refuse is checked before the transaction begins: a missing customer throws,
// while an existing link in the group or an unusable name is shown to the user and returns false.
// True means that the row was committed.
bool CopyCustomerToPatient(qv::Database& database, const std::string& fullName, std::int32_t group) {
    auto customer = CustomerNamed(fullName);
    if (LinkedInGroup(database, *customer, fullName, group)) return false;
    const std::optional<PersonName> name = PatientName(*customer);
    if (!name) {
        qv::messages().inform("The Quickbooks customer: '" + fullName + "' has no first and last name, and its name '" +
                                  customer->Name() + "' is not a person's first and last name either.  \r\n\r\n"
                                  "Enter the customer's first and last name in QuickBooks; this customer record will "
                                  "not be copied to Quorvia",
                              "Copy QuickBooks customer to Quorvia", qv::MessageIcon::Warning);
        return false;
    }
    const CProgramSettings& defaults = gDefaultsSettings();
    // The numeric settings are read before the transaction starts, so a malformed one throws while
    // nothing has been written yet.
    const bool autoAccount = ReadInteger(defaults.ReadEntry("AutoPatAcct", "0"), "AutoPatAcct") != 0;
    const int blankZero = ReadInteger(defaults.ReadEntry("BlankZeroAmounts", "0"), "BlankZeroAmounts");
    const int blankAllZero = ReadInteger(defaults.ReadEntry("BlankAllZeroAmounts", "0"), "BlankAllZeroAmounts");

    // The row and its own number as account number go in together, or not at all.
    qv::Transaction transaction(database, qv::TransactionMode::Immediate);
    NewRow row(database, "Patient Table");
    // A number already kept in QuickBooks takes precedence; the patient's own id is used only when
    // that is empty and the setting asks for it.
    const bool ownNumber = customer->AccountNumber().empty() && autoAccount;
    SetCustomerFields(row, *customer, *name, ownNumber);
    row.Set("ContractID", std::int64_t{group});
    SetNewPatientDefaults(row, defaults, blankZero, blankAllZero);
    SetGroupDefaults(row, database, group);
    const std::int64_t patientId = row.Insert();
    // The id exists only after the insert, hence a second statement inside the same transaction: a
    // patient stored with id 57 gets the account number "57".
    if (ownNumber) {
        qv::Statement number = database.prepare("UPDATE \"Patient Table\" SET \"PatientAccountNo\" = ?1 WHERE \"PatientID\" = ?2");
        number.bind(1, std::to_string(patientId)).bind(2, patientId);
        number.exec();
    }
    transaction.commit();
    return true;
}

// Unlike a patient, a payer belongs to no group, so a customer linked to any payer at all is
// refused.
bool CopyCustomerToPayer(qv::Database& database, const std::string& fullName) {
    auto customer = CustomerNamed(fullName);
    {
        // The inner block ends this query before the transaction below begins, so no open read is
        // carried into it.
        qv::Statement linked = database.prepare("SELECT \"PayerName\" FROM \"Payer Table\" WHERE \"PayerQBListID\" = ?1");
        linked.bind(1, customer->ListID());
        if (linked.step()) {
            qv::messages().inform("The Quickbooks customer: '" + fullName + "' is already linked to Payer: '" +
                                      modQBUtilities::FirstChars(linked.getText(0), 41) +
                                      "'.  \r\n\r\nThis customer record will not be copied to Quorvia",
                                  "Copy QuickBooks customer to Quorvia", qv::MessageIcon::Warning);
            return false;
        }
    }
    auto billTo = customer->BillTo();
    qv::Transaction transaction(database);
    NewRow row(database, "Payer Table");
    row.Set("PayerQBListID", customer->ListID());
    // The payer is named after the customer's company name, not after the full name used to find
    // the customer.
    row.Set("PayerName", Upper(customer->CompanyName()));
    // The second and third bill-to lines hold the address, since the first is taken by the name;
    // AutoLinkRow fills them in the same order, so an address keeps its lines in both directions.
    row.Set("PayerAddr1", Upper(billTo->Line2()));
    row.Set("PayerAddr2", Upper(billTo->Line3()));
    row.Set("PayerCity", Upper(billTo->City()));
    row.Set("PayerState", Upper(billTo->State()));
    row.Set("PayerZip", FirstDigits(billTo->PostalCode(), 5));
    row.Insert();
    transaction.commit();
    return true;
}

}  // namespace qvlink
