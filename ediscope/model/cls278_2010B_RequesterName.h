// A 278's requester (loops 2000B/2010B) and its subscribers.
#pragma once

#include <memory>
#include <string>
#include <utility>

class cls278_2000C_Col;

class cls278_2010B_RequesterName {
public:
    const std::string& NM101_EntityIdentifierCode() const { return m_NM101_EntityIdentifierCode; }
    void NM101_EntityIdentifierCode(std::string value) {
        m_NM101_EntityIdentifierCode = std::move(value);
    }
    const std::string& NM102_EntityTypeQualifier() const { return m_NM102_EntityTypeQualifier; }
    void NM102_EntityTypeQualifier(std::string value) {
        m_NM102_EntityTypeQualifier = std::move(value);
    }
    const std::string& NM103_ProviderLastName() const { return m_NM103_ProviderLastName; }
    void NM103_ProviderLastName(std::string value) { m_NM103_ProviderLastName = std::move(value); }
    const std::string& NM104_ProviderFirstName() const { return m_NM104_ProviderFirstName; }
    void NM104_ProviderFirstName(std::string value) {
        m_NM104_ProviderFirstName = std::move(value);
    }
    const std::string& NM105_ProviderMiddleName() const { return m_NM105_ProviderMiddleName; }
    void NM105_ProviderMiddleName(std::string value) {
        m_NM105_ProviderMiddleName = std::move(value);
    }
    const std::string& NM107_ProviderSuffix() const { return m_NM107_ProviderSuffix; }
    void NM107_ProviderSuffix(std::string value) { m_NM107_ProviderSuffix = std::move(value); }
    const std::string& NM108_IdentificationQualifierCode() const {
        return m_NM108_IdentificationQualifierCode;
    }
    void NM108_IdentificationQualifierCode(std::string value) {
        m_NM108_IdentificationQualifierCode = std::move(value);
    }
    const std::string& NM109_IdentificationNumber() const { return m_NM109_IdentificationNumber; }
    void NM109_IdentificationNumber(std::string value) {
        m_NM109_IdentificationNumber = std::move(value);
    }
    // Created empty on the first read and kept; a null write makes the next read create a new one.
    std::shared_ptr<::cls278_2000C_Col> cls278_2000C_Col();
    void cls278_2000C_Col(std::shared_ptr<::cls278_2000C_Col> value) {
        m_cls278_2000C_Col = std::move(value);
    }

private:
    std::string m_NM101_EntityIdentifierCode;
    std::string m_NM102_EntityTypeQualifier;
    std::string m_NM103_ProviderLastName;
    std::string m_NM104_ProviderFirstName;
    std::string m_NM105_ProviderMiddleName;
    std::string m_NM107_ProviderSuffix;
    std::string m_NM108_IdentificationQualifierCode;
    std::string m_NM109_IdentificationNumber;
    std::shared_ptr<::cls278_2000C_Col> m_cls278_2000C_Col;
};
