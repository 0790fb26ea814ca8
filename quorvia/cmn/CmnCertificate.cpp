// Building and reading back certificate texts over the form rows; the checks OK makes and the
// rule each edit tells the clerk it takes.
#include "quorvia/cmn/CmnCertificate.h"

#include "platform/types/DateValue.h"
#include "platform/types/TextScan.h"
#include "platform/types/Utf8Text.h"
#include "quorvia/app/DateParts.h"
#include "quorvia/base/StringTools.h"
#include "quorvia/base/TextHelpers.h"

#include <algorithm>

namespace cmn {

namespace {

// The position is the value kept in the answers' type: 0 for I, 1 for R, 2 for S. Reading,
// building and the revised date checks depend on this order.
const char* const TypeCodes[] = {"I", "R", "S"};

// The stored text cut at its segment ends. A prefix is matched only at the start of a segment,
// so a prefix's text inside another segment's value is not taken for that segment, and a last
// segment without its "~" is still read.
class Segments {
public:
    // A "~" is put in front and, where needed, at the end, so the first and last segments are
    // bounded like the others: "CR3*I*MO*12" becomes "~CR3*I*MO*12~". The empty test comes first
    // because back() needs at least one character.
    explicit Segments(const std::string& text) : work_("~" + text) {
        if (text.empty() || text.back() != '~') work_ += '~';
    }
    // Gives what stands between the prefix and the next "~". Callers take an empty result as a
    // missing segment, so a segment with an empty value reads the same as none.
    std::string value(std::string_view prefix) const {
        return work_.GetDelimitedField("~" + std::string(prefix), "~", 0);
    }

private:
    CStringTools work_;
};

// Elements count from 0 after the segment name, since value() has already removed the prefix: in
// "I*MO*12" element 0 is "I" and element 2 is "12".
std::string field(const std::string& text, int n) {
    return CStringTools(text).GetField('*', n);
}

// A stored CCYYMMDD as the screen's MM/DD/YYYY; anything that is not such a date opens empty.
std::string readDate(const std::string& value) {
    // The digit test also protects the conversions below, because std::stoi throws on text without
    // a number. A value such as "2024-3-1" has eight characters but is turned away here.
    if (value.size() != 8 || !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return {};
    const auto number = [&value](int from, int count) { return std::stoi(value.substr(from, count)); };
    // Eight digits may still name no day, such as 20240230.
    if (!qv::DateValue::fromParts(number(0, 4), number(4, 2), number(6, 2))) return {};
    return ConvertDateD8(value);
}

// The same conversion serves both directions: readDate hands it the stored form and this function
// the screen's form. An empty date stays empty, which build() uses to leave its segment out.
std::string d8(const std::string& date) {
    return date.empty() ? std::string() : ConvertDateD8(date);
}

// A code outside the table gives the caller's fallback: the oxygen forms pass the type already in
// the answers, the other forms pass 0.
int readType(const std::string& code, int otherwise) {
    for (int i = 0; i < 3; ++i)
        if (code == TypeCodes[i]) return i;
    return otherwise;
}

// The leading decimal digits of a value, 0 for none; large numbers stop counting.
long leadingNumber(const std::string& value) {
    long number = 0;
    for (char c : value) {
        if (c < '0' || c > '9') break;
        // The cap is applied after each digit, so the product stays near ten million at most and
        // cannot overflow however long the value is. "12abc" gives 12.
        number = std::min(number * 10 + (c - '0'), 1000000L);
    }
    return number;
}

// Turns a stored value into a button index, or -1 for none. Number counts from 1, so "3" gives
// index 2; HalvedNumber divides first, so "4" gives index 1. Text without leading digits counts as
// 0 and ends at -1 under both rules.
int readChoice(const CmnField& f, const std::string& value) {
    long index = -1;
    switch (f.read) {
    case ReadRule::Code: {
        const auto found = std::find(f.codes.begin(), f.codes.end(), value);
        index = found == f.codes.end() ? -1 : found - f.codes.begin();
        break;
    }
    case ReadRule::Number: index = leadingNumber(value) - 1; break;
    case ReadRule::HalvedNumber: index = leadingNumber(value) / 2 - 1; break;
    }
    // A stored number past the buttons chooses none, never an index beyond the group.
    return index >= 0 && index < static_cast<long>(f.codes.size()) ? static_cast<int>(index) : -1;
}

// Guards the lookups in the codes table: an index below 0 or past the last code counts as
// unanswered.
bool chosen(const CmnField& f, const Answer& a) {
    return a.index >= 0 && a.index < static_cast<int>(f.codes.size());
}

// The rows the form writes behind their prefixes, in row order.
void readRows(const CmnFormDef& form, const Segments& segments, CmnAnswers& answers) {
    // Fields and answers run in parallel, so index i means the same question in both; NewAnswers
    // sets them up that way.
    for (std::size_t i = 0; i < form.fields.size(); ++i) {
        const CmnField& f = form.fields[i];
        // A row without a prefix has no segment of its own. Skipping it keeps what the oxygen
        // reader has already stored there, and avoids a search for a bare "~" that would match any
        // segment.
        if (f.prefix.empty()) continue;
        std::string value = segments.value(f.prefix);
        Answer& a = answers.answers[i];
        // The former prefix is tried when the current one yields nothing. The flag records that
        // the value came from there, and CheckNumbers reports it for the claim file; writing uses
        // the current prefix.
        if (value.empty() && !f.formerPrefix.empty()) {
            value = segments.value(f.formerPrefix);
            a.former = !value.empty();
        }
        switch (f.kind) {
        // This replaces the form's default as well: a numbered choice whose segment is missing
        // opens with no button chosen.
        case FieldKind::Choice: a.index = readChoice(f, value); break;
        case FieldKind::Text: a.text = value; break;
        case FieldKind::Date: a.text = readDate(value); break;
        }
    }
}

// An unanswered row writes no segment at all, so reading the text back finds it missing and not
// blank.
void writeRows(const CmnFormDef& form, const CmnAnswers& answers, std::string& out) {
    for (std::size_t i = 0; i < form.fields.size(); ++i) {
        const CmnField& f = form.fields[i];
        const Answer& a = answers.answers[i];
        if (f.prefix.empty()) continue;
        switch (f.kind) {
        case FieldKind::Choice:
            if (chosen(f, a)) out += f.prefix + f.codes[a.index] + "~";
            break;
        case FieldKind::Text:
            if (!a.text.empty()) out += f.prefix + a.text + "~";
            break;
        case FieldKind::Date:
            if (!a.text.empty()) out += f.prefix + d8(a.text) + "~";
            break;
        }
    }
}

// The qualifiers 463, 607 and 461 stand for the initial, revised and signed date. writeDates has
// to use the same three, or a saved date would not come back.
void readDates(const Segments& segments, CmnAnswers& answers) {
    answers.initialDate = readDate(segments.value("DTP*463*D8*"));
    answers.revisedDate = readDate(segments.value("DTP*607*D8*"));
    answers.signedDate = readDate(segments.value("DTP*461*D8*"));
}

void writeDates(const CmnAnswers& answers, std::string& out) {
    const std::pair<const char*, const std::string*> dates[] = {
        {"DTP*463*D8*", &answers.initialDate}, {"DTP*607*D8*", &answers.revisedDate}, {"DTP*461*D8*", &answers.signedDate}};
    for (const auto& [prefix, date] : dates)
        if (!date->empty()) out += prefix + d8(*date) + "~";
}

// The oxygen forms: the findings in CR5, the on-file and mobility answers as condition codes.
class Oxygen {
public:
    // The older form asks an extra question 2 and has the facility block as question 4. Mobility,
    // flow rate, repeat test and findings are therefore 5, 6, 7 and 8 to 10 there, but 4, 5, 6 and
    // 7 to 9 on the newer form.
    Oxygen(const CmnFormDef& form, bool older) : form_(form), older_(older) {}

    void read(const Segments& segments, CmnAnswers& answers) const {
        const std::string cr5 = segments.value("CR5*");
        answers.type = readType(field(cr5, 0), answers.type);
        answers.lengthOfNeed = field(cr5, 1);
        // build() writes eight "*" between the length of need, element 1, and this result, which
        // puts it at element 9. The number of stars there and the indexes here must change
        // together.
        text(answers, "1a") = field(cr5, 9);
        text(answers, "1b") = field(cr5, 10);
        index(answers, "3") = readChoice(form_.fields[at("3")], field(cr5, 11));
        // A finding is present when its element holds its own number: "1" in element 12, "2" in
        // 13, "3" in 14. Anything else leaves the answer as it was.
        for (int i = 0; i < 3; ++i)
            if (field(cr5, 12 + i) == std::to_string(i + 1)) index(answers, finding(i)) = 0;

        // Both qualifiers can carry the one test date of question 1c: build() writes 480 when 1a
        // has a result and 481 when 1b has one. With both present the dates are equal, so the
        // first one found will do.
        std::string testDate = segments.value("DTP*481*D8*");
        if (testDate.empty()) testDate = segments.value("DTP*480*D8*");
        text(answers, "1c") = readDate(testDate);
        const std::string repeat = older_ ? "7" : "6";
        text(answers, repeat + "c") = readDate(segments.value("DTP*119*D8*"));

        // The prefixes stop before the "*", so each code keeps its own star in the list:
        // "CRC*11*Y*38*P1" leaves "*38*P1", in which "*38" is then looked for.
        const std::string yes = segments.value("CRC*11*Y"), no = segments.value("CRC*11*N");
        const auto holds = [](const std::string& list, const char* code) { return list.find(code) != std::string::npos; };
        if (holds(yes, "*38")) answers.onFile = 0;
        if (holds(no, "*38")) answers.onFile = 1;
        if (older_) {
            int& tested = index(answers, "2");
            if (holds(yes, "*P1")) tested = 0;
            if (holds(no, "*P1")) tested = 1;
        }
        // Three answers share the two codes 37 and AL: both under N is index 0, AL under Y with 37
        // under N is index 1, and 37 under Y is index 2. The switch in build() writes the same
        // pairs.
        int& mobile = index(answers, older_ ? "5" : "4");
        if (holds(no, "*37") && holds(no, "*AL"))
            mobile = 0;
        else if (holds(yes, "*AL") && holds(no, "*37"))
            mobile = 1;
        else if (holds(yes, "*37"))
            mobile = 2;

        if (older_) {
            text(answers, "4 Name") = segments.value("NM1*TL*2*");
            text(answers, "4 Facility ID") = segments.value("REF*LU*");
            text(answers, "4 Street Address") = segments.value("N3*");
            const std::string n4 = segments.value("N4*");
            text(answers, "4 City") = field(n4, 0);
            text(answers, "4 ST") = field(n4, 1);
            text(answers, "4 Zip") = field(n4, 2);
        }
        text(answers, older_ ? "6" : "5") = segments.value("REF*TP*");
        text(answers, repeat + "a") = segments.value("MEA*TR*GRA*");
        text(answers, repeat + "b") = segments.value("MEA*TR*ZO*");
        readDates(segments, answers);
    }

    // Puts the segments together in a fixed order, with the form's own rows last. Each element
    // that read() takes by position or prefix is written here in the same place, so the two
    // methods have to be changed together.
    std::string build(const CmnAnswers& answers) const {
        const std::string code = form_.info->code;
        const CmnField& condition = form_.fields[at("3")];
        const int conditionIndex = answer(answers, "3").index;
        // The clamp keeps a type outside 0 to 2 from reading past the table. Type 0, 12 months and
        // results 55 and 88 begin "CR5*I*12********55*88*", followed by the condition's code.
        std::string out = "CR5*" + std::string(TypeCodes[std::clamp(answers.type, 0, 2)]) + "*" + answers.lengthOfNeed +
                          "********" + answer(answers, "1a").text + "*" + answer(answers, "1b").text + "*" +
                          (chosen(condition, answer(answers, "3")) ? condition.codes[conditionIndex] : "");
        // Each finding adds its star even when it is not chosen, which keeps the later ones in
        // position: no, yes, no gives "**2*".
        for (int i = 0; i < 3; ++i) out += "*" + (answer(answers, finding(i)).index == 0 ? std::to_string(i + 1) : "");
        out += "~LQ*UT*" + code + "~";

        // The codes are gathered in two lists and become at most one Y and one N segment. On file
        // with mobility index 1 on the newer form gives "CRC*11*Y*38*AL~CRC*11*N*37~". An answer
        // other than index 0 to the on-file question, or to question 2, goes to the N list.
        std::string yes, no;
        (answers.onFile == 0 ? yes : no) += "*38";
        if (older_) (answer(answers, "2").index == 0 ? yes : no) += "*P1";
        switch (answer(answers, older_ ? "5" : "4").index) {
        case 0: no += "*37*AL"; break;
        case 1: yes += "*AL"; no += "*37"; break;
        case 2: yes += "*37"; break;
        default: break;
        }
        if (!yes.empty()) out += "CRC*11*Y" + yes + "~";
        if (!no.empty()) out += "CRC*11*N" + no + "~";
        writeDates(answers, out);

        // A test result without its test date keeps no date segment: an empty date element is
        // invalid in the claim file. The result itself still goes in CR5 or MEA.
        const std::string testDate = d8(answer(answers, "1c").text);
        if (!testDate.empty()) {
            if (!answer(answers, "1a").text.empty()) out += "DTP*480*D8*" + testDate + "~";
            if (!answer(answers, "1b").text.empty()) out += "DTP*481*D8*" + testDate + "~";
        }
        // The facility's name decides for the whole block: without it the address and facility ID
        // are not written either.
        if (older_ && !answer(answers, "4 Name").text.empty()) {
            out += "NM1*TL*2*" + answer(answers, "4 Name").text + "~";
            out += "N3*" + answer(answers, "4 Street Address").text + "~";
            out += "N4*" + answer(answers, "4 City").text + "*" + answer(answers, "4 ST").text + "*" +
                   answer(answers, "4 Zip").text + "~";
            out += "REF*LU*" + answer(answers, "4 Facility ID").text + "~";
        }
        const std::string& flow = answer(answers, older_ ? "6" : "5").text;
        if (!flow.empty()) out += "REF*TP*" + flow + "~";
        const std::string repeat = older_ ? "7" : "6";
        const std::string& po2 = answer(answers, repeat + "a").text;
        const std::string& saturation = answer(answers, repeat + "b").text;
        const std::string repeatDate = d8(answer(answers, repeat + "c").text);
        // The repeat date needs a result to belong to, so it is written when there is a date and
        // at least one of the two repeat results.
        if ((!po2.empty() || !saturation.empty()) && !repeatDate.empty()) out += "DTP*119*D8*" + repeatDate + "~";
        if (!po2.empty()) out += "MEA*TR*GRA*" + po2 + "~";
        if (!saturation.empty()) out += "MEA*TR*ZO*" + saturation + "~";
        // On the newer form the rows follow a second LQ segment, so nothing may be added between
        // this line and writeRows.
        if (!older_) out += "LQ*UT*" + code + "~";
        writeRows(form_, answers, out);
        return out;
    }

private:
    // The three findings questions that CR5 elements 13 to 15 answer.
    const char* finding(int i) const {
        static const char* const older[] = {"8", "9", "10"};
        static const char* const newer[] = {"7", "8", "9"};
        return older_ ? older[i] : newer[i];
    }
    // The result is used directly as an index into fields and answers, so each key named in this
    // class must be a question of the form table it is used with.
    int at(std::string_view key) const { return FieldIndex(form_, key); }
    std::string& text(CmnAnswers& answers, std::string_view key) const { return answers.answers[at(key)].text; }
    int& index(CmnAnswers& answers, std::string_view key) const { return answers.answers[at(key)].index; }
    const Answer& answer(const CmnAnswers& answers, std::string_view key) const { return answers.answers[at(key)]; }

    // Held by reference, so the form has to outlive this object; the callers use it as a temporary
    // within one statement.
    const CmnFormDef& form_;
    bool older_;
};

// A decimal within 0 to 100: at most three digits before the point, and 100 only with zeros after it.
bool isPercentage(std::string_view text) {
    const std::size_t point = std::min(text.find('.'), text.size());
    std::string_view whole = text.substr(0, point);
    while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
    // After leading zeros are dropped, two digits or fewer are below 100 whatever the fraction:
    // "007.5" passes as 7.5. Of the longer ones "100.0" passes, while "100.5" and "101" do not.
    if (whole.size() < 3) return true;
    // Without a point the start would lie one past the end, where substr throws; the minimum turns
    // that into an empty fraction.
    const std::string_view fraction = text.substr(std::min(point + 1, text.size()));
    return whole == "100" && fraction.find_first_not_of('0') == std::string_view::npos;
}

std::string numberRule(const CmnNumber& number) {
    const std::string digits = std::to_string(number.digits) + (number.digits == 1 ? " digit" : " digits");
    switch (number.kind) {
    case NumberKind::None: break;
    case NumberKind::Whole: return "a whole number of at most " + digits;
    case NumberKind::Decimal: return "a number of at most " + digits + ", with at most one decimal point";
    case NumberKind::Percent: return "a percentage from 0 to 100";
    case NumberKind::FlowRate: return "a number of liters per minute, or X for less than 1 LPM";
    }
    return {};
}

// What a text answer takes: the characters a segment can carry, within the edit's limit.
std::string textRule(int limit) {
    // A limit of 0 or less means no limit, as it does in CheckLimits.
    if (limit <= 0) return "any characters but \"*\", \"~\", \":\" and control characters";
    return "at most " + std::to_string(limit) + (limit == 1 ? " character" : " characters") +
           ", none of them \"*\", \"~\", \":\" or a control character";
}

// How the messages name a field.
const char* const LengthOfNeedSubject = "The length of need (months)";

std::string answerSubject(const CmnField& f) {
    return "The answer to question " + f.key;
}

// Text made of blanks alone counts as no answer, and so does a choice whose index lies outside the
// codes.
bool answered(const CmnField& f, const Answer& a) {
    return f.kind == FieldKind::Choice ? chosen(f, a) : !qv::textscan::trimBlanks(a.text).empty();
}

// CheckAnswered and CheckTestCondition share this, so the clerk reads the same words from both.
// The first control of the question is the one the problem points to.
CmnProblem testConditionUnanswered(const CmnField& condition) {
    return {"Question " + condition.key +
                ", the patient's condition during the test, needs an answer: the claim file always sends it.",
            condition.controls[0]};
}

}  // namespace

// Adds one answer per field, in the table's order. The functions that index answers by field
// position depend on this, so an answers object should start here.
CmnAnswers NewAnswers(const CmnFormDef& form) {
    CmnAnswers answers;
    for (const CmnField& f : form.fields) answers.answers.push_back(Answer{f.defaultIndex, {}});
    return answers;
}

// Starts from the form's defaults, lets the layout's own segments fill the shared answers, and
// reads the prefixed rows last. BuildCertificate is its counterpart.
CmnAnswers ParseCertificate(const CmnFormDef& form, const std::string& text) {
    CmnAnswers answers = NewAnswers(form);
    const Segments segments(text);
    if (form.builder != Builder::Common) {
        Oxygen(form, form.builder == Builder::Oxygen4842).read(segments, answers);
    } else {
        const std::string cr3 = segments.value("CR3*");
        answers.type = readType(field(cr3, 0), 0);
        answers.lengthOfNeed = field(cr3, 2);
        // The N segment alone decides: a text without it, even an empty one, reads as on file.
        answers.onFile = segments.value("CRC*09*N*").empty() ? 0 : 1;
        readDates(segments, answers);
    }
    readRows(form, segments, answers);
    return answers;
}

// Texts go in as they are, so CheckCharacters should have passed first: a "~" inside an answer
// would end its segment early when read back, and a "*" would shift the elements after it.
std::string BuildCertificate(const CmnFormDef& form, const CmnAnswers& answers) {
    if (form.builder != Builder::Common) return Oxygen(form, form.builder == Builder::Oxygen4842).build(answers);
    std::string out = "CR3*" + std::string(TypeCodes[std::clamp(answers.type, 0, 2)]) + "*MO*" + answers.lengthOfNeed +
                      "~LQ*UT*" + form.info->code + "~CRC*09*" + (answers.onFile == 0 ? "Y" : "N") + "*38~";
    writeDates(answers, out);
    writeRows(form, answers, out);
    return out;
}

// Lengths are counted in characters and not in bytes, so an accented letter that takes two bytes
// in UTF-8 counts once.
std::optional<CmnProblem> CheckLimits(const CmnFormDef& form, const CmnAnswers& answers) {
    const auto tooLong = [](int limit, int control) {
        return CmnProblem{"Please enter no more than " + std::to_string(limit) + " characters.", control};
    };
    if (form.lengthLimit > 0 && qv::utf8::characterCount(answers.lengthOfNeed) > static_cast<std::size_t>(form.lengthLimit))
        return tooLong(form.lengthLimit, ids::LengthOfNeed);
    for (std::size_t i = 0; i < form.fields.size(); ++i) {
        const CmnField& f = form.fields[i];
        if (f.kind == FieldKind::Text && f.limit > 0 &&
            qv::utf8::characterCount(answers.answers[i].text) > static_cast<std::size_t>(f.limit))
            return tooLong(f.limit, f.controls[0]);
    }
    return std::nullopt;
}

bool IsSendableText(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, the bytes of a multibyte character are negative and would pass for
        // control characters; as unsigned values they are 0x80 or more and are accepted.
        const auto u = static_cast<unsigned char>(c);
        return c == '*' || c == '~' || c == ':' || u < 0x20 || u == 0x7F;
    });
}

