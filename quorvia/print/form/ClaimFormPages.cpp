// Puts a claim's data on the form's pages: the boxes, the service lines and totals, and the page set-up.
#include "quorvia/print/form/ClaimFormPages.h"

#include "platform/db/DbError.h"
#include "platform/types/DateValue.h"
#include "platform/types/TextScan.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/base/StringTools.h"
#include "quorvia/base/OriginalReference.h"
#include "quorvia/base/TextHelpers.h"
#include "quorvia/print/form/ClaimFormGeometry.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// A missing date becomes an empty text, which ClaimFormPrinter::text passes over, so the callers
// hand over optional dates without testing them first.
std::string dateText(const std::optional<qv::DateValue>& date, const std::string& pattern) {
    return date ? FormatPrintDate(*date, pattern) : std::string();
}

// Without a star, find gives npos and substr returns the whole text. "A*B" gives "A".
std::string beforeStar(const std::string& text) {
    return text.substr(0, text.find('*'));
}

// The text is split at its first star alone: "A*B*C" gives "B*C". Without a star there is no
// second part and the result is empty, so beforeStar and afterStar together never print a text
// twice.
std::string afterStar(const std::string& text) {
    const std::size_t star = text.find('*');
    return star == std::string::npos ? std::string() : text.substr(star + 1);
}

// The printed name of a provider: people by their name parts, organisations by their name.
std::string FormatPhysicianName(const std::string& entityType, const std::string& fullName, const std::string& first,
                                const std::string& last, const std::string& middle) {
    // Entity type "1" with a last name is needed for the name parts. First "Ann", middle "Q" and
    // last "Lee" give "Ann Q Lee"; the first and middle names bring their own blank, so a missing
    // one leaves no double blank.
    if (entityType == "1" && !last.empty()) {
        std::string name;
        if (!first.empty()) name += first + " ";
        if (!middle.empty()) name += middle + " ";
        return name + last;
    }
    // This serves organisations and also a person without a last name. The last name field goes
    // before the full name, which is the fallback when that field is empty.
    return last.empty() ? fullName : last;
}

std::string printedName(const RecordValues& provider) {
    return FormatPhysicianName(provider.text("PhyEntityType"), provider.text("PhyName"), provider.text("PhyFirstName"),
                               provider.text("PhyLastName"), provider.text("PhyMiddleName"));
}

// The sign goes before the amount's absolute dollars, so -0.50 reads "-0" and "50".
struct MoneyTexts {
    // Holds the minus sign as well as the digits, so it is ready to draw; cents are kept apart
    // because they may go into a column of their own.
    std::string dollars;
    int cents = 0;
    // The options that blank zero amounts test this flag. It is judged on the split values:
    // dollars and cents must both be 0.
    bool zero = true;
};

MoneyTexts splitMoney(qv::Currency amount) {
    std::int64_t whole = 0;
    int cents = 0;
    const bool negative = SplitAmount(amount, whole, cents);
    MoneyTexts money;
    // The sign comes from SplitAmount's result because a whole part of 0 can't show one. llabs
    // drops a sign that whole may carry, so a minus isn't written twice.
    money.dollars = (negative ? "-" : "") + std::to_string(std::llabs(whole));
    money.cents = cents;
    money.zero = whole == 0 && cents == 0;
    return money;
}

// The ten places of a telephone as the patient page keeps it, "(614) 555-1234" (an empty place
// "_", printed blank): whole, it would run out of its box. nullopt for any other text.
std::optional<std::string> phonePlaces(const std::string& number) {
    std::string places;
    for (char c : number) {
        if ((c >= '0' && c <= '9') || c == '_') {
            // An empty place still counts as one of the ten, so the later digits keep their
            // positions: "(___) 555-1234" gives three blanks and then "5551234".
            places.push_back(c == '_' ? ' ' : c);
        } else if (c != '(' && c != ')' && c != '-' && c != ' ') {
            // One foreign character, such as the "x" of an extension, rejects the whole text;
            // phone then prints it as it was typed rather than dropping a part of it.
            return std::nullopt;
        }
    }
    // The callers cut the result at fixed positions 3 and 6, so another length can't be used.
    // "555-1234" has seven places and gives nullopt.
    if (places.size() != 10) return std::nullopt;
    return places;
}

// An empty format counts as "DD CC", that is, dollars and cents in two columns. Any other text
// selects a single number.
bool oneNumberMoney(const ClaimFormData& data) {
    const std::string format = data.patient.text("CurrencyFormat");
    return !format.empty() && format != "DD CC";
}

}  // namespace

// The program's folder is tried first, so its copy wins when both folders hold the image.
std::optional<std::filesystem::path> FindClaimFormImage(const ClaimFormFolders& folders) {
    for (const std::filesystem::path& folder : {folders.program, folders.database}) {
        // An empty folder joined with the name would leave a relative path, which would be looked
        // up in the current directory.
        if (folder.empty()) continue;
        const std::filesystem::path image = folder / kClaimFormImageName;
        // With an error_code, is_regular_file returns false for a path it can't examine instead of
        // throwing, and the search goes on to the next folder.
        std::error_code error;
        if (std::filesystem::is_regular_file(image, error)) return image;
    }
    return std::nullopt;
}

std::string MissingClaimFormImageMessage() {
    return std::string("Could not find the ") + kClaimFormImageName +
           " file to print the 1500 form.  Only the data will print.\n\nPlease copy " + kClaimFormImageName +
           " into the program's folder or the database's folder.";
}

// Builds the path without looking whether the file exists. nullopt means that the name holds a
// character outside the permitted set.
std::optional<std::filesystem::path> SignatureBitmapPath(const std::filesystem::path& databaseFolder,
                                                         const std::string& name) {
    // An empty name stands for the default picture, "Signature.bmp".
    const std::string base = name.empty() ? std::string("Signature") : name;
    for (char c : base) {
        // Dots, colons, blanks and path separators are refused, so the name stays a plain file
        // name directly under the database folder. "J_Doe-2" passes; "J.Doe" gives nullopt.
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                             c == '-';
        if (!allowed) return std::nullopt;
    }
    return databaseFolder / (base + ".bmp");
}

ClaimFormPrinter::ClaimFormPrinter(qv::Database& db, ClaimFormSettings settings, const ClaimFormLayout& layout)
    : db_(db), settings_(std::move(settings)), layout_(layout) {}

// Places a value with the current sx_ and sy_, so a page method must have set them for this canvas
// first. At 600 dpi the x scale is 2, and form unit 1480 lands at dot 2960. Empty values draw
// nothing, which lets callers pass unfilled fields straight through.
void ClaimFormPrinter::text(ClaimCanvas& canvas, int x, int y, std::string_view value, TextAlign align) {
    if (value.empty()) return;
    const DevicePoint at = FormToDevice(x, y, sx_, sy_);
    canvas.drawText(at.x, at.y, align, value);
}

