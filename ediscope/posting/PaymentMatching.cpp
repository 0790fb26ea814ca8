// What a run reads of the billing data, and the matching of staged service lines to billed lines:
// by the GUID a 6R reference carries back, then by claim, procedure code and service date.
#include "ediscope/posting/PostingRun.h"

#include "ediscope/posting/modApplyPayments.h"
#include "ediscope/posting/modWriteToDB.h"
#include "platform/db/BatchedStatement.h"
#include "platform/types/Guid.h"
#include "platform/types/TextScan.h"
#include "platform/types/Utf8Text.h"
#include "quorvia/base/ModifierSet.h"
#include "quorvia/base/TextHelpers.h"
#include "quorvia/db/LineGuid.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_set>

namespace modApplyPayments::posting {

namespace {

// The billed lines a run reads: those of the named claims, and any line a staged row was
// matched to before. The staged rows not matched yet, all of them before a first run, are left
// out of the list rather than kept in it.
constexpr const char* RunLines =
    R"((SELECT "BillingItemID" FROM "Billing Item Table" WHERE "ClaimID" IN (SELECT "ClaimFID" FROM "Claim Payment Table") )"
    R"(UNION ALL SELECT "BillingItemTableFID" FROM "Service Line Payment Table" WHERE "BillingItemTableFID" IS NOT NULL )"
    R"(UNION ALL SELECT "BillingItemTableFID" FROM "Service Line Adjustment Table" WHERE "BillingItemTableFID" IS NOT NULL))";

// The run's lines by their IDs, ascending, each once, and the ranges of them a read takes in
// turn: a range goes on to the next ID while it would hold at most twice the IDs it reads, so a
// scan of it reads at most one row for nothing for each row it wants. Kept in the engine's list
// instead (none here) where a staged row names its line by other than an integer, which only the
// engine compares as the list does.
struct RunLineIds {
    std::vector<std::int64_t> ids;
    std::vector<KeyRange> ranges;
};

std::optional<RunLineIds> readRunLineIds(qv::Database& db) {
    RunLineIds run;
    qv::Statement select = db.prepare(std::string("SELECT * FROM ") + RunLines);
    qv::CellValue cell;
    while (select.step()) {
        select.readCells(0, std::span(&cell, 1));
        if (cell.kind != qv::CellValue::Kind::Integer) return std::nullopt;
        run.ids.push_back(cell.integer);
    }
    std::sort(run.ids.begin(), run.ids.end());
    run.ids.erase(std::unique(run.ids.begin(), run.ids.end()), run.ids.end());
    run.ranges = denseRanges(run.ids.size(), [&](std::size_t i) { return run.ids[i]; });
    return run;
}

// The condition on a line's key that reads the run's lines: a range bound to ?1 and ?2, or the
// engine's list.
std::string runCondition(const std::optional<RunLineIds>& run) {
    return run ? " BETWEEN ?1 AND ?2" : std::string(" IN ") + RunLines;
}

// Runs `select`, whose condition runCondition gave, over the run's lines: once with the engine's
// list, or once a range. Calls `take` on each row whose column `key` holds one of the IDs, in the
// order the ranges and the query give them.
template <class Take>
void forEachRunRow(qv::Statement& select, const std::optional<RunLineIds>& run, int key, Take&& take) {
    if (!run) {
        while (select.step()) take();
        return;
    }
    std::size_t at = 0;
    qv::CellValue cell;
    for (const KeyRange& range : run->ranges) {
        select.reset();
        select.bind(1, range.first).bind(2, range.last);
        while (select.step()) {
            select.readCells(key, std::span(&cell, 1));
            if (cell.kind != qv::CellValue::Kind::Integer) continue;   // a number of no line falls in a range
            while (at < run->ids.size() && run->ids[at] < cell.integer) ++at;
            if (at < run->ids.size() && run->ids[at] == cell.integer) take();
        }
    }
}

struct GuidCopy {
    std::int64_t line = 0, patient = 0;
};

// Every run looks at every line: one pass over the GUID index in its order, comparing each GUID
// with the one before, is a fraction of grouping them all. Copies are rare.
std::vector<std::string> duplicatedGuids(qv::Database& db) {
    std::vector<std::string> duplicated;
    qv::Statement scan = db.prepare(
        R"(SELECT "LineItemGUID" FROM "Billing Item Table" WHERE "LineItemGUID" IS NOT NULL ORDER BY "LineItemGUID")");
    std::string previous;
    bool first = true;
    qv::CellValue cell;
    while (scan.step()) {
        scan.readCells(0, std::span(&cell, 1));
        if (cell.kind != qv::CellValue::Kind::Text) {   // a GUID stored as data equals no text
            first = true;
            continue;
        }
        if (!first && cell.text == previous) {
            if (duplicated.empty() || duplicated.back() != previous) duplicated.push_back(previous);
        } else {
            // The bill's GUIDs mostly share one length: the resize then changes nothing and only
            // the bytes are copied, where assign() took its general path for every line.
            previous.resize(cell.text.size());
            std::copy(cell.text.begin(), cell.text.end(), previous.begin());
        }
        first = false;
    }
    return duplicated;
}

std::vector<GuidCopy> linesHolding(qv::Database& db, const std::vector<std::string>& guids) {
    std::vector<GuidCopy> copies;
    qv::Statement select = db.prepare(
        R"(SELECT "BillingItemID", "PatientID" FROM "Billing Item Table" WHERE "LineItemGUID" = ?1 ORDER BY "BillingItemID")");
    for (const std::string& guid : guids) {
        select.reset();
        select.bind(1, guid);
        while (select.step()) copies.push_back({select.getInt64(0), select.getOptionalInt64(1).value_or(0)});
    }
    return copies;
}

std::set<std::int64_t> patientsOpenElsewhere(qv::Database& db) {
    std::set<std::int64_t> patients;
    qv::Statement locks = db.prepare(R"(SELECT "lngPatientFID" FROM "Record Lock Table")");
    while (locks.step()) patients.insert(locks.getInt64(0));
    return patients;
}

// A key of a billed or staged line as read: none (null, which equals nothing), or the bytes of a
// text ('t') or a blob ('b'). The key columns are declared TEXT, and the engine stores a number
// written into such a column as its text: no other kind is read from them.
struct KeyText {
    char kind = 0;
    std::string_view bytes;
};

KeyText keyText(const qv::CellValue& cell) {
    if (cell.kind == qv::CellValue::Kind::Text) return {'t', cell.text};
    if (cell.kind == qv::CellValue::Kind::Binary) return {'b', cell.text};
    return {};
}

// Codes, places and modifiers match whatever their case (modifiers as their sets, modifierKey);
// dates match exactly. A text never matches a blob.
bool keysEqual(const KeyText& billed, const KeyText& staged, bool ignoringCase) {
    if (billed.kind == 0 || billed.kind != staged.kind) return false;
    if (!ignoringCase || billed.kind == 'b') return billed.bytes == staged.bytes;
    return qv::textscan::equalsIgnoringCase(billed.bytes, staged.bytes);
}

// The billed lines' keys kept once each, as their kind and bytes: a run reads hundreds of
// thousands of lines with a few codes, dates and places between them.
class KeptKeys {
public:
    const std::string* keep(const qv::CellValue& cell) {
        const KeyText key = keyText(cell);
        if (key.kind == 0) return nullptr;
        key_.assign(1, key.kind).append(key.bytes);
        return &*keys_.insert(key_).first;
    }
    // Modifiers as the set of codes they name (none where they name none), so that "RR KX" billed
    // meets "RRKX" or "KXRR" staged.
    const std::string* keepModifiers(const qv::CellValue& cell) {
        const KeyText key = modifierKey(cell, set_);
        if (key.kind == 0) return nullptr;
        key_.assign(1, key.kind).append(key.bytes);
        return &*keys_.insert(key_).first;
    }
    static KeyText view(const std::string* kept) {
        return kept == nullptr ? KeyText() : KeyText{(*kept)[0], std::string_view(*kept).substr(1)};
    }
    // A text's modifier set, made in `set`; a blob as it is, which only another blob meets.
    static KeyText modifierKey(const qv::CellValue& cell, std::string& set) {
        const KeyText key = keyText(cell);
        if (key.kind != 't') return key;
        qv::modifierSetKey(key.bytes, set);
        return set.empty() ? KeyText() : KeyText{'t', set};
    }

private:
    std::unordered_set<std::string> keys_;
    std::string key_, set_;
};

// The claim payments' links and claims, and the billed lines' claims, are integers (the run reads
// them so): a row whose link or claim is not one equals none of them.
bool integerKey(const qv::CellValue& cell, std::int64_t& value) {
    value = cell.integer;
    return cell.kind == qv::CellValue::Kind::Integer;
}

// A claim payment's claim and place of service, by its link; in link order.
struct ClaimOfLink {
    std::int64_t link = 0, claim = 0;
    const std::string* place = nullptr;
};

std::vector<ClaimOfLink> readClaimsOfLinks(qv::Database& db, KeptKeys& kept) {
    std::vector<ClaimOfLink> claims;
    auto take = [&](std::span<const qv::CellValue> row) {
        ClaimOfLink claim;
        if (!integerKey(row[0], claim.link) || !integerKey(row[1], claim.claim)) return;
        claim.place = kept.keep(row[2]);
        claims.push_back(claim);
    };
    qv::RowsTo reader(take);
    const std::vector<std::string> columns{R"("ClaimPaymentLinkID")", R"("ClaimFID")", R"("FacilityTypeCode")"};
    db.prepare("SELECT " + qv::collectedRows(columns) + R"( FROM "Claim Payment Table")").collectRows(reader);
    std::sort(claims.begin(), claims.end(), [](const ClaimOfLink& a, const ClaimOfLink& b) { return a.link < b.link; });
    return claims;
}

// A 6R reference in a form this program's 837 sends for a line: 26 characters (the GUID's digits
// less the first six), 20 (the last of those, for "ASK 837"), or 30 (the digits less the first two,
// which earlier releases sent); hexadecimal digits, not all zeros. Any other value is some other
// reference and matches nothing.
bool lineReferenceForm(std::string_view number) {
    if (number.size() != 20 && number.size() != 26 && number.size() != 30) return false;
    return std::all_of(number.begin(), number.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }) &&
           number.find_first_not_of('0') != std::string_view::npos;
}

// A reference's number in line form (30 characters at most), upper case, kept in the reference:
// a run holds hundreds of thousands, and as strings of their own each took an allocation that,
// freed, left the heap in pieces for the passes after.
class ReferenceNumber {
public:
    ReferenceNumber() = default;
    explicit ReferenceNumber(std::string_view number)
        : size_(static_cast<std::uint8_t>(std::min(number.size(), sizeof digits_))) {
        std::transform(number.begin(), number.begin() + size_, digits_, qv::textscan::asciiUpper);
    }
    std::string_view view() const { return {digits_, size_}; }

private:
    char digits_[30] = {};
    std::uint8_t size_ = 0;
};

// A 6R reference in line form, read with the claim its claim payment names: it matches only a
// line of that claim.
struct LineReference {
    std::int64_t id = 0, stagedLine = 0, claimId = 0;
    ReferenceNumber number;             // of a line form
    std::optional<std::int64_t> line;   // the billed line it names
    std::uint32_t billedCode = 0;       // what that line bills, its place in BilledCodes
    BilledDates billedDates{};          // that line's dates of service
};

// What the lines the references name bill, each code and modifiers kept once: the fit check
// weighs a reference against the procedure paid.
class BilledCodes {
public:
    std::uint32_t keep(std::string_view code, std::string_view modifiers) {
        key_.assign(code).append(1, '\0').append(modifiers);
        const auto [found, added] = places_.try_emplace(key_, static_cast<std::uint32_t>(codes_.size()));
        if (added) codes_.push_back({std::string(code), std::string(modifiers)});
        return found->second;
    }
    std::vector<BilledCode> take() { return std::move(codes_); }

private:
    std::vector<BilledCode> codes_;
    std::unordered_map<std::string, std::uint32_t> places_;
    std::string key_;
};

// The 6R references in line form with their staged line and claim, in key order; the first 6R
// reference of each staged service line, taken as the references were read.
struct ReferencesRead {
    std::vector<LineReference> references;
    bool linesHeld = false;   // a staged line or reference holds a billed line already
    StagedReferences first6R;
};

std::size_t rowCount(qv::Database& db, const char* table) {
    qv::Statement count = db.prepare("SELECT count(*) FROM " + qv::quoteIdentifier(table));
    return count.step() ? static_cast<std::size_t>(count.getInt64(0)) : 0;
}

// A staged service line by its link (ServicePaymentLinkID), with its claim payment's link.
struct PaymentOfLink {
    std::int64_t link = 0, stagedLine = 0, claimLink = 0;
};

// The staged service lines by their links, in link order. A link stored as other than an integer
// equals no integer link, in the engine's join as here: such a line meets no reference.
void readPaymentsOfLinks(qv::Database& db, std::vector<PaymentOfLink>& payments, bool& linesHeld) {
    payments.reserve(rowCount(db, "Service Line Payment Table"));
    auto take = [&](std::span<const qv::CellValue> row) {
        linesHeld = linesHeld || row[3].kind != qv::CellValue::Kind::Null;
        PaymentOfLink payment{0, row[1].integer, 0};
        if (integerKey(row[2], payment.claimLink) && integerKey(row[0], payment.link)) payments.push_back(payment);
    };
    qv::RowsTo reader(take);
    const std::vector<std::string> columns{R"("ServicePaymentLinkID")", R"("ServiceLinePaymentID")",
                                           R"("ClaimPaymentLinkFID")", R"("BillingItemTableFID")"};
    db.prepare("SELECT " + qv::collectedRows(columns) + R"( FROM "Service Line Payment Table")").collectRows(reader);
    std::sort(payments.begin(), payments.end(), [](const PaymentOfLink& a, const PaymentOfLink& b) { return a.link < b.link; });
}

// The references, the staged lines and the claim payments each read once and joined here by their
// links: the engine's join searched the lines and the claim payments for each reference, 0.29 s
// of 300,000 in its shell. The staged lines' and claim payments' links are unique (their tables'
// indexes say so), so a reference meets one staged line of one claim payment at most.
ReferencesRead read6RReferences(qv::Database& db) {
    ReferencesRead read{{}, false, StagedReferences(db)};
    std::vector<LineReference>& references = read.references;
    std::vector<std::int64_t> links;   // of each reference
    auto take = [&](std::span<const qv::CellValue> row) {
        read.linesHeld = read.linesHeld || row[4].kind != qv::CellValue::Kind::Null;
        std::int64_t link = 0;
        if (!integerKey(row[1], link)) return;
        if (row[2].kind != qv::CellValue::Kind::Integer || row[2].integer == 0) return;
        read.first6R.take(link, row[3]);
        const KeyText number = keyText(row[3]);
        if (!lineReferenceForm(number.bytes)) return;
        references.push_back({row[0].integer, 0, 0, ReferenceNumber(number.bytes), std::nullopt});
        links.push_back(link);
    };
    // Room for every reference at once (the engine counts a table cheaply): grown as they came,
    // they were moved time and again into memory never used before.
    const std::size_t count = rowCount(db, "Service Line Reference Table");
    references.reserve(count);
    links.reserve(count);
    qv::RowsTo reader(take);
    // The qualifier is compared by the engine, as its column compares.
    const std::vector<std::string> columns{R"("ServiceLineReferenceID")", R"("ServicePaymentLinkFID")",
                                           R"("RefIDQualifier" = '6R')", R"("RefIDNumber")", R"("BillingItemTableFID")"};
    db.prepare("SELECT " + qv::collectedRows(columns) + R"( FROM "Service Line Reference Table" ORDER BY "ServiceLineReferenceID")")
        .collectRows(reader);
    read.first6R.taken();
    if (references.empty()) return read;
    std::vector<PaymentOfLink> payments;
    readPaymentsOfLinks(db, payments, read.linesHeld);
    // A claim payment naming no claim that exists gives its references nothing to match or name.
    KeptKeys places;
    const std::vector<ClaimOfLink> claims = readClaimsOfLinks(db, places);
    std::size_t kept = 0;   // the references joined, moved up in place
    for (std::size_t i = 0; i < references.size(); ++i) {
        const auto payment = std::lower_bound(payments.begin(), payments.end(), links[i],
                                              [](const PaymentOfLink& p, std::int64_t link) { return p.link < link; });
        if (payment == payments.end() || payment->link != links[i]) continue;
        const auto claim = std::lower_bound(claims.begin(), claims.end(), payment->claimLink,
                                            [](const ClaimOfLink& c, std::int64_t link) { return c.link < link; });
        if (claim == claims.end() || claim->link != payment->claimLink) continue;
        LineReference& reference = references[kept++];
        if (&reference != &references[i]) reference = std::move(references[i]);
        reference.stagedLine = payment->stagedLine;
        reference.claimId = claim->claim;
    }
    references.resize(kept);
    return read;
}

std::int32_t julianDayOf(const std::optional<qv::DateValue>& date) {
    return date ? static_cast<std::int32_t>(date->julianDay()) : 0;
}

// The form a line's GUID takes in the 6R references of this length, upper case, made in `form`
// (a line's forms are made for hundreds of thousands of lines, the 837 writer's without an
// allocation): those the 837 writer sends, and the 30-character one of earlier releases.
void makeReferenceForm(std::string_view guid, std::size_t length, std::string& form) {
    if (length == 30) {
        form = StripCharacters(guid, " -{}", true);
        form.erase(0, std::min<std::size_t>(2, form.size()));
    } else {
        LineItemControlNumber(guid, length == 20, form);
    }
    for (char& c : form) c = qv::textscan::asciiUpper(c);
}

// Gives each reference the first line of its claim whose GUID it carries; of several lines whose
// GUIDs give the same form, the lowest BillingItemID. The lines of the named claims are read once
// in claim order and met by the references of their claim, sorted so; a line's forms are made only
// for the lengths its claim's references ask for. The billed lines the run keeps do not carry
// their GUIDs. The procedure code, modifiers and dates of a line a reference names are read with it.
void findReferenceLines(qv::Database& db, const std::map<std::int64_t, Claim>& claims, std::vector<LineReference>& references,
                        BilledCodes& codes) {
    if (references.empty()) return;
    std::vector<std::size_t> byClaim(references.size());
    for (std::size_t i = 0; i < byClaim.size(); ++i) byClaim[i] = i;
    std::stable_sort(byClaim.begin(), byClaim.end(),
                     [&](std::size_t a, std::size_t b) { return references[a].claimId < references[b].claimId; });
    const auto claimAt = [&](std::size_t i) { return references[byClaim[i]].claimId; };
    qv::Statement select = db.prepare(
        R"(SELECT "BillingItemID", "ClaimID", "LineItemGUID", "CPT", "Modifier", "FromDate", "ToDate" FROM "Billing Item Table" )"
        R"(WHERE "ClaimID" IN (SELECT "ClaimFID" FROM "Claim Payment Table") ORDER BY "ClaimID", "BillingItemID")");
    std::size_t first = 0, last = 0;   // the references of the current claim
    std::optional<std::int64_t> current;
    std::string forms[3];   // of the line, by length: 20, 26, 30
    qv::CellValue guid, code[2];
    std::string guidText;
    while (select.step()) {
        const std::int64_t claimId = select.getOptionalInt64(1).value_or(0);
        if (claimId != current) {
            current = claimId;
            first = last = byClaim.size();
            if (claims.count(claimId)) {
                first = static_cast<std::size_t>(
                    std::lower_bound(byClaim.begin(), byClaim.end(), claimId,
                                     [&](std::size_t i, std::int64_t key) { return references[i].claimId < key; }) -
                    byClaim.begin());
                for (last = first; last < byClaim.size() && claimAt(last) == claimId; ++last) {}
            }
        }
        if (first == last) continue;
        select.readCells(2, std::span(&guid, 1));
        if (guid.kind != qv::CellValue::Kind::Text && guid.kind != qv::CellValue::Kind::Binary) {
            if (guid.kind == qv::CellValue::Kind::Null) continue;
            guidText = select.getText(2);   // a number stored as one, read as the engine's text of it
            guid.text = guidText;
        }
        const std::int64_t lineId = select.getInt64(0);
        bool made[3] = {false, false, false};
        std::optional<std::uint32_t> billed;   // read for the first reference that names the line
        BilledDates dates;
        for (std::size_t i = first; i < last; ++i) {
            LineReference& reference = references[byClaim[i]];
            if (reference.line && *reference.line < lineId) continue;
            const std::size_t length = reference.number.view().size();
            const int slot = length == 20 ? 0 : length == 26 ? 1 : 2;
            if (!made[slot]) {
                makeReferenceForm(guid.text, length, forms[slot]);
                made[slot] = true;
            }
            if (forms[slot] != reference.number.view()) continue;
            if (!billed) {
                select.readCells(3, std::span(code, 2));
                billed = codes.keep(keyText(code[0]).bytes, keyText(code[1]).bytes);
                dates = {julianDayOf(select.getOptionalDate(5)), julianDayOf(select.getOptionalDate(6))};
            }
            reference.line = lineId;
            reference.billedCode = *billed;
            reference.billedDates = dates;
        }
    }
}

// Writes each matched reference's line; the service lines whose references name no line of their
// claim.
std::vector<const LineReference*> assignReferenceLines(qv::Database& db, const std::vector<LineReference>& references) {
    std::vector<const LineReference*> matched;
    for (const LineReference& reference : references)
        if (reference.line) matched.push_back(&reference);
    writeStagedLines(db, "Service Line Reference Table", "ServiceLineReferenceID", matched.size(),
                     [&](std::size_t row) { return std::make_pair(matched[row]->id, *matched[row]->line); });
    std::vector<std::int64_t> matchedLines;
    for (const LineReference* reference : matched) matchedLines.push_back(reference->stagedLine);
    std::sort(matchedLines.begin(), matchedLines.end());
    std::vector<const LineReference*> naming;   // none of the service line's references matched
    std::unordered_set<std::int64_t> named;
    for (const LineReference& reference : references)
        if (!std::binary_search(matchedLines.begin(), matchedLines.end(), reference.stagedLine) &&
            named.insert(reference.stagedLine).second)
            naming.push_back(&reference);
    return naming;
}

void readPaymentRows(qv::Database& db, const std::optional<RunLineIds>& run, BilledLines& billed) {
    qv::Statement select = db.prepare(
        std::string(R"(SELECT "PaymentID", "BillingItemFID", "ClaimFID", "PaymentClass", "PaymentAmount", "PaymentDate", )"
                    R"("PaymentCode1", "PaymentRef1", "PaymentRef2" FROM "Billing Item Payments Table" WHERE "BillingItemFID")") +
        runCondition(run) + R"( ORDER BY "BillingItemFID", "PaymentID")");
    billed.rows.reserve(billed.lines.size());
    // A line's rows come one after another: they are gathered, then kept in a vector of their number.
    std::vector<PaymentRow> onLine;
    std::int64_t lineId = 0;
    const auto keepLine = [&] {
        if (onLine.empty()) return;
        billed.rows.emplace(lineId, std::vector<PaymentRow>(std::make_move_iterator(onLine.begin()),
                                                            std::make_move_iterator(onLine.end())));
        onLine.clear();
    };
    forEachRunRow(select, run, 1, [&] {
        if (select.getInt64(1) != lineId) {
            keepLine();
            lineId = select.getInt64(1);
        }
        PaymentRow row;
        row.claimFid = select.getOptionalInt64(2).value_or(0);
        row.paymentClass = select.getText(3);
        row.amount = select.getOptionalCurrency(4);
        row.date = select.getOptionalDate(5);
        row.code1 = billed.texts.keep(select.getOptionalText(6));
        row.ref1 = billed.texts.keep(select.getOptionalText(7));
        row.ref2 = billed.texts.keep(select.getOptionalText(8));
        if (row.paymentClass == PatientPmt) {
            if (Line* line = billed.locate(lineId)) line->patientPaid += orZero(row.amount);
        }
        onLine.push_back(std::move(row));
    });
    keepLine();
}

}  // namespace

