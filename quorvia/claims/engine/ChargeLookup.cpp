// The procedure library's charge, allowed amount, contract adjustment, co-pay and certificate mark
// for a service line.
#include "quorvia/claims/engine/ChargeLookup.h"
#include "quorvia/claims/engine/ClaimEntry.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "quorvia/base/DataEntryOptions.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/base/TextHelpers.h"
#include "quorvia/base/YesNoMark.h"
#include "quorvia/claims/engine/ClaimControls.h"
#include "quorvia/claims/engine/ClaimText.h"
#include "quorvia/claims/engine/UnitsText.h"

namespace claims {

namespace {

// The units as an exact decimal text: a plain number stays, anything else reads from its start.
std::string quantityOf(const std::string& units) {
    // A plain number is passed on as text, so the money multiplication does not take it through a
    // double. Only other text goes by way of LeadingNumber.
    if (std::optional<std::string> plain = PlainDecimal(units)) return *plain;
    return FormatFixed6(LeadingNumber(units));
}

// The amount of a number text such as KeepNumericText gives; zero for empty or malformed text.
qv::Currency amountOf(const std::string& numberText) {
    // Malformed text ends as zero instead of an exception, and ApplyProcedureCode treats a zero
    // price as no price.
    try {
        return numberText.empty() ? qv::Currency() : qv::parsePlainNumber(numberText);
    } catch (const qv::InvalidMoney&) {
        return qv::Currency();
    }
}

}  // namespace

std::optional<ProcedureLookup> LookupProcedureCharge(qv::Database& db, const std::string& library, long contractId,
                                                     const std::string& lineCode) {
    // "99213/A1" gives procedure 99213 and product A1. Without a slash the whole text serves as
    // both, so "99213" finds the row whose product code is also 99213.
    const std::size_t slash = lineCode.find('/');
    const std::string code = lineCode.substr(0, slash);
    const std::string product = slash == std::string::npos ? code : lineCode.substr(slash + 1);
    const bool allGroups = DataEntryOptions::Current().UseSameCodesAllGroups;
    try {
        std::string sql =
            R"(SELECT "ProcCharge", "ProcAllowed", "ProcAdjust", "ProcCMNReq", "ProcCoPayReq", "ProcModifier", )"
            R"("ProcNDCCode" FROM "Procedure Code Library" WHERE "ProcLibraryName" = ?1 AND "ProcProductCode" = ?2 )"
            R"(AND "ProcCode" = ?3)";
        // The group condition and its bind below depend on the same flag, read once above; ?4 must
        // be bound exactly when it is in the text.
        if (!allGroups) sql += R"( AND "ProcContractID" = ?4)";
        qv::Statement row = db.prepare(sql);
        row.bind(1, library.empty() ? std::string("Default") : library).bind(2, product).bind(3, code);
        if (!allGroups) row.bind(4, static_cast<std::int64_t>(contractId));
        // Only the first match is read, and the query sets no order. When codes are shared by all
        // groups, rows of several groups may match.
        if (!row.step()) return std::nullopt;
        ProcedureLookup found;
        found.charge = row.getOptionalCurrency(0).value_or(qv::Currency());
        found.allowed = row.getOptionalCurrency(1).value_or(qv::Currency());
        found.adjustment = row.getOptionalCurrency(2).value_or(qv::Currency());
        // A stored 1 becomes "-1", the text ApplyProcedureCode tests for; NULL and any other value
        // become "0".
        found.cmnMark = row.getOptionalInt64(3).value_or(0) == 1 ? "-1" : "0";
        found.coPayRequired = row.getOptionalInt64(4).value_or(0) == 1 ? "-1" : "0";
        found.modifier = row.getText(5);
        found.ndcCode = row.getText(6);
        return found;
    } catch (const qv::DbError& error) {
        ProgramBox("OnEnterCharge: " + error.description());
        return std::nullopt;
    }
}

std::string DescriptionOfProductCode(const std::string& productCode) {
    // The length test makes index 3 readable below, and turns away a bare "EI=", which carries no
    // text. Both "EI=Cane" and "EIX=Cane" give "Cane".
    if (productCode.size() < 4 || productCode.rfind("EI", 0) != 0) return {};
    if (productCode[2] == '=') return productCode.substr(3);
    if (productCode[3] == '=') return productCode.substr(4);
    return {};
}

// Fills the line from the chosen entry, then lets ApplyProcedureCode add what the library knows
// and recalculates the totals. A row outside the list is ignored.
void ClaimEntry::ApplyCodeLookup(int row, const CodeLookupResult& chosen) {
    if (row < 0 || row >= lines.lineCount()) return;
    const bool multiply = DataEntryOptions::Current().MultiplyUnits;
    lines.setCell(row, ColCode, chosen.code);
    lines.setOther(row, OtherCode, chosen.code);
    // Stays empty when units are not multiplied; ApplyProcedureCode uses the quantity only under
    // that same option.
    std::string units;
    if (multiply) {
        units = lines.cell(row, ColUnits);
        // Empty units count as one, and the cell is filled too, so the line shows the quantity its
        // charge is based on.
        if (units.empty()) {
            units = "1";
            lines.setCell(row, ColUnits, units);
        }
        const std::string charge = KeepNumericText(chosen.charge);
        const std::string quantity = quantityOf(KeepNumericText(units));
        // With zero units or no charge the charge cell keeps its value. Otherwise a charge of
        // 25.00 and 3 units give 75.00.
        if (LeadingNumber(quantity) != 0.0 && !charge.empty()) {
            try {
                lines.setCell(row, ColCharge, MoneyText(amountOf(charge).multipliedBy(quantity)));
            } catch (const qv::InvalidMoney& error) {
                ProgramBox(std::string("OnCodeLookup: ") + error.what());
            }
        }
    } else {
        lines.setCell(row, ColCharge, FormatMoneyText(chosen.charge));
    }
    lines.setCell(row, ColModifiers, chosen.modifier);
    const std::string description = DescriptionOfProductCode(chosen.productCode);
    // A description already on the line is kept; the product code's text only fills an empty one.
    if (lines.other(row, OtherDescription).empty() && !description.empty()) lines.setOther(row, OtherDescription, description);
    // The charge must be in its cell by now: with EnterCharge and MultiplyUnits both off,
    // ApplyProcedureCode takes its price from there. The false keeps it from replacing the
    // modifier just chosen.
    ApplyProcedureCode(units, chosen.code, row, false);
    RecalcTotals();
}

void ClaimEntry::ApplyDefaultCodeLookup(const CodeLookupResult& chosen) {
    fields.text[ids::DefaultCode] = chosen.code;
    fields.text[ids::DefaultCharge] = chosen.charge;
    fields.text[ids::DefaultModifiers] = chosen.modifier;
    const std::string description = DescriptionOfProductCode(chosen.productCode);
    // Code, charge and modifiers are overwritten even with empty text, but the default description
    // survives when the product code carries none.
    if (!description.empty()) fields.text[ids::DefaultDescription] = description;
}

std::optional<ProcedureLookup> ClaimEntry::LookupProcedureCode(const std::string& lineCode) {
    // Searches the patient's own library and group; an empty library name turns into "Default" in
    // the lookup.
    return LookupProcedureCharge(db_, patient.codeLibrary, patient.contractId, lineCode);
}

// Works in stages: library marks, modifier, drug code and co-pay first, then the price, then the
// multiplier, and last the amounts. The later stages may return early, so what the first one wrote
// stays even when no charge is set.
void ClaimEntry::ApplyProcedureCode(const std::string& units, const std::string& code, int row, bool takeModifier) {
    if (row < 0 || row >= lines.lineCount()) return;
    const DataEntryOptionValues& options = DataEntryOptions::Current();
    const std::string currentCharge = lines.cell(row, ColCharge);
    const std::string quantity = quantityOf(units);
    const double unitsNumber = LeadingNumber(quantity);
    // With EnterCharge off there is no lookup at all, so certificate mark, modifier, drug code and
    // co-pay are left as they are.
    std::optional<ProcedureLookup> found = options.EnterCharge ? LookupProcedureCode(code) : std::nullopt;
    if (found) {
        lines.setCell(row, ColCmn, found->cmnMark);
        // The mark has to be in the cell before this call, because OfferPreviousCMN counts the
        // marked lines, this one included.
        if (found->cmnMark == "-1" || found->cmnMark == "1") OfferPreviousCMN();
        if (takeModifier && !found->modifier.empty()) lines.setCell(row, ColModifiers, found->modifier);
        const std::string description = lines.other(row, OtherDescription);
        // Text starting with "N4" is taken as a drug code from an earlier lookup, so it may be
        // replaced, or cleared when the new code has none. Any other description is left alone.
        const bool ndcText = description.rfind("N4", 0) == 0;
        if (!found->ndcCode.empty() && (description.empty() || ndcText)) {
            lines.setOther(row, OtherDescription, "N4" + found->ndcCode);
        } else if (found->ndcCode.empty() && ndcText) {
            lines.setOther(row, OtherDescription, "");
        }
        const std::string& coPayDue = lines.other(row, OtherCoPayDue);
        // A co-pay already on the line is kept unless it is zero. Text that CleanedMoney cannot
        // read is kept as well.
        if (found->coPayRequired == "-1" && (coPayDue.empty() || CleanedMoney(coPayDue) == qv::Currency())) {
            qv::Currency coPay = patient.coPayAmount;
            // A percentage above zero takes precedence over the fixed co-pay and is used as a
            // factor: 0.2 of an allowed 80.00 gives 16.00. The charge is the base when the allowed
            // amount is zero.
            if (patient.coPayPercent && *patient.coPayPercent > 0) {
                const qv::Currency base = found->allowed != qv::Currency() ? found->allowed : found->charge;
                coPay = base.multipliedBy(FormatUnitsG(*patient.coPayPercent), 2);
            }
            lines.setOther(row, OtherCoPayDue, MoneyText(coPay));
        }
    }
    // The price: the page's default charge for its own code, else the library's.
    std::string price = KeepNumericText(fields.get(ids::DefaultCharge));
    const bool defaultCode = code == fields.get(ids::DefaultCode);
    if (defaultCode && amountOf(price) != qv::Currency()) {
        const std::string defaultUnits = fields.get(ids::DefaultUnits);
        const double perUnits = defaultUnits.empty() ? 1.0 : LeadingNumber(defaultUnits);
        // The default charge covers all the default units, so it is reduced to one: 100.00 for 4
        // units becomes 25.00. Units of 0 are left out, which also avoids dividing by zero.
        if (perUnits != 1.0 && perUnits != 0.0) price = FormatFixed6(LeadingNumber(price) / perUnits);
        // The library's allowed amount and adjustment belong to the library's charge. When the
        // default price differs they no longer apply, and dropping the entry makes the allowed
        // amount $0.00 further down.
        if (found && amountOf(price) != found->charge) found.reset();
    } else if (found) {
        price = found->charge.toShortText();
    }
    std::string multiplier = "1";
    if (options.MultiplyUnits) {
        multiplier = quantity;
        // For a code neither in the library nor the page's default, the charge on the line is
        // taken as the price of one unit, after asking. With $25 and 3 units the question names a
        // total of 75. A zero charge or exactly one unit needs no question.
        if (!found && !defaultCode) {
            price = KeepNumericText(currentCharge);
            if (amountOf(price) != qv::Currency() && unitsNumber != 1.0) {
                std::string total;
                try {
                    total = MoneyText(amountOf(price).multipliedBy(quantity));
                } catch (const qv::InvalidMoney&) {
                    // The total here is only for the question. If the answer is Yes, the same
                    // multiplication fails again below and is reported there.
                    total = "?";
                }
                const std::string question = "Quorvia could not find the charge for procedure code '" + code +
                                             "'.  Do you want to multiply " + units + " units by $" + price +
                                             " for a total of " + total + "?";
                if (ProgramBox(question, qv::MessageButtons::YesNo, qv::MessageIcon::Question) != qv::MessageAnswer::Yes) {
                    // On No the charge stays as typed, and only the allowed amount is reset.
                    lines.setOther(row, OtherAllowed, "$0.00");
                    return;
                }
            }
        }
    } else if (!options.EnterCharge) {
        price = KeepNumericText(currentCharge);
    }
    const qv::Currency priceAmount = amountOf(price);
    // Without a price or with zero units the line keeps the charge it has.
    if (priceAmount == qv::Currency() || LeadingNumber(multiplier) == 0.0) return;
    try {
        const std::string charge = MoneyText(priceAmount.multipliedBy(multiplier));
        lines.setCell(row, ColCharge, charge);
        lines.setOther(row, OtherCharge, charge);
        if (found) {
            lines.setOther(row, OtherAllowed, MoneyText(found->allowed.multipliedBy(multiplier)));
            // A nonzero adjustment is written to the line and also added to payments, dated today
            // and tied to the line by its guid and id. The paymentsChanged flag records that there
            // is something new.
            if (found->adjustment != qv::Currency()) {
                lines.setOther(row, OtherContractAdj, MoneyText(found->adjustment.multipliedBy(multiplier)));
                const std::string& id = lines.cell(row, ColLineId);
                payments.add(ContractAdjustmentOp{ensureGuid(row), LeadingDecimal(id), qv::DateValue::today()});
                paymentsChanged = true;
            }
        } else {
            lines.setOther(row, OtherAllowed, "$0.00");
        }
    } catch (const qv::InvalidMoney& error) {
        ProgramBox(std::string("OnEnterCharge: ") + error.what());
        return;
    }
    qv::Currency applied;
    // Read after the writes above so that the sum uses the current cells. A cell that is empty or
    // unreadable adds nothing.
    for (int c : {13, 14, 15, 16, 18}) applied += CleanedMoney(lines.other(row, c)).value_or(qv::Currency());
    lines.setCell(row, ColApplied, MoneyText(applied));
}

void ClaimEntry::OfferPreviousCMN() {
    // Certificate data already on the claim is never overwritten.
    if (!fields.get(ids::CmnText).empty()) return;
    int marked = 0;
    for (int row = 0; row < lines.lineCount(); ++row) marked += ReadStoredCmnMark(lines.cell(row, ColCmn)) == true ? 1 : 0;
    // Offers only while exactly one line is marked, so marking the first line asks and marking a
    // second does not ask again.
    if (marked != 1) return;
    try {
        qv::Statement previous = db_.prepare(
            R"(SELECT "DMEFormData" FROM "Claim Form Table" WHERE "PatientID" = ?1 AND "DMEFormData" IS NOT NULL )"
            R"(ORDER BY "ClaimID" DESC LIMIT 1)");
        previous.bind(1, static_cast<std::int64_t>(patient.patientId));
        if (!previous.step()) return;
        const std::string text = previous.getText(0);
        // The text is copied out and the statement reset before the question, so no read stays
        // open while the user decides.
        previous.reset();
        if (ProgramBox("Do you want to use the previously entered CMN data on this claim?", qv::MessageButtons::YesNo,
                       qv::MessageIcon::Question) == qv::MessageAnswer::Yes) {
            fields.text[ids::CmnText] = text;
            // The callback may be unset, hence the test. It runs after the text is stored, so a
            // listener finds the new data.
            if (certificateChanged) certificateChanged();
        }
    } catch (const qv::DbError& error) {
        ProgramBox("OfferPreviousCMN: " + error.description());
    }
}

}  // namespace claims
