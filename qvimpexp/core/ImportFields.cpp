// The field handling of an import: the record commands that find, add, save or delete rows, and the value
// operations.
#include "qvimpexp/core/ImportFields.h"

#include "qvimpexp/core/BillingColumnTypes.h"
#include "qvimpexp/core/ImportError.h"
#include "qvimpexp/core/modString.h"
#include "qvimpexp/core/modUtilities.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/messages/MessageService.h"
#include "platform/types/TextScan.h"
#include "platform/types/UserLocale.h"
#include "quorvia/base/BirthDate.h"
#include "quorvia/db/PatientSet.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

namespace {

// A field whose DBFieldName is this text carries a record command in its Operation; other fields
// carry a value for a column.
const char* const kCommand = "QvImport_Command";
// The table names as the fields of a format give them. They are compared as they stand, letter
// case included.
const char* const kPatientTable = "Patient Table";
const char* const kClaimTable = "Claim Form Table";
const char* const kLineTable = "Billing Item Table";
// The formats' own name for payments; the database table behind it is opened as "Billing Item
// Payments Table" in the constructor.
const char* const kPaymentTable = "Payment Table";
const char* const kPhysicianTable = "Physician Library Table";

// The classic run-time numbers of the faults a field can raise.
constexpr int kInvalidCall = 5;
constexpr int kDivisionByZero = 11;

// Does not end the program itself: it throws an ImportError with EndsProgram set. ProcessField and
// ProcessNsfField catch ValueError and DbError only, so this error passes through them to the run.
[[noreturn]] void ExitProgram(const std::string& message) {
    throw ImportError(0, "ProcessField", message, true);
}

// Text form of a database value; nullopt for whatever is neither text nor number, such as Null.
std::optional<std::string> JetText(const JetValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* whole = std::get_if<std::int64_t>(&value)) return std::to_string(*whole);
    if (const auto* real = std::get_if<double>(&value)) {
        char buffer[64];
        // Fifteen significant digits hide the binary rounding of a double, so 0.1 is written as
        // "0.1".
        std::snprintf(buffer, sizeof buffer, "%.15g", *real);
        return std::string(buffer);
    }
    return std::nullopt;
}

// Brings a column value into the few kinds JetValue has: money and dates go as text, a float
// widens to double.
JetValue ToJet(const FieldValue& value) {
    if (IsNullValue(value)) return JetNull{};
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* money = std::get_if<qv::Currency>(&value)) return money->toShortText();
    if (const auto* real = std::get_if<double>(&value)) return *real;
    if (const auto* single = std::get_if<float>(&value)) return static_cast<double>(*single);
    if (const auto* date = std::get_if<qv::DateValue>(&value)) return date->toIso();
    // The kinds not handled above have to read as whole numbers; std::stoll throws for a text that
    // does not start with one.
    return std::int64_t{std::stoll(VariantValueToText(value))};
}

// Takes the helper's answer only when it is a whole number; otherwise the value goes back
// unchanged, with its own type.
FieldValue ZeroIfZLS(const FieldValue& value) {
    const JetValue result = qv::modUtilities::ZeroIfZLS(ToJet(value));
    if (const auto* whole = std::get_if<std::int64_t>(&result)) return static_cast<std::int32_t>(*whole);
    return value;
}

// The decimal number the text begins with (sign, digits, one point), blanks ignored; 0 when none.
double LeadingNumber(const std::string& text) {
    // Blanks are removed everywhere, not just at the ends: "1 234.50 USD" becomes "1234.50USD" and
    // gives 1234.5.
    const std::string plain = modString::ReplaceChars(text, " ", "");
    std::size_t end = 0;
    if (end < plain.size() && (plain[end] == '-' || plain[end] == '+')) ++end;
    bool point = false;
    while (end < plain.size() && (std::isdigit(static_cast<unsigned char>(plain[end])) || (plain[end] == '.' && !point))) {
        // Once a point is taken a second one ends the number, so "1.2.3" gives 1.2.
        point = point || plain[end] == '.';
        ++end;
    }
    double value = 0;
    std::string number = plain.substr(0, end);
    // std::from_chars accepts a minus sign but no plus sign, so the plus is dropped first.
    if (!number.empty() && number.front() == '+') number.erase(0, 1);
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    // A lone sign or an empty text does not convert and gives 0. Callers that must tell "no
    // number" from zero have to test the text themselves.
    return result.ec == std::errc() ? value : 0.0;
}

// The comparison with 0 also catches negative zero, which would otherwise be printed as "-0".
std::string NumberText(double number) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", number == 0 ? 0.0 : number);
    return buffer;
}

// Cuts the decimals off instead of rounding: "12.9" gives 12, and a text without a leading number
// gives 0.
std::int32_t WholeNumber(const std::string& text) {
    return static_cast<std::int32_t>(LeadingNumber(text));
}

// A picture of character placeholders ("@" shows a blank where the text is short, "&" nothing),
// filled from the right as the formatting function of the formats' authors did, or date parts
// (yyyy, yy, mm, m, dd, d) applied to a text that reads as a date.
std::string FormatPicture(const std::string& text, const std::string& picture) {
    // The placeholders are counted first because their number decides both where the text starts
    // to fill the picture and whether it is a picture of characters at all. "(@@@) @@@-@@@@" with
    // "1234567890" gives "(123) 456-7890".
    std::size_t holders = 0;
    for (char ch : picture) holders += (ch == '@' || ch == '&') ? 1 : 0;
    if (holders > 0) {
        std::string result;
        std::size_t next = 0;
        // How many leading placeholders stay without a character. "42" in "@@@@" leaves 2 and
        // gives two blanks and "42"; in "&&&&" it gives just "42".
        std::size_t missing = holders > text.size() ? holders - text.size() : 0;
        if (text.size() > holders) {
            // A text longer than the picture loses nothing: the surplus goes in front. "12345"
            // with "@@-@" puts "12" first and then fills in "34-5", which gives "1234-5".
            result = text.substr(0, text.size() - holders);
            next = text.size() - holders;
        }
        for (char ch : picture) {
            if (ch != '@' && ch != '&') {
                result += ch;
            } else if (missing > 0) {
                --missing;
                if (ch == '@') result += ' ';
            } else {
                // The index cannot run past the text: the missing characters were used up on the
                // first placeholders, so those left match the remaining characters one for one.
                result += text[next++];
            }
        }
        return result;
    }
    // From here on the picture holds date parts. A text that is no date comes back unchanged,
    // which leaves it to the caller to notice.
    const auto date = qv::locale::parseDateTime(text);
    if (!date) return text;
    std::string result;
    for (std::size_t i = 0; i < picture.size();) {
        // Tests for a token at the current place, in any letter case, and steps over it when it
        // matches. The tokens passed in must be lower case.
        auto take = [&](const char* token) {
            const std::size_t length = std::char_traits<char>::length(token);
            if (picture.size() - i < length) return false;
            for (std::size_t k = 0; k < length; ++k) {
                if (qv::textscan::asciiLower(picture[i + k]) != token[k]) return false;
            }
            i += length;
            return true;
        };
        char buffer[8];
        // Longer tokens are tried before their shorter forms, since "yy" would otherwise match the
        // first half of "yyyy". For 5 March 2024, "yyyymmdd" gives "20240305" and "m/d/yy" gives
        // "3/5/24".
        if (take("yyyy")) {
            std::snprintf(buffer, sizeof buffer, "%04d", date->year());
        } else if (take("yy")) {
            std::snprintf(buffer, sizeof buffer, "%02d", date->year() % 100);
        } else if (take("mm")) {
            std::snprintf(buffer, sizeof buffer, "%02d", date->month());
        } else if (take("m")) {
            std::snprintf(buffer, sizeof buffer, "%d", date->month());
        } else if (take("dd")) {
            std::snprintf(buffer, sizeof buffer, "%02d", date->day());
        } else if (take("d")) {
            std::snprintf(buffer, sizeof buffer, "%d", date->day());
        } else {
            // Whatever is no date part, such as a slash, is copied as it stands.
            buffer[0] = picture[i++];
            buffer[1] = '\0';
        }
        result += buffer;
    }
    return result;
}

