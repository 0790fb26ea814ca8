// The 278 services review branch: the authorizations a payer sends back become the record tree
// of the 278 window (organization, requester, subscriber, service provider, certification, by
// the level each HL names) and one report section written from that tree.
#include "ediscope/engine/AnalysisRun.h"
#include "ediscope/engine/modMain.h"
#include "ediscope/model/ModelValues.h"
#include "ediscope/model/cls278.h"
#include "ediscope/model/cls278_2000A_Col.h"
#include "ediscope/model/cls278_2000B_Col.h"
#include "ediscope/model/cls278_2000C_Col.h"
#include "ediscope/model/cls278_2000E_Col.h"
#include "ediscope/model/cls278_2000F_Col.h"
#include "platform/types/Cp1252.h"
#include "platform/types/UserLocale.h"

#include <string>
#include <utility>
#include <vector>

namespace modAnalyze {

namespace {

// The one holder behind both Current278 functions, made at the first call and null until a tree is
// set. It returns a reference, so that the setter replaces the held pointer itself.
std::shared_ptr<cls278>& currentTree() {
    static std::shared_ptr<cls278> tree;
    return tree;
}

}  // namespace

// Returns a shared pointer by value: a caller that keeps it keeps that tree alive even after a
// later analysis has put its own in place.
std::shared_ptr<cls278> Current278() { return currentTree(); }
void Current278(std::shared_ptr<cls278> tree) { currentTree() = std::move(tree); }

namespace detail {

namespace {

using modMain::OutputLine;
using modUtilities::ElementArray;

// Two forms of the same date come in: `formatted` is what gets parsed, `element` is the file's own
// text, converted from Windows-1252 for the message. A text that does not parse throws and so ends
// the analysis; no zero date is put in its place.
qv::DateValue toDate(std::string_view formatted, std::string_view element, std::string_view what) {
    if (const std::optional<qv::DateValue> date = qv::locale::parseDate(formatted)) return *date;
    throw AnalysisError("Type mismatch: " + std::string(what) + " '" + qv::cp1252::toUtf8(element) + "' is not a date");
}

// Goes through the display form because that is what the parser reads: "20240131" becomes
// "01/31/2024" and then a date. The raw element is passed along so that an error quotes what the
// file holds.
qv::DateValue ccyymmdd(std::string_view element, std::string_view what) {
    return toDate(modUtilities::FormatCCYYMMDDDate(element), element, what);
}

// A date of the report: the short US date; a date no segment set is left empty.
std::string shownDate(const qv::DateValue& date) {
    return ediscope::model::isZeroDate(date) ? std::string() : qv::locale::formatShortDate(date);
}

// A code the list lacks gives an empty text rather than an error, so the report line is still
// written with the rest of its value.
std::string codeText(std::string_view code, std::string_view list) {
    return modUtilities::LookupCode(code, list).value_or(std::string());
}

// Builds the tree while the segments go by, then writes the report from it. An HL moves loop_ and
// adds a record to the tree; the segments after it fill that record until the next HL of a known
// level. Report comes after the last segment, because a record's values are spread over several
// segments.
class Authorization278 {
public:
    // componentSeparator: the interchange's, which splits the composite elements.
    Authorization278(std::shared_ptr<cls278> tree, char componentSeparator)
        : tree_(std::move(tree)), componentSeparator_(componentSeparator) {}

    // Routes a segment by the loop the latest HL opened, not by its identifier alone: an NM1 names
    // an organization, a requester, a subscriber or a provider depending on loop_. Before the
    // first HL loop_ is empty, so the segments of the header match no branch and are passed over.
    void Segment(const ElementArray& e) {
        const std::string_view id = e.Id();
        // Tested before the loops, since an HL ends the loop it is met in and must not be taken
        // for one of its segments.
        if (id == "HL") {
            Level(e);
        } else if (loop_ == "2000A") {
            Organization(e);
        } else if (loop_ == "2000B") {
            // The identifier is tested here because Requester does not look at it: another segment
            // of the loop would otherwise be stored as if it were the requester's name. The other
            // handlers test it themselves.
            if (id == "NM1") Requester(e);
        } else if (loop_ == "2000C") {
            Subscriber(e);
        } else if (loop_ == "2000E") {
            ServiceProvider(e);
        } else if (loop_ == "2000F") {
            Certification(e);
        }
    }

