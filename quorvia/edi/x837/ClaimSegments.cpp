// The part of the writer's claim check that reads the claim's own segments against what the guide
// requires.
#include "quorvia/edi/x837/ClaimSegments.h"

#include "platform/types/TextScan.h"

#include <algorithm>
#include <map>

namespace {

struct Segment {
    std::vector<std::string> elements;   // elements[0] is the id
    std::string at(std::size_t n) const { return n < elements.size() ? elements[n] : std::string(); }
};

// The segments of a file with the separators its ISA declares; the line breaks some formats put
// after a terminator are no part of a segment.
std::vector<Segment> segmentsOf(const std::string& bytes, char& component) {
    std::vector<Segment> segments;
    if (bytes.size() < 106 || bytes.compare(0, 3, "ISA") != 0) return segments;
    const char element = bytes[3];
    component = bytes[104];
    const char terminator = bytes[105];
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find(terminator, start);
        if (end == std::string::npos) end = bytes.size();
        std::string text = bytes.substr(start, end - start);
        start = end + 1;
        text.erase(0, text.find_first_not_of("\r\n"));
        while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
        if (text.empty()) continue;
        Segment segment;
        std::size_t at = 0;
        for (std::size_t next; (next = text.find(element, at)) != std::string::npos; at = next + 1)
            segment.elements.push_back(text.substr(at, next - at));
        segment.elements.push_back(text.substr(at));
        segments.push_back(std::move(segment));
    }
    return segments;
}

std::string componentOf(const std::string& value, char separator, int component) {
    if (component == 0) return value;
    std::size_t at = 0;
    for (int i = 1; i < component; ++i) {
        at = value.find(separator, at);
        if (at == std::string::npos) return {};
        ++at;
    }
    return value.substr(at, value.find(separator, at) - at);
}

// The parties of the NM1 segments, as the billing office names them.
const std::map<std::string, std::string> Parties = {
    {"85", "Billing Provider"},     {"87", "Pay-to Provider"},      {"IL", "Subscriber"},
    {"PR", "Payer"},                {"QC", "Patient"},              {"82", "Rendering Provider"},
    {"DN", "Referring Provider"},   {"P3", "Primary Care Provider"}, {"DK", "Ordering Provider"},
    {"DQ", "Supervising Provider"}, {"77", "Service Facility"},     {"FA", "Service Facility"},
    {"LI", "Independent Lab"},      {"TL", "Testing Laboratory"},   {"71", "Attending Physician"},
    {"72", "Operating Physician"},  {"73", "Other Provider"},       {"ZZ", "Other Provider"},
    {"QB", "Purchased Service Provider"}, {"PW", "Pickup Location"}, {"45", "Drop-off Location"},
};
// The parties whose identifier (the NPI or the member or payer ID) the guide requires.
const std::vector<std::string> IdentifiedParties = {"85", "IL", "PR", "82"};

struct RequiredElement {
    const char* segment;
    int element;
    int component;   // 0: the whole element
    const char* what;
};
// Elements the guide requires whenever their segment is sent.
const RequiredElement RequiredElements[] = {
    {"NM1", 3, 0, "the last or organization name"},
    {"N3", 1, 0, "the street address"},
    {"N4", 1, 0, "the city"},
    {"N4", 2, 0, "the state"},
    {"N4", 3, 0, "the ZIP code"},
    {"DMG", 2, 0, "the birth date"},
    {"DMG", 3, 0, "the gender"},
    {"SBR", 1, 0, "the payer responsibility"},
    {"SBR", 9, 0, "the claim filing indicator"},
    {"PAT", 1, 0, "the relationship to the subscriber"},
    {"REF", 2, 0, "the reference number"},
    {"PRV", 3, 0, "the taxonomy code"},
    {"CLM", 1, 0, "the patient control number"},
    {"CLM", 2, 0, "the total charge"},
    {"CLM", 5, 1, "the place of service or type of bill"},
    {"CLM", 5, 3, "the claim frequency"},
    {"HI", 1, 2, "the first diagnosis code"},
    {"DTP", 3, 0, "the date"},
    {"SV1", 1, 2, "the procedure code"},
    {"SV1", 2, 0, "the charge"},
    {"SV1", 4, 0, "the units"},
    {"SV2", 1, 0, "the revenue code"},
    {"SV2", 3, 0, "the charge"},
    {"SV2", 5, 0, "the units"},
    {"SVD", 2, 0, "the paid amount"},
    {"CAS", 2, 0, "the adjustment reason"},
    {"CAS", 3, 0, "the adjustment amount"},
    {"AMT", 2, 0, "the amount"},
};

