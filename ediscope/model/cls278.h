// The root of one analyzed 278 services review: the ST and BHT values (which the analysis leaves
// unset) and the utilization management organizations of level 2000A.
#pragma once

#include "ediscope/model/ModelValues.h"
#include "platform/types/DateValue.h"

#include <memory>
#include <string>
#include <utility>

class cls278_2000A_Col;

class cls278 {
public:
    const std::string& BHT01_HierarchicalStructureCode() const {
        return m_BHT01_HierarchicalStructureCode;
    }
    void BHT01_HierarchicalStructureCode(std::string value) {
        m_BHT01_HierarchicalStructureCode = std::move(value);
    }
    const std::string& BHT02_TransactionSetPurposeCode() const {
        return m_BHT02_TransactionSetPurposeCode;
    }
    void BHT02_TransactionSetPurposeCode(std::string value) {
        m_BHT02_TransactionSetPurposeCode = std::move(value);
    }
    const std::string& BHT03_ReferenceIdentification() const {
        return m_BHT03_ReferenceIdentification;
    }
    void BHT03_ReferenceIdentification(std::string value) {
        m_BHT03_ReferenceIdentification = std::move(value);
    }
    const qv::DateValue& BHT04_Date() const { return m_BHT04_Date; }
    void BHT04_Date(const qv::DateValue& value) { m_BHT04_Date = value; }
    const qv::DateValue& BHT05_Time() const { return m_BHT05_Time; }
    void BHT05_Time(const qv::DateValue& value) { m_BHT05_Time = value; }
    const std::string& BHT06_TransactionTypeCode() const { return m_BHT06_TransactionTypeCode; }
    void BHT06_TransactionTypeCode(std::string value) {
        m_BHT06_TransactionTypeCode = std::move(value);
    }
    // Created empty on the first read and kept; a null write makes the next read create a new one.
    std::shared_ptr<::cls278_2000A_Col> cls278_2000A_Col();
    void cls278_2000A_Col(std::shared_ptr<::cls278_2000A_Col> value) {
        m_cls278_2000A_Col = std::move(value);
    }
    const std::string& ST01_TransactionSetIdentifierCode() const {
        return m_ST01_TransactionSetIdentifierCode;
    }
    void ST01_TransactionSetIdentifierCode(std::string value) {
        m_ST01_TransactionSetIdentifierCode = std::move(value);
    }
    const std::string& ST02_TransactionSetControlNumber() const {
        return m_ST02_TransactionSetControlNumber;
    }
    void ST02_TransactionSetControlNumber(std::string value) {
        m_ST02_TransactionSetControlNumber = std::move(value);
    }

private:
    std::string m_BHT01_HierarchicalStructureCode;
    std::string m_BHT02_TransactionSetPurposeCode;
    std::string m_BHT03_ReferenceIdentification;
    qv::DateValue m_BHT04_Date = ediscope::model::zeroDate();
    qv::DateValue m_BHT05_Time = ediscope::model::zeroDate();
    std::string m_BHT06_TransactionTypeCode;
    std::shared_ptr<::cls278_2000A_Col> m_cls278_2000A_Col;
    std::string m_ST01_TransactionSetIdentifierCode;
    std::string m_ST02_TransactionSetControlNumber;
};
