// The library's link to the accounting program: chooses and creates the request processor,
// opens the connection and the session, asks the host what it is, fixes the qbXML version of
// every later request, loads the company and its preferences, keeps the XML debug log and ends
// the session. Also the connection services: form display, export settings, enumeration tables,
// subscription collections, owner ids and the commit error switch.
#pragma once

#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class AuthPreferences;
class Company;
class DataEventSubcriptions;
class LogFile;
class PXEnum;
class UIExtensionSubscriptions;
class UISubscriptions;

namespace pugi {
class xml_document;
}
namespace qv {
class Database;
}

namespace plimbex {
class RequestProcessor;
// Raised by a connect given an access code that the request processor does not take.
inline constexpr std::int32_t AccessCodeNotTaken = static_cast<std::int32_t>(0x8004040Du);
// Raised by a connect whose host query answers without a host record.
inline constexpr std::int32_t NoHostRecord = static_cast<std::int32_t>(0x8004040Cu);
// Where the library keeps its own settings (current user).
inline constexpr const char* SettingsKey = "Software\\Maltrove\\Plimbex50";
}  // namespace plimbex

class PLIMBEX_API QBConnection {
public:
    QBConnection();
    // Ends the session only when this object opened it.
    ~QBConnection();
    QBConnection(const QBConnection&) = delete;
    QBConnection& operator=(const QBConnection&) = delete;

    bool UseRequestProcessor1 = false;
    std::any MainForm;
    std::string RequestProcessorProgId;

    // Events.
    std::function<void()> ConnectionOpened;
    std::function<void()> ConnectionClosed;
    std::function<void(std::int32_t, std::int32_t, bool&)> RecordProcessed2;

    // Connecting ----------------------------------------------------------------------------------
    // AccessCode: handed to a processor that takes one; refused (AccessCodeNotTaken) otherwise.
    std::int32_t Connect(const std::string& AppID, const std::string& AppName, qbEnumFileOpenMode OpenMode,
                         const std::string& AccessCode = {}, const std::string& CompanyPath = {});
    std::int32_t Connect2(const std::string& AppID, const std::string& AppName, qbEnumFileOpenMode OpenMode,
                          const std::string& AccessCode, const std::string& CompanyPath,
                          qbConnectionType ConnectionPreference);
    std::int32_t ConnectForWeb(const std::string& AppID, const std::string& AppName, qbEnumFileOpenMode OpenMode,
                               const std::string& AccessCode = {}, const std::string& CompanyPath = {});
    std::int32_t ConnectForDB(const std::string& AppID, const std::string& AppName, qbEnumFileOpenMode OpenMode,
                              const std::string& AccessCode, const std::string& CompanyPath = {},
                              const std::string& ConnectString = {});
    void ConnectForSubscriptions(const std::string& AppID, const std::string& AppName);
    void CloseConnection();
    void CloseConnectionDB();
    // Starts, switches or stops the XML debug log; never raises (a file error switches it off).
    void DebugLogPath(const std::string& path);

    std::shared_ptr<::AuthPreferences> AuthPreferences();

    // Host details of the last connect.
    const std::string& CompanyPath() const { return companyPath_; }
    const std::string& ProductName() const { return productName_; }
    std::int16_t QBMajorVersion() const;
    std::int16_t QBMinorVersion() const;
    const std::string& qbXMLVersion() const { return qbXMLVersion_; }
    float qbXMLVersionNumber() const;
    const std::string& Country() const { return country_; }
    const std::string& QBFileMode() const { return fileMode_; }
    bool IsAutomaticLogin() const { return isAutomaticLogin_; }
    bool IsUSProduct() const;
    std::shared_ptr<::Company> Company() const;
    std::string PlimbexVersion() const;
    std::string version() const { return PlimbexVersion(); }

