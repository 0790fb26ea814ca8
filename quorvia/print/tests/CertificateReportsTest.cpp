// The certificate of medical necessity reports, one per form, each run for a claim that carries
// that form's certificate text and read back from its PDF.
#include "ReportWindowFixture.h"

#include <QRegularExpression>

namespace {

// One form's report: the claim's certificate text (after the common CR3/LQ/CRC/DTP header, or
// whole for the oxygen forms), the date values the form hands over, and what must show.
struct CertificateCase {
    // Names the report to copy from the shipped ones; where code is empty it is also the key to
    // the title.
    const char* file;
    const char* code;   // the form code; empty: the text is given whole
    // Segments end in ~ and their parts are separated by *. In an FRM segment the question number
    // comes first, and the answer follows directly or up to three places later: FRM*1*Y,
    // FRM*5**10, FRM*2***20031105 and FRM*8B****15 all carry one answer.
    std::string answers;
    // Passed to the dialog as named formula values. There must be at least two, and the second has
    // to be the revised or the recertification date, because expectCertificate goes by its name to
    // decide which of the two labels shows a date.
    std::vector<std::pair<std::string, std::string>> values;
    // Pairs of a question's first words and the answer shown on its first line; an empty answer:
    // the question shows none.
    std::vector<std::pair<const char*, const char*>> shown;
};

// For forms with a revised date; the recertification label must then stay empty.
const std::vector<std::pair<std::string, std::string>> kVariantA = {{"InitialDate", "01  15  04"},
                                                                    {"RevisedDate", "01  10  05"}};
// For forms with a recertification date, where the revised label must stay empty instead.
const std::vector<std::pair<std::string, std::string>> kVariantB = {{"InitialDate", "01  15  04"},
                                                                    {"RecertDate", "01  10  05"}};

class CertificateReportsTest : public ReportWindowFixture {
protected:
    void SetUp() override {
        ReportWindowFixture::SetUp();
        openInstalledDatabase();
        // Claim 101 is the one to print and claim 102 is there to be left out. Both use the same
        // two physicians in swapped roles, so only the name Able and the code A7034 point to claim
        // 102 without doubt. The certificate text of 101 starts as null because each form writes
        // its own, while 102 has a complete one that would show if the selection failed. The quote
        // in O'Brien is doubled for SQL and is expected once in the PDF.
        SharedDatabase().execute(
            "INSERT INTO \"Physician Library Table\" (\"PhyRecID\", \"PhyName\", \"PhyAddress1\", \"PhyCity\", "
            "\"PhyState\", \"PhyZip\", \"PhyTelephone\", \"PhyNPI\") VALUES "
            "(41, 'Home Care Supply', '9 Depot Rd', 'Akron', 'OH', '44301', '330-555-0101', '1111111112'), "
            "(42, 'Young, Yan', '1 Main St', 'Columbus', 'OH', '43004', '614-555-0199', '1234567893');"
            "INSERT INTO \"Patient Table\" (\"PatientID\", \"PatientLastName\", \"PatientFirstName\", \"PatientMI\", "
            "\"PatientStreetAddress\", \"PatientCity\", \"PatientState\", \"PatientZipCode\", \"PatientBirthDate\", "
            "\"InsuredIDNo\", \"ContractID\", \"BillingProviderFID\", \"ReferringProviderFID\") VALUES "
            "(7, 'O''Brien', 'Bob', 'Q', '5 Elm St', 'Dayton', 'OH', '45401', '1931-04-05', 'INS-7', 0, 41, 42), "
            "(8, 'Able', 'Ann', NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 42, 41);"
            "INSERT INTO \"Claim Form Table\" (\"ClaimID\", \"PatientID\", \"ContractID\", \"DMEFormData\") VALUES "
            "(101, 7, 0, NULL), (102, 8, 0, 'CR3*I*MO*99~LQ*UT*0302~FRM*14*N~');"
            "INSERT INTO \"Procedure Code Library\" (\"ProcLibraryName\", \"ProcCode\", \"ProcDescription\", "
            "\"ProcContractID\", \"ProcProductCode\") VALUES ('DME', 'E0601', 'CPAP device', 0, 'E0601');"
            "INSERT INTO \"Billing Item Table\" (\"ClaimID\", \"PatientID\", \"FromDate\", \"CPT\", \"ProductCode\", "
            "\"Modifier\", \"Charges\") VALUES (101, 7, '2004-01-16', 'E0601', 'E0601', 'RR', 1250000), "
            "(102, 8, '2004-02-01', 'A7034', 'A7034', NULL, 10000);");
    }

