// Service lines made from the calendars and typed into the grids, and their removal.
#include "quorvia/claims/engine/ClaimEntry.h"

#include "platform/types/TextScan.h"
#include "platform/types/UserLocale.h"
#include "quorvia/base/DataEntryOptions.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/base/TextHelpers.h"
#include "quorvia/base/UserSecurity.h"
#include "quorvia/base/YesNoMark.h"
#include "quorvia/claims/engine/ClaimControls.h"
#include "quorvia/claims/engine/ClaimText.h"
#include "quorvia/claims/engine/ColumnHeadings.h"
#include "quorvia/claims/engine/UnitsText.h"
#include "quorvia/db/LineGuid.h"

#include <algorithm>

namespace claims {

namespace {

// A default value as the cell it starts holds it: its first characters, as many as the cell takes.
std::string startOfDefault(const std::string& text, int column) {
    // The cut length is capped at the text's own size. A limit of 0 gives an empty cell here,
    // while refusedAsTooLong reads 0 as no limit, so pass only columns that have a length.
    return text.substr(0, std::min(static_cast<std::size_t>(LineCellLimit(column)), text.size()));
}

// A text longer than its cell holds is refused by the cell's heading and kept for correcting:
// the editors stop at the length as the clerk types, so this meets a text that came another way.
// The heading is asked for only then: a user-named one is read from the profile.
template <typename Heading>
bool refusedAsTooLong(std::string_view text, std::size_t limit, const Heading& heading) {
    // A limit of 0 means the cell has no maximum, and a text of exactly the limit passes. True
    // means refused with the message already shown, so callers just hand the typed text back.
    if (limit == 0 || CharacterCount(text) <= limit) return false;
    ProgramBox(heading() + " takes at most " + std::to_string(limit) + " characters; \"" + std::string(text) + "\" has " +
               std::to_string(CharacterCount(text)) + ".");
    return true;
}

// Drops the time of day, so two texts of the same day compare equal however they are written. Two
// texts that are no dates would also compare equal as nullopt, which is why callers test one side
// before they match on it.
std::optional<qv::DateValue> dateOf(std::string_view text) {
    std::optional<qv::DateValue> date = qv::locale::parseDateTime(text);
    if (date) return date->dateOnly();
    return std::nullopt;
}

// Digits, '.' and '-' only.
std::string numberCharacters(std::string_view text) {
    std::string kept;
    // Only filters and does not check that the rest is a number: "3 days" gives "3", "1,000" gives
    // "1000", and a text without such characters gives an empty string.
    for (char c : text) {
        if ((c >= '0' && c <= '9') || c == '.' || c == '-') kept += c;
    }
    return kept;
}

bool isSeparator(char c, std::string_view separators) {
    return separators.find(c) != std::string_view::npos;
}

// Up to four modifiers of two letters or digits, run together or apart ("25", "2559", "25 59",
// "GP,KX"). A modifier of digits only is 20 to 99: a date typed here ("12152026") is no modifier.
bool isModifierList(std::string_view text) {
    // Collects letters and digits until a separator or the end of the text; takeRun then judges
    // the run as a whole. The count goes on across runs, so "25 59" and "2559" both count two.
    std::string run;
    int count = 0;
    auto takeRun = [&] {
        // Modifiers are cut in pairs, so a run of odd length cannot be split. An empty run passes,
        // which lets doubled separators such as ", " through.
        if (run.size() % 2 != 0) return false;
        for (std::size_t at = 0; at < run.size(); at += 2) {
            const bool digits = qv::textscan::isDigit(run[at]) && qv::textscan::isDigit(run[at + 1]);
            // Only a pair of two digits is held to 20 and up. "12152026" fails at its first pair,
            // 12, while a pair with a letter in it, such as "1P", is not compared.
            if (digits && run[at] < '2') return false;
            ++count;
        }
        run.clear();
        return count <= 4;
    };
    for (char c : text) {
        if (isSeparator(c, " ,.&-:")) {
            if (!takeRun()) return false;
        } else if (qv::textscan::isLetterOrDigit(c)) {
            run += c;
        } else {
            return false;
        }
    }
    // The last run has no separator after it to trigger the check, so it is judged here; without
    // this "GP KXX" would pass on the strength of GP alone.
    return takeRun();
}

// Up to four pointers (1 to 4) to diagnoses the claim has, run together or apart ("1", "12",
// "1,2"), or a range the claim writers know ("1-3").
bool pointsToClaimDiagnoses(std::string_view text, const ClaimFields& fields) {
    static constexpr std::string_view Ranges[] = {"1-2", "1-3", "1-4"};
    std::string pointers;
    // The ranges are matched as whole texts first, because '-' is not among the separators below:
    // "1-3" becomes the pointers 123, while "2-3" is refused at its '-'.
    if (std::find(std::begin(Ranges), std::end(Ranges), text) != std::end(Ranges)) {
        for (char c = '1'; c <= text.back(); ++c) pointers += c;
    } else {
        for (char c : text) {
            if (isSeparator(c, " ,.&")) continue;
            if (c < '1' || c > '4') return false;
            pointers += c;
        }
    }
    if (pointers.size() > 4) return false;
    // Relies on the diagnosis fields having consecutive control ids: pointer '3' reads Diagnosis1
    // + 2. A diagnosis of blanks counts as not entered, and a range needs every diagnosis it
    // spans.
    return std::all_of(pointers.begin(), pointers.end(), [&](char pointer) {
        return !TrimRight(fields.get(ids::Diagnosis1 + (pointer - '1'))).empty();
    });
}

}  // namespace

// Builds a line from the default-values fields without adding it; the caller appends it and then
// prices it. Charge, applied amount and code go both into the grid cells and into the other-fields
// cells, which have to start out in agreement.
ServiceLine ClaimEntry::newLine(const qv::DateValue& date, bool emptyTo) const {
    ServiceLine line;
    auto& c = line.cells;
    const std::string dateText = qv::locale::formatShortDate(date);
    c[ColFrom] = dateText;
    c[ColTo] = emptyTo ? std::string() : dateText;
    c[ColPlace] = startOfDefault(fields.get(ids::DefaultPlace), ColPlace);
    c[ColEmg] = startOfDefault(fields.get(ids::DefaultEmg), ColEmg);
    c[ColCode] = startOfDefault(fields.get(ids::DefaultCode), ColCode);
    c[ColModifiers] = startOfDefault(fields.get(ids::DefaultModifiers), ColModifiers);
    c[ColDiagnosis] = startOfDefault(fields.get(ids::DefaultPointer), ColDiagnosis);
    c[ColCharge] = fields.get(ids::DefaultCharge);
    c[ColApplied] = fields.get(ids::DefaultApplied);
    c[ColUnits] = fields.get(ids::DefaultUnits);
    c[ColEpsdt] = startOfDefault(fields.get(ids::DefaultEpsdt), ColEpsdt);
    // These two cells have two uses. With providerIdColumns they repeat what FillReservedColumns
    // last worked out, so a new line matches those already there; otherwise they take the clerk's
    // own defaults.
    c[ColQualifier] = providerIdColumns ? lineIdQualifier : startOfDefault(fields.get(ids::DefaultCob), ColQualifier);
    c[ColProviderId] = providerIdColumns ? lineProviderId : startOfDefault(fields.get(ids::DefaultReserved), ColProviderId);
    c[ColPrint] = "-1";
    c[ColCmn] = "0";
    auto& o = line.other;
    o[OtherDate] = dateText;
    // The other-fields code takes the default in full, whereas the grid cell above holds it cut to
    // its length.
    o[OtherCode] = fields.get(ids::DefaultCode);
    o[OtherCharge] = fields.get(ids::DefaultCharge);
    for (int column : {3, 4, 5, 14, 15, 16, 17, 18, 19, 20}) o[static_cast<std::size_t>(column)] = "$0.00";
    o[OtherPatientPayment] = fields.get(ids::DefaultApplied);
    // Depends on the patient and not on a default field: "1" when the patient has a primary payer,
    // "3" when primaryPayer is 0.
    o[OtherResponsible] = patient.primaryPayer != 0 ? "1" : "3";
    o[OtherDescription] = fields.get(ids::DefaultDescription);
    return line;
}

// Call it only while row is the entry row, and after the typed value is stored: the promotion
// carries that value into the line, and the defaults below fill only cells still empty.
void ClaimEntry::promoteTypedLine(int row) {
    lines.promoteEntryRow();
    // Has to follow the promotion, since it fills rows below lineCount() and would otherwise pass
    // over the new line.
    FillReservedColumns();
    lines.setCell(row, ColPrint, "-1");
    // A line typed into the entry row starts, as a calendar's does, at the claim's default place
    // of service and diagnosis pointer, unless they were typed first.
    if (lines.cell(row, ColPlace).empty()) lines.setCell(row, ColPlace, startOfDefault(fields.get(ids::DefaultPlace), ColPlace));
    if (lines.cell(row, ColDiagnosis).empty()) lines.setCell(row, ColDiagnosis, startOfDefault(fields.get(ids::DefaultPointer), ColDiagnosis));
}

// Gives the line an identifier only when it has none, so repeated calls return the same one and
// payments queued under it keep pointing to the line.
std::string ClaimEntry::ensureGuid(int line) {
    const std::string& cell = lines.other(line, OtherGuid);
    if (IsNoGuid(cell)) lines.setOther(line, OtherGuid, LineGuidToStore(""));
    return lines.other(line, OtherGuid);
}

void ClaimEntry::AddServiceLine(const std::string& dateText, bool emptyTo) {
    // Asks only at exactly 99 lines, that is before the 100th. Once that line is in, later
    // additions go through without the question.
    if (lines.lineCount() == 99 &&
        !ProgramAsksYes("If you are billing electronically, you can not have more than 99 service lines on one claim.\n\n"
             "Do you still want to add services?")) {
        return;
    }
    const std::optional<qv::DateValue> date = dateOf(dateText);
    if (!date) return;
    // The line must be in the list before the steps below, because ensureGuid and
    // ApplyProcedureCode reach it by its row number.
    lines.appendLine(newLine(*date, emptyTo));
    const int row = lines.lineCount() - 1;
    // Kept as the caller wrote it. Removal compares parsed dates, so this text need not match the
    // format of the From cell.
    serviceDates.push_back(dateText);
    // A default applied amount is money the patient paid, so it is also queued as a payment under
    // the line's identifier. An amount that is zero or cannot be read queues nothing.
    const std::optional<qv::Currency> applied = CleanedMoney(fields.get(ids::DefaultApplied));
    if (applied && *applied != qv::Currency()) {
        payments.add(PatientPaymentOp{ensureGuid(row), *date});
        paymentsChanged = true;
    }
    ApplyProcedureCode(fields.get(ids::DefaultUnits), fields.get(ids::DefaultCode), row, false);
    RecalcTotals();
}

// Ctrl stretches existing lines to the clicked date, Shift alone fills the days up to it, and a
// plain click adds that one date. Ctrl is tested first, so Ctrl with Shift stretches and also sets
// the units. On a claim without lines both keys are ignored and the click adds its date.
void ClaimEntry::CalendarDateAdded(const std::string& dateText, int, ClickKeys keys) {
    const std::optional<qv::DateValue> clicked = dateOf(dateText);
    if (!clicked) return;
    const int count = lines.lineCount();
    // The last line's From date is the starting point for both ranges. If it cannot be read, later
    // stays false and a Ctrl or Shift click changes nothing.
    const std::optional<qv::DateValue> lastFrom = count > 0 ? dateOf(lines.cell(count - 1, ColFrom)) : std::nullopt;
    const bool later = lastFrom && *clicked > *lastFrom;
    // BuildTemplate gives nullopt when the named template does not exist; the click then works as
    // with the default values.
    const std::optional<ClaimTemplate> chosen = templateName != UseDefaultValues ? BuildTemplate(templateName)
                                                                                : std::nullopt;
    if (keys.ctrl && count > 0) {
        // The calendar marked the click; only the list's dates stay marked.
        if (!later) return;
        const std::string toText = qv::locale::formatShortDate(*clicked);
        // Both end days count: From 3/1 stretched to 3/5 is 4 days apart, so 5 units.
        const std::string units = FormatUnitsG(lastFrom->daysUntil(*clicked) + 1);
        // A template can put several lines on the page for one click, so with a template every
        // line of the claim is stretched, otherwise only the last one.
        const int first = chosen ? 0 : count - 1;
        for (int row = first; row < count; ++row) {
            lines.setCell(row, ColTo, toText);
            if (keys.shift) {
                lines.setCell(row, ColUnits, units);
                ApplyProcedureCode(units, lines.cell(row, ColCode), row, false);
            }
        }
        if (keys.shift) RecalcTotals();
        return;
    }
    if (keys.shift && count > 0) {
        if (!later) return;
        for (qv::DateValue day = lastFrom->addDays(1); day <= *clicked; day = day.addDays(1)) {
            const std::string text = qv::locale::formatShortDate(day);
            if (chosen) {
                AddTemplate(*chosen, text, keys.alt);
            } else {
                AddServiceLine(text, false);
            }
        }
        return;
    }
    if (chosen) {
        AddTemplate(*chosen, dateText, keys.alt);
    } else {
        AddServiceLine(dateText, keys.alt);
    }
}

void ClaimEntry::CalendarDateRemoved(const std::string& dateText, int calendarIndex, ClickKeys keys) {
    // With AddingDates set, a click on a date already marked adds another service on that day
    // instead of removing the ones there.
    if (DataEntryOptions::Current().AddingDates) {
        CalendarDateAdded(dateText, calendarIndex, keys);
        RecalcTotals();
        return;
    }
    const std::optional<qv::DateValue> date = dateOf(dateText);
    if (date) {
        // Every entry of the date goes, so that no mark stays without a line.
        std::erase_if(serviceDates, [&](const std::string& entry) { return dateOf(entry) == date; });
        // row advances only when nothing was removed, because after a removal the next line moves
        // into the same index. Advancing anyway would skip the second of two neighbouring lines of
        // one date.
        for (int row = 0; row < lines.lineCount();) {
            if (dateOf(lines.cell(row, ColFrom)) == date) {
                const std::string& id = lines.cell(row, ColLineId);
                // An empty id or "0" means the line has no stored row to delete. The id is a
                // reference into the line, so it must be copied to the list before removeLine.
                if (!id.empty() && id != "0") deletedLineIds.push_back(id);
                lines.removeLine(row);
            } else {
                ++row;
            }
        }
    }
    RecalcTotals();
}

void ClaimEntry::DeleteLine(int row) {
    if (DataEntryOptions::Current().ConfirmLineDeletes && !ProgramConfirmDiscard("Are you sure you want to delete this line item?")) {
        return;
    }
    // The entry row sits at index lineCount() and is turned away here, so it cannot be deleted.
    if (row < 0 || row >= lines.lineCount()) return;
    if (const std::optional<qv::DateValue> from = dateOf(lines.cell(row, ColFrom))) {
        // Takes out just one entry of the date, unlike CalendarDateRemoved: with two lines on 3/1
        // the list holds 3/1 twice, and the day has to stay marked for the line that remains.
        auto entry = std::find_if(serviceDates.begin(), serviceDates.end(),
                                  [&](const std::string& text) { return dateOf(text) == from; });
        if (entry != serviceDates.end()) serviceDates.erase(entry);
    }
    const std::string& id = lines.cell(row, ColLineId);
    if (!id.empty() && id != "0") deletedLineIds.push_back(id);
    lines.removeLine(row);
    RecalcTotals();
}

// A paid or permanent claim locks every cell. The applied amount is closed because AcceptOtherEdit
// sums it from the payment columns, and the provider cells because FillReservedColumns would
// overwrite what was typed.
bool ClaimEntry::CanEditLineCell(int row, int column) const {
    if (fields.isChecked(ids::Paid) || fields.isChecked(ids::Permanent)) return false;
    if (column == ColApplied) return false;
    if ((column == ColQualifier || column == ColProviderId) && providerIdColumns) return false;
    const CUserSecurity& security = UserSecurity();
    // Under security, a user without the code library right cannot change the charge of an
    // existing line, but can still type one into the entry row.
    if (column == ColCharge && !lines.isEntryRow(row) && security.bSecurityEnabled && !security.bCodeLibraries) {
        return false;
    }
    return true;
}

CellEditResult ClaimEntry::AcceptLineEdit(int row, int column, const std::string& typed) {
    // Row lineCount() is let in because it is the entry row; typing there is how a line is started
    // by hand.
    if (row < 0 || row > lines.lineCount()) return {false, typed};
    if (refusedAsTooLong(typed, static_cast<std::size_t>(LineCellLimit(column)),
                         [&] { return LineColumnHeadings(providerIdColumns)[column]; })) {
        return {false, typed};
    }
    // A code or a changed count of units prices the line from its code.
    if (!typed.empty() && column == ColCode) return {true, acceptCodeEdit(row, typed)};
    // A count left as it was goes on to plain storing, so leaving the cell does not reprice the
    // line over a charge entered by hand.
    if (!typed.empty() && column == ColUnits && typed != lines.cell(row, ColUnits)) return {true, acceptUnitsEdit(row, typed)};
    // An emptied cell skips the format checks, since clearing a date or a modifier must not be
    // refused as a bad one.
    const LineCellForm form = typed.empty() ? LineCellForm{typed, typed} : formLineCell(row, column, typed);
    if (form.verdict == LineCellForm::Refused) return {false, form.text};
    storeLineCell(row, column, form);
    return {form.verdict == LineCellForm::Kept, form.text};
}

// Checks and formats only; the line is not touched, so a refusal needs no undoing. text goes back
// to the editor and value is meant for the cell, and the two differ for the Yes/No columns.
ClaimEntry::LineCellForm ClaimEntry::formLineCell(int row, int column, const std::string& typed) const {
    switch (column) {
    case ColFrom:
    case ColTo: return formLineDate(row, column, typed);
    case ColPlace:
    case ColEpsdt:
    case ColQualifier: return LineCellForm::kept(typed);
    case ColEmg: {
        // The line's emergency indicator, which the claim file and the form take as Y or N.
        const std::optional<bool> emergency = ReadYesNoMark(typed);
        if (!emergency) {
            ProgramBox("EMG takes Y or N: whether the service was an emergency.");
            return {typed, typed, LineCellForm::Refused};
        }
        return LineCellForm::kept(*emergency ? "Y" : "N");
    }
    case ColModifiers:
        if (!isModifierList(typed)) {
            ProgramBox("Modifiers takes up to four modifiers of two letters or digits each, such as 25 or GP KX; "
                       "a numeric modifier must be 20 to 99.");
            return {typed, typed, LineCellForm::Refused};
        }
        return LineCellForm::kept(typed);
    case ColDiagnosis:
        if (!pointsToClaimDiagnoses(typed, fields)) {
            ProgramBox("Diag Code Line # takes up to four numbers of the claim's diagnoses (1 to 4), such as 1 or "
                       "12; each must have its diagnosis code entered.");
            return {typed, typed, LineCellForm::Refused};
        }
        return LineCellForm::kept(typed);
    case ColProviderId: return LineCellForm::kept(typed);
    case ColPrint:
    case ColCmn: {
        const std::optional<bool> flag = ReadYesNoMark(typed);
        if (!flag) {
            ProgramBox(column == ColPrint ? "Print/Export takes Yes or No." : "CMN takes Yes or No.");
            return {typed, typed, LineCellForm::Refused};
        }
        // The editor shows the word while the cell gets the stored mark, so code reading the cell
        // must not look for "Yes" or "No".
        return {*flag ? "Yes" : "No", StoredYesNoMark(*flag)};
    }
    case ColCharge: return LineCellForm::kept(FormatMoneyText(typed));
    default: return LineCellForm::kept(typed);
    }
}

ClaimEntry::LineCellForm ClaimEntry::formLineDate(int row, int column, const std::string& typed) const {
    const std::string normal = NormalizeDateText(typed);
    const std::optional<qv::DateValue> date = normal.empty() ? std::nullopt : dateOf(normal);
    if (!date) {
        ProgramBox(TypedDateRefusal("date"));
        return {typed, std::string(), LineCellForm::NotADate};
    }
    // Only a warning: the date is still accepted. date has no time part, so today does not count
    // as future.
    if (DataEntryOptions::Current().WarnForFutureDates && *date > qv::DateValue::now()) {
        ProgramBox("WARNING: This is a future date.  Please confirm the date is correct.");
    }
    const std::string shown = qv::locale::formatShortDate(*date);
    if (column == ColTo) {
        const std::string& fromText = lines.cell(row, ColFrom);
        const std::optional<qv::DateValue> from = dateOf(fromText);
        // A To date needs a From date to be measured against, so it is refused while From is
        // empty. The same day is allowed: with From 3/5, 3/5 passes and 3/4 is refused.
        if (fromText.empty() || (from && *date < *from)) {
            ProgramBox("You can not have a 'To' date that is before the 'From' date!");
            return {shown, shown, LineCellForm::Refused};
        }
    }
    return LineCellForm::kept(shown);
}

std::string ClaimEntry::acceptCodeEdit(int row, const std::string& typed) {
    const std::string& code = typed;
    lines.setCell(row, ColCode, code);
    // Pricing needs a count, so a line without units starts at 1; a count typed before the code is
    // kept.
    if (lines.cell(row, ColUnits).empty()) lines.setCell(row, ColUnits, "1");
    // Comes after code and units are in the entry row, so that they go along into the line, and
    // before the other-fields code and the lookup, which work on that line.
    if (lines.isEntryRow(row)) promoteTypedLine(row);
    lines.setOther(row, OtherCode, code);
    ApplyProcedureCode(lines.cell(row, ColUnits), code, row, true);
    RecalcTotals();
    return code;
}

std::string ClaimEntry::acceptUnitsEdit(int row, const std::string& typed) {
    // The cleaned count is stored, priced and returned to the editor, so "3 days" shows as 3 once
    // the edit is taken.
    const std::string units = numberCharacters(typed);
    lines.setCell(row, ColUnits, units);
    if (lines.isEntryRow(row)) promoteTypedLine(row);
    ApplyProcedureCode(units, lines.cell(row, ColCode), row, false);
    RecalcTotals();
    return units;
}

void ClaimEntry::storeLineCell(int row, int column, const LineCellForm& form) {
    const std::string& value = form.value;
    if (form.verdict == LineCellForm::Kept) lines.setCell(row, column, value);
    if (column == ColFrom && !value.empty()) serviceDates.push_back(value);
    // Comes after the value is stored, so a place or pointer typed first is not replaced by its
    // default. An empty value in the entry row starts no line.
    if (!value.empty() && lines.isEntryRow(row)) promoteTypedLine(row);
    bool removed = false;
    if (value.empty() && !lines.isEntryRow(row)) {
        bool allEmpty = true;
        // The edited column is judged by its new value and the others by what they hold. The
        // columns up to ColProviderId decide, the filled-in provider cells included.
        for (int c = 0; c <= ColProviderId && allEmpty; ++c) {
            allEmpty = (c == column ? value : lines.cell(row, c)).empty();
        }
        if (allEmpty) {
            // The emptied line goes, also when it is the only one: the entry row stays the entry row.
            const std::string& id = lines.cell(row, ColLineId);
            if (!id.empty() && id != "0") deletedLineIds.push_back(id);
            lines.removeLine(row);
            removed = true;
        }
    }
    // The other-fields view has its own date and charge, which follow the grid here. A promoted
    // entry row already counts as a line at this point, so its first typed date or charge is
    // copied too.
    if (!value.empty() && !removed && row < lines.lineCount()) {
        if (column == ColFrom) lines.setOther(row, OtherDate, value);
        if (column == ColCharge) lines.setOther(row, OtherCharge, value);
    }
    if (column == ColCharge || removed) RecalcTotals();
}

CellEditResult ClaimEntry::AcceptOtherEdit(int line, int column, const std::string& typed) {
    // Unlike the service line grid, this one has no entry row: a line must exist before its other
    // fields can be edited.
    if (line < 0 || line >= lines.lineCount()) return {false, typed};
    if (refusedAsTooLong(typed, OtherCellLimit(column), [column] { return OtherColumnHeading(column); })) {
        return {false, typed};
    }
    std::string text = typed;
    if (!text.empty()) {
        switch (column) {
        case 3: case 4: case 5: case 13: case 14: case 15: case 16: case 18: {
            text = FormatMoneyText(text);
            lines.setOther(line, column, text);
            qv::Currency applied;
            // The new text is stored above, so the sum includes it; a cell that is empty or
            // unreadable counts as zero. With $10.00 in column 13, $5.00 in 14 and nothing in the
            // rest, Applied becomes $15.00. Columns 3, 4 and 5 share this branch but are not
            // added.
            for (int c : {14, 13, 15, 16, 18}) applied += CleanedMoney(lines.other(line, c)).value_or(qv::Currency());
            lines.setCell(line, ColApplied, MoneyText(applied));
            RecalcTotals();
            return {true, text};
        }
        // Amounts as well, but not part of the applied sum, so they are formatted and stored
        // without touching Applied or the totals.
        case 17: case 19: case 20: case 39:
            text = FormatMoneyText(text);
            break;
        default:
            break;
        }
    }
    lines.setOther(line, column, text);
    return {true, text};
}

void ClaimEntry::FillReservedColumns() {
    // When the columns hold the clerk's own entries instead of provider IDs, they must not be
    // overwritten.
    if (!providerIdColumns) return;
    // The rendering provider as the clerk entered it: the ID the library gives it for this payer
    // beside that ID's qualifier, else its name; never the library's record number.
    const std::string& id = fields.get(ids::RenderingSecondId);
    // A qualifier describes an ID, so it is left empty when the name stands in for one. Both
    // values stay in members because newLine copies them into lines made later.
    lineIdQualifier = id.empty() ? std::string() : fields.get(ids::RenderingQualifier);
    lineProviderId = id.empty() ? fields.get(ids::Rendering) : id;
    for (int row = 0; row < lines.lineCount(); ++row) {
        lines.setCell(row, ColQualifier, lineIdQualifier);
        lines.setCell(row, ColProviderId, lineProviderId);
    }
}

std::string ClaimEntry::CleanDefaultUnits(const std::string& text) {
    std::string kept;
    bool point = false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || c == '.')) continue;
        kept += c;
        // Tested before point is set, so exactly one more character is taken after the point:
        // "12.345" gives "12.3". Setting point first would end the loop at the point itself and
        // lose the decimal.
        if (point) break;
        if (c == '.') point = true;
    }
    return kept;
}

}  // namespace claims