    // Connection services ----------------------------------------------------------------------
    std::shared_ptr<LogFile> DBLog() const;
    bool DBLogDetail() const;
    void DBLogDetail(bool value);
    bool DBUseTxns() const;
    void DBUseTxns(bool value);
    bool IsRemote() const;
    void IsRemote(bool value);
    bool ErrorMode() const;
    void ErrorMode(bool value);
    pwEnumDatabaseMode DatabaseMode() const;
    void DatabaseMode(pwEnumDatabaseMode value);
    const std::string& adoConnStr() const;
    void adoConnStr(const std::string& value);
    std::shared_ptr<qv::Database> adoConnection();
    void adoConnection(std::shared_ptr<qv::Database> connection);
    // Writes the document's first response element into the database's tables; refused (error 5)
    // while no database export is installed.
    void UpdateDatabase(const pugi::xml_document& XmlDom, const std::string& DatabasePath,
                        const std::string& TableName);
    std::int32_t RegisterEventGUID(const std::string& sGUID);
    std::int32_t RegisterDataExtensionsGUID(const std::string& sGUID);
    // Asks the accounting program to show its add window for a kind, or its edit window for one
    // record. Returns the status of the answer: 0 when the window was shown.
    std::int32_t DisplayQBForm(pwEnumListObjectType FormType, const std::string& ListOrTxnId = {});
    // The company file the accounting program opened last, from its settings file; the path of
    // that file is the setting "QBWIniPath" (empty: no such file here).
    std::string LastOpenCompanyFile() const;
    std::shared_ptr<::UIExtensionSubscriptions> UIExtensionSubscriptions();
    std::shared_ptr<::UISubscriptions> UISubscriptions();
    std::shared_ptr<DataEventSubcriptions> DataEventSubscriptions();
    // Internal: the database export's progress; a handler may set cancel.
    void RaiseProgress(std::int32_t current, std::int32_t total, bool& cancel);

    // Enumeration tables.
    std::shared_ptr<const PXEnum> MatchTypes() const;
    std::shared_ptr<const PXEnum> Operators() const;
    std::shared_ptr<const PXEnum> FieldNames() const;
    std::shared_ptr<const PXEnum> ItemTypes() const;
    std::shared_ptr<const PXEnum> AccountTypes() const;
    std::shared_ptr<const PXEnum> Months() const;
    std::shared_ptr<const PXEnum> ListTypes() const;
    std::shared_ptr<const PXEnum> TxnTypes() const;
    std::shared_ptr<const PXEnum> DateMacros() const;
    std::shared_ptr<const PXEnum> AvailableFields() const;
    std::shared_ptr<const PXEnum> AvailableReports() const;
    std::shared_ptr<const PXEnum> ReportGroups() const;
    std::shared_ptr<const PXEnum> ReportDateMacros() const;
    std::shared_ptr<const PXEnum> ReportColumnSortFields() const;
    std::shared_ptr<const PXEnum> EmployeeTypes() const;
    std::shared_ptr<const PXEnum> GenderTypes() const;
    std::shared_ptr<const PXEnum> EntityTypes() const;
    std::shared_ptr<const PXEnum> DataExtensionDataTypes() const;
    std::shared_ptr<const PXEnum> ObjectTypes() const;
    std::shared_ptr<const PXEnum> ReportAccountFilters() const;

private:
    std::shared_ptr<plimbex::RequestProcessor> CreateRequestProcessor();
    void EndPreviousSession();
    void OpenSession(const std::string& AppID, const std::string& AppName, qbEnumFileOpenMode OpenMode,
                     const std::string& AccessCode, const std::string& CompanyPath, bool forDatabase);
    void ReadBackAuthPreferences(plimbex::RequestProcessor& processor);
    void QueryHost();
    void QueryCompany();
    void QueryPreferences();

    std::string companyPath_;
    std::string productName_;
    std::string majorVersion_;
    std::string minorVersion_;
    std::string qbXMLVersion_;
    std::string country_;
    std::string fileMode_;
    bool isAutomaticLogin_ = false;
    std::shared_ptr<::UIExtensionSubscriptions> uiExtensionSubscriptions_;
    std::shared_ptr<::UISubscriptions> uiSubscriptions_;
    std::shared_ptr<DataEventSubcriptions> dataEventSubscriptions_;
    qbConnectionType connectionPreference_ = static_cast<qbConnectionType>(0);
    bool openConnection2_ = false;
    std::shared_ptr<::AuthPreferences> authPreferences_;
};
