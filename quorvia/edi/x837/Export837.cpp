// The writer's frame: settings, receiver, formatter, envelope and the positioning on a claim.
#include "quorvia/edi/x837/Export837.h"

#include "platform/messages/MessageService.h"
#include "platform/types/Cp1252.h"
#include "platform/types/TextScan.h"
#include "platform/types/UserLocale.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/TextHelpers.h"
#include "quorvia/db/FieldHelpers.h"
#include "quorvia/edi/x837/X837Text.h"

#include <cstdio>

using namespace x837;

namespace {

// Builds the outer frame of an X12 837 file and loads one claim at a time for the loop writers.
// The closing segments repeat numbers and counts gathered since the opening ones, so
// BeginInterchange, BeginTransaction, EndTransaction and EndInterchange must run in that order.
// Segments are composed with '*', ':' and a final newline as neutral marks, and emit passes them
// to FormatSegment, which puts in the separators of the chosen format. Typed values go through
// plain, composite or structured beforehand, because once a line is composed, data and structure
// can no longer be told apart.
const std::string Caption = "Quorvia";

// Zero-filled so the time keeps four characters: 9 hours 5 minutes gives "0905".
std::string hhmm(const qv::DateValue& when) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d%02d", when.hour(), when.minute());
    return text;
}

}  // namespace

// The returned functions hold a reference to db, so it must outlive them and the writer that takes
// them.
X837Numbers DatabaseNumbers(qv::Database& db) {
    // A counter never drawn in this database gives 0 and stores it; a file's control numbers
    // start at 1, so that first draw is passed over.
    auto fromOne = [&db](std::optional<long> (*draw)(qv::Database&)) {
        // A failed draw is nullopt, which does not equal 0, so it is handed back at once and not
        // tried a second time.
        std::optional<long> number = draw(db);
        if (number == 0) number = draw(db);
        return number;
    };
    return {[fromOne] { return fromOne(GetSubmissionNumber); }, [fromOne] { return fromOne(GetFunctionalGroupNumber); }};
}

// The profile values replace the terminator, line feed and version set in the class; the element
// and component separators stay '*' and ':' until ApplyFormatSettings changes them. The writer
// keeps a reference to data, which must outlive it.
CExport837::CExport837(X837Data& data, X837Numbers numbers, const std::string& contractId)
    : data_(data), numbers_(std::move(numbers)), contractId_(contractId), submitter_(data, contractId) {
    m_SegmentTerminator = GetProfileInt("Defaults", "ANSISegmentTerminator", 126);
    m_LineFeed = GetProfileInt("Defaults", "ANSISegmentLineFeed", 0);
    m_Version = GetProfileInt("Defaults", "ANSI837A1", 1);
    receiver_ = data_.firstReceiver();
}

CExport837::~CExport837() = default;

// These formats send the practice's own name, ID and telephone as submitter, where the others take
// the receiver entry's. The format must be set before this is asked, and names are compared
// exactly, letter case included.
bool CExport837::clearinghouse() const {
    return medavantFamily() || format_ == "EClaims 837";
}

bool CExport837::medavantFamily() const {
    return format_ == "Portava 837" || format_ == "MedAvant Web 837" || format_ == "Portava DMERC 837";
}

// Any format name beginning with "DMERC" counts, plus one that is also in medavantFamily, so the
// two tests can both be true.
bool CExport837::dmerc() const {
    return startsWith(format_, "DMERC") || format_ == "Portava DMERC 837";
}