std::optional<CmnProblem> CheckCharacters(const CmnFormDef& form, const CmnAnswers& answers) {
    const std::string rule = " may not hold \"*\", \"~\", \":\" or control characters.";
    if (!IsSendableText(answers.lengthOfNeed)) return CmnProblem{"The length of need" + rule, ids::LengthOfNeed};
    for (std::size_t i = 0; i < form.fields.size(); ++i) {
        const CmnField& f = form.fields[i];
        // Choices are left out because their text comes from the form table and not from typing.
        if (f.kind == FieldKind::Text && !IsSendableText(answers.answers[i].text))
            return CmnProblem{answerSubject(f) + rule, f.controls[0]};
    }
    return std::nullopt;
}

// Empty text fits, since missing answers are the business of CheckRequired and CheckAnswered. A
// sign, blank or letter makes digits plus points fall short of the length and is refused. With
// three digits allowed, Decimal takes "12.5" and ".5" but not "12.", "1.2.3" or "12.345".
bool FitsNumber(const CmnNumber& number, std::string_view text) {
    if (number.kind == NumberKind::None || text.empty()) return true;
    if (number.kind == NumberKind::FlowRate && (text == "X" || text == "x")) return true;
    const auto digits = static_cast<int>(std::count_if(text.begin(), text.end(), qv::textscan::isDigit));
    const auto points = static_cast<int>(std::count(text.begin(), text.end(), '.'));
    if (digits == 0 || digits + points != static_cast<int>(text.size()) || digits > number.digits) return false;
    if (number.kind == NumberKind::Whole) return points == 0;
    if (points > 1 || text.back() == '.') return false;
    return number.kind != NumberKind::Percent || isPercentage(text);
}

