// The payer of an 835 (loop 1000A). Nothing fills it yet: the payer's values travel on each
// claim payment.
#pragma once

#include <string>
#include <utility>

// Holds payer values as independent strings with the same read and replace overloads as
// clsPayeeIdentification. The two classes share no base, so a change to the common members has to
// be made in both.
class clsPayerIdentification {
public:
    const std::string& PayerName() const { return m_PayerName; }
    void PayerName(std::string value) { m_PayerName = std::move(value); }
    const std::string& PayerID() const { return m_PayerID; }
    void PayerID(std::string value) { m_PayerID = std::move(value); }
    // Returns a reference to the stored text, valid while this object lives; copy it to keep it
    // longer.
    const std::string& Address1() const { return m_Address1; }
    void Address1(std::string value) { m_Address1 = std::move(value); }
    const std::string& Address2() const { return m_Address2; }
    void Address2(std::string value) { m_Address2 = std::move(value); }
    const std::string& CitySTZip() const { return m_CitySTZip; }
    void CitySTZip(std::string value) { m_CitySTZip = std::move(value); }

private:
    std::string m_PayerName;
    std::string m_PayerID;
    std::string m_Address1;
    std::string m_Address2;
    std::string m_CitySTZip;
};