std::map<std::int64_t, Claim> readClaims(qv::Database& db, Schema schema) {
    std::map<std::int64_t, Claim> named;
    const bool current = schema == Schema::PaymentsTable;
    qv::Statement claims = db.prepare(
        std::string(R"(SELECT c."ClaimID", c."PatientID", c."TotalCharge", c."dtmPaidDate", c."Paid", p."SecondaryPayerFKey")") +
        (current ? R"(, c."OriginalRefNo")" : "") +
        R"( FROM "Claim Form Table" c LEFT JOIN "Patient Table" p ON p."PatientID" = c."PatientID" )"
        R"(WHERE c."ClaimID" IN (SELECT "ClaimFID" FROM "Claim Payment Table") ORDER BY c."ClaimID")");
    while (claims.step()) {
        Claim claim;
        claim.patientId = claims.getOptionalInt64(1).value_or(0);
        claim.totalCharge = claims.getOptionalCurrency(2);
        claim.paidDate = claims.getOptionalDate(3);
        claim.paid = claims.getOptionalText(4);
        // Null and 0 both mean no secondary payer.
        claim.hasSecondary = claims.getOptionalInt64(5).value_or(0) != 0;
        if (current) claim.originalRef = claims.getOptionalText(6);
        named.emplace_hint(named.end(), claims.getInt64(0), std::move(claim));
    }
    return named;
}