// The formatted value as a date text, or nullopt when it reads as no date.
std::optional<std::string> FormatDate(const std::string& text, const std::string& picture) {
    // The picture only prepares the text; its result must itself read as a date. "@@/@@/@@@@"
    // turns "03052024" into "03/05/2024", which can then be parsed.
    const auto date = qv::locale::parseDateTime(FormatPicture(text, picture));
    if (!date) return std::nullopt;
    return qv::locale::formatShortDate(*date);
}

bool IsEmpty(const std::optional<std::string>& value) {
    return !value || value->empty();
}

// Keeps Null apart from an empty text, so callers can tell a column without a value from one
// holding "".
std::optional<std::string> TextOf(const FieldValue& value) {
    if (IsNullValue(value)) return std::nullopt;
    return VariantValueToText(value);
}

// The recordset serves only as the source of column types. It may be null, for a table without a
// class, and it is destroyed when this function returns.
std::unique_ptr<ImportTable> OpenTable(qv::Database& database, const std::string& table) {
    const auto types = BillingTypeSource(database, table);
    return std::make_unique<ImportTable>(database, table, types.get());
}

// The engine's refusals of a value its column cannot take: a conversion or a numeric overflow.
bool IsValueRefusal(const qv::DbError& error) {
    return error.code() == 3421 || error.code() == 3349;
}

std::string RefusalReason(const qv::DbError& error) {
    // The engine's detail is preferred because it is closer to the value at hand; the general
    // description stands in when there is none.
    return "cannot be stored: " + (error.detail().empty() ? error.description() : error.detail());
}

// A record command that finds or adds a row by its key: an empty key would add a row that no
// later import can find again, so the next import of the same data would add it twice.
void RequireKey(const std::string& key) {
    // Trimmed for the test, so a key of blanks alone is refused too. The field name is left empty
    // here and filled in where the error is caught, in ProcessField or ProcessNsfField.
    if (modString::TrimBlanks(key).empty()) throw ValueError("", key, "is an empty key; every record needs one");
}

// A key found nowhere is written into the new row's key column, an empty one as Null.
void WriteKey(ImportTable& table, const Field& field, const std::string& key) {
    const auto stored = modString::EmptyToNull(key);
    table.Set(field.Value, stored ? FieldValue(*stored) : FieldValue());
}

// The field's text in an NSF line, blanks trimmed; a Start below 1 is refused.
std::string NsfFieldText(const Field& field, const std::string& line) {
    if (field.Start < 1) {
        throw ImportError(kInvalidCall, "ProcessNsfField",
                          "Invalid procedure call or argument: field " + field.FieldName + " starts before the line.");
    }
    return modString::TrimBlanks(modString::MidChars(line, field.Start, field.Length));
}

void ShowModuleError(const std::string& prefix, const std::string& description) {
    qv::messages().show({prefix + description, "", qv::MessageButtons::Ok, qv::MessageIcon::None});
}

}  // namespace

NewPatientSettings ReadNewPatientSettings(const CProgramSettings& defaults) {
    // An entry that exists but is empty gets the fallback as well, so a blank setting cannot reach
    // the patient.
    auto text = [&](const char* entry, const char* fallback) {
        const std::string value = defaults.ReadEntry(entry, fallback);
        return value.empty() ? std::string(fallback) : value;
    };
    NewPatientSettings settings;
    settings.DateFormat = text("DateFormat", "MMDDYYYY");
    settings.ServiceDateFormat = text("DateOfServiceFormat", "MMDDYYYY");
    settings.CurrencyFormat = text("CurrencyFormat", "DD CC");
    // The switches are kept as numbers; a setting that does not start with a number counts as 0.
    settings.BlankZeroAmounts = WholeNumber(text("BlankZeroAmounts", "0"));
    settings.BlankAllZeroAmounts = WholeNumber(text("BlankAllZeroAmounts", "0"));
    settings.BlankBox30 = WholeNumber(text("BlankBox30", "0"));
    settings.BottomPhone = WholeNumber(text("BottomPhone", "0"));
    settings.PrintHCFAForm = WholeNumber(text("PrintHCFAForm", "0"));
    return settings;
}

// The patient row has to be open for adding or editing, as the values are set on it and not saved
// here. `contractIdText` goes both ways: it can come back as "0". The result is false after an
// error, which is shown here and not passed on.
bool AssignPatientTableDefaults(ImportTable& contracts, ImportTable& patients, std::string& contractIdText,
                                const NewPatientSettings& settings) {
    try {
        bool found = contracts.FindFirst("ContractID", contractIdText);
        if (!found) {
            // An unknown group falls back to group 0, and the caller's text is changed to match.
            found = contracts.FindFirst("ContractID", "0");
            if (found) contractIdText = "0";
        }
        if (!found) {
            qv::messages().show({"Unable to find the patient group.  Patient Defaults will not be set.", "",
                                 qv::MessageButtons::Ok, qv::MessageIcon::None});
            // Finding no group is not a failure: the message is shown and the patient goes on
            // without defaults.
            return true;
        }
        // Reads from the row FindFirst stopped at, so `contracts` must not move until the last
        // default is copied.
        auto group = [&](const char* column) { return contracts.Get(column); };
        const FieldValue zero = std::int32_t{0};
        for (const char* column : {"PatientSex", "InsuranceType", "InsuredSex"}) patients.Set(column, zero);
        patients.Set("InsuredSigOnFile", group("DfltInsuredSigOnFile"));
        patients.Set("PatientSigOnFile", group("DfltPatientSigOnFile"));
        for (const char* column : {"OtherSex", "PatientRel", "PatientMarriedStatus", "PatientEmploymentStatus"}) {
            patients.Set(column, zero);
        }
        patients.Set("AnotherPlan", group("DfltAnotherPlan"));
        for (const char* column : {"RelatedTo", "OutsideLab"}) patients.Set(column, zero);
        patients.Set("PhysicianSigOnFile", group("DfltPhySigOnFile"));
        patients.Set("bPhysicianPrintDate", group("DfltPhyPrintDate"));
        patients.Set("AcceptAssignment", group("DfltAcceptAssignment"));
        const std::optional<std::string> taxId = TextOf(group("TaxID"));
        // Picks which number the patient carries: "SSN" gives 1 and the group's SSN, "EIN" gives 2
        // and its EIN. Anything else, Null included, gives 0 and leaves TaxIDNo alone.
        if (taxId == "SSN") {
            patients.Set("SSNOrEIN", std::int32_t{1});
            patients.Set("TaxIDNo", group("SSN"));
        } else if (taxId == "EIN") {
            patients.Set("SSNOrEIN", std::int32_t{2});
            patients.Set("TaxIDNo", group("EIN"));
        } else {
            patients.Set("SSNOrEIN", zero);
        }
        patients.Set("Summarize", zero);
        // The main program reads the days of a new line from DefaultfDays: both are written.
        patients.Set("DefaultDays", std::int32_t{1});
        patients.Set("DefaultfDays", std::int32_t{1});
        patients.Set("DefaultDiagnosisCode", std::string("1"));
        patients.Set("Active", std::int32_t{1});
        patients.Set("PrintSigDate", group("DfltPatSigCurrentDate"));
        patients.Set("PatientSigText", group("DfltPatSigDate"));
        patients.Set("DateFormat", settings.DateFormat);
        patients.Set("ServiceDateFormat", settings.ServiceDateFormat);
        patients.Set("CurrencyFormat", settings.CurrencyFormat);
        patients.Set("bBlankZeroAmounts2930", settings.BlankZeroAmounts);
        patients.Set("bBlankAllZeroAmounts", settings.BlankAllZeroAmounts);
        patients.Set("bBlankBox30", settings.BlankBox30);
        patients.Set("bPhysicianPhoneOnBottom", settings.BottomPhone);
        patients.Set("PrintHCFAForm", settings.PrintHCFAForm);
        for (const char* column : {"bIncludeNotes", "PrimaryPayerFKey", "SecondaryPayerFKey"}) patients.Set(column, zero);
        patients.Set("SigOfPhysician", group("Box31Signed"));
        patients.Set("PhysicianName", group("Box33Name"));
        patients.Set("PhysicianAddress1", group("Box33Address"));
        patients.Set("PhysicianAddress2", group("Box33City"));
        patients.Set("PhysicianPhoneNo", group("Box33Phone"));
        patients.Set("ProviderCode", group("Box33Pin"));
        patients.Set("ProviderSpecialtyLarge", group("Box33ProvSpecialtyLarge"));
        patients.Set("GRPNumber", group("Box33Grp"));
        patients.Set("CodeLibraryName", std::string("Default"));
        patients.Set("bResponseInd", zero);
        // An empty provider of the group is passed through ZeroIfZLS, unlike the plain copies
        // above.
        patients.Set("BillingProviderFID", ZeroIfZLS(group("DfltBillingPhyFID")));
        patients.Set("RenderingProviderFID", ZeroIfZLS(group("DfltRenderingPhyFID")));
        for (const char* column : {"ReferringProviderFID", "FacilityFID"}) patients.Set(column, zero);
        patients.Set("DefaultClaimTemplate", std::string("<Use Default Values>"));
        return true;
    } catch (const qv::DbError& error) {
        ShowModuleError("Import: AssignPatientTableDefaults: ", error.description());
    } catch (const std::exception& error) {
        ShowModuleError("Import: AssignPatientTableDefaults: ", error.what());
    }
    return false;
}