struct RequiredSegment {
    const char* segment;   // with its qualifier where one tells it apart: "NM1*85", "DTP*472"
    const char* what;
};
struct LoopNeeds {
    const char* start;   // "HL*20" and the other levels, "CLM", "LX"
    std::vector<RequiredSegment> professional, institutional;
};
const LoopNeeds Loops[] = {
    {"HL*20", {{"NM1*85", "no billing provider"}}, {{"NM1*85", "no billing provider"}}},
    {"HL*22",
     {{"SBR", "no subscriber information"}, {"NM1*IL", "no subscriber"}, {"NM1*PR", "no payer"}},
     {{"SBR", "no subscriber information"}, {"NM1*IL", "no subscriber"}, {"NM1*PR", "no payer"}}},
    {"HL*23", {{"PAT", "no relationship to the subscriber"}, {"NM1*QC", "no patient"}},
     {{"PAT", "no relationship to the subscriber"}, {"NM1*QC", "no patient"}}},
    {"CLM", {{"HI", "no diagnosis code"}}, {{"DTP*434", "no statement dates"}, {"HI", "no diagnosis code"}}},
    {"LX", {{"SV1", "no procedure"}, {"DTP*472", "no service date"}}, {{"SV2", "no revenue code"}}},
};

// Where the office enters what a finding names, so that a refusal says where to correct it.
// `where` is the party or line the finding is about, `place` the element ("SBR09").
std::string enteredIn(const std::string& where, const std::string& place) {
    if (place == "SBR09") return "; enter it in Libraries, Payer Library";
    if (place == "SBR01" || place == "NM1*PR") return "; enter it on the Payers/Other Info page";
    const std::string party = where.substr(where.rfind(", ") == std::string::npos ? 0 : where.rfind(", ") + 2);
    if (party == "Payer" || party == "Other Payer") return "; enter it in Libraries, Payer Library";
    if (party == "Subscriber" || party == "Patient") return "; enter it on the Patient/Insured Info page";
    if (party == "Other Subscriber") return "; enter it on the Payers/Other Info page";
    if (party == "Claim" || party.starts_with("Service line") || party == "Pickup Location" ||
        party == "Drop-off Location")
        return "; enter it on New Charges";
    return "; enter it in Libraries, Physician/Facility Library";
}

std::string keyOf(const Segment& s) {
    const std::string& id = s.elements.front();
    if (id == "HL") return "HL*" + s.at(3);
    if (id == "NM1" || id == "DTP") return id + "*" + s.at(1);
    return id;
}

// A person without a first name, named so that the office finds the record to correct.
std::string withoutFirstName(const std::string& where, const Segment& s, const std::vector<SentPerson>& people) {
    const auto sent = std::find_if(people.begin(), people.end(), [&](const SentPerson& person) {
        return person.entity == s.at(1) && qv::textscan::equalsIgnoringCase(person.sentLast, s.at(3));
    });
    if (sent != people.end()) {
        const bool showsFirst = sent->stored.find(", ") != std::string::npos;
        return where + " \"" + sent->stored + "\"" + (showsFirst ? " (last, first name)" : "") +
               ": the first name is empty (NM104); enter it in " + sent->entry;
    }
    const std::string named = s.at(3).empty() ? where : where + " \"" + s.at(3) + "\"";
    return named + ": the first name is empty (NM104)" + enteredIn(where, "NM104");
}

}  // namespace