// The boxes of one page other than 24 and 28 to 30: the payer and providers are read first, then
// the boxes print from the top of the form down.
class ClaimFormPrinter::PageBoxes {
public:
    // The object keeps references to the printer, the canvas and the data's two records, so they
    // must outlive it. PrintPatientData makes one for a page and drops it when print returns.
    PageBoxes(ClaimFormPrinter& printer, ClaimCanvas& canvas, const ClaimFormData& data, bool patientMode);
    // Returns the selected payer's ignore-rendering flag.
    int print();

private:
    // The providers' texts as boxes 17, 25 and 31 to 33 print them.
    // A provider's ID for the payer: its qualifier and number.
    struct PayerId {
        std::string qualifier, number;
    };
    // Every text starts empty, so a provider that isn't chosen or isn't found leaves its texts
    // blank without a separate flag.
    struct ProviderTexts {
        std::string billingName, billingAddress1, billingCityStateZip, billingPhone, billingNpi;
        PayerId billingId;
        std::string taxId;
        // None marks neither of box 25's two check boxes.
        enum class TaxKind { None, Ssn, Ein } taxKind = TaxKind::None;
        std::string renderingName;
        std::string referringName, referringNpi;
        PayerId referringId;
        std::string facilityName, facilityAddress1, facilityCity, facilityState, facilityZip, facilityNpi;
        PayerId facilityId;

        // Box 25 from a provider's primary ID; a code type other than SSN or EIN keeps the mark.
        void takeTaxId(const RecordValues& provider);
    };
    // A text of boxes 32 and 33 by its line in the box (0 the phone's, above the box), at its place
    // in the 9-point font and in the stepped one.
    struct ProviderBoxLine {
        int ninePointX;
        int steppedX;
        int line;
        std::string value;
    };

    void readPayerAndProviders();
    void readPayer();
    void readBillingProvider(long key);
    void readRenderingProvider(long key);
    void readReferringProvider(long key);
    void readFacility(long key);
    void readAmbulanceTrip();
    void readPrimaryPayerName();
    // Empty when the provider has none for the payer or for all payers.
    PayerId payerIdOf(long key);

    void printPayerBlock();
    int insuranceTypeBox() const;
    void printPatientAndInsured();
    void printOtherInsuredAndCondition();
    void printSignatures();
    void printDatesAndReferring();
    void printClaimCodes();
    void printTaxIdAndAccount();
    std::vector<ProviderBoxLine> facilityAndBillingLines() const;
    void printProviderBoxesInNinePoints();
    void printProviderBoxesStepped();

    void text(int x, int y, std::string_view value, TextAlign align = TextAlign::Left);
    // An "X" in the box of the value's place in xs (1 the first); none for a value outside.
    void mark(long value, std::initializer_list<int> xs, int y);
    void phone(const std::string& number, int areaX, int numberX, int y);
    // Box 10's yes or no for one kind of relation.
    void relatedToMark(long yesValue, int y);
    // The patient's text from the first column when billing the secondary payer, else the second.
    std::string swapped(const char* secondarySource, const char* otherSource) const;
    std::string swappedDate(const char* secondarySource, const char* otherSource) const;

    ClaimFormPrinter& printer_;
    ClaimCanvas& canvas_;
    const RecordValues& patient_;
    const RecordValues& claim_;
    // On the patient page, box 19, the rendering provider and the facility come from the patient
    // record; on a claim they come from the claim record.
    const bool patientMode_;
    // Members are initialised in the order of their declaration: this one reads claim_, payerKey_
    // reads this one and patient_, and pattern_ reads patient_. Moving a declaration above one it
    // depends on would make it read a member that isn't set yet.
    const bool secondary_;
    const long payerKey_;
    const std::string pattern_;
    std::string billDateText_;
    // Lines joined by "\r\n", without one after the last. Empty when there is no payer or its
    // printing is suppressed, and printPayerBlock then draws nothing.
    std::string payerBlock_;
    // Used by insuranceTypeBox for secondary claims; while it is empty, box 1 falls back to the
    // patient's insurance type.
    std::string claimFilingCode_;
    std::string primaryPayerName_;
    // Set by readPayer and used twice: it drops the rendering provider from this page's boxes, and
    // print hands it on so that PrintClaim can drop the IDs from the service lines.
    int ignoreRendering_ = 0;
    ProviderTexts providers_;
};

ClaimFormPrinter::PageBoxes::PageBoxes(ClaimFormPrinter& printer, ClaimCanvas& canvas, const ClaimFormData& data,
                                       bool patientMode)
    : printer_(printer), canvas_(canvas), patient_(data.patient), claim_(data.claim), patientMode_(patientMode),
      secondary_(claim_.integer("bBillSecondary") != 0),
      payerKey_(secondary_ ? patient_.integer("SecondaryPayerFKey") : patient_.integer("PrimaryPayerFKey")),
      pattern_(GetPrintDateFormat(patient_.text("DateFormat"))) {
    const std::optional<qv::DateValue> billDate = claim_.date(secondary_ ? "dtmSecBillDate" : "dtmBillDate");
    // A claim without a bill date for the selected payer takes today's date. The text is made once
    // here and serves boxes 12 and 31.
    billDateText_ = FormatPrintDate(billDate ? *billDate : qv::DateValue::today(), pattern_);
}

int ClaimFormPrinter::PageBoxes::print() {
    readPayerAndProviders();
    printPayerBlock();
    printPatientAndInsured();
    printOtherInsuredAndCondition();
    printSignatures();
    printDatesAndReferring();
    printClaimCodes();
    printTaxIdAndAccount();
    // Boxes 31 to 33.
    if (printer_.settings_.smallerFont == 1) {
        printProviderBoxesInNinePoints();
    } else {
        // Any value other than 1 comes here; the value 2 changes the step between the lines inside
        // that method.
        printProviderBoxesStepped();
    }
    return ignoreRendering_;
}

// The order matters. readPayer sets ignoreRendering_, which decides the rendering key; the
// rendering provider may replace the billing provider's tax ID; the ambulance trip overwrites the
// facility. One try spans all the reads, so after a database error the remaining ones are skipped
// and the page prints with what was gathered before it.
void ClaimFormPrinter::PageBoxes::readPayerAndProviders() {
    try {
        readPayer();
        readPrimaryPayerName();
        // A key of 0 makes readRenderingProvider return at once, so box 31 gets no name and box 25
        // keeps the billing provider's tax ID.
        const long renderingKey = ignoreRendering_ != 0 ? 0
                                  : patientMode_        ? patient_.integer("RenderingProviderFID")
                                                        : claim_.integer("RenderingPhyFID");
        readBillingProvider(patient_.integer("BillingProviderFID"));
        readRenderingProvider(renderingKey);
        readReferringProvider(patient_.integer("ReferringProviderFID"));
        readFacility(patientMode_ ? patient_.integer("FacilityFID") : claim_.integer("FacilityClaimFID"));
        if (!patientMode_) readAmbulanceTrip();
    } catch (const qv::DbError& error) {
        ProgramBox("PrintPatientData: Print Billing Provider Name: " + error.description());
    }
}

void ClaimFormPrinter::PageBoxes::readPayer() {
    if (payerKey_ == 0) return;
    std::optional<RecordValues> payer = printer_.lookups_.payer(payerKey_);
    // A suppressed payer is treated like a missing one: no address block, no claim filing code,
    // and the ignore flag stays 0.
    if (!payer || payer->integer("PayerSuppressWhenPrinting") != 0) return;
    payerBlock_ = payer->text("PayerName") + "\r\n" + payer->text("PayerAddr1") + "\r\n";
    // The second address line is left out when empty, so the city moves up and no gap shows in the
    // middle of the address.
    if (!payer->text("PayerAddr2").empty()) payerBlock_ += payer->text("PayerAddr2") + "\r\n";
    payerBlock_ += payer->text("PayerCity") + " " + payer->text("PayerState") + " " + payer->text("PayerZip");
    claimFilingCode_ = payer->text("PayerRecCode");
    ignoreRendering_ = static_cast<int>(payer->integer("PayerIgnoreRenderingProvider"));
}

