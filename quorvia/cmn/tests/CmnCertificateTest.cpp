// The certificate text of every form from its answers, and the same answers read back from it;
// the framework's checks; stored texts from older databases or other programs.
#include "quorvia/cmn/CmnCertificate.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace cmn;

// Takes EXPECT_NE and not ASSERT_NE because gtest's fatal assertions can only stand in a function
// that returns void, and this one returns a reference. The code therefore has to be one that
// FindFormDef knows.
const CmnFormDef& formOf(const std::string& code) {
    const CmnFormDef* form = FindFormDef(code);
    EXPECT_NE(form, nullptr) << code;
    return *form;
}

// A choice is given by its button index, a text or date by its text.
using Given = std::vector<std::pair<std::string, std::string>>;

// Applies the pairs in their order over whatever the answers already hold, so a later pair for the
// same key wins and an untouched question keeps its value. A failed ASSERT_GE leaves only this
// function: the remaining pairs are not applied and the calling test goes on, with the failure
// recorded.
void give(const CmnFormDef& form, CmnAnswers& answers, const Given& given) {
    for (const auto& [key, value] : given) {
        const int at = FieldIndex(form, key);
        ASSERT_GE(at, 0) << form.info->code << " has no question " << key;
        if (form.fields[at].kind == FieldKind::Choice) {
            // The number is the button's position on the form, not the code the certificate
            // carries: on 09.02 question 1, index 2 is written as 4. "-1" takes back a choice that
            // was set before, which the OK cases use to leave a single question open.
            answers.answers[at].index = std::stoi(value);
        } else {
            answers.answers[at].text = value;
        }
    }
}

// Each question the form asks of every patient and the answers leave open gets a plain answer
// (its first button, "1", a date), so that a case shows only the check it is about.
void answerWhatEveryPatientIsAsked(const CmnFormDef& form, CmnAnswers& answers) {
    // The fields and the answers run in parallel, so one index serves both. The answers have to
    // come from NewAnswers of the same form, or the index would reach another question or go past
    // the end.
    for (std::size_t i = 0; i < form.fields.size(); ++i) {
        const CmnField& f = form.fields[i];
        Answer& a = answers.answers[i];
        // Questions that depend on another answer stay open. That is why a case on 484.03 that
        // empties 1a finds 1b empty as well, unless it gives 1b itself.
        if (f.asked == Asked::WhenItApplies) continue;
        // An index below zero is the mark for no button chosen, so index 0 counts as an answer and
        // is left alone.
        if (f.kind == FieldKind::Choice && a.index < 0) a.index = 0;
        // The value has to pass the other checks too. "1" is a valid whole number, decimal,
        // percentage and flow rate, and it fits even a field limited to one character, such as 5A
        // on 08.02.
        if (f.kind != FieldKind::Choice && a.text.empty()) a.text = f.kind == FieldKind::Date ? "01/01/2004" : "1";
    }
}

// Cases about the segments leave the rest unanswered, so that the text shows only what they give.
// Cases about the checks have it filled, because one open question would otherwise be reported in
// place of the problem they are after.
enum class TheRest { Unanswered, AnsweredWhereEveryPatientIsAsked };

// Leaves the on-file answer as NewAnswers sets it; a test that needs another value assigns it
// afterwards. Nothing is checked here, so a caller may build a set that OK would refuse, with an
// empty length of need or empty dates.
CmnAnswers answersOf(const CmnFormDef& form, int type, const char* need, const char* initial, const char* revised,
                     const char* signedDate, const Given& given, TheRest rest = TheRest::Unanswered) {
    CmnAnswers answers = NewAnswers(form);
    // Filling comes before give, at the end, so that a case can open a question again: {"7", "-1"}
    // first gets button 0 here and is then set back to no button. In the other order the filling
    // would answer the question once more, and the check for a missing answer would find nothing.
    if (rest == TheRest::AnsweredWhereEveryPatientIsAsked) answerWhatEveryPatientIsAsked(form, answers);
    answers.type = type;
    answers.lengthOfNeed = need;
    answers.initialDate = initial;
    answers.revisedDate = revised;
    answers.signedDate = signedDate;
    give(form, answers, given);
    return answers;
}

// Every value of the answers in one line, so that two sets compare with a readable difference.
std::string describe(const CmnFormDef& form, const CmnAnswers& a) {
    // Texts stand in quotes so that an empty value or a trailing blank shows in the failure
    // message. Choices are printed as indexes, where -1 is an open question and differs from 0,
    // the first button.
    std::string out = "type " + std::to_string(a.type) + " need '" + a.lengthOfNeed + "' dates '" + a.initialDate +
                      "' '" + a.revisedDate + "' '" + a.signedDate + "' on file " + std::to_string(a.onFile);
    for (std::size_t i = 0; i < form.fields.size(); ++i) {
        out += " | " + form.fields[i].key + "=";
        out += form.fields[i].kind == FieldKind::Choice ? std::to_string(a.answers[i].index) : "'" + a.answers[i].text + "'";
    }
    return out;
}

// One complete set of answers for a form and the exact text it has to give. The given answers must
// cover each question the form asks of every patient, since the test runs CheckCertificate on them
// without filling anything in.
struct FormCase {
    const char* code;
    // 0 is an initial certification, 1 a renewal and 2 a revision, written as I, R and S in the
    // first element of CR3 or, on the oxygen forms, CR5. With 1 or 2 the check also wants a
    // revised date.
    int type;
    const char* lengthOfNeed;
    const char* revised;
    // The index of the on-file button: 0 is yes and 1 is no. On the forms other than oxygen this
    // decides between CRC*09*Y*38 and CRC*09*N*38.
    int onFile;
    Given given;
    const char* text;
};

// Both dates are typed with slashes and stored as year, month, day: this one becomes
// DTP*463*D8*20040115 and the signed date DTP*461*D8*20040120. They differ so that a swap of the
// two segments would show in the text.
const char* const Initial = "01/15/2004";
const char* const Signed = "01/20/2004";

// The fixture holds no state; it only ties the parameter type to the tests. The same is true of
// the other parameterized fixtures below.
class EveryForm : public ::testing::TestWithParam<FormCase> {};

// Goes the way of the dialog: check the answers, build the text, read it back, build it again. The
// expected text pins the format itself, since a builder and a parser that made the same mistake
// would still agree with each other on the round trip.
TEST_P(EveryForm, BuildsItsTextAndReopensTheSameAnswers) {
    const FormCase& c = GetParam();
    const CmnFormDef& form = formOf(c.code);
    CmnAnswers answers = answersOf(form, c.type, c.lengthOfNeed, Initial, c.revised, Signed, c.given);
    answers.onFile = c.onFile;
    const std::optional<CmnProblem> problem = CheckCertificate(form, answers);
    // Fatal, because a text built from answers that OK refuses says nothing about the format. The
    // message names the question that a new row has left out.
    ASSERT_FALSE(problem.has_value()) << problem->message;

    const std::string text = BuildCertificate(form, answers);
    EXPECT_EQ(text, c.text) << c.code;
    // The answers are compared through describe, which covers the common fields, the on-file
    // answer and each question, including those left open. A question that comes back answered
    // although the clerk left it open fails here too.
    const CmnAnswers reopened = ParseCertificate(form, text);
    EXPECT_EQ(describe(form, reopened), describe(form, answers));
    EXPECT_EQ(BuildCertificate(form, reopened), text) << "OK on the reopened dialog writes the same text";
}