    // Walks the tree from the organizations down, one nested loop a level. A record with no
    // children writes its own section and nothing below it, and an empty tree writes nothing at
    // all.
    void Report(ediscope::ReportFile& report) const {
        for (const auto& organization : *tree_->cls278_2000A_Col()) {
            heading(report, "Utilization Management Organization");
            for (const auto& requester : *organization->cls278_2000B_Col()) {
                heading(report, "Requester Name");
                for (const auto& subscriber : *requester->cls278_2000C_Col()) {
                    heading(report, "Child Info: Subscriber Info");
                    OutputLine(report, "Child ID: ", subscriber->NM109_SubscriberIdentificationCode(), 1);
                    OutputLine(report, "Last Name: ", subscriber->NM103_SubscriberLastName(), 1);
                    OutputLine(report, "First Name: ", subscriber->NM104_SubscriberNameFirst(), 1);
                    OutputLine(report, "DOB: ", shownDate(subscriber->DMG02_SubscriberBirthDate()), 1);
                    OutputLine(report, "Gender: ", subscriber->DMG03_SubscriberGenderCode(), 1);
                    OutputLine(report, "Medicaid RID Number: Unknown Field", 1);
                    OutputLine(report, "IDC9: Unknown Field", 1);
                    OutputLine(report, "FirstOfPrimary: Unknown Field", 1);
                    for (const auto& provider : *subscriber->cls278_2000E_Col()) {
                        ProviderSection(report, *provider);
                    }
                }
            }
        }
    }

private:
    static void heading(ediscope::ReportFile& report, std::string_view title) {
        OutputLine(report, "", 1);
        OutputLine(report, title, 1);
        OutputLine(report, kSeparatorLine, 1);
    }

    // One provider and the certifications under it. A provider with several certifications gets
    // one "Authorizations" section for each, all below the single provider heading.
    static void ProviderSection(ediscope::ReportFile& report, cls278_2010E_ServProvInfo& provider) {
        heading(report, "Child Info: Service Provider Name");
        OutputLine(report, "Coordinator: ",
                   provider.NM104_ServiceProviderNameFirst() + " " + provider.NM103_ServiceProviderNameLast(), 1);
        OutputLine(report, "Coordinator EDI: ", provider.NM109_ServiceProviderIdentificationCode(), 1);
        OutputLine(report, "Site Phone: Unknown Field", 1);
        for (const auto& certification : *provider.cls278_2000F_Col()) {
            const cls278_2000F_CertInfo& c = *certification;
            heading(report, "Authorizations: Health Care Services Review");
            OutputLine(report, "EI Sequence Number: Unknown Field", 1);
            OutputLine(report, "Local Code: Unknown Field", 1);
            OutputLine(report, "ICD9: ", c.HI01_2_ProcedureCode(), 1);
            OutputLine(report, "Auth Number: ", c.HCR02_CertificationNumber(), 1);
            OutputLine(report, "Start Date: ", shownDate(c.DTP03_DateStart()), 1);
            OutputLine(report, "End Date: ", shownDate(c.DTP03_DateEnd()), 1);
            OutputLine(report, "Amount: ", c.HI01_5_ProcedureMonetaryAmount(), 1);
            OutputLine(report, "Quantity: ", c.HI01_6_Quantity(), 1);
            // The quantity stays as the file gave it and the qualifier is turned into words. An
            // HSD02 of "3" whose qualifier is not in the list gives "3 ", the number with nothing
            // after the space.
            OutputLine(report, "Intensity: ", c.HSD02_Quantity() + " " + codeText(c.HSD01_QuantityQualifier(), "673"), 1);
            OutputLine(report, "Time Period: ",
                       c.HSD06_NumberOfPeriods() + " " + codeText(c.HSD05_TimePeriodQualifier(), "615"), 1);
            OutputLine(report, "Delivery Pattern: ", codeText(c.HSD07_DeliveryPattern(), "678"), 1);
            OutputLine(report, "Delivery Pattern Time Code: ", codeText(c.HSD08_DeliveryPatternTimeCode(), "679"), 1);
        }
    }