void ClaimFormPrinter::PageBoxes::readBillingProvider(long key) {
    if (key <= 0) return;
    if (std::optional<RecordValues> billing = printer_.lookups_.physician(key)) {
        providers_.billingName = printedName(*billing);
        providers_.billingPhone = billing->text("PhyTelephone");
        providers_.billingAddress1 = billing->text("PhyAddress1");
        providers_.billingCityStateZip = billing->text("PhyCity") + " " + billing->text("PhyState") + " " + billing->text("PhyZip");
        providers_.billingNpi = billing->text("PhyNPI");
        // A first choice only: readRenderingProvider, which runs later, can put its own number in
        // this place.
        providers_.takeTaxId(*billing);
    }
    providers_.billingId = payerIdOf(key);
}

void ClaimFormPrinter::PageBoxes::readRenderingProvider(long key) {
    if (key <= 0) return;
    std::optional<RecordValues> rendering = printer_.lookups_.physician(key);
    if (!rendering) return;
    // A star in this name asks for two lines in box 31; both ways of printing that box split it
    // there.
    providers_.renderingName = printedName(*rendering);
    // "SS" in box 19 bills under the rendering provider's own tax ID.
    if (patient_.text("Reserved19") == "SS") providers_.takeTaxId(*rendering);
}

void ClaimFormPrinter::PageBoxes::readReferringProvider(long key) {
    if (key <= 0) return;
    if (std::optional<RecordValues> referring = printer_.lookups_.physician(key)) {
        providers_.referringName = printedName(*referring);
        providers_.referringNpi = referring->text("PhyNPI");
    }
    providers_.referringId = payerIdOf(key);
}

void ClaimFormPrinter::PageBoxes::readFacility(long key) {
    if (key <= 0) return;
    std::optional<RecordValues> facility = printer_.lookups_.physician(key);
    if (!facility) return;
    providers_.facilityName = printedName(*facility);
    providers_.facilityAddress1 = facility->text("PhyAddress1");
    providers_.facilityCity = facility->text("PhyCity");
    providers_.facilityState = facility->text("PhyState");
    providers_.facilityZip = facility->text("PhyZip");
    providers_.facilityNpi = facility->text("PhyNPI");
    providers_.facilityId = payerIdOf(key);
}

// An ambulance trip's origin and destination take box 32's place.
void ClaimFormPrinter::PageBoxes::readAmbulanceTrip() {
    std::optional<RecordValues> trip = printer_.lookups_.ambulance(claim_.integer("ClaimID"));
    // The origin text decides. Without one, the facility read just before stays in box 32.
    if (!trip || trip->text("AmbOriginInfo").empty()) return;
    providers_.facilityName = trip->text("AmbOriginInfo");
    providers_.facilityAddress1 = trip->text("AmbDestinationInfo");
    providers_.facilityCity = trip->text("AmbBox32Line3");
    providers_.facilityState.clear();
    providers_.facilityZip.clear();
    // The facility's NPI and payer ID would otherwise stand under the trip's addresses, so they go
    // too.
    providers_.facilityNpi.clear();
    providers_.facilityId = {};
}

// Billing the secondary payer, box 9d names the primary payer where no plan of the primary
// insured was typed, as the claim file's other subscriber does: the secondary payer needs the
// primary plan to coordinate benefits.
void ClaimFormPrinter::PageBoxes::readPrimaryPayerName() {
    if (!secondary_) return;
    const long primaryKey = patient_.integer("PrimaryPayerFKey");
    if (primaryKey <= 0) return;
    // Left empty for a primary claim, so the fallback in box 9d then prints nothing.
    if (std::optional<RecordValues> primary = printer_.lookups_.payer(primaryKey))
        primaryPayerName_ = primary->text("PayerName");
}

// The ID depends on the payer being billed, through payerKey_: the same provider can print a
// different number on the primary and on the secondary claim.
ClaimFormPrinter::PageBoxes::PayerId ClaimFormPrinter::PageBoxes::payerIdOf(long key) {
    PayerId id;
    if (std::optional<RecordValues> other = printer_.lookups_.otherId(key, payerKey_)) {
        id.qualifier = other->text("PhyIDCodeType");
        id.number = other->text("PhyIDNumber");
    }
    return id;
}

// The payer block, moved by its own adjustments only.
void ClaimFormPrinter::PageBoxes::printPayerBlock() {
    if (payerBlock_.empty()) return;
    // Entry 1 is built in as (1000, -350), which puts the block 350 form units above form unit 0,
    // over the first row of boxes.
    const LayoutEntry& block = printer_.layout_[1];
    // Hundredths of an inch become dots: an adjustment of 25 at 600 dpi gives 150. The cast keeps
    // the value to the signed 16 bits the setting is meant to have.
    const int offX = MulDiv(static_cast<std::int16_t>(printer_.settings_.caHorizontalAdj), canvas_.dpiX(), 100);
    // Dots count downwards, so the minus makes a positive adjustment move the block up: 25 at 600
    // dpi gives -150.
    const int offY = -MulDiv(static_cast<std::int16_t>(printer_.settings_.caVerticalAdj), canvas_.dpiY(), 100);
    std::size_t start = 0;
    // k counts the lines and start walks through the text. The loop ends at the piece with no
    // "\r\n" after it, and that piece is still drawn.
    for (int k = 0;; ++k) {
        const std::size_t end = payerBlock_.find("\r\n", start);
        const std::string line = payerBlock_.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // An empty line isn't drawn, yet k still advances, so the lines after it keep their places
        // 45 form units apart.
        if (!line.empty()) {
            // The offset is added before the cut to whole dots. For -10.5 and an offset of 20 this
            // gives 9, where cutting first would give 10.
            canvas_.drawText(static_cast<int>(static_cast<float>(block.x) * printer_.sx_ + static_cast<float>(offX)),
                             static_cast<int>(static_cast<float>(block.y + 45 * k) * printer_.sy_ + static_cast<float>(offY)),
                             TextAlign::Left, line);
        }
        if (end == std::string::npos) break;
        start = end + 2;
    }
}

// Box 1's choice: the patient's insurance type, or for the secondary payer its claim filing code's.
int ClaimFormPrinter::PageBoxes::insuranceTypeBox() const {
    // A primary claim, or a secondary payer whose code isn't known, uses the patient's own choice.
    // The codes below therefore matter for secondary claims alone.
    if (!secondary_ || claimFilingCode_.empty()) return static_cast<int>(patient_.integer("InsuranceType"));
    if (claimFilingCode_ == "MP" || claimFilingCode_ == "MB" || claimFilingCode_ == "MI") return 1;
    if (claimFilingCode_ == "MC") return 2;
    if (claimFilingCode_ == "GP" || claimFilingCode_ == "HM") return 5;
    // Codes not named above go to the last check box, at x 1320.
    return 7;
}

