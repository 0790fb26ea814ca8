#include "GuideChecker.h"

#include "quorvia/db/tests/RecordsetTestSupport.h"
#include "quorvia/edi/x837/WriteClaims.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Two billing providers, a secondary claim with an other payer and a drug line, a patient who
// is not the subscriber, and names holding separators, quotes and accents.
const char* const Fixture[] = {
    R"(INSERT INTO "Receiver Library Table" ("ID", "EntryName", "SenderID_ISA06", "ReceiverID_ISA08", "AcknowledgementRequested_ISA14",
        "TestProductionIndicator_ISA15", "SenderCode_GS02", "ReceiverCode_GS03", "SubmitterName_NM103", "SubmitterID_NM109",
        "SubmitterContact_PER02", "SubmitterTelephone_PER04", "ReceiverName_NM103", "ReceiverIDCode_NM109", "StripChars",
        "SubmitterPassword_ISA04")
        VALUES (1, 'Acme', 'SENDER1', 'RECV1', 1, 'T', 'SENDER1', 'RECV1', 'Main Street Clinic', 'SUB1', 'Ann Smith',
        '(555) 123-4567', 'Big Payer', 'RECV1', 1, 'secret'))",
    R"(INSERT INTO "Payer Table" ("PayerKey", "PayerName", "PayerAddr1", "PayerCity", "PayerState", "PayerZip", "PayerID")
        VALUES (1, 'Medicare Part B', 'PO Box 1', 'Columbus', 'OH', '43215', 'MCR01'),
               (2, 'Acme Health', '2 Main St', 'Dayton', 'OH', '45402', 'ACME9'))",
    R"(INSERT INTO "Physician Library Table" ("PhyRecID", "PhyEntityType", "PhyName", "PhyLastName", "PhyFirstName",
        "PhyPrimaryCodeType", "PhyPrimaryIDCode", "PhyNPI", "PhyAddress1", "PhyCity", "PhyState", "PhyZip", "PhySpecialtyCode",
        "PhyTelephone")
        VALUES (1, '2', 'Clinic', 'Main*Street~Clinic', NULL, '24', '12-3456789', '1234567893', '1 Main St*Suite 2', 'Columbus', 'OH', '43215', '207Q00000X', '555 111 2222'),
               (2, '1', 'Doe', 'Doe', 'Jane', '34', '123456789', NULL, '5 Oak Ave', 'Dayton', 'OH', '45402', NULL, NULL))",
    R"(INSERT INTO "Physician ID Table" ("PhyRecFID", "PhyIDPayerFID", "PhyIDCodeType", "PhyIDNumber")
        VALUES (1, 0, '1G', '12345'), (1, 99, 'G2', 'OTHERPAYER'))",
    R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "PatientFirstName", "PatientMI", "PatientBirthDate",
        "PatientStreetAddress", "PatientCity", "PatientState", "PatientZipCode", "PatientSex", "PatientAccountNo",
        "InsuredName", "InsuredIDNo", "InsuredGroupNo", "InsuredStreetAddress", "InsuredCity", "InsuredState",
        "InsuredZipCode", "InsuredDOB", "InsuredSex", "PatientRel", "PrimaryPayerFKey", "SecondaryPayerFKey",
        "BillingProviderFID", "AcceptAssignment", "PhysicianSigOnFile", "InsuredSigOnFile", "PatientSigOnFile", "Notes",
        "bIncludeNotes", "OtherInsuredName", "OtherInsuredIDNo", "OtherPlanName")
        VALUES (1, 'O''Brien', 'Zoë', 'A', '1950-02-03', '12 Elm St', 'Columbus', 'OH', '43215', 2, 'ACC:1*2',
                'O''Brien Sean P', 'ID 123-45', 'GRP-1', '12 Elm St', 'Columbus', 'OH', '43215', '1948-05-06', 1, 2, 1, 2,
                1, 1, 1, 1, 1, 'Call first; ABC*sees patient~weekly', 1, 'Smith Pat Q', 'W-77', 'Gold Plan'),
               (2, 'Lee', 'Kim', NULL, '1970-07-08', '9 Pine Rd', 'Dayton', 'OH', '45402', 1, 'K7', 'Lee Kim', 'W999',
                NULL, '9 Pine Rd', 'Dayton', 'OH', '45402', '1970-07-08', 1, 1, 2, 0, 2, 1, 1, 1, 1, NULL, 0, NULL, NULL, NULL))",
    R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "ClaimStatus", "Diagnosis1", "Diagnosis2", "Diagnosis3",
        "bBillSecondary", "dtmFirstClaimDate", "PriorAuthorizationNo", "SecondaryPriorAuthorizationNo", "ClaimAdjustment", "MOASegment")
        VALUES (10, 1, 'Unbilled', '250.00', NULL, '401.9', 1, '2024-03-01', 'AUTH1', 'G1*SEC1,9F*REF2', 'CO*45*12.50', 'MA01'),
               (11, 2, 'Submitted', '724.2', NULL, NULL, 0, '2024-03-05', NULL, NULL, NULL, NULL))",
    R"(INSERT INTO "Billing Item Table" ("BillingItemID", "ClaimID", "PatientID", "FromDate", "ToDate", "Place", "CPT",
        "Modifier", "Diagnosis", "Charges", "fDays", "PrintLineItem", "CurrencyCol1", "CurrencyCol2", "CurrencyCol3",
        "AllowedAmount", "TextCol3", "ResponsibleParty", "CoPayAmountDue", "LineItemGUID", "EPSDT", "LineItemDesc")
        VALUES (100, 10, 1, '2024-03-01', '2024-03-01', '11', '99213', '25 59', '1-3', 750000, 1, '-1', 0, 600000, 200000,
                800000, '3/10/2024', '2', 100000, '{0A1B2C3D-1111-2222-3333-444455556666}', NULL, 'Note with * and :'),
               (101, 10, 1, '2024-03-01', '2024-03-01', '11', 'N4:00002-7510-01', NULL, NULL, 125000, 2.5, '-1', 0, 0, 0,
                0, NULL, NULL, 0, NULL, 'ML', NULL),
               (102, 10, 1, '2024-03-02', '2024-03-04', '11', '00142', NULL, NULL, 5000, 0.5, '-1', 0, 0, 0, 0, NULL, NULL, 0,
                NULL, NULL, NULL),
               (110, 11, 2, '2024-03-05', '2024-03-05', '11', '97110', NULL, NULL, 1255000, 1, '-1', 0, 0, 0, 0, NULL, NULL, 0, NULL, NULL, NULL))",
};

