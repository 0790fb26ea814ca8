// The claim defaults page's charge rules, payer text and library inserts; every value bound.
#include "quorvia/claims/engine/ClaimDefaults.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/types/UserLocale.h"
#include "quorvia/base/DataEntryOptions.h"
#include "quorvia/base/PersonName.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/base/TextHelpers.h"
#include "quorvia/claims/engine/UnitsText.h"
#include "quorvia/db/PayerSet.h"

#include <utility>

namespace claims {

namespace {

// A number text of a field as an exact decimal: "" when the field holds no number.
std::string quantityText(const std::string& fieldText) {
    // Cleaning comes first, so a field without any number ends here as "". Callers rely on that to
    // tell a blank field from a typed 0.
    const std::string numeric = KeepNumericText(fieldText);
    if (numeric.empty()) return {};
    // The decimal text is preferred because it reaches the multiplication digit for digit. The
    // fallback below goes through a parsed number and is used just where PlainDecimal gives
    // nothing.
    if (std::optional<std::string> plain = PlainDecimal(numeric)) return *plain;
    return FormatFixed6(LeadingNumber(numeric));
}

// Blank and zero are the same here. A caller that must treat them differently has to look at the
// numeric text first, as ChosenCharge does.
bool isZero(const std::string& quantity) { return quantity.empty() || LeadingNumber(quantity) == 0.0; }

// Blank text and text that is no valid amount both give nothing, and no message is shown. The
// callers then leave the charge field alone.
std::optional<qv::Currency> optionalAmountOf(const std::string& numberText) {
    if (numberText.empty()) return std::nullopt;
    try {
        return qv::parsePlainNumber(numberText);
    } catch (const qv::InvalidMoney&) {
        return std::nullopt;
    }
}

// unit times units, or nothing when the product is out of range (message shown).
std::optional<qv::Currency> times(qv::Currency unit, const std::string& units) {
    try {
        // The units go in as text, not as a double, which keeps quantities such as 0.1 exact up to
        // this point.
        return unit.multipliedBy(units);
    } catch (const qv::InvalidMoney& error) {
        ProgramBox(std::string("OnEnterCharge: ") + error.what());
        return std::nullopt;
    }
}

}  // namespace

// The database is held by reference and must outlive this object. No unit charge is kept at first,
// so the first units rule depends on the library or on the charge shown.
DefaultLineCharge::DefaultLineCharge(qv::Database& db, std::string library, long contractId)
    : db_(db), library_(std::move(library)), contractId_(contractId) {}

// The library and contract are read at each call, so a change through SetLibrary takes effect at
// the next lookup.
std::optional<ProcedureLookup> DefaultLineCharge::Lookup(const std::string& code) {
    return LookupProcedureCharge(db_, library_, contractId_, code);
}

std::optional<qv::Currency> DefaultLineCharge::LeaveCode(const std::string& code, const std::string& unitsText) {
    const DataEntryOptionValues& options = DataEntryOptions::Current();
    // The EnterCharge option governs this rule alone; LeaveUnits and ChosenCharge look at
    // MultiplyUnits instead.
    if (!options.EnterCharge || code.empty()) return std::nullopt;
    const std::optional<ProcedureLookup> found = Lookup(code);
    if (!found) return std::nullopt;
    // The unit charge is stored before units are applied. With a library charge of 40.00 and 3
    // units the field gets 120.00, but 40.00 is what LeaveUnits must find later.
    unitCharge_ = found->charge;
    if (!options.MultiplyUnits) return found->charge;
    std::string units = quantityText(unitsText);
    // Blank or zero units count as 1, so a code entered before its units still brings its charge.
    if (isZero(units)) units = "1";
    return times(found->charge, units);
}

std::optional<qv::Currency> DefaultLineCharge::LeaveUnits(const std::string& code, const std::string& unitsText,
                                                          const std::string& chargeText) {
    if (!DataEntryOptions::Current().MultiplyUnits) return std::nullopt;
    const std::string units = quantityText(unitsText);
    std::optional<qv::Currency> unit;
    // The library's charge wins over a kept or shown one. With an empty code neither branch runs,
    // unit stays empty and the field is left alone.
    if (std::optional<ProcedureLookup> found = code.empty() ? std::nullopt : Lookup(code)) {
        unit = found->charge;
    } else if (!code.empty()) {
        const std::string shown = KeepNumericText(chargeText);
        // The kept unit charge comes before the field's amount, since the field may already hold a
        // total. With 20.00 kept and 60.00 shown for 3 units, a change to 4 units gives 80.00 and
        // not 240.00.
        unit = unitCharge_ ? unitCharge_ : optionalAmountOf(shown);
        const std::string unitText = unitCharge_ ? KeepNumericText(qv::locale::formatCurrency(*unitCharge_)) : shown;
        if (unit && !isZero(units)) {
            const std::optional<qv::Currency> total = times(*unit, units);
            if (!total) return std::nullopt;
            // A total of zero is not worth a question: it skips the box and is returned below as
            // the new charge.
            if (*total != qv::Currency()) {
                const std::string question = "Quorvia could not find the charge for procedure code '" + code +
                                             "'.  Do you want to multiply " + KeepNumericText(unitsText) +
                                             " units by $" + unitText + " for a total of " +
                                             qv::locale::formatCurrency(*total) + "?";
                if (ProgramBox(question, qv::MessageButtons::YesNo, qv::MessageIcon::Question) !=
                    qv::MessageAnswer::Yes) {
                    // Answering No empties unit, so the test below returns nothing. The charge
                    // field and the kept unit charge both stay as they were.
                    unit.reset();
                }
            }
        }
    }
    if (!unit || isZero(units)) return std::nullopt;
    unitCharge_ = unit;
    return times(*unit, units);
}

std::optional<qv::Currency> DefaultLineCharge::ChosenCharge(const std::string& chargeText,
                                                            const std::string& unitsText) {
    const std::optional<qv::Currency> unit = optionalAmountOf(KeepNumericText(chargeText));
    if (!unit) return std::nullopt;
    std::string units = "1";
    // The text is tested for being blank before it is converted, because isZero cannot tell blank
    // from 0: blank keeps the "1" above, while 0 returns without a charge.
    if (DataEntryOptions::Current().MultiplyUnits && !KeepNumericText(unitsText).empty()) {
        units = quantityText(unitsText);
        if (isZero(units)) return std::nullopt;
    }
    // Kept after the zero test, so a choice that is turned down does not replace the earlier unit
    // charge.
    unitCharge_ = unit;
    return times(*unit, units);
}

std::string CarrierAreaText(const CPayerSet& payer) {
    std::string text = payer.m_PayerName;
    if (!payer.m_PayerAddr1.empty()) text += "\r\n" + payer.m_PayerAddr1;
    if (!payer.m_PayerAddr2.empty()) text += "\r\n" + payer.m_PayerAddr2;
    // The three parts are joined for the test, so any one of them is enough to add the line, and a
    // payer without them gets no blank line at the end.
    if (!(payer.m_PayerCity + payer.m_PayerState + payer.m_PayerZip).empty()) {
        text += "\r\n" + payer.m_PayerCity + " " + payer.m_PayerState + " " + payer.m_PayerZip;
    }
    return text;
}

namespace {

// An empty field is stored as NULL and not as an empty string.
std::optional<std::string> orNull(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

const char* errorPrefix(ProviderKind kind) {
    switch (kind) {
    case ProviderKind::Facility: return "SaveLibEntries: Facility: ";
    case ProviderKind::Referring: return "SaveLibEntries: Referring Provider: ";
    case ProviderKind::Billing: break;
    }
    return "SaveLibEntries: Billing Provider: ";
}

}  // namespace

std::optional<long> SaveLibraryEntry(qv::Database& db, ProviderKind kind, const TypedProvider& typed) {
    const std::optional<std::string> otherId = orNull(typed.otherId);
    std::optional<std::string> qualifier;
    if (otherId) {
        // A qualifier exists just with an other ID. A typed one is cut to two characters; a blank
        // one becomes "1C" for billing and "1G" for the other two kinds.
        qualifier = typed.qualifier.empty() ? (kind == ProviderKind::Billing ? "1C" : "1G") : typed.qualifier.substr(0, 2);
    }
    std::string city, state, zip;
    SplitCityStateZip(typed.cityLine, city, state, zip);
    // The referring physician is a person: the claims send the first and the last name apart.
    const PersonName person = SplitPersonName(typed.name);
    // Checked before the transaction opens, so a name that cannot be split into its parts stores
    // nothing.
    if (kind == ProviderKind::Referring && !person.complete()) {
        ProgramBox(IncompletePersonNameMessage("The referring physician", typed.name) +
                   "  It was not added to the Physician/Facility Library.");
        return std::nullopt;
    }
    try {
        qv::Transaction transaction(db);
        // The numbers in VALUES don't follow the column order: PhyLastName is second but takes
        // ?14. Each kind below must bind all 17, with NULL where it has no value.
        qv::Statement insert = db.prepare(
            R"(INSERT INTO "Physician Library Table" ("PhyName", "PhyLastName", "PhyAddress1", "PhyCity", "PhyState", )"
            R"("PhyZip", "PhySecondaryIDCode1", "PhySecondaryCodeType1", "PhyEntityType", "PhyType", "PhyTelephone", )"
            R"("PhyPrimaryIDCode", "PhyPrimaryCodeType", "PhyNPI", "PhyFirstName", "PhyMiddleName", "PhySuffix") )"
            R"(VALUES (?1, ?14, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?15, ?16, ?17))");
        insert.bind(1, typed.name).bind(13, orNull(typed.npi));
        if (kind == ProviderKind::Referring) {
            insert.bind(8, std::string("1")).bind(9, std::string("Referring"));
            // The other ID and its qualifier, 6 and 7, are NULL in a referring physician's library
            // row; the ID goes into the second table further down.
            for (int position : {2, 3, 4, 5, 6, 7, 10, 11, 12}) insert.bindNull(position);
            insert.bind(14, person.last).bind(15, person.first).bind(16, orNull(person.middle)).bind(17, orNull(person.suffix));
        } else {
            // A facility or billing provider is not split into a person's names: its whole name
            // goes into PhyLastName as well, and the first, middle and suffix columns stay NULL.
            insert.bind(14, typed.name);
            for (int position : {15, 16, 17}) insert.bindNull(position);
            insert.bind(2, orNull(typed.street)).bind(3, orNull(city)).bind(4, orNull(state)).bind(5, orNull(zip));
            insert.bind(6, otherId).bind(7, qualifier).bind(8, std::string("2"));
            if (kind == ProviderKind::Facility) {
                insert.bind(9, std::string("Facility"));
                for (int position : {10, 11, 12}) insert.bindNull(position);
            } else {
                const std::optional<std::string> taxId = orNull(typed.taxId);
                insert.bind(9, std::string("Billing")).bind(10, orNull(typed.telephone)).bind(11, taxId);
                // The tax ID's type is stored just with a tax ID, so no type stands without its
                // number.
                insert.bind(12, taxId ? std::optional<std::string>(typed.taxIdType) : std::nullopt);
            }
        }
        insert.exec();
        // Read before the second insert, which would replace the last inserted id with its own.
        const long id = static_cast<long>(db.lastInsertId());
        if (otherId) {
            db.prepare(R"(INSERT INTO "Physician ID Table" ("PhyRecFID", "PhyIDPayerFID", "PhyIDCodeType", "PhyIDNumber") )"
                       R"(VALUES (?1, 0, ?2, ?3))")
                .bind(1, static_cast<std::int64_t>(id))
                .bind(2, qualifier)
                .bind(3, otherId)
                .exec();
        }
        transaction.commit();
        return id;
    } catch (const qv::DbError& error) {
        ProgramBox(errorPrefix(kind) + error.description());
        return std::nullopt;
    }
}

}  // namespace claims