// Boxes 1 to 8 and the insured's 1a, 4, 7.
void ClaimFormPrinter::PageBoxes::printPatientAndInsured() {
    const int box1 = insuranceTypeBox();
    if (box1 == 1) text(5, 0, "X");
    // This box takes its mark from the settings instead of a fixed "X"; an empty setting leaves it
    // blank.
    if (box1 == 2) text(210, 0, printer_.settings_.medicaidMark);
    const int box1X[] = {425, 690, 900, 1140, 1320};
    // The test keeps the index between 0 and 4: choice 5 takes box1X[2], which is 900. A choice
    // outside 1 to 7 marks none of the boxes.
    if (box1 >= 3 && box1 <= 7) text(box1X[box1 - 3], 0, "X");
    // The insured's boxes describe the payer being billed. For a secondary claim they take the
    // "Other" fields, and boxes 9 to 9d take the primary insured's in exchange.
    text(1480, 0, swapped("OtherInsuredIDNo", "InsuredIDNo"));

    text(5, 100, patient_.text("PatientLastName") + " " + patient_.text("PatientFirstName") + " " + patient_.text("PatientMI"));
    text(900, 100, dateText(patient_.date("PatientBirthDate"), pattern_));
    mark(patient_.integer("PatientSex"), {1230, 1380}, 100);
    text(1480, 100, swapped("OtherInsuredName", "InsuredName"));

    text(5, 200, patient_.text("PatientStreetAddress"));
    // For a secondary claim with box 1's choice at 2 or below, the first relation box is marked
    // whatever relation the record holds.
    if (secondary_ && box1 <= 2) {
        text(960, 200, "X");
    } else {
        long relation = patient_.integer("PatientRel");
        // 0 means that no relation to the other insured was chosen, and the relation to the
        // primary insured then stands.
        if (secondary_ && patient_.integer("OtherPatientRel") != 0) relation = patient_.integer("OtherPatientRel");
        mark(relation, {960, 1110, 1230, 1390}, 200);
    }
    text(1480, 200, patient_.text("InsuredStreetAddress"));

    text(5, 300, patient_.text("PatientCity"));
    text(760, 300, patient_.text("PatientState"));
    mark(patient_.integer("PatientMarriedStatus"), {1020, 1200, 1390}, 300);
    text(1480, 300, patient_.text("InsuredCity"));
    text(2200, 300, patient_.text("InsuredState"));

    text(5, 400, patient_.text("PatientZipCode"));
    phone(patient_.text("PatientPhoneNo"), 425, 560, 400);
    mark(patient_.integer("PatientEmploymentStatus"), {1020, 1200, 1390}, 400);
    text(1480, 400, patient_.text("InsuredZipCode"));
    phone(patient_.text("InsuredPhoneNo"), 1920, 2060, 400);
}

// Boxes 9 to 11d: the other insured, what the condition is related to, the insured's plan.
void ClaimFormPrinter::PageBoxes::printOtherInsuredAndCondition() {
    text(5, 500, swapped("InsuredName", "OtherInsuredName"));
    text(1480, 500, swapped("OtherPolicyNo", "InsuredGroupNo"));

    if (secondary_) {
        const std::string id = patient_.text("InsuredIDNo");
        // The primary insured's ID and group share one box on a secondary claim: "W123" and "G45"
        // print "W123 G45". The test for an empty ID keeps a lone group number from starting with
        // a blank.
        text(5, 600, id.empty() ? patient_.text("InsuredGroupNo") : id + " " + patient_.text("InsuredGroupNo"));
    } else {
        text(5, 600, patient_.text("OtherPolicyNo"));
    }
    relatedToMark(1, 600);
    text(1575, 600, swappedDate("OtherDOB", "InsuredDOB"));
    mark(patient_.integer(secondary_ ? "OtherSex" : "InsuredSex"), {2010, 2225}, 600);

    text(40, 700, swappedDate("InsuredDOB", "OtherDOB"));
    mark(patient_.integer(secondary_ ? "InsuredSex" : "OtherSex"), {510, 690}, 700);
    relatedToMark(2, 700);
    text(1340, 700, patient_.text("RelatedToState"));
    text(1480, 700, swapped("OtherEmployerName", "InsuredEmployerName"));

    text(5, 800, swapped("InsuredEmployerName", "OtherEmployerName"));
    relatedToMark(3, 800);
    text(1480, 800, swapped("OtherPlanName", "InsuredPlanName"));

    const std::string otherPlan = swapped("InsuredPlanName", "OtherPlanName");
    // A typed plan name wins. The payer's name is a substitute and is filled on secondary claims
    // alone.
    text(5, 900, otherPlan.empty() ? primaryPayerName_ : otherPlan);
    text(880, 900, patient_.text("Reserved10"));
    mark(patient_.integer("AnotherPlan"), {1530, 1680}, 900);
}

// Boxes 12 and 13.
void ClaimFormPrinter::PageBoxes::printSignatures() {
    if (patient_.integer("PatientSigOnFile") == 1) text(200, 1075, "SIGNATURE ON FILE");
    const std::string patientSigText = patient_.text("PatientSigText");
    // A typed text takes precedence over the bill date, which appears only when the date option is
    // set and the text is empty.
    text(1090, 1075, patient_.integer("PrintSigDate") == 1 && patientSigText.empty() ? billDateText_ : patientSigText);
    text(1650, 1035, patient_.text("InsuredSigText"));
    if (patient_.integer("InsuredSigOnFile") == 1) text(1650, 1075, "SIGNATURE ON FILE");
}

// Boxes 14 to 18.
void ClaimFormPrinter::PageBoxes::printDatesAndReferring() {
    text(40, 1200, dateText(claim_.date("dtmDateOfCurrent"), pattern_));
    text(1090, 1200, dateText(patient_.date("FirstDateOfInjury"), pattern_));
    text(1590, 1200, dateText(patient_.date("DateTotalFrom"), pattern_));
    text(2010, 1200, dateText(patient_.date("DateTotalThrough"), pattern_));

    text(5, 1300, providers_.referringName);
    // Qualifier and number stand 50 form units above the NPI, in the upper half of the box's row.
    text(870, 1250, providers_.referringId.qualifier);
    text(940, 1250, providers_.referringId.number);
    text(940, 1300, providers_.referringNpi);
    text(1590, 1300, dateText(claim_.date("AdmittedDateClaim"), pattern_));
    text(2010, 1300, dateText(claim_.date("DischargedDateClaim"), pattern_));
}

// Boxes 19 to 23.
void ClaimFormPrinter::PageBoxes::printClaimCodes() {
    // The patient page has no claim text to show, so it prints the default from the patient
    // record.
    const std::string box19 = patientMode_ ? patient_.text("Reserved19") : claim_.text("ClaimReserved19");
    // "SS" is an instruction about the tax ID, read by readRenderingProvider, and not a text for
    // the form, so it isn't printed.
    if (box19 != "SS") {
        // A star breaks the text over two lines, set at 1375 and 1410 around the 1400 at which a
        // single line stands: "first*second" prints "first" above "second".
        if (box19.find('*') != std::string::npos) {
            text(5, 1375, beforeStar(box19));
            text(5, 1410, afterStar(box19));
        } else {
            text(5, 1400, box19);
        }
    }
    mark(patient_.integer("OutsideLab"), {1530, 1680}, 1400);
    text(1830, 1400, patient_.text("LabCharges"));

    // The diagnoses run down the columns: 1 and 2 stand one above the other on the left, 3 and 4
    // beside them on the right.
    text(70, 1500, claim_.text("Diagnosis1"));
    text(882, 1500, claim_.text("Diagnosis3"));
    text(1480, 1500, claim_.text("MedicaidResubmissionCode"));
    // A secondary claim's stored number is often the primary payer's claim number: it goes as
    // the claim file sends it, with a resubmission code only.
    const std::string reference = claim_.text("OriginalRefNo");
    text(1840, 1500, secondary_ ? OriginalReference(claim_.text("MedicaidResubmissionCode"), reference) : reference);
    text(70, 1600, claim_.text("Diagnosis2"));
    text(882, 1600, claim_.text("Diagnosis4"));
    text(1480, 1600, claim_.text(secondary_ ? "SecondaryPriorAuthorizationNo" : "PriorAuthorizationNo"));
}

