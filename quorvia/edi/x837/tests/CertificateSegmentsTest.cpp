// Certificates of every form, built by the certificate engine, on a claim exported by the 837
// writer: the certificate's segments in the service line's loop, where the claim file places them.
#include "quorvia/edi/x837/tests/helpers/GuideChecker.h"

#include "quorvia/cmn/CmnCertificate.h"
#include "quorvia/db/tests/RecordsetTestSupport.h"
#include "quorvia/edi/x837/WriteClaims.h"

#include <gtest/gtest.h>

#include <set>

namespace {

const char* const Fixture[] = {
    R"(INSERT INTO "Receiver Library Table" ("ID", "EntryName", "SenderID_ISA06", "ReceiverID_ISA08", "AcknowledgementRequested_ISA14",
        "TestProductionIndicator_ISA15", "SenderCode_GS02", "ReceiverCode_GS03", "SubmitterName_NM103", "SubmitterID_NM109",
        "SubmitterContact_PER02", "SubmitterTelephone_PER04", "ReceiverName_NM103", "ReceiverIDCode_NM109", "StripChars")
        VALUES (1, 'Acme', 'SENDER1', 'RECV1', 1, 'T', 'SENDER1', 'RECV1', 'Home Medical Supply', 'SUB1', 'Ann Smith',
        '(555) 123-4567', 'DME Payer', 'RECV1', 1))",
    R"(INSERT INTO "Payer Table" ("PayerKey", "PayerName", "PayerAddr1", "PayerCity", "PayerState", "PayerZip", "PayerID")
        VALUES (1, 'Medicare DME', 'PO Box 1', 'Columbus', 'OH', '43215', 'DME01'))",
    R"(INSERT INTO "Physician Library Table" ("PhyRecID", "PhyEntityType", "PhyName", "PhyLastName", "PhyPrimaryCodeType",
        "PhyPrimaryIDCode", "PhyNPI", "PhyAddress1", "PhyCity", "PhyState", "PhyZip")
        VALUES (1, '2', 'Supply', 'Home Medical Supply', '24', '12-3456789', '1234567893', '1 Main St', 'Columbus', 'OH', '43215'))",
    R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "PatientFirstName", "PatientBirthDate",
        "PatientStreetAddress", "PatientCity", "PatientState", "PatientZipCode", "PatientSex", "PatientAccountNo",
        "InsuredName", "InsuredIDNo", "InsuredStreetAddress", "InsuredCity", "InsuredState", "InsuredZipCode", "InsuredDOB",
        "InsuredSex", "PatientRel", "PrimaryPayerFKey", "BillingProviderFID", "AcceptAssignment", "PhysicianSigOnFile",
        "InsuredSigOnFile", "PatientSigOnFile")
        VALUES (2, 'Lee', 'Kim', '1940-07-08', '9 Pine Rd', 'Dayton', 'OH', '45402', 1, 'K7', 'Lee Kim', 'W999', '9 Pine Rd',
        'Dayton', 'OH', '45402', '1940-07-08', 1, 1, 1, 1, 1, 1, 1, 1))",
    R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "ClaimStatus", "Diagnosis1", "dtmFirstClaimDate")
        VALUES (11, 2, 'Unbilled', '724.2', '2024-03-05'))",
    R"(INSERT INTO "Billing Item Table" ("BillingItemID", "ClaimID", "PatientID", "FromDate", "ToDate", "Place", "CPT",
        "Charges", "fDays", "PrintLineItem", "AttachCMN")
        VALUES (110, 11, 2, '2024-03-05', '2024-03-05', '12', 'E0601', 1255000, 1, '-1', '-1'))",
};