// The handler's state as it stood before a record, so that a dropped record leaves no trace in it.
// A member that fields change from one record to the next belongs here and in both MarkRecord and
// ReturnToMark.
struct ImportFieldHandler::RecordMark {
    ImportKeptState kept;
    ImportCounts counts;
    std::int32_t patientId = -1, claimId = -1, lineId = -1;
    qv::DateValue lastFromDate = qv::DateValue::today();
    std::string lastDbFieldName;
    std::int32_t multiLineCount = 1;
    std::vector<ImportTable::Mark> tables;
};

ImportFieldHandler::ImportFieldHandler(qv::Database& database, ImportKeptState& kept, ImportOptions& options)
    : database_(database), kept_(kept), options_(options) {
    patients_ = OpenTable(database, "Patient Table");
    claims_ = OpenTable(database, "Claim Form Table");
    lines_ = OpenTable(database, "Billing Item Table");
    payments_ = OpenTable(database, "Billing Item Payments Table");
    physicians_ = OpenTable(database, "Physician Library Table");
    contracts_ = OpenTable(database, "Contract Table");
    newPatientSettings_ = ReadNewPatientSettings(options_.Defaults);
    // Without a group text the run works on group 0.
    importContractId_ = options_.ContractIdText != nullptr ? WholeNumber(*options_.ContractIdText) : 0;
    importDate_ = qv::DateValue::today();
    // Gives payments a date to fall back on before a line has supplied one.
    lastFromDate_ = importDate_;
}

ImportFieldHandler::~ImportFieldHandler() = default;

// Maps the table name of a field to the open table. Unknown names give nullptr, and so does the
// contract table, which fields therefore cannot write to.
ImportTable* ImportFieldHandler::TableOf(const std::string& dbTable) {
    if (dbTable == kPatientTable) return patients_.get();
    if (dbTable == kClaimTable) return claims_.get();
    if (dbTable == kLineTable) return lines_.get();
    if (dbTable == kPaymentTable) return payments_.get();
    if (dbTable == kPhysicianTable) return physicians_.get();
    return nullptr;
}

std::optional<std::string> ImportFieldHandler::ColumnText(ImportTable& table, const std::string& column) const {
    return TextOf(table.Get(column));
}

// Searches patients by the key column the field names, within the run's group unless all
// groups are searched. The key is bound: quotes in it are matched literally.
bool ImportFieldHandler::SearchPatient(const Field& field, const std::string& key) {
    // An empty key is answered as not found without a search, so it cannot match a row whose key
    // column happens to be empty.
    if (key.empty()) return false;
    if (options_.SearchAllGroups) return patients_->FindFirst(field.Value, key);
    return patients_->FindFirst(field.Value, key, std::make_pair(std::string("ContractID"), std::int64_t{importContractId_}));
}

// The counterpart of SearchPatient for the other tables, without the limit to the run's group.
bool ImportFieldHandler::SearchKey(ImportTable& table, const Field& field, const std::string& key) {
    if (key.empty()) return false;
    return table.FindFirst(field.Value, key);
}

// Leaves the new row pending; the caller or a later command saves it. The group defaults go in
// first, so that the group number and the key written after them prevail if a default fills the
// same column.
void ImportFieldHandler::AddPatient(const Field& field, const std::string& key, bool groupDefaults, bool writeKey) {
    patients_->AddNew();
    if (groupDefaults) AssignGroupDefaults();
    patients_->Set("ContractID", importContractId_);
    if (writeKey) WriteKey(*patients_, field, key);
}

// The pending patient takes the defaults of the run's patient group.
void ImportFieldHandler::AssignGroupDefaults() {
    // AssignPatientTableDefaults needs a text it may change, so a local one stands in when the
    // options hold none. When they do, a fallback to group 0 is written into the options' own
    // text.
    std::string fallback = std::to_string(importContractId_);
    AssignPatientTableDefaults(*contracts_, *patients_,
                               options_.ContractIdText != nullptr ? *options_.ContractIdText : fallback,
                               newPatientSettings_);
}

// Needs a saved patient: -1 means that no PatientID is known yet, and the run ends rather than
// storing a claim that belongs to nobody. The row stays pending.
void ImportFieldHandler::AddClaim(bool diagnoses, bool emptyProvidersAsZero) {
    if (currentPatientId_ == -1) ExitProgram("Invalid PatientID!  Exiting Program");
    // The claim takes its group, providers and onset date from the patient of the record.
    const FieldValue contract = patients_->Get("ContractID");
    const FieldValue rendering = patients_->Get("RenderingProviderFID");
    const FieldValue facility = patients_->Get("FacilityFID");
    const FieldValue onset = patients_->Get("DateOfInjury");
    claims_->AddNew();
    claims_->Set("PatientID", currentPatientId_);
    claims_->Set("ContractID", contract);
    // With `emptyProvidersAsZero` an empty provider goes through ZeroIfZLS; without it the
    // patient's value is taken as it stands.
    claims_->Set("RenderingPhyFID", emptyProvidersAsZero ? ZeroIfZLS(rendering) : rendering);
    claims_->Set("FacilityClaimFID", emptyProvidersAsZero ? ZeroIfZLS(facility) : facility);
    claims_->Set("dtmDateOfCurrent", onset);
    if (diagnoses) {
        for (const char* column : {"Diagnosis1", "Diagnosis2", "Diagnosis3", "Diagnosis4"}) {
            claims_->Set(column, patients_->Get(column));
        }
    }
}

// Both parents must have been saved, since their ids go into the line. The row stays pending until
// UpdateLine.
void ImportFieldHandler::AddLine() {
    if (currentPatientId_ == -1 || currentClaimId_ == -1) ExitProgram("Invalid PatientID or ClaimID!  Exiting Program");
    lines_->AddNew();
    lines_->Set("PatientID", currentPatientId_);
    lines_->Set("ClaimID", currentClaimId_);
    // The amounts start at zero instead of Null, so a line whose format fills just some of them
    // still has a number in each of these columns.
    for (const char* column : {"CurrencyCol1", "CurrencyCol2", "CurrencyCol3", "CurrencyCol4", "CurrencyCol5",
                               "CurrencyCol6", "CurrencyCol7", "CurrencyCol8", "AllowedAmount", "PayorAmountPaid",
                               "PurSvcCharge"}) {
        lines_->Set(column, qv::Currency());
    }
}

