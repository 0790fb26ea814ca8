// The 837 and NSF rule collections.
#include "ediscope/model/Fields.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace ediscope::model {

// Turns a decimal text into a 16-bit integer, ignoring spaces at both ends and rounding any
// fraction. Text that is not wholly a number, blank text included, throws std::invalid_argument; a
// number that does not fit throws std::out_of_range. " 12.5 " gives 12.
std::int16_t toInteger16(std::string_view text) {
    // A view is trimmed so that the error messages can still quote the text as it was given.
    std::string_view number = text;
    while (!number.empty() && number.front() == ' ') number.remove_prefix(1);
    while (!number.empty() && number.back() == ' ') number.remove_suffix(1);
    // std::from_chars accepts a minus sign but no plus sign.
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    double value = 0.0;
    const char* const end = number.data() + number.size();
    // The fixed format takes no exponent: "1e3" stops at the e, so stop differs from end and the
    // text is refused.
    const auto [stop, error] = std::from_chars(number.data(), end, value, std::chars_format::fixed);
    if (number.empty() || stop != end || (error != std::errc() && error != std::errc::result_out_of_range)) {
        throw std::invalid_argument("Type mismatch: '" + std::string(text) + "' is not a number");
    }
    // 2.5 becomes 2 and 3.5 becomes 4. Rounding comes before the range check, so 32767.4 passes as
    // 32767 while 32767.5 becomes 32768 and is refused.
    const double rounded = std::nearbyint(value);  // the default rounding: halves to the even one
    // On result_out_of_range from_chars leaves value untouched at 0, so the error has to be tested
    // as well. The negated comparison also catches a NaN, which from_chars can read from "nan" and
    // which fails every comparison.
    if (error == std::errc::result_out_of_range || !(rounded >= -32768.0 && rounded <= 32767.0)) {
        throw std::out_of_range("Overflow: '" + std::string(text) + "' lies outside -32768 to 32767");
    }
    return static_cast<std::int16_t>(rounded);
}

}  // namespace ediscope::model

std::shared_ptr<Field> Fields::Add(const std::string& LoopName, const std::string& IndustryFieldName,
                                   const std::string& ANSIPage, const std::string& ANSILoop,
                                   const std::string& ANSISegment, const std::string& ANSIQualifier,
                                   const std::string& ANSIFieldNumber, const std::string& ANSISubFieldNumber,
                                   const std::string& QuorviaScreen, const std::string& QuorviaFieldName,
                                   const std::string& LoopID, const std::string& ValidValues, std::int16_t MinLength,
                                   std::int16_t MaxLength, bool bRequired, const std::string& sKey) {
    auto rule = std::make_shared<Field>();
    rule->Key = sKey;
    rule->ANSIFieldNumber = ANSIFieldNumber;
    rule->ANSILoop = ANSILoop;
    rule->ANSIPage = ANSIPage;
    rule->ANSIQualifier = ANSIQualifier;
    rule->ANSISegment = ANSISegment;
    rule->ANSISubFieldNumber = ANSISubFieldNumber;
    rule->QuorviaFieldName = QuorviaFieldName;
    rule->QuorviaScreen = QuorviaScreen;
    rule->FieldRequired = bRequired;
    rule->IndustryFieldName = IndustryFieldName;
    // The one conversion here that can refuse its input. It throws before append is reached, so a
    // bad LoopID leaves the collection as it was.
    rule->LoopID = ediscope::model::toInteger16(LoopID);
    rule->LoopName = LoopName;
    rule->MaxLength = MaxLength;
    rule->MinLength = MinLength;
    rule->ValidValues = ValidValues;
    return append(std::move(rule), sKey);
}

std::shared_ptr<NSFField> NSFFields::Add(const std::string& RecordID, const std::string& IndustryFieldName,
                                         const std::string& NSFFieldNumber, const std::string& QuorviaScreen,
                                         const std::string& QuorviaFieldName, const std::string& ValidValues,
                                         std::int16_t StartingPos, std::int16_t EndingPos, bool bRequired,
                                         const std::string& sKey) {
    // The leading :: is needed because inside this class the plain name means the member function
    // NSFField.
    auto rule = std::make_shared<::NSFField>();
    rule->NSFKey = sKey;
    rule->EndingPos = EndingPos;
    rule->QuorviaFieldName = QuorviaFieldName;
    rule->QuorviaScreen = QuorviaScreen;
    rule->FieldRequired = bRequired;
    rule->IndustryFieldName = IndustryFieldName;
    rule->NSFFieldNumber = NSFFieldNumber;
    rule->RecordID = RecordID;
    rule->StartingPos = StartingPos;
    rule->ValidValues = ValidValues;
    return append(std::move(rule), sKey);
}

// Creates one rule on the first call and returns that same object afterwards, so what one caller
// writes into it the next one sees. It is not appended to the collection here.
std::shared_ptr<NSFField> NSFFields::NSFField() {
    if (!spare_) spare_ = std::make_shared<::NSFField>();
    return spare_;
}