// Also accepts a number that has just reached its point, by testing it with a "0" added. With
// three digits allowed "12." passes as "12.0"; with two it is refused, as no digit could follow.
bool MayBecomeNumber(const CmnNumber& number, std::string_view text) {
    if (FitsNumber(number, text)) return true;
    return number.kind != NumberKind::Whole && !text.empty() && text.back() == '.' &&
           FitsNumber(number, std::string(text) + "0");
}

// The rule decides which length of need is accepted: the form's own, or what the claim file's
// element can carry. The first misfit is returned, the length of need before the answers.
std::optional<CmnProblem> CheckNumbers(const CmnFormDef& form, const CmnAnswers& answers, NumbersFor rule) {
    const CmnNumber need = rule == NumbersFor::Form ? LengthOfNeedNumber(form) : LengthOfNeedElement;
    if (!FitsNumber(need, answers.lengthOfNeed))
        return CmnProblem{std::string(LengthOfNeedSubject) + " is \"" + answers.lengthOfNeed + "\", not " +
                              numberRule(need) + ".",
                          ids::LengthOfNeed};
    for (std::size_t i = 0; i < form.fields.size(); ++i) {
        const CmnField& f = form.fields[i];
        const std::string& text = answers.answers[i].text;
        // This stands before the text element test below, so a value found under its former prefix
        // is reported whatever kind of element its question uses now.
        if (rule == NumbersFor::ClaimFile && answers.answers[i].former)
            return CmnProblem{answerSubject(f) +
                                  " is stored where an earlier release put it, in an element of the claim file that "
                                  "cannot carry it; OK on the form stores it where it belongs.",
                              f.controls[0]};
        // For the claim file a question sent in a text element need not be a number; under the
        // form's rule the same answer is still checked.
        if (rule == NumbersFor::ClaimFile && f.number.textElement) continue;
        if (f.kind == FieldKind::Text && !FitsNumber(f.number, text))
            return CmnProblem{answerSubject(f) + " is \"" + text + "\", not " + numberRule(f.number) + ".",
                              f.controls[0]};
    }
    return std::nullopt;
}

