// The X12 837 4010A1 claim file writer: professional claims (004010X098A1) and, for the format
// "ANSI 837 Institutional", institutional claims (004010X096A1), with every receiver variant
// selected by the export format name. It writes through an X12 output and changes no claim row:
// the claim-row updates it would make are collected, and the export run applies them in one
// transaction once the file is safely on disk.
#pragma once

#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"
#include "quorvia/edi/x837/ClaimRowUpdate.h"
#include "quorvia/edi/x837/ClaimSegments.h"
#include "quorvia/edi/x837/GuideCodes.h"
#include "quorvia/edi/x837/SubmitterInfo.h"
#include "quorvia/edi/x837/X837Data.h"
#include "quorvia/edi/x837/X837Output.h"

#include <functional>
#include <map>
#include <tuple>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The interchange and functional-group numbers. Each draw is committed on its own, so a number
// once drawn is never given out again, whatever becomes of the file. nullopt: no number could be
// drawn (the reason was shown); the writer then stops.
struct X837Numbers {
    std::function<std::optional<long>()> submission;
    std::function<std::optional<long>()> functionalGroup;
};
// The two counters of [Reg Table], from 1 in a new database.
X837Numbers DatabaseNumbers(qv::Database& db);

// A control number could not be drawn: the file must not be used.
class X837NumberError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file cannot be right with the settings it would be written from (the text names the
// setting); nothing is written and no control number is drawn.
class X837SetupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A code typed in a library or page is not one the guide allows where the writer would put it
// (the text names the claim, where the value was typed, the value and the element); the file
// must not be written.
class X837CodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The payer this claim is billed to, and the other payer.
struct CPayerInfo {
    long key = 0;
    std::string name, address1, address2, city, state, zip;
    std::string recordCode, payerId, partnership, officeNumber, sequence;
    long ignoreRenderingProvider = 0;
};

class CExport837 {
public:
    // Reads "ANSISegmentTerminator", "ANSISegmentLineFeed" and "ANSI837A1" of the profile's
    // "Defaults"; the practice row is the one of contractId (the current patient group).
    CExport837(X837Data& data, X837Numbers numbers, const std::string& contractId);
    virtual ~CExport837();
    CExport837(const CExport837&) = delete;
    CExport837& operator=(const CExport837&) = delete;

    void SetExportDate(const qv::DateValue& when) { exportDate_ = when; }
    void SetExportFormat(const std::string& format) { format_ = format; }
    void SetSubmitterContactExtra(const std::string& text) { contactExtra_ = text; }
    void SetNoClaimUpdate(bool analysis) { noClaimUpdate_ = analysis; }
    // The run's settings for the chosen format (terminator, separators, line feed, version,
    // contact extra).
    void ApplyFormatSettings();

    int m_SegmentTerminator = '~';
    int m_ElementSeparator = '*';
    int m_ComponentSeparator = ':';
    int m_LineFeed = 0;
    int m_Version = 1;

    // Takes the receiver entry's values and its strip-characters choice; an id no entry has
    // leaves the entry in effect (after construction: the first entry).
    void SelectReceiver(long id);
    // What would make a payer turn the claim away as this writer would write it, each text naming
    // the claim ("The claim dated ... for ...: ..."); empty when it can go. Besides the claim's
    // data it reads the claim written alone into memory, for the codes typed in the libraries
    // and pages that the guide's lists do not hold, and the names, identifiers, addresses and
    // segments the guide requires. A claim that cannot
    // be found or has no line to export is left to the writer, which says so when it skips it.
    // Call it before Initialize: it moves the writer off the claim it stands on.
    std::vector<std::string> CheckClaim(long claimId);
    bool Initialize(const std::string& fileName, X837Output* output);
    // Throws X837SetupError when the submitter's name, ID or contact number is empty (a telephone
    // without a digit is empty): the practice's for the clearinghouse formats, the chosen library
    // entry's for the others (or there is no entry).
    void RequireSubmitter() const;
    // Checks the submitter as RequireSubmitter does before it draws a number.
    void BeginInterchange();
    // Loads the claim to write; false when it is skipped (the user was told why). A claim written
    // by a run that marks claims throws X837CodeError where it holds a typed code the guide does
    // not allow: the run's own check (CheckClaim) names them all before anything is written.
    bool ExportToFile(long claimId);
    void BeginTransaction(int n);
    void WriteBillingProviderLevel();
    // Loop 2000A for the current claim unless the one in effect in this transaction set says the
    // same: claims whose billing provider their payers know by other identifiers stand apart.
    void WriteBillingProviderLevelIfChanged();
    void WriteSubscriberLevel();
    void WritePatientLevel();
    void WriteClaim();
    void WriteClaimPerLine();
    void EndTransaction(int n);
    void EndInterchange();

    // Trailing empty elements dropped, terminator (and line feed) set, an elementless segment
    // emptied and taken out of the count, separators mapped, a-z upper-cased when asked.
    std::string FormatSegment(std::string line, bool upperCase);

    // The line's adjustments by the other payer (loop 2430): with the paid amount they add up to
    // the charge whenever the payments and adjustments do not exceed it.
    struct LineAdjustment {
        std::string group, reason;
        qv::Currency amount;
    };
    static std::vector<LineAdjustment> LineAdjustments(const X837Row& line);
    // The patient's share the primary payer named on the line (PR, by reason), as posting recorded
    // it; nullopt where nothing was recorded (a line posted by hand, or before posting kept it).
    static std::optional<std::vector<LineAdjustment>> RecordedPatientShare(const X837Row& line);

    long InterchangeNumber() const { return interchangeNumber_; }
    long GroupNumber() const { return groupNumber_; }
    int SegmentCount() const { return segmentCount_; }
    const ClaimRowUpdates& ClaimUpdates() const { return updates_; }
    // What every claim of the file is marked with.
    ClaimRowMarking ClaimMarking() const;
    // Hands the updates over, leaving none: a large run keeps one list of them, not two.
    ClaimRowUpdates TakeClaimUpdates() { return std::exchange(updates_, {}); }

private:
    // Segment output.
    void emit(const std::string& line, bool upperCase = true, bool counted = true);
    std::string plain(std::string_view value) const;       // no separator or terminator at all
    std::string composite(std::string_view value) const;   // may hold components
    std::string structured(std::string_view value) const;  // may hold elements and components
    bool clearinghouse() const;
    // The submitter's contact as loop 1000A's PER sends it: the contact's name, the kind of number
    // (PER03), the number as sent and as it was typed.
    struct SubmitterContact {
        std::string name, qualifier, number, typed;
    };
    SubmitterContact submitterContact() const;
    // The claim written alone with this writer's settings, drawing no control number and keeping
    // no claim-row update: its bytes ("" when the writer skips it) and the typed codes the
    // guide does not allow.
    struct ClaimAlone {
        std::string bytes;
        std::vector<std::string> codeFindings;
        std::vector<SentPerson> people;
    };
    ClaimAlone claimAlone(long claimId) const;
    // A code typed by the office goes out only when its element's list holds it; where names the
    // field and the window or library entry it was typed in. While a claim is checked alone the
    // value is noted; a run that marks claims stops with X837CodeError.
    void requireCode(const std::string& value, const GuideCodeList& list, const std::string& where);
    // "the line of 03/01/2024 (99214)"
    static std::string lineDescription(const X837Row& line);
    bool medavantFamily() const;
    bool institutional() const { return format_ == "ANSI 837 Institutional"; }
    bool dmerc() const;
    bool fssa() const { return format_ == "IN FSSA 837" || format_ == "WV Covansys 837"; }

    // Shared builders.
    void writeRef(const std::string& qualifier, const std::string& value);
    void writeN3(const std::string& line1, const std::string& line2);
    void writeN4(const std::string& city, const std::string& state, const std::string& zip, const std::string& combined);
    void writePatientDmg();
    void writeInsuredDmg();
    void writeSbr2000B();
    // SBR09 when the patient's page names no claim filing indicator: from the payer's
    // "Ins. Type Code:" when that is one, else from its name.
    std::string filingFromPayer(const CPayerInfo& payer);
    const GuideCodeList& claimFilingCodes() const;
    // Where a code of the claim was typed, as the office finds it.
    static std::string insuranceTypeField(const CPayerInfo& payer);
    static std::string filingField(bool secondaryPayer);
    static std::string sequenceField(bool secondaryPayer);
    void writePayerName();
    void writeNotes(const std::string& text);
    void writeDtpDates(const std::string& qualifier, const std::optional<qv::DateValue>& from,
                       const std::optional<qv::DateValue>& to, bool range);
    void writeDtpText(const std::string& qualifier, const std::string& text);
    void writeDtpDateTime(const std::string& qualifier, const std::string& date, const std::string& time);
    // The adjustments of loop 2430 as X12 wants them: one CAS a group.
    void writeLineCas(const std::vector<LineAdjustment>& adjustments, const X837Row& line);
    // An adjustment's group as its CAS names it.
    std::string adjustmentGroup(const LineAdjustment& adjustment) const;
    // What adjustments name the patient's (group PR).
    qv::Currency patientResponsibility(const std::vector<LineAdjustment>& adjustments) const;
    // Whether the line goes with the earlier payer's adjudication (loop 2430).
    bool adjudicationSent(const X837Row& line) const;
    // What the claim's line adjudication names the patient's; nullopt when none of the lines it
    // reports has the earlier payer's share recorded.
    std::optional<qv::Currency> recordedResponsibility() const;

    // The segments of loop 2000A after its HL for the current claim (unformatted).
    std::vector<std::string> billingProviderLines();

    // Payers and relationship.
    void LoadPayers();
    // The one-claim-per-line writer's: the receiver itself and the patient's secondary payer.
    void loadPerLinePayers();
    std::string relationshipCode() const;
    void insuredNameParts(const std::string& name, std::string& last, std::string& first, std::string& middle) const;
    // The member ID the patient's primary payer knows, or the secondary payer's.
    std::string memberId(bool secondaryPayer) const;

    // Providers.
    void WriteProviderName(const X837Row& phy, const std::string& entity, const std::string& prv);
    void WriteFacilityName(const X837Row& phy);
    void writeNamedProvider(const X837Row& phy, const std::string& entity);
    void writeIdentifierRefs(const X837Row& phy, long payerKey);
    static std::string providerEntry(const X837Row& phy);
    // While a claim is checked alone: the library person about to be sent as `entity`, for the
    // check to name.
    void notePerson(const X837Row& phy, const std::string& entity);
    // The person-or-organization choice (when the segment takes it) and the ID type sent
    // without an NPI.
    void requireProviderCodes(const X837Row& phy, bool withEntity, const std::string& nm108);
    long identifierPayerKey() const;

    // Claim loop.
    void computeTotals(std::size_t first, std::size_t last);
    std::string claimSubmitterId() const;
    std::string diagnosisCode(const std::string& typed) const;
    void WriteClaimSegment();
    // The segment groups of loop 2300 after CLM, in the guide's order.
    void writeClaimDates();
    void writeInstitutionalAdmission();
    void writePaperwork();
    void writeContractAndPatientPaid();
    void writeClaimReferences();
    void writeConditionIndicators();
    void writeSupplementSegments();   // CR1, CR2 and the ambulance CRC
    void writeClaimDiagnoses();
    void writeProfessionalDiagnoses();
    void writeUb92Codes();
    void writeInstitutionalQuantityAndAttending();
    void writeClaimProviders();
    void writeOtherSubscriber();
    void writeOtherSubscriberSbr();
    void writeOtherSubscriberDetails(bool perLine);
    void writeServiceLines();
    // A service line's certificate of medical necessity, typed as segments: the elements after
    // the marker, up to the segment's end.
    std::string certificateElements(const std::string& certificate, std::string_view marker) const;
    void writeCertificateConditions(const std::string& certificate);
    void writeCertificateDatesAndMeasures(const std::string& certificate);
    void writeCertificateSupplier(const std::string& certificate);
    void writeCertificateForm(const std::string& certificate);
    void writeLineQuantityAndReferences(const X837Row& line);
    void writeLineAmountAndNotes(const X837Row& line);
    void writeSv1(const X837Row& line);
    void writeSv2(const X837Row& line);
    void writeSvd(const X837Row& line);
    void writeCtp(const X837Row& line);
    // The drug of service line i (loop 2410): from its description, or the drug lines that
    // follow it, which i then passes.
    void writeDrugIdentification(std::size_t& i);
    void writeRef6R(const X837Row& line);
    void writeOrderingProvider(const X837Row& phy);
    void writeApprovedAmount(const X837Row& line);
    void writeLineAdjudication(const X837Row& line);
    std::string procedureComposite(const X837Row& line, bool sv2) const;
    void recordClaimUpdate(bool controlNumbers);

    // The one-claim-per-line writer: each service line as a claim of its own.
    // The line's claim identifier, unique among the claim's lines; used holds those given so far.
    std::string lineClaimSubmitterId(const X837Row& line, int number, bool severalLines, std::set<std::string>& used) const;
    void writeLineClaim(const X837Row& line);
    void writeLineOtherSubscriber(const X837Row& line);
    // Passes the drug lines that follow service line i.
    void writeLineServiceLine(std::size_t& i);

    X837Data& data_;
    X837Numbers numbers_;
    std::string contractId_;
    CSubmitterInfo submitter_;
    std::optional<X837Row> receiver_;
    X837Output* out_ = nullptr;
    bool ready_ = false;
    std::string fileName_;
    std::string format_;
    std::string contactExtra_;
    bool noClaimUpdate_ = false;
    bool collectCodeFindings_ = false;
    std::vector<std::string> codeFindings_;
    std::vector<SentPerson> sentPeople_;
    qv::DateValue exportDate_ = qv::DateValue::now();

    long interchangeNumber_ = 0;
    long groupNumber_ = 0;
    int lastHl_ = 0;
    int billingHl_ = 0;
    int subscriberHl_ = 0;
    int lineCount_ = 0;
    int segmentCount_ = 0;
    int fileSegments_ = 0;
    int setCount_ = 0;
    int groupCount_ = 0;

    // The claim being written.
    X837Row claim_;
    X837Row patient_;
    std::vector<X837Row> lines_;
    std::optional<X837Row> ambulance_, chiro_, ub92_;
    CPayerInfo current_, other_;
    std::string relationship_;
    std::optional<qv::Currency> chargeTotal_, allowedTotal_, payerPaidTotal_, patientPaidTotal_, responsibilityTotal_;
    std::optional<qv::DateValue> lastServiceDate_;
    std::string facilityCode_;
    std::string submitterId_;

    ClaimRowUpdates updates_;

    // Loop 2000A: the segments in effect, and those of every billing provider, payer and PRV
    // choice met so far in this run.
    std::vector<std::string> billingProvider_;
    std::map<std::tuple<long, bool, long>, std::vector<std::string>> billingProviderCache_;
    std::vector<std::string>* capture_ = nullptr;   // when set, segments are gathered here unwritten
    bool payersLoaded_ = false;                     // current_ and other_ are those of claim_
};