// The segments a certificate brings to the claim file, from the service line's loop.
bool certificateSegment(const guide::Segment& s) {
    // The ids alone are too wide a filter, since a service line has segments of its own under some
    // of them; the tests on element 1 below sort those out. An id that is not listed is dropped
    // without notice, so a form that sends a new kind of segment needs its id added here.
    static const std::set<std::string> ids = {"PWK", "CR3", "CR5", "CRC", "DTP", "MEA", "REF", "NM1", "N3", "N4", "LQ", "FRM"};
    if (!ids.contains(s.id)) return false;
    // DTP*472 is the line's own date of service, which is there with or without a certificate. The
    // certificate's dates, such as DTP*607 or DTP*463, pass.
    if (s.id == "DTP") return s.element(1) != "472";
    // REF and NM1 have many uses in a claim, so they pass only with the qualifiers the
    // certificates here bring: REF*TP, REF*LU and, below, NM1*TL.
    if (s.id == "REF") return s.element(1) == "TP" || s.element(1) == "LU";
    if (s.id == "NM1") return s.element(1) == "TL";
    return true;
}

using Given = std::vector<std::pair<std::string, std::string>>;

// The code both looks up the form and names the test, "0102A" giving "Form0102A", so it must stay
// unique and hold only characters GoogleTest accepts in a name. Each given pair is a question's
// key and its answer: a position counted from 0 where the field is a choice, the typed text
// otherwise.
struct ExportCase {
    const char* code;
    Given given;
    std::vector<std::string> segments;   // for the common header forms: the FRM segments only
};

// Claim 11 with its one line marked to send the certificate.
class CertificateOnAClaim : public qvtest::BillingDatabaseTest {
protected:
    // The rows go in after the base class's own SetUp because they use its db. Array order is
    // insertion order, which puts the payer and provider before the patient that refers to them,
    // and the claim before its line.
    void SetUp() override {
        BillingDatabaseTest::SetUp();
        for (const char* sql : Fixture) db.execute(sql);
    }

    // Overwrites whatever certificate claim 11 had. The text is bound as a parameter rather than
    // pasted into the SQL, so quotes and line breaks in it reach the column unchanged.
    void store(const std::string& certificate) {
        db.prepare(R"(UPDATE "Claim Form Table" SET "DMEFormData" = ? WHERE "ClaimID" = 11)").bind(1, certificate).step();
    }

    // The writer gets no number sources here, as nothing is exported. Format, format settings and
    // receiver are set in the same order as in exported(), so the check runs under the settings
    // the export would use.
    std::vector<std::string> checked(const std::string& certificate) {
        store(certificate);
        X837Data data(db);
        CExport837 writer(data, {}, "0");
        writer.SetExportFormat("ANSI 837 w/~");
        writer.ApplyFormatSettings();
        writer.SelectReceiver(1);
        return writer.CheckClaim(11);
    }

    // Reads the result back through the guide parser instead of comparing raw bytes, so a case has
    // to state only the certificate's segments and not the envelope and claim around them.
    std::vector<std::string> exported(const std::string& certificate) {
        store(certificate);
        X837Data data(db);
        long submission = 41, group = 7;
        // The increment comes before the value is returned, so the first submission number is 42
        // and the first group number 8. The lambdas hold references to the two locals, which are
        // declared ahead of the writer and therefore outlive it.
        CExport837 writer(data, {[&] { return std::optional<long>(++submission); }, [&] { return std::optional<long>(++group); }},
                          "0");
        // A fixed date and time, 15 March 2024 at 09:05, keeps the file independent of the clock.
        writer.SetExportDate(*qv::DateValue::fromParts(2024, 3, 15, 9, 5, 0));
        writer.SetExportFormat("ANSI 837 w/~");
        writer.ApplyFormatSettings();
        writer.SelectReceiver(1);
        MemoryOutput out;
        WriteClaims837(writer, {{11, "000341234567892B"}}, "ANSI 837 w/~", "claims.txt", out);
        guide::Separators separators;
        std::vector<std::string> findings;
        std::vector<std::string> segments;
        bool inLine = false;
        // Everything from LX up to SE belongs to the line, because the claim has just one. The
        // flag matters for ids such as N3 and N4: the addresses of the billing provider and the
        // subscriber stand before LX and are passed over, while the certificate's own address
        // after LX is kept. With a second line in the fixture, the segments of both would run
        // together in the result.
        for (const guide::Segment& s : guide::parse(out.bytes(), separators, findings)) {
            if (s.id == "LX") inLine = true;
            if (s.id == "SE") inLine = false;
            if (!inLine || !certificateSegment(s)) continue;
            std::string text;
            // Elements are joined with '*' whatever separator the file uses, and empty ones are
            // kept, so an answer in the wrong position shows up as a difference: "FRM*5**8" has
            // its 8 in the third element, "FRM*5*8" would have it in the second.
            for (const std::string& element : s.elements) text += (text.empty() ? "" : "*") + element;
            segments.push_back(text);
        }
        // The whole file is held to the guide as well, not just the segments picked out. This has
        // to be an EXPECT: GoogleTest's ASSERT macros return without a value and do not compile in
        // a function that returns a vector.
        EXPECT_EQ(guide::check(out.bytes(), false), std::vector<std::string>{});
        return segments;
    }
};