// Missing parents are treated differently by layout: an NSF run ends, while a field layout adds
// nothing. In that case the payments table stays in mode None, which WriteColumn and SaveRecord
// test before they touch it.
void ImportFieldHandler::AddPayment(bool nsf) {
    if (nsf) {
        if (currentLineId_ == -1) ExitProgram("Invalid Billing Item ID!  Exiting Program");
        if (currentPatientId_ == -1 || currentClaimId_ == -1) ExitProgram("Invalid PatientID or ClaimID!  Exiting Program");
    } else if (currentLineId_ == -1 || currentPatientId_ == -1 || currentClaimId_ == -1) {
        return;
    }
    // Read from the database by the line's id, so the line must have been saved by UpdateLine
    // before its payment is added.
    const std::optional<std::string> fromDate =
        JetText(qv::modUtilities::ServiceLineInfo(database_, "FromDate", currentLineId_));
    payments_->AddNew();
    payments_->Set("PaymentCreatedDate", importDate_);
    payments_->Set("PaymentLastModifiedDate", importDate_);
    payments_->Set("PaymentAmount", qv::Currency());
    // The date comes from the line when it has one. Failing that, NSF uses the day of the import
    // and the field layouts use the date UpdateLine remembered.
    if (!IsEmpty(fromDate)) {
        payments_->Set("PaymentDate", *fromDate);
    } else {
        payments_->Set("PaymentDate", nsf ? importDate_ : lastFromDate_);
    }
    payments_->Set("BillingItemFID", currentLineId_);
    payments_->Set("PatientFID", currentPatientId_);
    payments_->Set("ClaimFID", currentClaimId_);
}

// Claims that lines follow are saved at once, so that their ClaimID exists, and stay open.
void ImportFieldHandler::SaveAndReopenClaim(const Field* keyField, const std::string& key) {
    // Cleared first, so that an error on the way does not leave the id of the claim before it. The
    // callers set the new id from CurrentKey afterwards.
    currentClaimId_ = -1;
    AddClaim(false);
    if (keyField != nullptr) WriteKey(*claims_, *keyField, key);
    // Copied here because AddClaim was told to leave the diagnoses out.
    for (const char* column : {"Diagnosis1", "Diagnosis2", "Diagnosis3", "Diagnosis4"}) {
        claims_->Set(column, patients_->Get(column));
    }
    ++counts_.ClaimsAdded;
    claims_->Update();
    // Moves to the row just saved, so that Edit and the callers' CurrentKey work on the new claim
    // and not on an earlier one.
    claims_->MakeLastModifiedCurrent();
    claims_->Edit();
}

void ImportFieldHandler::UpdateLine(bool nsf) {
    // In field layouts a line without a procedure code is no service: it is discarded and the
    // count goes down by one. NSF lines are kept even without a code.
    if (!nsf && IsNullValue(lines_->Get("CPT"))) {
        lines_->CancelUpdate();
        --counts_.ServicesAdded;
        return;
    }
    qv::Currency paid;
    // The paid amount is the sum of these five columns; CurrencyCol5, 7 and 8 are left out. With
    // 10.00, 5.00, 0.00, 0.00 and 2.50 it is 17.50. A value that is not money, such as Null, is
    // passed over.
    for (const char* column : {"CurrencyCol1", "CurrencyCol2", "CurrencyCol3", "CurrencyCol4", "CurrencyCol6"}) {
        const FieldValue value = lines_->Get(column);
        if (const auto* money = std::get_if<qv::Currency>(&value)) paid = paid + *money;
    }
    lines_->Set("AmountPaid", paid);
    // A line without a product code of its own takes the procedure code.
    if (!nsf && IsNullValue(lines_->Get("ProductCode"))) lines_->Set("ProductCode", lines_->Get("CPT"));
    lines_->Update();
    lines_->MakeLastModifiedCurrent();
    // The id is read after the save and the move to the saved row. AddPayment relies on it.
    currentLineId_ = static_cast<std::int32_t>(lines_->CurrentKey());
    const FieldValue from = lines_->Get("FromDate");
    const auto* date = std::get_if<qv::DateValue>(&from);
    // Remembered for payments whose line has no date; the day of the import stands in when this
    // line has none either.
    lastFromDate_ = date != nullptr ? *date : importDate_;
}

void ImportFieldHandler::ClaimTotals() {
    // A claim already open keeps the fields written to it; the totals join them.
    if (claims_->Mode() == EditMode::None) claims_->Edit();
    // Both sums are asked from the database by claim id, so lines still pending do not count: a
    // format has to save its lines before it asks for the totals.
    const qv::Currency charges = qv::modUtilities::TotalCharges(database_, "Charges", currentClaimId_);
    const qv::Currency paid = qv::modUtilities::TotalCharges(database_, "AmountPaid", currentClaimId_);
    claims_->Set("TotalCharge", charges);
    claims_->Set("AmountPaid", paid);
    // Charges of 150.00 with 40.00 paid leave 110.00.
    claims_->Set("BalanceDue", charges - paid);
    const std::optional<std::string> first =
        JetText(qv::modUtilities::FirstClaimDate(database_, "FromDate", currentClaimId_));
    // Without a first date the column is set to Null, which also clears an earlier date.
    claims_->Set("dtmFirstClaimDate", first ? FieldValue(*first) : FieldValue());
    claims_->Update();
    claims_->MakeLastModifiedCurrent();
}

// Ties a command to its method for the field layouts; nullopt marks one these layouts do not have.
// It is constexpr so that the assertion in RecordCommand can check it during the build.
constexpr std::optional<ImportFieldHandler::FieldStep> ImportFieldHandler::FieldStepOf(RecordCommandId command) {
    switch (command) {
        case RecordCommandId::StoreTempValue1: return &ImportFieldHandler::StoreTempValue;
        case RecordCommandId::AssignDefaults: return &ImportFieldHandler::AssignDefaultsToPatient;
        case RecordCommandId::Ignore: return &ImportFieldHandler::Ignore;
        case RecordCommandId::CheckAndSkipIfExists: return &ImportFieldHandler::AddUnlessFound;
        case RecordCommandId::CheckAndDeleteRecord: return &ImportFieldHandler::DeleteFound;
        case RecordCommandId::CheckAndAddRecordAndAssignDefaults: return &ImportFieldHandler::FindOrAddPatient;
        case RecordCommandId::CheckAndAddRecord: return &ImportFieldHandler::FindOrAddRecord;
        case RecordCommandId::CheckIfDiffAndAddPatientRecord: return &ImportFieldHandler::OpenPatientOnNewKey;
        case RecordCommandId::AddToExistingClaimRecordOrSetDefaults: return &ImportFieldHandler::OpenUnsentClaimOrAdd;
        case RecordCommandId::AddClaimRecordAndSetDefaults: return &ImportFieldHandler::AddClaimWithDefaults;
        case RecordCommandId::CheckIfDiffAndAddClaimRecord: return &ImportFieldHandler::OpenClaimOnNewKey;
        case RecordCommandId::AddRecord: return &ImportFieldHandler::AddRecord;
        case RecordCommandId::UpdateRecord: return &ImportFieldHandler::SaveRecord;
        case RecordCommandId::EditRecord: return std::nullopt;
    }
    return std::nullopt;
}

// The same table for NSF lines. The commands without an NSF step are listed one by one, so that
// the whole set can be compared with FieldStepOf.
constexpr std::optional<ImportFieldHandler::NsfStep> ImportFieldHandler::NsfStepOf(RecordCommandId command) {
    switch (command) {
        case RecordCommandId::StoreTempValue1: return &ImportFieldHandler::NsfStoreTempValue;
        case RecordCommandId::Ignore: return &ImportFieldHandler::NsfIgnore;
        case RecordCommandId::CheckAndAddRecordAndAssignDefaults: return &ImportFieldHandler::NsfFindOrAddPatient;
        case RecordCommandId::CheckAndAddRecord: return &ImportFieldHandler::NsfFindOrAddRecord;
        case RecordCommandId::AddRecord: return &ImportFieldHandler::NsfAddRecord;
        case RecordCommandId::UpdateRecord: return &ImportFieldHandler::NsfSaveRecord;
        case RecordCommandId::EditRecord: return &ImportFieldHandler::NsfOpenForEditing;
        case RecordCommandId::AssignDefaults:
        case RecordCommandId::CheckAndSkipIfExists:
        case RecordCommandId::CheckAndDeleteRecord:
        case RecordCommandId::CheckIfDiffAndAddPatientRecord:
        case RecordCommandId::AddToExistingClaimRecordOrSetDefaults:
        case RecordCommandId::AddClaimRecordAndSetDefaults:
        case RecordCommandId::CheckIfDiffAndAddClaimRecord: return std::nullopt;
    }
    return std::nullopt;
}

