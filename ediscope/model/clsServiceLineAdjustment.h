// One adjustment of an 835 service line: one group, reason, amount and quantity of a CAS segment.
#pragma once

#include "platform/types/Currency.h"

#include <string>
#include <utility>

// Holds a single adjustment as independent values, each with an overload to read and one to
// replace it. A CAS segment with three reason, amount and quantity groups therefore needs three of
// these records, each repeating the group code.
class clsServiceLineAdjustment {
public:
    qv::Currency AdjustmentAmount() const { return m_AdjustmentAmount; }
    void AdjustmentAmount(qv::Currency value) { m_AdjustmentAmount = value; }
    const std::string& AdjustmentGroupCode() const { return m_AdjustmentGroupCode; }
    void AdjustmentGroupCode(std::string value) { m_AdjustmentGroupCode = std::move(value); }
    // Starts at 0.0, so a quantity that was never written looks the same as a written zero.
    double AdjustmentQuantity() const { return m_AdjustmentQuantity; }
    void AdjustmentQuantity(double value) { m_AdjustmentQuantity = value; }
    const std::string& AdjustmentReasonCode() const { return m_AdjustmentReasonCode; }
    void AdjustmentReasonCode(std::string value) { m_AdjustmentReasonCode = std::move(value); }
    // SUBREM and SUBNOS are both plain strings; a swap between them compiles without complaint.
    const std::string& AdjustmentSUBREM() const { return m_AdjustmentSUBREM; }
    void AdjustmentSUBREM(std::string value) { m_AdjustmentSUBREM = std::move(value); }
    const std::string& AdjustmentSUBNOS() const { return m_AdjustmentSUBNOS; }
    void AdjustmentSUBNOS(std::string value) { m_AdjustmentSUBNOS = std::move(value); }

private:
    qv::Currency m_AdjustmentAmount;
    std::string m_AdjustmentGroupCode;
    double m_AdjustmentQuantity = 0.0;
    std::string m_AdjustmentReasonCode;
    std::string m_AdjustmentSUBREM;
    std::string m_AdjustmentSUBNOS;
};