class GoldenFiles : public qvtest::BillingDatabaseTest {
protected:
    void SetUp() override {
        qvtest::BillingDatabaseTest::SetUp();
        for (const char* sql : Fixture) db.execute(sql);
    }

    std::string write(const std::string& format, const std::vector<SelectedClaim>& claims) {
        X837Data data(db);
        long submission = 41, group = 7;
        CExport837 writer(data, {[&] { return std::optional<long>(++submission); }, [&] { return std::optional<long>(++group); }},
                          "0");
        writer.SetExportDate(*qv::DateValue::fromParts(2024, 3, 15, 9, 5, 0));
        writer.SetExportFormat(format);
        writer.ApplyFormatSettings();
        writer.SelectReceiver(1);
        MemoryOutput out;
        WriteClaims837(writer, claims, format, "claims.txt", out);
        return out.bytes();
    }

    static std::string golden(const std::string& name) {
        std::ifstream in(std::string(QV_TEST_DATA) + "/" + name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

struct Variant {
    const char* format;
    const char* goldenFile;
    bool institutional;
    const char* acceptedFinding;   // a departure the receiver asks for on purpose; empty for none
};

class GoldenVariants : public GoldenFiles, public ::testing::WithParamInterface<Variant> {};

TEST_P(GoldenVariants, MatchesItsGoldenFileAndPassesTheGuideCheck) {
    const Variant& v = GetParam();
    const std::string bytes = write(v.format, {{10, "000241234567891A"}, {11, "000341234567892B"}});
    if (std::getenv("QV_WRITE_GOLDEN") != nullptr) {
        std::ofstream(std::string(QV_TEST_DATA) + "/" + v.goldenFile, std::ios::binary) << bytes;
    }
    EXPECT_EQ(bytes, golden(v.goldenFile));
    std::vector<std::string> findings = guide::check(bytes, v.institutional);
    if (*v.acceptedFinding != '\0') {
        EXPECT_NE(std::find(findings.begin(), findings.end(), v.acceptedFinding), findings.end());
        std::erase(findings, std::string(v.acceptedFinding));
    }
    EXPECT_EQ(findings, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Families, GoldenVariants,
    ::testing::Values(Variant{"ANSI 837 w/~", "837-ansi-tilde.x12", false, ""},
                      Variant{"ANSI 837 w/~LF", "837-ansi-tilde-lf.x12", false, ""},
                      Variant{"ANSI 837 w/LF", "837-ansi-lf.x12", false, ""},
                      Variant{"Medi-Cal 837", "837-medi-cal.x12", false, ""},
                      Variant{"Magellan 837", "837-magellan.x12", false, ""},
                      Variant{"Portava 837", "837-portava.x12", false, ""},
                      Variant{"THIN ANSI 837", "837-thin.x12", false, ""},
                      Variant{"OR Medicaid 837", "837-or-medicaid.x12", false, ""},
                      Variant{"Ohio MACSIS 837", "837-ohio-macsis.x12", false, ""},
                      Variant{"ANSI 837 Institutional", "837-institutional.x12", true, ""},
                      // This receiver wants no diagnosis segment.
                      Variant{"WV Covansys 837", "837-wv-covansys.x12", false, "CLM lacks HI"}));

TEST_F(GoldenFiles, TheCheckerFindsABrokenCount) {
    std::string bytes = write("ANSI 837 w/~", {{11, "000341234567892B"}});
    const std::size_t se = bytes.find("SE*");
    bytes.replace(se, 4, "SE*9");
    EXPECT_FALSE(guide::check(bytes, false).empty());
}

TEST_F(GoldenFiles, SeparatorsInsideDataNeverSplitASegment) {
    const std::string bytes = write("ANSI 837 w/~", {{10, "000241234567891A"}});
    guide::Separators sep;
    std::vector<std::string> findings;
    for (const guide::Segment& s : guide::parse(bytes, sep, findings)) {
        if (s.id == "NM1" && s.element(1) == "85") EXPECT_EQ(s.element(3), "MAINSTREETCLINIC");
        if (s.id == "N3" && s.elements.size() > 2 && s.element(1) == "1 MAIN ST") EXPECT_EQ(s.element(2), "SUITE 2");
        if (s.id == "NTE") EXPECT_EQ(s.elements.size(), 3u);
    }
    EXPECT_EQ(findings, std::vector<std::string>{});
}

}  // namespace