// Boxes 25 to 27.
void ClaimFormPrinter::PageBoxes::printTaxIdAndAccount() {
    text(5, 2390, providers_.taxId);
    if (providers_.taxKind == ProviderTexts::TaxKind::Ssn) text(480, 2390, "X");
    if (providers_.taxKind == ProviderTexts::TaxKind::Ein) text(550, 2390, "X");
    // With the option set, claim 812 of account "A100" prints "812-A100"; otherwise the account
    // number stands alone.
    text(680, 2390,
         printer_.settings_.printClaimId ? claim_.text("ClaimID") + "-" + patient_.text("PatientAccountNo")
                                         : patient_.text("PatientAccountNo"));
    mark(patient_.integer("AcceptAssignment"), {1120, 1270}, 2390);
}

std::vector<ClaimFormPrinter::PageBoxes::ProviderBoxLine> ClaimFormPrinter::PageBoxes::facilityAndBillingLines() const {
    std::string billingPhone = providers_.billingPhone;
    // Ten characters are taken as a bare number and spaced out: "6145551234" becomes "614 555
    // 1234". A number of another length prints as stored.
    if (billingPhone.size() == 10) {
        billingPhone = billingPhone.substr(0, 3) + " " + billingPhone.substr(3, 3) + " " + billingPhone.substr(6);
    }
    // Both ways of printing boxes 31 to 33 take their texts from this one list, so a new line here
    // shows up in both; they differ in the x they use and in how they turn the line number into a
    // height.
    return {
        {700, 670, 1, providers_.facilityName},
        {700, 670, 2, providers_.facilityAddress1},
        {700, 670, 3, providers_.facilityCity + " " + providers_.facilityState + " " + providers_.facilityZip},
        {730, 690, 4, providers_.facilityNpi},
        {1033, 1023, 4, providers_.facilityId.qualifier + providers_.facilityId.number},
        {1950, 1950, 0, billingPhone},
        {1480, 1480, 1, providers_.billingName},
        {1480, 1480, 2, providers_.billingAddress1},
        {1480, 1480, 3, providers_.billingCityStateZip},
        {1500, 1500, 4, providers_.billingNpi},
        {1830, 1830, 4, providers_.billingId.qualifier + providers_.billingId.number},
    };
}

// Box 31 starts lower by each line it has no signature or date for.
void ClaimFormPrinter::PageBoxes::printProviderBoxesInNinePoints() {
    const bool physicianSig = patient_.integer("PhysicianSigOnFile") == 1;
    const bool physicianDate = patient_.integer("bPhysicianPrintDate") == 1;
    const float sx = printer_.sx_;
    // The caller's font is put back at the end, because the service lines and totals are drawn on
    // the same canvas afterwards.
    const ClaimFont previous = canvas_.font();
    canvas_.setFont({printer_.settings_.fontName, 90});
    // Must follow setFont, since the ascent is that of the font currently selected and here serves
    // as the line height.
    const int ascent = canvas_.fontAscent();
    const float base = 2480.0f * printer_.sy_;
    auto lineY = [&](int k) { return static_cast<int>(base + static_cast<float>(k * ascent)); };
    auto at = [&](int x, int line, const std::string& value) {
        if (!value.empty()) canvas_.drawText(static_cast<int>(static_cast<float>(x) * sx), lineY(line), TextAlign::Left, value);
    };
    int c = physicianDate ? 3 : 4;
    if (physicianSig) --c;
    if (!providers_.renderingName.empty()) {
        const bool split = providers_.renderingName.find('*') != std::string::npos;
        canvas_.drawText(5, lineY(c++), TextAlign::Left, split ? beforeStar(providers_.renderingName) : providers_.renderingName);
        if (split) {
            const std::string rest = afterStar(providers_.renderingName);
            if (!rest.empty()) canvas_.drawText(5, lineY(c), TextAlign::Left, rest);
            // The second half keeps its line even when it is empty, as in "Ann Lee*".
            ++c;
        }
    }
    if (physicianSig) canvas_.drawText(5, lineY(c++), TextAlign::Left, "SIGNATURE ON FILE");
    if (physicianDate) at(350, c, billDateText_);
    for (const ProviderBoxLine& line : facilityAndBillingLines()) at(line.ninePointX, line.line, line.value);
    canvas_.setFont(previous);
}

// The lines step by 43 form units, or by the font's ascent where that option is set.
void ClaimFormPrinter::PageBoxes::printProviderBoxesStepped() {
    // The ascent is in dots, but text scales what it is given, so it is first turned back into
    // form units: 90 dots at a scale of 2 make a step of 45.
    const int step = printer_.settings_.smallerFont == 2
                         ? static_cast<int>(static_cast<float>(canvas_.fontAscent()) / printer_.sy_)
                         : 43;
    int c = 3;
    if (!providers_.renderingName.empty() && providers_.renderingName.find('*') != std::string::npos) {
        text(5, 2470 + 2 * step, beforeStar(providers_.renderingName));
        text(5, 2470 + 3 * step, afterStar(providers_.renderingName));
        c = 4;
    } else {
        text(5, 2470 + 2 * step, providers_.renderingName);
    }
    if (patient_.integer("PhysicianSigOnFile") == 1) text(5, 2470 + c * step, "SIGNATURE ON FILE");
    // Advances without regard to the signature, so the date keeps its line when no signature is
    // printed.
    ++c;
    if (patient_.integer("bPhysicianPrintDate") == 1) text(625, 2470 + c * step, billDateText_, TextAlign::Right);
    for (const ProviderBoxLine& line : facilityAndBillingLines()) {
        text(line.steppedX, (line.line == 4 ? 2470 : 2450) + line.line * step, line.value);
    }
}

void ClaimFormPrinter::PageBoxes::ProviderTexts::takeTaxId(const RecordValues& provider) {
    taxId = provider.text("PhyPrimaryIDCode");
    const std::string codeType = provider.text("PhyPrimaryCodeType");
    if (codeType == "34") taxKind = TaxKind::Ssn;
    if (codeType == "24") taxKind = TaxKind::Ein;
}

void ClaimFormPrinter::PageBoxes::text(int x, int y, std::string_view value, TextAlign align) {
    printer_.text(canvas_, x, y, value, align);
}

void ClaimFormPrinter::PageBoxes::mark(long value, std::initializer_list<int> xs, int y) {
    int i = 1;
    for (int x : xs) {
        if (value == i++) text(x, y, "X");
    }
}

void ClaimFormPrinter::PageBoxes::phone(const std::string& number, int areaX, int numberX, int y) {
    // A text of exactly ten characters is cut by position: "6145551234" prints "614" in the area
    // column and "555 1234" in the number column.
    if (number.size() == 10) {
        text(areaX, y, number.substr(0, 3));
        text(numberX, y, number.substr(3, 3) + " " + number.substr(6));
    } else if (const std::optional<std::string> places = phonePlaces(number)) {
        // Trimming turns an area code of three empty places into an empty text, so nothing is
        // drawn for it, and the number doesn't begin with blanks.
        text(areaX, y, std::string(qv::textscan::trimBlanks(places->substr(0, 3))));
        text(numberX, y, std::string(qv::textscan::trimBlanks(places->substr(3, 3) + " " + places->substr(6))));
    } else {
        // A text that can't be divided goes whole into the number column, and the area column
        // stays empty.
        text(numberX, y, number);
    }
}