int originalRefWidth(qv::Database& db) {
    for (const qv::ColumnInfo& column : db.columns("Claim Form Table"))
        if (qv::textscan::equalsIgnoringCase(column.name, "OriginalRefNo")) return column.size;
    return 0;
}

void setOriginalRefNumbers(qv::Database& db, std::map<std::int64_t, Claim>& claims,
                           const std::vector<ClaimPayment>& claimPayments, const HeldClaims& held) {
    SetStatus("Setting the Claim's Original Ref Number (if blank)");
    const int width = originalRefWidth(db);
    // The first claim payment of a claim that carries a number gives it; a claim that has one,
    // as read with the claims, keeps it. Written with the claim's totals: a write of its own
    // rewrote every claim of the run twice.
    for (const ClaimPayment& payment : claimPayments) {
        if (!payment.payerControlNumber || held.contains(payment.claimFid)) continue;
        const auto claim = claims.find(payment.claimFid);
        if (claim == claims.end() || claim->second.originalRef) continue;
        claim->second.originalRef =
            width > 0 ? qv::utf8::firstCharacters(*payment.payerControlNumber, static_cast<std::size_t>(width)) : *payment.payerControlNumber;
        claim->second.originalRefGiven = true;
    }
}

void repairDuplicateGuids(qv::Database& db) {
    SetStatus("Opening database tables");
    const std::vector<GuidCopy> copies = linesHolding(db, duplicatedGuids(db));
    setProgress(1, 100);
    if (copies.empty()) return;
    SetStatus("Checking and fixing duplicate GUIDs");
    // Lines of patients another workstation has open keep their GUID: its next save would restore it.
    const std::set<std::int64_t> openElsewhere = patientsOpenElsewhere(db);
    qv::Statement line = db.prepare(R"(UPDATE "Billing Item Table" SET "LineItemGUID" = ?1 WHERE "BillingItemID" = ?2)");
    qv::Statement payments =
        db.prepare(R"(UPDATE "Billing Item Payments Table" SET "BillingItemGUID" = ?1 WHERE "BillingItemFID" = ?2)");
    int counter = 1;
    for (const GuidCopy& copy : copies) {
        if (openElsewhere.count(copy.patient)) continue;
        const std::string guid = qv::NewGuidText();
        line.reset();
        line.bind(1, guid).bind(2, copy.line).exec();
        payments.reset();
        payments.bind(1, guid).bind(2, copy.line).exec();
        setProgress(counter, 100);
        counter = counter == 99 ? 1 : counter + 1;
    }
}

