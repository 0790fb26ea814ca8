/*
 * Splits the bytes of an 837 file into segments and returns, as readable texts, where they depart
 * from the 4010A1 rules held in the tables here; an empty list means nothing was found. parse
 * takes the separators from fixed places in the ISA, and without a full ISA check ends at once.
 * check then goes over the segments twice: first for rules one segment can answer alone, then
 * through StructureWalk, which needs them in file order because it carries envelope, HL, loop and
 * line state from one to the next. All steps add to one shared findings vector, so one run reports
 * many problems.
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
    // Bounds the whole element, a composite with its separators included; an empty element is held
    // to neither bound.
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
    // An empty text in the set lets the element be present and empty; without it, as for DMG
    // element 3, a present but empty element is a finding.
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
    // Plain ids or id*qualifier, in no set order. A qualifier works for NM1 and DTP only, since
    // those are the ids longKey extends; another qualified id here could never be met and would be
    // reported for each such loop.
    std::vector<std::string> needs;
};
// The needs of a claim must be met before its first line: an HI after the first LX is too late,
// because LX closes the CLM loop.
const Required RequiredProfessional[] = {
    {"HL20", {"NM1*85"}},
    {"HL22", {"SBR", "NM1*IL", "NM1*PR"}},
    {"HL23", {"PAT", "NM1*QC"}},
    {"CLM", {"HI"}},
    {"LX", {"SV1", "DTP*472"}},
};
// Differs from the professional table in two rows: a claim also needs DTP*434, and a line needs
// SV2 but no DTP*472.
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
// CLM05-2 is barred here but not in the institutional list, so the same composite is judged
// differently by format.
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
    // An id alone admits the segment with whatever qualifier; an entry with a star admits that
    // qualifier only. REF stands alone for a billing provider, while a claim takes just the REF
    // kinds listed.
    std::set<std::string> segments;
};
// The names are more than labels: institutionalPlace looks rows up by them, compares the current
// one with them and takes a name beginning with "line" as part of a service line. Rename one here
// and there together.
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

// Takes an unsigned char so that bytes from 0x80 up, such as accented Windows-1252 letters,
// compare as large values; they fall through to the search and are refused, as are control
// characters and the caret.
bool inX12Set(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return std::string_view(" !\"&'()*+,-./:;?=%~@[]_{}\\|<>#$").find(static_cast<char>(c)) != std::string_view::npos;
}

// An amount in cents ("75.5", ".25", "-5").
long long cents(const std::string& text) {
    // Whole and fraction are kept as integers, so sums compare exactly. For "75.5" whole is 75 and
    // fraction 5 after one digit; the padding makes it 50, and the result is 7550. Digits past the
    // second are dropped, not rounded, so "1.239" gives 123, and an empty text gives 0.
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

// Adds the level for HL alone, because what an HL needs depends on HL03: HL*2*1*22 gives HL22.
std::string key(const Segment& s) {
    if (s.id == "HL") return "HL" + s.element(3);
    return s.id;
}

// NM1 and DTP are told apart by their first element, as NM1*85 or DTP*472; any other segment is
// known by its id.
std::string longKey(const Segment& s) {
    if (s.id == "NM1" || s.id == "DTP") return s.id + "*" + s.element(1);
    return s.id;
}

using Findings = std::vector<std::string>;

// The ISA is 106 bytes with its terminator and has 16 elements.
void checkInterchangeHeader(const std::string& bytes, const Segment& isa, const Separators& sep, Findings& findings) {
    // parse took the terminator from byte 105, so this search cannot pass it: a smaller position
    // means the same character already stands inside the header.
    const std::size_t isaEnd = bytes.find(sep.terminator, 0);
    if (isaEnd != 105) findings.push_back("ISA is " + std::to_string(isaEnd + 1) + " bytes");
    // elements holds the segment id at index 0, so 16 elements make 17 entries.
    if (isa.elements.size() != 17) findings.push_back("ISA has " + std::to_string(isa.elements.size() - 1) + " elements");
}

// Every element holds characters of the X12 set only, and never the terminator.
void checkCharacters(const Segment& s, const Separators& sep, Findings& findings) {
    for (std::size_t n = 0; n < s.elements.size(); ++n) {
        const std::string& e = s.elements[n];
        if (e.find(sep.terminator) != std::string::npos) findings.push_back(s.id + " holds the terminator");
        if (s.id == "ISA" && n == 16) continue;   // the component separator itself
        for (char c : e) {
            // The component separator chosen by the file is let through whatever character it is,
            // as it parts composites.
            if (c == sep.component) continue;
            if (!inX12Set(static_cast<unsigned char>(c))) {
                findings.push_back(s.id + std::to_string(n) + " holds a character outside the X12 set");
                break;
            }
        }
    }
}

// A Not Used element, or component, that is present and not empty.
void checkNotUsed(const Segment& s, const NotUsed& u, char component, Findings& findings) {
    const std::string id = u.segment;
    const std::size_t star = id.find('*');
    if (id.substr(0, star) != s.id) return;
    // With a qualifier in the row, only a segment whose first element equals it is meant: NM1*PR
    // leaves NM1*IL alone.
    if (star != std::string::npos && s.element(1) != id.substr(star + 1)) return;
    const std::string e = s.element(static_cast<std::size_t>(u.element));
    if (e.empty()) return;
    if (u.component == 0) {
        findings.push_back(s.id + std::to_string(u.element) + " is not used");
        return;
    }
    // Walks past component - 1 separators to the start of the wanted one. For "11:B:1" and
    // component 2, at becomes 3 and end 4, so B is reported; for "11::1" both are 3 and the
    // component is empty.
    std::size_t at = 0;
    for (int c = 1; c < u.component && at != std::string::npos; ++c) {
        at = e.find(component, at);
        if (at != std::string::npos) ++at;
    }
    // Too few components, or a separator at the very end of the element, means that nothing was
    // sent there.
    if (at == std::string::npos || at >= e.size()) return;
    const std::size_t end = e.find(component, at);
    // When no separator follows, end is npos and still differs from at, so a last component counts
    // as filled.
    if (end != at) findings.push_back(s.id + std::to_string(u.element) + "-" + std::to_string(u.component) + " is not used");
}

// The Not Used elements of both guides and of the claim's own, and the segments an institutional
// claim has no place for.
void checkUnusedParts(const Segment& s, bool institutional, char component, Findings& findings) {
    for (const NotUsed& u : NotUsedBoth) checkNotUsed(s, u, component, findings);
    if (institutional) {
        for (const NotUsed& u : NotUsedInstitutional) checkNotUsed(s, u, component, findings);
        // Rows may be an id alone (CR1) or an id and qualifier (AMT*D), so both spellings of the
        // segment are compared.
        for (const char* id : NotInstitutional)
            if (longKey(s) == id || s.id == id || (s.id + "*" + s.element(1)) == id)
                findings.push_back(std::string(id) + " on an institutional claim");
    } else {
        for (const NotUsed& u : NotUsedProfessional) checkNotUsed(s, u, component, findings);
    }
}

// The texts the guides shape: a note's blanks, a drug's NDC, the principal diagnosis's qualifiers.
void checkElementTexts(const Segment& s, bool institutional, Findings& findings) {
    if (s.id == "NTE") {
        const std::string text = s.element(2);
        if (text.empty() || text.front() == ' ' || text.back() == ' ' || text.find("  ") != std::string::npos)
            findings.push_back("NTE02 has a blank too many: \"" + text + "\"");
    }
    if (s.id == "LIN" && s.element(2) == "N4") {
        const std::string ndc = s.element(3);
        if (ndc.size() != 11 || ndc.find_first_not_of("0123456789") != std::string::npos)
            findings.push_back("LIN03 " + ndc + " is no 11-digit NDC");
    }
    // An HI that opens with BK carries the principal diagnosis; its HI02 may hold only BJ and its
    // HI03 only BN, or be empty, so HI*BK:R079**BN:V892XXA passes.
    if (s.id == "HI" && s.element(1).rfind("BK", 0) == 0 && institutional) {
        const std::string bj = s.element(2), bn = s.element(3);
        if (!bj.empty() && bj.rfind("BJ", 0) != 0) findings.push_back("HI02 of the principal diagnosis is " + bj);
        if (!bn.empty() && bn.rfind("BN", 0) != 0) findings.push_back("HI03 of the principal diagnosis is " + bn);
        // Five entries or more, counting the id, mean a fourth element, even an empty one.
        if (s.elements.size() > 4) findings.push_back("HI04 of the principal diagnosis is not used");
    }
}

void checkLengthsAndCodes(const Segment& s, Findings& findings) {
    for (const Bound& b : Bounds) {
        // A segment may end before the element; what is not there has no length to measure, and
        // the code table below skips it in the same way.
        if (s.id != b.segment || static_cast<std::size_t>(b.element) >= s.elements.size()) continue;
        const std::size_t size = s.elements[b.element].size();
        if (size != 0 && (size < b.min || size > b.max))
            findings.push_back(s.id + std::to_string(b.element) + " length " + std::to_string(size));
    }
    for (const Codes& c : CodeTables) {
        if (s.id != c.segment || static_cast<std::size_t>(c.element) >= s.elements.size()) continue;
        if (c.values.count(s.elements[c.element]) == 0)
            findings.push_back(s.id + std::to_string(c.element) + " code " + s.elements[c.element]);
    }
}

// The name must be that of a row, because the search result is dereferenced at once. The pointer
// stays good since the table is a namespace constant.
const Place* placeNamed(std::string_view name) {
    return &*std::find_if(std::begin(InstitutionalPlaces), std::end(InstitutionalPlaces),
                          [&](const Place& p) { return p.name == name; });
}

// The file read in order, with what each segment opens or closes: the envelope and its counts,
// the HL tree, the loops and the segments each needs, the claims and their lines, and in an
// institutional file the part each segment stands in.
class StructureWalk {
public:
    // Keeps references to segments and findings, so both must outlive the walk; only the required
    // rows are copied.
    StructureWalk(const std::vector<Segment>& segments, bool institutional, Findings& findings)
        : segments_(segments), institutional_(institutional), findings_(findings),
          required_(institutional ? std::vector<Required>(std::begin(RequiredInstitutional), std::end(RequiredInstitutional))
                                  : std::vector<Required>(std::begin(RequiredProfessional), std::end(RequiredProfessional))) {}

    // To be called once for each segment, in file order. The steps share state and their order
    // counts: envelopeOpening raises the set's count before envelopeClosing compares it, so that
    // SE counts itself.
    void read(std::size_t i) {
        const Segment& s = segments_[i];
        claimsAndLines(s);
        envelopeOpening(s);
        requiredSegments(s);
        hierarchy(s, i);
        if (institutional_) institutionalPlace(s);
        if (s.id == "LIN" && (i == 0 || !inClaim_)) fail("LIN outside a service line");
        envelopeClosing(s);
        checkLengthsAndCodes(s, findings_);
    }

private:
    void fail(const std::string& text) { findings_.push_back(text); }

    // A line's adjudication (SVD02 and its CAS amounts) adds up to its charge.
    void closeLine() {
        // Lines without an SVD are skipped. With a charge of 100, SVD02 of 80 and a CAS amount of
        // 20, 8000 and 2000 cents make 10000 and nothing is reported.
        if (adjudication_ && adjudicated_ != charge_)
            fail("line " + lineNumber_ + ": SVD02 and CAS add up to " + std::to_string(adjudicated_) + " cents of " +
                 std::to_string(charge_));
        adjudication_ = false;
        lineNumber_.clear();
    }

    // Claim identifiers once each, one note a claim and a line, and each line's amounts.
    void claimsAndLines(const Segment& s) {
        // Comes first, while charge and line number are still those of the line that ends.
        if (s.id == "LX" || s.id == "CLM" || s.id == "HL" || s.id == "SE") closeLine();
        if (s.id == "CLM") {
            claimNotes_ = 0;
            // The set of identifiers is never cleared, so CLM01 must be unique in the whole file,
            // across ST sets too.
            if (!claimIds_.insert(s.element(1)).second) fail("CLM01 " + s.element(1) + " is given twice");
        }
        if (s.id == "LX") {
            lineNotes_ = 0;
            lineNumber_ = s.element(1);
        }
        // The conditional picks a counter by reference and raises that one, so a claim's note and
        // a line's note do not count against each other. An empty line number means no line is
        // open.
        if (s.id == "NTE" && ++(lineNumber_.empty() ? claimNotes_ : lineNotes_) > 1)
            fail(std::string("a second NTE in a ") + (lineNumber_.empty() ? "claim" : "service line"));
        if (s.id == "SV1") charge_ = cents(s.element(2));
        if (s.id == "SV2") charge_ = cents(s.element(3));
        if (s.id == "SVD") {
            adjudication_ = true;
            adjudicated_ = cents(s.element(2));
        }
        // Amounts stand at elements 3, 6, 9 and so on, each after its reason code and followed by
        // a quantity; CAS01 is the group. A CAS before the first line belongs to the claim and is
        // left out.
        if (s.id == "CAS" && !lineNumber_.empty())
            for (std::size_t n = 3; n < s.elements.size(); n += 3) adjudicated_ += cents(s.element(n));
    }

    void envelopeOpening(const Segment& s) {
        if (s.id == "GS") {
            ++groups_;
            gs06_ = s.element(6);
            const std::string expectedVersion = institutional_ ? "004010X096A1" : "004010X098A1";
            if (s.element(8) != expectedVersion) fail("GS08 is " + s.element(8));
        } else if (s.id == "ST") {
            sets_ += 1;
            segmentsInSet_ = 0;
            st02_ = s.element(2);
            // HL numbers start again at 1 in each set, and parents are looked up within the set.
            hlExpected_ = 1;
            hlLevel_.clear();
            inClaim_ = false;
            if (s.element(1) != "837") fail("ST01 is " + s.element(1));
        }
        // Runs after the reset at ST, so ST counts as 1; SE counts too, and clearing st02_ there
        // keeps GE and IEA out.
        if (!st02_.empty()) ++segmentsInSet_;
    }

    // A loop's start closes the loop before it, which must have held every segment it needs.
    void requiredSegments(const Segment& s) {
        if (s.id == "HL" || s.id == "CLM" || s.id == "LX" || s.id == "SE") {
            // Whatever is still in open_ was not seen since the loop began. For a professional LX,
            // SV1, LX the second LX reports that the first lacks DTP*472.
            for (const std::string& need : open_) fail(openLoop_ + " lacks " + need);
            open_.clear();
            const std::string k = key(s);
            for (const Required& r : required_)
                if (k == r.start) {
                    open_ = r.needs;
                    openLoop_ = k;
                }
        } else {
            // Both names are struck out: the longer meets needs such as NM1*85, the plain id meets
            // SBR or HI.
            std::erase(open_, longKey(s));
            std::erase(open_, s.id);
        }
    }

    // HL numbers in sequence, each level under the one the guide puts it under, claims under a
    // subscriber or patient, lines inside a claim.
    void hierarchy(const Segment& s, std::size_t i) {
        if (s.id == "HL") {
            if (s.element(1) != std::to_string(hlExpected_)) fail("HL01 " + s.element(1) + " out of sequence");
            // Goes up by one whatever number was found, so a single skipped number makes the later
            // HLs of the set report as well.
            ++hlExpected_;
            const std::string level = s.element(3);
            const std::string parent = s.element(2);
            if (level == "20" && !parent.empty()) fail("HL*20 with a parent");
            if (level != "20" && hlLevel_.count(parent) == 0) fail("HL " + s.element(1) + " names a missing parent");
            if (level == "22" && hlLevel_[parent] != "20") fail("HL*22 under a " + hlLevel_[parent]);
            if (level == "23" && hlLevel_[parent] != "22") fail("HL*23 under a " + hlLevel_[parent]);
            if (level == "22" && i + 1 < segments_.size() && segments_[i + 1].id != "SBR") fail("HL*22 not followed by SBR");
            hlLevel_[s.element(1)] = level;
            lastLevel_ = level;
            inClaim_ = false;
        }
        if (s.id == "CLM") {
            if (lastLevel_ == "20") fail("CLM directly under HL*20");
            inClaim_ = true;
        }
        if (s.id == "LX" && !inClaim_) fail("LX outside a claim");
        if (s.id == "LQ" && (i + 1 == segments_.size() || segments_[i + 1].id != "FRM")) fail("LQ without an FRM");
    }

    // The part of an institutional file a segment opens, and whether the guide defines it there.
    void institutionalPlace(const Segment& s) {
        const std::string qualified = s.id + "*" + s.element(1);
        // Read before place_ changes, because what a segment opens depends on where it stands: NM1
        // opens the claim's provider from the claim and the line's provider from a line, but
        // changes nothing within the other payer's loop.
        const std::string where = place_ != nullptr ? place_->name : "";
        if (s.id == "HL") {
            const std::string level = s.element(3);
            place_ = placeNamed(level == "20" ? "billing provider level" : level == "22" ? "subscriber level" : "patient level");
        } else if (s.id == "CLM") {
            place_ = placeNamed("claim");
        } else if (s.id == "LX") {
            place_ = placeNamed("service line");
        } else if (s.id == "LIN" && (where == "service line" || where == "line's drug")) {
            place_ = placeNamed("line's drug");
        } else if (s.id == "NM1" && (where == "service line" || where == "line's drug" || where == "line's provider")) {
            place_ = placeNamed("line's provider");
        } else if (s.id == "SVD" && (where == "service line" || where.starts_with("line"))) {
            place_ = placeNamed("line adjudication");
        } else if (s.id == "SBR" && (where == "claim" || where == "claim's provider")) {
            place_ = placeNamed("other payer's loop");
        } else if (s.id == "NM1" && where == "claim") {
            place_ = placeNamed("claim's provider");
        } else if (s.id == "SE") {
            // No place is set from here to the next HL, so trailers and the header segments before
            // the first HL are not judged.
            place_ = nullptr;
        }
        if (place_ != nullptr && place_->segments.count(s.id) == 0 && place_->segments.count(qualified) == 0)
            fail(qualified + " has no place in an institutional " + place_->name);
        if (qualified == "CRC*75" && FunctionalLimitations.count(s.element(3)) == 0)
            fail("CRC03 " + s.element(3) + " is no functional limitation");
    }

    // The trailers' counts and control numbers match what they close.
    void envelopeClosing(const Segment& s) {
        if (s.id == "SE") {
            if (s.element(1) != std::to_string(segmentsInSet_))
                fail("SE01 " + s.element(1) + " but " + std::to_string(segmentsInSet_) + " segments");
            if (s.element(2) != st02_) fail("SE02 " + s.element(2) + " differs from ST02 " + st02_);
            st02_.clear();
        }
        if (s.id == "GE") {
            if (s.element(1) != std::to_string(sets_)) fail("GE01 " + s.element(1) + " but " + std::to_string(sets_) + " sets");
            if (s.element(2) != gs06_) fail("GE02 differs from GS06");
        }
        if (s.id == "IEA") {
            if (s.element(1) != std::to_string(groups_))
                fail("IEA01 " + s.element(1) + " but " + std::to_string(groups_) + " groups");
            if (s.element(2) != segments_.front().element(13)) fail("IEA02 differs from ISA13");
        }
    }

    const std::vector<Segment>& segments_;
    const bool institutional_;
    Findings& findings_;
    const std::vector<Required> required_;
    // The envelope.
    int groups_ = 0, sets_ = 0, segmentsInSet_ = 0;
    std::string st02_, gs06_;
    // The HL tree.
    int hlExpected_ = 1;
    std::map<std::string, std::string> hlLevel_;   // HL01 -> HL03
    std::string lastLevel_;
    bool inClaim_ = false;
    // The loop being read and the segments it still needs.
    std::vector<std::string> open_;
    std::string openLoop_;
    const Place* place_ = nullptr;   // the part of an institutional file being read
    // Claims and the line being read: its charge, and what the other payer paid and adjusted of it.
    int claimNotes_ = 0, lineNotes_ = 0;
    std::set<std::string> claimIds_;
    std::string lineNumber_;
    long long charge_ = 0, adjudicated_ = 0;
    bool adjudication_ = false;
};

}  // namespace

std::vector<Segment> parse(const std::string& bytes, Separators& found, std::vector<std::string>& findings) {
    std::vector<Segment> segments;
    // 106 bytes are needed before the fixed positions below can be read; the empty result makes
    // check stop with this one finding.
    if (bytes.size() < 106 || bytes.compare(0, 3, "ISA") != 0) {
        findings.push_back("the file does not begin with a 106-byte ISA");
        return segments;
    }
    found.element = bytes[3];
    found.component = bytes[104];
    found.terminator = bytes[105];
    std::size_t start = 0;
    while (start < bytes.size()) {
        // Line breaks between segments are skipped, unless LF is itself the terminator and has to
        // be left for the split.
        if (found.terminator != '\n' && (bytes[start] == '\n' || bytes[start] == '\r')) {
            ++start;
            continue;
        }
        std::size_t end = bytes.find(found.terminator, start);
        if (end == std::string::npos) {
            findings.push_back("the last segment has no terminator");
            // Takes the rest as a segment all the same, so its content is still checked.
            end = bytes.size();
        }
        std::string text = bytes.substr(start, end - start);
        start = end + 1;
        // Line breaks after the terminator are allowed; the LF terminator itself is handled above.
        while (!text.empty() && (text.front() == '\n' || text.front() == '\r')) text.erase(0, 1);
        // In a CRLF file with LF as terminator the CR would otherwise cling to the last element.
        if (found.terminator == '\n' && !text.empty() && text.back() == '\r') text.pop_back();
        if (text.empty()) continue;
        Segment s;
        std::size_t at = 0;
        while (true) {
            const std::size_t sep = text.find(found.element, at);
            // A separator at the end leaves an empty last element, and a text without separators
            // gives one element, so the front() below always has something to return.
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
    if (segments.empty()) return findings;
    checkInterchangeHeader(bytes, segments.front(), sep, findings);
    for (const Segment& s : segments) {
        checkCharacters(s, sep, findings);
        checkUnusedParts(s, institutional, sep.component, findings);
        checkElementTexts(s, institutional, findings);
    }
    StructureWalk walk(segments, institutional, findings);
    for (std::size_t i = 0; i < segments.size(); ++i) walk.read(i);
    if (segments.back().id != "IEA") findings.push_back("the file does not end with IEA");
    return findings;
}

}  // namespace guide