std::optional<CmnProblem> CheckRequired(const CmnAnswers& answers) {
    if (answers.lengthOfNeed.empty()) return CmnProblem{"A 'Length of Need' value is required.", ids::LengthOfNeed};
    if (answers.initialDate.empty()) return CmnProblem{"The initial date is a required field.", ids::InitialDate};
    if (answers.signedDate.empty()) return CmnProblem{"The signed date is a required field.", ids::SignedDate};
    // Types 1 and 2, R and S, need the revised date; type 0 passes without it.
    if ((answers.type == 1 || answers.type == 2) && answers.revisedDate.empty())
        return CmnProblem{"The revised date is a required field.", ids::RevisedDate};
    return std::nullopt;
}

// Returns the first question in table order whose answer is missing and needed. What an empty
// answer means depends on the field's asked value, and the continue statements in the switch move
// on to the next field.
std::optional<CmnProblem> CheckAnswered(const CmnFormDef& form, const CmnAnswers& answers) {
    const std::string step = " Enter the physician's answer from the signed form.";
    for (std::size_t i = 0; i < form.fields.size(); ++i) {
        const CmnField& f = form.fields[i];
        if (answered(f, answers.answers[i])) continue;
        switch (f.asked) {
        case Asked::WhenItApplies: continue;
        case Asked::Always:
            return CmnProblem{"Question " + f.key + " has no answer: the form asks it of every patient." + step,
                              f.controls[0]};
        case Asked::WithTheNext: {
            // Reads the following row, so a field marked this way cannot be the last of its form.
            // Either answer is enough: with the first empty and the second given, the pair passes.
            const CmnField& next = form.fields[i + 1];
            if (answered(next, answers.answers[i + 1])) continue;
            return CmnProblem{"Questions " + f.key + " and " + next.key +
                                  " have no answer: the form asks every patient for one or both." + step,
                              f.controls[0]};
        }
        case Asked::ForTheClaimFile: return testConditionUnanswered(f);
        }
    }
    return std::nullopt;
}