// The order in which a row gives its answers does not matter: 01.02B gives 21A first, yet its text
// starts with FRM*12. The kind of answer picks the element of FRM: yes, no or D in the second
// (FRM*14*Y), texts and numbered choices in the third (FRM*12**30), dates in the fourth
// (FRM*11***20040301), percentages in the fifth (FRM*4B****8.5). A numbered choice writes its code
// and not its index: on 10.02B, question 13 with index 3 gives FRM*13**4. The codes hold only
// letters and digits, as gtest needs for a test name.
INSTANTIATE_TEST_SUITE_P(
    Forms, EveryForm,
    ::testing::Values(
        FormCase{"0302", 1, "12", "01/10/2005", 0, {{"12", "30"}, {"14", "0"}},
                 "CR3*R*MO*12~LQ*UT*0302~CRC*09*Y*38~DTP*463*D8*20040115~DTP*607*D8*20050110~DTP*461*D8*20040120~"
                 "FRM*12**30~FRM*14*Y~"},
        FormCase{"0102A", 0, "6", "", 0, {{"1", "0"}, {"3", "0"}, {"4", "1"}, {"5", "1"}, {"6", "0"}, {"7", "2"}},
                 "CR3*I*MO*6~LQ*UT*0102A~CRC*09*Y*38~DTP*463*D8*20040115~DTP*461*D8*20040120~FRM*1*Y~FRM*3*Y~"
                 "FRM*4*N~FRM*5*N~FRM*6*Y~FRM*7*W~"},
        FormCase{"0102B", 0, "99", "", 1,
                 {{"21A", "2"}, {"21D", "3.5"}, {"21G", "2"}, {"22", "1"}, {"12", "1"}, {"13", "0"}, {"14", "2"},
                  {"15", "1"}, {"16", "0"}, {"19", "1"}, {"20", "0"}},
                 "CR3*I*MO*99~LQ*UT*0102B~CRC*09*N*38~DTP*463*D8*20040115~DTP*461*D8*20040120~FRM*12*N~FRM*13*Y~"
                 "FRM*14*W~FRM*15*N~FRM*16*Y~FRM*19*N~FRM*20*Y~FRM*21A**2~FRM*21D**3.5~FRM*21G**2~FRM*22**2~"},
        FormCase{"4842", 2, "99", "01/10/2005", 0,
                 {{"1a", "55"}, {"1b", "88"}, {"1c", "03/01/2004"}, {"2", "0"}, {"3", "1"}, {"4 Name", "Lab One"},
                  {"4 Facility ID", "F1"}, {"4 Street Address", "1 Main"}, {"4 City", "Columbus"}, {"4 ST", "OH"},
                  {"4 Zip", "43215"}, {"5", "0"}, {"6", "2"}, {"7a", "60"}, {"7c", "03/02/2004"}, {"8", "0"}},
                 "CR5*S*99********55*88*E*1**~LQ*UT*4842~CRC*11*Y*38*P1~CRC*11*N*37*AL~DTP*463*D8*20040115~"
                 "DTP*607*D8*20050110~DTP*461*D8*20040120~DTP*480*D8*20040301~DTP*481*D8*20040301~NM1*TL*2*Lab One~"
                 "N3*1 Main~N4*Columbus*OH*43215~REF*LU*F1~REF*TP*2~DTP*119*D8*20040302~MEA*TR*GRA*60~"},
        FormCase{"48403", 0, "123", "", 0,
                 {{"1b", "88"}, {"1c", "03/01/2004"}, {"2", "2"}, {"3", "0"}, {"4", "1"}, {"5", "X"}, {"6b", "90"},
                  {"6c", "03/02/2004"}, {"7", "0"}, {"9", "0"}},
                 "CR5*I*123*********88*R*1**3~LQ*UT*48403~CRC*11*Y*38*AL~CRC*11*N*37~DTP*463*D8*20040115~"
                 "DTP*461*D8*20040120~DTP*481*D8*20040301~REF*TP*X~DTP*119*D8*20040302~MEA*TR*ZO*90~LQ*UT*48403~"
                 "FRM*2**3~"},
        FormCase{"1002B", 0, "12", "", 0,
                 {{"7", "0"}, {"8", "1"}, {"10B", "Formula B"}, {"12", "9"}, {"13", "3"}, {"14", "2"}},
                 "CR3*I*MO*12~LQ*UT*1002B~CRC*09*Y*38~DTP*463*D8*20040115~DTP*461*D8*20040120~FRM*7*Y~FRM*8*N~"
                 "FRM*10B**Formula B~FRM*12**9~FRM*13**4~FRM*14*W~"},
        FormCase{"1002A", 1, "12", "01/10/2005", 0, {{"1", "1"}, {"3", "7"}, {"4A", "1000"}, {"4B", "8.5"}, {"5", "2"}},
                 "CR3*R*MO*12~LQ*UT*1002A~CRC*09*Y*38~DTP*463*D8*20040115~DTP*607*D8*20050110~DTP*461*D8*20040120~"
                 "FRM*1*N~FRM*3**7~FRM*4A**1000~FRM*4B****8.5~FRM*5**7~"},
        FormCase{"1003", 0, "12", "", 0,
                 {{"2", "0"}, {"3A", "B4150"}, {"5", "3"}, {"6", "5"}, {"8B", "8.5"}, {"8H", "20"}, {"9", "2"}},
                 "CR3*I*MO*12~LQ*UT*1003~CRC*09*Y*38~DTP*463*D8*20040115~DTP*461*D8*20040120~FRM*2*Y~FRM*3A**B4150~"
                 "FRM*5**4~FRM*6**5~FRM*8B****8.5~FRM*8H****20~FRM*9**3~"},
        FormCase{"0902", 0, "3", "", 0, {{"1", "2"}, {"2", "J1170"}, {"4", "1"}, {"5", "0"}, {"6", "24"}, {"7", "2"}},
                 "CR3*I*MO*3~LQ*UT*0902~CRC*09*Y*38~DTP*463*D8*20040115~DTP*461*D8*20040120~FRM*1**4~FRM*2**J1170~"
                 "FRM*4**3~FRM*5**1~FRM*6**24~FRM*7*W~"},
        FormCase{"0903", 0, "3", "", 0, {{"1C", "J9999"}, {"2A", "Drug name"}, {"3", "3"}, {"4", "1"}},
                 "CR3*I*MO*3~LQ*UT*0903~CRC*09*Y*38~DTP*463*D8*20040115~DTP*461*D8*20040120~FRM*1C**J9999~"
                 "FRM*2A**Drug name~FRM*3**4~FRM*4**2~"},
        FormCase{"0802", 0, "120", "", 1,
                 {{"1A", "J7500"}, {"1B", "50"}, {"2C", "2"}, {"4", "0"}, {"5A", "3"}, {"8", "City Hospital"},
                  {"9", "Columbus"}, {"10", "OH"}, {"11", "03/01/2004"}, {"12", "1"}},
                 "CR3*I*MO*120~LQ*UT*0802~CRC*09*N*38~DTP*463*D8*20040115~DTP*461*D8*20040120~FRM*1A**J7500~"
                 "FRM*1B**50~FRM*2C**2~FRM*4*Y~FRM*5A**3~FRM*8**City Hospital~FRM*9**Columbus~FRM*10**OH~"
                 "FRM*11***20040301~FRM*12*N~"},
        FormCase{"0203B", 0, "99", "", 0,
                 {{"1", "0"}, {"2", "1"}, {"3", "2"}, {"4", "0"}, {"5", "123"}, {"8", "1"}, {"9", "2"}},
                 "CR3*I*MO*99~LQ*UT*0203B~CRC*09*Y*38~DTP*463*D8*20040115~DTP*461*D8*20040120~FRM*1*Y~FRM*2*N~"
                 "FRM*3*W~FRM*4*Y~FRM*5**123~FRM*8*N~FRM*9*W~"},
        FormCase{"0203A", 0, "99", "", 0,
                 {{"1", "0"}, {"2", "1"}, {"3", "2"}, {"4", "1"}, {"5", "12"}, {"6", "0"}, {"7", "2"}},
                 "CR3*I*MO*99~LQ*UT*0203A~CRC*09*Y*38~DTP*463*D8*20040115~DTP*461*D8*20040120~FRM*1*Y~FRM*2*N~"
                 "FRM*3*W~FRM*4*N~FRM*5**12~FRM*6*Y~FRM*7*W~"},
        FormCase{"0702B", 0, "99", "", 0, {{"6", "0"}, {"7", "1"}, {"8", "0"}, {"12", "1"}, {"13", "2"}, {"14", "2"}},
                 "CR3*I*MO*99~LQ*UT*0702B~CRC*09*Y*38~DTP*463*D8*20040115~DTP*461*D8*20040120~FRM*6*Y~FRM*7*N~"
                 "FRM*8*Y~FRM*12*N~FRM*13*W~FRM*14*W~"},
        FormCase{"0702A", 1, "120", "01/10/2005", 0, {{"1", "0"}, {"2", "1"}, {"3", "0"}, {"4", "1"}, {"5", "2"}},
                 "CR3*R*MO*120~LQ*UT*0702A~CRC*09*Y*38~DTP*463*D8*20040115~DTP*607*D8*20050110~DTP*461*D8*20040120~"
                 "FRM*1*Y~FRM*2*N~FRM*3*Y~FRM*4*N~FRM*5*W~"},
        FormCase{"0703A", 0, "99", "", 0, {{"1", "0"}, {"2", "1"}, {"3", "0"}, {"4", "2"}, {"5", "1"}},
                 "CR3*I*MO*99~LQ*UT*0703A~CRC*09*Y*38~DTP*463*D8*20040115~DTP*461*D8*20040120~FRM*1*Y~FRM*2*N~"
                 "FRM*3*Y~FRM*4*W~FRM*5*N~"},
        FormCase{"0403B", 0, "6", "", 1, {{"1", "1"}, {"2", "2"}, {"3", "0"}, {"4", "2"}, {"5", "0"}},
                 "CR3*I*MO*6~LQ*UT*0403B~CRC*09*N*38~DTP*463*D8*20040115~DTP*461*D8*20040120~FRM*1*N~FRM*2*W~"
                 "FRM*3*Y~FRM*4*W~FRM*5*Y~"},
        FormCase{"0404B", 0, "6", "", 0, {{"1", "0"}, {"3", "1"}, {"4", "0"}, {"5", "1"}},
                 "CR3*I*MO*6~LQ*UT*0404B~CRC*09*Y*38~DTP*463*D8*20040115~DTP*461*D8*20040120~FRM*1*Y~FRM*3*N~"
                 "FRM*4*Y~FRM*5*N~"},
        FormCase{"0403C", 0, "6", "", 0, {{"6B", "4"}, {"10A", "0"}, {"10C", "14"}, {"11A", "2"}, {"11B", "3"}},
                 "CR3*I*MO*6~LQ*UT*0403C~CRC*09*Y*38~DTP*463*D8*20040115~DTP*461*D8*20040120~FRM*6B**4~FRM*10A*Y~"
                 "FRM*10C**14~FRM*11A*W~FRM*11B**3~"},
        FormCase{"0404C", 0, "6", "", 0, {{"6", "0"}, {"9A", "0"}, {"9B", "5"}, {"12", "1"}},
                 "CR3*I*MO*6~LQ*UT*0404C~CRC*09*Y*38~DTP*463*D8*20040115~DTP*461*D8*20040120~FRM*6*Y~FRM*9A*Y~"
                 "FRM*9B**5~FRM*12*N~"},
        FormCase{"0602B", 0, "999", "", 0,
                 {{"1", "0"}, {"2", "12/01/2003"}, {"3", "1"}, {"4", "6"}, {"5", "4"}, {"8A", "01/02/2004"},
                  {"10", "2"}, {"12", "1"}},
                 "CR3*I*MO*999~LQ*UT*0602B~CRC*09*Y*38~DTP*463*D8*20040115~DTP*461*D8*20040120~FRM*1*Y~"
                 "FRM*2***20031201~FRM*3*N~FRM*4**6~FRM*5**5~FRM*8A***20040102~FRM*10**3~FRM*12**4~"},
        FormCase{"0603B", 0, "999", "", 0,
                 {{"1", "0"}, {"2", "7"}, {"3", "0"}, {"4", "1"}, {"5", "0"}, {"6", "01/30/2004"}},
                 "CR3*I*MO*999~LQ*UT*0603B~CRC*09*Y*38~DTP*463*D8*20040115~DTP*461*D8*20040120~FRM*1*Y~FRM*2**7~"
                 "FRM*3**1~FRM*4*N~FRM*5*Y~FRM*6***20040130~"}),
    [](const ::testing::TestParamInfo<FormCase>& info) { return std::string("Form") + info.param.code; });

