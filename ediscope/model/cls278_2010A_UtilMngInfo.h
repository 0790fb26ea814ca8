// A 278's utilization management organization (loops 2000A/2010A) and its requesters.
#pragma once

#include <memory>
#include <string>
#include <utility>

class cls278_2000B_Col;

class cls278_2010A_UtilMngInfo {
public:
    const std::string& NM101_EntityIdentifierCode() const { return m_NM101_EntityIdentifierCode; }
    void NM101_EntityIdentifierCode(std::string value) {
        m_NM101_EntityIdentifierCode = std::move(value);
    }
    const std::string& NM102_EntityTypeQualifier() const { return m_NM102_EntityTypeQualifier; }
    void NM102_EntityTypeQualifier(std::string value) {
        m_NM102_EntityTypeQualifier = std::move(value);
    }
    const std::string& NM103_OrganizationName() const { return m_NM103_OrganizationName; }
    void NM103_OrganizationName(std::string value) { m_NM103_OrganizationName = std::move(value); }
    const std::string& NM108_IdentificationCodeQualifier() const {
        return m_NM108_IdentificationCodeQualifier;
    }
    void NM108_IdentificationCodeQualifier(std::string value) {
        m_NM108_IdentificationCodeQualifier = std::move(value);
    }
    const std::string& NM109_IdentificationCode() const { return m_NM109_IdentificationCode; }
    void NM109_IdentificationCode(std::string value) {
        m_NM109_IdentificationCode = std::move(value);
    }
    const std::string& PER01_ContactFunctionCode() const { return m_PER01_ContactFunctionCode; }
    void PER01_ContactFunctionCode(std::string value) {
        m_PER01_ContactFunctionCode = std::move(value);
    }
    const std::string& PER02_UMOContactName() const { return m_PER02_UMOContactName; }
    void PER02_UMOContactName(std::string value) { m_PER02_UMOContactName = std::move(value); }
    const std::string& PER03_CommunicationNumberQualifier() const {
        return m_PER03_CommunicationNumberQualifier;
    }
    void PER03_CommunicationNumberQualifier(std::string value) {
        m_PER03_CommunicationNumberQualifier = std::move(value);
    }
    const std::string& PER04_CommunicationNumber() const { return m_PER04_CommunicationNumber; }
    void PER04_CommunicationNumber(std::string value) {
        m_PER04_CommunicationNumber = std::move(value);
    }
    // Created empty on the first read and kept; a null write makes the next read create a new one.
    std::shared_ptr<::cls278_2000B_Col> cls278_2000B_Col();
    void cls278_2000B_Col(std::shared_ptr<::cls278_2000B_Col> value) {
        m_cls278_2000B_Col = std::move(value);
    }

private:
    std::string m_NM101_EntityIdentifierCode;
    std::string m_NM102_EntityTypeQualifier;
    std::string m_NM103_OrganizationName;
    std::string m_NM108_IdentificationCodeQualifier;
    std::string m_NM109_IdentificationCode;
    std::string m_PER01_ContactFunctionCode;
    std::string m_PER02_UMOContactName;
    std::string m_PER03_CommunicationNumberQualifier;
    std::string m_PER04_CommunicationNumber;
    std::shared_ptr<::cls278_2000B_Col> m_cls278_2000B_Col;
};