void ClaimFormPrinter::PageBoxes::relatedToMark(long yesValue, int y) {
    // One field answers three questions. A value of 2 gives yes at row 700 and no at rows 600 and
    // 800; 0 gives no on all three rows; a value outside 0 to 3 leaves them unmarked.
    const long relatedTo = patient_.integer("RelatedTo");
    if (relatedTo == yesValue) text(1020, y, "X");
    else if (relatedTo >= 0 && relatedTo <= 3) text(1200, y, "X");
}

std::string ClaimFormPrinter::PageBoxes::swapped(const char* secondarySource, const char* otherSource) const {
    return patient_.text(secondary_ ? secondarySource : otherSource);
}

std::string ClaimFormPrinter::PageBoxes::swappedDate(const char* secondarySource, const char* otherSource) const {
    return dateText(patient_.date(secondary_ ? secondarySource : otherSource), pattern_);
}

// Sets the scales before the boxes are made, since they place their texts through sx_ and sy_. The
// y scale here keeps the fraction of the vertical shift. The result is the payer's
// ignore-rendering flag, which PrintClaim needs for its service lines.
int ClaimFormPrinter::PrintPatientData(ClaimCanvas& canvas, const ClaimFormData& data, bool patientMode) {
    sx_ = scaleX(canvas.dpiX());
    sy_ = scaleY(canvas.dpiY(), settings_.verticalShiftAdj);
    return PageBoxes(*this, canvas, data, patientMode).print();
}

// dollarsEntry is the first of three neighbouring layout entries: dollars, cents, and the single
// number. For 90 these are 90, 91 and 92; the totals start at 104, 107 and 110. All three are
// right-aligned, so the x of an entry is the right edge of its text.
void ClaimFormPrinter::printMoney(ClaimCanvas& canvas, const ClaimFormData& data, qv::Currency amount, int dollarsEntry,
                                  float sx, float sy, std::optional<int> rowY) {
    const MoneyTexts money = splitMoney(amount);
    auto at = [&](int entry, const std::string& value) {
        const LayoutEntry& e = layout_[static_cast<std::size_t>(entry)];
        // Service lines share their columns' x but lie on different rows, so they pass their own
        // y. The totals pass nullopt and take y from the layout.
        const DevicePoint point = FormToDevice(e.x, rowY ? *rowY : e.y, sx, sy);
        canvas.drawText(point.x, point.y, TextAlign::Right, value);
    };
    if (oneNumberMoney(data)) {
        // The single number has no decimal point: 125.50 prints as "12550".
        at(dollarsEntry + 2, money.dollars + qv::twoDigits(money.cents));
    } else {
        at(dollarsEntry, money.dollars);
        at(dollarsEntry + 1, qv::twoDigits(money.cents));
    }
}

// One page's service lines (box 24), summed for boxes 28 to 30.
class ClaimFormPrinter::ServiceLines {
public:
    // Reads the rendering provider's IDs, which fill a line's shaded part when it has none of its own.
    ServiceLines(ClaimFormPrinter& printer, ClaimCanvas& canvas, const ClaimFormData& data, int ignoreRendering);
    // Prints the page's lines (from 1); true when the claim's last line was among them.
    bool print(int page);
    // The page's five sums from its lines' charges, payments and insurance payments.
    ClaimPrintTotals pageTotals() const;

private:
    void readRenderingIds(int ignoreRendering);
    void printLine(const RecordValues& line, int rowY);
    void printDescription(const RecordValues& line, int shadedY);
    void printServiceDates(const RecordValues& line, int rowY);
    void printCharge(const RecordValues& line, int rowY);
    void printUnits(const RecordValues& line, int rowY);
    void printEpsdt(const RecordValues& line, int rowY);
    // The shaded part of 24I and 24J: the line's COB and reserved texts, else the rendering IDs.
    void printOtherIds(const RecordValues& line, int rowY);
    void text(int x, int y, std::string_view value, TextAlign align = TextAlign::Left);

    ClaimFormPrinter& printer_;
    ClaimCanvas& canvas_;
    const ClaimFormData& data_;
    const bool multiplyUnits_;
    // Blanks a zero charge in the service lines; printTotals reads the same option for its boxes.
    const bool blankAll_;
    // The right edge of a fractional unit count, built in as 1840. Whole counts and drug
    // quantities are centred 55 form units to its left.
    const int unitsX_;
    std::string servicePattern_;
    // This and the two IDs below stay empty when the claim has no rendering provider or the payer
    // ignores it, and the shaded part then prints nothing by default.
    std::string npi_;
    std::string qualifier_;
    std::string otherId_;
    // The sums cover the lines of one page, as a new object is made for each; the printer's
    // totals_ carries them across pages.
    qv::Currency charges_;
    qv::Currency paid_;
    qv::Currency insurance_;
};

ClaimFormPrinter::ServiceLines::ServiceLines(ClaimFormPrinter& printer, ClaimCanvas& canvas, const ClaimFormData& data,
                                             int ignoreRendering)
    : printer_(printer), canvas_(canvas), data_(data), multiplyUnits_(data.claim.integer("MultiplyUnits") != 0),
      blankAll_(data.patient.integer("bBlankAllZeroAmounts") != 0), unitsX_(printer.layout_[93].x) {
    const std::string datePattern = GetPrintDateFormat(data.patient.text("DateFormat"));
    const std::string serviceFormat = data.patient.text("ServiceDateFormat");
    // "Same" follows the form's own date format. Other values go through GetPrintDateFormat, so an
    // unknown or empty one gives "%m %d %y".
    servicePattern_ = serviceFormat == "Same" ? datePattern : GetPrintDateFormat(serviceFormat);
    readRenderingIds(ignoreRendering);
}

void ClaimFormPrinter::ServiceLines::readRenderingIds(int ignoreRendering) {
    const RecordValues& claim = data_.claim;
    const RecordValues& patient = data_.patient;
    const long renderingId = claim.integer("RenderingPhyFID");
    try {
        if (renderingId != 0) {
            ClaimFormLookups& lookups = printer_.lookups_;
            if (std::optional<RecordValues> rendering = lookups.physician(renderingId)) {
                npi_ = rendering->text("PhyNPI");
                // The IDs must belong to the payer being billed, so the choice is made by the same
                // flag as payerKey_ in PageBoxes.
                const long payerKey = claim.integer("bBillSecondary") != 0 ? patient.integer("SecondaryPayerFKey")
                                                                           : patient.integer("PrimaryPayerFKey");
                if (std::optional<RecordValues> other = lookups.otherId(renderingId, payerKey)) {
                    qualifier_ = other->text("PhyIDCodeType");
                    otherId_ = other->text("PhyIDNumber");
                }
            }
        }
    } catch (const qv::DbError& error) {
        ProgramBox("PrintClaim: Find Rendering Provider Name: " + error.description());
    }
    // Clearing comes last, after the reads and the error handling, so that nothing gathered on the
    // way is left over when the payer ignores the rendering provider.
    if (ignoreRendering != 0) npi_.clear(), qualifier_.clear(), otherId_.clear();
}

