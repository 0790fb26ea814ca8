// Test helper: the texts of the accounting program's replies that a connect needs (host, company,
// preferences), and the frame of any reply, for a scripted request processor to hand back.
#pragma once

#include <string>

namespace plimbex::test {

inline std::string Reply(const std::string& responses) {
    return "<?xml version=\"1.0\" ?><QBXML><QBXMLMsgsRs>" + responses + "</QBXMLMsgsRs></QBXML>";
}

// The frame of a reply in the subscription message set.
inline std::string SubscriptionReply(const std::string& responses) {
    return "<?xml version=\"1.0\" ?><QBXML><QBXMLSubscriptionMsgsRs>" + responses +
           "</QBXMLSubscriptionMsgsRs></QBXML>";
}

inline std::string HostReply(const std::string& lastVersion = "4.0", const std::string& major = "13") {
    return Reply("<HostQueryRs requestID=\"1\" statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"Status OK\">"
                 "<HostRet><ProductName>QuickBooks Pro 2003</ProductName><MajorVersion>" + major +
                 "</MajorVersion><MinorVersion>0</MinorVersion><Country>US</Country>"
                 "<SupportedQBXMLVersion>1.0</SupportedQBXMLVersion><SupportedQBXMLVersion>" + lastVersion +
                 "</SupportedQBXMLVersion><IsAutomaticLogin>false</IsAutomaticLogin><QBFileMode>SingleUser</QBFileMode>"
                 "</HostRet></HostQueryRs>");
}

inline std::string CompanyReply(const std::string& name = "Smith &amp; Sons") {
    return Reply("<CompanyQueryRs statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"Status OK\"><CompanyRet>"
                 "<IsSampleCompany>false</IsSampleCompany><CompanyName>" + name + "</CompanyName>"
                 "<LegalCompanyName>Smith and Sons Ltd</LegalCompanyName>"
                 "<Address><Addr1>1 Main St</Addr1><City>Springfield</City><State>IL</State></Address>"
                 "<Phone>555-0100</Phone><EIN>12-3456789</EIN><FirstMonthFiscalYear>October</FirstMonthFiscalYear>"
                 "<FirstMonthIncomeTaxYear>January</FirstMonthIncomeTaxYear><TaxForm>Form1120</TaxForm>"
                 "</CompanyRet></CompanyQueryRs>");
}

inline std::string PreferencesReply(const std::string& personalData = "true") {
    return Reply("<PreferencesQueryRs requestID=\"1\" statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"Status OK\">"
                 "<PreferencesRet><AccountingPreferences><IsUsingAccountNumbers>true</IsUsingAccountNumbers>"
                 "<IsAssigningJournalEntryNumbers>true</IsAssigningJournalEntryNumbers></AccountingPreferences>"
                 "<FinanceChargePreferences><AnnualInterestRate>18%</AnnualInterestRate>"
                 "<MinFinanceCharge>1.50</MinFinanceCharge></FinanceChargePreferences>"
                 "<TimeTrackingPreferences><FirstDayOfWeek>Sunday</FirstDayOfWeek></TimeTrackingPreferences>"
                 "<CurrentAppAccessRights><IsAutomaticLoginAllowed>false</IsAutomaticLoginAllowed>"
                 "<IsPersonalDataAccessAllowed>" + personalData + "</IsPersonalDataAccessAllowed>"
                 "</CurrentAppAccessRights></PreferencesRet></PreferencesQueryRs>");
}

// One request's response with an Info status and these records, to go inside Reply.
inline std::string StatusResponse(const std::string& response, const std::string& requestId, const std::string& code,
                                  const std::string& records = {}, const std::string& message = "Status OK") {
    return "<" + response + " requestID=\"" + requestId + "\" statusCode=\"" + code +
           "\" statusSeverity=\"Info\" statusMessage=\"" + message + "\">" + records + "</" + response + ">";
}

// A response of one request with a status and no records.
inline std::string StatusReply(const std::string& response, const std::string& code, const std::string& message,
                               const std::string& requestId = "1") {
    return Reply("<" + response + " requestID=\"" + requestId + "\" statusCode=\"" + code +
                 "\" statusSeverity=\"Error\" statusMessage=\"" + message + "\"/>");
}

}  // namespace plimbex::test
