// Hierarchical levels 2000A to 2000C, the payers, the provider name groups and the shared
// REF, N3, N4 and DMG builders.
#include "quorvia/edi/x837/Export837.h"

#include "platform/types/Cp1252.h"
#include "platform/types/PersonDisplayName.h"
#include "quorvia/base/TextHelpers.h"
#include "quorvia/edi/x837/X837Text.h"

using namespace x837;

namespace {

// An empty optional compares unequal to both 1 and 2, so a missing sex is sent as "U", just like
// an unexpected number.
std::string sexCode(std::optional<std::int64_t> sex) {
    if (sex == 1) return "M";
    if (sex == 2) return "F";
    return "U";
}

// Copies the row's own fields and leaves key and sequence alone. The callers set those two,
// because they depend on the patient and on which payer is being billed.
void fillPayer(CPayerInfo& payer, const X837Row& row) {
    payer.name = row.text("PayerName");
    payer.address1 = row.text("PayerAddr1");
    payer.address2 = row.text("PayerAddr2");
    payer.city = row.text("PayerCity");
    payer.state = row.text("PayerState");
    payer.zip = row.text("PayerZip");
    payer.recordCode = row.text("PayerRecCode");
    payer.payerId = row.text("PayerID");
    payer.partnership = row.text("PartnershipInd");
    payer.officeNumber = row.text("OfficeNumber");
    payer.ignoreRenderingProvider = row.longOr0("PayerIgnoreRenderingProvider");
}

// The other payer of the claim, by its key; its row, or none where the key names no payer or one
// without a payer ID, which is then no other payer at all (key 0).
std::optional<X837Row> fillOtherPayer(CPayerInfo& other, long key, X837Data& data) {
    // Stored before the row is looked up, so the key stays set when no row is found. A row with a
    // blank payer ID puts it back to 0.
    other.key = key;
    if (key == 0) return std::nullopt;
    std::optional<X837Row> row = data.payer(key);
    if (!row) return std::nullopt;
    if (row->text("PayerID").empty()) {
        other.key = 0;
        return std::nullopt;
    }
    fillPayer(other, *row);
    return row;
}

}  // namespace

// Fills current_ with the payer this claim is sent to and other_ with the remaining one.
// bBillSecondary swaps the roles: when it is set, current_ comes from SecondaryPayerFKey and
// other_ from PrimaryPayerFKey. The payersLoaded_ flag makes repeated calls cheap, so it has to be
// cleared before another claim's payers can be read.
void CExport837::LoadPayers() {
    // The billing provider and the subscriber level of one claim both need them: read once.
    if (payersLoaded_) return;
    payersLoaded_ = true;
    const bool secondary = claim_.longOr0("bBillSecondary") != 0;
    current_ = CPayerInfo{};
    // These two formats have a fixed destination and read no payer row. Key, address, recordCode
    // and sequence therefore keep their defaults, and later code must cope with that, as
    // writeSbr2000B does for the sequence.
    if (format_ == "Ohio MACSIS 837") {
        current_.name = current_.payerId = "MACSIS";
    } else if (fssa()) {
        current_.name = "FSSA";
        current_.payerId = "336814161";
    } else {
        current_.key = patient_.longOr0(secondary ? "SecondaryPayerFKey" : "PrimaryPayerFKey");
        if (current_.key != 0) {
            if (auto row = data_.payer(current_.key)) {
                fillPayer(current_, *row);
                // DestPayerSeq belongs to the primary payer and OtherPayerSeq to the secondary
                // one, whichever of them is being billed. A blank field falls back to "P" or "S"
                // to match.
                current_.sequence = patient_.text(secondary ? "OtherPayerSeq" : "DestPayerSeq");
                if (current_.sequence.empty()) current_.sequence = secondary ? "S" : "P";
            }
        }
    }
    other_ = CPayerInfo{};
    // The keys are crossed against those used for current_. Without a usable row the sequence
    // stays at its default, so no position is claimed for a payer that is not there.
    if (fillOtherPayer(other_, patient_.longOr0(secondary ? "PrimaryPayerFKey" : "SecondaryPayerFKey"), data_)) {
        other_.sequence = patient_.text(secondary ? "DestPayerSeq" : "OtherPayerSeq");
        if (other_.sequence.empty()) other_.sequence = secondary ? "P" : "S";
    }
}