Line* LinesById::find(const std::optional<std::int64_t>& id) {
    return const_cast<Line*>(static_cast<const LinesById&>(*this).find(id));
}

const Line* LinesById::find(const std::optional<std::int64_t>& id) const {
    if (!id) return nullptr;
    const auto found = std::lower_bound(lines_.begin(), lines_.end(), *id, [](const Line& line, std::int64_t key) { return line.id < key; });
    return found == lines_.end() || found->id != *id ? nullptr : &*found;
}

BilledLines readBilledLines(qv::Database& db, Schema schema) {
    BilledLines billed;
    const bool older = schema == Schema::LineColumns;
    std::string sql =
        R"(SELECT "BillingItemID", "ClaimID", "PatientID", "Charges", "AmountPaid", "ResponsibleParty", "AllowedAmount")";
    if (older) {
        sql += R"(, "CurrencyCol1", "CurrencyCol2", "CurrencyCol3", "CurrencyCol4", "CurrencyCol6", "TextCol3", )"
               R"("TextCol4", "TextCol7", "TextCol8", "TextCol9", "InsPayRef2", "SecInsPayRef2")";
    }
    const std::optional<RunLineIds> run = readRunLineIds(db);
    sql += R"( FROM "Billing Item Table" WHERE "BillingItemID")" + runCondition(run) + R"( ORDER BY "BillingItemID")";
    // Room for the lines at once: grown as they came, the lines were moved time and again into
    // memory never used before. Without the IDs, the lines of the named claims are counted in
    // the index of their claims.
    if (run) {
        billed.lines.reserve(run->ids.size());
    } else {
        qv::Statement count = db.prepare(
            R"(SELECT count(*) FROM "Billing Item Table" WHERE "ClaimID" IN (SELECT "ClaimFID" FROM "Claim Payment Table"))");
        billed.lines.reserve(count.step() ? static_cast<std::size_t>(count.getInt64(0)) : 0);
    }
    qv::Statement select = db.prepare(sql);
    forEachRunRow(select, run, 0, [&] {
        Line line;
        line.id = select.getInt64(0);
        line.claimId = select.getOptionalInt64(1).value_or(0);
        line.patientId = select.getOptionalInt64(2).value_or(0);
        line.charges = select.getOptionalCurrency(3);
        line.amountPaid = select.getOptionalCurrency(4);
        line.responsible = select.getOptionalText(5);
        line.allowed = select.getOptionalCurrency(6);
        if (older) {
            LineColumns& columns = line.columns();
            columns.col1 = select.getOptionalCurrency(7);
            line.patientPaid = orZero(columns.col1);
            columns.col2 = select.getOptionalCurrency(8);
            columns.col3 = select.getOptionalCurrency(9);
            columns.col4 = select.getOptionalCurrency(10);
            columns.col6 = select.getOptionalCurrency(11);
            columns.textCol3 = select.getOptionalText(12);
            columns.textCol4 = select.getOptionalText(13);
            columns.textCol7 = select.getOptionalText(14);
            columns.textCol8 = select.getOptionalText(15);
            columns.textCol9 = select.getOptionalText(16);
            columns.insPayRef2 = select.getOptionalText(17);
            columns.secInsPayRef2 = select.getOptionalText(18);
        }
        billed.lines.append(std::move(line));   // read in key order
    });
    if (!older) readPaymentRows(db, run, billed);
    return billed;
}