class CertificateInTheClaimFile : public CertificateOnAClaim, public ::testing::WithParamInterface<ExportCase> {};

// A fixture with parameters serves TEST_P, so the plain TEST_F below needs a class of its own on
// the same base.
class CertificateInTheClaimFileTextTest : public CertificateOnAClaim {};

// Fills a form as a user would, builds the certificate, stores it and exports the claim. The
// comparison covers the order of the segments as well as their content.
TEST_P(CertificateInTheClaimFile, SendsTheFormsSegmentsInTheServiceLine) {
    const ExportCase& c = GetParam();
    const cmn::CmnFormDef* form = cmn::FindFormDef(c.code);
    // Stops the test on an unknown code, since the pointer is dereferenced right below.
    ASSERT_NE(form, nullptr);
    cmn::CmnAnswers answers = cmn::NewAnswers(*form);
    // Type 1 comes out as the "R" of CR3*R and CR5*R. The three dates differ from each other so
    // that a swap would show: 01/15/2004 becomes DTP*463, 01/10/2005 DTP*607 and 01/20/2004
    // DTP*461.
    answers.type = 1;
    answers.lengthOfNeed = "12";
    answers.initialDate = "01/15/2004";
    answers.revisedDate = "01/10/2005";
    answers.signedDate = "01/20/2004";
    for (const auto& [key, value] : c.given) {
        // A key the form does not have gives a negative index, and the assertion ends the test
        // before it is used as a subscript. The key is printed to tell which pair is misspelled.
        const int at = cmn::FieldIndex(*form, key);
        ASSERT_GE(at, 0) << key;
        // For a choice the number is the position in the list, not the code that is sent. On a
        // yes/no question "0" goes out as Y, "1" as N and "2" as W; on other lists the codes
        // differ by question, as in form 0602B, where position 1 of question 12 is sent as 4.
        if (form->fields[at].kind == cmn::FieldKind::Choice) {
            answers.answers[at].index = std::stoi(value);
        } else {
            answers.answers[at].text = value;
        }
    }
    std::vector<std::string> expected = c.segments;
    // Forms of the common builder share these opening segments, filled from the answers set above,
    // and end them with an LQ that carries the form's code. The oxygen forms 4842 and 48403 spell
    // out their full list in the case itself.
    if (form->builder == cmn::Builder::Common) {
        std::vector<std::string> header = {"PWK*CT*AD",           "CR3*R*MO*12",         "CRC*09*Y*38",
                                           "DTP*607*D8*20050110", "DTP*463*D8*20040115", "DTP*461*D8*20040120",
                                           std::string("LQ*UT*") + c.code};
        expected.insert(expected.begin(), header.begin(), header.end());
    }
    EXPECT_EQ(exported(cmn::BuildCertificate(*form, answers)), expected);
}

