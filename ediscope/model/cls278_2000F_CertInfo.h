// One requested service of a 278 (loop 2000F): the certification, its dates, the procedure,
// the quantities and a message.
#pragma once

#include "ediscope/model/ModelValues.h"
#include "platform/types/DateValue.h"

#include <string>
#include <utility>

class cls278_2000F_CertInfo {
public:
    const std::string& HI01_5_ProcedureMonetaryAmount() const {
        return m_HI01_5_ProcedureMonetaryAmount;
    }
    void HI01_5_ProcedureMonetaryAmount(std::string value) {
        m_HI01_5_ProcedureMonetaryAmount = std::move(value);
    }
    const std::string& DTP01_DateTimeQualifier() const { return m_DTP01_DateTimeQualifier; }
    void DTP01_DateTimeQualifier(std::string value) {
        m_DTP01_DateTimeQualifier = std::move(value);
    }
    const std::string& DTP02_DateTimePeriodFormatQualifier() const {
        return m_DTP02_DateTimePeriodFormatQualifier;
    }
    void DTP02_DateTimePeriodFormatQualifier(std::string value) {
        m_DTP02_DateTimePeriodFormatQualifier = std::move(value);
    }
    const qv::DateValue& DTP_03_ExpirationDate() const { return m_DTP_03_ExpirationDate; }
    void DTP_03_ExpirationDate(const qv::DateValue& value) { m_DTP_03_ExpirationDate = value; }
    const qv::DateValue& DTP03_DateEnd() const { return m_DTP03_DateEnd; }
    void DTP03_DateEnd(const qv::DateValue& value) { m_DTP03_DateEnd = value; }
    const qv::DateValue& DTP03_DateStart() const { return m_DTP03_DateStart; }
    void DTP03_DateStart(const qv::DateValue& value) { m_DTP03_DateStart = value; }
    const std::string& HCR01_ActionCode() const { return m_HCR01_ActionCode; }
    void HCR01_ActionCode(std::string value) { m_HCR01_ActionCode = std::move(value); }
    const std::string& HCR02_CertificationNumber() const { return m_HCR02_CertificationNumber; }
    void HCR02_CertificationNumber(std::string value) {
        m_HCR02_CertificationNumber = std::move(value);
    }
    const std::string& HI01_1_CodeListQualifierCode() const {
        return m_HI01_1_CodeListQualifierCode;
    }
    void HI01_1_CodeListQualifierCode(std::string value) {
        m_HI01_1_CodeListQualifierCode = std::move(value);
    }
    const std::string& HI01_2_ProcedureCode() const { return m_HI01_2_ProcedureCode; }
    void HI01_2_ProcedureCode(std::string value) { m_HI01_2_ProcedureCode = std::move(value); }
    const std::string& HI01_3_DateTimePeriodFormatQualifier() const {
        return m_HI01_3_DateTimePeriodFormatQualifier;
    }
    void HI01_3_DateTimePeriodFormatQualifier(std::string value) {
        m_HI01_3_DateTimePeriodFormatQualifier = std::move(value);
    }
    const std::string& HI01_4_DateTimePeriodEnd() const { return m_HI01_4_DateTimePeriodEnd; }
    void HI01_4_DateTimePeriodEnd(std::string value) {
        m_HI01_4_DateTimePeriodEnd = std::move(value);
    }
    const std::string& HI01_4_DateTimePeriodStart() const { return m_HI01_4_DateTimePeriodStart; }
    void HI01_4_DateTimePeriodStart(std::string value) {
        m_HI01_4_DateTimePeriodStart = std::move(value);
    }
    const std::string& HI01_6_Quantity() const { return m_HI01_6_Quantity; }
    void HI01_6_Quantity(std::string value) { m_HI01_6_Quantity = std::move(value); }
    const std::string& HI01_7_VersionIdentifier() const { return m_HI01_7_VersionIdentifier; }
    void HI01_7_VersionIdentifier(std::string value) {
        m_HI01_7_VersionIdentifier = std::move(value);
    }
    const std::string& HI01_ProcedureCodeComposite() const { return m_HI01_ProcedureCodeComposite; }
    void HI01_ProcedureCodeComposite(std::string value) {
        m_HI01_ProcedureCodeComposite = std::move(value);
    }
    const std::string& HI02_ProcedureCodeComposite() const { return m_HI02_ProcedureCodeComposite; }
    void HI02_ProcedureCodeComposite(std::string value) {
        m_HI02_ProcedureCodeComposite = std::move(value);
    }
    const std::string& HI03_ProcedureCodeComposite() const { return m_HI03_ProcedureCodeComposite; }
    void HI03_ProcedureCodeComposite(std::string value) {
        m_HI03_ProcedureCodeComposite = std::move(value);
    }
    const std::string& HI04_ProcedureCodeComposite() const { return m_HI04_ProcedureCodeComposite; }
    void HI04_ProcedureCodeComposite(std::string value) {
        m_HI04_ProcedureCodeComposite = std::move(value);
    }
    const std::string& HI05_ProcedureCodeComposite() const { return m_HI05_ProcedureCodeComposite; }
    void HI05_ProcedureCodeComposite(std::string value) {
        m_HI05_ProcedureCodeComposite = std::move(value);
    }
    const std::string& HI06_ProcedureCodeComposite() const { return m_HI06_ProcedureCodeComposite; }
    void HI06_ProcedureCodeComposite(std::string value) {
        m_HI06_ProcedureCodeComposite = std::move(value);
    }
    const std::string& HI07_ProcedureCodeComposite() const { return m_HI07_ProcedureCodeComposite; }
    void HI07_ProcedureCodeComposite(std::string value) {
        m_HI07_ProcedureCodeComposite = std::move(value);
    }
    const std::string& HI08_ProcedureCodeComposite() const { return m_HI08_ProcedureCodeComposite; }
    void HI08_ProcedureCodeComposite(std::string value) {
        m_HI08_ProcedureCodeComposite = std::move(value);
    }
    const std::string& HI09_ProcedureCodeComposite() const { return m_HI09_ProcedureCodeComposite; }
    void HI09_ProcedureCodeComposite(std::string value) {
        m_HI09_ProcedureCodeComposite = std::move(value);
    }
    const std::string& HI10_ProcedureCodeComposite() const { return m_HI10_ProcedureCodeComposite; }
    void HI10_ProcedureCodeComposite(std::string value) {
        m_HI10_ProcedureCodeComposite = std::move(value);
    }
    const std::string& HI11_ProcedureCodeComposite() const { return m_HI11_ProcedureCodeComposite; }
    void HI11_ProcedureCodeComposite(std::string value) {
        m_HI11_ProcedureCodeComposite = std::move(value);
    }
    const std::string& HI12_ProcedureCodeComposite() const { return m_HI12_ProcedureCodeComposite; }
    void HI12_ProcedureCodeComposite(std::string value) {
        m_HI12_ProcedureCodeComposite = std::move(value);
    }
    const std::string& HSD01_QuantityQualifier() const { return m_HSD01_QuantityQualifier; }
    void HSD01_QuantityQualifier(std::string value) {
        m_HSD01_QuantityQualifier = std::move(value);
    }
    const std::string& HSD02_Quantity() const { return m_HSD02_Quantity; }
    void HSD02_Quantity(std::string value) { m_HSD02_Quantity = std::move(value); }
    const std::string& HSD03_UnitOfBasisForMeasurementCode() const {
        return m_HSD03_UnitOfBasisForMeasurementCode;
    }
    void HSD03_UnitOfBasisForMeasurementCode(std::string value) {
        m_HSD03_UnitOfBasisForMeasurementCode = std::move(value);
    }
    const std::string& HSD04_SampleSelectionModulus() const {
        return m_HSD04_SampleSelectionModulus;
    }
    void HSD04_SampleSelectionModulus(std::string value) {
        m_HSD04_SampleSelectionModulus = std::move(value);
    }
    const std::string& HSD05_TimePeriodQualifier() const { return m_HSD05_TimePeriodQualifier; }
    void HSD05_TimePeriodQualifier(std::string value) {
        m_HSD05_TimePeriodQualifier = std::move(value);
    }
    const std::string& HSD06_NumberOfPeriods() const { return m_HSD06_NumberOfPeriods; }
    void HSD06_NumberOfPeriods(std::string value) { m_HSD06_NumberOfPeriods = std::move(value); }
    const std::string& HSD07_DeliveryPattern() const { return m_HSD07_DeliveryPattern; }
    void HSD07_DeliveryPattern(std::string value) { m_HSD07_DeliveryPattern = std::move(value); }
    const std::string& MSG_Message() const { return m_MSG_Message; }
    void MSG_Message(std::string value) { m_MSG_Message = std::move(value); }
    const std::string& HSD08_DeliveryPatternTimeCode() const {
        return m_HSD08_DeliveryPatternTimeCode;
    }
    void HSD08_DeliveryPatternTimeCode(std::string value) {
        m_HSD08_DeliveryPatternTimeCode = std::move(value);
    }
    const std::string& UM01_RequestCategory() const { return m_UM01_RequestCategory; }
    void UM01_RequestCategory(std::string value) { m_UM01_RequestCategory = std::move(value); }
    const std::string& UM02_CertificationType() const { return m_UM02_CertificationType; }
    void UM02_CertificationType(std::string value) { m_UM02_CertificationType = std::move(value); }
    const std::string& UM04_1_FacilityCodeValue() const { return m_UM04_1_FacilityCodeValue; }
    void UM04_1_FacilityCodeValue(std::string value) {
        m_UM04_1_FacilityCodeValue = std::move(value);
    }
    const std::string& UM04_2_FacilityCodeQualifier() const {
        return m_UM04_2_FacilityCodeQualifier;
    }
    void UM04_2_FacilityCodeQualifier(std::string value) {
        m_UM04_2_FacilityCodeQualifier = std::move(value);
    }

private:
    std::string m_HI01_5_ProcedureMonetaryAmount;
    std::string m_DTP01_DateTimeQualifier;
    std::string m_DTP02_DateTimePeriodFormatQualifier;
    qv::DateValue m_DTP_03_ExpirationDate = ediscope::model::zeroDate();
    qv::DateValue m_DTP03_DateEnd = ediscope::model::zeroDate();
    qv::DateValue m_DTP03_DateStart = ediscope::model::zeroDate();
    std::string m_HCR01_ActionCode;
    std::string m_HCR02_CertificationNumber;
    std::string m_HI01_1_CodeListQualifierCode;
    std::string m_HI01_2_ProcedureCode;
    std::string m_HI01_3_DateTimePeriodFormatQualifier;
    std::string m_HI01_4_DateTimePeriodEnd;
    std::string m_HI01_4_DateTimePeriodStart;
    std::string m_HI01_6_Quantity;
    std::string m_HI01_7_VersionIdentifier;
    std::string m_HI01_ProcedureCodeComposite;
    std::string m_HI02_ProcedureCodeComposite;
    std::string m_HI03_ProcedureCodeComposite;
    std::string m_HI04_ProcedureCodeComposite;
    std::string m_HI05_ProcedureCodeComposite;
    std::string m_HI06_ProcedureCodeComposite;
    std::string m_HI07_ProcedureCodeComposite;
    std::string m_HI08_ProcedureCodeComposite;
    std::string m_HI09_ProcedureCodeComposite;
    std::string m_HI10_ProcedureCodeComposite;
    std::string m_HI11_ProcedureCodeComposite;
    std::string m_HI12_ProcedureCodeComposite;
    std::string m_HSD01_QuantityQualifier;
    std::string m_HSD02_Quantity;
    std::string m_HSD03_UnitOfBasisForMeasurementCode;
    std::string m_HSD04_SampleSelectionModulus;
    std::string m_HSD05_TimePeriodQualifier;
    std::string m_HSD06_NumberOfPeriods;
    std::string m_HSD07_DeliveryPattern;
    std::string m_MSG_Message;
    std::string m_HSD08_DeliveryPatternTimeCode;
    std::string m_UM01_RequestCategory;
    std::string m_UM02_CertificationType;
    std::string m_UM04_1_FacilityCodeValue;
    std::string m_UM04_2_FacilityCodeQualifier;
};
