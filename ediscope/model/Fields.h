// The rules of an 837 rule set in memory: one Field per rule, in the order of the rule file.
#pragma once

#include "ediscope/model/ModelCollection.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// One rule: where it applies (loop, segment, element-1 codes, element and component), what it
// asks (listed values, presence, length) and where the value is entered in Quorvia.
struct Field {
    std::string Key;
    std::string ANSIFieldNumber;
    std::string ANSILoop;
    std::string ANSIPage;
    std::string ANSIQualifier;
    std::string ANSISegment;
    std::string ANSISubFieldNumber;
    std::string QuorviaFieldName;
    std::string QuorviaScreen;
    bool FieldRequired = false;
    std::string IndustryFieldName;
    std::int16_t LoopID = 0;
    std::string LoopName;
    std::int16_t MaxLength = 0;
    std::int16_t MinLength = 0;
    std::string ValidValues;
};

class Fields : public ediscope::model::Collection<::Field> {
public:
    // Appends a rule (under sKey when that is not empty). LoopID is a number text, rounded to
    // the nearest whole number with halves to the even one; throws std::invalid_argument
    // ("Type mismatch") for a text that is no number, std::out_of_range ("Overflow") outside
    // 16 bits, and std::invalid_argument for a key in use.
    std::shared_ptr<::Field> Add(const std::string& LoopName, const std::string& IndustryFieldName,
                               const std::string& ANSIPage, const std::string& ANSILoop, const std::string& ANSISegment,
                               const std::string& ANSIQualifier, const std::string& ANSIFieldNumber,
                               const std::string& ANSISubFieldNumber, const std::string& QuorviaScreen,
                               const std::string& QuorviaFieldName, const std::string& LoopID,
                               const std::string& ValidValues, std::int16_t MinLength, std::int16_t MaxLength,
                               bool bRequired, const std::string& sKey = {});
};

// One NSF rule: a field of a fixed-position NSF record.
struct NSFField {
    std::string NSFKey;
    std::int16_t EndingPos = 0;
    std::string QuorviaFieldName;
    std::string QuorviaScreen;
    bool FieldRequired = false;
    std::string IndustryFieldName;
    std::string NSFFieldNumber;
    std::string RecordID;
    std::int16_t StartingPos = 0;
    std::string ValidValues;
};

class NSFFields : public ediscope::model::Collection<::NSFField> {
public:
    std::shared_ptr<::NSFField> Add(const std::string& RecordID, const std::string& IndustryFieldName,
                                  const std::string& NSFFieldNumber, const std::string& QuorviaScreen,
                                  const std::string& QuorviaFieldName, const std::string& ValidValues,
                                  std::int16_t StartingPos, std::int16_t EndingPos, bool bRequired,
                                  const std::string& sKey = {});
    // The spare rule of the set, not one of its members; created on first use.
    std::shared_ptr<::NSFField> NSFField();
    void NSFField(std::shared_ptr<::NSFField> value) { spare_ = std::move(value); }

private:
    std::shared_ptr<::NSFField> spare_;
};

namespace ediscope::model {

// A number text as a 16-bit integer, rounded half to even: "Type mismatch" (invalid_argument)
// for empty text or no number, "Overflow" (out_of_range) outside -32768 to 32767.
std::int16_t toInteger16(std::string_view text);

}  // namespace ediscope::model