// Sets up payers differently from LoadPayers: current_ is a fixed one, and other_ comes from
// SecondaryPayerFKey whatever bBillSecondary says. Clearing payersLoaded_ makes the next
// LoadPayers call rebuild both instead of reusing these values.
void CExport837::loadPerLinePayers() {
    payersLoaded_ = false;   // the payers below are this writer's own
    current_ = CPayerInfo{};
    current_.name = current_.payerId = "MACSIS";
    // Resetting other_ would lose the sequence an earlier load worked out, and this method does
    // not derive it again, so it is carried across the reset.
    const std::string otherSequence = other_.sequence;
    other_ = CPayerInfo{};
    other_.sequence = otherSequence;
    // The extension is joined straight to the payer ID: "123" with extension "A" becomes "123A".
    // It is added only when a row with a payer ID was found.
    if (const auto row = fillOtherPayer(other_, patient_.longOr0("SecondaryPayerFKey"), data_))
        other_.payerId += row->text("PayerIDExt");
    const bool secondary = claim_.longOr0("bBillSecondary") != 0;
    long source = patient_.longOr0("PatientRel");
    if (secondary && patient_.longOr0("OtherPatientRel") != 0) source = patient_.longOr0("OtherPatientRel");
    // The plain mapping, without the payer and format overrides that relationshipCode applies.
    relationship_ = source == 2 ? "01" : source == 3 ? "19" : "18";
}

// Turns the stored relation into the X12 code: 2 gives "01", 3 gives "19", the rest "18", meaning
// the patient is the subscriber. The result decides the shape of the levels: with "18" the
// subscriber level carries the patient and WritePatientLevel writes nothing. It reads
// current_.recordCode, so the payers must be loaded first.
std::string CExport837::relationshipCode() const {
    const bool secondary = claim_.longOr0("bBillSecondary") != 0;
    long source = patient_.longOr0("PatientRel");
    // A secondary claim uses the patient's relation to the other insured, but 0 means none was
    // entered, and then the primary relation stands.
    if (secondary && patient_.longOr0("OtherPatientRel") != 0) source = patient_.longOr0("OtherPatientRel");
    std::string code = source == 2 ? "01" : source == 3 ? "19" : "18";
    // With these payer codes on a secondary claim the patient is sent as the subscriber, whatever
    // relation is stored. writeSbr2000B repeats this rule and the fssa() one for SBR02, so change
    // them together.
    if (secondary && (current_.recordCode == "MB" || current_.recordCode == "MC")) code = "18";
    if (fssa()) code = "18";
    return code;
}

// Expects the last name first. If cleaning leaves "SMITH JOHN QUINCY", last is "SMITH", first is
// "JOHN" and middle is "Q", the initial of whatever follows the second word. A single word becomes
// the last name, and the other two parts are returned empty.
void CExport837::insuredNameParts(const std::string& name, std::string& last, std::string& first,
                                  std::string& middle) const {
    const std::string cleaned = CleanLastNameText(x12Characters(name));
    last = first = middle = "";
    const std::size_t space = cleaned.find(' ');
    if (space == std::string::npos) {
        last = cleaned;
        return;
    }
    last = cleaned.substr(0, space);
    const std::string rest = trim(cleaned.substr(space + 1));
    const std::size_t second = rest.find(' ');
    if (second == std::string::npos) {
        first = rest;
        return;
    }
    first = rest.substr(0, second);
    const std::string tail = trim(rest.substr(second + 1));
    middle = tail.substr(0, 1);
}

// For a secondary payer the other insured's ID wins, then the other policy number. When both are
// blank the primary InsuredIDNo is still used.
std::string CExport837::memberId(bool secondaryPayer) const {
    std::string id = patient_.text("InsuredIDNo");
    if (secondaryPayer) {
        if (!patient_.text("OtherInsuredIDNo").empty()) {
            id = patient_.text("OtherInsuredIDNo");
        } else if (!patient_.text("OtherPolicyNo").empty()) {
            id = patient_.text("OtherPolicyNo");
        }
    }
    return plain(StripCharacters(id, " -", false));
}