// Each record command is one step on the patient, claim, line, payment or physician the record
// writes into. A name the format check would refuse does nothing.
FieldAnswer ImportFieldHandler::RecordCommand(const Field& field) {
    // The build proves what the format check relies on: a command it accepts for a layout has a
    // step there, and no step runs a command it refuses.
    static_assert(std::ranges::all_of(kRecordCommands, [](const RecordCommandInfo& command) {
        return FieldStepOf(command.Id).has_value() == command.InFieldLayouts &&
               NsfStepOf(command.Id).has_value() == command.InNsf;
    }));
    const RecordCommandInfo* command = FindRecordCommand(field.Operation, false);
    if (command == nullptr) return FieldAnswer::Continue;
    // The optional holds a step here, because the assertion above ties the commands accepted for
    // field layouts to those that have one.
    const FieldStep step = *FieldStepOf(command->Id);
    // A missing value reaches the step as an empty key, which the steps calling RequireKey refuse.
    return (this->*step)(field, currentValue_.value_or(std::string()));
}

FieldAnswer ImportFieldHandler::StoreTempValue(const Field&, const std::string&) {
    // Held in the kept state, which MarkRecord saves along with the rest, so a dropped record does
    // not leave its value behind.
    kept_.TempValue1 = currentValue_;
    return FieldAnswer::Continue;
}

FieldAnswer ImportFieldHandler::Ignore(const Field&, const std::string&) {
    return FieldAnswer::Continue;
}

FieldAnswer ImportFieldHandler::AssignDefaultsToPatient(const Field& field, const std::string&) {
    // The defaults go into the patient row that is open at this moment, so the command has to
    // follow one that adds or opens a patient.
    if (field.DBTable == kPatientTable) AssignGroupDefaults();
    return FieldAnswer::Continue;
}

// A patient already there skips the rest of the table's fields, a claim already there the record.
FieldAnswer ImportFieldHandler::AddUnlessFound(const Field& field, const std::string& key) {
    RequireKey(key);
    if (field.DBTable == kPatientTable) {
        if (SearchPatient(field, key)) {
            // The found patient becomes the current one, so that a claim later in the record is
            // attached to it.
            currentPatientId_ = static_cast<std::int32_t>(patients_->CurrentKey());
            return FieldAnswer::SkipTable;
        }
        // The new patient is left pending here; SaveRecord stores it and sets currentPatientId_.
        AddPatient(field, key, true, true);
        ++counts_.PatientsAdded;
    } else if (field.DBTable == kClaimTable) {
        if (SearchKey(*claims_, field, key)) return FieldAnswer::SkipRecord;
        AddClaim(false);
        WriteKey(*claims_, field, key);
        ++counts_.ClaimsAdded;
    }
    return FieldAnswer::Continue;
}

// Only a row the search found is deleted; its dependants go by the database's relations.
FieldAnswer ImportFieldHandler::DeleteFound(const Field& field, const std::string& key) {
    const std::string& table = field.DBTable;
    // Only patients and claims can be deleted this way. Another table, or an empty key, makes the
    // command do nothing instead of raising an error.
    ImportTable* target = table == kPatientTable ? patients_.get() : table == kClaimTable ? claims_.get() : nullptr;
    if (target == nullptr || key.empty()) return FieldAnswer::Continue;
    const bool found = target == patients_.get() ? SearchPatient(field, key) : SearchKey(*claims_, field, key);
    if (found) {
        target->Delete();
        // Deleting a patient or claim can take lines and payments with it, so all four tables drop
        // what they held and not just the one that was searched.
        for (ImportTable* other : {patients_.get(), claims_.get(), lines_.get(), payments_.get()}) other->Forget();
    }
    return FieldAnswer::Continue;
}

// Either way a patient row is open afterwards for the fields that follow, and a later UpdateRecord
// saves it. A new patient gets the group defaults; one that was found keeps its values.
FieldAnswer ImportFieldHandler::FindOrAddPatient(const Field& field, const std::string& key) {
    RequireKey(key);
    if (field.DBTable == kPatientTable) kept_.NotFound = !SearchPatient(field, key);
    if (kept_.NotFound) {
        AddPatient(field, key, true, true);
        ++counts_.PatientsAdded;
    } else {
        patients_->Edit();
    }
    return FieldAnswer::Continue;
}

// Works on patients, claims, lines and physicians. Unlike FindOrAddPatient it gives a new patient
// no group defaults.
FieldAnswer ImportFieldHandler::FindOrAddRecord(const Field& field, const std::string& key) {
    RequireKey(key);
    ImportTable* target = TableOf(field.DBTable);
    if (target == patients_.get()) {
        kept_.NotFound = !SearchPatient(field, key);
        if (kept_.NotFound) {
            AddPatient(field, key, false, true);
            ++counts_.PatientsAdded;
        } else {
            patients_->Edit();
        }
    } else if (target == claims_.get() || target == lines_.get() || target == physicians_.get()) {
        kept_.NotFound = !SearchKey(*target, field, key);
        if (!kept_.NotFound) {
            target->Edit();
            // Returns early because a found row already holds the key; WriteKey below is for new
            // rows.
            return FieldAnswer::Continue;
        }
        // An existing claim is opened, not added, so only a new one counts.
        if (target == claims_.get()) {
            AddClaim(false);
            ++counts_.ClaimsAdded;
        } else if (target == lines_.get()) {
            ++counts_.ServicesAdded;
            AddLine();
        } else {
            // A physician has no parent row, so it needs no ids, unlike a claim or a line.
            target->AddNew();
        }
        WriteKey(*target, field, key);
    }
    return FieldAnswer::Continue;
}

// Records of one patient follow each other: a new key saves the patient before it and finds or
// adds the next one, which stays open for the fields that follow.
FieldAnswer ImportFieldHandler::OpenPatientOnNewKey(const Field& field, const std::string& key) {
    RequireKey(key);
    // With the keys 17, 17, 17 the first record opens the patient, the second saves it and clears
    // PatientSavePending, and the third changes nothing.
    if (key != kept_.LastPatientKey) {
        if (field.DBTable == kPatientTable) kept_.NotFound = !SearchPatient(field, key);
        kept_.PatientSavePending = true;
        if (kept_.NotFound) {
            AddPatient(field, key, true, true);
            // Saved at once, because claims need a PatientID and that exists only after the save;
            // then opened again for the remaining fields.
            patients_->Update();
            patients_->MakeLastModifiedCurrent();
            patients_->Edit();
            ++counts_.PatientsAdded;
        } else {
            patients_->Edit();
        }
        currentPatientId_ = static_cast<std::int32_t>(patients_->CurrentKey());
        kept_.LastPatientKey = key;
    } else if (kept_.PatientSavePending) {
        patients_->Update();
        patients_->MakeLastModifiedCurrent();
        currentPatientId_ = static_cast<std::int32_t>(patients_->CurrentKey());
        kept_.PatientSavePending = false;
    }
    return FieldAnswer::Continue;
}

// The patient's claim that is neither exported nor printed takes the lines; without one a new
// claim is added.
FieldAnswer ImportFieldHandler::OpenUnsentClaimOrAdd(const Field&, const std::string& key) {
    // The patient id is bound as ?1. It is currentPatientId_, so the patient step of the record
    // has to come before this one.
    if (claims_->FindFirstWhere("\"PatientID\" = ?1 AND \"dtmExported\" IS NULL AND \"dtmPrinted\" IS NULL",
                                {currentPatientId_})) {
        claims_->Edit();
    } else {
        SaveAndReopenClaim(nullptr, key);
    }
    // Read after both branches, so it is the id of the claim that was found or of the one just
    // added.
    currentClaimId_ = static_cast<std::int32_t>(claims_->CurrentKey());
    return FieldAnswer::Continue;
}

FieldAnswer ImportFieldHandler::AddClaimWithDefaults(const Field&, const std::string& key) {
    // Adds a claim without looking for an existing one. No key column is passed, so `key` is not
    // written.
    SaveAndReopenClaim(nullptr, key);
    currentClaimId_ = static_cast<std::int32_t>(claims_->CurrentKey());
    return FieldAnswer::Continue;
}

FieldAnswer ImportFieldHandler::OpenClaimOnNewKey(const Field& field, const std::string& key) {
    RequireKey(key);
    // Compared with the last key alone and not searched in the table: the keys 5, 5, 6 make two
    // claims, while 5, 6, 5 make three. Records of one claim therefore have to follow each other.
    if (key != kept_.LastClaimKey) {
        SaveAndReopenClaim(&field, key);
        kept_.LastClaimKey = key;
    } else {
        // The same claim again: claims_ still stands on it, so it is just opened for more fields.
        claims_->Edit();
    }
    currentClaimId_ = static_cast<std::int32_t>(claims_->CurrentKey());
    return FieldAnswer::Continue;
}