// Call it after SetExportFormat and before the first segment is written. A field that a branch
// does not set keeps its value, so a format not listed here runs on the profile's settings. Two
// branches also replace the contact extra, so a text given through SetSubmitterContactExtra lasts
// only if it is set afterwards.
void CExport837::ApplyFormatSettings() {
    const std::string& f = format_;
    if (f == "Ohio MACSIS 837") {
        // The newline is itself the terminator here; a line feed on top of it would put an empty
        // line after each segment.
        m_SegmentTerminator = '\n';
        m_LineFeed = 0;
        m_Version = 1;
    } else if (f == "ANSI 837 w/~" || f == "MI BCBS 837" || f == "NHIC 837" || f == "Noridian 837") {
        m_SegmentTerminator = '~';
        m_LineFeed = 0;
    } else if (f == "OK EDS 837") {
        m_SegmentTerminator = '~';
        m_LineFeed = 0;
        m_Version = 1;
    } else if (f == "Availity 837") {
        m_SegmentTerminator = '~';
        m_LineFeed = 0;
        // The '*' inside is meant as a separator: structured() lets it through, so the text fills
        // two elements at the end of the submitter's PER.
        contactExtra_ = "ED*V06109";
    } else if (f == "THIN ANSI 837") {
        m_SegmentTerminator = '~';
        m_LineFeed = 0;
        contactExtra_ = "EM*V06109";
    } else if (f == "ANSI 837 w/~LF") {
        m_SegmentTerminator = '~';
        m_LineFeed = 1;
    } else if (f == "CA BS 837") {
        // Only the component separator differs for this format; terminator and line feed remain
        // those of the profile.
        m_ComponentSeparator = '>';
    } else if (f == "ANSI 837 w/LF") {
        m_SegmentTerminator = '\n';
        m_LineFeed = 0;
    } else if (f == "Medi-Cal 837") {
        // Control characters serve as separators here. FormatSegment writes them in place of '*',
        // ':' and the final newline, so the code that builds segments needs no case for this
        // format.
        m_SegmentTerminator = 0x1C;
        m_ElementSeparator = 0x1D;
        m_ComponentSeparator = 0x1F;
        m_LineFeed = 0;
    } else if (f == "Magellan 837") {
        m_SegmentTerminator = '~';
        m_ElementSeparator = '^';
        m_ComponentSeparator = '|';
        m_LineFeed = 0;
    }
}

CExport837::SubmitterContact CExport837::submitterContact() const {
    auto rec = [this](const char* column) { return receiver_ ? receiver_->text(column) : std::string(); };
    SubmitterContact contact;
    if (clearinghouse()) {
        contact.name = submitter_.SubName();
        contact.qualifier = "TE";
        contact.typed = submitter_.SubTelephone();
    } else {
        contact.name = rec("SubmitterContact_PER02");
        // An entry without a contact person sends the submitter's name in its place.
        if (contact.name.empty()) contact.name = rec("SubmitterName_NM103");
        contact.qualifier = rec("SubmitterContactQual_PER03");
        contact.typed = rec("SubmitterTelephone_PER04");
    }
    // The default has to be in place before the number is built, since the qualifier decides
    // whether only digits are kept: an entry with no qualifier and "(555) 010-2000" gives TE and
    // 5550102000.
    if (contact.qualifier.empty()) contact.qualifier = "TE";
    // A telephone or fax number goes as its digits; an email address or other number as typed.
    contact.number = contact.qualifier == "TE" || contact.qualifier == "FX" ? KeepDigits(contact.typed)
                                                                             : trim(plain(contact.typed));
    return contact;
}

void CExport837::SelectReceiver(long id) {
    if (auto row = data_.receiver(id)) {
        receiver_ = std::move(row);
        // The switch is set outside this object, and only when an entry was found; an entry
        // without a value sets 0.
        SetStripCharsSwitch(static_cast<int>(receiver_->integer("StripChars").value_or(0)));
    }
}

// Opens the gate that ExportToFile checks. The output is borrowed, not owned; with a null one,
// segments are still formatted and counted but go nowhere.
bool CExport837::Initialize(const std::string& fileName, X837Output* output) {
    fileName_ = fileName;
    out_ = output;
    ready_ = true;
    return true;
}

// Expects a line ending in '\n', since the last character is overwritten by the terminator. The
// order matters: empty elements are found by "*\n", so they go before the newline is replaced, and
// the elementless test looks for '*', so it runs before the separators are mapped.
std::string CExport837::FormatSegment(std::string line, bool upperCase) {
    // Each pass drops one empty element from the end: "REF*87**\n" becomes "REF*87*\n", then
    // "REF*87\n". Empty elements in the middle stay, as they hold the position of those after
    // them.
    for (std::size_t at = line.find("*\n"); at != std::string::npos; at = line.find("*\n")) {
        line.resize(at);
        line += '\n';
    }
    if (!line.empty()) line.back() = static_cast<char>(m_SegmentTerminator);
    if (m_LineFeed != 0) line += '\n';
    if (line.find('*') == std::string::npos) {
        // Takes back the count emit made just before calling, so that SE01 matches the segments
        // really written.
        --segmentCount_;
        return {};
    }
    const char element = static_cast<char>(m_ElementSeparator);
    const char component = static_cast<char>(m_ComponentSeparator);
    // One pass over the characters, so a separator just put in is not mapped again. Every ':'
    // becomes the component separator, which is why data must have lost its own colons before it
    // gets here.
    for (char& c : line) {
        if (c == '*') {
            c = element;
        } else if (c == ':') {
            c = component;
        } else if (upperCase) {
            c = qv::textscan::asciiUpper(c);
        }
    }
    return line;
}

