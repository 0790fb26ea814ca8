// One reference (REF) of an 835 service line.
#pragma once

#include <string>
#include <utility>

// Holds one reference as a qualifier and a number, both plain text kept as given. The getters
// return references into the record, so copy the text if it must outlive it.
class clsServiceLineReference {
public:
    const std::string& RefIDNumber() const { return m_RefIDNumber; }
    void RefIDNumber(std::string value) { m_RefIDNumber = std::move(value); }
    const std::string& RefIDQualifier() const { return m_RefIDQualifier; }
    void RefIDQualifier(std::string value) { m_RefIDQualifier = std::move(value); }

private:
    std::string m_RefIDNumber;
    std::string m_RefIDQualifier;
};