    // A new record is attached to the latest record of the level above, whatever HL02 says.
    void Level(const ElementArray& e) {
        // HL03 names the level. For the levels 20, 21, 22, 19, SS, SS in that order the tree gets
        // one organization, requester, subscriber and provider, with both certifications under
        // that one provider.
        const std::string_view level = e.At(3);
        if (level == "23") {
            // A dependent's loop is not a level of the tree: its values go to the subscriber.
            dependent_ = true;
            // Leaves loop_ and subscriber_ as they were. After a 22 the loop is still "2000C", so
            // the dependent's NM1 and DMG go to Subscriber, which then keeps the subscriber's
            // value for each element they lack.
            return;
        }
        // Level 20 is the top of the tree and needs no parent. The four levels below it ask
        // parent() for the record they hang on.
        if (level == "20") {
            loop_ = "2000A";
            organization_ = tree_->cls278_2000A_Col()->Add();
        } else if (level == "21") {
            loop_ = "2000B";
            requester_ = parent(organization_, "21", "20")->cls278_2000B_Col()->Add();
        } else if (level == "22") {
            loop_ = "2000C";
            subscriber_ = parent(requester_, "22", "21")->cls278_2000C_Col()->Add();
        } else if (level == "19") {
            loop_ = "2000E";
            provider_ = parent(subscriber_, "19", "22")->cls278_2000E_Col()->Add();
        } else if (level == "SS") {
            loop_ = "2000F";
            certification_ = parent(provider_, "SS", "19")->cls278_2000F_Col()->Add();
        } else {
            // A level outside the tree adds no record and changes neither loop_ nor dependent_.
            return;
        }
        // A new record of a known level ends a dependent's loop. Without this, the elements
        // missing from the next subscriber's segments would be skipped instead of stored as empty.
        dependent_ = false;
    }

    template <class Record>
    static const std::shared_ptr<Record>& parent(const std::shared_ptr<Record>& record, std::string_view level,
                                                 std::string_view parentLevel) {
        // The pointer is null until an HL of the parent level has been read. A file that starts
        // with level 22, for example, stops here with a message naming both levels, before the
        // null pointer could be used.
        if (!record) {
            throw AnalysisError("Object variable not set: the HL level " + std::string(level) +
                                " comes before any HL of its parent level " + std::string(parentLevel));
        }
        return record;
    }

    // Segment calls this in loop "2000A" alone, and Level enters that loop as it sets
    // organization_, so the pointer is not null here. The same pairing of loop_ and pointer holds
    // for the handlers of the other levels.
    void Organization(const ElementArray& e) {
        cls278_2010A_UtilMngInfo& r = *organization_;
        if (e.Id() == "NM1") {
            r.NM101_EntityIdentifierCode(text(e, 1));
            r.NM102_EntityTypeQualifier(text(e, 2));
            r.NM103_OrganizationName(text(e, 3));
            r.NM108_IdentificationCodeQualifier(text(e, 8));
            r.NM109_IdentificationCode(text(e, 9));
        } else if (e.Id() == "PER") {
            r.PER01_ContactFunctionCode(text(e, 1));
            r.PER02_UMOContactName(text(e, 2));
            r.PER03_CommunicationNumberQualifier(text(e, 3));
            r.PER04_CommunicationNumber(text(e, 4));
        }
    }

    // Takes for granted that the segment is an NM1, which Segment has checked. NM106 has no field
    // in the record, hence the step from element 5 to 7.
    void Requester(const ElementArray& e) {
        cls278_2010B_RequesterName& r = *requester_;
        r.NM101_EntityIdentifierCode(text(e, 1));
        r.NM102_EntityTypeQualifier(text(e, 2));
        r.NM103_ProviderLastName(text(e, 3));
        r.NM104_ProviderFirstName(text(e, 4));
        r.NM105_ProviderMiddleName(text(e, 5));
        r.NM107_ProviderSuffix(text(e, 7));
        r.NM108_IdentificationQualifierCode(text(e, 8));
        r.NM109_IdentificationNumber(text(e, 9));
    }