// The position of an FRM answer depends on its kind: yes/no in element 2, text or a code in 3, a
// date in 4, a percentage in 5. So 12/01/2003 is expected as "FRM*2***20031201" and 8.5 as
// "FRM*4B****8.5". In the oxygen cases the answers to 1a and 1b land in CR5 elements 10 and 11: 55
// and 88 for form 4842, while 48403 leaves 1b unanswered and element 11 stays empty.
INSTANTIATE_TEST_SUITE_P(
    Forms, CertificateInTheClaimFile,
    ::testing::Values(
        ExportCase{"0102A", {{"1", "0"}, {"7", "2"}}, {"FRM*1*Y", "FRM*7*W"}},
        ExportCase{"0102B", {{"21A", "2"}, {"22", "1"}}, {"FRM*21A**2", "FRM*22**2"}},
        ExportCase{"0203A", {{"5", "8"}, {"6", "0"}}, {"FRM*5**8", "FRM*6*Y"}},
        ExportCase{"0203B", {{"8", "1"}}, {"FRM*8*N"}},
        ExportCase{"0302", {{"12", "30"}, {"14", "0"}}, {"FRM*12**30", "FRM*14*Y"}},
        ExportCase{"0403B", {{"2", "2"}}, {"FRM*2*W"}},
        ExportCase{"0403C", {{"6A", "0"}, {"6B", "4"}}, {"FRM*6A*Y", "FRM*6B**4"}},
        ExportCase{"0404B", {{"5", "1"}}, {"FRM*5*N"}},
        ExportCase{"0404C", {{"11", "0"}, {"12", "1"}}, {"FRM*11*Y", "FRM*12*N"}},
        ExportCase{"0602B", {{"2", "12/01/2003"}, {"12", "1"}}, {"FRM*2***20031201", "FRM*12**4"}},
        ExportCase{"0603B", {{"3", "4"}, {"6", "01/30/2004"}}, {"FRM*3**5", "FRM*6***20040130"}},
        ExportCase{"0702A", {{"5", "0"}}, {"FRM*5*Y"}},
        ExportCase{"0702B", {{"12", "0"}}, {"FRM*12*Y"}},
        ExportCase{"0703A", {{"1", "1"}}, {"FRM*1*N"}},
        ExportCase{"0802", {{"1A", "J7500"}, {"11", "03/01/2004"}}, {"FRM*1A**J7500", "FRM*11***20040301"}},
        ExportCase{"0902", {{"1", "2"}, {"7", "0"}}, {"FRM*1**4", "FRM*7*Y"}},
        ExportCase{"0903", {{"1C", "J9999"}, {"4", "1"}}, {"FRM*1C**J9999", "FRM*4**2"}},
        ExportCase{"1002A", {{"4B", "8.5"}, {"5", "2"}}, {"FRM*4B****8.5", "FRM*5**7"}},
        ExportCase{"1002B", {{"14", "2"}}, {"FRM*14*W"}},
        ExportCase{"1003", {{"8B", "8.5"}, {"9", "2"}}, {"FRM*8B****8.5", "FRM*9**3"}},
        ExportCase{"4842",
                   {{"1a", "55"}, {"1b", "88"}, {"1c", "03/01/2004"}, {"2", "0"}, {"3", "0"}, {"4 Name", "LAB ONE"},
                    {"4 Facility ID", "F1"}, {"4 Street Address", "1 MAIN ST"}, {"4 City", "COLUMBUS"}, {"4 ST", "OH"},
                    {"4 Zip", "43215"}, {"5", "0"}, {"6", "2"}, {"7a", "60"}, {"7c", "03/02/2004"}, {"8", "0"}},
                   {"PWK*CT*AD", "CR5*R*12********55*88*R*1", "CRC*11*Y*38*P1", "CRC*11*N*37*AL", "DTP*607*D8*20050110",
                    "DTP*463*D8*20040115", "DTP*461*D8*20040120", "DTP*119*D8*20040302", "DTP*480*D8*20040301",
                    "DTP*481*D8*20040301", "MEA*TR*GRA*60", "REF*TP*2", "NM1*TL*2*LAB ONE", "N3*1 MAIN ST",
                    "N4*COLUMBUS*OH*43215", "REF*LU*F1"}},
        ExportCase{"48403",
                   {{"1a", "55"}, {"1c", "03/01/2004"}, {"2", "1"}, {"3", "1"}, {"4", "2"}, {"6b", "90"},
                    {"6c", "03/02/2004"}, {"9", "0"}},
                   {"PWK*CT*AD", "CR5*R*12********55**E***3", "CRC*11*Y*38*37", "DTP*607*D8*20050110", "DTP*463*D8*20040115",
                    "DTP*461*D8*20040120", "DTP*119*D8*20040302", "DTP*480*D8*20040301", "MEA*TR*ZO*90", "LQ*UT*48403",
                    "FRM*2**2"}}),
    [](const ::testing::TestParamInfo<ExportCase>& info) { return std::string("Form") + info.param.code; });