FieldAnswer ImportFieldHandler::AddRecord(const Field& field, const std::string&) {
    const std::string& table = field.DBTable;
    // Starts the row as empty; WriteStage sets the flag as soon as a field brings a value, and
    // SaveRecord decides by it.
    kept_.RecordHasData = false;
    if (table == kPatientTable) {
        // Until SaveRecord stores this patient no id is valid, so a claim added too early ends the
        // run instead of going to the patient before.
        currentPatientId_ = -1;
        // The field's value is no key here: the row gets the group number but neither group
        // defaults nor a key column.
        AddPatient(field, std::string(), false, false);
        ++counts_.PatientsAdded;
    } else if (table == kClaimTable) {
        currentClaimId_ = -1;
        ++counts_.ClaimsAdded;
        AddClaim(false);
    } else if (table == kLineTable) {
        ++counts_.ServicesAdded;
        AddLine();
    } else if (table == kPaymentTable) {
        // May add nothing when a parent id is missing, which SaveRecord then sees by the table's
        // mode.
        AddPayment(false);
    }
    return FieldAnswer::Continue;
}

// A row no field wrote into is not saved and leaves the counts; a payment is saved only with an
// amount.
FieldAnswer ImportFieldHandler::SaveRecord(const Field& field, const std::string&) {
    const std::string& table = field.DBTable;
    if (table == kPatientTable) {
        if (kept_.RecordHasData) {
            patients_->Update();
            patients_->MakeLastModifiedCurrent();
            currentPatientId_ = static_cast<std::int32_t>(patients_->CurrentKey());
        }
    } else if (table == kClaimTable) {
        if (kept_.RecordHasData) {
            claims_->Update();
            claims_->MakeLastModifiedCurrent();
            currentClaimId_ = static_cast<std::int32_t>(claims_->CurrentKey());
        } else {
            // Takes back the count AddRecord made when the row was started.
            --counts_.ClaimsAdded;
        }
    } else if (table == kLineTable) {
        if (kept_.RecordHasData) {
            // UpdateLine can still discard the line, when it has no procedure code, and then
            // corrects the count itself.
            UpdateLine(false);
        } else {
            --counts_.ServicesAdded;
        }
    } else if (table == kPaymentTable) {
        // The mode is tested because AddPayment adds no row when the line, claim or patient is
        // unknown.
        if (kept_.RecordHasData && payments_->Mode() != EditMode::None) {
            const FieldValue amount = payments_->Get("PaymentAmount");
            const auto* money = std::get_if<qv::Currency>(&amount);
            if (money != nullptr && *money != qv::Currency()) {
                payments_->Update();
            } else {
                // A payment of 0.00, or one whose amount is no money value, is given up.
                payments_->CancelUpdate();
            }
        }
    } else if (table == kPhysicianTable) {
        // Physicians are saved without a look at RecordHasData.
        physicians_->Update();
        physicians_->MakeLastModifiedCurrent();
    }
    return FieldAnswer::Continue;
}

// Takes the state before a record for ReturnToMark. The RecordMark is created once and overwritten
// for later records, so just one step back is possible.
void ImportFieldHandler::MarkRecord() {
    if (!mark_) mark_ = std::make_unique<RecordMark>();
    RecordMark& mark = *mark_;
    mark.kept = kept_;
    mark.counts = counts_;
    mark.patientId = currentPatientId_;
    mark.claimId = currentClaimId_;
    mark.lineId = currentLineId_;
    mark.lastFromDate = lastFromDate_;
    mark.lastDbFieldName = lastDbFieldName_;
    mark.multiLineCount = multiLineCount_;
    mark.tables.clear();
    // The marks are stored by position: this list of tables and the one in ReturnToMark must name
    // the same tables in the same order.
    for (const auto* table : {&patients_, &claims_, &lines_, &payments_, &physicians_, &contracts_}) {
        mark.tables.push_back((*table)->TakeMark());
    }
}

void ImportFieldHandler::ReturnToMark() {
    // Without an earlier MarkRecord there is nothing to return to.
    if (!mark_) return;
    const RecordMark& mark = *mark_;
    kept_ = mark.kept;
    counts_ = mark.counts;
    currentPatientId_ = mark.patientId;
    currentClaimId_ = mark.claimId;
    currentLineId_ = mark.lineId;
    lastFromDate_ = mark.lastFromDate;
    lastDbFieldName_ = mark.lastDbFieldName;
    multiLineCount_ = mark.multiLineCount;
    std::size_t next = 0;
    for (const auto* table : {&patients_, &claims_, &lines_, &payments_, &physicians_, &contracts_}) {
        (*table)->ReturnTo(mark.tables[next++]);
    }
}

// Takes one field of a record through its stages: a record command goes to RecordCommand, a value
// through ConvertValue and then WriteStage. The answer tells the caller whether to go on, skip the
// table's remaining fields or skip the record.
FieldAnswer ImportFieldHandler::ProcessField(const Field& field, const std::string& value) {
    // The count of MultiLine values runs while consecutive fields name the same column and starts
    // over when the column changes.
    if (field.DBFieldName != lastDbFieldName_) {
        lastDbFieldName_ = field.DBFieldName;
        multiLineCount_ = 1;
    }
    currentValue_ = value;
    try {
        if (field.DBFieldName == kCommand) return RecordCommand(field);
        Value converted = ConvertValue(field, currentValue_);
        // An empty result is not written, so a blank field leaves the column as it was and does
        // not mark the record as having data.
        if (!field.DBFieldName.empty() && !IsEmpty(converted)) WriteStage(field, std::move(converted), false);
    } catch (const ValueError& error) {
        // Thrown again with the field's name and the value as it stood in the record, since the
        // inner error may know neither the name nor the original text.
        throw ValueError(field.FieldName, value, error.Reason());
    } catch (const qv::DbError& error) {
        // Refusals of a value become a ValueError, which concerns this record alone; other
        // database errors go on to the caller unchanged.
        if (!IsValueRefusal(error)) throw;
        throw ValueError(field.FieldName, value, RefusalReason(error));
    }
    return FieldAnswer::Continue;
}

// The first stage: operations that replace the value by another one. Operations it does not know,
// such as Append or Compare, pass the value through for WriteStage. A nullopt result means that
// nothing is written.
ImportFieldHandler::Value ImportFieldHandler::ConvertValue(const Field& field, Value value) {
    const std::string& operation = field.Operation;
    const std::string text = value.value_or(std::string());
    // Uses the format's fixed value and ignores what the record holds.
    if (operation == "Default") return field.Value;
    if (operation == "ParseDelimited") {
        // Value gives the number of the word and the first character of SelectValue the delimiter.
        return modString::GetDelimitedWord(text, WholeNumber(field.Value), field.SelectValue.substr(0, 1));
    }
    if (operation == "ParseLastName" || operation == "ParseFirstName" || operation == "ParseMiddleInit") {
        std::string first, middle, last;
        qv::modUtilities::ParseName(text, first, middle, last);
        return operation == "ParseLastName" ? last : operation == "ParseFirstName" ? first : middle;
    }
    if (operation == "Implied2DigitDecimal") {
        const std::string plain = modString::ReplaceChars(text, " ", "");
        // Blanks alone are no amount and must not turn into 0.
        if (plain.empty()) return value;
        // The last two digits are cents: "12345" becomes "123.45", and "1250" becomes "12.5".
        return NumberText(LeadingNumber(plain) / 100);
    }
    if (operation == "FormatDate") {
        if (text.empty()) return value;
        const auto date = FormatDate(text, field.Value);
        if (!date) throw ValueError("", text, "is not a date");
        return date;
    }
    if (operation == "Lookup Procedure Code Charges") {
        // The charge of the line's procedure code, read from the procedure library's own columns.
        const std::optional<std::string> code = TextOf(lines_->Get("CPT"));
        return JetText(qv::modUtilities::LookupProcCodeLibrary(database_, "ProcCode", code.value_or(""), "ProcCharge"));
    }
    if (operation == "Lookup Code") {
        return JetText(
            qv::modUtilities::LookupCodeLibrary(database_, "CPT Procedure Code", field.Value, text, field.SelectValue));
    }
    if (operation == "Lookup Proc Code") {
        return JetText(qv::modUtilities::LookupProcCodeLibrary(database_, field.Value, text, field.SelectValue));
    }
    if (operation == "LookupBillingPhysicianID") {
        const FieldValue provider = patients_->Get("BillingProviderFID");
        // Without a billing provider there is nothing to look up, and the record's own value is
        // used.
        if (IsNullValue(provider)) return value;
        return JetText(
            qv::modUtilities::LookupBillingPhysicianID(database_, WholeNumber(VariantValueToText(provider)), text));
    }
    if (operation == "Total Charges") {
        ClaimTotals();
        // ClaimTotals has already written and saved the claim, so no value is left for the field's
        // column.
        return std::nullopt;
    }
    if (operation == "LookupID" || operation == "LookupAndAddString" || operation == "LookupAndAddNumber") {
        if (text.empty()) return value;
        return LookupRow(field, text);
    }
    return value;
}