// While capture_ is set, the raw line is stored with its neutral marks and neither counted nor
// formatted; both happen when it is emitted again without capture. Envelope segments pass counted
// as false, because SE01 covers only ST through SE.
void CExport837::emit(const std::string& line, bool upperCase, bool counted) {
    if (capture_ != nullptr) {
        capture_->push_back(line);
        return;
    }
    if (counted) ++segmentCount_;
    const std::string formatted = FormatSegment(line, upperCase);
    if (out_ != nullptr && !formatted.empty()) out_->write(formatted);
}

namespace {

// Removes from a value every byte that the file would read as structure, and keeps the rest
// within the X12 character set.
std::string removeStructure(std::string_view value, bool keepElement, bool keepComponent, int terminator,
                            int element, int component) {
    std::string result;
    result.reserve(value.size());
    for (char c : value) {
        // Taken as unsigned so that a byte above 127 does not turn negative when compared with the
        // separator settings.
        const int b = static_cast<unsigned char>(c);
        // Line breaks and '~' are dropped whatever the terminator is; a newline inside a value
        // would also upset FormatSegment's search for the segment's end.
        if (c == '\n' || c == '\r' || b == terminator || c == '~') continue;
        if (c == '*' || b == element) {
            if (keepElement && c == '*') result += c;
            continue;
        }
        // Both the neutral ':' and the format's own separator are structure, but only ':' can be
        // kept, since FormatSegment maps it later. With '>' as separator, composite turns "A:B>C"
        // into "A:BC", which is written as "A>BC".
        if (c == ':' || b == component) {
            if (keepComponent && c == ':') result += c;
            continue;
        }
        appendX12Character(result, c);
    }
    return result;
}

}  // namespace

std::string CExport837::plain(std::string_view value) const {
    return removeStructure(value, false, false, m_SegmentTerminator, m_ElementSeparator, m_ComponentSeparator);
}

std::string CExport837::composite(std::string_view value) const {
    return removeStructure(value, false, true, m_SegmentTerminator, m_ElementSeparator, m_ComponentSeparator);
}

std::string CExport837::structured(std::string_view value) const {
    return removeStructure(value, true, true, m_SegmentTerminator, m_ElementSeparator, m_ComponentSeparator);
}

