// Rule sets loaded from their rule files: the 837 rules (fifteen items a rule) and the NSF rules
// (nine items a rule). The files are Windows-1252 text; their texts are kept as those bytes.
#pragma once

#include "ediscope/model/Fields.h"

#include <memory>
#include <stdexcept>
#include <string>

// A rule file that cannot be read as rules: missing, ending inside a record, or holding an item
// that is no 16-bit number where one belongs. Its text is the description shown.
class RuleFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ValidationRules {
public:
    // Appends the rules of the file to Fields. Throws RuleFileError (the rules of the file are
    // then not all there).
    void ReadFormat(const std::string& strFilename);
    std::shared_ptr<::Fields> Fields();
    void Fields(std::shared_ptr<::Fields> value) { fields_ = std::move(value); }

private:
    std::shared_ptr<::Fields> fields_;
};

class NSFValidationRules {
public:
    // Appends the rules of the file to NSFFields; the whole records before an error stay.
    void ReadFormat(const std::string& strFilename);
    std::shared_ptr<::NSFFields> NSFFields();
    void NSFFields(std::shared_ptr<::NSFFields> value) { fields_ = std::move(value); }

private:
    std::shared_ptr<::NSFFields> fields_;
};