namespace {

// The line of each service line with a matched reference (of several, the first gives it), from
// the matched references alone, in link order: looking for one from every staged payment and
// adjustment costs a search of the references each, mostly for nothing.
struct LineOfLink {
    std::int64_t link = 0, line = 0;
};

std::vector<LineOfLink> referenceMatches(qv::Database& db) {
    std::vector<LineOfLink> lineOf;
    qv::Statement select = db.prepare(
        R"(SELECT "ServicePaymentLinkFID", "BillingItemTableFID" FROM "Service Line Reference Table" )"
        R"(WHERE "BillingItemTableFID" IS NOT NULL AND "BillingItemTableFID" <> 0 ORDER BY "ServiceLineReferenceID")");
    while (select.step()) lineOf.push_back({select.getInt64(0), select.getInt64(1)});
    std::stable_sort(lineOf.begin(), lineOf.end(), [](const LineOfLink& a, const LineOfLink& b) { return a.link < b.link; });
    lineOf.erase(std::unique(lineOf.begin(), lineOf.end(), [](const LineOfLink& a, const LineOfLink& b) { return a.link == b.link; }),
                 lineOf.end());
    return lineOf;
}

// The links of `lineOf` that a row of the staging `table` does not hold the line of yet; all of
// them where a link there is stored as other than an integer, which only the engine compares as
// the write does. A rerun finds nearly every one written: the table read once costs less than a
// look-up of each link to write nothing.
std::vector<LineOfLink> linesNotHeld(qv::Database& db, const std::vector<LineOfLink>& lineOf, const char* table,
                                     const char* linkColumn) {
    std::vector<bool> differs(lineOf.size(), false);
    bool otherLinks = false;
    auto take = [&](std::span<const qv::CellValue> row) {
        std::int64_t link = 0;
        if (row[0].kind == qv::CellValue::Kind::Null) return;   // meets no link
        if (!integerKey(row[0], link)) {
            otherLinks = true;
            return;
        }
        const auto at = std::lower_bound(lineOf.begin(), lineOf.end(), link,
                                         [](const LineOfLink& entry, std::int64_t key) { return entry.link < key; });
        if (at == lineOf.end() || at->link != link) return;
        std::int64_t held = 0;
        if (!integerKey(row[1], held) || held != at->line) differs[static_cast<std::size_t>(at - lineOf.begin())] = true;
    };
    qv::RowsTo reader(take);
    const std::vector<std::string> columns{qv::quoteIdentifier(linkColumn), R"("BillingItemTableFID")"};
    db.prepare("SELECT " + qv::collectedRows(columns) + " FROM " + qv::quoteIdentifier(table)).collectRows(reader);
    if (otherLinks) return lineOf;
    std::vector<LineOfLink> notHeld;
    for (std::size_t i = 0; i < lineOf.size(); ++i)
        if (differs[i]) notHeld.push_back(lineOf[i]);
    return notHeld;
}

void carryReferenceMatches(qv::Database& db, const std::vector<LineOfLink>& lineOf, const char* status, const char* table,
                           const char* linkColumn) {
    SetStatus(status);
    const std::vector<LineOfLink> notHeld = linesNotHeld(db, lineOf, table, linkColumn);
    writeStagedLines(db, table, linkColumn, notHeld.size(),
                     [&](std::size_t row) { return std::make_pair(notHeld[row].link, notHeld[row].line); });
}

// What the references matched: the staged lines' billed lines, which on a first posting go in
// with the passes' matches (the staging holds them already on a rerun), and what those lines bill;
// the service lines whose references name no line of their claim.
struct ReferenceMatching {
    std::vector<StagedLineMatch> lines;
    std::vector<ReferencedCode> codes;   // of the lines, in the same order
    std::vector<BilledCode> billedCodes;   // the codes' places name
    bool inStaging = false;              // the staging holds the lines: a rerun
    std::vector<UnknownReference> unknown;
    std::optional<StagedReferences> first6R;
};

// The line each staged line's references give it (of several, the first matched), in
// ServiceLinePaymentID order, with what it bills.
void linesOfReferences(const std::vector<LineReference>& references, ReferenceMatching& matching) {
    std::vector<const LineReference*> matched;
    for (const LineReference& reference : references)
        if (reference.line && *reference.line != 0) matched.push_back(&reference);
    std::stable_sort(matched.begin(), matched.end(),
                     [](const LineReference* a, const LineReference* b) { return a->stagedLine < b->stagedLine; });
    matched.erase(std::unique(matched.begin(), matched.end(),
                              [](const LineReference* a, const LineReference* b) { return a->stagedLine == b->stagedLine; }),
                  matched.end());
    matching.lines.reserve(matched.size());
    matching.codes.reserve(matched.size());
    for (const LineReference* reference : matched) {
        matching.lines.push_back({reference->stagedLine, *reference->line});
        matching.codes.push_back({reference->stagedLine, reference->billedCode, reference->billedDates});
    }
}

// A 6R reference carries back the GUID of the billed line it pays, the surest match there is.
// The service lines whose references name no line of their claim are given back: they are matched
// by the passes, and the run names them. On a first posting of the staging each matched line goes
// to the payment pass with the passes' matches, written once with its status: written by link
// here, every staged payment and adjustment of it was written again by its pass. Where a staged
// row or reference holds a line already (a rerun), the lines go in by link as before, replacing
// them, and the passes leave those rows be.
ReferenceMatching matchReferences(qv::Database& db, const Remittance& remittance) {
    SetStatus("Opening Line Item Reference Table");
    ReferencesRead read = read6RReferences(db);
    std::vector<LineReference>& references = read.references;
    SetStatus("Opening Billing Item Reference Table");
    BilledCodes codes;
    findReferenceLines(db, remittance.claims, references, codes);
    SetStatus("Checking if Billing Item References Exist");
    SetStatus("Assigning Line Items to Payment and Adjustment Transactions");
    ReferenceMatching matching;
    matching.first6R.emplace(std::move(read.first6R));
    qv::Statement serviceLine = db.prepare(
        R"(SELECT "CompositeProcedureCode", "ServicePeriodStart" FROM "Service Line Payment Table" WHERE "ServiceLinePaymentID" = ?1)");
    for (const LineReference* reference : assignReferenceLines(db, references)) {
        if (!remittance.claims.count(reference->claimId)) continue;
        serviceLine.reset();
        serviceLine.bind(1, reference->stagedLine);
        if (serviceLine.step())
            matching.unknown.push_back({reference->claimId, std::string(reference->number.view()), serviceLine.getText(0),
                                        serviceLine.getOptionalDate(1)});
    }
    SetStatus("Batch Updating the Reference Table with Line Item IDs");
    const char* const toPayments = "Updating Payment Transactions with Line Item IDs from REF IDs";
    const char* const toAdjustments = "Updating Adjustment Transactions with Line Item IDs from REF IDs";
    linesOfReferences(references, matching);
    matching.billedCodes = codes.take();
    if (!read.linesHeld) {
        SetStatus(toPayments);
        SetStatus(toAdjustments);
        return matching;
    }
    matching.inStaging = true;
    // The payment table names its own link ServicePaymentLinkID.
    const std::vector<LineOfLink> lineOf = referenceMatches(db);
    carryReferenceMatches(db, lineOf, toPayments, "Service Line Payment Table", "ServicePaymentLinkID");
    carryReferenceMatches(db, lineOf, toAdjustments, "Service Line Adjustment Table", "ServicePaymentLinkFID");
    return matching;
}

// Each staged adjustment without a billed line, of those `which` (a condition on its columns)
// narrows to, takes its payment's.
void copyPaymentLines(qv::Database& db, const std::string& which) {
    db.prepare(
           R"(UPDATE "Service Line Adjustment Table" SET "BillingItemTableFID" = (SELECT p."BillingItemTableFID" )"
           R"(FROM "Service Line Payment Table" p WHERE p."ServicePaymentLinkID" = "Service Line Adjustment Table"."ServicePaymentLinkFID" )"
           R"(ORDER BY p."ServiceLinePaymentID" LIMIT 1) WHERE "BillingItemTableFID" IS NULL )" +
           which)
        .exec();
}

// Payments that no reference matched are matched by claim, procedure code and service date, in
// passes from the most keys to the fewest: the strictest pass a line of the claim meets decides,
// so a looser pass never overrides a stricter match. Where several lines of the claim meet that
// pass's keys, the line with the lowest BillingItemID is taken.
enum class PassKeys { PlaceAndModifier, Modifier, PlaceAndOriginalCode, PlaceWithoutModifier, CodeAndDate };

struct Pass {
    PassKeys keys;
    const char* status;
};

std::vector<Pass> passesOf(Schema schema) {
    const char* const p1 = "Updating Payment Transactions IDs by Matching Claim ID, Place of Service, CPT, Modifier, and Date of Service";
    const char* const p2 = "Updating Payment Transactions IDs by Matching Claim ID, CPT, Modifier, and Date of Service";
    const char* const p3 = "Updating Payment Transactions IDs by Matching Claim ID, Place of Service, CPT, and Date of Service";
    const char* const p4 = "Updating Payment Transactions IDs by Matching Claim ID, CPT, and Date of Service";
    if (schema == Schema::PaymentsTable) {
        return {{PassKeys::PlaceAndModifier, p1}, {PassKeys::Modifier, p2}, {PassKeys::PlaceWithoutModifier, p3},
                {PassKeys::CodeAndDate, p4}};
    }
    return {{PassKeys::PlaceAndOriginalCode, p1}, {PassKeys::PlaceWithoutModifier, p3}, {PassKeys::CodeAndDate, p4}};
}

// The billed lines a staged line that names no modifier meets on claim, procedure code and date,
// as the passes weigh them: where no pass stricter than those keys takes one of them and they
// carry two or more different modifier sets (20610-RT and 20610-LT), which of them was paid is a
// guess. `modifiers` is a line's set as the passes keep it.
class ModifierChoice {
public:
    void add(std::string_view code, std::optional<std::string_view> modifiers, bool stricter) {
        stricter_ = stricter_ || stricter;
        lines_.push_back(std::string(code) + (modifiers ? "-" + qv::modifierCodesText(*modifiers) : std::string()));
        if (!modifiers) return;
        if (std::find(modifiers_.begin(), modifiers_.end(), *modifiers) == modifiers_.end()) modifiers_.emplace_back(*modifiers);
    }
    // The lines, in BillingItemID order, where the choice is a guess; else none.
    std::vector<std::string> guess() const { return !stricter_ && modifiers_.size() >= 2 ? lines_ : std::vector<std::string>(); }

private:
    bool stricter_ = false;
    std::vector<std::string> lines_, modifiers_;
};

// The keys of a billed line of the named claims; by claim, then in key order.
struct BilledKeys {
    std::int64_t claim = 0, id = 0;
    const std::string *code = nullptr, *date = nullptr, *place = nullptr, *modifier = nullptr;
};

std::vector<BilledKeys> readBilledKeys(qv::Database& db, KeptKeys& kept) {
    std::vector<BilledKeys> lines;
    auto take = [&](std::span<const qv::CellValue> row) {
        BilledKeys line;
        line.id = row[0].integer;
        if (!integerKey(row[1], line.claim)) return;
        line.code = kept.keep(row[2]);
        line.date = kept.keep(row[3]);
        line.place = kept.keep(row[4]);
        line.modifier = kept.keepModifiers(row[5]);
        lines.push_back(line);
    };
    qv::RowsTo reader(take);
    const std::vector<std::string> columns{R"("BillingItemID")", R"("ClaimID")", R"("CPT")",
                                           R"("FromDate")",      R"("Place")",   R"("Modifier")"};
    db.prepare("SELECT " + qv::collectedRows(columns) +
               R"( FROM "Billing Item Table" WHERE "ClaimID" IN (SELECT "ClaimFID" FROM "Claim Payment Table"))")
        .collectRows(reader);
    std::sort(lines.begin(), lines.end(),
              [](const BilledKeys& a, const BilledKeys& b) { return a.claim != b.claim ? a.claim < b.claim : a.id < b.id; });
    return lines;
}

// The keys of a staged line still unmatched: the procedure the payer says was billed (SVC06) where
// it gives one, else the one it paid (SVC01), and those modifiers as their sets.
struct StagedKeys {
    std::int64_t id = 0, link = 0;
    KeyText code, date, modifier, originalCode;
};

// The staged line's keys from its row (the columns matchByKeys reads), its modifier sets made in
// `modifiers` and `originalModifiers`.
StagedKeys stagedKeys(std::span<const qv::CellValue> row, std::string& modifiers, std::string& originalModifiers) {
    StagedKeys staged{row[0].integer, 0, keyText(row[2]), keyText(row[3]), {}, {}};
    const KeyText billedCode = keyText(row[6]);
    const bool recoded = billedCode.kind != 0 && !billedCode.bytes.empty();
    if (recoded) staged.code = billedCode;
    staged.modifier = KeptKeys::modifierKey(row[recoded ? 7 : 4], modifiers);
    staged.originalCode = KeptKeys::modifierKey(row[recoded ? 7 : 5], originalModifiers);
    return staged;
}

// Whether a billed line of the staged line's claim, with the same code and date, meets a pass's
// further keys.
bool meetsPass(PassKeys keys, const StagedKeys& staged, const BilledKeys& line, bool samePlace) {
    const KeyText modifier = KeptKeys::view(line.modifier);
    switch (keys) {
    case PassKeys::PlaceAndModifier: return samePlace && keysEqual(modifier, staged.modifier, true);
    case PassKeys::Modifier: return keysEqual(modifier, staged.modifier, true);
    case PassKeys::PlaceAndOriginalCode: return samePlace && keysEqual(modifier, staged.originalCode, true);
    case PassKeys::PlaceWithoutModifier: return samePlace && modifier.kind == 0;
    case PassKeys::CodeAndDate: return true;
    }
    return false;
}

// What the passes make of one staged line: the line each pass would take (the lowest key of
// those that meet it), and for a staged line that names no modifier, the choice between them.
class StagedLineChoice {
public:
    StagedLineChoice(const std::vector<Pass>& passes, const StagedKeys& staged) : passes_(passes), staged_(staged) {}