// Looks at the questions marked ForTheClaimFile and lets other unanswered ones pass, unlike
// CheckAnswered.
std::optional<CmnProblem> CheckTestCondition(const CmnFormDef& form, const CmnAnswers& answers) {
    for (std::size_t i = 0; i < form.fields.size(); ++i) {
        const CmnField& f = form.fields[i];
        if (f.asked == Asked::ForTheClaimFile && !answered(f, answers.answers[i])) return testConditionUnanswered(f);
    }
    return std::nullopt;
}

// Stops at the first problem, so the clerk is told of one thing at a time. Wrong entries come
// before missing ones: a length of need that is too long is reported ahead of an empty initial
// date.
std::optional<CmnProblem> CheckCertificate(const CmnFormDef& form, const CmnAnswers& answers) {
    if (auto problem = CheckLimits(form, answers)) return problem;
    if (auto problem = CheckCharacters(form, answers)) return problem;
    if (auto problem = CheckNumbers(form, answers)) return problem;
    if (auto problem = CheckRequired(answers)) return problem;
    return CheckAnswered(form, answers);
}

std::string LengthOfNeedTakes(const CmnFormDef& form) {
    // Uses the same number rule that CheckNumbers applies for the form, so the hint and the later
    // refusal agree.
    return std::string(LengthOfNeedSubject) + " takes " + numberRule(LengthOfNeedNumber(form)) + ".";
}

