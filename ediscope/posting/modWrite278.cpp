// The authorization import: the certifications of the latest 278 analysis into the billing
// database's authorization table, each tied to its patient (by insured ID) and rendering
// physician (by primary ID); a certification stored before is overwritten, not added again.
#include "ediscope/posting/modWriteToDB.h"

#include "ediscope/engine/AppVersion.h"
#include "ediscope/engine/modAnalyze.h"
#include "ediscope/engine/modUtilities.h"
#include "ediscope/model/ModelValues.h"
#include "ediscope/model/cls278.h"
#include "ediscope/model/cls278_2000A_Col.h"
#include "ediscope/model/cls278_2000B_Col.h"
#include "ediscope/model/cls278_2000C_Col.h"
#include "ediscope/model/cls278_2000E_Col.h"
#include "ediscope/model/cls278_2000F_Col.h"
#include "ediscope/posting/clsADOMultiFind.h"
#include "platform/db/DbError.h"
#include "platform/messages/MessageService.h"
#include "platform/types/PersonDisplayName.h"

#include <optional>
#include <stdexcept>

namespace modWriteToDB {

namespace {

// Pairs the columns of the authorization table with members that hold the current record's values.
// The slot numbers of the arrays matter only inside this constructor, because fill writes by
// column name. A new column therefore needs its own bind here, a free slot in the array of its
// type, and a write in fill.
class AuthorizationSet : public RecordsetBase {
public:
    explicit AuthorizationSet(qv::Database* database)
        : RecordsetBase(database, "278_2000F_ServiceLevel", RecordsetType::Dynaset) {
        bind("278_2000F_ID", id);
        bind("PatientFID", patient);
        bind("278_2000C_NM109_SubscriberIdentificationCode", text[0]);
        bind("278_UM04_1_FacilityCodeValue", text[1]);
        bind("278_HCR02_CertificationNumber", text[2]);
        bind("278_DTP03_DateStart", dates[0]);
        bind("278_DTP03_DateEnd", dates[1]);
        bind("278_HI01_2_ProcedureCode", text[3]);
        bind("278_HI01_6_Quantity", numbers[0]);
        bind("278_HSD01_QuantityQualifier", text[4]);
        bind("278_HSD02_Quantity", numbers[1]);
        bind("278_HSD03_UnitOfBasisForMeasurementCode", text[5]);
        bind("278_HSD04_SampleSelectionModulus", numbers[2]);
        bind("278_2010E_NM1_ServiceProviderName", text[6]);
        bind("278ProductCode", text[7]);
        bind("RenderingPhyFID", physician);
        bind("278_2010E_NM109_ServiceProviderID", text[8]);
        bind("278_2010C_NM103_PatientLastName", text[9]);
        bind("278_2010C_NM103_PatientFirstName", text[10]);
        bind("278_2010C_DMG02_PatientDOB", dates[2]);
        bind("278_2010C_DMG03_PatientGender", text[11]);
        bind("278_2000F_MSG_Message", text[12]);
    }
    std::int32_t id = 0;
    std::int32_t patient = 0;
    std::int32_t physician = 0;
    std::string text[13];
    std::optional<qv::DateValue> dates[3];
    double numbers[3] = {0, 0, 0};
};

// Carries just the two columns the import needs: the insured ID it searches by and the key it
// stores as PatientFID. After a successful FindFirst, id is that of the patient found.
class PatientSet : public RecordsetBase {
public:
    explicit PatientSet(qv::Database* database) : RecordsetBase(database, "Patient Table", RecordsetType::Dynaset) {
        bind("PatientID", id);
        bind("InsuredIDNo", insuredId);
    }
    std::int32_t id = 0;
    std::string insuredId;
};

// The same pairing for physicians: searched by primary ID, with the key stored as RenderingPhyFID.
class PhysicianSet : public RecordsetBase {
public:
    explicit PhysicianSet(qv::Database* database)
        : RecordsetBase(database, "Physician Library Table", RecordsetType::Dynaset) {
        bind("PhyRecID", id);
        bind("PhyPrimaryIDCode", primaryId);
    }
    std::int32_t id = 0;
    std::string primaryId;
};

// A text value as the column takes it: null when empty.
void setText(RecordsetBase& set, std::string_view column, const std::string& value) {
    // Storing null for an empty text is why the search in Write278Records wraps its columns in
    // COALESCE: a plain comparison with null would not match, and the same certification would be
    // added again at the next import.
    if (value.empty()) set.SetFieldNull(column);
    else set.SetFieldValue(column, value);
}

// A date is never null: one no segment set is stored as the zero date.
void setDate(RecordsetBase& set, std::string_view column, const qv::DateValue& value) {
    set.SetFieldValue(column, value);
}

// Where the lookup yields nothing the result is empty, which setText then stores as null; the raw
// code is not kept in its place.
std::string codeText(const std::string& code, std::string_view list) {
    return modUtilities::LookupCode(code, list).value_or(std::string());
}

// Asked for each certification without a patient, so a subscriber with three of them can bring up
// the question three times. Yes skips that certification alone; any other answer ends the import.
bool continueWithout(const std::string& insuredId) {
    qv::Message question;
    question.text = "Could not find a patient with a Insured ID of '" + insuredId +
                    "'\r\n\r\nThe authorization record will not be added.\r\n\r\nDo you want to continue importing the "
                    "authorizations in the rest of the file?";
    question.buttons = qv::MessageButtons::YesNo;
    question.icon = qv::MessageIcon::Warning;
    return qv::messages().show(question) == qv::MessageAnswer::Yes;
}

// Fills the record the caller has put into Edit or AddNew; the caller's Update stores it. An
// overwritten record keeps its old value in any column not written here, so defaults are written
// too. Some columns are written twice, the later value counting: the product code block must stay
// below the first writes of end date and quantity.
void fill(AuthorizationSet& auths, std::int32_t patientId, const cls278_2010C_SubInfo& subscriber,
          const cls278_2010E_ServProvInfo& provider, const cls278_2000F_CertInfo& c, PhysicianSet* physicians) {
    auths.SetFieldValue("PatientFID", patientId);
    setText(auths, "278_2000C_NM109_SubscriberIdentificationCode", subscriber.NM109_SubscriberIdentificationCode());
    setText(auths, "278_UM04_1_FacilityCodeValue", c.UM04_1_FacilityCodeValue());
    setText(auths, "278_HCR02_CertificationNumber", c.HCR02_CertificationNumber());
    setDate(auths, "278_DTP03_DateStart", c.DTP03_DateStart());
    setDate(auths, "278_DTP03_DateEnd", c.DTP03_DateEnd());
    setText(auths, "278_HI01_2_ProcedureCode", c.HI01_2_ProcedureCode());
    setText(auths, "278_HI01_6_Quantity", c.HI01_6_Quantity());
    setText(auths, "278_HSD01_QuantityQualifier", codeText(c.HSD01_QuantityQualifier(), "673"));
    setText(auths, "278_HSD02_Quantity", c.HSD02_Quantity());
    setText(auths, "278_HSD03_UnitOfBasisForMeasurementCode", codeText(c.HSD03_UnitOfBasisForMeasurementCode(), "355"));
    setText(auths, "278_HSD04_SampleSelectionModulus", c.HSD04_SampleSelectionModulus());
    auths.SetFieldValue("278_2010E_NM1_ServiceProviderName",
                        qv::DisplayPersonName(provider.NM103_ServiceProviderNameLast(),
                                              provider.NM104_ServiceProviderNameFirst()));

    // The link is cleared first, so that an overwritten record does not keep an earlier physician
    // when this provider has no ID, the ID matches nobody, or the database has no physician table.
    auths.SetFieldValue("RenderingPhyFID", std::int32_t{0});
    const std::string& providerId = provider.NM109_ServiceProviderIdentificationCode();
    if (!providerId.empty() && physicians != nullptr && physicians->FindFirst("[PhyPrimaryIDCode] = ?1", {providerId})) {
        auths.SetFieldValue("RenderingPhyFID", physicians->id);
    }

    // The payer's product code rides in the message; a cancellation ("3") ends the service early
    // or cancels it outright.
    const std::string& message = c.MSG_Message();
    // The search is case-sensitive and takes the first occurrence in the message.
    const std::size_t code = message.find("eicode=");
    if (code == std::string::npos) {
        // Without a payer's code the procedure code serves as product code, whatever the
        // certification type; a cancellation is therefore recognized only where the message
        // carries the marker.
        setText(auths, "278ProductCode", c.HI01_2_ProcedureCode());
    } else if (c.UM02_CertificationType() != "3") {
        // Skips the seven characters of the marker and takes at most five after it: "eicode=AB123
        // approved" gives "EI=AB123". With fewer left, substr returns what there is, so a marker
        // ending the message gives "EI=".
        auths.SetFieldValue("278ProductCode", "EI=" + message.substr(code + 7, 5));
    } else if (!ediscope::model::isZeroDate(c.DTP_03_ExpirationDate()) &&
               c.DTP_03_ExpirationDate() != c.DTP03_DateStart()) {
        // The service began and ends early: the expiration date replaces the end date written
        // above. The product code is not touched in this case, so an overwritten record keeps the
        // one it had.
        setDate(auths, "278_DTP03_DateEnd", c.DTP_03_ExpirationDate());
    } else {
        // Reached when the cancellation has no expiration date or one equal to the start date, so
        // no day of service remains. The quantity written above is replaced by zero.
        auths.SetFieldValue("278ProductCode", std::string("Canceled"));
        auths.SetFieldValue("278_HI01_6_Quantity", std::string("0"));
    }

    setText(auths, "278_2010E_NM109_ServiceProviderID", providerId);
    setText(auths, "278_2010C_NM103_PatientLastName", subscriber.NM103_SubscriberLastName());
    setText(auths, "278_2010C_NM103_PatientFirstName", subscriber.NM104_SubscriberNameFirst());
    setDate(auths, "278_2010C_DMG02_PatientDOB", subscriber.DMG02_SubscriberBirthDate());
    setText(auths, "278_2010C_DMG03_PatientGender", subscriber.DMG03_SubscriberGenderCode());
    setText(auths, "278_2000F_MSG_Message", message);
}

}  // namespace

// True also covers having nothing to import: no 278 analysis, or no authorization or patient
// table. False means no connection, an import the user stopped, or an error already shown; records
// updated before the stop are not undone here.
bool Write278Records() {
    try {
        // The analysis may have run without the database (a refused password, a question
        // cancelled): the import asks again rather than fail on a connection never made.
        if ((!gDBConnection() || !gDBConnection()->isOpen()) && !ConnectToDB(false)) {
            // ConnectToDB leaves its reason in gDatabaseProblem whenever it returns false.
            qv::messages().inform(gDatabaseProblem(), ediscope::ProgramVersionTitle(), qv::MessageIcon::Error);
            return false;
        }
        qv::Database& db = *gDBConnection();
        // The shared pointer keeps the analysis alive through the loops, even while a question is
        // on screen.
        const std::shared_ptr<cls278> tree = modAnalyze::Current278();
        if (!tree || !IsObjectATable(db, "278_2000F_ServiceLevel") || !IsObjectATable(db, "Patient Table")) return true;

        AuthorizationSet auths(&db);
        auths.Open(RecordsetType::Dynaset);
        PatientSet patients(&db);
        patients.Open(RecordsetType::Dynaset, RecordsetBase::ReadOnly);
        // Stays empty when the database has no physician table; the import then goes on without
        // physician links.
        std::optional<PhysicianSet> physicians;
        if (IsObjectATable(db, "Physician Library Table")) {
            physicians.emplace(&db);
            physicians->Open(RecordsetType::Dynaset, RecordsetBase::ReadOnly);
        }

        clsADOMultiFind finder;
        finder.RecordSource(auths);
        finder.Connect(db);
        // The condition passed to FindFirst below completes this statement, which selects the key
        // column named to PrimaryKey.
        finder.SQLPrefix("SELECT \"278_2000F_ID\" FROM \"278_2000F_ServiceLevel\" WHERE");
        finder.PrimaryKey("278_2000F_ID", 1);

        // One record comes from each innermost certification, with its subscriber's and provider's
        // values repeated in it. A level without entries adds nothing.
        for (const auto& organization : *tree->cls278_2000A_Col()) {
            for (const auto& requester : *organization->cls278_2000B_Col()) {
                for (const auto& subscriber : *requester->cls278_2000C_Col()) {
                    for (const auto& provider : *subscriber->cls278_2000E_Col()) {
                        for (const auto& certification : *provider->cls278_2000F_Col()) {
                            // An empty insured ID names no patient: it is not matched to the
                            // first patient whose ID happens to be empty.
                            const std::string& insuredId = subscriber->NM109_SubscriberIdentificationCode();
                            const bool found =
                                !insuredId.empty() && patients.FindFirst("[InsuredIDNo] = ?1", {insuredId});
                            if (!found) {
                                if (!continueWithout(insuredId)) return false;
                                continue;
                            }
                            const std::int32_t patientId = patients.id;
                            // A set without records has no first one to move to, hence the test.
                            if (!auths.IsBOF()) auths.MoveFirst();
                            // A code the file left out matches one stored as null.
                            const bool stored = finder.FindFirst(
                                "PatientFID = ?1 AND COALESCE(\"278_HI01_2_ProcedureCode\", '') = COALESCE(?2, '') "
                                "AND COALESCE(\"278_HCR02_CertificationNumber\", '') = COALESCE(?3, '')",
                                {patientId, certification->HI01_2_ProcedureCode(),
                                 certification->HCR02_CertificationNumber()});
                            // Patient, procedure code and certification number together identify a
                            // record. The dates are not part of it: the same three with a new end
                            // date overwrite the stored record, while another procedure code under
                            // the same number adds one.
                            if (stored) auths.Edit();
                            else auths.AddNew();
                            fill(auths, patientId, *subscriber, *provider, *certification,
                                 physicians ? &*physicians : nullptr);
                            auths.Update();
                        }
                    }
                }
            }
        }
        if (physicians) physicians->Close();
        return true;
    } catch (const std::exception& error) {
        // A database error is told by its own description, any other by what().
        const auto* dbError = dynamic_cast<const qv::DbError*>(&error);
        qv::Message message;
        message.text = "modWriteToDB: Write278Records: " + (dbError != nullptr ? dbError->description() : std::string(error.what()));
        message.caption = ediscope::ProgramVersionTitle();
        qv::messages().show(message);
        return false;
    }
}

}  // namespace modWriteToDB