void CExport837::BeginInterchange() {
    interchangeNumber_ = 0;
    groupNumber_ = 0;
    fileSegments_ = 0;
    setCount_ = 0;
    groupCount_ = 0;
    segmentCount_ = 0;
    // Sets the totals to a zero amount, not to empty optionals.
    chargeTotal_ = allowedTotal_ = payerPaidTotal_ = patientPaidTotal_ = responsibilityTotal_ = qv::Currency();

    // Comes before the first draw, so a run refused for its settings uses up no control number.
    RequireSubmitter();
    // A number is committed on its own: the look-ups' read transaction must not hold it.
    data_.EndReads();
    const auto submission = numbers_.submission();
    if (!submission) throw X837NumberError("no interchange control number could be drawn");
    interchangeNumber_ = *submission;

    auto rec = [this](const char* column) { return receiver_ ? plain(receiver_->text(column)) : std::string(); };
    std::string isa01 = rec("AuthorizationInformationQualifier_ISA01");
    std::string isa02 = rec("AuthorizationInformation_ISA02");
    std::string isa03 = rec("SecurityInfoQual_ISA03");
    std::string isa04 = rec("SubmitterPassword_ISA04");
    std::string isa05 = rec("SenderIDQualifier_ISA05");
    std::string isa06 = rec("SenderID_ISA06");
    std::string isa07 = rec("ReceiverIDQualifier_ISA07");
    std::string isa08 = rec("ReceiverID_ISA08");
    std::string isa15 = rec("TestProductionIndicator_ISA15");
    // Without a receiver entry an acknowledgement is requested; an entry that leaves the field
    // empty gives 0.
    long isa14 = receiver_ ? static_cast<long>(receiver_->integer("AcknowledgementRequested_ISA14").value_or(0)) : 1;
    std::string gs02 = rec("SenderCode_GS02");
    std::string gs03 = rec("ReceiverCode_GS03");
    // Defaults fill only what the entry leaves empty, and they come before the format cases below,
    // which overwrite them.
    if (isa01.empty()) isa01 = "00";
    if (isa03.empty()) isa03 = "00";
    if (isa05.empty()) isa05 = "ZZ";
    if (isa06.empty()) isa06 = rec("SubmitterID_NM109");
    if (isa07.empty()) isa07 = "ZZ";
    if (isa08.empty()) isa08 = rec("ReceiverIDCode_NM109");
    if (isa15.empty()) isa15 = "T";
    if (gs02.empty()) gs02 = rec("SubmitterID_NM109");
    // GS03 is required as GS02 is: an entry that names the receiver only once names it for both.
    if (gs03.empty()) gs03 = rec("ReceiverIDCode_NM109");

    if (medavantFamily() || format_ == "EClaims 837") {
        const bool eclaims = format_ == "EClaims 837";
        const std::string receiverId = eclaims ? "470819582" : "650202059";
        isa01 = "00";
        isa02.clear();
        isa03 = "00";
        isa04.clear();
        isa05 = isa07 = eclaims ? "ZZ" : "30";
        isa06 = plain(submitter_.SubID());
        isa08 = receiverId;
        isa14 = 1;
        isa15 = "P";
        gs02 = plain(submitter_.SubID());
        gs03 = receiverId;
    }
    if (format_ == "OK Medicare 837") {
        // The authorization this receiver expects; kept as a setting so it can change without a release.
        isa02 = plain(GetProfileString("OK Medicare 837", "AuthorizationInformation_ISA02", "K37592"));
    }
    if (format_ == "WV Covansys 837") isa05 = "30";
    if (format_ == "Ohio MACSIS 837") {
        // Fills on the left to 15 characters: "12345" becomes "000000000012345". It runs after the
        // fallbacks so that an ID taken from NM109 is filled too.
        auto zeros = [](const std::string& text) { return text.size() >= 15 ? text : std::string(15 - text.size(), '0') + text; };
        isa06 = zeros(isa06);
        gs02 = zeros(gs02);
    }

    const std::string yymmdd = ccyymmdd(exportDate_).substr(2);
    // ISA has fixed widths, and a reader finds the separators by position, so its elements are
    // padded even when empty. The padding also keeps FormatSegment from trimming them. The lone
    // ':' at the end becomes the component separator, which is how the file announces it.
    std::string isa = "ISA*" + pad(isa01, 2) + "*" + pad(isa02, 10) + "*" + pad(isa03, 2) + "*" + pad(isa04, 10) + "*" +
                      pad(isa05, 2) + "*" + pad(isa06, 15) + "*" + pad(isa07, 2) + "*" + pad(isa08, 15) + "*" +
                      pad(yymmdd, 6) + "*" + pad(hhmm(exportDate_), 4) + "*U*00401*" + zeroPad(interchangeNumber_, 9) +
                      "*" + zeroPad(isa14, 1).substr(0, 1) + "*" + pad(isa15, 1) + "*:\n";
    const bool envelopeUpper = format_ != "OR Medicaid 837";
    emit(isa, envelopeUpper, false);

    data_.EndReads();
    const auto group = numbers_.functionalGroup();
    if (!group) throw X837NumberError("no functional group number could be drawn");
    groupNumber_ = *group;
    std::string version = institutional() ? "004010X096" : "004010X098";
    if (m_Version != 0) version += "A1";
    emit("GS*HC*" + gs02 + "*" + gs03 + "*" + pad(ccyymmdd(exportDate_), 8) + "*" + pad(hhmm(exportDate_), 4) + "*" +
             std::to_string(groupNumber_) + "*X*" + version + "\n",
         envelopeUpper, false);
    ++groupCount_;
}