    // In a dependent's loop a value the segment does not carry keeps the subscriber's: the
    // import finds the patient by the subscriber's ID, which a dependent's NM1 rarely repeats.
    template <class Setter>
    void subscriberValue(const ElementArray& e, std::size_t index, Setter set) const {
        // The skip applies in a dependent's loop alone. In the subscriber's own loop an element
        // that is not carried is stored as the empty text.
        if (dependent_ && !e.Has(index)) return;
        set(text(e, index));
    }

    // Serves the subscriber and a dependent alike, both writing into the same record. With a
    // subscriber's NM1 that carries an ID and a dependent's NM1 that does not, the record ends
    // with the dependent's name and the subscriber's ID.
    void Subscriber(const ElementArray& e) {
        cls278_2010C_SubInfo& r = *subscriber_;
        const std::string_view id = e.Id();
        if (id == "NM1") {
            subscriberValue(e, 1, [&](std::string v) { r.NM101_EntityIdentifierCode(std::move(v)); });
            subscriberValue(e, 2, [&](std::string v) { r.NM102_EntityTypeQualifier(std::move(v)); });
            subscriberValue(e, 3, [&](std::string v) { r.NM103_SubscriberLastName(std::move(v)); });
            subscriberValue(e, 4, [&](std::string v) { r.NM104_SubscriberNameFirst(std::move(v)); });
            subscriberValue(e, 5, [&](std::string v) { r.NM105_SubscriberNameMiddle(std::move(v)); });
            subscriberValue(e, 8, [&](std::string v) { r.NM108_SubscriberIdentificationCodeQualifier(std::move(v)); });
            subscriberValue(e, 9, [&](std::string v) { r.NM109_SubscriberIdentificationCode(std::move(v)); });
        } else if (id == "DMG") {
            subscriberValue(e, 1, [&](std::string v) { r.DMG01_DateTimePeriodFormatQualifier(std::move(v)); });
            // Written out rather than passed through subscriberValue because the field is a date,
            // not a text. Outside a dependent's loop DMG02 is parsed even when the segment does
            // not carry it, and a text that is no date ends the analysis.
            if (!dependent_ || e.Has(2)) r.DMG02_SubscriberBirthDate(ccyymmdd(e.Get(2), "the birth date (DMG02)"));
            subscriberValue(e, 3, [&](std::string v) { r.DMG03_SubscriberGenderCode(std::move(v)); });
        } else if (id == "HI") {
            // A dependent's HI without a first element keeps the diagnosis the subscriber's own HI
            // gave.
            if (dependent_ && !e.Has(1)) return;
            // HI01 is a composite: with ":" as the separator "BK:78900" gives the list qualifier
            // "BK" and the code "78900". A part that is not there is stored as empty.
            const std::vector<std::string> parts = components(e, 1);
            r.HI01_1_CodeListQualifierList(component(parts, 0));
            r.HI01_2_PrincipleDiagnosisCode(component(parts, 1));
        }
    }

    // N3 and N4 fill the address beside the name from NM1. Each segment sets its own fields, so
    // they can come in any order after the HL.
    void ServiceProvider(const ElementArray& e) {
        cls278_2010E_ServProvInfo& r = *provider_;
        const std::string_view id = e.Id();
        if (id == "NM1") {
            r.NM101_EntityIdentifierCode(text(e, 1));
            r.NM102_EntityTypeQualifier(text(e, 2));
            r.NM103_ServiceProviderNameLast(text(e, 3));
            r.NM104_ServiceProviderNameFirst(text(e, 4));
            r.NM105_ServiceProviderNameMiddle(text(e, 5));
            r.NM108_ServiceProviderIdentificationCodeQualifier(text(e, 8));
            r.NM109_ServiceProviderIdentificationCode(text(e, 9));
        } else if (id == "N3") {
            r.N301_ServiceProviderAddressLine1(text(e, 1));
        } else if (id == "N4") {
            r.N401_CityName(text(e, 1));
            r.N402_StateName(text(e, 2));
            r.N403_ZipCode(text(e, 3));
        }
    }