// The look-up row search: only a table of the billing database, its columns checked; the value
// is bound. Rows added here belong to the run's transaction.
ImportFieldHandler::Value ImportFieldHandler::LookupRow(const Field& field, const std::string& value) {
    // The table name comes from the format and goes into statements, where a name cannot be bound
    // as a value; it is therefore checked against the database first.
    if (!database_.hasTable(field.Value)) throw qv::DbError::fromCode(qv::DbError::TableNotFound, field.Value);
    const auto types = BillingTypeSource(database_, field.Value);
    ImportTable table(database_, field.Value, types.get());
    // Resolves the column through the table before it is quoted into the search below.
    const std::string& column = table.ColumnName(field.SelectValue);
    bool found = false;
    FieldValue key = value;
    if (field.Operation == "LookupAndAddNumber") {
        const std::string plain = modString::TrimBlanks(value);
        double number = 0;
        const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), number);
        // The whole text must be a number: "12" is searched as 12, while "12a" and an empty text
        // are refused instead of being cut to what can be read.
        if (plain.empty() || result.ec != std::errc() || result.ptr != plain.data() + plain.size()) {
            throw qv::DbError(qv::DbError::TypeMismatch, "Data type mismatch in criteria expression.");
        }
        key = number;
        found = table.FindFirstWhere(qv::quoteIdentifier(column) + " = ?1", {key});
    } else {
        found = table.FindFirst(column, value);
    }
    if (!found) {
        // LookupID stops here; the two LookupAndAdd operations go on and create the row.
        if (field.Operation == "LookupID") return std::nullopt;
        table.AddNew();
        table.Set(column, key);
        table.Update();
        table.MakeLastModifiedCurrent();
    }
    // The answer is the FieldName column of the row found or just added, which is why the new row
    // has to be made current first. The search column and the result column may differ.
    return TextOf(table.Get(field.FieldName));
}

// The second stage: operations that combine the value with the column's present content or with
// the format's values. The callers pass a value that is present and not empty, so `*value` can be
// read without a test.
void ImportFieldHandler::WriteStage(const Field& field, Value value, bool nsf) {
    // Set before the operation is looked at, so a Select that does not match still counts as data.
    kept_.RecordHasData = true;
    writeValue_ = true;
    const std::string& operation = field.Operation;
    // Joining with present content works for patients, claims and lines; for other tables the
    // value is written as it is.
    const bool ownTable = field.DBTable == kPatientTable || field.DBTable == kClaimTable || field.DBTable == kLineTable;
    if (operation == "AppendToCurrent") {
        if (ownTable) {
            const auto present = ColumnText(*TableOf(field.DBTable), field.DBFieldName);
            value = present.value_or(std::string()) + *value;
        }
    } else if (operation == "MultiLine") {
        // The first value replaces what the column held, and later ones go below it: "Suite 4"
        // after "12 Main St" gives both, parted by CR LF.
        if (ownTable && multiLineCount_ > 1) {
            const auto present = ColumnText(*TableOf(field.DBTable), field.DBFieldName);
            if (present) value = *present + "\r\n" + *value;
        }
        ++multiLineCount_;
    } else if (operation == "Choose") {
        value = field.Value;
    } else if (operation == "Compare") {
        // Writes an outcome in both cases, unlike Select, which leaves the column alone when the
        // values differ.
        value = std::string(field.Value == *value ? "1" : "0");
    } else if (operation == "Select") {
        if (field.Value == *value) {
            value = field.SelectValue;
        } else {
            writeValue_ = false;
        }
    } else if (operation == "Strip") {
        // Takes out points, number signs, commas, hyphens and blanks: "12-34.5" becomes "12345".
        value = modString::StripChars(*value, ".#,- ");
    } else if (operation == "NumbersOnly") {
        value = modString::GetNumbers(value);
    }
    if (writeValue_) WriteColumn(field, value, nsf);
    // In NSF a value is used up once it has been through this stage.
    if (nsf) currentValue_.reset();
}

void ImportFieldHandler::WriteColumn(const Field& field, const Value& value, bool nsf) {
    ImportTable* table = TableOf(field.DBTable);
    // A table name TableOf does not know is passed over, and NSF lines do not write into the
    // physician library.
    if (table == nullptr || (nsf && table == physicians_.get())) return;
    // A payment value without a payment being added or changed has no row to go to.
    if (!nsf && table == payments_.get() && table->Mode() == EditMode::None) return;
    const FieldType type = table->TypeOf(field.DBFieldName);
    // The value is fitted to the column's type and size before it is set, so the tests below see
    // the form that would be stored.
    Value fitted = qv::modUtilities::FormatValue(value, type, table->SizeOf(field.DBFieldName));
    // In field layouts an emptied text is stored as Null; NSF passes it on as it is.
    if (!nsf) fitted = modString::EmptyToNull(fitted);
    // A birth date goes in as the patient page would take it, or the row does not go in at all.
    if (fitted && table == patients_.get() && FindBirthDateColumn(field.DBFieldName) != nullptr) {
        // Judged against the day of the import, taken once in the constructor, so a run that
        // crosses midnight treats its rows alike. The error carries no field name here;
        // ProcessField or ProcessNsfField adds it.
        if (const auto fault = qv::BirthDateFaultOf(*fitted, importDate_)) {
            throw ValueError("", *fitted, qv::BirthDateRowReason(*fault));
        }
    }
    table->Set(field.DBFieldName, fitted ? FieldValue(*fitted) : FieldValue());
}

void ImportFieldHandler::NsfRecordCommand(const Field& field, const std::string& line) {
    // Asks for the NSF set of commands; one that set does not contain is ignored.
    const RecordCommandInfo* command = FindRecordCommand(field.Operation, true);
    if (command == nullptr) return;
    // The assertion in RecordCommand covers the NSF steps too, so a command accepted here has one.
    const NsfStep step = *NsfStepOf(command->Id);
    (this->*step)(field, line);
}

void ImportFieldHandler::NsfStoreTempValue(const Field& field, const std::string& line) {
    // SaveTempValue1 in NsfField can write this text into a column of a later field.
    kept_.TempValue1 = NsfFieldText(field, line);
}

void ImportFieldHandler::NsfIgnore(const Field&, const std::string&) {}

void ImportFieldHandler::NsfFindOrAddPatient(const Field& field, const std::string& line) {
    const std::string text = NsfFieldText(field, line);
    RequireKey(text);
    if (field.DBTable == kPatientTable) kept_.NotFound = !SearchPatient(field, text);
    if (kept_.NotFound) {
        AddPatient(field, text, true, true);
        ++counts_.PatientsAdded;
        // Lets SetToDefaultIfNewRecord fill in its values until NsfSaveRecord has stored the
        // patient.
        kept_.PatientIsNew = true;
    } else {
        patients_->Edit();
    }
}