// One value may hold several numbers separated by commas, and an entry may bring its own
// two-character qualifier before a star. With qualifier "1B", the value "A1,1C*R123" gives
// REF*1B*A1 and REF*1C*R123. An outer qualifier of ZZ drops the whole value, including entries
// that carry a qualifier of their own.
void CExport837::writeRef(const std::string& qualifier, const std::string& value) {
    if (qualifier.empty() || value.empty() || qualifier == "ZZ") return;
    std::size_t start = 0;
    // The test allows start to equal the size, so a trailing comma leads to one more pass with an
    // empty entry, which writes nothing. The loop ends at the entry that has no comma after it.
    while (start <= value.size()) {
        const std::size_t comma = value.find(',', start);
        std::string entry = value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        std::string q = qualifier;
        if (entry.size() > 3 && entry[2] == '*') {
            q = entry.substr(0, 2);
            entry = entry.substr(3);
        }
        if (format_ == "THIN ANSI 837") entry = StripCharacters(entry, "- ,.;:", true);
        q = plain(q);
        entry = plain(entry);
        // Tested again after cleaning, because an entry can clean away to nothing or bring ZZ as
        // its own qualifier.
        if (!q.empty() && !entry.empty() && q != "ZZ") emit("REF*" + q + "*" + entry + "\n");
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
}

// A star typed in the first line separates two address lines, and the part after it replaces
// line2: "12 MAIN ST*SUITE 4" is sent as "12 MAIN ST" and "SUITE 4". The split has to come before
// cleaning, while the star is still in the text. Without a first line no segment is written, even
// if there is a second.
void CExport837::writeN3(const std::string& line1, const std::string& line2) {
    std::string first = line1;
    std::string second = line2;
    if (const std::size_t star = first.find('*'); star != std::string::npos) {
        second = first.substr(star + 1);
        first = first.substr(0, star);
    }
    first = plain(CleanAddressText(x12Characters(first)));
    second = plain(CleanAddressText(x12Characters(second)));
    if (first.empty()) return;
    emit("N3*" + cut(first, 55) + "*" + cut(second, 55) + "\n");
}

// A non-empty combined text is split and takes the place of the three separate parts. The
// emptiness test follows the cleaning, so a ZIP code with no usable characters counts as missing.
// If one of the three parts is missing, the whole segment is left out.
void CExport837::writeN4(const std::string& city, const std::string& state, const std::string& zip,
                         const std::string& combined) {
    std::string c = city, s = state, z = zip;
    if (!combined.empty()) SplitCityStateZip(combined, c, s, z);
    c = plain(CleanNameText(x12Characters(c)));
    s = plain(KeepLetters(s));
    z = plain(StripCharacters(KeepNumericText(z), "-", true));
    if (c.empty() || s.empty() || z.empty()) return;
    emit("N4*" + cut(c, 30) + "*" + cut(s, 2) + "*" + cut(z, 15) + "\n");
}

void CExport837::writePatientDmg() {
    emit("DMG*D8*" + ccyymmdd(patient_.date("PatientBirthDate")) + "*" + sexCode(patient_.integer("PatientSex")) + "\n");
}

// WriteSubscriberLevel calls this only when InsuredDOB is present, so an insured person without a
// birth date gets no DMG segment.
void CExport837::writeInsuredDmg() {
    emit("DMG*D8*" + ccyymmdd(patient_.date("InsuredDOB")) + "*" + sexCode(patient_.integer("InsuredSex")) + "\n");
}

// Builds the segments that follow the billing HL without sending them. While capture_ points at
// the local list, the usual writers collect their output there, so WriteProviderName needs no
// second version. LoadPayers must have run, because current_.ignoreRenderingProvider is read here.
std::vector<std::string> CExport837::billingProviderLines() {
    std::vector<std::string> lines;
    const long billing = patient_.longOr0("BillingProviderFID");
    long rendering = claim_.longOr0("RenderingPhyFID");
    if (current_.ignoreRenderingProvider != 0) rendering = 0;
    // The specialty belongs at this level when no separate rendering provider is to be reported.
    // Billing 7 with rendering 9 gives no PRV, but if the payer ignores rendering providers,
    // rendering becomes 0 and PRV is written.
    const bool prv = format_ == "MN Medicaid 837" || rendering == 0 || rendering == billing;
    // The level's segments depend on nothing else: the same key, the same segments.
    const auto key = std::make_tuple(billing, prv, identifierPayerKey());
    // A hit returns the stored lines without running WriteProviderName, so its requireCode and
    // notePerson calls happen when a key is first built and are not repeated for later claims.
    if (const auto known = billingProviderCache_.find(key); known != billingProviderCache_.end()) return known->second;

    // The previous target is kept and put back below, so a capture already in progress carries on.
    // A return added in between would leave capture_ pointing at a list that no longer exists.
    std::vector<std::string>* saved = capture_;
    capture_ = &lines;
    if (billing != 0) {
        if (auto phy = data_.physician(billing)) {
            if (prv) {
                const std::string specialty = plain(phy->text("PhySpecialtyCode"));
                if (!specialty.empty()) emit("PRV*BI*ZZ*" + specialty + "\n");
            }
            WriteProviderName(*phy, "85", "");
            const std::string telephone = KeepDigits(phy->text("PhyTelephone"));
            const std::string contact = clearinghouse() ? submitter_.SubName()
                                                        : (receiver_ ? receiver_->text("SubmitterContact_PER02") : "");
            // The PER segment is left out when the provider's name equals the submitter's contact
            // name, or when no telephone digits remain.
            if (!telephone.empty() && phy->text("PhyLastName") != contact) {
                emit("PER*IC*" + plain(CleanNameText(x12Characters(phy->text("PhyLastName")))) + "*TE*" + telephone + "\n");
            }
        }
    }
    // The pay-to provider comes from the submitter's settings and not from the claim, so it is not
    // part of the cache key.
    const long payTo = submitter_.DfltPayToProviderFID();
    if (payTo != 0) {
        if (auto phy = data_.physician(payTo)) WriteProviderName(*phy, "87", "");
    }
    capture_ = saved;
    billingProviderCache_.emplace(key, lines);
    return lines;
}

// Opens a new top level: the parent element is empty and the child code is 1. With lastHl_ at 0 it
// writes HL*1**20*1. The lines are kept in billingProvider_ so that later claims can be compared
// with the level now open.
void CExport837::WriteBillingProviderLevel() {
    billingHl_ = ++lastHl_;
    emit("HL*" + std::to_string(billingHl_) + "**20*1\n");
    LoadPayers();
    billingProvider_ = billingProviderLines();
    for (const std::string& line : billingProvider_) emit(line);
}

// Compares the finished segments instead of provider keys, so claims whose segments come out the
// same share one level. A billingHl_ of 0 means no level has been opened yet, and then one is
// always written.
void CExport837::WriteBillingProviderLevelIfChanged() {
    LoadPayers();
    if (billingHl_ != 0 && billingProviderLines() == billingProvider_) return;
    WriteBillingProviderLevel();
}

void CExport837::writeSbr2000B() {
    const bool secondary = claim_.longOr0("bBillSecondary") != 0;
    long source = patient_.longOr0("PatientRel");
    if (secondary && patient_.longOr0("OtherPatientRel") != 0) source = patient_.longOr0("OtherPatientRel");
    // LoadPayers has already put typed or default sequences in current_ for payers read from the
    // library. The letter set here serves the cases that leave it empty, such as the fixed
    // destinations.
    std::string sbr01 = secondary ? "S" : "P";
    if (!current_.sequence.empty()) sbr01 = current_.sequence;
    requireCode(plain(patient_.text(secondary ? "OtherPayerSeq" : "DestPayerSeq")), guidecodes::PayerSequence,
                sequenceField(secondary));
    // "18" says the patient is the subscriber. For relations 2 and 3 the element stays empty,
    // because the patient gets a level of their own whose PAT segment gives the relation.
    std::string sbr02 = (source == 1 || source < 1 || source > 4) ? "18" : "";
    if (secondary && (current_.recordCode == "MB" || current_.recordCode == "MC")) sbr02 = "18";
    if (fssa()) sbr02 = "18";
    std::string sbr03 = StripCharacters(patient_.text(secondary ? "OtherPolicyNo" : "InsuredGroupNo"), "- ", false);
    const std::string sbr04 = CleanNameText(x12Characters(patient_.text(secondary ? "OtherPlanName" : "InsuredPlanName")));

    // The first match wins: a value fixed by the format, then dmerc() on a primary claim, then the
    // indicator typed for the patient, and last a guess from the payer entry.
    std::string sbr09;
    const std::string filing = patient_.text(secondary ? "SecClaimFilingInd" : "PriClaimFilingInd");
    if (fssa()) {
        sbr09 = "OF";
    } else if (format_ == "Ohio MACSIS 837") {
        sbr09 = "ZZ";
    } else if (!secondary && dmerc()) {
        sbr09 = "MB";
    } else if (!filing.empty()) {
        sbr09 = filing;
        requireCode(plain(sbr09), claimFilingCodes(), filingField(secondary));
    } else {
        sbr09 = filingFromPayer(current_);
    }
    std::string sbr05;
    if ((contains(current_.name, "MEDICARE") || sbr09 == "MB") && (sbr01 == "S" || sbr01 == "T")) {
        // Medicare billed after another payer wants to know why it pays second.
        sbr05 = current_.recordCode;
        if (!institutional()) requireCode(plain(sbr05), guidecodes::MedicareSecondaryType, insuranceTypeField(current_));
    }
    if (institutional()) sbr05.clear();   // not used on institutional claims
    // This format sends no group number and always names the patient as the subscriber.
    if (format_ == "Ohio MACSIS 837") {
        sbr03.clear();
        if (sbr02.empty()) sbr02 = "18";
    }
    // The four stars after SBR05 leave SBR06 to SBR08 empty, so the filing indicator lands in
    // SBR09.
    emit("SBR*" + plain(sbr01) + "*" + sbr02 + "*" + plain(sbr03) + "*" + plain(sbr04) + "*" + plain(sbr05) + "****" +
         plain(sbr09) + "\n");
}

const GuideCodeList& CExport837::claimFilingCodes() const {
    return institutional() ? guidecodes::ClaimFilingInstitutional : guidecodes::ClaimFilingProfessional;
}

std::string CExport837::filingFromPayer(const CPayerInfo& payer) {
    // The code typed in the Payer Library says more than the payer's name: a payer entered as
    // Medicare Part A is not the Part B its name would suggest.
    if (payer.recordCode == "MA" || payer.recordCode == "MB" || payer.recordCode == "MC") {
        requireCode(payer.recordCode, claimFilingCodes(), insuranceTypeField(payer));
        return payer.recordCode;
    }
    // The order of the name tests matters, since a name can hold more than one of these words:
    // "MEDICARE BLUE CROSS" gives "MB", not "BL". "MEDICARE PART A" gives "MA" on an institutional
    // claim and "MB" on others. A name that matches nothing is sent as "CI", commercial insurance.
    if (contains(payer.name, "MEDICARE")) return institutional() && contains(payer.name, "PART A") ? "MA" : "MB";
    if (contains(payer.name, "MEDICAID")) return "MC";
    if (contains(payer.name, "CHAMPUS")) return "CH";
    if (contains(payer.name, "BLUE CROSS") || contains(payer.name, "BLUE SHIELD")) return "BL";
    return "CI";
}

// This helper and the two below word the screen field for requireCode, so that a finding points to
// where the value is typed. The stored name is in code page 1252 and is converted to UTF-8 for the
// message.
std::string CExport837::insuranceTypeField(const CPayerInfo& payer) {
    return "the \"Ins. Type Code:\" of the Payer Library entry \"" + qv::cp1252::toUtf8(payer.name) + "\"";
}

std::string CExport837::filingField(bool secondaryPayer) {
    return std::string("the patient's \"") + (secondaryPayer ? "Sec. Claim Filing Ind:" : "Primary Claim Filing Ind:") +
           "\" (Payers/Other Info)";
}

std::string CExport837::sequenceField(bool secondaryPayer) {
    return std::string("the patient's \"Responsibility Sequence:\" of the ") + (secondaryPayer ? "secondary" : "primary") +
           " payer (Payers/Other Info)";
}

// Needs an open billing level, because billingHl_ is written as the parent. If the patient is the
// subscriber, the level has child code 0 and the patient's own data, as in HL*2*1*22*0. Otherwise
// it has child code 1 and the insured's data, and WritePatientLevel must follow to supply the
// child. Both forms end with the payer's name and address.
void CExport837::WriteSubscriberLevel() {
    LoadPayers();
    relationship_ = relationshipCode();
    const bool strip = format_ == "Ohio MACSIS 837" || format_ == "THIN ANSI 837";
    const std::string ssn = patient_.text("SubscriberSSN");
    if (relationship_ == "18") {
        subscriberHl_ = ++lastHl_;
        emit("HL*" + std::to_string(subscriberHl_) + "*" + std::to_string(billingHl_) + "*22*0\n");
        writeSbr2000B();
        // The institutional subscriber level has no PAT segment.
        const std::string weight = plain(patient_.text("PatientWeight"));
        if (!weight.empty() && !institutional()) emit("PAT*******01*" + weight + "\n");
        emit("NM1*IL*1*" + cut(plain(CleanLastNameText(x12Characters(patient_.text("PatientLastName")))), 35) + "*" +
             plain(patient_.text("PatientFirstName")) + "*" + plain(patient_.text("PatientMI")) + "***MI*" + memberId(claim_.longOr0("bBillSecondary") != 0) +
             "\n");
        writeN3(patient_.text("PatientStreetAddress"), "");
        writeN4(patient_.text("PatientCity"), patient_.text("PatientState"), patient_.text("PatientZipCode"), "");
        writePatientDmg();
        if (!ssn.empty()) writeRef("SY", StripCharacters(ssn, "- ", strip));
        const std::string additional = patient_.text("AdditionalRefID");
        if (!additional.empty()) writeRef("1W", StripCharacters(additional, "- ", false));
    } else {
        subscriberHl_ = ++lastHl_;
        emit("HL*" + std::to_string(subscriberHl_) + "*" + std::to_string(billingHl_) + "*22*1\n");
        writeSbr2000B();
        std::string last, first, middle;
        insuredNameParts(patient_.text(claim_.longOr0("bBillSecondary") != 0 ? "OtherInsuredName" : "InsuredName"), last,
                         first, middle);
        emit("NM1*IL*1*" + cut(plain(last), 35) + "*" + plain(first) + "*" + plain(middle) + "***MI*" + memberId(claim_.longOr0("bBillSecondary") != 0) + "\n");
        writeN3(patient_.text("InsuredStreetAddress"), "");
        writeN4(patient_.text("InsuredCity"), patient_.text("InsuredState"), patient_.text("InsuredZipCode"), "");
        if (patient_.date("InsuredDOB")) writeInsuredDmg();
        if (!ssn.empty()) writeRef("SY", StripCharacters(ssn, "- ", strip));
    }
    writePayerName();
    writeN3(current_.address1, current_.address2);
    writeN4(current_.city, current_.state, current_.zip, "");
    if (!current_.officeNumber.empty()) writeRef("FY", StripCharacters(current_.officeNumber, "- ", false));
}

// The "Quorvia EDI" format sends the payer's name without the address-style cleaning the other
// formats get. The qualifier PI is written only together with an ID, so the pair is either
// complete or empty.
void CExport837::writePayerName() {
    const std::string name = format_ == "Quorvia EDI" ? current_.name : CleanAddressText(x12Characters(current_.name));
    const std::string id = plain(current_.payerId);
    emit("NM1*PR*2*" + cut(plain(name), 35) + "*****" + (id.empty() ? "" : "PI") + "*" + id + "\n",
         format_ != "Quorvia EDI");
}

// Must come after WriteSubscriberLevel for the same claim, since subscriberHl_ is its parent. With
// billing level 1 and subscriber level 2 it writes HL*3*2*23*0. For "18" it returns before taking
// a number, which matches the child code 0 already sent.
void CExport837::WritePatientLevel() {
    relationship_ = relationshipCode();
    if (relationship_ == "18") return;
    emit("HL*" + std::to_string(++lastHl_) + "*" + std::to_string(subscriberHl_) + "*23*0\n");
    const long source = [&] {
        long s = patient_.longOr0("PatientRel");
        if (claim_.longOr0("bBillSecondary") != 0 && patient_.longOr0("OtherPatientRel") != 0)
            s = patient_.longOr0("OtherPatientRel");
        return s;
    }();
    emit(std::string("PAT*") + (source == 2 ? "01" : source == 3 ? "19" : source == 4 ? "G8" : "18") + "\n");
    std::string member = plain(patient_.text("PatientMemberID"));
    // Leading blanks are removed, and an ID made up only of blanks becomes empty. The qualifier MI
    // is then left out along with the number.
    member.erase(0, member.find_first_not_of(' ') == std::string::npos ? member.size() : member.find_first_not_of(' '));
    emit("NM1*QC*1*" + cut(plain(CleanLastNameText(x12Characters(patient_.text("PatientLastName")))), 35) + "*" +
         plain(patient_.text("PatientFirstName")) + "*" + plain(patient_.text("PatientMI")) + "***" +
         (member.empty() ? "" : "MI*" + member) + "\n");
    writeN3(patient_.text("PatientStreetAddress"), "");
    writeN4(patient_.text("PatientCity"), patient_.text("PatientState"), patient_.text("PatientZipCode"), "");
    writePatientDmg();
}

// Read from the patient row and not from current_.key, which LoadPayers does not set for the fixed
// destinations. The key selects the additional provider IDs, so it is also part of the billing
// provider cache key.
long CExport837::identifierPayerKey() const {
    return patient_.longOr0(claim_.longOr0("bBillSecondary") != 0 ? "SecondaryPayerFKey" : "PrimaryPayerFKey");
}

void CExport837::writeIdentifierRefs(const X837Row& phy, long payerKey) {
    for (const X837Row& id : data_.physicianIds(phy.longOr0("PhyRecID"), payerKey, false)) {
        const std::string qualifier = plain(id.text("PhyIDCodeType"));
        // A number typed with its own qualifier ("1C*R123") names it there; ZZ is never sent.
        if (qualifier != "ZZ" && !id.text("PhyIDNumber").empty() && id.text("PhyIDNumber").find('*') == std::string::npos)
            requireCode(qualifier, guidecodes::ProviderReferenceQualifier,
                        "an ID type of the additional ID numbers of " + providerEntry(phy));
        writeRef(id.text("PhyIDCodeType"), id.text("PhyIDNumber"));
    }
}

std::string CExport837::providerEntry(const X837Row& phy) {
    return "the Physician/Facility Library entry \"" + qv::cp1252::toUtf8(phy.text("PhyLastName")) + "\"";
}

// Records a person just sent, and only while findings are being collected. The last name is
// cleaned and cut to 35 exactly as in the NM1 segment, next to the full stored name, so a change
// to that length there belongs here too.
void CExport837::notePerson(const X837Row& phy, const std::string& entity) {
    if (!collectCodeFindings_) return;
    std::string entry = phy.text("PhyName");
    if (trim(entry).empty()) entry = phy.text("PhyLastName");
    const std::string stored = qv::DisplayPersonName(phy.text("PhyLastName"), phy.text("PhyFirstName"));
    sentPeople_.push_back({entity, cut(plain(phy.text("PhyLastName")), 35), qv::cp1252::toUtf8(stored),
                           "Libraries, Physician/Facility Library, entry \"" + qv::cp1252::toUtf8(entry) + "\""});
}

// Callers pass withEntity as false when they write a fixed "2" for the entity type, since the
// stored one is then not sent. "XX" is set by the code itself when there is an NPI, so only a
// typed qualifier needs checking.
void CExport837::requireProviderCodes(const X837Row& phy, bool withEntity, const std::string& nm108) {
    if (withEntity) requireCode(plain(phy.text("PhyEntityType")), guidecodes::EntityType, "the \"Entity:\" of " + providerEntry(phy));
    if (nm108 != "XX")
        requireCode(plain(nm108), guidecodes::ProviderIdQualifier, "the \"Tax ID type:\" of " + providerEntry(phy));
}

// Writes a provider's NM1 and what goes with it. An NPI takes NM108 and NM109 with qualifier XX;
// without one the primary ID and its own type are used. Address segments are written only for
// billing (85) and pay-to (87). An empty prv suppresses the PRV segment here, as
// billingProviderLines does because it writes its own before the name.
void CExport837::WriteProviderName(const X837Row& phy, const std::string& entity, const std::string& prv) {
    const long payerKey = identifierPayerKey();
    std::string primary = trimRight(phy.text("PhyPrimaryIDCode"));
    if (format_ == "THIN ANSI 837") primary = StripCharacters(primary, "- ", true);
    const std::string npi = phy.text("PhyNPI");
    std::string nm108, nm109;
    if (!npi.empty()) {
        nm108 = "XX";
        nm109 = npi;
    } else {
        if (!primary.empty()) nm108 = phy.text("PhyPrimaryCodeType");
        nm109 = phy.text("PhyPrimaryIDCode");
    }
    const bool payLevel = entity == "85" || entity == "87";
    // An institutional claim is billed by an organisation: no person's name parts.
    const bool organisation = payLevel && institutional();
    requireProviderCodes(phy, !organisation, nm108);
    if (!organisation) notePerson(phy, entity);
    emit("NM1*" + entity + "*" + (organisation ? std::string("2") : plain(phy.text("PhyEntityType"))) + "*" +
         cut(plain(phy.text("PhyLastName")), 35) + "*" + (organisation ? "" : plain(phy.text("PhyFirstName"))) + "*" +
         (organisation ? "" : plain(phy.text("PhyMiddleName"))) + "***" + plain(nm108) + "*" + plain(nm109) + "\n");
    if (payLevel) {
        writeN3(phy.text("PhyAddress1"), phy.text("PhyAddress2"));
        writeN4(phy.text("PhyCity"), phy.text("PhyState"), phy.text("PhyZip"), "");
    }
    const std::string specialty = plain(phy.text("PhySpecialtyCode"));
    if (!specialty.empty() && !prv.empty()) emit("PRV*" + prv + "*ZZ*" + specialty + "\n");

    // When the NPI fills NM109, the tax ID would otherwise not be sent at this level, so it goes
    // into a REF: SY for type 34, EI for other types. When the primary ID is already in NM109 it
    // is not repeated.
    auto taxRef = [&] {
        if (payLevel && nm109 != primary && !primary.empty())
            writeRef(phy.text("PhyPrimaryCodeType") == "34" ? "SY" : "EI", primary);
    };
    if (format_ != "Ohio MACSIS 837") {
        taxRef();
        writeIdentifierRefs(phy, payerKey);
    } else {
        // This format takes the IDs first and the tax number last, the reverse of the other
        // branch, and asks for them with payer key 0.
        for (const X837Row& id : data_.physicianIds(phy.longOr0("PhyRecID"), 0, true)) {
            if (id.text("PhyIDCodeType") == "1G") {
                // Pads to twelve digits by taking the last twelve characters: "12345" becomes
                // "000000012345". A number longer than twelve loses its leading characters.
                const std::string padded = "000000000000" + id.text("PhyIDNumber");
                writeRef("1G", padded.substr(padded.size() - 12));
            } else {
                writeRef(id.text("PhyIDCodeType"), id.text("PhyIDNumber"));
            }
        }
        taxRef();
    }
}

// The facility is always sent as an organisation, type 2, so its stored entity type is not checked
// and no person is noted. The additional IDs are chosen by current_.key, so the payers must be
// loaded first.
void CExport837::WriteFacilityName(const X837Row& phy) {
    std::string entity = "77";
    const std::string name = phy.text("PhyName");
    // A library name that starts with two characters and a star picks the entity code: "LI*NORTH
    // CLINIC" gives LI instead of 77. The institutional rule comes afterwards and overrides it.
    if (name.size() >= 3 && name[2] == '*') entity = plain(name.substr(0, 2));
    // The institutional guide names the place of service only as the service facility.
    if (institutional()) entity = "FA";
    std::string nm108, nm109;
    if (!phy.text("PhyNPI").empty()) {
        nm108 = "XX";
        nm109 = phy.text("PhyNPI");
    } else if (!phy.text("PhyPrimaryIDCode").empty()) {
        nm108 = phy.text("PhyPrimaryCodeType");
        nm109 = phy.text("PhyPrimaryIDCode");
    }
    requireProviderCodes(phy, false, nm108);
    emit("NM1*" + entity + "*2*" + cut(plain(phy.text("PhyLastName")), 35) + "*****" + plain(nm108) + "*" + plain(nm109) +
         "\n");
    writeN3(phy.text("PhyAddress1"), phy.text("PhyAddress2"));
    writeN4(phy.text("PhyCity"), phy.text("PhyState"), phy.text("PhyZip"), "");
    writeIdentifierRefs(phy, current_.key);
}

// A shorter form of WriteProviderName for other roles: the name and the additional IDs, with no
// address, specialty or tax REF. It selects those IDs by current_.key and not by
// identifierPayerKey, so it relies on the payers set up beforehand.
void CExport837::writeNamedProvider(const X837Row& phy, const std::string& entity) {
    std::string nm108, nm109;
    if (!phy.text("PhyNPI").empty()) {
        nm108 = "XX";
        nm109 = trimRight(phy.text("PhyNPI"));
    } else if (!phy.text("PhyPrimaryIDCode").empty()) {
        nm108 = phy.text("PhyPrimaryCodeType");
        nm109 = phy.text("PhyPrimaryIDCode");
    }
    requireProviderCodes(phy, true, nm108);
    notePerson(phy, entity);
    emit("NM1*" + entity + "*" + plain(phy.text("PhyEntityType")) + "*" + cut(plain(phy.text("PhyLastName")), 35) + "*" +
         plain(phy.text("PhyFirstName")) + "*" + plain(phy.text("PhyMiddleName")) + "***" + plain(nm108) + "*" +
         plain(nm109) + "\n");
    writeIdentifierRefs(phy, current_.key);
}
