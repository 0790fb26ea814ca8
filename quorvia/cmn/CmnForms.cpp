// The questions of the 22 certificate forms, row by row, in the order each form writes them.
#include "quorvia/cmn/CmnForms.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

namespace cmn {

namespace {

// Builds the form definitions from small field makers. A function lists the fields of a form, or
// of two forms that share them, and buildForms joins each list with its family row, its
// length-of-need limit and the questions asked of every patient. FindFormDef builds them all on
// the first call and then hands out pointers to the same objects. The order of a list matters,
// because a field's index is also the index of its answer in CmnAnswers. In an FRM prefix the
// asterisks after the key choose the element: one for FRM02, two for FRM03, three for FRM04, four
// for FRM05.
CmnField field(std::string key, std::string prefix, FieldKind kind) {
    CmnField f;
    f.key = std::move(key);
    f.prefix = std::move(prefix);
    f.kind = kind;
    return f;
}

// Codes, captions and controls are parallel: the chosen index picks the same place in all three.
// The button captioned D stores "W", so question 1 of the hospital bed form, answered with control
// 1598, has index 2 and code "W". Reordering one list alone would store the wrong answer.
CmnField ynd(std::string key, std::string prefix, int y, int n, int d, std::string label) {
    CmnField f = field(std::move(key), std::move(prefix), FieldKind::Choice);
    f.codes = {"Y", "N", "W"};
    f.captions = {"Y", "N", "D"};
    f.controls = {y, n, d};
    f.label = std::move(label);
    return f;
}

// The same as ynd without the D button. Such a question can be Y, N or unanswered, and an index of
// 2 has no meaning for it.
CmnField yn(std::string key, std::string prefix, int y, int n, std::string label) {
    CmnField f = field(std::move(key), std::move(prefix), FieldKind::Choice);
    f.codes = {"Y", "N"};
    f.captions = {"Y", "N"};
    f.controls = {y, n};
    f.label = std::move(label);
    return f;
}

// Buttons captioned with the codes they store.
CmnField numbered(std::string key, std::string prefix, std::vector<int> controls, std::vector<std::string> codes,
                  std::string label, ReadRule read = ReadRule::Code) {
    CmnField f = field(std::move(key), std::move(prefix), FieldKind::Choice);
    // The captions are copied before the codes are moved away on the next line; in the other order
    // they would be copied from a vector already emptied.
    f.captions = codes;
    f.codes = std::move(codes);
    f.controls = std::move(controls);
    f.label = std::move(label);
    // Stays at ReadRule::Code unless the caller passes another rule, which some questions of the
    // two TENS forms do.
    f.read = read;
    return f;
}

// Has a single control, unlike the choices, which have one per button. The label is the question
// itself and the part is the short caption of one edit within it, such as "A)". A limit of 0 means
// that none is given; asCount then supplies its own number of digits.
CmnField text(std::string key, std::string prefix, int control, int limit, std::string label, std::string part = {}) {
    CmnField f = field(std::move(key), std::move(prefix), FieldKind::Text);
    f.controls = {control};
    f.limit = limit;
    f.label = std::move(label);
    f.part = std::move(part);
    return f;
}

// Dates take no limit. Where a date has an FRM prefix it ends in three asterisks, as in
// "FRM*11***", which puts the value in FRM04; the oxygen dates have an empty prefix.
CmnField date(std::string key, std::string prefix, int control, std::string label, std::string part = {}) {
    CmnField f = field(std::move(key), std::move(prefix), FieldKind::Date);
    f.controls = {control};
    f.label = std::move(label);
    f.part = std::move(part);
    return f;
}

// Takes the field by value and returns it, as the other modifiers here do, so calls can be nested
// around text() inside a form's list.
CmnField withUnit(CmnField f, std::string unit) {
    f.unit = std::move(unit);
    return f;
}

// Sets the kind and the digits and leaves the third member of the number at its default. asCount
// sets that member to true, which keeps the counts sent as text apart from the fields set here.
CmnField withNumber(CmnField f, NumberKind kind, int digits) {
    f.number = {kind, digits};
    return f;
}

// A count, hours or months the question asks for as a number, sent in a text element.
CmnField asCount(CmnField f) {
    // Takes the digits from the edit's limit, so the limit must be set before this call, as text()
    // does. A limit of 2 gives a whole number of at most 2 digits; a limit of 0, as for the months
    // of question 4 in tens, gives 30.
    f.number = {NumberKind::Whole, f.limit > 0 ? f.limit : 30, true};
    return f;
}

// A numbered answer goes to FRM03; an earlier release stored it in FRM02, the Y/N element, which
// no payer takes a number in. Read from there until the form is saved again.
CmnField formerlyInTheYesNoElement(CmnField f) {
    // Dropping the last asterisk moves one element back: "FRM*22**" becomes "FRM*22*". This works
    // only for a prefix that is already set and ends in two asterisks.
    f.formerPrefix = f.prefix.substr(0, f.prefix.size() - 1);
    return f;
}

// The index counts the field's buttons from 0, so 2 on a field made by ynd selects D. It must lie
// within the field's codes.
CmnField withDefault(CmnField f, int index) {
    f.defaultIndex = index;
    return f;
}

// The code must be one of the family table. FindForm returns nullptr for any other, and both
// askedOfEveryPatient and the add step in buildForms read through info. A lengthLimit of 0 means
// the form sets no limit of its own, see LengthOfNeedNumber.
CmnFormDef form(const char* code, int lengthLimit, std::vector<CmnField> fields, std::vector<std::string> notes = {}) {
    CmnFormDef def;
    def.info = FindForm(code);
    def.lengthLimit = lengthLimit;
    def.fields = std::move(fields);
    def.notes = std::move(notes);
    return def;
}

// The questions the printed form asks of every patient: answered Y, N or D (D says it does not
// apply), or asked with no "if" before them and for every kind of equipment the form covers. A
// question asked after another answer or for one kind of patient only, and one answered in parts
// (A, B, C) or in a table, may stay unanswered.
CmnFormDef askedOfEveryPatient(CmnFormDef def, std::initializer_list<std::string_view> keys) {
    // Looks each key up in the finished list, so the fields must be complete by now. Fields that
    // are not named keep whatever their maker set, such as the WithTheNext of an oxygen form's 1a.
    for (std::string_view key : keys) {
        const int at = FieldIndex(def, key);
        // A key without a field is a mistake in the tables, not in a user's data. The exception
        // leaves buildForms, so it comes out of the first FindFormDef call whichever form that
        // call asked for, instead of leaving a question unmarked.
        if (at < 0)
            throw std::logic_error("form " + std::string(def.info->code) + " has no question " + std::string(key));
        // Replaces any earlier value. That is why question 3 of the oxygen forms, marked
        // ForTheClaimFile, must not be among the keys.
        def.fields[at].asked = Asked::Always;
    }
    return def;
}

// Keys are the numbers printed on the form, not positions: there is no question 2, so "3" is the
// field at index 1. Code that needs a position has to ask FieldIndex. The controls pass over 1608,
// which the family row uses for the on-file Yes button.
std::vector<CmnField> hospitalBeds() {
    return {
        ynd("1", "FRM*1*", 1596, 1597, 1598,
            "1. Does the patient require positioning of the body in ways not feasible with an ordinary bed due to a "
            "medical condition which is expected to last at least one month?"),
        ynd("3", "FRM*3*", 1599, 1600, 1601,
            "3. Does the patient require, for the alleviation of pain, positioning of the body in ways not feasible with "
            "an ordinary bed?"),
        ynd("4", "FRM*4*", 1602, 1603, 1604,
            "4. Does the patient require the head of the bed to be elevated more than 30 degrees most of the time due "
            "to congestive heart failure, chronic pulmonary disease, or aspiration?"),
        ynd("5", "FRM*5*", 1605, 1606, 1607,
            "5. Does the patient require traction which can only be attached to a hospital bed?"),
        ynd("6", "FRM*6*", 1611, 1612, 1613,
            "6. Does the patient require a bed height different than a fixed height hospital bed to permit transfers "
            "to chair, wheelchair, or standing position?"),
        ynd("7", "FRM*7*", 1614, 1615, 1616,
            "7. Does the patient require frequent changes in body position and/or have an immediate need for a change "
            "in body or standing position?"),
    };
}

// Lists seven Y/N/D questions, then the nine edits of question 21 as a table of three measures by
// three ulcers, then the choice of question 22. That makes 17 fields.
std::vector<CmnField> supportSurfaces() {
    std::vector<CmnField> fields = {
        ynd("12", "FRM*12*", 1702, 1602, 1603, "12. Is the patient highly susceptible to decubitus ulcers?"),
        ynd("13", "FRM*13*", 1718, 1605, 1606, "13. Are you supervising the use of the device?"),
        ynd("14", "FRM*14*", 1719, 1608, 1609, "14. Does the patient have coexisting pulmonary disease?"),
        ynd("15", "FRM*15*", 1703, 1611, 1612, "15. Has a conservative treatment program been tried without success?"),
        ynd("16", "FRM*16*", 1740, 1614, 1615,
            "16. Was a comprehensive assessment performed after failure of conservative treatment?"),
        ynd("19", "FRM*19*", 1741, 1621, 1622, "19. Are open, moist dressings used for the treatment of the patient?"),
        ynd("20", "FRM*20*", 1623, 1624, 1625,
            "20. Is there a trained full-time caregiver to assist the patient and manage all aspects involved with the "
            "use of the bed?"),
    };
    const char* rows[] = {"Sta&ge:", "&Max. Length (cm):", "Max. &Width (cm):"};
    // One control for each letter from 21A to 21I, in that order. The ids do not run in sequence,
    // so they are listed rather than computed.
    const int controls[] = {1742, 1743, 1744, 1745, 1746, 1712, 1747, 1748, 1749};
    // Fills the table row by row. For i = 4 the key is "21E", the prefix "FRM*21E**", the control
    // 1746, the row "&Max. Length (cm):" (4 / 3 = 1) and the column "Ulcer # 2" (4 % 3 + 1 = 2).
    // The nine keys therefore go stages first, then lengths, then widths, and not ulcer by ulcer.
    for (int i = 0; i < 9; ++i) {
        const std::string key = std::string("21") + char('A' + i);
        CmnField ulcer = text(key, "FRM*" + key + "**", controls[i], 30,
                              i == 0 ? "21. Provide the stage and size of each pressure ulcer necessitating the use of "
                                       "the overlay, mattress or bed. If the patient is highly susceptible to decubitus "
                                       "ulcers but has no ulcer now, enter a \"9\" under ulcer #1.\nPressure Ulcer"
                                     : "");
        // The row and column captions identify the edit, since only 21A carries the question's
        // text and the other eight have an empty label.
        ulcer.row = rows[i / 3];
        ulcer.column = "Ulcer # " + std::to_string(i % 3 + 1);
        fields.push_back(ulcer);
    }
    // Sent as "FRM*22**" and also read from "FRM*22*". The former prefix is derived from the
    // present one, so a change of the key here changes both places.
    fields.push_back(formerlyInTheYesNoElement(numbered("22", "FRM*22**", {1750, 1597, 1598}, {"1", "2", "3"},
                                                        "22. Over the past month, the patient's ulcer(s) has/have:\n"
                                                        "1) Improved   2) Remained the same   3) Worsened?")));
    return fields;
}

// The limit of 2 on question 12 serves twice: as the length of the edit and, through asCount, as
// the digits of the number. 99 is the highest count that can be given.
std::vector<CmnField> cpap() {
    return {
        asCount(text("12", "FRM*12**", 1702, 2,
                     "12. How many episodes of apnea lasting greater than 10 seconds does the patient have during 6-7 "
                     "hours of recorded sleep?")),
        ynd("14", "FRM*14*", 1596, 1597, 1598, "14. Does the patient have obstructive sleep apnea?"),
    };
}

// Questions 1 and 2 of 484.2 differ from 1 and 2 of 484.03 only in their texts and buttons.
// The first test's results go to CR510 and CR511, the repeat test's to MEA03: R of at most 15
// and 20 digits. The form asks every patient for the PO2 and/or the saturation, and the date of
// that test.
std::vector<CmnField> oxygenFirstTest(const char* questionText) {
    // The prefixes are empty because these results do not go into FRM segments. The controls are
    // the same on both oxygen forms, which pass in only the wording of the question. The label
    // stands on 1a alone; 1b and 1c show just their part letters.
    std::vector<CmnField> fields = {
        withNumber(withUnit(text("1a", "", 1629, 0, questionText, "a)"), "mm Hg"), NumberKind::Decimal, 15),
        withNumber(withUnit(text("1b", "", 1630, 15, "", "b)"), "%"), NumberKind::Percent, 15),
        date("1c", "", 1611, "", "c)"),
    };
    // Fields 0 and 2 are 1a and 1c, addressed by position, so the list above must keep its order.
    // WithTheNext ties the PO2 to the saturation that follows it: one of the two is enough, while
    // the date is required in either case.
    fields[0].asked = Asked::WithTheNext;
    fields[2].asked = Asked::Always;
    return fields;
}

// The number is "7" on 484.2 and "6" on 484.03, which gives keys such as "7a" or "6a"; the
// controls are the same on both. None of the three is marked as asked, because the test is wanted
// only above 4 LPM.
std::vector<CmnField> oxygenRepeatTest(const std::string& number) {
    return {
        withNumber(text(number + "a", "", 1631, 0,
                        number + ". If greater than 4 LPM is prescribed, enter results of most recent test taken on 4 "
                                 "LPM. This may be an (a) arterial blood gas PO2 and/or (b) oxygen saturation test with "
                                 "patient in a chronic stable state. Enter date of test (c).",
                        "a)"),
                   NumberKind::Decimal, 20),
        withNumber(text(number + "b", "", 1632, 0, "", "b)"), NumberKind::Percent, 20),
        date(number + "c", "", 1612, "", "c)"),
    };
}

// These texts begin with the full stop so that each form can put its own number in front: "5" +
// Mobile on 484.2 is "4" + Mobile on 484.03. Changing a text changes it on both forms.
const char* const Mobile =
    ". If you are ordering portable oxygen, is the patient mobile within the home? If you are not ordering portable "
    "oxygen, circle D.";
const char* const FlowRate =
    ". Enter the highest oxygen flow rate ordered for this patient in liters per minute. If less than 1 LPM, enter a "
    "'X'.";
const char* const Edema = ". Does the patient have dependent edema due to congestive heart failure?";
const char* const CorPulmonale =
    ". Does the patient have cor pulmonale or pulmonary hypertension documented by P pulmonale on an EKG or by an "
    "echocardiogram, gated blood pool scan or direct pulmonary artery pressure measurement?";
const char* const Hematocrit = ". Does the patient have a hematocrit greater than 56%?";
const char* const Condition =
    ". Circle the one number for the condition of the test in Question 1: (1) At Rest; (2) During Exercise; (3) During "
    "Sleep";

// The condition of the first test: CR512 carries it in every certificate.
CmnField testCondition() {
    // The buttons keep the captions 1, 2 and 3 that the printed form shows, while the codes are
    // replaced afterwards by letters. The button captioned 3, control 1601, is stored as "S"
    // (during sleep). Because numbered() copied the captions, replacing the codes does not touch
    // them.
    CmnField f = numbered("3", "", {1599, 1600, 1601}, {"1", "2", "3"}, std::string("3") + Condition);
    f.codes = {"R", "E", "S"};
    // Has a mark of its own because the claim file needs the answer; the header gives it the
    // separate check CheckTestCondition. The key lists for the oxygen forms in buildForms leave
    // "3" out, which keeps this value.
    f.asked = Asked::ForTheClaimFile;
    return f;
}

// No field here has a prefix, so the prefixes cannot say where an answer goes. buildForms
// therefore gives this form the builder Oxygen4842.
std::vector<CmnField> oxygen4842() {
    std::vector<CmnField> fields = oxygenFirstTest(
        "1. Enter the result of most recent test taken on or before the certification date listed in Section A. Enter "
        "(a) arterial blood gas PO2 and/or (b) oxygen saturation test. Enter date of test (c).");
    fields.push_back(yn("2", "", 1596, 1597,
                        "2. Was the test in Question 1 performed EITHER with the patient in a chronic stable state as an "
                        "outpatient OR within two days prior to discharge from an inpatient facility to home?"));
    fields.push_back(testCondition());
    // Question 4 is split into six edits, each with its own key made of the number and a word,
    // such as "4 Zip". The keys have to be unique within the form, since FieldIndex stops at the
    // first match.
    fields.push_back(text("4 Name", "", 1695, 0,
                          "4. Physician/provider performing test in Question 1 (and, if applicable, Question 7).",
                          "&Name:"));
    fields.push_back(text("4 Facility ID", "", 1696, 0, "", "&Facility ID:"));
    fields.push_back(text("4 Street Address", "", 1697, 0, "", "Street &Address:"));
    fields.push_back(text("4 City", "", 1698, 0, "", "Cit&y:"));
    fields.push_back(text("4 ST", "", 1699, 0, "", "ST:"));
    fields.push_back(text("4 Zip", "", 1694, 0, "", "&Zip:"));
    fields.push_back(ynd("5", "", 1602, 1603, 1604, std::string("5") + Mobile));
    // FlowRate is a kind of its own because the question tells the user to enter an 'X' for less
    // than 1 LPM, so a valid answer need not be a number.
    fields.push_back(
        withNumber(withUnit(text("6", "", 1700, 0, std::string("6") + FlowRate), "LPM"), NumberKind::FlowRate, 30));
    // The loop runs over a temporary vector that lives until the loop ends, so its fields can be
    // moved out instead of copied. They land between questions 6 and 8, where the form has them.
    for (CmnField& f : oxygenRepeatTest("7")) fields.push_back(std::move(f));
    // Index 2 is the D button, so a new dialog opens with questions 8 to 10 at D, stored as "W",
    // until the user chooses Y or N.
    fields.push_back(withDefault(ynd("8", "", 1605, 1606, 1607, std::string("8") + Edema), 2));
    // Belongs to question 8, the field just added. The line has to stay directly behind that
    // push_back, or the banner would move to another question.
    fields.back().banner =
        "IF PO2 = 56-59 OR OXYGEN SATURATION = 89%, AT LEAST ONE OF THE FOLLOWING CRITERIA MUST BE MET.";
    fields.push_back(withDefault(ynd("9", "", 1608, 1609, 1610, std::string("9") + CorPulmonale), 2));
    fields.push_back(withDefault(ynd("10", "", 1613, 1614, 1615, std::string("10") + Hematocrit), 2));
    return fields;
}

// Follows the same path as oxygen4842 but has no physician's address, so the questions after 3
// have lower numbers: mobility is 4 instead of 5, the flow rate 5 instead of 6, the repeat test 6
// instead of 7. Controls such as 1700 stay with the subject and not with the number.
std::vector<CmnField> oxygen48403() {
    std::vector<CmnField> fields = oxygenFirstTest(
        "1. Enter the result of most recent test taken on or before the certification date listed in Section A. Enter "
        "(a) arterial blood gas PO2 and/or (b) oxygen saturation test; (c) Date of test.");
    // The one field of this form with an FRM prefix; the others are empty. Its three buttons store
    // "1", "2" or "3", where question 2 of 484.2 stores Y or N.
    fields.push_back(numbered("2", "FRM*2**", {1596, 1597, 1621}, {"1", "2", "3"},
                              "2. Was the test in Question 1 performed (1) with the patient in a chronic stable state as "
                              "an outpatient, (2) within two days prior to discharge from an inpatient facility to home, "
                              "or (3) under other circumstances?"));
    fields.push_back(testCondition());
    fields.push_back(ynd("4", "", 1602, 1603, 1604, std::string("4") + Mobile));
    fields.push_back(
        withNumber(withUnit(text("5", "", 1700, 0, std::string("5") + FlowRate), "LPM"), NumberKind::FlowRate, 30));
    for (CmnField& f : oxygenRepeatTest("6")) fields.push_back(std::move(f));
    // Must come after the repeat test has been added, so that both dates, 1c and 6c, get the hint.
    // The fields added below it are all choices.
    for (CmnField& f : fields)
        if (f.kind == FieldKind::Date) f.hint = "mm/dd/yyyy";
    // Questions 7 to 9 have no D button and no default here, unlike 8 to 10 of 484.2. A new
    // certificate leaves them unanswered, which fits the banner's condition.
    fields.push_back(yn("7", "", 1605, 1606, std::string("7") + Edema));
    fields.back().banner = "ANSWER QUESTIONS 7-9 ONLY IF PO2 = 56-59 OR OXYGEN SATURATION = 89 IN QUESTION 1";
    fields.push_back(yn("8", "", 1608, 1609, std::string("8") + CorPulmonale));
    fields.push_back(yn("9", "", 1613, 1614, std::string("9") + Hematocrit));
    return fields;
}

// The numbering starts at 7 and follows the printed form. Questions 10 and 11 are pairs of edits,
// product A and product B, and are not among the keys asked of every patient. Question 13 can be,
// because its choice 4 covers the case in which no method applies.
std::vector<CmnField> enteral() {
    return {
        yn("7", "FRM*7*", 1716, 1600,
           "7. Does the patient have permanent non-function or disease of the structures that normally permit food to "
           "reach or be absorbed from the small bowel?"),
        yn("8", "FRM*8*", 1717, 1602,
           "8. Does the patient require tube feedings to provide sufficient nutrients to maintain weight and strength "
           "commensurate with the patient's overall health status?"),
        text("10A", "FRM*10A**", 1712, 30, "10. Print product name(s).", "A)"),
        text("10B", "FRM*10B**", 1713, 30, "", "B)"),
        asCount(text("11A", "FRM*11A**", 1714, 30, "11. Calories per day for each product?", "A)")),
        asCount(text("11B", "FRM*11B**", 1715, 30, "", "B)")),
        asCount(text("12", "FRM*12**", 1702, 1, "12. Days per week administered? (Enter 1 - 7)")),
        numbered("13", "FRM*13**", {1718, 1597, 1598, 1603}, {"1", "2", "3", "4"},
                 "13. Circle the number for method of administration?\n"
                 "1 - Syringe     2 - Gravity     3 - Pump      4 - Does not apply"),
        ynd("14", "FRM*14*", 1719, 1605, 1606,
            "14. Does the patient have a documented allergy or intolerance to semi-synthetic nutrients?"),
        text("15", "FRM*15**", 1703, 30, "15. &Additional information when required by policy:"),
    };
}

// The formula components of 10.02A (question 4) and 10.03 (question 8), the concentrations in
// FRM05, a percentage of at most 6 digits. An earlier release stored 10.02A's in FRM04, a date
// element no payer takes a concentration in; those are read from there until the form is saved.
std::vector<CmnField> formulaGrid(const std::string& number, bool formerlyInTheDateElement, const int (&controls)[8]) {
    // Describes one edit of the formula table. The concentration flag decides the element, the
    // number rule and whether a former place exists.
    struct Cell {
        char letter;
        const char* row;
        const char* unit;
        bool concentration;
    };
    // The order is that of the letters A to H and also that of the controls passed in. The
    // parameter fixes eight controls: a longer list does not compile, but a shorter one would be
    // filled up with zeros.
    const Cell cells[] = {{'A', "&Amino Acid:", "(ml/day)", false}, {'B', "&Amino Acid:", "concentration %", true},
                          {'C', "&Amino Acid:", "gms protein/day", false}, {'D', "De&xtrose:", "(ml/day)", false},
                          {'E', "De&xtrose:", "concentration %", true}, {'F', "Lipids:", "(ml/day)", false},
                          {'G', "Lipids:", "days/week", false}, {'H', "Lipids:", "concentration %", true}};
    std::vector<CmnField> fields;
    for (int i = 0; i < 8; ++i) {
        // With number "4", the cell at i = 0 gets key "4A" and prefix "FRM*4A**" (FRM03), and the
        // cell at i = 1 gets "4B" and "FRM*4B****" (FRM05). Only the three concentrations B, E and
        // H take the longer prefix.
        const std::string key = number + cells[i].letter;
        CmnField cell = text(key, "FRM*" + key + (cells[i].concentration ? "****" : "**"), controls[i], 0,
                             i == 0 ? number + ". &Formula components:" : "");
        cell.unit = cells[i].unit;
        cell.row = cells[i].row;
        if (cells[i].concentration) {
            // Volumes, grams and days per week get no number rule here and stay plain texts with a
            // limit of 0.
            cell.number = {NumberKind::Percent, 6};
            // One asterisk fewer than the present prefix, so "FRM*4B****" is also looked for as
            // "FRM*4B***".
            if (formerlyInTheDateElement) cell.formerPrefix = "FRM*" + key + "***";
        }
        fields.push_back(cell);
    }
    return fields;
}

// Eleven fields: question 1, question 3, the eight cells of question 4 and question 5. There is no
// question 2, and the grid is added between 3 and 5 to keep the printed order.
std::vector<CmnField> parenteral() {
    std::vector<CmnField> fields = {
        yn("1", "FRM*1*", 1599, 1600,
           "1. Does the patient have severe permanent disease of the gastrointestinal tract causing malabsorption "
           "severe enough to prevent maintenance of weight and strength commensurate with the patient's overall "
           "health status?"),
        asCount(text("3", "FRM*3**", 1708, 1, "3. Days per week infused? (Enter 1 - 7).")),
    };
    for (CmnField& f : formulaGrid("4", true, {1703, 1704, 1705, 1706, 1707, 1709, 1710, 1711})) fields.push_back(f);
    // The codes leave out the reserved numbers, so an index is not the code minus one: index 1 is
    // "3" and index 2 is "7". Answers are also read from "FRM*5*".
    fields.push_back(formerlyInTheYesNoElement(numbered("5", "FRM*5**", {1596, 1597, 1598}, {"1", "3", "7"},
                              "5. Circle the number for the route of administration.       2, 4, 5, 6 - Reserved for "
                              "other or future use. \n1- Central Line;     3 - Hemodialysis Access Line;  7 - "
                              "Peripherally Inserted Catheter (PIC)")));
    return fields;
}

// Covers both kinds of nutrition, so most questions concern one of them only. Question 6, the days
// per week, is the one buildForms marks as asked of every patient.
std::vector<CmnField> enteralParenteral() {
    std::vector<CmnField> fields = {
        yn("1", "FRM*1*", 1941, 1600,
           "1. Is there documentation in the medical record that supports the patient having a permanent non-function "
           "or disease of the structures that normally permit food to reach or be absorbed from the small bowel?"),
        yn("2", "FRM*2*", 1609, 1602,
           "2. Is the enteral nutrition being provided for administration via tube? (i.e., gastrostomy tube, "
           "jejunostomy tube, nasogastric tube)"),
        text("3A", "FRM*3A**", 1633, 30, "3. Print HCPCS code(s) of product.", "A)"),
        text("3B", "FRM*3B**", 1634, 30, "", "B)"),
        asCount(text("4A", "FRM*4A**", 1703, 30, "4. Calories per day for each corresponding MCPCS code(s).", "A)")),
        asCount(text("4B", "FRM*4B**", 1704, 30, "", "B)")),
        numbered("5", "FRM*5**", {1608, 1597, 1598, 1603}, {"1", "2", "3", "4"},
                 "5. Circle the number for method of administration?\n"
                 "1 - Syringe     2 - Gravity     3 - Pump      4 - Oral (i.e. drinking)"),
        asCount(text("6", "FRM*6**", 1700, 1, "6. Days per week administered or infused (Enter 1 - 7)")),
        yn("7", "FRM*7*", 1716, 1604,
           "7. Is there documentation in the medical record that supports the patient having permanent disease of the "
           "gastrointestinal tract causing malabsorption severe enough to prevent maintenance of weight and strength\n"
           "commensurate with the patient's overall health status?"),
    };
    // Passes false, so the concentrations 8B, 8E and 8H get no former prefix and are looked for in
    // FRM05 alone. The grid is otherwise the one of question 4 in parenteral().
    for (CmnField& f : formulaGrid("8", false, {1623, 1627, 1942, 1943, 1944, 1945, 1946, 1947})) fields.push_back(f);
    fields.push_back(numbered("9", "FRM*9**", {1628, 1605, 1606}, {"1", "2", "3"},
                              "9. Circle the number for the route of administration.\n1- Central Line (Including PICC)  "
                              "   2 - Hemodialysis Access Line   3 - Peritoneal Catheter"));
    return fields;
}

// Questions 1 and 4 have the reserved choice 2 in their text but no button for it, so index 1 is
// code "3" and index 2 is code "4". Question 5 uses 1 to 3 without a gap.
std::vector<CmnField> infusionPump() {
    return {
        numbered("1", "FRM*1**", {1731, 1605, 1606}, {"1", "3", "4"},
                 "1. Circle number of pump which has been prescribed:\n1 - External infusion pump (non-disposable); 2 "
                 "- Reserved for other or future use;\n3 -Implantable infusion pump;   4 - Disposable infusion pump "
                 "(e.g.,elastomeric) "),
        text("2", "FRM*2**", 1733, 30, "2. Provide the HCPCS code for the drug that requires the use of the pump.",
             "HCPCS C&ODE:"),
        text("3", "FRM*3**", 1734, 30, "3. If non-specific code was used to answer questions, print name of drug. "),
        numbered("4", "FRM*4**", {1735, 1607, 1608}, {"1", "3", "4"},
                 "4. Circle number for route of administration?\n1 - Intravenous;   2 - Reserved for other or future "
                 "use;   3 - Epidural;   4 - Subcutaneous"),
        numbered("5", "FRM*5**", {1736, 1621, 1622}, {"1", "2", "3"},
                 "5. Circle number for method of administration?   1 - Continuous;   2 - Intermittent;   3 - Bolus"),
        asCount(text("6", "FRM*6**", 1737, 30, "6. What is the total duration of drug infusion per 24 hours? (1 - 24)")),
        ynd("7", "FRM*7*", 1738, 1609, 1610,
            "7. Does the patient have intractable cancer pain which has failed to respond to an adequate "
            "oral/transdermal narcotic analgesic regimen or is the patient unable to tolerate oral/transdermal "
            "narcotics?"),
    };
}

// The route of administration is numbered differently from the older form: subcutaneous is "2"
// here and "4" in infusionPump(), while epidural is "3" on both. A stored code can therefore be
// read only together with its form. In question 3 control 1609 stands before 1608 because the
// controls follow the order of the codes.
std::vector<CmnField> infusionPump2006() {
    return {
        text("1A", "FRM*1A**", 1948, 30,
             "1. Provide the HCPCS code(s) for the drug(s) that requires the use of the pump.", "HCPCS C&ODE:"),
        text("1B", "FRM*1B**", 1949, 30, ""),
        text("1C", "FRM*1C**", 1950, 30, ""),
        text("2A", "FRM*2A**", 1951, 30,
             "2. If a NOC (not otherwise classified) HCPCS code is listed in question 1, print the name of the drug"),
        text("2B", "FRM*2B**", 1952, 30, ""),
        text("2C", "FRM*2C**", 1953, 30, ""),
        numbered("3", "FRM*3**", {1734, 1607, 1609, 1608}, {"1", "2", "3", "4"},
                 "3. Circle number for route of administration?\n"
                 "1 - Intravenous    2 - Subcutaneous    3 - Epidural    4 - Other"),
        numbered("4", "FRM*4**", {1735, 1621}, {"1", "2"},
                 "4. Circle number for method of administration?   1 - Continuous    2 - Intermittent"),
    };
}

std::vector<CmnField> immunosuppressive() {
    std::vector<CmnField> fields;
    // Indexed by row (the drug) and then column (code, strength, frequency), the order in which
    // the loops below build the keys.
    const int controls[3][3] = {{1629, 1630, 1611}, {1850, 1851, 1852}, {1633, 1634, 1621}};
    const char* columns[] = {"HCPCS", "MG", "TIMES PER DAY"};
    // At row 1, column 2 this gives key "2C", prefix "FRM*2C**", control 1852, the row caption
    // "2." and the column caption "TIMES PER DAY". The question's text goes to the first cell
    // alone.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const std::string key = std::to_string(row + 1) + char('A' + column);
            CmnField drug = text(key, "FRM*" + key + "**", controls[row][column], 30,
                                 row == 0 && column == 0 ? "What are the drug(s) prescribed and the dosage and frequency "
                                                           "of administration of each?"
                                                         : "");
            drug.row = std::to_string(row + 1) + ".";
            drug.column = columns[column];
            fields.push_back(drug);
        }
    fields.push_back(yn("4", "FRM*4*", 1596, 1597,
                        "4. Has the patient had an organ transplant that was covered by Medicare?"));
    const int organs[] = {1631, 1853, 1635};
    // Three edits of one character each, keyed 5A, 5B and 5C, for up to three organs. They are
    // plain texts without a number rule. A patient may have had one transplant only, and
    // buildForms does not mark these fields as asked.
    for (int i = 0; i < 3; ++i) {
        const std::string key = std::string("5") + char('A' + i);
        fields.push_back(text(key, "FRM*" + key + "**", organs[i], 1,
                              i == 0 ? "5. Which organ(s) have been transplanted?  (List most recent transplant) (May "
                                       "enter up to three different organs).\nEnter Correct\nNumber(s)\n1 - Heart\n2 - "
                                       "Liver\n3 - Kidney\n4 - Bone Marrow\n5 - Lung\n6 - Whole organ pancreas, "
                                       "simultaneous with or subsequent to a kidney transplant\n7 - Reserved future "
                                       "use\n8 - Reserved future use\n9 - Other"
                                     : ""));
    }
    // The numbering goes from 5 to 8 as on the form. These three are separate questions with keys
    // of their own, not parts of one.
    fields.push_back(text("8", "FRM*8**", 1717, 30, "8. Name of facility where transplant was performed."));
    fields.push_back(text("9", "FRM*9**", 1628, 30, "9. City where facility is located."));
    fields.push_back(text("10", "FRM*10**", 1855, 30, "10. State where facility is located."));
    // The only date of this form, and so the only prefix here with three asterisks.
    fields.push_back(date("11", "FRM*11***", 1854,
                          "11. On what date was the patient discharged from the hospital following this transplant "
                          "surgery?"));
    fields.push_back(yn("12", "FRM*12*", 1602, 1603, "12. Was there a prior transplant failure of this same organ?"));
    return fields;
}

// Entry i is question i + 1 and carries its number in the text, so the order must match the keys
// that wheelchairs() derives from i. Both wheelchair forms use these texts.
const char* const Question1To4[] = {
    "1. Does the patient require and use a wheelchair to move around in their residence?",
    "2. Does the patient have quadriplegia, a fixed hip angle, a trunk cast or brace, excessive extensor tone of the "
    "trunk muscles or a need to rest in a recumbent position two or more times during the day?",
    "3. Does the patient have a cast, brace or musculoskeletal condition, which prevents 90 degree flexion of the knee, "
    "or does the patient have significant edema of the lower extremities that requires an elevating legrest, or is a "
    "reclining back ordered?",
    "4. Does the patient have a need for arm height different than that available using non-adjustable arms?",
};
const char* const HoursPerDay =
    "5. How many hours per day does the patient usually spend in the wheelchair? (1-24) (Round up to the next hour)";

// Questions 1 to 5 of both wheelchair forms, with their row labels.
std::vector<CmnField> wheelchairs(const char* baseRow, const char* hoursRow, int hoursLimit) {
    // Parallel to Question1To4. Only the first caption and the one for the hours differ between
    // the two forms, so those two are parameters.
    const char* rows[] = {baseRow, "Reclining Back", "Elevating Legrest", "Adjustable Height Armrest"};
    std::vector<CmnField> fields;
    // Controls run in threes from 1596: question 3 (i = 2) has 1602, 1603 and 1604. Question 4
    // ends at 1607, directly before the hours edit 1608, which is why both wheelchair rows of the
    // family table have 1609 as their on-file Yes button.
    for (int i = 0; i < 4; ++i) {
        CmnField f = ynd(std::to_string(i + 1), "FRM*" + std::to_string(i + 1) + "*", 1596 + 3 * i, 1597 + 3 * i,
                         1598 + 3 * i, Question1To4[i]);
        f.part = rows[i];
        fields.push_back(f);
    }
    // The limit becomes the number's digits: 2 for the motorized form, while the manual form
    // passes 0 and so gets 30 from asCount.
    fields.push_back(asCount(text("5", "FRM*5**", 1608, hoursLimit, HoursPerDay, hoursRow)));
    return fields;
}

// Adds questions 8 and 9 to the five shared ones, so "8" is the field at index 5. Question 9
// depends on the answer to 8 and is left out of the keys asked of every patient.
std::vector<CmnField> manualWheelchairs() {
    std::vector<CmnField> fields =
        wheelchairs("Manual Whlchr Base and All Accessories",
                    "Reclining Back;\nAdjustable Height Armrest\nAny Type Ltwt. Whlchr", 0);
    CmnField q8 = ynd("8", "FRM*8*", 1611, 1612, 1613,
                      "8. Is the patient able to adequately self-propel (without being pushed) in a standard weight "
                      "manual wheelchair?");
    CmnField q9 = ynd("9", "FRM*9*", 1614, 1615, 1616,
                      "9. If the answer to question #8 is \"No,\" would the patient be able to adequately self-propel "
                      "(withoutbeing pushed) in the wheelchair which has been ordered?");
    // Set before the fields are added, because push_back copies them and a later change to q8 or
    // q9 would not reach the list.
    q8.part = q9.part = "Any Type Ltwt. Whlchr";
    fields.push_back(q8);
    fields.push_back(q9);
    return fields;
}

// Questions 6 and 7 use the same controls, 1611 to 1616, as 8 and 9 of the manual form. A control
// id therefore identifies a question only within its own form.
std::vector<CmnField> motorizedWheelchairs() {
    std::vector<CmnField> fields = wheelchairs("Motorized Whlchr Base and All Accessories",
                                               "Reclining Back; Adjustable Height Armrest", 2);
    CmnField q6 = ynd("6", "FRM*6*", 1611, 1612, 1613,
                      "6. Does the patient have severe weakness of the upper extremities due to a neurologic, muscular, "
                      "orcardiopulmonary disease/condition?");
    CmnField q7 = ynd("7", "FRM*7*", 1614, 1615, 1616,
                      "7. Is the patient unable to operate any type of manual wheelchair?");
    q6.part = q7.part = "Motorized Whlchr Base";
    fields.push_back(q6);
    fields.push_back(q7);
    return fields;
}

// The keys jump from 8 to 12, so "12" is the field at index 3. All six questions have a D button,
// and buildForms marks every one as asked.
std::vector<CmnField> pov() {
    return {
        ynd("6", "FRM*6*", 1596, 1597, 1598, "6. Does the patient require a POV to move around in their residence? "),
        ynd("7", "FRM*7*", 1599, 1600, 1601,
            "7. Have all types of manual wheelchairs (including lightweights) been considered and ruled out?"),
        ynd("8", "FRM*8*", 1602, 1603, 1604,
            "8. Does the patient require a POV only for movement outside their residence?"),
        ynd("12", "FRM*12*", 1605, 1606, 1607,
            "12. Is the physician signing this form a specialist in physical medicine, orthopedic surgery, neurology, "
            "or rheumatology?"),
        ynd("13", "FRM*13*", 1611, 1612, 1613,
            "13. Is the patient more than one day's round trip from a specialist in physical medicine, orthopedic "
            "surgery, neurology, or rheumatology?"),
        ynd("14", "FRM*14*", 1614, 1615, 1616,
            "14. Does the patient's physical condition prevent a visit to a specialist in physical medicine, "
            "orthopedic surgery, neurology, or rheumatology?"),
    };
}

// Serves both 0702A and 0703A, so an edit here changes the older and the newer form together. If
// one of them has to differ, it needs a list of its own.
std::vector<CmnField> seatLift() {
    return {
        ynd("1", "FRM*1*", 1596, 1597, 1598, "1. Does the patient have severe arthritis of the hip or knee?"),
        ynd("2", "FRM*2*", 1599, 1600, 1601, "2. Does the patient have a severe neuromuscular disease?"),
        ynd("3", "FRM*3*", 1602, 1603, 1604,
            "3. Is the patient completely incapable of standing up from a regular armchair or any chair in his/her "
            "home? "),
        ynd("4", "FRM*4*", 1605, 1606, 1607, "4. Once standing, does the patient have the ability to ambulate?"),
        ynd("5", "FRM*5*", 1611, 1612, 1613,
            "5. Have all appropriate therapeutic modalities to enable the patient to transfer from a chair to a "
            "standing position (e.g., medication, physical therapy) been tried and failed? If YES, this is documented "
            "in the patient's medical records."),
    };
}

// All five questions take Y, N or D, whereas the newer pneumaticCompression() takes Y or N. The
// subjects are numbered differently there too: the malignant tumor is question 1 here and 4 there.
std::vector<CmnField> lymphedemaPumps() {
    return {
        ynd("1", "FRM*1*", 1596, 1597, 1598,
            "1. Does the patient have a malignant tumor with obstruction of the lymphatic drainage of an extremity?"),
        ynd("2", "FRM*2*", 1599, 1600, 1601,
            "2. Has the patient had radical cancer surgery or radiation for cancer that interrupted normal lymphatic "
            "drainage of the extremity?"),
        ynd("3", "FRM*3*", 1602, 1603, 1604,
            "3. Does the patient have chronic venous insufficiency with venous stasis ulcer(s)? (If YES, additional "
            "documentation must accompany the claim.)"),
        ynd("4", "FRM*4*", 1605, 1606, 1607,
            "4. Is there a congenital abnormality of lymphatic drainage? (If YES, additional documentation must "
            "accompany the claim.)"),
        ynd("5", "FRM*5*", 1611, 1612, 1613,
            "5. Are you the treating physician and have you prescribed the pressures to be used and the frequency and "
            "duration of use of this device?"),
    };
}

// Question 2 starts with an "if" and has no D button for a patient without ulcers, so it may stay
// unanswered: buildForms marks 1, 3, 4 and 5 only.
std::vector<CmnField> pneumaticCompression() {
    return {
        yn("1", "FRM*1*", 1596, 1597,
           "1. Does the patient have chronic venous insufficiency with venous stasis ulcers?"),
        yn("2", "FRM*2*", 1599, 1600,
           "2. If the patient has venous stasis ulcers, have you seen the patient regularly over the past siz months "
           "and treated the ulcers with a compression bandage system or compression garment?"),
        yn("3", "FRM*3*", 1602, 1603,
           "3. Has the patient had radical cancer surgery or radiation for cancer that interrupted normal lymphatic "
           "drainage of the extremity?"),
        yn("4", "FRM*4*", 1605, 1606,
           "4. Does the patient have a malignant tumor with obstruction of the lymphatic drainage of an extremity?"),
        yn("5", "FRM*5*", 1611, 1612, "5. Has the patient had lymphedema since childhood or adolescence?"),
    };
}

// Makes the part caption from the last letter of the key: "10B" ends in 'B', which becomes 'b' and
// gives "b)". The key must therefore end in a capital letter.
CmnField months(const std::string& key, int control, std::string label) {
    return text(key, "FRM*" + key + "**", control, 30, std::move(label), std::string(1, char(key.back() - 'A' + 'a')) + ")");
}

// The key serves as the field's key and inside the FRM prefix, so "7A" gives "FRM*7A*", the Y/N
// element.
CmnField partYnd(const std::string& key, int y, int n, int d, std::string label) {
    CmnField f = ynd(key, "FRM*" + key + "*", y, n, d, std::move(label));
    // Digits sort below 'A' in ASCII, so a key without a letter, such as "8", gets no part
    // caption, while "9A" gets "a)".
    if (key.back() >= 'A') f.part = std::string(1, char(key.back() - 'A' + 'a')) + ")";
    return f;
}

// The texts the two stimulator forms have in common. They hold the part letter but not the
// question's number, which is put in front where needed, as in "7. " + FailedJointFusion.
const char* const FailedJointFusion = "(a) Does the patient have a failed fusion of a joint other than the spine?";
const char* const MonthsSinceFusion = "(b) How many months prior to ordering the device did the patient have the fusion?";
const char* const Pseudoarthrosis = "Does the patient have a congenital pseudoarthrosis?";
const char* const MonthsSinceRepeat =
    "(b) How many months prior to ordering the device did the patient have the repeat fusion?";
const char* const MonthsSinceFailed =
    "(c) How many months prior to ordering the device did the patient have the previously failed fusion?";

// A question and its follow-ups are neighbours: the Y/N/D part A, then the months in B and, for
// question 10, in C. The parts are separate fields with their own answers, and nothing here links
// the months to the answer of part A.
std::vector<CmnField> osteogenesis() {
    return {
        partYnd("6A", 1729, 1605, 1606, "6. (a) Does the patient have a nonunion of a long-bone fracture?"),
        months("6B", 1730, "(b) How many months prior to ordering the device did the patient sustain the fracture?"),
        partYnd("7A", 1631, 1607, 1608, std::string("7. ") + FailedJointFusion),
        months("7B", 1632, MonthsSinceFusion),
        partYnd("8", 1717, 1621, 1622, std::string("8. ") + Pseudoarthrosis),
        partYnd("9A", 1726, 1609, 1610,
                "9. (a) Is the device being ordered as a treatment of a failed spinal fusion in a patient who has not "
                "had a recent repeat fusion?"),
        months("9B", 1721, "(b) How many months prior to ordering the device did the patient sustain the fracture?"),
        partYnd("10A", 1712, 1611, 1612,
                "10. (a) Is the device being ordered as an adjunct to repeat spinal fusion surgery in a patient with a "
                "previously failed spinal fusion at the same level(s)?"),
        months("10B", 1713, MonthsSinceRepeat),
        months("10C", 1728, MonthsSinceFailed),
        partYnd("11A", 1714, 1613, 1614,
                "11. (a) Is the device being ordered as an adjunct to recent spinal fusion surgery in a patient who has "
                "had a multi-level fusion?"),
        months("11B", 1715, "(b) How many months prior to ordering the device did the patient have the fusion?"),
    };
}

// Questions 6 and 11 have lost their months and so their letters: "6" here stands where the older
// form has "6A" and "6B". The prefix changes with the key, from "FRM*6A*" to "FRM*6*".
std::vector<CmnField> osteogenesis2006() {
    return {
        partYnd("6", 1729, 1605, 1606,
                "6. In a fracture, has there been no clinically significant radiographic evidence of healing for a "
                "minimum of 90 days?"),
        partYnd("7A", 1631, 1607, 1608, std::string("7. ") + FailedJointFusion),
        months("7B", 1632, MonthsSinceFusion),
        partYnd("8", 1717, 1621, 1622, std::string("8. ") + Pseudoarthrosis),
        partYnd("9A", 1726, 1609, 1610,
                "9. (a) Is the device being ordered as a treatment of a failed single level spinal fusion surgery in a "
                "patient who has not had a recent repeat fusion?"),
        months("9B", 1721, MonthsSinceFusion),
        partYnd("10A", 1712, 1611, 1612,
                "10. (a) Is the device being ordered as an adjunct to repeat single level spinal fusion surgery in a "
                "patient with a previously failed spinal fusion at the same level(s)?"),
        months("10B", 1713, MonthsSinceRepeat),
        months("10C", 1728, MonthsSinceFailed),
        partYnd("11", 1854, 1613, 1614,
                "11. Is the device being ordered following multi-level spinal fusion surgery?"),
        partYnd("12", 1702, 1615, 1623,
                "12. Has there been at least one open surgical intervention for treatment of the fracture?"),
    };
}

// Shared by the two TENS forms, which number the questions differently: Conditions is question 5
// on the older form and 3 on the newer, PainMonths is 4 and 2.
const char* const Conditions =
    "Is the TENS unit being prescribed for any of the following conditions? (Circle appropriate number)\n"
    "1 - Headache     2 - Visceral abdominal pain     3 - Pelvic pain\n"
    "4 - Temporomandibular joint (TMJ) pain     5 - None of the above";
const char* const PainMonths = "How long has the patient had intractable pain? (Enter number of months, 1 - 99.)";
const char* const TriedAndFailed =
    "Is there documentation in the medical record of multiple medications and/or other therapies that have been tried "
    "and failed?";
const char* const Reevaluated = "What is the date that you reevaluated the patient at the end of the trial period?";

// Mixes all the field kinds, so neighbouring questions go to different elements: 1 to FRM02, 2 to
// FRM04, 4 to FRM03. The trial's two dates are the separate fields 8A and 8B. Question 12 stores
// the number of leads, so its index 1 is code "4", not "2".
std::vector<CmnField> tens() {
    return {
        ynd("1", "FRM*1*", 1596, 1597, 1598, "1. Does the patient have acute post-operative pain?"),
        date("2", "FRM*2***", 1609, "2. What is the date of surgery resulting in acute post-operative pain?"),
        ynd("3", "FRM*3*", 1599, 1600, 1601, "3. Does the patient have chronic, intractable pain?"),
        asCount(text("4", "FRM*4**", 1610, 0, std::string("4. ") + PainMonths)),
        numbered("5", "FRM*5**", {1614, 1615, 1616, 1621, 1622}, {"1", "2", "3", "4", "5"},
                 std::string("5. ") + Conditions, ReadRule::Number),
        ynd("6", "FRM*6*", 1602, 1603, 1604, std::string("6. ") + TriedAndFailed),
        ynd("7", "FRM*7*", 1605, 1606, 1607, "7. Has the patient received a TENS trial?"),
        date("8A", "FRM*8A***", 1623, "8. What are the dates that trial of TENS unit began and ended?", "Began"),
        date("8B", "FRM*8B***", 1627, "", "Ended"),
        date("9", "FRM*9***", 1628, std::string("9. ") + Reevaluated),
        numbered("10", "FRM*10**", {1624, 1625, 1626}, {"1", "2", "3"},
                 "10. How often has the patient been using the TENS? (Circle appropriate number)\n"
                 "1 = Daily      2 = 3 to 6 days per week      3 = 2 or less days per week",
                 ReadRule::Number),
        ynd("11", "FRM*11*", 1611, 1612, 1613,
            "11. Do you and the patient agree that there has been a significant improvement in the pain and that long "
            "term use of a TENS is warranted?"),
        numbered("12", "FRM*12**", {1629, 1630}, {"2", "4"},
                 "12. Number of TENS leads (i.e., separate electrodes) routinely needed and used by the patient at any "
                 "one time:\n(Circle appropriate number)   2 = 2 leads    4 = 4 leads",
                 ReadRule::HalvedNumber),
    };
}

// Shorter than the older form: the questions on post-operative pain, frequency of use, agreement
// and leads are gone. Questions 4 and 5 no longer have a D button. Question 6, the date of the
// reevaluation, is not marked as asked.
std::vector<CmnField> tens2006() {
    return {
        ynd("1", "FRM*1*", 1941, 1600, 1601, "1. Does the patient have chronic, intractable pain?"),
        asCount(text("2", "FRM*2**", 1609, 0, std::string("2. ") + PainMonths)),
        numbered("3", "FRM*3**", {1708, 1615, 1616, 1621, 1622}, {"1", "2", "3", "4", "5"},
                 std::string("3. ") + Conditions, ReadRule::Number),
        yn("4", "FRM*4*", 1610, 1603, std::string("4. ") + TriedAndFailed),
        yn("5", "FRM*5*", 1952, 1606, "5. Has the patient received a TENS trial of at least 30 days?"),
        date("6", "FRM*6***", 1700, std::string("6. ") + Reevaluated),
    };
}

// The transparent comparison std::less<> lets FindFormDef search with a string_view without
// building a string first.
std::map<std::string, CmnFormDef, std::less<>> buildForms() {
    std::map<std::string, CmnFormDef, std::less<>> forms;
    // Marks the asked questions and files the form under the code of its family row. Every form
    // goes through here, even with an empty key list.
    const auto add = [&forms](CmnFormDef def, std::initializer_list<std::string_view> always) {
        def = askedOfEveryPatient(std::move(def), always);
        // std::move only casts, so the code is read before the definition is moved into the map.
        // emplace keeps an existing entry: a second form added under the same code would be
        // dropped without an error.
        forms.emplace(def.info->code, std::move(def));
    };
    // The 2 limits the length of need to two digits; the forms given 0 keep what the claim file's
    // element allows. The key list names printed question numbers and must follow any change to
    // the form's fields.
    add(form("0102A", 2, hospitalBeds()), {"1", "3", "4", "5", "6", "7"});
    add(form("0102B", 2, supportSurfaces()), {"12", "13", "14", "15", "16", "19", "20"});
    add(form("0302", 2, cpap()), {"12", "14"});
    CmnFormDef o2 = form("4842", 0, oxygen4842());
    // Set before the definition is moved into add. Oxygen answers have empty prefixes, so these
    // two forms name their own builder; the other forms keep the default one.
    o2.builder = Builder::Oxygen4842;
    add(std::move(o2), {"2", "5", "6"});
    CmnFormDef o2New = form("48403", 0, oxygen48403());
    o2New.builder = Builder::Oxygen48403;
    add(std::move(o2New), {"2", "4", "5"});
    add(form("1002B", 2, enteral()), {"7", "8", "12", "13", "14"});
    add(form("1002A", 2, parenteral()), {"1", "3", "5"});
    // Enteral and parenteral nutrition on one form: only the days a week concern both.
    add(form("1003", 2, enteralParenteral()), {"6"});
    add(form("0902", 2, infusionPump()), {"1", "2", "4", "5", "6", "7"});
    add(form("0903", 2, infusionPump2006()), {"3", "4"});
    add(form("0802", 0, immunosuppressive()), {"4", "8", "9", "10", "11", "12"});
    add(form("0203B", 2, manualWheelchairs()), {"1", "2", "3", "4", "5", "8"});
    add(form("0203A", 2, motorizedWheelchairs()), {"1", "2", "3", "4", "5", "6", "7"});
    add(form("0702B", 2, pov()), {"6", "7", "8", "12", "13", "14"});
    // The next two forms share their fields but have separate definitions, each with its own
    // family row and therefore its own code, report and labels.
    add(form("0702A", 0, seatLift()), {"1", "2", "3", "4", "5"});
    add(form("0703A", 0, seatLift()), {"1", "2", "3", "4", "5"});
    add(form("0403B", 2, lymphedemaPumps()), {"1", "2", "3", "4", "5"});
    add(form("0404B", 2, pneumaticCompression()), {"1", "3", "4", "5"});
    // Each stimulator answers its own group of questions; none is asked of every patient.
    add(form("0403C", 2, osteogenesis()), {});
    // The notes are the form's own directions on which group of questions belongs to which device.
    // They matter here because no question is marked as asked.
    add(form("0404C", 2, osteogenesis2006(),
             {"QUESTIONS 1-5 ARE BLANK.", "ANSWER QUESTIONS 6-8 FOR NONSPINAL ELECTRICAL OSTEOGENESIS STIMULATOR.",
              "ANSWER QUESTIONS 9-11 FOR SPINAL ELECTRICAL OSTEOGENESIS STIMULATOR.",
              "ANSWER QUESTIONS 6 AND 12 FOR ULTRASONIC OSTEOGENESIS STIMULATOR."}),
        {});
    // Acute post-operative pain and chronic pain: each asks its own questions after 1 and 3.
    add(form("0602B", 0, tens()), {"1", "3", "12"});
    add(form("0603B", 0, tens2006()), {"1", "2", "3", "4", "5"});
    return forms;
}

}  // namespace

