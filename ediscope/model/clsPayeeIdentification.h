// The payee of an 835 (loop 1000B). Nothing fills it yet: the payee's values travel on each
// claim payment.
#pragma once

#include <string>
#include <utility>

// Holds payee values as independent strings, each read and replaced through a pair of same-named
// overloads. Nothing is validated, and an unset value cannot be told from one written as empty.
class clsPayeeIdentification {
public:
    const std::string& PayeeName() const { return m_PayeeName; }
    void PayeeName(std::string value) { m_PayeeName = std::move(value); }
    const std::string& PayeeID() const { return m_PayeeID; }
    void PayeeID(std::string value) { m_PayeeID = std::move(value); }
    const std::string& Address1() const { return m_Address1; }
    void Address1(std::string value) { m_Address1 = std::move(value); }
    const std::string& Address2() const { return m_Address2; }
    void Address2(std::string value) { m_Address2 = std::move(value); }
    // City, state and ZIP share one string; this class neither splits nor joins them, so the
    // writer decides the layout.
    const std::string& CitySTZip() const { return m_CitySTZip; }
    void CitySTZip(std::string value) { m_CitySTZip = std::move(value); }
    // Has no counterpart in clsPayerIdentification, whose other members match these.
    const std::string& MedicaidProviderNumber() const { return m_MedicaidProviderNumber; }
    void MedicaidProviderNumber(std::string value) { m_MedicaidProviderNumber = std::move(value); }

private:
    std::string m_PayeeName;
    std::string m_PayeeID;
    std::string m_Address1;
    std::string m_Address2;
    std::string m_CitySTZip;
    std::string m_MedicaidProviderNumber;
};
