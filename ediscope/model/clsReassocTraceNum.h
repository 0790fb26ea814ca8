// The reassociation trace of an 835 (TRN) with the header's production date; nothing fills it yet.
#pragma once

#include "ediscope/model/ModelValues.h"
#include "platform/types/DateValue.h"

#include <string>
#include <utility>

// Groups the trace values with a production date as independent members, each read and replaced
// through same-named overloads. The setters do not check that the values belong together.
class clsReassocTraceNum {
public:
    // Despite the plural name this is one string, and a second write replaces the first instead of
    // adding to it.
    const std::string& CurrentTransactionTraceNumbers() const {
        return m_CurrentTransactionTraceNumbers;
    }
    void CurrentTransactionTraceNumbers(std::string value) {
        m_CurrentTransactionTraceNumbers = std::move(value);
    }
    const std::string& OriginatingCompanyIdentifier() const {
        return m_OriginatingCompanyIdentifier;
    }
    void OriginatingCompanyIdentifier(std::string value) {
        m_OriginatingCompanyIdentifier = std::move(value);
    }
    const qv::DateValue& ProductionDate() const { return m_ProductionDate; }
    void ProductionDate(const qv::DateValue& value) { m_ProductionDate = value; }
    const std::string& ReferenceIdentification() const { return m_ReferenceIdentification; }
    void ReferenceIdentification(std::string value) {
        m_ReferenceIdentification = std::move(value);
    }

private:
    std::string m_CurrentTransactionTraceNumbers;
    std::string m_OriginatingCompanyIdentifier;
    // Reads as zeroDate() until written, so test against that value, not for null, to see whether
    // a date was set.
    qv::DateValue m_ProductionDate = ediscope::model::zeroDate();
    std::string m_ReferenceIdentification;
};