// Checks the tables themselves, without building any text: each row of the family has a form, and
// inside one form no control id and no segment prefix serves two questions.
TEST(FamilyOfForms, EveryRowHasItsQuestionsAndItsControlsAreItsOwn) {
    // A new form changes this number. It also needs a row of its own in EveryForm and a line in
    // the picker test, and nothing here would report a missing EveryForm row.
    EXPECT_EQ(FamilyTable().size(), 22u);
    for (const CmnFormInfo& info : FamilyTable()) {
        const CmnFormDef* form = FindFormDef(info.code);
        ASSERT_NE(form, nullptr) << info.code;
        // Compares addresses, not contents: the form has to point at the very row of the table.
        // The loop therefore takes the row by reference, since a copy would have an address of its
        // own.
        EXPECT_EQ(form->info, &info);
        // Starts with the controls that are not questions, so a question that took one of them
        // would fail as a duplicate. The set is made anew for each form because different forms do
        // share ids: question 12 is control 1702 on both 03.02 and 10.02B.
        std::set<int> seen = {ids::Initial, ids::Renewal, ids::Revised, ids::LengthOfNeed, ids::InitialDate,
                              ids::RevisedDate, ids::SignedDate, info.onFileYes, info.onFileNo};
        std::set<std::string> prefixes;
        for (const CmnField& f : form->fields) {
            for (int control : f.controls) {
                EXPECT_TRUE(seen.insert(control).second) << info.code << " " << control;
            }
            // Button and code are matched by position. With one code too few, the last button
            // would have nothing to write; with one too many, a stored code would reopen as a
            // button the form does not have.
            if (f.kind == FieldKind::Choice) {
                EXPECT_EQ(f.codes.size(), f.controls.size()) << info.code << " " << f.key;
            }
            // An empty prefix is allowed and may occur many times, so it stays out of the set. Two
            // questions with the same prefix could not be told apart when the text is read back.
            if (!f.prefix.empty()) {
                EXPECT_TRUE(prefixes.insert(f.prefix).second) << info.code << " " << f.prefix;
            }
        }
    }
}

// The whole list is compared, so both the order and the wording count. There are 7 newer editions,
// the separator and 15 older ones, which makes 23 entries for the 22 forms. Each of the two groups
// is in alphabetical order.
TEST(FamilyOfForms, PickerListsTheNewerEditionsThenTheSeparatorThenTheOlder) {
    std::vector<std::string> entries;
    // A null entry stands for the separator line, so code that walks this list has to test for
    // null before it reads a form from an entry.
    for (const CmnFormInfo* info : PickerEntries())
        entries.push_back(info ? info->pickerEntry : std::string(PickerSeparator));
    EXPECT_EQ(entries, (std::vector<std::string>{
                           "Enteral And Parenteral Nutrition DMERC 10.03", "External Infusion Pumps DMERC 09.03",
                           "Osteogenesis Stimulators DMERC 04.04C", "Oxygen DMERC 484.03",
                           "Pneumatic Compression Devices DMERC 04.04B", "Seat Lift Mechanism DMERC 07.03A",
                           "TENS DMERC 06.03B", std::string(44, '-'), "CPAP DMERC 03.02", "Enteral Nutrition DMERC 10.02B",
                           "External Infusion Pump DMERC 09.02", "Hospital Beds DMERC 01.02A",
                           "Immunosuppressive Drugs DMERC 08.02", "Lymphedema Pumps DMERC 04.03B",
                           "Manual Wheelchairs DMERC 02.03B", "Motorized Wheelchairs DMERC 02.03A",
                           "Osteogenesis Stimulators DMERC 04.03C", "Oxygen DMERC 484.2",
                           "Parenteral Nutrition DMERC 10.02A", "Power Operated Vehicle (POV) DMERC 07.02B",
                           "Seat Lift Mechanism DMERC 07.02A", "Support Surfaces DMERC 01.02B", "TENS DMERC 06.02B"}));
}

