// CPatientSet's defaults for a new patient, taken from the patient group and the profile, and the
// patient list's view of the same row.
#include "RecordsetTestSupport.h"

#include "quorvia/base/Profile.h"
#include "quorvia/db/PatientListSet.h"
#include "quorvia/db/PatientSet.h"

namespace {

class NewPatientTest : public qvtest::BillingDatabaseTest {
protected:
    // DfltPhySigOnFile is 0 here because a group without a row gives 1. The two sources can
    // therefore be told apart in the tests.
    void addGroup(int number) {
        db.prepare("INSERT INTO \"Contract Table\" (\"ContractID\", \"CompanyName\", \"DfltInsuredSigOnFile\", "
                   "\"DfltPatientSigOnFile\", \"DfltAnotherPlan\", \"DfltPhySigOnFile\", \"DfltPhyPrintDate\", "
                   "\"DfltAcceptAssignment\", \"DfltPatSigCurrentDate\", \"DfltPatSigDate\", \"DfltRenderingPhyFID\", "
                   "\"DfltBillingPhyFID\") VALUES (?1, 'Group', 1, 2, 3, 0, 1, 2, 1, 'Signature on File', 0, 0)")
            .bind(1, number)
            .exec();
    }
    // Adds a patient with the defaults for group and returns it as read back.
    void addPatient(CPatientSet& patients, const std::string& group) {
        // The defaults are set between AddNew and Update so that they belong to the new record,
        // and the last name is set after them so that they cannot overwrite it.
        patients.Open();
        patients.AddNew();
        patients.SetNewPatientDefaults(group);
        patients.m_PatientLastName = "O'Brien";
        patients.Update();
        // Moving to the last modified record loads the stored row, so the tests check values that
        // went through the database and not those left in the members.
        patients.SetBookmark(patients.GetLastModifiedBookmark());
    }
};

TEST_F(NewPatientTest, TakesTheGroupsDefaultsAndTheProfile) {
    addGroup(7);
    WriteProfileString("Defaults", "DateFormat", "DDMMYYYY");
    WriteProfileInt("Defaults", "BlankBox30", 1);
    WriteProfileInt("Defaults", "BottomPhone", 1);
    CPatientSet patients(&db);
    // The group arrives as a text with the number first and the name after it. Only the leading 7
    // counts, and it selects the row made by addGroup.
    addPatient(patients, "7 Riverside Clinic");

    EXPECT_EQ(patients.m_ContractID, 7);
    EXPECT_EQ(patients.m_InsuredSigOnFile, 1);
    EXPECT_EQ(patients.m_PatientSigOnFile, 2);
    EXPECT_EQ(patients.m_AnotherPlan, 3);
    EXPECT_EQ(patients.m_PhysicianSigOnFile, 0);
    EXPECT_EQ(patients.m_bPhysicianPrintDate, 1);
    EXPECT_EQ(patients.m_AcceptAssignment, 2);
    EXPECT_EQ(patients.m_PrintSigDate, 1);
    EXPECT_EQ(patients.m_PatientSigText, "Signature on File");
    EXPECT_EQ(patients.m_DateFormat, "DDMMYYYY");
    // No profile entry is written for this format or for the currency format, so these are the
    // built-in values. DateFormat above shows the other case, where the profile's entry wins.
    EXPECT_EQ(patients.m_ServiceDateFormat, "MMDDYYYY");
    EXPECT_EQ(patients.m_CurrencyFormat, "DD CC");
    EXPECT_EQ(patients.m_bBlankBox30, 1);
    EXPECT_EQ(patients.m_bPhysicianPhoneOnBottom, 1);
    EXPECT_EQ(patients.m_bBlankAllZeroAmounts, 0);
    EXPECT_EQ(patients.m_DefaultfDays, 1.0f);
    EXPECT_EQ(patients.m_DefaultDiagnosisCode, "1");
    EXPECT_EQ(patients.m_Active, 1);
    EXPECT_EQ(patients.m_CodeLibraryName, "Default");
    EXPECT_EQ(patients.m_DefaultClaimTemplate, "<Use Default Values>");
    EXPECT_EQ(scalar("SELECT \"PrimaryPayerFKey\" FROM \"Patient Table\""), "0");
    EXPECT_TRUE(shown().empty());
}

// The patient keeps the number 12 although no such group exists, and no message appears. A missing
// row is an accepted case, unlike the missing table in the next test.
TEST_F(NewPatientTest, AGroupWithoutARowGivesTheGroupRecordsetsInitialValues) {
    CPatientSet patients(&db);
    addPatient(patients, "12");
    EXPECT_EQ(patients.m_ContractID, 12);
    EXPECT_EQ(patients.m_PhysicianSigOnFile, 1);
    EXPECT_EQ(patients.m_InsuredSigOnFile, 0);
    EXPECT_TRUE(patients.m_PatientSigText.empty());
    EXPECT_TRUE(shown().empty());
}

TEST_F(NewPatientTest, AGroupTableThatCannotBeReadIsReportedAndTheInitialValuesUsed) {
    db.execute("DROP TABLE \"Contract Table\"");
    CPatientSet patients(&db);
    // The empty group text becomes group 0. Losing the group table costs one message, but the
    // patient is still added with the initial values.
    addPatient(patients, "");
    EXPECT_EQ(patients.m_ContractID, 0);
    EXPECT_EQ(patients.m_PhysicianSigOnFile, 1);
    const auto messages = shown();
    // An assertion is used here because the next line reads messages[0], which must not be touched
    // when the list is empty.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "LoadContractInfo 1: The table or query 'Contract Table' does not exist. Make sure that its name is "
              "spelled correctly.");
}

TEST_F(NewPatientTest, TheListGivesTheBirthDateAsTextThePatientSetAsADate) {
    db.execute("INSERT INTO \"Patient Table\" (\"PatientLastName\", \"PatientBirthDate\", \"ContractID\") "
               "VALUES ('Doe', '2001-02-03', 0)");
    CPatientSet patients(&db);
    patients.Open();
    CPatientListSet list(&db);
    list.Open();
    // Both recordsets read the same stored text. The patient set converts it to a DateValue, while
    // the list passes it on unchanged, so code that moves a birth date between the two has to
    // convert it.
    EXPECT_EQ(patients.m_PatientBirthDate, qv::DateValue::fromParts(2001, 2, 3));
    EXPECT_EQ(list.m_PatientBirthDate, "2001-02-03");
    EXPECT_EQ(list.m_PatientID, patients.m_PatientID);
}

}  // namespace