    // HI and DTP have methods of their own because both can set the service period; the other
    // segments are plain copies into the record.
    void Certification(const ElementArray& e) {
        cls278_2000F_CertInfo& r = *certification_;
        const std::string_view id = e.Id();
        if (id == "HI") {
            ProcedureCode(e, r);
        } else if (id == "UM") {
            r.UM01_RequestCategory(text(e, 1));
            r.UM02_CertificationType(text(e, 2));
            // UM04 is a composite of which the first two parts are kept; a missing one becomes the
            // empty text.
            const std::vector<std::string> parts = components(e, 4);
            r.UM04_1_FacilityCodeValue(component(parts, 0));
            r.UM04_2_FacilityCodeQualifier(component(parts, 1));
        } else if (id == "HCR") {
            r.HCR01_ActionCode(text(e, 1));
            r.HCR02_CertificationNumber(text(e, 2));
        } else if (id == "DTP") {
            ServiceDates(e, r);
        } else if (id == "HSD") {
            r.HSD01_QuantityQualifier(text(e, 1));
            r.HSD02_Quantity(text(e, 2));
            r.HSD03_UnitOfBasisForMeasurementCode(text(e, 3));
            r.HSD04_SampleSelectionModulus(text(e, 4));
            r.HSD05_TimePeriodQualifier(text(e, 5));
            r.HSD06_NumberOfPeriods(text(e, 6));
            r.HSD07_DeliveryPattern(text(e, 7));
            r.HSD08_DeliveryPatternTimeCode(text(e, 8));
        } else if (id == "MSG") {
            r.MSG_Message(text(e, 1));
        }
    }

    // Stores a component if the composite carries it and leaves the other fields alone, except the
    // quantity. With ":" as the separator "BO:97110:RD8:20240101-20240131:100:12" gives the code
    // 97110, a period from 01/01/2024 to 01/31/2024, the amount 100 and the quantity 12.
    void ProcedureCode(const ElementArray& e, cls278_2000F_CertInfo& r) const {
        const std::vector<std::string> parts = components(e, 1);
        const std::size_t n = parts.size();
        if (n >= 1) r.HI01_1_CodeListQualifierCode(parts[0]);
        if (n >= 2) r.HI01_2_ProcedureCode(parts[1]);
        if (n >= 3) r.HI01_3_DateTimePeriodFormatQualifier(parts[2]);
        if (n >= 4) {
            // The format is read back from the record, where the line for the third component has
            // just put it: four components imply three, so it is this segment's own. "RD8" marks a
            // range; any other format is read as one date.
            const auto [start, end] =
                ServicePeriod(r, r.HI01_3_DateTimePeriodFormatQualifier() == "RD8", parts[3], "HI01-4");
            r.HI01_4_DateTimePeriodStart(start);
            r.HI01_4_DateTimePeriodEnd(end);
        }
        if (n >= 5) r.HI01_5_ProcedureMonetaryAmount(parts[4]);
        // A composite with fewer than six components stands for one unit: the quantity is set to
        // "1" rather than left empty.
        r.HI01_6_Quantity(n >= 6 ? parts[5] : std::string("1"));
        if (n >= 7) r.HI01_7_VersionIdentifier(parts[6]);
    }

    // The qualifier decides where DTP03 goes: "472" is the service period, "036" the expiration
    // date. For any other qualifier just DTP01 is recorded and the date is not parsed, so a date
    // there cannot end the analysis.
    static void ServiceDates(const ElementArray& e, cls278_2000F_CertInfo& r) {
        const std::string qualifier = text(e, 1);
        r.DTP01_DateTimeQualifier(qualifier);
        const std::string_view dates = e.Get(3);
        if (qualifier == "472") {
            r.DTP02_DateTimePeriodFormatQualifier(text(e, 2));
            // The returned texts are not needed here: the call is made for the two dates it sets.
            // HI01-4 sets the same two, so of an HI and a DTP*472 in one loop the later segment
            // decides the period.
            ServicePeriod(r, r.DTP02_DateTimePeriodFormatQualifier() == "RD8", dates, "DTP03");
        } else if (qualifier == "036") {
            r.DTP_03_ExpirationDate(ccyymmdd(dates, "the expiration date (DTP03)"));
        }
    }