std::string AnswerTakes(const CmnFormDef& form, std::size_t field) {
    // at() throws for an index past the last field. A field without a number rule is described by
    // its length limit and the characters it refuses.
    const CmnField& f = form.fields.at(field);
    const std::string rule = f.number.kind == NumberKind::None ? textRule(f.limit) : numberRule(f.number);
    return answerSubject(f) + " takes " + rule + ".";
}

std::string PrintSelection(long claimId) {
    return "{Claim Form Table.ClaimID}=" + std::to_string(claimId);
}

// Gives the name and value pairs for printing. A date that is empty adds no pair, and month, day
// and year are set two blanks apart.
std::vector<std::pair<std::string, std::string>> PrintValues(const CmnFormInfo& info, const CmnAnswers& answers) {
    std::vector<std::pair<std::string, std::string>> values;
    const auto add = [&values](const char* name, const std::string& date) {
        const CDateParts parts(date);
        values.emplace_back(name, parts.m_Month + "  " + parts.m_Day + "  " + parts.m_Year2);
    };
    if (!answers.initialDate.empty()) add("InitialDate", answers.initialDate);
    // Variant A prints the revised date under one name for every type. Variant B names it
    // RecertDate for type 1 and RevisedDate for type 2, and leaves it out for type 0. Other
    // variants print none.
    if (!answers.revisedDate.empty()) {
        if (info.variant == PrintVariant::A)
            add("RevisedDate", answers.revisedDate);
        else if (info.variant == PrintVariant::B && answers.type == 1)
            add("RecertDate", answers.revisedDate);
        else if (info.variant == PrintVariant::B && answers.type == 2)
            add("RevisedDate", answers.revisedDate);
    }
    return values;
}

}  // namespace cmn