void CExport837::BeginTransaction(int n) {
    // Reset before ST is emitted, so that ST is counted as the first segment.
    segmentCount_ = 0;
    lineCount_ = 0;
    emit("ST*837*" + zeroPad(n, 9) + "\n");
    // HL numbers start over in each transaction set, and clearing billingProvider_ means no
    // billing level from the previous set counts as still in effect.
    lastHl_ = billingHl_ = subscriberHl_ = 0;
    billingProvider_.clear();
    data_.EndReads();
    // The reference comes from the same counter as the interchange number, so each set uses up one
    // more of its numbers.
    const auto next = numbers_.submission();
    if (!next) throw X837NumberError("no transaction reference number could be drawn");
    const std::string reference = format_ == "THIN ANSI 837" ? zeroPad(*next, 6) : std::to_string(*next);
    emit("BHT*0019*00*" + reference + "*" + ccyymmdd(exportDate_) + "*" + hhmm(exportDate_) + "*CH\n");

    // 1000A and 1000B: who sends and who receives.
    auto rec = [this](const char* column) { return receiver_ ? receiver_->text(column) : std::string(); };
    std::string indicator = clearinghouse() ? "P" : rec("TestProductionIndicator_ISA15");
    std::string ref87 = institutional() ? "004010X096" : "004010X098";
    // An empty indicator counts as test, as it does in ISA15. The "D" goes in before the version
    // suffix: a professional test file gives "004010X098DA1".
    if ((indicator.empty() || indicator == "T") && format_ != "ASK 837") ref87 += "D";
    if (m_Version != 0) ref87 += "A1";
    emit("REF*87*" + ref87 + "\n");

    std::string nm102 = rec("SubmitterQualifier_NM102");
    std::string nm103 = rec("SubmitterName_NM103");
    std::string nm104 = rec("SubmitterFirstName_NM104");
    std::string nm109 = rec("SubmitterID_NM109");
    if (nm102.empty()) nm102 = "2";
    if (clearinghouse()) {
        nm102 = "2";
        nm103 = submitter_.SubName();
        nm104.clear();
        nm109 = submitter_.SubID();
    }
    // "2" marks an organization, which has no first name, so a name left in the entry is not sent.
    if (nm102 == "2") nm104.clear();
    emit("NM1*41*" + cut(plain(nm102), 1) + "*" + cut(plain(nm103), 35) + "*" + cut(plain(nm104), 25) + "****46*" +
         plain(nm109) + "\n");

    // RequireSubmitter made sure of a number: the guide requires the submitter's contact.
    const SubmitterContact contact = submitterContact();
    emit("PER*IC*" + plain(contact.name) + "*" + plain(contact.qualifier) + "*" + contact.number + "*" +
         structured(contactExtra_) + "\n");

    std::string receiverName = rec("ReceiverName_NM103");
    std::string receiverId = rec("ReceiverIDCode_NM109");
    // The reverse of the fallback for ISA08: an entry that fills only one of the two receiver IDs
    // serves both places.
    if (receiverId.empty()) receiverId = rec("ReceiverID_ISA08");
    if (medavantFamily()) {
        receiverName = "MEDAVANT";
        receiverId = "650202059";
    } else if (format_ == "EClaims 837") {
        // The receiver's own name holds a comma, not a separator.
        receiverName = "ECLAIMS, INC";
        receiverId = "470819582";
    }
    emit("NM1*40*2*" + cut(plain(receiverName), 35) + "*****46*" + plain(receiverId) + "\n");
}

// n must be the number given to BeginTransaction, because SE02 repeats ST02.
void CExport837::EndTransaction(int n) {
    // SE counts itself, but its text is built before emit counts it. With 10 segments written, the
    // count goes to 11 for the text, back to 10, and emit makes it 11 again.
    ++segmentCount_;
    const std::string se = "SE*" + std::to_string(segmentCount_) + "*" + zeroPad(n, 9) + "\n";
    --segmentCount_;   // emit counts it again
    emit(se);
    fileSegments_ += segmentCount_;
    ++setCount_;
}

void CExport837::EndInterchange() {
    // setCount_ grows in EndTransaction, so the last set must be closed before this. The group and
    // interchange numbers repeat those of GS and ISA.
    emit("GE*" + std::to_string(setCount_) + "*" + std::to_string(groupNumber_) + "\n", true, false);
    // A claim written alone for the check is no file: the number it was given is none drawn.
    if (!collectCodeFindings_) WriteProfileInt("Defaults", "FunctionalGroupNo", static_cast<int>(groupNumber_));
    emit("IEA*" + std::to_string(groupCount_) + "*" + zeroPad(interchangeNumber_, 9) + "\n", true, false);
}

// Loads the claim but writes no segment. After false, claim_ and patient_ may already be those of
// the skipped claim while lines_ is empty, so the claim writers must not be called for it.
bool CExport837::ExportToFile(long claimId) {
    if (!ready_) return false;
    auto rows = ClaimAndPatient(data_, claimId);
    if (!rows) return false;
    claim_ = std::move(rows->first);
    patient_ = std::move(rows->second);
    // Marks current_ and other_ as belonging to the previous claim, so that its payers are not
    // taken for this one's.
    payersLoaded_ = false;
    try {
        lines_ = data_.exportedLines(claimId);
    } catch (const qv::DbError& error) {
        // A failed read of the lines is shown to the user and skips this claim only; the exception
        // does not reach the caller.
        qv::messages().inform("ExportNSF::ExportToFile: " + error.description(), Caption, qv::MessageIcon::Warning);
        lines_.clear();
        return false;
    }
    if (lines_.empty()) {
        TellNoLinesToExport(claim_, patient_);
        return false;
    }
    return true;
}