// An answer holding the letters "FRM" must not start a segment of its own in the claim file.
TEST_F(CertificateInTheClaimFileTextTest, AnAnswerHoldingFrmStaysOneElement) {
    // Raw text is stored here, with a line break between the two FRM segments. The break must not
    // reach the file: the last segment is expected as plain "FRM*4**2". Only the last two segments
    // are compared because the header ones play no part.
    const std::vector<std::string> segments =
        exported("PWK*CT*AD~LQ*UT*0903~FRM*1C**JFRM1~\r\nFRM*4**2~");
    EXPECT_EQ(std::vector<std::string>(segments.end() - 2, segments.end()),
              (std::vector<std::string>{"FRM*1C**JFRM1", "FRM*4**2"}));
}

// A certificate stored with a number its element cannot carry (typed by hand into an older
// database) is refused by the claim check, naming the claim, the form and the question, while
// the certificate goes with the claim.
struct StoredNumberCase {
    const char* name;
    // "-1" sends the certificate with the line, "0" does not.
    const char* mark;          // the line's CMN mark
    const char* certificate;
    const char* finding;       // empty: the claim can go
};

// GoogleTest finds this overload through the argument's type, so it has to stay in the same
// namespace as the struct. Without it a failing case would be printed as the raw bytes of the
// struct.
void PrintTo(const StoredNumberCase& c, std::ostream* out) { *out << c.name; }

class StoredCertificateNumbers : public CertificateOnAClaim, public ::testing::WithParamInterface<StoredNumberCase> {};

TEST_P(StoredCertificateNumbers, AreCheckedBeforeTheClaimGoes) {
    const StoredNumberCase& c = GetParam();
    db.prepare(R"(UPDATE "Billing Item Table" SET "AttachCMN" = ? WHERE "BillingItemID" = 110)").bind(1, c.mark).step();
    const std::vector<std::string> problems = checked(c.certificate);
    if (*c.finding == '\0') {
        EXPECT_EQ(problems, std::vector<std::string>{});
        return;
    }
    // The date and the name come from the seeded claim and patient. Comparing whole vectors also
    // demands that the bad value gives exactly one finding.
    EXPECT_EQ(problems, std::vector<std::string>{std::string("The claim dated 3/5/2024 for Lee, Kim: ") + c.finding});
}