// The label comes from the code in the LQ*UT segment, which may stand behind other segments, as in
// the second case. Only an empty text offers to attach a form. A text without a known code, such
// as TEMP, still counts as attached, and so does 0802, a known form that shares the general label.
TEST(FamilyOfForms, ClaimPageLabelFollowsTheTextsCode) {
    const std::pair<const char*, const char*> cases[] = {{"", "Attach C&MN Form"},
                                                         {"XX*1~LQ*UT*48403~", "Oxygen C&MN"},
                                                         {"LQ*UT*0703A~", "Seat Lift Mechanisms C&MN"},
                                                         {"LQ*UT*0802~", "C&MN Form Attached"},
                                                         {"LQ*UT*9999~", "C&MN Form Attached"},
                                                         {"TEMP", "C&MN Form Attached"}};
    for (const auto& [text, label] : cases) {
        EXPECT_EQ(ClaimPageLabel(text), label) << text;
    }
}

// Stored texts: (form, text) -> one question's reopened value.
struct StoredCase {
    const char* name;
    const char* code;
    const char* text;
    // "initial" and "need" are read as common fields as well, the initial date and the length of
    // need. Any other key has to be a question of the form.
    const char* key;       // nullptr: the on-file answer; "type": the certification type
    // "-1" means that no button is chosen. Buttons count from 0, so a stored code 3 that belongs
    // to the third button is expected as "2".
    const char* expected;  // a button index or a text
};

class StoredTexts : public ::testing::TestWithParam<StoredCase> {};

// Reads the one value the case names, then fills the gaps and builds the text again, to see that
// whatever was stored leaves in well-formed segments.
TEST_P(StoredTexts, OpenAsTheFormsSayNeverPastTheText) {
    const StoredCase& c = GetParam();
    const CmnFormDef& form = formOf(c.code);
    const CmnAnswers a = ParseCertificate(form, c.text);
    std::string value;
    // Null has to be ruled out before the comparisons below, because a std::string may not be made
    // from a null pointer.
    if (c.key == nullptr) {
        value = std::to_string(a.onFile);
    } else if (std::string(c.key) == "type") {
        value = std::to_string(a.type);
    } else if (std::string(c.key) == "initial") {
        value = a.initialDate;
    } else if (std::string(c.key) == "need") {
        value = a.lengthOfNeed;
    } else {
        const int at = FieldIndex(form, c.key);
        ASSERT_GE(at, 0);
        value = form.fields[at].kind == FieldKind::Choice ? std::to_string(a.answers[at].index) : a.answers[at].text;
    }
    EXPECT_EQ(value, c.expected);
    // OK writes a clean text: every segment ends with "~" and holds no "~" of its own.
    CmnAnswers filled = a;
    // These fields are overwritten even where the stored text held them, since the second half of
    // the test is about the questions. One digit fits the length of need of each form, also where
    // only two are allowed.
    filled.lengthOfNeed = "1";
    filled.initialDate = filled.signedDate = "01/01/2004";
    answerWhatEveryPatientIsAsked(form, filled);
    // Not every case gets this far. "OutOfOrder" reopens as a renewal without a revised date,
    // which the check refuses, so nothing is rebuilt for it; the value tested above is then the
    // whole test.
    if (!CheckCertificate(form, filled)) {
        const std::string rebuilt = BuildCertificate(form, filled);
        EXPECT_EQ(rebuilt.back(), '~');
        // Two end marks in a row would be an empty segment, or a value that carried a "~" of its
        // own at its end.
        EXPECT_EQ(rebuilt.find("~~"), std::string::npos);
    }
}

// A code without a button leaves the question open and is not moved to the nearest one: TENS
// question 10 has no button for 4, so it gives -1. Numbers are read from their leading digits:
// "3x" is 3 and opens button 2, "x" is no number, and twenty nines are too large and open nothing.
// A segment counts only from its start, so the FRM*14 inside "FRM*12**AFRM*14*Y~" is part of the
// value of question 12. Some values are also accepted in an element they no longer go to, such as
// 8.5 in FRM*4B***8.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredTexts,
    ::testing::Values(
        StoredCase{"OnFileNo", "0302", "CR3*I*MO*1~CRC*09*N*38~", nullptr, "1"},
        StoredCase{"NoCrcMeansOnFile", "0302", "CR3*I*MO*1~", nullptr, "0"},
        StoredCase{"TypeOutsideTable", "0302", "CR3*X*MO*1~", "type", "0"},
        StoredCase{"TypeRevised", "0403B", "CR3*S*MO*1~", "type", "2"},
        StoredCase{"LastSegmentWithoutEnd", "0302", "LQ*UT*0302~FRM*14*Y", "14", "0"},
        StoredCase{"SegmentTwiceFirstCounts", "0302", "FRM*14*N~FRM*14*Y~", "14", "1"},
        StoredCase{"OutOfOrder", "0302", "FRM*14*W~FRM*12**5~CR3*R*MO*4~", "12", "5"},
        StoredCase{"PrefixInsideAnotherSegment", "0302", "FRM*12**AFRM*14*Y~", "14", "-1"},
        StoredCase{"CodeOutsideTable", "0302", "FRM*14*Q~", "14", "-1"},
        StoredCase{"PumpCodeWithoutButton", "0902", "FRM*1**2~", "1", "-1"},
        StoredCase{"ImmunosuppressiveThirdButtonMissing", "0802", "FRM*4*W~", "4", "-1"},
        StoredCase{"TwoButtonFormD", "0404B", "FRM*3*W~", "3", "-1"},
        StoredCase{"LymphedemaD", "0403B", "FRM*3*W~", "3", "2"},
        StoredCase{"TensConditionZero", "0602B", "FRM*5**0~", "5", "-1"},
        StoredCase{"TensConditionPastButtons", "0602B", "FRM*5**9~", "5", "-1"},
        StoredCase{"TensConditionNotANumber", "0602B", "FRM*5**x~", "5", "-1"},
        StoredCase{"TensConditionLeadingDigits", "0602B", "FRM*5**3x~", "5", "2"},
        StoredCase{"TensFrequencyPastButtons", "0602B", "FRM*10**4~", "10", "-1"},
        StoredCase{"TensLeadsThree", "0602B", "FRM*12**3~", "12", "0"},
        StoredCase{"TensLeadsOne", "0602B", "FRM*12**1~", "12", "-1"},
        StoredCase{"TensLeadsNine", "0602B", "FRM*12**9~", "12", "-1"},
        StoredCase{"TensHugeNumber", "0603B", "FRM*3**99999999999999999999~", "3", "-1"},
        StoredCase{"TrialStartOnly", "0602B", "FRM*8A***20040102~", "8B", ""},
        StoredCase{"DateSevenDigits", "0602B", "FRM*2***2004011~", "2", ""},
        StoredCase{"DateNotDigits", "0602B", "FRM*2***2004O115~", "2", ""},
        StoredCase{"DateNoSuchDay", "0302", "DTP*463*D8*20040231~", "initial", ""},
        StoredCase{"DateSlashed", "0302", "DTP*463*D8*01/15/2004~", "initial", ""},
        StoredCase{"DischargeDate", "0802", "FRM*11***20040301~", "11", "03/01/2004"},
        StoredCase{"MonthsWithoutAnswer", "0403C", "FRM*6B**4~", "6A", "-1"},
        StoredCase{"ConcentrationInItsFormerDateElement", "1002A", "FRM*4B***8.5~", "4B", "8.5"},
        StoredCase{"ConcentrationWhereItNowGoes", "1002A", "FRM*4B****8.5~", "4B", "8.5"},
        StoredCase{"RouteInItsFormerYesNoElement", "1002A", "FRM*5*7~", "5", "2"},
        StoredCase{"UlcerCourseInItsFormerYesNoElement", "0102B", "FRM*22*3~", "22", "2"},
        StoredCase{"OxygenNewOpensInitial", "4842", "LQ*UT*4842~", "type", "0"},
        StoredCase{"OxygenNewFindingsOnD", "4842", "LQ*UT*4842~", "9", "2"},
        StoredCase{"Oxygen2006NewFindingsNone", "48403", "LQ*UT*48403~", "8", "-1"},
        StoredCase{"OxygenFindingNoReopensD", "4842", "CR5*I*1*************~", "8", "2"},
        StoredCase{"Oxygen2006FindingYes", "48403", "CR5*I*1***********1~", "7", "0"},
        StoredCase{"OxygenTestUnansweredIsNo", "4842", "CRC*11*N*P1~", "2", "1"},
        StoredCase{"OxygenOnFileNoWins", "4842", "CRC*11*Y*38~CRC*11*N*38~", nullptr, "1"},
        StoredCase{"OxygenMobileYes", "4842", "CRC*11*Y*38*P1~CRC*11*N*37*AL~", "5", "0"},
        StoredCase{"OxygenMobileD", "48403", "CRC*11*Y*38*37~", "4", "2"},
        StoredCase{"OxygenTestDateFromPo2", "4842", "DTP*480*D8*20040301~", "1c", "03/01/2004"},
        StoredCase{"OxygenTestDateEmpty", "4842", "CR5*I*1********55~DTP*480*D8*~", "1c", ""},
        StoredCase{"OxygenConditionOutside", "4842", "CR5*I*1**********X~", "3", "-1"},
        StoredCase{"OxygenNeedFromCr5", "48403", "CR5*R*123~", "need", "123"},
        StoredCase{"Oxygen2006TestFour", "48403", "FRM*2**4~", "2", "-1"},
        StoredCase{"OxygenFacilityZip", "4842", "NM1*TL*2*Lab~N4*Columbus*OH*43215~", "4 Zip", "43215"},
        StoredCase{"EmptyText", "1003", "", "9", "-1"}),
    [](const ::testing::TestParamInfo<StoredCase>& info) { return std::string(info.param.name); });

