// A 278's subscriber (loops 2000C/2010C) and the service providers under it.
#pragma once

#include "ediscope/model/ModelValues.h"
#include "platform/types/DateValue.h"

#include <memory>
#include <string>
#include <utility>

class cls278_2000E_Col;

class cls278_2010C_SubInfo {
public:
    const std::string& HI01_1_CodeListQualifierList() const {
        return m_HI01_1_CodeListQualifierList;
    }
    void HI01_1_CodeListQualifierList(std::string value) {
        m_HI01_1_CodeListQualifierList = std::move(value);
    }
    const std::string& HI01_2_PrincipleDiagnosisCode() const {
        return m_HI01_2_PrincipleDiagnosisCode;
    }
    void HI01_2_PrincipleDiagnosisCode(std::string value) {
        m_HI01_2_PrincipleDiagnosisCode = std::move(value);
    }
    const std::string& NM102_EntityTypeQualifier() const { return m_NM102_EntityTypeQualifier; }
    void NM102_EntityTypeQualifier(std::string value) {
        m_NM102_EntityTypeQualifier = std::move(value);
    }
    const std::string& NM101_EntityIdentifierCode() const { return m_NM101_EntityIdentifierCode; }
    void NM101_EntityIdentifierCode(std::string value) {
        m_NM101_EntityIdentifierCode = std::move(value);
    }
    const std::string& NM103_SubscriberLastName() const { return m_NM103_SubscriberLastName; }
    void NM103_SubscriberLastName(std::string value) {
        m_NM103_SubscriberLastName = std::move(value);
    }
    const std::string& NM104_SubscriberNameFirst() const { return m_NM104_SubscriberNameFirst; }
    void NM104_SubscriberNameFirst(std::string value) {
        m_NM104_SubscriberNameFirst = std::move(value);
    }
    const std::string& NM105_SubscriberNameMiddle() const { return m_NM105_SubscriberNameMiddle; }
    void NM105_SubscriberNameMiddle(std::string value) {
        m_NM105_SubscriberNameMiddle = std::move(value);
    }
    const std::string& NM108_SubscriberIdentificationCodeQualifier() const {
        return m_NM108_SubscriberIdentificationCodeQualifier;
    }
    void NM108_SubscriberIdentificationCodeQualifier(std::string value) {
        m_NM108_SubscriberIdentificationCodeQualifier = std::move(value);
    }
    const std::string& NM109_SubscriberIdentificationCode() const {
        return m_NM109_SubscriberIdentificationCode;
    }
    void NM109_SubscriberIdentificationCode(std::string value) {
        m_NM109_SubscriberIdentificationCode = std::move(value);
    }
    const std::string& DMG01_DateTimePeriodFormatQualifier() const {
        return m_DMG01_DateTimePeriodFormatQualifier;
    }
    void DMG01_DateTimePeriodFormatQualifier(std::string value) {
        m_DMG01_DateTimePeriodFormatQualifier = std::move(value);
    }
    const qv::DateValue& DMG02_SubscriberBirthDate() const { return m_DMG02_SubscriberBirthDate; }
    void DMG02_SubscriberBirthDate(const qv::DateValue& value) {
        m_DMG02_SubscriberBirthDate = value;
    }
    const std::string& DMG03_SubscriberGenderCode() const { return m_DMG03_SubscriberGenderCode; }
    void DMG03_SubscriberGenderCode(std::string value) {
        m_DMG03_SubscriberGenderCode = std::move(value);
    }
    // Created empty on the first read and kept; a null write makes the next read create a new one.
    std::shared_ptr<::cls278_2000E_Col> cls278_2000E_Col();
    void cls278_2000E_Col(std::shared_ptr<::cls278_2000E_Col> value) {
        m_cls278_2000E_Col = std::move(value);
    }

private:
    std::string m_HI01_1_CodeListQualifierList;
    std::string m_HI01_2_PrincipleDiagnosisCode;
    std::string m_NM102_EntityTypeQualifier;
    std::string m_NM101_EntityIdentifierCode;
    std::string m_NM103_SubscriberLastName;
    std::string m_NM104_SubscriberNameFirst;
    std::string m_NM105_SubscriberNameMiddle;
    std::string m_NM108_SubscriberIdentificationCodeQualifier;
    std::string m_NM109_SubscriberIdentificationCode;
    std::string m_DMG01_DateTimePeriodFormatQualifier;
    qv::DateValue m_DMG02_SubscriberBirthDate = ediscope::model::zeroDate();
    std::string m_DMG03_SubscriberGenderCode;
    std::shared_ptr<::cls278_2000E_Col> m_cls278_2000E_Col;
};
