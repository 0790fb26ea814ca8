// A 278's service provider (loops 2000E/2010E) and its requested services (level 2000F).
#pragma once

#include <memory>
#include <string>
#include <utility>

class cls278_2000F_Col;

class cls278_2010E_ServProvInfo {
public:
    const std::string& NM101_EntityIdentifierCode() const { return m_NM101_EntityIdentifierCode; }
    void NM101_EntityIdentifierCode(std::string value) {
        m_NM101_EntityIdentifierCode = std::move(value);
    }
    const std::string& NM102_EntityTypeQualifier() const { return m_NM102_EntityTypeQualifier; }
    void NM102_EntityTypeQualifier(std::string value) {
        m_NM102_EntityTypeQualifier = std::move(value);
    }
    const std::string& NM103_ServiceProviderNameLast() const {
        return m_NM103_ServiceProviderNameLast;
    }
    void NM103_ServiceProviderNameLast(std::string value) {
        m_NM103_ServiceProviderNameLast = std::move(value);
    }
    const std::string& NM104_ServiceProviderNameFirst() const {
        return m_NM104_ServiceProviderNameFirst;
    }
    void NM104_ServiceProviderNameFirst(std::string value) {
        m_NM104_ServiceProviderNameFirst = std::move(value);
    }
    const std::string& NM105_ServiceProviderNameMiddle() const {
        return m_NM105_ServiceProviderNameMiddle;
    }
    void NM105_ServiceProviderNameMiddle(std::string value) {
        m_NM105_ServiceProviderNameMiddle = std::move(value);
    }
    const std::string& NM108_ServiceProviderIdentificationCodeQualifier() const {
        return m_NM108_ServiceProviderIdentificationCodeQualifier;
    }
    void NM108_ServiceProviderIdentificationCodeQualifier(std::string value) {
        m_NM108_ServiceProviderIdentificationCodeQualifier = std::move(value);
    }
    const std::string& NM109_ServiceProviderIdentificationCode() const {
        return m_NM109_ServiceProviderIdentificationCode;
    }
    void NM109_ServiceProviderIdentificationCode(std::string value) {
        m_NM109_ServiceProviderIdentificationCode = std::move(value);
    }
    const std::string& N301_ServiceProviderAddressLine1() const {
        return m_N301_ServiceProviderAddressLine1;
    }
    void N301_ServiceProviderAddressLine1(std::string value) {
        m_N301_ServiceProviderAddressLine1 = std::move(value);
    }
    const std::string& N401_CityName() const { return m_N401_CityName; }
    void N401_CityName(std::string value) { m_N401_CityName = std::move(value); }
    const std::string& N402_StateName() const { return m_N402_StateName; }
    void N402_StateName(std::string value) { m_N402_StateName = std::move(value); }
    const std::string& N403_ZipCode() const { return m_N403_ZipCode; }
    void N403_ZipCode(std::string value) { m_N403_ZipCode = std::move(value); }
    // Created empty on the first read and kept; a null write makes the next read create a new one.
    std::shared_ptr<::cls278_2000F_Col> cls278_2000F_Col();
    void cls278_2000F_Col(std::shared_ptr<::cls278_2000F_Col> value) {
        m_cls278_2000F_Col = std::move(value);
    }

private:
    std::string m_NM101_EntityIdentifierCode;
    std::string m_NM102_EntityTypeQualifier;
    std::string m_NM103_ServiceProviderNameLast;
    std::string m_NM104_ServiceProviderNameFirst;
    std::string m_NM105_ServiceProviderNameMiddle;
    std::string m_NM108_ServiceProviderIdentificationCodeQualifier;
    std::string m_NM109_ServiceProviderIdentificationCode;
    std::string m_N301_ServiceProviderAddressLine1;
    std::string m_N401_CityName;
    std::string m_N402_StateName;
    std::string m_N403_ZipCode;
    std::shared_ptr<::cls278_2000F_Col> m_cls278_2000F_Col;
};