// Oxygen answers whose certificate text is built segment by segment.
struct OxygenCase {
    const char* name;
    const char* code;
    Given given;
    const char* text;
};

class OxygenCodes : public ::testing::TestWithParam<OxygenCase> {};

TEST_P(OxygenCodes, WriteTheirSegments) {
    const OxygenCase& c = GetParam();
    const CmnFormDef& form = formOf(c.code);
    // The type, length of need and dates are the same for each row, and so their segments are too.
    // Only the given answers make the expected texts differ. With an empty revised date there is
    // no DTP*607.
    const CmnAnswers answers = answersOf(form, 0, "99", Initial, "", Signed, c.given);
    EXPECT_EQ(BuildCertificate(form, answers), c.text);
}

// On 484.2 an open question 2 puts P1 into a CRC*11*N segment; rows about something else answer it
// with 0, which moves P1 beside 38 and leaves a single CRC. In "FindingNoIsEmpty" only question 9
// is yes, so element 14 of CR5 holds 2 while elements 13 and 15 stay empty for no and D. The
// facility hangs on its name: without one, street and city are dropped; with one, all four
// segments appear, the unanswered ones with empty elements. 484.03 repeats its LQ segment even if
// no FRM follows.
INSTANTIATE_TEST_SUITE_P(
    Cases, OxygenCodes,
    ::testing::Values(
        OxygenCase{"NothingAnswered", "4842", {},
                   "CR5*I*99*************~LQ*UT*4842~CRC*11*Y*38~CRC*11*N*P1~DTP*463*D8*20040115~DTP*461*D8*20040120~"},
        OxygenCase{"FindingNoIsEmpty", "4842", {{"8", "1"}, {"9", "0"}, {"10", "2"}, {"2", "0"}},
                   "CR5*I*99************2*~LQ*UT*4842~CRC*11*Y*38*P1~DTP*463*D8*20040115~DTP*461*D8*20040120~"},
        OxygenCase{"MobileNo", "48403", {{"4", "1"}},
                   "CR5*I*99*************~LQ*UT*48403~CRC*11*Y*38*AL~CRC*11*N*37~DTP*463*D8*20040115~"
                   "DTP*461*D8*20040120~LQ*UT*48403~"},
        OxygenCase{"MobileDOnFileNo", "48403", {{"4", "2"}},
                   "CR5*I*99*************~LQ*UT*48403~CRC*11*Y*38*37~DTP*463*D8*20040115~DTP*461*D8*20040120~"
                   "LQ*UT*48403~"},
        OxygenCase{"Po2WithoutTestDateHasNoDateSegment", "48403", {{"1a", "55"}},
                   "CR5*I*99********55*****~LQ*UT*48403~CRC*11*Y*38~DTP*463*D8*20040115~DTP*461*D8*20040120~"
                   "LQ*UT*48403~"},
        OxygenCase{"RepeatWithoutDateHasNoDateSegment", "4842", {{"7b", "90"}, {"2", "0"}},
                   "CR5*I*99*************~LQ*UT*4842~CRC*11*Y*38*P1~DTP*463*D8*20040115~DTP*461*D8*20040120~"
                   "MEA*TR*ZO*90~"},
        OxygenCase{"AddressWithoutNameNotWritten", "4842", {{"4 Street Address", "1 Main"}, {"4 City", "X"}, {"2", "0"}},
                   "CR5*I*99*************~LQ*UT*4842~CRC*11*Y*38*P1~DTP*463*D8*20040115~DTP*461*D8*20040120~"},
        OxygenCase{"NameWithoutAddressWritesAllFour", "4842", {{"4 Name", "Lab"}, {"2", "0"}},
                   "CR5*I*99*************~LQ*UT*4842~CRC*11*Y*38*P1~DTP*463*D8*20040115~DTP*461*D8*20040120~"
                   "NM1*TL*2*Lab~N3*~N4***~REF*LU*~"}),
    [](const ::testing::TestParamInfo<OxygenCase>& info) { return std::string(info.param.name); });

// The condition code lists: (on file, test circumstance, mobility) -> the two CRC*11 segments,
// and the answers they reopen with ("-1" stands for no button chosen).
struct CodeListCase {
    const char* code;
    int onFile;
    int tested;   // 484.2 question 2; ignored on 484.03
    int mobile;   // 484.2 question 5, 484.03 question 4
    const char* crc;
    // Differs from the given answer where question 2 was left open: P1 then goes into the N list,
    // exactly as for a no, so -1 reopens as 1. On 484.03 the value is not compared.
    int reopenedTested;
};

class OxygenCodeLists : public ::testing::TestWithParam<CodeListCase> {};

// Builds from answers that OK would refuse, with no dates, because only the CRC*11 segments are
// looked at. Going back through ParseCertificate shows whether the lists alone still hold the
// on-file and mobility answers.
TEST_P(OxygenCodeLists, CarryTheAnswersAsConditionCodes) {
    const CodeListCase& c = GetParam();
    const CmnFormDef& form = formOf(c.code);
    const bool older = std::string(c.code) == "4842";
    // The mobility question has another number on each edition. The index goes through give as
    // text, so -1 arrives as an open question.
    Given given = {{older ? "5" : "4", std::to_string(c.mobile)}};
    if (older) given.emplace_back("2", std::to_string(c.tested));
    CmnAnswers answers = answersOf(form, 0, "1", "", "", "", given);
    answers.onFile = c.onFile;
    const std::string text = BuildCertificate(form, answers);
    std::string crc;
    // Collects each CRC*11 segment together with its "~" and joins them in the order of the text.
    // The search goes on one character behind the last hit, so the same segment is not found
    // again, and a text with only one list gives only that one.
    for (std::size_t at = text.find("CRC*11*"); at != std::string::npos; at = text.find("CRC*11*", at + 1))
        crc += text.substr(at, text.find('~', at) + 1 - at);
    EXPECT_EQ(crc, c.crc);
    const CmnAnswers reopened = ParseCertificate(form, text);
    EXPECT_EQ(reopened.onFile, c.onFile);
    // Mobility comes back unchanged in each of the rows, the open answer included, because its
    // four states use different lists. This is where it differs from question 2, whose open state
    // is lost.
    EXPECT_EQ(reopened.answers[FieldIndex(form, older ? "5" : "4")].index, c.mobile);
    if (older) {
        EXPECT_EQ(reopened.answers[FieldIndex(form, "2")].index, c.reopenedTested);
    }
}