std::vector<std::string> CheckClaimSegments(const std::string& bytes, bool institutional, bool withDiagnosis,
                                            const std::vector<SentPerson>& people) {
    std::vector<std::string> findings;
    char component = ':';
    const std::vector<Segment> segments = segmentsOf(bytes, component);
    std::string where;                   // whom the segments at hand describe
    std::string claimOrLine;             // "Claim" or "Service line n"
    std::vector<RequiredSegment> open;   // what the loop at hand still needs
    std::string openWhere;
    auto closeLoop = [&] {
        for (const RequiredSegment& need : open)
            findings.push_back(openWhere + ": " + need.what + " (" + need.segment + ")" +
                               enteredIn(openWhere, need.segment));
        open.clear();
    };
    bool inLevels = false;
    bool otherPayer = false;
    std::string level;                   // HL03 of the level at hand
    for (const Segment& s : segments) {
        const std::string& id = s.elements.front();
        if (id == "HL") inLevels = true;
        if (!inLevels) continue;   // the envelope and the submitter are no claim's
        if (id == "SE") {
            closeLoop();
            inLevels = false;
            continue;
        }
        const std::string key = keyOf(s);
        const auto loop = std::find_if(std::begin(Loops), std::end(Loops),
                                       [&](const LoopNeeds& l) { return key == l.start; });
        if (loop != std::end(Loops)) {
            closeLoop();
            open = institutional ? loop->institutional : loop->professional;
            if (!withDiagnosis) std::erase_if(open, [](const RequiredSegment& need) { return need.segment == std::string("HI"); });
            if (id == "HL") {
                level = s.at(3);
                otherPayer = false;
                claimOrLine.clear();
                openWhere = s.at(3) == "20" ? "Billing Provider" : s.at(3) == "22" ? "Subscriber" : "Patient";
            } else if (id == "CLM") {
                claimOrLine = "Claim";
                openWhere = claimOrLine;
            } else {
                otherPayer = false;
                claimOrLine = "Service line " + s.at(1);
                openWhere = claimOrLine;
            }
            where = openWhere;
        } else {
            std::erase_if(open, [&](const RequiredSegment& need) { return need.segment == key || need.segment == id; });
        }
        if (id == "SBR") {
            // A second SBR inside the claim opens the other payer's loops.
            otherPayer = claimOrLine == "Claim";
            where = otherPayer ? "Other Subscriber" : "Subscriber";
        } else if (id == "NM1") {
            const auto party = Parties.find(s.at(1));
            where = party != Parties.end() ? party->second : "NM1*" + s.at(1);
            if (otherPayer && (s.at(1) == "IL" || s.at(1) == "PR")) where = "Other " + where;
            if (!claimOrLine.empty() && claimOrLine != "Claim") where = claimOrLine + ", " + where;
        } else if (id == "CLM" || id == "HI" || id == "LX" || id == "SV1" || id == "SV2") {
            where = claimOrLine.empty() ? where : claimOrLine;
        }
        for (const RequiredElement& rule : RequiredElements) {
            if (id != rule.segment) continue;
            // The subscriber's PAT carries the patient's weight only: no relationship.
            if (id == "PAT" && level != "23") continue;
            if (!componentOf(s.at(static_cast<std::size_t>(rule.element)), component, rule.component).empty()) continue;
            std::string place = id + (rule.element < 10 ? "0" : "") + std::to_string(rule.element);
            if (rule.component != 0) place += "-" + std::to_string(rule.component);
            findings.push_back(where + ": " + rule.what + " is empty (" + place + ")" + enteredIn(where, place));
        }
        // A person is sent with a first name: payers match providers and members by both names.
        if (id == "NM1" && s.at(2) == "1" && s.at(4).empty()) findings.push_back(withoutFirstName(where, s, people));
        if (id == "NM1" && s.at(9).empty() &&
            (!s.at(8).empty() ||
             std::find(IdentifiedParties.begin(), IdentifiedParties.end(), s.at(1)) != IdentifiedParties.end())) {
            findings.push_back(where + ": the identifier (NPI or ID) is empty (NM109)" + enteredIn(where, "NM109"));
        }
    }
    closeLoop();
    return findings;
}