// Returns nullptr for an unknown code. The pointer stays valid while the program runs, because the
// map is constant once built, so callers may keep it.
const CmnFormDef* FindFormDef(std::string_view code) {
    // Built by the first call; the language makes other threads wait until it is done. If
    // buildForms throws, the map counts as not built and the next call tries again.
    static const std::map<std::string, CmnFormDef, std::less<>> forms = buildForms();
    const auto found = forms.find(code);
    return found == forms.end() ? nullptr : &found->second;
}

// Compares the whole key with its case, so "1a" of an oxygen form is not "1A". The result also
// indexes CmnAnswers::answers; -1 has to be tested before use.
int FieldIndex(const CmnFormDef& form, std::string_view key) {
    for (std::size_t i = 0; i < form.fields.size(); ++i)
        if (form.fields[i].key == key) return static_cast<int>(i);
    return -1;
}

CmnNumber LengthOfNeedNumber(const CmnFormDef& form) {
    // Starts from a copy of the claim file's rule and lets the form narrow it. A limit of 2 gives
    // at most 2 digits, a limit larger than the element's changes nothing, and 0 leaves the
    // element's digits as they are.
    CmnNumber number = LengthOfNeedElement;
    if (form.lengthLimit > 0) number.digits = std::min(number.digits, form.lengthLimit);
    return number;
}

}  // namespace cmn