// 38 goes under Y or N with the on-file answer, and P1 does the same with question 2. Mobility
// uses two codes: yes puts 37 and AL under N, no puts AL under Y and 37 under N, D puts 37 alone
// under Y, and an open answer writes neither. For on file 1, tested 0, mobile 1 that gives Y with
// P1 and AL, and N with 38 and 37. A list without codes is left out, as in CRC*11*N*38~. With no
// name function, gtest numbers these tests by their position.
INSTANTIATE_TEST_SUITE_P(
    Combinations, OxygenCodeLists,
    ::testing::Values(CodeListCase{"4842", 0, 0, 0, "CRC*11*Y*38*P1~CRC*11*N*37*AL~", 0},
                      CodeListCase{"4842", 0, 0, 1, "CRC*11*Y*38*P1*AL~CRC*11*N*37~", 0},
                      CodeListCase{"4842", 0, 0, 2, "CRC*11*Y*38*P1*37~", 0},
                      CodeListCase{"4842", 0, 0, -1, "CRC*11*Y*38*P1~", 0},
                      CodeListCase{"4842", 0, 1, 0, "CRC*11*Y*38~CRC*11*N*P1*37*AL~", 1},
                      CodeListCase{"4842", 0, 1, 1, "CRC*11*Y*38*AL~CRC*11*N*P1*37~", 1},
                      CodeListCase{"4842", 0, 1, 2, "CRC*11*Y*38*37~CRC*11*N*P1~", 1},
                      CodeListCase{"4842", 0, -1, -1, "CRC*11*Y*38~CRC*11*N*P1~", 1},
                      CodeListCase{"4842", 1, 0, 1, "CRC*11*Y*P1*AL~CRC*11*N*38*37~", 0},
                      CodeListCase{"4842", 1, 1, 2, "CRC*11*Y*37~CRC*11*N*38*P1~", 1},
                      CodeListCase{"4842", 1, -1, 0, "CRC*11*N*38*P1*37*AL~", 1},
                      CodeListCase{"48403", 0, -1, 0, "CRC*11*Y*38~CRC*11*N*37*AL~", -1},
                      CodeListCase{"48403", 1, -1, -1, "CRC*11*N*38~", -1},
                      CodeListCase{"48403", 1, -1, 2, "CRC*11*Y*37~CRC*11*N*38~", -1}));

// The checks of OK: (answers) -> the first problem and the control it names. What a case does not
// give is answered where the form asks every patient, and unanswered elsewhere.
struct CheckCase {
    const char* name;
    const char* code;
    int type;
    const char* need;
    const char* initial;
    const char* revised;
    const char* signedDate;
    Given given;
    // A std::string and not a pointer, because several rows put their message together from the
    // question and one of the shared endings below.
    std::string message;  // empty: no problem
    // The control that should get the focus is part of the contract with the dialog. It is not
    // compared when no problem is expected, so those rows carry 0.
    int control;
};

class OkChecks : public ::testing::TestWithParam<CheckCase> {};

TEST_P(OkChecks, StopAtTheFirstProblem) {
    const CheckCase& c = GetParam();
    const CmnFormDef& form = formOf(c.code);
    // Filled first and given afterwards, so a row that passes "-1" or an empty text has exactly
    // that question open and all others of its kind answered.
    const CmnAnswers answers = answersOf(form, c.type, c.need, c.initial, c.revised, c.signedDate, c.given,
                                         TheRest::AnsweredWhereEveryPatientIsAsked);
    const std::optional<CmnProblem> problem = CheckCertificate(form, answers);
    if (c.message.empty()) {
        EXPECT_EQ(problem, std::nullopt);
        // The lines below read the problem, which does not exist for a row that expects none.
        return;
    }
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->message, c.message);
    EXPECT_EQ(problem->control, c.control);
}

const char* const NeedMissing = "A 'Length of Need' value is required.";
// Starts with a blank because it follows "Question 7" or the like. The rows wrap that first part
// in std::string, since two character pointers cannot be added.
const char* const AskedOfEveryPatient =
    " has no answer: the form asks it of every patient. Enter the physician's answer from the signed form.";
const char* const Refused = " may not hold \"*\", \"~\", \":\" or control characters.";