    // Runs the form's report for claim 101 and checks the PDF: the title, section A with the dates
    // handed over and the claim's line, every question listed with its answer, nothing of claim 102.
    void expectCertificate(const CertificateCase& c, const char* title) {
        // The oxygen texts are used as they stand, since they carry their own type, length and
        // dates in CR5 and DTP segments.
        std::string text = c.answers;
        if (*c.code != '\0') {
            // These values come back in the head of the form: CR3*R as Renewal, 12 as the length
            // of need, N from the CRC segment as the answer for the signed certificate, and
            // 20040120 from DTP*461 as the signed date. The initial and the revised or
            // recertification date are expected in the form handed over by the dialog values, 01
            // 15 04 and not 20040115.
            text = std::string("CR3*R*MO*12~LQ*UT*") + c.code + "~CRC*09*N*38~DTP*463*D8*20040115~"
                   "DTP*607*D8*20050110~DTP*461*D8*20040120~" + c.answers;
        }
        // The same row is overwritten for every form, so no answer of the form before can remain
        // in it.
        SharedDatabase().prepare("UPDATE \"Claim Form Table\" SET \"DMEFormData\" = ?1 WHERE \"ClaimID\" = 101")
            .bind(1, text)
            .exec();
        // Without an overwrite option copy_file throws when the target exists, so a file name may
        // occur only once among the cases of a test.
        std::filesystem::copy_file(std::string(QV_SHIPPED_REPORTS) + "/" + c.file, folder / c.file);
        CReportPreviewDlg dialog;
        dialog.SetReportFile((folder / c.file).string());
        // The selection and the formula values must be set before RunReport, which produces the
        // report from them.
        dialog.SetSelectionFormula("{Claim Form Table.ClaimID}=101");
        dialog.m_formulaValues = c.values;
        // A failed assertion leaves only this helper, so the loop in the test goes on with the
        // next form. The message adds the last text shown to the user, which may tell why the run
        // failed.
        ASSERT_TRUE(dialog.RunReport()) << c.file << ": " << (user->shown().empty() ? "" : user->shown().back().text);
        const QString pdf = pdfText(dialog);
        // Regular expressions in the order in which the page shows the text. The title is escaped
        // because titles contain parentheses and dots, as in (CPAP) DMERC 03.02. Columns on one
        // line are joined by \s+, as the width of the gap doesn't matter. A date label that must
        // stay empty is followed directly by the line end, so a date printed there makes the match
        // fail.
        std::vector<QString> inOrder = {
            QRegularExpression::escape(title),
            "CERTIFICATE OF MEDICAL NECESSITY\\s+Claim:\\s+101\\n",
            "Certification Type:\\s+Renewal\\s+Length of Need \\(months\\):\\s+12\\n",
            // The text reader shows the values' two blanks as one.
            "Initial Date:\\s+01\\s+15\\s+04\\s+Revised Date:" +
                QString(c.values[1].first == "RevisedDate" ? "\\s+01\\s+10\\s+05\\n" : "\\n"),
            "Signed Date:\\s+20040120\\s+Recertification Date:" +
                QString(c.values[1].first == "RecertDate" ? "\\s+01\\s+10\\s+05\\n" : "\\n"),
            "Signed Cert on File:\\s+N\\n",
            "O'Brien, Bob Q\\s+Home Care Supply\\n",
            "5 Elm St\\s+9 Depot Rd\\n",
            "Dayton, OH 45401\\s+Akron, OH 44301\\n",
            "Birth Date:\\s+04/05/1931\\s+NPI:\\s+1111111112\\n",
            "Insured ID:\\s+INS-7",
            "Young, Yan\\s+NPI:\\s+1234567893\\n",
            "Columbus, OH 43004\\s+Phone:\\s+614-555-0199\\n",
            "HCPCS Codes",
            "E0601\\s+RR\\s+CPAP device\\s+01/16/2004\\n",
            "SECTION B",
        };
        for (const auto& [question, answer] : c.shown) {
            // Question and answer must share a line, so the text between them may not contain a
            // line break. The gap of at least two blanks sets the answer apart from the words of
            // the question, and the line end after it stops a short answer from matching the start
            // of a longer one: 2 doesn't match 20.
            inOrder.push_back(QRegularExpression::escape(question) + "[^\\n]*" +
                              (*answer != '\0' ? "\\s{2,}" + QRegularExpression::escape(answer) : QString()) + "\\n");
        }
        // Each search starts where the last match ended, which enforces the order and keeps a
        // short label such as Name: from matching text further up. After a miss the position
        // stays, so one missing line is reported by itself and the patterns after it are still
        // tried.
        qsizetype from = 0;
        for (const QString& pattern : inOrder) {
            const QRegularExpressionMatch match = QRegularExpression(pattern).match(pdf, from);
            EXPECT_TRUE(match.hasMatch()) << c.file << ": " << pattern.toStdString() << "\n" << pdf.toStdString();
            if (match.hasMatch()) from = match.capturedEnd();
        }
        // The comparison is case sensitive, so the word unable in a question of the form doesn't
        // count as the patient Able.
        for (const char* absent : {"Able", "A7034"}) {
            EXPECT_FALSE(pdf.contains(absent)) << c.file << ": " << absent;
        }
    }
};

TEST_F(CertificateReportsTest, EveryFormShowsTheClaimAndEachAnswerItStores) {
    // Answers are found by question number and not by position: Hospital Beds stores 1, 7 and 5
    // but shows them as 1, 5 and 7, with question 3 unanswered between them. A stored W appears as
    // D. The oxygen forms take their answers from other segments too: in the first one CR5 gives
    // 55 and 88 for question 1, REF*TP*5 the flow rate 5, MEA the saturation 91 and
    // N4*Kent*OH*44240 the line Kent OH 44240. Letters are shown as stored where a number is asked
    // for, as with the flow rate X.
    const CertificateCase cases[] = {
        {"Hospital Beds.cmn.rpt", "0102A", "FRM*1*Y~FRM*7*W~FRM*5*N~", kVariantA,
         {{"1. Does the patient require positioning", "Y"}, {"3. Does the patient require, for the alleviation", ""},
          {"5. Does the patient require traction", "N"}, {"7. Does the patient require frequent changes", "D"}}},
        {"Support Surfaces.cmn.rpt", "0102B", "FRM*12*W~FRM*21A**2~FRM*21D**3.5~FRM*21G**2~FRM*22*2~", kVariantA,
         {{"12. Is the patient highly susceptible", "D"}, {"21A. Stage of ulcer # 1", "2"},
          {"21D. Max. length (cm) of ulcer # 1", "3.5"}, {"21G. Max. width (cm) of ulcer # 1", "2"},
          {"22. Over the past month", "2"}}},
        {"Motorized Wheelchairs.cmn.rpt", "0203A", "FRM*1*Y~FRM*5**10~FRM*7*N~", kVariantA,
         {{"1. Does the patient require and use a wheelchair", "Y"}, {"5. How many hours per day", "10"},
          {"6. Does the patient have severe weakness", ""}, {"7. Is the patient unable to operate", "N"}}},
        {"Manual Wheelchairs.cmn.rpt", "0203B", "FRM*4*W~FRM*5**8~FRM*9*Y~", kVariantA,
         {{"4. Does the patient have a need for arm height", "D"}, {"5. How many hours per day", "8"},
          {"9. If the answer to question #8", "Y"}}},
        {"CPAP.cmn.rpt", "0302", "FRM*12**35~FRM*14*Y~", kVariantA,
         {{"12. How many episodes of apnea", "35"}, {"14. Does the patient have obstructive sleep apnea?", "Y"}}},
        {"Lymphedema Pumps.cmn.rpt", "0403B", "FRM*2*W~FRM*5*Y~", kVariantA,
         {{"1. Does the patient have a malignant tumor", ""}, {"2. Has the patient had radical cancer", "D"},
          {"5. Are you the treating physician", "Y"}}},
        {"Osteogenesis Stimulators.cmn.rpt", "0403C", "FRM*6A*Y~FRM*6B**4~FRM*10C**18~FRM*11A*W~", kVariantA,
         {{"6a. Does the patient have a nonunion", "Y"}, {"6b. How many months", "4"},
          {"10c. How many months", "18"}, {"11a. Is the device being ordered", "D"}}},
        {"Pneumatic Compression.2006.cmn.rpt", "0404B", "FRM*1*N~FRM*5*Y~", kVariantB,
         {{"1. Does the patient have chronic venous insufficiency", "N"},
          {"5. Has the patient had lymphedema since childhood", "Y"}}},
        {"Osteogenesis Stimulators.2006.cmn.rpt", "0404C", "FRM*6*W~FRM*9B**7~FRM*12*Y~", kVariantB,
         {{"6. In a fracture", "D"}, {"9b. How many months", "7"}, {"12. Has there been at least one open", "Y"}}},
        {"TENS.cmn.rpt", "0602B", "FRM*2***20031105~FRM*5**3~FRM*8A***20031201~FRM*8B***20031231~FRM*12**4~",
         kVariantA,
         {{"2. What is the date of surgery", "20031105"}, {"5. Is the TENS unit being prescribed", "3"},
          {"8. What are the dates that trial", "20031201"}, {"... and ended", "20031231"},
          {"12. Number of TENS leads", "4"}}},
        {"TENS.2006.cmn.rpt", "0603B", "FRM*1*W~FRM*2**14~FRM*5*Y~FRM*6***20040105~", kVariantB,
         {{"1. Does the patient have chronic, intractable pain?", "D"}, {"2. How long has the patient", "14"},
          {"5. Has the patient received a TENS trial", "Y"}, {"6. What is the date that you reevaluated", "20040105"}}},
        {"Seat Lift Mechanism.cmn.rpt", "0702A", "FRM*1*Y~FRM*5*W~", kVariantA,
         {{"1. Does the patient have severe arthritis", "Y"}, {"5. Have all appropriate therapeutic", "D"}}},
        {"POV.cmn.rpt", "0702B", "FRM*6*N~FRM*14*Y~", kVariantA,
         {{"6. Does the patient require a POV", "N"}, {"14. Does the patient's physical condition", "Y"}}},
        {"Seat Lift Mechanism.2006.cmn.rpt", "0703A", "FRM*3*N~FRM*4*Y~", kVariantB,
         {{"3. Is the patient completely incapable", "N"}, {"4. Once standing", "Y"}}},
        {"External Infusion Pump.cmn.rpt", "0902", "FRM*1**4~FRM*2**J1170~FRM*7*W~", kVariantA,
         {{"1. Circle number of pump", "4"}, {"2. Provide the HCPCS code", "J1170"},
          {"7. Does the patient have intractable cancer pain", "D"}}},
        {"External Infusion Pump.2006.cmn.rpt", "0903", "FRM*1B**J9190~FRM*2A**Morphine~FRM*4**2~", kVariantB,
         {{"1A. HCPCS code", ""}, {"1B. HCPCS code", "J9190"}, {"2A. Name of the drug", "Morphine"},
          {"4. Circle number for method", "2"}}},
        {"Parenteral Nutrition.cmn.rpt", "1002A", "FRM*1*Y~FRM*3**7~FRM*4B***10~FRM*4H***20~FRM*5*3~", kVariantB,
         {{"1. Does the patient have severe permanent disease", "Y"}, {"3. Days per week infused", "7"},
          {"4B. Amino Acid concentration %", "10"}, {"4H. Lipids concentration %", "20"},
          {"5. Circle the number for the route", "3"}}},
        {"Enteral Nutrition.cmn.rpt", "1002B", "FRM*7*N~FRM*10A**Jevity~FRM*13**3~FRM*14*W~", kVariantB,
         {{"7. Does the patient have permanent non-function", "N"}, {"10A. Print product name(s): A)", "Jevity"},
          {"13. Circle the number for method", "3"}, {"14. Does the patient have a documented allergy", "D"}}},
        {"Enteral Nutrition.2006.cmn.rpt", "1003", "FRM*2*Y~FRM*3A**B4150~FRM*8B****15~FRM*9**2~", kVariantB,
         {{"2. Is the enteral nutrition being provided", "Y"}, {"3A. Print HCPCS code(s) of product. A)", "B4150"},
          {"8B. Amino Acid concentration %", "15"}, {"9. Circle the number for the route", "2"}}},
        {"Oxygen.cmn.rpt", "",
         "CR5*R*12********55*88*E*1**3~LQ*UT*4842~CRC*11*Y*P1*AL~CRC*11*N*38*37~DTP*463*D8*20040115~"
         "DTP*607*D8*20050110~DTP*461*D8*20040120~DTP*480*D8*20031230~DTP*481*D8*20031230~NM1*TL*2*Lung Lab~"
         "N3*2 Oak Ave~N4*Kent*OH*44240~REF*LU*LAB-9~REF*TP*5~DTP*119*D8*20031231~MEA*TR*ZO*91~",
         kVariantB,
         {{"1a. Arterial blood gas PO2", "55"}, {"1b. Oxygen saturation", "88"}, {"1c. Date of test", "20031230"},
          {"2. Was the test in Question 1 performed EITHER", "Y"}, {"3. Circle the one number", "2"},
          {"Name:", "Lung Lab"}, {"Facility ID:", "LAB-9"}, {"City, ST, Zip:", "Kent OH 44240"},
          {"5. If you are ordering portable oxygen", "N"}, {"6. Enter the highest oxygen flow rate", "5"},
          {"7a. Arterial blood gas PO2", ""}, {"7b. Oxygen saturation", "91"}, {"7c. Date of test", "20031231"},
          {"8. Does the patient have dependent edema", "Y"}, {"9. Does the patient have cor pulmonale", "D"},
          {"10. Does the patient have a hematocrit", "Y"}}},
        {"Oxygen.2006.cmn.rpt", "",
         "CR5*R*12********60*89*S**2*~LQ*UT*48403~CRC*11*Y*37~CRC*11*N*38~DTP*463*D8*20040115~"
         "DTP*607*D8*20050110~DTP*461*D8*20040120~DTP*481*D8*20040102~REF*TP*X~LQ*UT*48403~FRM*2**3~",
         kVariantB,
         {{"1a. Arterial blood gas PO2", "60"}, {"1b. Oxygen saturation", "89"}, {"1c. Date of test", "20040102"},
          {"2. Was the test in Question 1 performed (1)", "3"}, {"3. Circle the one number", "3"},
          {"4. If you are ordering portable oxygen", "D"}, {"5. Enter the highest oxygen flow rate", "X"},
          {"7. Does the patient have dependent edema", ""}, {"8. Does the patient have cor pulmonale", "Y"},
          {"9. Does the patient have a hematocrit", ""}}},
    };
    // The form's title is its dialog's caption.
    const std::map<std::string, const char*> titles = {
        {"0102A", "Hospital Beds DMERC 01.02A"},
        {"0102B", "Support Surfaces DMERC 01.02B"},
        {"0203A", "Motorized Wheelchairs DMERC 02.03A"},
        {"0203B", "Manual Wheelchairs DMERC 02.03B"},
        {"0302", "Continuous Positive Airway Pressure (CPAP) DMERC 03.02"},
        {"0403B", "Lymphedema Pumps DMERC 04.03B"},
        {"0403C", "Osteogenesis Stimulators DMERC 04.03C"},
        {"0404B", "Pneumatic Compression Devices DMERC 04.04B"},
        {"0404C", "Osteogenesis Stimulators DMERC 04.04C"},
        {"0602B", "Transcutaneous Electrical Nerve Stimulator (TENS) DMERC 06.02B"},
        {"0603B", "Transcutaneous Electrical Nerve Stimulator (TENS) DMERC 06.03B"},
        {"0702A", "Seat Lift Mechanism DMERC 07.02A"},
        {"0702B", "Power Operated Vehicle (POV) DMERC 07.02B"},
        {"0703A", "Seat Lift Mechanism DMERC 07.03A"},
        {"0902", "External Infusion Pump DMERC 09.02"},
        {"0903", "External Infusion Pump DMERC 09.03"},
        {"1002A", "Parenteral Nutrition DMERC 10.02A"},
        {"1002B", "Enteral Nutrition DMERC 10.02B"},
        {"1003", "Enteral and Parenteral Nutrition DMERC 10.03"},
        {"Oxygen.cmn.rpt", "Oxygen DMERC 484.2"},
        {"Oxygen.2006.cmn.rpt", "Oxygen DMERC 484.03"},
    };
    // Fixes the number of forms, so a case that is dropped or added has to be matched by a change
    // here.
    ASSERT_EQ(std::size(cases), 21u);
    for (const CertificateCase& c : cases) {
        // Adds the report file to failures inside the helper whose own message doesn't name it.
        SCOPED_TRACE(c.file);
        // The title is looked up by form code, or by file name for the two oxygen reports, which
        // have no code. Because at throws for an unknown key, a new case also needs an entry in
        // titles.
        expectCertificate(c, titles.at(*c.code != '\0' ? c.code : c.file));
    }
}

}  // namespace