// Handles patients and lines. Unlike FindOrAddRecord it does not write the key into a new row, so
// the format needs a field of its own for that column.
void ImportFieldHandler::NsfFindOrAddRecord(const Field& field, const std::string& line) {
    const std::string text = NsfFieldText(field, line);
    RequireKey(text);
    const std::string& table = field.DBTable;
    if (table == kPatientTable) {
        kept_.NotFound = !SearchPatient(field, text);
        if (kept_.NotFound) {
            patients_->AddNew();
            patients_->Set("ContractID", importContractId_);
            ++counts_.PatientsAdded;
            kept_.PatientIsNew = true;
        } else {
            patients_->Edit();
            kept_.PatientIsNew = false;
        }
    } else if (table == kLineTable) {
        kept_.NotFound = !lines_->FindFirst(field.Value, text);
        if (kept_.NotFound) {
            // Tested before the count goes up; without both ids the line would have no claim to
            // belong to.
            if (currentPatientId_ == -1 || currentClaimId_ == -1) {
                ExitProgram("Invalid PatientID or ClaimID!  Exiting Program");
            }
            ++counts_.ServicesAdded;
            AddLine();
        } else {
            lines_->Edit();
        }
    }
}

void ImportFieldHandler::NsfAddRecord(const Field& field, const std::string&) {
    const std::string& table = field.DBTable;
    kept_.RecordHasData = false;
    if (table == kPatientTable) {
        // Cleared until NsfSaveRecord stores the patient, so a claim that comes too early ends the
        // run.
        currentPatientId_ = -1;
        patients_->AddNew();
        patients_->Set("ContractID", importContractId_);
        ++counts_.PatientsAdded;
        kept_.PatientIsNew = true;
    } else if (table == kClaimTable) {
        currentClaimId_ = -1;
        if (currentPatientId_ == -1) ExitProgram("Invalid PatientID!  Exiting Program");
        ++counts_.ClaimsAdded;
        // NSF claims take the patient's providers as they stand, empty ones included.
        AddClaim(false, false);
    } else if (table == kLineTable) {
        // Cleared so that a payment added before this line is saved ends the run instead of
        // joining the line before.
        currentLineId_ = -1;
        ++counts_.ServicesAdded;
        AddLine();
    } else if (table == kPaymentTable) {
        // With true, missing ids end the run instead of leaving the payment out.
        AddPayment(true);
    }
}

void ImportFieldHandler::NsfSaveRecord(const Field& field, const std::string&) {
    // The flag is set by WriteStage, so a record none of whose fields brought a value saves
    // nothing.
    if (!kept_.RecordHasData) return;
    const std::string& table = field.DBTable;
    if (table == kPatientTable) {
        patients_->Update();
        patients_->MakeLastModifiedCurrent();
        currentPatientId_ = static_cast<std::int32_t>(patients_->CurrentKey());
        kept_.PatientIsNew = false;
    } else if (table == kClaimTable) {
        claims_->Update();
        claims_->MakeLastModifiedCurrent();
        currentClaimId_ = static_cast<std::int32_t>(claims_->CurrentKey());
    } else if (table == kLineTable) {
        // With true the line is kept even without a procedure code, and ProductCode is not filled
        // from CPT.
        UpdateLine(true);
    } else if (table == kPaymentTable) {
        // Saved whatever the amount is, where SaveRecord gives up a payment of zero.
        payments_->Update();
    }
}

void ImportFieldHandler::NsfOpenForEditing(const Field& field, const std::string&) {
    ImportTable* target = TableOf(field.DBTable);
    // A row already being added or changed is left as it is, so that the fields pending in it are
    // kept.
    if ((target == patients_.get() || target == claims_.get() || target == lines_.get()) &&
        target->Mode() == EditMode::None) {
        target->Edit();
    }
}

// Runs NsfField and gives its errors the field's name and the text from the line, as ProcessField
// does for the other layouts.
void ImportFieldHandler::ProcessNsfField(const Field& field, const std::string& line) {
    const auto valueInLine = [&] {
        // Tests Start itself, because NsfFieldText would throw a second error while the first one
        // is being reported.
        return field.Start < 1 ? std::string() : modString::TrimBlanks(modString::MidChars(line, field.Start, field.Length));
    };
    try {
        NsfField(field, line);
    } catch (const ValueError& error) {
        throw ValueError(field.FieldName, valueInLine(), error.Reason());
    } catch (const qv::DbError& error) {
        if (!IsValueRefusal(error)) throw;
        throw ValueError(field.FieldName, valueInLine(), RefusalReason(error));
    }
}

void ImportFieldHandler::NsfField(const Field& field, const std::string& line) {
    // Cut from the line only when an operation asks for it, so fields that do not read the line,
    // such as Default, need no valid Start.
    auto fieldText = [&]() { return NsfFieldText(field, line); };
    if (field.DBFieldName == kCommand) {
        NsfRecordCommand(field, line);
        return;
    }
    const std::string& operation = field.Operation;
    Value value;
    if (operation == "Implied2DigitDecimal") {
        // "0001250" gives "12.5". A blank field gives "0" here, whereas ConvertValue leaves a
        // blank amount alone.
        value = NumberText(LeadingNumber(fieldText()) / 100);
    } else if (operation == "DivideBy") {
        const double divisor = LeadingNumber(field.Value);
        // A divisor that is 0, empty or no number would spoil the value, so the format's mistake
        // is reported as an error.
        if (divisor == 0) throw ImportError(kDivisionByZero, "ProcessNsfField", "Division by zero");
        // With "1000" as divisor, "2500" gives "2.5".
        value = NumberText(LeadingNumber(fieldText()) / divisor);
    } else if (operation == "SaveTempValue1") {
        value = kept_.TempValue1;
    } else if (operation == "SetToDefaultIfNewRecord") {
        // For a patient already on file the value is empty, and an empty value is not written, so
        // existing data stays.
        value = field.DBTable == kPatientTable && kept_.PatientIsNew ? field.Value : std::string();
    } else if (operation == "Default") {
        value = field.Value;
    } else if (operation == "ParseFirstName" || operation == "ParseLastName" || operation == "ParseMiddleInit") {
        std::string first, middle, last;
        qv::modUtilities::ParseName(fieldText(), first, middle, last);
        value = operation == "ParseLastName" ? last : operation == "ParseFirstName" ? first : middle;
    } else if (operation == "FormatDate") {
        const std::string text = fieldText();
        if (!text.empty()) {
            value = FormatDate(text, field.Value);
            if (!value) throw ValueError("", text, "is not a date");
        } else {
            // An empty date is not an error; the column is left alone.
            value = text;
        }
    } else if (operation == "Lookup Procedure Code Charges") {
        const std::optional<std::string> code = TextOf(lines_->Get("CPT"));
        const auto charge =
            JetText(qv::modUtilities::LookupProcCodeLibrary(database_, "ProcCode", code.value_or(""), "ProcCharge"));
        // A procedure code without a charge writes "0" instead of leaving the column as it was.
        value = IsEmpty(charge) ? std::string("0") : *charge;
    } else if (operation == "Lookup Code") {
        value = JetText(qv::modUtilities::LookupCodeLibrary(database_, "CPT Procedure Code", field.Value, fieldText(),
                                                            field.SelectValue));
    } else if (operation == "Lookup Proc Code") {
        value =
            JetText(qv::modUtilities::LookupProcCodeLibrary(database_, field.Value, fieldText(), field.SelectValue));
    } else if (operation == "Lookup Physician") {
        value = JetText(qv::modUtilities::LookupPhysician(database_, field.Value, fieldText(), field.SelectValue));
    } else if (operation == "Total Charges") {
        ClaimTotals();
        // The totals are already stored by ClaimTotals; the empty text keeps the test at the end
        // from writing anything more.
        value = std::string();
    } else {
        // Also reached by operations that WriteStage carries out, such as Select or MultiLine,
        // which need the text as it is in the line.
        value = fieldText();
    }
    currentValue_ = value;
    if (!IsEmpty(value) && !field.DBFieldName.empty()) WriteStage(field, std::move(value), true);
}

ImportTargetFactory MakeImportFieldHandler(ImportKeptState& kept, ImportOptions& options) {
    // Both are captured by reference and must outlive the factory. The handlers it makes share the
    // same kept state, so that state carries on from one handler to the next.
    return [&kept, &options](qv::Database& database) -> std::unique_ptr<ImportTarget> {
        return std::make_unique<ImportFieldHandler>(database, kept, options);
    };
}