    // `takenBy`: the staged line whose REF*6R names the line, which is out of the passes' reach.
    void weigh(const BilledKeys& line, const ClaimOfLink& claim, std::optional<std::int64_t> takenBy) {
        if (!keysEqual(KeptKeys::view(line.code), staged_.code, true) || !keysEqual(KeptKeys::view(line.date), staged_.date, false))
            return;
        if (takenBy) {
            takers_.push_back(*takenBy);
            return;
        }
        const bool samePlace = keysEqual(KeptKeys::view(line.place), KeptKeys::view(claim.place), true);
        bool stricter = false;
        for (const Pass& pass : passes_) {
            if (!meetsPass(pass.keys, staged_, line, samePlace)) continue;
            std::optional<std::int64_t>& lowest = lowest_[static_cast<int>(pass.keys)];
            if (!lowest || line.id < *lowest) lowest = line.id;
            stricter = stricter || pass.keys != PassKeys::CodeAndDate;
        }
        if (staged_.modifier.kind == 0) {
            const KeyText modifier = KeptKeys::view(line.modifier);
            modifiers_.add(KeptKeys::view(line.code).bytes,
                           modifier.kind == 0 ? std::nullopt : std::optional<std::string_view>(modifier.bytes), stricter);
        }
    }
    // The lines between which the billed line would be a guess; empty: none.
    std::vector<std::string> guess() const { return staged_.modifier.kind == 0 ? modifiers_.guess() : std::vector<std::string>(); }
    // Where its keys met lines that references took and no other: the staged lines whose
    // references took them; else none.
    std::vector<std::int64_t> onlyTakenBy() const { return match() ? std::vector<std::int64_t>() : takers_; }
    // The line of the strictest pass that takes one.
    std::optional<std::int64_t> match() const {
        for (const Pass& pass : passes_)
            if (const std::optional<std::int64_t>& lowest = lowest_[static_cast<int>(pass.keys)]) return lowest;
        return std::nullopt;
    }

private:
    const std::vector<Pass>& passes_;
    const StagedKeys& staged_;
    std::optional<std::int64_t> lowest_[5];   // by PassKeys
    ModifierChoice modifiers_;
    std::vector<std::int64_t> takers_;
};

// The passes, over the claim payments, the billed lines of their claims and the staged lines still
// unmatched, each read once: a search of a claim's lines for every staged line and pass cost far
// more. The matches are kept for the payment pass to write.
bool matchedByReference(const std::vector<StagedLineMatch>& byReference, std::int64_t stagedLine) {
    return std::binary_search(byReference.begin(), byReference.end(), StagedLineMatch{stagedLine, 0},
                              [](const StagedLineMatch& a, const StagedLineMatch& b) { return a.stagedLine < b.stagedLine; });
}

// Whether a staged line (of those `unmatched` selects) is left for the passes: one without a
// billed line that the references did not match either.
bool leftForPasses(qv::Database& db, const std::string& unmatched, const std::vector<StagedLineMatch>& byReference) {
    if (byReference.empty()) {
        qv::Statement any = db.prepare("SELECT EXISTS (SELECT 1" + unmatched + ")");
        return any.step() && any.getInt64(0) != 0;
    }
    bool left = false;
    auto take = [&](std::span<const qv::CellValue> row) { left = left || !matchedByReference(byReference, row[0].integer); };
    qv::RowsTo reader(take);
    const std::vector<std::string> columns{R"("ServiceLinePaymentID")"};
    db.prepare("SELECT " + qv::collectedRows(columns) + unmatched).collectRows(reader);
    return left;
}

// The billed lines the references took with the staged lines that took them, in BillingItemID
// order (of a line two took, in staged order).
std::vector<StagedLineMatch> linesTaken(const std::vector<StagedLineMatch>& byReference) {
    std::vector<StagedLineMatch> taken = byReference;
    std::stable_sort(taken.begin(), taken.end(), [](const StagedLineMatch& a, const StagedLineMatch& b) { return a.line < b.line; });
    return taken;
}

// The staged line whose reference took the billed line; none where none did.
std::optional<std::int64_t> takerOf(const std::vector<StagedLineMatch>& taken, std::int64_t line) {
    if (taken.empty()) return std::nullopt;
    const auto found = std::lower_bound(taken.begin(), taken.end(), line,
                                        [](const StagedLineMatch& match, std::int64_t key) { return match.line < key; });
    if (found == taken.end() || found->line != line) return std::nullopt;
    return found->stagedLine;
}

// A line a reference matched is out of the passes' reach: the service lines left are offered only
// the lines no reference took, so twins billed alike post whichever of them carries the reference.
StagedLineMatches matchByKeys(qv::Database& db, Schema schema, const ReferenceMatching& references) {
    const std::vector<StagedLineMatch>& byReference = references.lines;
    StagedLineMatches matches;
    const auto addReferences = [&](const std::vector<StagedLineMatch>& byPasses) {
        if (references.inStaging) {
            matches.add({}, byPasses);
            matches.noteReferences(byReference);
        } else {
            matches.add(byReference, byPasses);
        }
    };
    const std::vector<Pass> passes = passesOf(schema);
    for (const Pass& pass : passes) SetStatus(pass.status);
    const std::string unmatched = R"( FROM "Service Line Payment Table" WHERE "BillingItemTableFID" IS NULL )"
                                  R"(AND "CompositeProcedureCode" IS NOT NULL AND "ServicePeriodStart" IS NOT NULL)";
    // A rerun finds every staged line matched: the bill is not read for nothing.
    if (!leftForPasses(db, unmatched, byReference)) {
        addReferences({});
        return matches;
    }
    KeptKeys kept;
    const std::vector<ClaimOfLink> claims = readClaimsOfLinks(db, kept);
    const std::vector<BilledKeys> lines = readBilledKeys(db, kept);
    const std::vector<StagedLineMatch> taken = linesTaken(byReference);

    std::vector<StagedLineMatch> matched;
    // Their lines are all taken by references: with the staged lines that took them.
    std::vector<std::pair<std::int64_t, std::vector<std::int64_t>>> leftToNone;
    std::vector<std::pair<std::int64_t, std::vector<std::string>>> guesses;
    std::string modifiers, originalModifiers;
    auto take = [&](std::span<const qv::CellValue> row) {
        StagedKeys staged = stagedKeys(row, modifiers, originalModifiers);
        if (!integerKey(row[1], staged.link) || matchedByReference(byReference, staged.id)) return;
        StagedLineChoice choice(passes, staged);
        const auto byLink = std::equal_range(claims.begin(), claims.end(), ClaimOfLink{staged.link, 0, nullptr},
                                             [](const ClaimOfLink& a, const ClaimOfLink& b) { return a.link < b.link; });
        for (auto claim = byLink.first; claim != byLink.second; ++claim) {
            const auto ofClaim = std::equal_range(lines.begin(), lines.end(), BilledKeys{claim->claim},
                                                  [](const BilledKeys& a, const BilledKeys& b) { return a.claim < b.claim; });
            for (auto line = ofClaim.first; line != ofClaim.second; ++line)
                choice.weigh(*line, *claim, takerOf(taken, line->id));
        }
        if (std::vector<std::string> between = choice.guess(); !between.empty()) {
            guesses.emplace_back(staged.id, std::move(between));
        } else if (const std::optional<std::int64_t> line = choice.match()) {
            matched.push_back({staged.id, *line});
        } else if (std::vector<std::int64_t> takers = choice.onlyTakenBy(); !takers.empty()) {
            leftToNone.emplace_back(staged.id, std::move(takers));
        }
    };
    qv::RowsTo reader(take);
    // A staging the main program has not yet brought to this release's schema keeps no SVC06.
    const bool billedCodes = modWriteToDB::IsExistingField(db, "Service Line Payment Table", "BilledProcedureCode") &&
                             modWriteToDB::IsExistingField(db, "Service Line Payment Table", "BilledMods");
    const std::vector<std::string> columns{R"("ServiceLinePaymentID")", R"("ClaimPaymentLinkFID")",
                                           R"("CompositeProcedureCode")", R"("ServicePeriodStart")",
                                           R"("Mods")",                   R"("OriginalCompositeProcedureCode")",
                                           billedCodes ? R"("BilledProcedureCode")" : "NULL",
                                           billedCodes ? R"("BilledMods")" : "NULL"};
    db.prepare("SELECT " + qv::collectedRows(columns) + unmatched).collectRows(reader);

    std::sort(matched.begin(), matched.end(),
              [](const StagedLineMatch& a, const StagedLineMatch& b) { return a.stagedLine < b.stagedLine; });
    addReferences(matched);
    for (auto& [stagedLine, between] : guesses) matches.addGuess(stagedLine, std::move(between));
    for (auto& [stagedLine, takers] : leftToNone) matches.addTakenByReferences(stagedLine, std::move(takers));
    return matches;
}

StagedLineMatches matchByPasses(qv::Database& db, Schema schema, const ReferenceMatching& references) {
    StagedLineMatches matches = matchByKeys(db, schema, references);
    // The adjustment passes work the non-zero adjustments of matched payments and write each
    // one's line with its status, where a search of the payments for each cost as much again.
    // The zero ones whose payment's line is in the staging take it now, before the payment pass
    // marks a line no longer billed as unmatched; those of lines matched just now, and the rest,
    // once the passes are done.
    SetStatus("Updating Adjustment Transactions IDs from Payment Table IDs");
    copyPaymentLines(db, R"(AND NOT ifnull("AdjustmentAmount" <> 0, 0))");
    if (schema == Schema::PaymentsTable) SetStatus("Setting the Billing Table Index");
    return matches;
}

}  // namespace

void copyLinesOfAdjustmentsLeft(qv::Database& db) { copyPaymentLines(db, ""); }

ServiceLineMatching matchServiceLines(qv::Database& db, Schema schema, const Remittance& remittance) {
    ServiceLineMatching matching;
    ReferenceMatching byReference = matchReferences(db, remittance);
    matching.unknownReferences = std::move(byReference.unknown);
    matching.references.emplace(std::move(*byReference.first6R));
    matching.matches = matchByPasses(db, schema, byReference);
    matching.matches.addReferencedCodes(std::move(byReference.codes), std::move(byReference.billedCodes));
    return matching;
}

}  // namespace modApplyPayments::posting