// The order of the checks is fixed by the rows that break two rules. "1*2" in a two-character
// field is reported for its length, not its star. A lone "*" or a number with a letter is reported
// before an empty length of need, and the common fields come before the questions, which are taken
// in the form's order. Limits count characters and not bytes: the row with accented letters uses
// two bytes for each. Percentages may carry decimals and leading zeros, so 100.00 and 088 pass
// while 100.01 does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, OkChecks,
    ::testing::Values(
        CheckCase{"AllPresent", "0302", 0, "12", Initial, "", Signed, {}, "", 0},
        CheckCase{"NeedFirst", "0302", 0, "", "", "", "", {}, NeedMissing, 1620},
        CheckCase{"InitialDate", "0302", 0, "1", "", "", Signed, {}, "The initial date is a required field.", 1660},
        CheckCase{"SignedDate", "0302", 0, "1", Initial, "", "", {}, "The signed date is a required field.", 1662},
        CheckCase{"RenewalNeedsRevised", "0302", 1, "12", Initial, "", Signed, {},
                  "The revised date is a required field.", 1661},
        CheckCase{"RevisionNeedsRevised", "0302", 2, "12", Initial, "", Signed, {},
                  "The revised date is a required field.", 1661},
        CheckCase{"NeedTooLong", "0403B", 0, "123", "", "", "", {}, "Please enter no more than 2 characters.", 1620},
        CheckCase{"NeedUnlimitedOnSeatLift", "0702A", 0, "1234", Initial, "", Signed, {}, "", 0},
        CheckCase{"NeedUnlimitedOnOxygen", "4842", 0, "1234", Initial, "", Signed, {{"3", "0"}}, "", 0},
        CheckCase{"OxygenTestConditionUnanswered", "48403", 0, "12", Initial, "", Signed, {{"3", "-1"}},
                  "Question 3, the patient's condition during the test, needs an answer: the claim file always sends it.",
                  1599},
        CheckCase{"SaturationLimit", "48403", 0, "", "", "", "", {{"1b", std::string(16, '9')}},
                  "Please enter no more than 15 characters.", 1630},
        CheckCase{"ProductLimit", "1002B", 0, "1", Initial, "", Signed, {{"10A", std::string(31, 'a')}},
                  "Please enter no more than 30 characters.", 1712},
        CheckCase{"ProductAtLimit", "1002B", 0, "1", Initial, "", Signed, {{"10A", std::string(30, 'a')}}, "", 0},
        CheckCase{"LimitCountsCharactersNotBytes", "1002B", 0, "1", Initial, "", Signed,
                  {{"15", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                          "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"}},
                  "", 0},
        CheckCase{"ImmunosuppressiveFacilityLimit", "0802", 0, "1", Initial, "", Signed,
                  {{"8", std::string(40, 'F')}}, "Please enter no more than 30 characters.", 1717},
        CheckCase{"ImmunosuppressiveOrganLimit", "0802", 0, "1", Initial, "", Signed, {{"5B", "12"}},
                  "Please enter no more than 1 characters.", 1853},
        CheckCase{"StarInText", "0102B", 0, "1", Initial, "", Signed, {{"21B", "2*3"}},
                  std::string("The answer to question 21B") + Refused, 1743},
        CheckCase{"TildeInFacility", "4842", 0, "1", Initial, "", Signed, {{"4 City", "X~N4*Y"}},
                  std::string("The answer to question 4 City") + Refused, 1698},
        CheckCase{"ColonInNeed", "0602B", 0, "1:2", Initial, "", Signed, {}, std::string("The length of need") + Refused,
                  1620},
        CheckCase{"ControlCharacter", "0203B", 0, "1", Initial, "", Signed, {{"5", "1\t2"}},
                  std::string("The answer to question 5") + Refused, 1608},
        CheckCase{"LimitBeforeCharacters", "0302", 0, "1", Initial, "", Signed, {{"12", "1*2"}},
                  "Please enter no more than 2 characters.", 1702},
        CheckCase{"CharactersBeforeRequired", "0302", 0, "", "", "", "", {{"12", "*"}},
                  std::string("The answer to question 12") + Refused, 1702},
        // What a numeric element of the claim file carries.
        CheckCase{"NumbersThatFit", "48403", 0, "99", Initial, "", Signed,
                  {{"1a", "55.5"}, {"1b", "088"}, {"3", "2"}, {"5", "x"}, {"6a", ".5"}, {"6b", "100.00"}}, "", 0},
        CheckCase{"NeedWithALetter", "48403", 0, "99a1", Initial, "", Signed, {},
                  "The length of need (months) is \"99a1\", not a whole number of at most 15 digits.", 1620},
        CheckCase{"NeedInPartsOfMonths", "4842", 0, "1.5", Initial, "", Signed, {},
                  "The length of need (months) is \"1.5\", not a whole number of at most 15 digits.", 1620},
        CheckCase{"NeedLongerThanItsElement", "0702A", 0, "1111111111111111", Initial, "", Signed, {},
                  "The length of need (months) is \"1111111111111111\", not a whole number of at most 15 digits.", 1620},
        CheckCase{"NeedAtItsElementsLength", "0702A", 0, "111111111111111", Initial, "", Signed, {}, "", 0},
        CheckCase{"PressureWithALetter", "48403", 0, "99", Initial, "", Signed, {{"1a", "5o"}},
                  "The answer to question 1a is \"5o\", not a number of at most 15 digits, with at most one decimal point.",
                  1629},
        CheckCase{"PressureWithTwoPoints", "4842", 0, "99", Initial, "", Signed, {{"7a", "5.5.5"}},
                  "The answer to question 7a is \"5.5.5\", not a number of at most 20 digits, with at most one decimal "
                  "point.",
                  1631},
        CheckCase{"PressureEndingInItsPoint", "48403", 0, "99", Initial, "", Signed, {{"6a", "60."}},
                  "The answer to question 6a is \"60.\", not a number of at most 20 digits, with at most one decimal point.",
                  1631},
        CheckCase{"PressureOfOnlyAPoint", "48403", 0, "99", Initial, "", Signed, {{"1a", "."}},
                  "The answer to question 1a is \".\", not a number of at most 15 digits, with at most one decimal point.",
                  1629},
        CheckCase{"SaturationTypedWithADate", "48403", 0, "99", Initial, "", Signed, {{"1b", "11202026"}},
                  "The answer to question 1b is \"11202026\", not a percentage from 0 to 100.", 1630},
        CheckCase{"SaturationJustOverAHundred", "48403", 0, "99", Initial, "", Signed, {{"6b", "100.01"}},
                  "The answer to question 6b is \"100.01\", not a percentage from 0 to 100.", 1632},
        CheckCase{"SaturationNegative", "4842", 0, "99", Initial, "", Signed, {{"1b", "-5"}},
                  "The answer to question 1b is \"-5\", not a percentage from 0 to 100.", 1630},
        CheckCase{"FlowRateWithItsUnit", "4842", 0, "99", Initial, "", Signed, {{"6", "2 LPM"}},
                  "The answer to question 6 is \"2 LPM\", not a number of liters per minute, or X for less than 1 LPM.",
                  1700},
        CheckCase{"ConcentrationOverAHundred", "1003", 0, "1", Initial, "", Signed, {{"8E", "150"}},
                  "The answer to question 8E is \"150\", not a percentage from 0 to 100.", 1944},
        CheckCase{"ConcentrationLongerThanItsElement", "1003", 0, "1", Initial, "", Signed, {{"8B", "10.12345"}},
                  "The answer to question 8B is \"10.12345\", not a percentage from 0 to 100.", 1627},
        CheckCase{"NumbersBeforeRequired", "48403", 0, "", "", "", "", {{"1a", "x"}},
                  "The answer to question 1a is \"x\", not a number of at most 15 digits, with at most one decimal point.",
                  1629},
        CheckCase{"NeedWithALetterWhereTheFormTakesTwoDigits", "0102A", 0, "1A", Initial, "", Signed, {},
                  "The length of need (months) is \"1A\", not a whole number of at most 2 digits.", 1620},
        CheckCase{"DaysAWeekOfOneDigit", "1002B", 0, "1", Initial, "", Signed, {{"12", "x"}},
                  "The answer to question 12 is \"x\", not a whole number of at most 1 digit.", 1702},
        // The questions the form asks of every patient.
        CheckCase{"QuestionAskedOfEveryPatientUnanswered", "0102A", 0, "12", Initial, "", Signed, {{"7", "-1"}},
                  std::string("Question 7") + AskedOfEveryPatient, 1614},
        CheckCase{"TheFirstUnansweredInTheFormsOrder", "0102A", 0, "12", Initial, "", Signed,
                  {{"6", "-1"}, {"4", "-1"}}, std::string("Question 4") + AskedOfEveryPatient, 1602},
        CheckCase{"CommonFieldsBeforeTheQuestions", "0102A", 0, "", Initial, "", Signed, {{"7", "-1"}}, NeedMissing,
                  1620},
        CheckCase{"BlankTextIsNoAnswer", "0802", 0, "1", Initial, "", Signed, {{"8", "  "}},
                  std::string("Question 8") + AskedOfEveryPatient, 1717},
        CheckCase{"DateAskedOfEveryPatient", "0802", 0, "1", Initial, "", Signed, {{"11", ""}},
                  std::string("Question 11") + AskedOfEveryPatient, 1854},
        CheckCase{"AskedAfterAnotherAnswerMayStayOpen", "0203B", 0, "1", Initial, "", Signed, {{"9", "-1"}}, "", 0},
        CheckCase{"StimulatorsAnswerTheirOwnGroups", "0404C", 0, "1", Initial, "", Signed, {}, "", 0},
        CheckCase{"EitherPartOfTheFirstTestAnswersIt", "48403", 0, "1", Initial, "", Signed, {{"1a", ""}, {"1b", "88"}},
                  "", 0},
        CheckCase{"NeitherPartOfTheFirstTest", "4842", 0, "1", Initial, "", Signed, {{"1a", ""}},
                  "Questions 1a and 1b have no answer: the form asks every patient for one or both. Enter the "
                  "physician's answer from the signed form.",
                  1629},
        CheckCase{"DateOfTheFirstTest", "48403", 0, "1", Initial, "", Signed, {{"1c", ""}},
                  std::string("Question 1c") + AskedOfEveryPatient, 1611},
        CheckCase{"TestConditionInItsPlaceAmongTheQuestions", "48403", 0, "1", Initial, "", Signed,
                  {{"2", "-1"}, {"3", "-1"}}, std::string("Question 2") + AskedOfEveryPatient, 1596},
        CheckCase{"TestConditionBeforeTheLaterQuestions", "4842", 0, "1", Initial, "", Signed,
                  {{"3", "-1"}, {"6", ""}},
                  "Question 3, the patient's condition during the test, needs an answer: the claim file always sends it.",
                  1599}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// The length of need of a bed form is a whole number of at most 2 digits: OK says so. The claim
// file takes what its element carries, 15 digits.
TEST(StoredNumbers, TheFormsRuleIsTheFieldsAndTheClaimFilesTheElements) {
    const CmnFormDef& form = formOf("0102A");
    CmnAnswers answers = answersOf(form, 0, "1A", Initial, "", Signed, {});
    // The problem is read without a test for its presence, so this line relies on "1A" being
    // refused. The letter is wrong under both rules, and only the limit named in the message
    // changes.
    EXPECT_EQ(CheckNumbers(form, answers)->message,
              "The length of need (months) is \"1A\", not a whole number of at most 2 digits.");
    EXPECT_EQ(CheckNumbers(form, answers, NumbersFor::ClaimFile)->message,
              "The length of need (months) is \"1A\", not a whole number of at most 15 digits.");
    // Three digits separate the two rules: too long for the form, yet within the 15 of the claim
    // file. A longer value from an older database can therefore still be sent, although OK would
    // stop at it. CheckCertificate reports it by its length limit, ahead of the number check,
    // hence the other wording.
    answers.lengthOfNeed = "123";
    EXPECT_EQ(CheckNumbers(form, answers, NumbersFor::ClaimFile), std::nullopt);
    EXPECT_EQ(CheckCertificate(form, answers)->message, "Please enter no more than 2 characters.");
}

// What a refused keystroke tells the clerk: (form, field) -> the rule of that field.
struct TakesCase {
    const char* code;
    const char* key;   // nullptr: the length of need
    const char* takes;
};

class WhatAnEditTakes : public ::testing::TestWithParam<TakesCase> {};

TEST_P(WhatAnEditTakes, IsTheRuleOfItsOwnField) {
    const TakesCase& c = GetParam();
    const CmnFormDef& form = formOf(c.code);
    // The index is converted to an unsigned type, which would turn the -1 of an unknown key into a
    // huge number. A row must therefore name a question that its form has.
    const std::string takes = c.key == nullptr ? LengthOfNeedTakes(form)
                                               : AnswerTakes(form, static_cast<std::size_t>(FieldIndex(form, c.key)));
    EXPECT_EQ(takes, c.takes);
}

// One row for each kind of rule: whole number, decimal, percentage, flow rate, limited text and
// unlimited text. The sentences agree in number with their limit, "1 digit" and "1 character",
// unlike the fixed wording "no more than 1 characters" that the length check uses.
INSTANTIATE_TEST_SUITE_P(
    Fields, WhatAnEditTakes,
    ::testing::Values(
        TakesCase{"0102A", nullptr, "The length of need (months) takes a whole number of at most 2 digits."},
        TakesCase{"48403", nullptr, "The length of need (months) takes a whole number of at most 15 digits."},
        TakesCase{"1002B", "12", "The answer to question 12 takes a whole number of at most 1 digit."},
        TakesCase{"0602B", "4", "The answer to question 4 takes a whole number of at most 30 digits."},
        TakesCase{"48403", "1a",
                  "The answer to question 1a takes a number of at most 15 digits, with at most one decimal point."},
        TakesCase{"1003", "8E", "The answer to question 8E takes a percentage from 0 to 100."},
        TakesCase{"4842", "6",
                  "The answer to question 6 takes a number of liters per minute, or X for less than 1 LPM."},
        TakesCase{"1002B", "10A",
                  "The answer to question 10A takes at most 30 characters, none of them \"*\", \"~\", \":\" or a "
                  "control character."},
        TakesCase{"0802", "5A",
                  "The answer to question 5A takes at most 1 character, none of them \"*\", \"~\", \":\" or a "
                  "control character."},
        TakesCase{"4842", "4 Name",
                  "The answer to question 4 Name takes any characters but \"*\", \"~\", \":\" and control "
                  "characters."}));

// What an edit keeps while the clerk types: a number the element carries, or one that ends in
// its decimal point.
TEST(TypedNumbers, MayEndInTheirPointWhileTyped) {
    const struct {
        CmnNumber number;
        const char* text;
        // False where no further typing could make the text valid: a second point, a point in a
        // whole number or behind X, or a percentage already past 100. The size counts as well:
        // with 6, "12345." is kept and "123456." is not. A field of kind None is no number, so the
        // rule lets any text through.
        bool kept;
    } cases[] = {{{NumberKind::Decimal, 15}, "12.", true},  {{NumberKind::Decimal, 15}, ".", true},
                 {{NumberKind::Decimal, 15}, "1.2.", false}, {{NumberKind::Whole, 15}, "12.", false},
                 {{NumberKind::Percent, 6}, "100.", true},   {{NumberKind::Percent, 6}, "101.", false},
                 {{NumberKind::Decimal, 6}, "12345.", true}, {{NumberKind::Decimal, 6}, "123456.", false},
                 {{NumberKind::FlowRate, 30}, "X.", false},  {{NumberKind::None, 0}, "a.b", true}};
    for (const auto& c : cases) {
        EXPECT_EQ(MayBecomeNumber(c.number, c.text), c.kept) << c.text;
    }
}

// Print: (form, type, dates) -> the values handed to the report.
struct PrintCase {
    const char* code;
    int type;
    const char* initial;
    const char* revised;
    // The pairs are compared in order, so the initial date has to come before the second date, and
    // a pair too many fails just as a missing one does.
    std::vector<std::pair<std::string, std::string>> values;
};

class PrintedDates : public ::testing::TestWithParam<PrintCase> {};

TEST_P(PrintedDates, FollowTheFormsVariant) {
    const PrintCase& c = GetParam();
    const CmnFormDef& form = formOf(c.code);
    // Printing does not depend on a complete certificate: the length of need and the signed date
    // are empty here, and no check is run.
    const CmnAnswers answers = answersOf(form, c.type, "", c.initial, c.revised, "", {});
    EXPECT_EQ(PrintValues(*form.info, answers), c.values);
}

using Values = std::vector<std::pair<std::string, std::string>>;

// Dates are printed with two blanks in place of each slash and a two-digit year, 01/15/2004 as "01
// 15  04". An empty date gives no pair at all. The name of the second value depends on the form: a
// renewal on 07.03A hands over RecertDate, the one on 03.02 RevisedDate. The type matters on some
// forms only: 07.02A prints the revised date even for an initial certification, while 09.03 leaves
// it out.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintedDates,
    ::testing::Values(PrintCase{"0302", 1, "01/15/2004", "01/10/2005",
                                Values{{"InitialDate", "01  15  04"}, {"RevisedDate", "01  10  05"}}},
                      PrintCase{"0702A", 0, "01/15/2004", "01/10/2005",
                                Values{{"InitialDate", "01  15  04"}, {"RevisedDate", "01  10  05"}}},
                      PrintCase{"0703A", 1, "01/15/2004", "01/10/2005",
                                Values{{"InitialDate", "01  15  04"}, {"RecertDate", "01  10  05"}}},
                      PrintCase{"0404B", 2, "", "01/10/2005", Values{{"RevisedDate", "01  10  05"}}},
                      PrintCase{"0903", 0, "01/15/2004", "01/10/2005", Values{{"InitialDate", "01  15  04"}}},
                      PrintCase{"4842", 0, "", "", Values{}}));

