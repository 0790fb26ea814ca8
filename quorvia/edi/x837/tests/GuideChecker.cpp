/*
 * Splits a claim file into segments and lists, as texts, the places where it departs from the 837
 * guide rules held in the tables here; an empty list means nothing was found. parse reads the
 * separators out of the ISA bytes and cuts segments and elements. check calls it, then walks the
 * segments twice: first judging each one by itself for characters, unused elements and layouts,
 * then in file order, carrying state from one segment to the next for counts, levels, loops, notes
 * and line sums. Steps in that second walk depend on their order.
 */
#include "GuideChecker.h"

#include <algorithm>
#include <set>
#include <string_view>

namespace guide {

namespace {

// Element length bounds (min, max) of the 4010A1 guides, by segment id and element number.
struct Bound {
    const char* segment;
    int element;
    std::size_t min;
    std::size_t max;
};
const Bound Bounds[] = {
    {"ST", 2, 4, 9},     {"BHT", 3, 1, 30},  {"NM1", 3, 1, 60},  {"NM1", 4, 1, 35}, {"NM1", 9, 2, 80},
    {"N3", 1, 1, 55},    {"N3", 2, 1, 55},   {"N4", 1, 2, 30},   {"N4", 2, 2, 2},   {"N4", 3, 3, 15},
    {"REF", 1, 2, 3},    {"REF", 2, 1, 30},  {"PER", 2, 1, 60},  {"PER", 4, 1, 80}, {"CLM", 1, 1, 38},
    {"CLM", 2, 1, 18},   {"SV1", 2, 1, 18},  {"SV1", 4, 1, 15},  {"SV2", 3, 1, 18}, {"DTP", 1, 3, 3},
    {"DTP", 2, 2, 3},    {"DTP", 3, 1, 35},  {"HL", 3, 1, 2},    {"SBR", 1, 1, 1},  {"SBR", 9, 1, 2},
    {"DMG", 2, 1, 35},   {"DMG", 3, 1, 1},   {"NTE", 2, 1, 80},  {"AMT", 2, 1, 18}, {"SVD", 2, 1, 18},
    {"CAS", 3, 1, 18},   {"CRC", 3, 2, 3},   {"CRC", 4, 2, 3},   {"CRC", 5, 2, 3},  {"CR2", 8, 1, 1},   {"LX", 1, 1, 6},    {"PRV", 3, 1, 30},  {"LIN", 3, 1, 48}, {"HI", 1, 1, 30},
};

// Code values by segment and element.
struct Codes {
    const char* segment;
    int element;
    std::set<std::string> values;
};
const Codes CodeTables[] = {
    {"HL", 3, {"20", "22", "23"}},
    {"SBR", 1, {"P", "S", "T"}},
    {"SBR", 2, {"", "01", "18", "19", "G8"}},
    {"DMG", 1, {"D8"}},
    {"DMG", 3, {"M", "F", "U"}},
    {"PAT", 1, {"", "01", "19", "G8", "18"}},
    {"BHT", 1, {"0019"}},
    {"BHT", 2, {"00", "18"}},
    {"BHT", 6, {"CH", "RP"}},
    {"DTP", 2, {"D8", "RD8", "DT"}},
    {"NM1", 2, {"1", "2"}},
    {"SV1", 3, {"UN", "MJ"}},
    {"SV2", 4, {"UN", "DA"}},
    {"CLM", 6, {"", "Y", "N"}},
    {"CLM", 7, {"", "A", "B", "C", "P"}},
    {"CAS", 1, {"CO", "CR", "OA", "PI", "PR"}},
};

// Loop starts and the segments each one needs before the next loop starts.
struct Required {
    const char* start;       // "HL20", "HL22", "CLM", "LX"
    // An entry is struck off by a segment whose id, or id and first element for NM1 and DTP,
    // equals it, so NM1*PR and SBR can stand side by side here.
    std::vector<std::string> needs;
};
const Required RequiredProfessional[] = {
    {"HL20", {"NM1*85"}},
    {"HL22", {"SBR", "NM1*IL", "NM1*PR"}},
    {"HL23", {"PAT", "NM1*QC"}},
    {"CLM", {"HI"}},
    {"LX", {"SV1", "DTP*472"}},
};
const Required RequiredInstitutional[] = {
    {"HL20", {"NM1*85"}},
    {"HL22", {"SBR", "NM1*IL", "NM1*PR"}},
    {"HL23", {"PAT", "NM1*QC"}},
    {"CLM", {"DTP*434", "HI"}},
    {"LX", {"SV2"}},
};

// Elements the guides mark "Not Used", for the segments the writer sends: by segment id (or id
// and first element), element number and, for a composite, component number (0: the whole element).
struct NotUsed {
    const char* segment;   // "NM1", or "NM1*40" for one entity
    int element;
    int component;
};
const NotUsed NotUsedBoth[] = {
    {"NM1", 6, 0},    {"NM1", 10, 0},   {"NM1", 11, 0},   {"NM1*40", 4, 0}, {"NM1*40", 5, 0}, {"NM1*40", 7, 0},
    {"NM1*PR", 4, 0}, {"NM1*PR", 5, 0}, {"NM1*PR", 7, 0}, {"NM1*41", 7, 0}, {"NM1*77", 4, 0}, {"NM1*77", 5, 0},
    {"NM1*77", 7, 0}, {"NM1*FA", 4, 0}, {"NM1*FA", 5, 0}, {"NM1*FA", 7, 0}, {"N4", 5, 0},     {"N4", 6, 0},
    {"DMG", 4, 0},    {"DMG", 5, 0},    {"DMG", 6, 0},    {"REF", 3, 0},    {"REF", 4, 0},    {"PER", 9, 0},
    {"PRV", 4, 0},    {"PRV", 5, 0},    {"PRV", 6, 0},    {"AMT", 3, 0},    {"SBR", 6, 0},    {"SBR", 7, 0},
    {"SBR", 8, 0},    {"OI", 1, 0},     {"OI", 2, 0},     {"OI", 5, 0},     {"CLM", 3, 0},    {"CLM", 4, 0},
    {"CLM", 13, 0},   {"CLM", 14, 0},   {"CLM", 15, 0},   {"CLM", 17, 0},   {"CLM", 19, 0},   {"LIN", 1, 0},
    {"LIN", 4, 0},    {"CTP", 1, 0},    {"CTP", 2, 0},    {"CTP", 5, 2},    {"CTP", 6, 0},    {"HL*20", 2, 0},
};
const NotUsed NotUsedProfessional[] = {
    {"CLM", 5, 2}, {"CLM", 18, 0}, {"CR1", 7, 0}, {"CR1", 8, 0}, {"CR2", 1, 0}, {"CR2", 2, 0}, {"CR2", 3, 0},
    {"CR2", 4, 0}, {"CR2", 5, 0},  {"CR2", 6, 0}, {"CR2", 7, 0}, {"CR2", 9, 0}, {"SV1", 1, 7}, {"SV1", 6, 0},
    {"SV1", 8, 0}, {"SV1", 10, 0}, {"SVD", 4, 0},
};
const NotUsed NotUsedInstitutional[] = {
    {"CLM", 10, 0},   {"CLM", 11, 0},   {"CLM", 12, 0},   {"CLM", 16, 0},   {"SBR", 5, 0},    {"OI", 4, 0},
    {"NM1*85", 4, 0}, {"NM1*85", 5, 0}, {"NM1*85", 7, 0}, {"NM1*87", 4, 0}, {"NM1*87", 5, 0}, {"NM1*87", 7, 0},
    {"SV2", 2, 7},    {"SV2", 8, 0},    {"SV2", 9, 0},    {"SV2", 10, 0},   {"CL1", 4, 0},
};
// Segments an institutional claim has no place for (what the other payer paid is AMT*C4).
const char* const NotInstitutional[] = {"AMT*D", "AMT*F2", "AMT*AAE", "CR1", "CR2", "REF*EW", "REF*X4"};

// The segments the institutional guide defines in each part of a file, by id or by id and
// qualifier; a segment of another kind there has no place in an institutional claim file.
struct Place {
    const char* name;
    // Plain ids admit every qualifier, qualified ones only theirs: the service line takes DTP*472
    // and DTP*866, while any NTE fits the claim.
    std::set<std::string> segments;
};
// The names double as keys: check looks a place up by its exact text and tests for the prefix
// "line", so renaming one means changing the comparisons there too. They also end up in the
// findings.
const Place InstitutionalPlaces[] = {
    {"billing provider level", {"HL", "PRV", "CUR", "NM1*85", "NM1*87", "N3", "N4", "REF", "PER"}},
    {"subscriber level", {"HL", "SBR", "NM1*IL", "NM1*AO", "NM1*PR", "NM1*QD", "N3", "N4", "DMG", "REF"}},
    {"patient level", {"HL", "PAT", "NM1*QC", "N3", "N4", "DMG", "REF"}},
    {"claim",
     {"CLM", "DTP*096", "DTP*434", "DTP*435", "CL1", "PWK", "CN1", "AMT*C5", "AMT*F3", "AMT*F5", "AMT*MA", "REF*9C",
      "REF*9A", "REF*D9", "REF*DD", "REF*F8", "REF*LX", "REF*4N", "REF*G4", "REF*9F", "REF*G1", "REF*EA", "REF*P4", "K3",
      "NTE", "CR6", "CRC*75", "CRC*76", "CRC*77", "HI", "QTY", "HCP", "CR7", "HSD"}},
    {"claim's provider", {"NM1*71", "NM1*72", "NM1*73", "NM1*FA", "PRV", "N3", "N4", "REF"}},
    {"other payer's loop",
     {"SBR", "CAS", "AMT*C4", "AMT*B6", "AMT*T3", "AMT*ZZ", "AMT*N1", "AMT*KF", "AMT*PG", "AMT*AA", "AMT*B1", "AMT*A8",
      "AMT*YT", "DMG", "OI", "MIA", "MOA", "NM1*IL", "NM1*PR", "NM1*QC", "NM1*71", "NM1*72", "NM1*73", "NM1*FA", "N3",
      "N4", "REF", "DTP*573"}},
    {"service line", {"LX", "SV2", "PWK", "DTP*472", "DTP*866", "AMT*GT", "AMT*N8", "HCP"}},
    {"line's drug", {"LIN", "CTP", "REF*XZ"}},
    {"line's provider", {"NM1*71", "NM1*72", "NM1*73", "PRV", "REF"}},
    {"line adjudication", {"SVD", "CAS", "DTP*573"}},
};
// An institutional CRC*75 lists the patient's functional limitations.
const std::set<std::string> FunctionalLimitations = {"AA", "AL", "BL", "CO", "DY", "EL", "HL", "LB", "OL", "PA"};

// Letters and digits are settled by range, the rest by the list; bytes from 0x80 up, control
// characters, ^ and ` are in neither and give false.
bool inX12Set(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return std::string_view(" !\"&'()*+,-./:;?=%~@[]_{}\\|<>#$").find(static_cast<char>(c)) != std::string_view::npos;
}

// An amount in cents ("75.5", ".25", "-5").
long long cents(const std::string& text) {
    // Whole numbers keep the sums of a line exact. "75.5" gives whole 75 and fraction 5 after one
    // digit, the padding makes it 50, and the result is 7550. Digits past the second are dropped,
    // not rounded, and an empty text is 0.
    long long whole = 0, fraction = 0;
    int digits = 0;
    bool negative = false, point = false;
    for (char c : text) {
        if (c == '-') negative = true;
        else if (c == '.') point = true;
        else if (c >= '0' && c <= '9') {
            if (!point) whole = whole * 10 + (c - '0');
            else if (digits < 2) fraction = fraction * 10 + (c - '0'), ++digits;
        }
    }
    while (digits++ < 2) fraction *= 10;
    return (negative ? -1 : 1) * (whole * 100 + fraction);
}

std::string key(const Segment& s) {
    if (s.id == "HL") return "HL" + s.element(3);
    return s.id;
}

std::string longKey(const Segment& s) {
    if (s.id == "NM1" || s.id == "DTP") return s.id + "*" + s.element(1);
    return s.id;
}

}  // namespace

std::vector<Segment> parse(const std::string& bytes, Separators& found, std::vector<std::string>& findings) {
    std::vector<Segment> segments;
    if (bytes.size() < 106 || bytes.compare(0, 3, "ISA") != 0) {
        findings.push_back("the file does not begin with a 106-byte ISA");
        return segments;
    }
    // The element separator is the byte right after "ISA"; the other two are the last two bytes of
    // the 106, at offsets 104 and 105.
    found.element = bytes[3];
    found.component = bytes[104];
    found.terminator = bytes[105];
    std::size_t start = 0;
    while (start < bytes.size()) {
        // With a terminator such as ~ a line break between segments is only layout. With LF as
        // terminator it is left to the search below, which ends segments on it.
        if (found.terminator != '\n' && (bytes[start] == '\n' || bytes[start] == '\r')) {
            ++start;
            continue;
        }
        std::size_t end = bytes.find(found.terminator, start);
        if (end == std::string::npos) {
            findings.push_back("the last segment has no terminator");
            end = bytes.size();
        }
        std::string text = bytes.substr(start, end - start);
        start = end + 1;
        // Line breaks after the terminator are allowed; the LF terminator itself is handled above.
        while (!text.empty() && (text.front() == '\n' || text.front() == '\r')) text.erase(0, 1);
        // In a CR LF file with LF as terminator the CR would otherwise stay in the last element of
        // each segment.
        if (found.terminator == '\n' && !text.empty() && text.back() == '\r') text.pop_back();
        if (text.empty()) continue;
        Segment s;
        std::size_t at = 0;
        // n separators give n + 1 elements and neighbouring separators an empty one: HL*1**20*1
        // becomes HL, 1, empty, 20, 1. Empty places have to stay, because elements are looked up
        // by position.
        while (true) {
            const std::size_t sep = text.find(found.element, at);
            s.elements.push_back(text.substr(at, sep == std::string::npos ? std::string::npos : sep - at));
            if (sep == std::string::npos) break;
            at = sep + 1;
        }
        s.id = s.elements.front();
        segments.push_back(std::move(s));
    }
    return segments;
}

std::vector<std::string> check(const std::string& bytes, bool institutional) {
    std::vector<std::string> findings;
    Separators sep;
    const std::vector<Segment> segments = parse(bytes, sep, findings);
    // Nothing was parsed, so the findings from parse are the whole answer; front() and back()
    // below need at least one segment.
    if (segments.empty()) return findings;
    auto fail = [&](const std::string& text) { findings.push_back(text); };
    const std::size_t isaEnd = bytes.find(sep.terminator, 0);
    if (isaEnd != 105) fail("ISA is " + std::to_string(isaEnd + 1) + " bytes");
    if (segments.front().elements.size() != 17) fail("ISA has " + std::to_string(segments.front().elements.size() - 1) + " elements");
    for (const Segment& s : segments) {
        for (std::size_t n = 0; n < s.elements.size(); ++n) {
            const std::string& e = s.elements[n];
            if (e.find(sep.terminator) != std::string::npos) fail(s.id + " holds the terminator");
            if (s.id == "ISA" && n == 16) continue;   // the component separator itself
            for (char c : e) {
                // Composite elements hold this byte by design, and it may be one outside the set,
                // such as 0x1F.
                if (c == sep.component) continue;
                if (!inX12Set(static_cast<unsigned char>(c))) {
                    fail(s.id + std::to_string(n) + " holds a character outside the X12 set");
                    break;
                }
            }
        }
        // Not Used elements: present and not empty.
        auto notUsed = [&](const NotUsed& u) {
            const std::string id = u.segment;
            // With no star, find gives npos and substr the whole id, so the rule covers each
            // segment of that id; NM1*PR covers only those whose first element is PR.
            const std::size_t star = id.find('*');
            if (id.substr(0, star) != s.id) return;
            if (star != std::string::npos && s.element(1) != id.substr(star + 1)) return;
            const std::string e = s.element(static_cast<std::size_t>(u.element));
            if (e.empty()) return;
            if (u.component == 0) {
                fail(s.id + std::to_string(u.element) + " is not used");
                return;
            }
            // Steps past component - 1 separators. For component 2 of HC:99213 with : as
            // separator, at goes from 0 to 3 and a value starts there, which is reported. In 11::1
            // the next separator is found at 3 itself, so the component is empty and passes; with
            // too few components at is npos or the end.
            std::size_t at = 0;
            for (int c = 1; c < u.component && at != std::string::npos; ++c) {
                at = e.find(sep.component, at);
                if (at != std::string::npos) ++at;
            }
            if (at == std::string::npos || at >= e.size()) return;
            const std::size_t end = e.find(sep.component, at);
            if (end != at) fail(s.id + std::to_string(u.element) + "-" + std::to_string(u.component) + " is not used");
        };
        for (const NotUsed& u : NotUsedBoth) notUsed(u);
        if (institutional) {
            for (const NotUsed& u : NotUsedInstitutional) notUsed(u);
            for (const char* id : NotInstitutional)
                if (longKey(s) == id || s.id == id || (s.id + "*" + s.element(1)) == id) fail(std::string(id) + " on an institutional claim");
        } else {
            for (const NotUsed& u : NotUsedProfessional) notUsed(u);
        }
        if (s.id == "NTE") {
            const std::string text = s.element(2);
            if (text.empty() || text.front() == ' ' || text.back() == ' ' || text.find("  ") != std::string::npos)
                fail("NTE02 has a blank too many: \"" + text + "\"");
        }
        if (s.id == "LIN" && s.element(2) == "N4") {
            const std::string ndc = s.element(3);
            if (ndc.size() != 11 || ndc.find_first_not_of("0123456789") != std::string::npos) fail("LIN03 " + ndc + " is no 11-digit NDC");
        }
        // rfind with position 0 is a test for a prefix. HI02 and HI03 may be empty but must keep
        // their places: HI*BK:25000**BN:E8859 passes, while BN in HI02 is reported.
        if (s.id == "HI" && s.element(1).rfind("BK", 0) == 0 && institutional) {
            const std::string bj = s.element(2), bn = s.element(3);
            if (!bj.empty() && bj.rfind("BJ", 0) != 0) fail("HI02 of the principal diagnosis is " + bj);
            if (!bn.empty() && bn.rfind("BN", 0) != 0) fail("HI03 of the principal diagnosis is " + bn);
            if (s.elements.size() > 4) fail("HI04 of the principal diagnosis is not used");
        }
    }

    const std::string expectedVersion = institutional ? "004010X096A1" : "004010X098A1";
    int groups = 0, sets = 0, segmentsInSet = 0, hlExpected = 1;
    std::string st02, gs06;
    std::map<std::string, std::string> hlLevel;   // HL01 -> HL03
    std::string lastLevel;
    std::vector<std::string> open;                // segments still needed by the current loop
    std::string openLoop;
    // The conditional yields a temporary vector, and binding it to a const reference keeps it
    // alive to the end of the function.
    const auto& required = institutional ? std::vector<Required>(std::begin(RequiredInstitutional), std::end(RequiredInstitutional))
                                         : std::vector<Required>(std::begin(RequiredProfessional), std::end(RequiredProfessional));
    auto closeLoop = [&] {
        for (const std::string& need : open) fail(openLoop + " lacks " + need);
        open.clear();
    };
    bool inClaim = false;
    const Place* place = nullptr;   // the part of an institutional file being read
    auto placeNamed = [](std::string_view name) {
        return &*std::find_if(std::begin(InstitutionalPlaces), std::end(InstitutionalPlaces),
                              [&](const Place& p) { return p.name == name; });
    };
    int claimNotes = 0, lineNotes = 0;
    std::set<std::string> claimIds;
    // The line being read: its charge, and what the other payer paid and adjusted of it.
    std::string lineNumber;
    long long charge = 0, adjudicated = 0;
    bool adjudication = false;
    // Only a line with an SVD is added up; without one there is no payment to compare with the
    // charge. Clearing lineNumber also marks the reader as outside a line, which the NTE and CAS
    // steps rely on.
    auto closeLine = [&] {
        if (adjudication && adjudicated != charge)
            fail("line " + lineNumber + ": SVD02 and CAS add up to " + std::to_string(adjudicated) + " cents of " +
                 std::to_string(charge));
        adjudication = false;
        lineNumber.clear();
    };
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const Segment& s = segments[i];
        // Has to run before the LX step stores the new number, as it judges the previous line by
        // the number, charge and sum still held.
        if (s.id == "LX" || s.id == "CLM" || s.id == "HL" || s.id == "SE") closeLine();
        if (s.id == "CLM") {
            claimNotes = 0;
            if (!claimIds.insert(s.element(1)).second) fail("CLM01 " + s.element(1) + " is given twice");
        }
        if (s.id == "LX") {
            lineNotes = 0;
            lineNumber = s.element(1);
        }
        // The conditional picks the counter itself, so ++ raises the one for the claim or for the
        // line. claimNotes starts anew at CLM and lineNotes at LX.
        if (s.id == "NTE" && ++(lineNumber.empty() ? claimNotes : lineNotes) > 1)
            fail(std::string("a second NTE in a ") + (lineNumber.empty() ? "claim" : "service line"));
        if (s.id == "SV1") charge = cents(s.element(2));
        if (s.id == "SV2") charge = cents(s.element(3));
        if (s.id == "SVD") {
            adjudication = true;
            // Set rather than added, which starts the sum with the payment; the CAS segments after
            // it add to it.
            adjudicated = cents(s.element(2));
        }
        // Amounts stand in elements 3, 6, 9 and so on: CAS*OA*23*5*1*2*10*1 adds 500 and 1000
        // cents. A CAS before the first LX of a claim is left out by the empty lineNumber. A
        // charge of 125 with 80 paid and adjustments of 20 and 25 adds up to 12500 cents.
        if (s.id == "CAS" && !lineNumber.empty())
            for (std::size_t n = 3; n < s.elements.size(); n += 3) adjudicated += cents(s.element(n));
        if (s.id == "GS") {
            ++groups;
            gs06 = s.element(6);
            if (s.element(8) != expectedVersion) fail("GS08 is " + s.element(8));
        } else if (s.id == "ST") {
            sets += 1;
            segmentsInSet = 0;
            st02 = s.element(2);
            hlExpected = 1;
            hlLevel.clear();
            inClaim = false;
            if (s.element(1) != "837") fail("ST01 is " + s.element(1));
        }
        // Stands after the ST step so that ST counts itself, and SE is counted before SE01 is
        // compared. Clearing st02 at SE keeps GE and IEA out.
        if (!st02.empty()) ++segmentsInSet;
        if (s.id == "HL" || s.id == "CLM" || s.id == "LX" || s.id == "SE") {
            closeLoop();
            const std::string k = key(s);
            for (const Required& r : required)
                if (k == r.start) {
                    // A copy, because needs are struck off as segments arrive. SE matches no start
                    // and so only closes the last loop.
                    open = r.needs;
                    openLoop = k;
                }
        } else {
            std::erase(open, longKey(s));
            std::erase(open, s.id);
        }
        if (s.id == "HL") {
            if (s.element(1) != std::to_string(hlExpected)) fail("HL01 " + s.element(1) + " out of sequence");
            ++hlExpected;
            const std::string level = s.element(3);
            const std::string parent = s.element(2);
            if (level == "20" && !parent.empty()) fail("HL*20 with a parent");
            if (level != "20" && hlLevel.count(parent) == 0) fail("HL " + s.element(1) + " names a missing parent");
            if (level == "22" && hlLevel[parent] != "20") fail("HL*22 under a " + hlLevel[parent]);
            if (level == "23" && hlLevel[parent] != "22") fail("HL*23 under a " + hlLevel[parent]);
            if (level == "22" && i + 1 < segments.size() && segments[i + 1].id != "SBR") fail("HL*22 not followed by SBR");
            // Entered after the parent checks, so an HL that names itself as parent is reported as
            // naming a missing one.
            hlLevel[s.element(1)] = level;
            lastLevel = level;
            inClaim = false;
        }
        if (s.id == "CLM") {
            if (lastLevel == "20") fail("CLM directly under HL*20");
            inClaim = true;
        }
        if (s.id == "LX" && !inClaim) fail("LX outside a claim");
        if (s.id == "LQ" && (i + 1 == segments.size() || segments[i + 1].id != "FRM")) fail("LQ without an FRM");
        if (institutional) {
            const std::string qualified = s.id + "*" + s.element(1);
            // Holds the place before this segment, and the steps below decide from it where the
            // segment leads. Ahead of the first HL it is empty, so the header segments are not
            // judged by place.
            const std::string where = place != nullptr ? place->name : "";
            if (s.id == "HL") {
                const std::string level = s.element(3);
                place = placeNamed(level == "20" ? "billing provider level" : level == "22" ? "subscriber level" : "patient level");
            } else if (s.id == "CLM") {
                place = placeNamed("claim");
            } else if (s.id == "LX") {
                place = placeNamed("service line");
            } else if (s.id == "LIN" && (where == "service line" || where == "line's drug")) {
                place = placeNamed("line's drug");
            } else if (s.id == "NM1" && (where == "service line" || where == "line's drug" || where == "line's provider")) {
                // NM1 leads to the line's provider only from the line, its drug or another
                // provider; after an SVD it stays in the line adjudication and is reported there.
                place = placeNamed("line's provider");
            } else if (s.id == "SVD" && (where == "service line" || where.starts_with("line"))) {
                place = placeNamed("line adjudication");
            } else if (s.id == "SBR" && (where == "claim" || where == "claim's provider")) {
                // A further SBR inside the other payer's loop needs no step of its own: the place
                // stays and allows SBR. An NM1 in that loop likewise stays there instead of
                // becoming the claim's provider.
                place = placeNamed("other payer's loop");
            } else if (s.id == "NM1" && where == "claim") {
                place = placeNamed("claim's provider");
            } else if (s.id == "SE") {
                place = nullptr;
            }
            // A segment is judged in the place it leads to, by its plain id or with its qualifier.
            // QTY*FL after LX is in neither form there, so it is reported for the service line.
            if (place != nullptr && place->segments.count(s.id) == 0 && place->segments.count(qualified) == 0)
                fail(qualified + " has no place in an institutional " + place->name);
            if (qualified == "CRC*75" && FunctionalLimitations.count(s.element(3)) == 0)
                fail("CRC03 " + s.element(3) + " is no functional limitation");
        }
        if (s.id == "LIN" && (i == 0 || !inClaim)) fail("LIN outside a service line");
        if (s.id == "SE") {
            // Counts are compared as text, so leading zeros in SE01 make a difference: 042 is not
            // 42.
            if (s.element(1) != std::to_string(segmentsInSet)) fail("SE01 " + s.element(1) + " but " + std::to_string(segmentsInSet) + " segments");
            if (s.element(2) != st02) fail("SE02 " + s.element(2) + " differs from ST02 " + st02);
            st02.clear();
        }
        if (s.id == "GE") {
            if (s.element(1) != std::to_string(sets)) fail("GE01 " + s.element(1) + " but " + std::to_string(sets) + " sets");
            if (s.element(2) != gs06) fail("GE02 differs from GS06");
        }
        if (s.id == "IEA") {
            if (s.element(1) != std::to_string(groups)) fail("IEA01 " + s.element(1) + " but " + std::to_string(groups) + " groups");
            if (s.element(2) != segments.front().element(13)) fail("IEA02 differs from ISA13");
        }
        for (const Bound& b : Bounds) {
            if (s.id != b.segment || static_cast<std::size_t>(b.element) >= s.elements.size()) continue;
            // Empty elements pass here, whatever the minimum, and elements cut from the end of the
            // segment are skipped above. NM109 of one character is reported as length 1, as its
            // bounds are 2 and 80.
            const std::size_t size = s.elements[b.element].size();
            if (size != 0 && (size < b.min || size > b.max))
                fail(s.id + std::to_string(b.element) + " length " + std::to_string(size));
        }
        // A trailing element that was left off is not judged, but a present blank one is: a blank
        // SBR02 passes since its set holds an empty text, while a blank SBR01 is reported.
        for (const Codes& c : CodeTables) {
            if (s.id != c.segment || static_cast<std::size_t>(c.element) >= s.elements.size()) continue;
            if (c.values.count(s.elements[c.element]) == 0) fail(s.id + std::to_string(c.element) + " code " + s.elements[c.element]);
        }
    }
    if (segments.back().id != "IEA") fail("the file does not end with IEA");
    return findings;
}

}  // namespace guide