    // The period the certification covers, from an RD8 range or one CCYYMMDD date that is both
    // ends; returns the two ends as formatted dates.
    static std::pair<std::string, std::string> ServicePeriod(cls278_2000F_CertInfo& r, bool range,
                                                             std::string_view dates, std::string_view element) {
        // A range is split into its two ends, and each is parsed on its own. Either one failing
        // throws with the whole range quoted, and with the element's name, since the same code
        // serves HI01-4 and DTP03.
        if (range) {
            const std::string what = "the service dates (" + std::string(element) + ")";
            std::string start = modUtilities::FormatCCYYMMDDDateRange(dates, 1);
            std::string end = modUtilities::FormatCCYYMMDDDateRange(dates, 2);
            r.DTP03_DateStart(toDate(start, dates, what));
            r.DTP03_DateEnd(toDate(end, dates, what));
            return {std::move(start), std::move(end)};
        }
        std::string date = modUtilities::FormatCCYYMMDDDate(dates);
        const qv::DateValue value = toDate(date, dates, "the service date (" + std::string(element) + ")");
        r.DTP03_DateStart(value);
        r.DTP03_DateEnd(value);
        // One date is both ends: "20240105" gives start and end 01/05/2024, so the report and the
        // import find both filled either way.
        return {date, date};
    }

    static std::string text(const ElementArray& e, std::size_t index) { return std::string(e.Get(index)); }

    // The components the composite element carries.
    std::vector<std::string> components(const ElementArray& e, std::size_t index) const {
        std::vector<std::string> parts;
        // GetComponentArray fills `parts` and returns how many components there are; the resize
        // makes the vector's size that count. ProcedureCode relies on it, as it decides by the
        // size which fields to set.
        parts.resize(modUtilities::GetComponentArray(text(e, index), componentSeparator_, parts));
        return parts;
    }
    // Lets the callers ask for a part by position without checking the count first: a position
    // past the end gives the empty text.
    static std::string component(const std::vector<std::string>& parts, std::size_t at) {
        return at < parts.size() ? parts[at] : std::string();
    }

    std::shared_ptr<cls278> tree_;
    // Fixed when the object is made, which is why Run278 makes it from the run's state after the
    // interchange has named its separators.
    char componentSeparator_;
    // The loop of the latest HL with a known level, by its X12 name; empty until there is one.
    std::string loop_;
    bool dependent_ = false;
    // The latest record of each level, shared with the tree. They are where the next child is
    // attached and where the segments of the current loop go; null until the first HL of that
    // level.
    std::shared_ptr<cls278_2010A_UtilMngInfo> organization_;
    std::shared_ptr<cls278_2010B_RequesterName> requester_;
    std::shared_ptr<cls278_2010C_SubInfo> subscriber_;
    std::shared_ptr<cls278_2010E_ServProvInfo> provider_;
    std::shared_ptr<cls278_2000F_CertInfo> certification_;
};

}  // namespace

// The order matters: the new tree becomes the current one before the reading starts, and the
// report is written after it ends. If a segment throws on the way, the window's tree is the part
// read so far and no section is written to the report.
void Run278(AnalysisRun& run, modUtilities::SegmentReader& reader, std::string_view firstSegment) {
    // The 278 window imports the authorizations into the billing database; the report is
    // written whether or not that database can be reached (StagingForRun says why not).
    ProgramOptions().SaveResultsToDatabase = true;
    // The returned staging is not used: this analysis writes nothing to the database itself. The
    // call is made for what it does to the run's state and for telling the user when the database
    // cannot be reached.
    StagingForRun(run.state);
    AnalyzedFilePath(run.inputPath);
    run.result = "278";
    auto tree = std::make_shared<cls278>();
    Current278(tree);
    Authorization278 authorization(tree, run.state.ComponentSeparator);
    ReadToEnd(run, reader, firstSegment, [&](const ElementArray& e) { authorization.Segment(e); });
    authorization.Report(run.report);
}

}  // namespace detail

}  // namespace modAnalyze