bool ClaimFormPrinter::ServiceLines::print(int page) {
    const int linesPerPage = printer_.settings_.linesPerPage();
    // Twelve lines a page start higher and stand closer.
    int rowY = linesPerPage == 12 ? 1750 : printer_.layout_[83].y;
    const int rowStep = linesPerPage == 12 ? 50 : 100;
    // Pages count from 1: with twelve lines a page, page 3 starts at index 24. A page number below
    // 1 is treated as page 1.
    std::size_t index = static_cast<std::size_t>(std::max(page - 1, 0)) * static_cast<std::size_t>(linesPerPage);
    for (int drawn = 0; index < data_.lines.size() && drawn < linesPerPage; ++index, ++drawn, rowY += rowStep) {
        printLine(data_.lines[index], rowY);
    }
    // Also true for a claim without lines and for a page past the end, so the totals are printed
    // in these cases too.
    return index >= data_.lines.size();
}

void ClaimFormPrinter::ServiceLines::printLine(const RecordValues& line, int rowY) {
    // A line has two heights: its own row, and the shaded part 50 form units above it, which takes
    // the description.
    printDescription(line, rowY - 50);
    printServiceDates(line, rowY);
    text(585, rowY, line.text("Place"), TextAlign::Center);
    text(665, rowY, line.text("EMG"), TextAlign::Center);
    text(730, rowY, line.text("CPT"));
    text(955, rowY, line.text("Modifier"));
    text(1380, rowY, line.text("Diagnosis"), TextAlign::Center);
    printCharge(line, rowY);
    printUnits(line, rowY);
    charges_ += multiplyUnits_ ? line.currency("UnitCharges") : line.currency("Charges");
    paid_ += line.currency("AmountPaid");
    insurance_ += line.currency("InsPay");
    printEpsdt(line, rowY);
    printOtherIds(line, rowY);
}

// An "N4" description splits into the drug code, its unit qualifier and its quantity.
void ClaimFormPrinter::ServiceLines::printDescription(const RecordValues& line, int shadedY) {
    const CStringTools description(line.text("LineItemDesc"));
    if (description.empty()) return;
    const int fields = description.GetFieldCount('*');
    // rfind with position 0 tests the beginning of the text alone. "N4123*ML*10" prints "N4123" at
    // 10, "ML" at 955 and "10" in the units column; without a star the description prints whole.
    if (fields >= 2 && description.rfind("N4", 0) == 0) {
        text(10, shadedY, description.GetField('*', 0));
        text(955, shadedY, description.GetField('*', 1));
        if (fields >= 3) text(unitsX_ - 55, shadedY, description.GetField('*', 2), TextAlign::Center);
    } else {
        text(10, shadedY, description);
    }
}

void ClaimFormPrinter::ServiceLines::printServiceDates(const RecordValues& line, int rowY) {
    const std::optional<qv::DateValue> from = line.date("FromDate");
    const std::optional<qv::DateValue> to = line.date("ToDate");
    // With a four-digit year, month, day and year are centred separately, each in its own column:
    // 30, 100 and 200 for the first date, 310, 380 and 480 for the second. Other patterns print as
    // one text centred at 130 or 400.
    if (servicePattern_ == "%m %d %Y") {
        const std::pair<std::optional<qv::DateValue>, int> dates[] = {{from, 30}, {to, 310}};
        for (const auto& [date, x] : dates) {
            if (!date) continue;
            text(x, rowY, FormatPrintDate(*date, "%m"), TextAlign::Center);
            text(x + 70, rowY, FormatPrintDate(*date, "%d"), TextAlign::Center);
            text(x + 170, rowY, FormatPrintDate(*date, "%Y"), TextAlign::Center);
        }
    } else {
        if (from) text(130, rowY, FormatPrintDate(*from, servicePattern_), TextAlign::Center);
        if (to) text(400, rowY, FormatPrintDate(*to, servicePattern_), TextAlign::Center);
    }
}

void ClaimFormPrinter::ServiceLines::printCharge(const RecordValues& line, int rowY) {
    qv::Currency charge;
    // A null charge leaves the amount at zero, so it is printed or blanked under the same option
    // as a stored zero.
    if (!line.isNull("Charges")) {
        charge = multiplyUnits_ && data_.patient.integer("Summarize") != 0 ? line.currency("UnitCharges")
                                                                          : line.currency("Charges");
    }
    if (!(splitMoney(charge).zero && blankAll_)) printer_.printMoney(canvas_, data_, charge, 90, printer_.sx_, printer_.sy_, rowY);
}

void ClaimFormPrinter::ServiceLines::printUnits(const RecordValues& line, int rowY) {
    const std::optional<double> days = line.number("Days");
    // A null count leaves the column blank, whereas a stored 0 prints "0".
    if (!days) return;
    const double units = printer_.multiplyUnitsOnPrint ? *days * printer_.settings_.multiplyPrintedUnitsFactor : *days;
    char buffer[64];
    if (std::floor(*days) == *days) {
        // The missing digits after the point in "%0.f" count as a precision of 0, so 3 prints "3"
        // without decimals.
        std::snprintf(buffer, sizeof buffer, "%0.f", units);
        text(unitsX_ - 55, rowY, buffer, TextAlign::Center);
    } else {
        // "%g" drops trailing zeros: 1.5 prints "1.5". The text ends at unitsX_, giving it room to
        // grow to the left.
        std::snprintf(buffer, sizeof buffer, "%g", units);
        text(unitsX_, rowY, buffer, TextAlign::Right);
    }
}

// A two-character EPSDT code puts all but its last character in the shaded part.
void ClaimFormPrinter::ServiceLines::printEpsdt(const RecordValues& line, int rowY) {
    const std::string epsdt = line.text("EPSDT");
    // "AVY" prints "AV" in the shaded part and "Y" on the row. The test also keeps substr from
    // being asked for size - 1 of an empty text.
    if (epsdt.size() >= 2) {
        text(1895, rowY, epsdt.substr(epsdt.size() - 1), TextAlign::Right);
        text(1895, rowY - 50, epsdt.substr(0, epsdt.size() - 1), TextAlign::Right);
    } else {
        text(1895, rowY, epsdt, TextAlign::Right);
    }
}

void ClaimFormPrinter::ServiceLines::printOtherIds(const RecordValues& line, int rowY) {
    const int shadedY = rowY - 50;
    const std::string cob = line.text("COB");
    const CStringTools reserved(line.text("Reserved"));
    // One text of the line's own is enough to hold back the rendering provider's qualifier, ID and
    // NPI together, so the two sources aren't mixed on a line.
    if (cob.empty() && reserved.empty()) {
        text(1925, shadedY, qualifier_);
        text(2005, shadedY, otherId_);
        text(2005, rowY, npi_);
        return;
    }
    if (!cob.empty()) text(1925, shadedY, cob);
    if (reserved.find('*') == std::string::npos) {
        // Alone, the reserved text takes the NPI's place on the row; beside a COB text it moves up
        // into the shaded part to follow it.
        text(2005, cob.empty() ? rowY : shadedY, reserved);
    } else {
        // A star gives both heights at once: "A1*B2" prints "A1" in the shaded part and "B2" on
        // the row.
        text(2005, shadedY, reserved.GetField('*', 0));
        text(2005, rowY, reserved.GetField('*', 1));
    }
}

ClaimPrintTotals ClaimFormPrinter::ServiceLines::pageTotals() const {
    // The values go in by position, so their order must match the members of ClaimPrintTotals. A
    // charge of 200 with 50 paid and 30 from insurance gives 200, 50, 150, 30 and 170.
    return {charges_, paid_, charges_ - paid_, insurance_, charges_ - insurance_};
}