// A plain TEST, so it does not use the fixture of the same name. The parameterized tests run under
// Cases/PrintedDates and this one under PrintedDates, which matters when a filter is set.
TEST(PrintedDates, SelectionNamesTheClaim) {
    EXPECT_EQ(PrintSelection(42), "{Claim Form Table.ClaimID}=42");
}

// Reading does not cut a value to the limit of its field; that is left to the check, so the clerk
// sees what was stored and OK names the problem. Question 14 stands behind the long value to show
// that the parser still finds the segments after it.
TEST(StoredTexts, AVeryLongValueOpensWholeAndOkRefusesIt) {
    const CmnFormDef& form = formOf("0302");
    const std::string text = "CR3*I*MO*12~FRM*12**" + std::string(100000, '7') + "~FRM*14*Y~";
    const CmnAnswers answers = ParseCertificate(form, text);
    EXPECT_EQ(answers.answers[FieldIndex(form, "12")].text.size(), 100000u);
    EXPECT_EQ(answers.answers[FieldIndex(form, "14")].index, 0);
    // The text has no dates, but the length limit is checked before the required fields, so the
    // two-character limit of question 12 is the problem reported.
    const std::optional<CmnProblem> problem = CheckCertificate(form, answers);
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->message, "Please enter no more than 2 characters.");
}

}  // namespace