// Each text differs from a sendable one in a single spot. "99a1" stands in CR5 element 2 and
// 11202026 in element 11; the unanswered condition is a CR5 that ends at element 11, with no
// element 12. "FRM*4B***8.5" has its percentage in element 4, the date's place, where the form now
// writes element 5; "FRM*5*7" has its code in element 2 instead of 3. NotSent repeats the "99a1"
// text under mark "0" and expects no finding.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredCertificateNumbers,
    ::testing::Values(
        StoredNumberCase{"OxygenNeedWithALetter", "-1",
                         "CR5*I*99a1********55*88*R~LQ*UT*48403~DTP*463*D8*20240301~DTP*461*D8*20240305~LQ*UT*48403~",
                         "its certificate (Oxygen DMERC 484.03) cannot be sent as stored. The length of need (months) is "
                         "\"99a1\", not a whole number of at most 15 digits. Correct it through the claim's \"Oxygen CMN\" "
                         "button."},
        StoredNumberCase{"SaturationOverAHundred", "-1", "CR5*I*12********55*11202026*R~LQ*UT*4842~",
                         "its certificate (Oxygen DMERC 484.2) cannot be sent as stored. The answer to question 1b is "
                         "\"11202026\", not a percentage from 0 to 100. Correct it through the claim's \"Oxygen CMN\" "
                         "button."},
        StoredNumberCase{"RepeatPressureWithALetter", "-1",
                         "CR5*I*12********55*88*R~LQ*UT*48403~DTP*119*D8*20240302~MEA*TR*GRA*6O~LQ*UT*48403~",
                         "its certificate (Oxygen DMERC 484.03) cannot be sent as stored. The answer to question 6a is "
                         "\"6O\", not a number of at most 20 digits, with at most one decimal point. Correct it through "
                         "the claim's \"Oxygen CMN\" button."},
        StoredNumberCase{"CommonNeedWithALetter", "-1", "CR3*I*MO*1a~LQ*UT*0302~CRC*09*Y*38~FRM*14*Y~",
                         "its certificate (Continuous Positive Airway Pressure (CPAP) DMERC 03.02) cannot be sent as "
                         "stored. The length of need (months) is \"1a\", not a whole number of at most 15 digits. Correct "
                         "it through the claim's \"CPAP CMN\" button."},
        StoredNumberCase{"ConcentrationWithALetter", "-1", "CR3*I*MO*12~LQ*UT*1003~CRC*09*Y*38~FRM*8B****1O~",
                         "its certificate (Enteral and Parenteral Nutrition DMERC 10.03) cannot be sent as stored. The "
                         "answer to question 8B is \"1O\", not a percentage from 0 to 100. Correct it through the claim's "
                         "\"Enteral and Parenteral Nutrition CMN\" button."},
        StoredNumberCase{"OxygenTestConditionUnanswered", "-1", "CR5*I*12********55*88~LQ*UT*48403~",
                         "its certificate (Oxygen DMERC 484.03) cannot be sent as stored. Question 3, the patient's "
                         "condition during the test, needs an answer: the claim file always sends it. Correct it "
                         "through the claim's \"Oxygen CMN\" button."},
        StoredNumberCase{"NumbersThatFit", "-1",
                         "CR5*I*99********55.5*88*R~LQ*UT*48403~DTP*119*D8*20240302~MEA*TR*GRA*60~MEA*TR*ZO*100~"
                         "REF*TP*X~LQ*UT*48403~",
                         ""},
        StoredNumberCase{"ConcentrationInTheDateElement", "-1", "CR3*I*MO*12~LQ*UT*1002A~CRC*09*Y*38~FRM*4B***8.5~",
                         "its certificate (Parenteral Nutrition DMERC 10.02A) cannot be sent as stored. The answer to "
                         "question 4B is stored where an earlier release put it, in an element of the claim file that "
                         "cannot carry it; OK on the form stores it where it belongs. Correct it through the claim's "
                         "\"Parenteral Nutrition CMN\" button."},
        StoredNumberCase{"RouteInTheYesNoElement", "-1", "CR3*I*MO*12~LQ*UT*1002A~CRC*09*Y*38~FRM*5*7~",
                         "its certificate (Parenteral Nutrition DMERC 10.02A) cannot be sent as stored. The answer to "
                         "question 5 is stored where an earlier release put it, in an element of the claim file that "
                         "cannot carry it; OK on the form stores it where it belongs. Correct it through the claim's "
                         "\"Parenteral Nutrition CMN\" button."},
        // A count the form now takes only as digits goes in a text element, which carries what
        // an older form stored.
        StoredNumberCase{"CountStoredAsText", "-1", "CR3*I*MO*12~LQ*UT*0302~CRC*09*Y*38~FRM*12**3x~", ""},
        // A line that does not send the certificate sends none of its numbers.
        StoredNumberCase{"NotSent", "0", "CR5*I*99a1********55*88*R~LQ*UT*48403~", ""}),
    [](const ::testing::TestParamInfo<StoredNumberCase>& info) { return std::string(info.param.name); });

}  // namespace