void ClaimFormPrinter::ServiceLines::text(int x, int y, std::string_view value, TextAlign align) {
    printer_.text(canvas_, x, y, value, align);
}

void ClaimFormPrinter::PrintClaim(ClaimCanvas& canvas, const ClaimFormData& data, int page, int pageCount) {
    const int ignoreRendering = PrintPatientData(canvas, data, false);
    sx_ = scaleX(canvas.dpiX());
    // Must come after PrintPatientData, which sets the y scale of the boxes. This one cuts the
    // shift to whole units: at 600 dpi a shift of 5 gives 600 ÷ 300 = 2 here and 600 ÷ 300.5
    // there.
    sy_ = lineScaleY(canvas.dpiY(), settings_.verticalShiftAdj);
    // The sums build up in the printer from page to page, so a claim's pages must be printed in
    // order beginning with page 1, and once each. Starting elsewhere would carry over sums from
    // earlier printing.
    if (page == 1) totals_ = {};
    ServiceLines lines(*this, canvas, data, ignoreRendering);
    const bool lastPage = lines.print(page);
    printTotals(canvas, data, page, pageCount, lastPage, lines.pageTotals());
}

void ClaimFormPrinter::printTotals(ClaimCanvas& canvas, const ClaimFormData& data, int page, int pageCount,
                                   bool lastPage, ClaimPrintTotals pageSums) {
    const RecordValues& claim = data.claim;
    const RecordValues& patient = data.patient;
    ClaimPrintTotals shown = pageSums;
    // Added before the early return below, so that pages showing no totals still count towards the
    // last page's sums.
    totals_.totalCharge += shown.totalCharge;
    totals_.amountPaid += shown.amountPaid;
    totals_.balanceDue += shown.balanceDue;
    totals_.insurancePaid += shown.insurancePaid;
    totals_.chargeLessInsurance += shown.chargeLessInsurance;
    const bool totalLastPageOnly = claim.integer("TotalLastPageOnly") != 0;
    if (totalLastPageOnly && !lastPage) {
        // Stands where the totals would be, for example "PG 1/3 CONT ON NEXT PAGE".
        text(canvas, 1600, 2390, "PG " + std::to_string(page) + "/" + std::to_string(pageCount) + " CONT ON NEXT PAGE");
        return;
    }
    // The last page of a claim totalled once shows the claim's own sums.
    if (totalLastPageOnly) {
        shown.totalCharge = claim.optionalCurrency("TotalCharge").value_or(shown.totalCharge);
        shown.amountPaid = claim.optionalCurrency("AmountPaid").value_or(shown.amountPaid);
        shown.balanceDue = claim.optionalCurrency("BalanceDue").value_or(shown.balanceDue);
        // The insurance sums come from the lines of the pages printed so far, so they are complete
        // only when the earlier pages went through PrintClaim first.
        shown.insurancePaid = totals_.insurancePaid;
        shown.chargeLessInsurance = totals_.chargeLessInsurance;
    }
    const bool blankAll = patient.integer("bBlankAllZeroAmounts") != 0;
    if (!(splitMoney(shown.totalCharge).zero && blankAll)) printMoney(canvas, data, shown.totalCharge, 104, sx_, sy_, std::nullopt);
    if (claim.integer("SuppressAmtPaid") != 0) {
        // Both the full and the insurance-only pair are changed, so the choice below gives the
        // same result either way: a charge of 200 with 50 paid shows 0 paid and a balance of 200.
        // totals_ isn't touched.
        shown.amountPaid = shown.insurancePaid = qv::Currency();
        shown.balanceDue = shown.chargeLessInsurance = shown.totalCharge;
    }
    const bool insuranceOnly = claim.integer("bShowInsPaymentsOnly") != 0;
    const qv::Currency paid = insuranceOnly ? shown.insurancePaid : shown.amountPaid;
    const qv::Currency balance = insuranceOnly ? shown.chargeLessInsurance : shown.balanceDue;
    const bool paidZero = splitMoney(paid).zero;
    const bool balanceZero = splitMoney(balance).zero;
    const bool blank2930 = patient.integer("bBlankZeroAmounts2930") != 0;
    // A zero payment is blanked by either option; an amount other than zero is printed regardless
    // of them.
    if (!paidZero || (!blankAll && !blank2930)) printMoney(canvas, data, paid, 107, sx_, sy_, std::nullopt);
    // Under the option for boxes 29 and 30, the balance follows the payment: with a charge of 200
    // and nothing paid, both boxes stay blank though the balance is 200. A zero balance is blanked
    // by the general option, and bBlankBox30 blanks the box in every case.
    if ((!balanceZero || !blankAll) && (!paidZero || !blank2930) && patient.integer("bBlankBox30") == 0) {
        printMoney(canvas, data, balance, 110, sx_, sy_, std::nullopt);
    }
}

void ClaimFormPrinter::PrintPatientPage(ClaimCanvas& canvas, const ClaimFormData& data) {
    const RecordValues& patient = data.patient;
    PrintPatientData(canvas, data, true);
    sx_ = scaleX(canvas.dpiX());
    // The default values keep the y scale of the boxes, unlike the service lines of a claim.
    sy_ = scaleY(canvas.dpiY(), settings_.verticalShiftAdj);
    text(canvas, 5, 1800, "Default Values");
    // The defaults lie at a fixed height of 1800 in this method; changes to the layout table don't
    // move them.
    text(canvas, 560, 1800, patient.text("DefaultPlace"));
    text(canvas, 760, 1800, patient.text("DefaultProcedure"));
    text(canvas, 950, 1800, patient.text("DefaultModifier"));
    text(canvas, 1350, 1800, patient.text("DefaultDiagnosisCode"), TextAlign::Center);
    const bool oneNumber = oneNumberMoney(data);
    // Works like printMoney but takes its x positions from the call rather than the layout: one
    // for the single number, two for dollars and cents.
    auto money = [&](qv::Currency amount, int y, int oneX, int dollarsX, int centsX) {
        const MoneyTexts m = splitMoney(amount);
        if (oneNumber) {
            text(canvas, oneX, y, m.dollars + qv::twoDigits(m.cents), TextAlign::Right);
        } else {
            text(canvas, dollarsX, y, m.dollars, TextAlign::Right);
            text(canvas, centsX, y, qv::twoDigits(m.cents), TextAlign::Right);
        }
    };
    money(patient.currency("DefaultCharge"), 1800, 1680, 1620, 1730);
    // The default payment goes down to 2390, the built-in row of the totals, not beside the other
    // defaults.
    money(patient.currency("DefaultAmountPaid"), 2390, 2050, 1980, 2080);
    if (const std::optional<double> units = patient.number("DefaultfDays")) {
        char buffer[64];
        // A whole count prints without decimals and a fractional one with a single decimal, so 2
        // gives "2" and 1.5 gives "1.5".
        std::snprintf(buffer, sizeof buffer, std::floor(*units) == *units ? "%0.f" : "%0.1f", *units);
        text(canvas, 1770, 1800, buffer);
    }
    text(canvas, 1850, 1800, patient.text("DefaultEPSDT"));
    text(canvas, 665, 1800, patient.text("DefaultEMG"));
    text(canvas, 2030, 1800, patient.text("DefaultCOB"));
    text(canvas, 2100, 1800, patient.text("DefaultReserved"));
    text(canvas, 5, 1900, "This page shows the patient record.  If you want to print a claim, click on");
    text(canvas, 5, 2000, "the Charges tab then click the Print 1500 button.");
}
