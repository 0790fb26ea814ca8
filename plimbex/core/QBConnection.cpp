// The connection. The session it opens is the library's module-level state (Session.h), shared
// by every object of the library; a connection object keeps only the host details of its last
// connect and its own settings.
#include "plimbex/core/QBConnection.h"

#include "platform/db/Database.h"
#include "platform/messages/MessageService.h"
#include "platform/settings/SettingsStore.h"
#include "plimbex/core/AuthPreferences.h"
#include "plimbex/core/Company.h"
#include "plimbex/core/ComError.h"
#include "plimbex/core/DataEventSubcriptions.h"
#include "plimbex/core/DatabaseExport.h"
#include "plimbex/core/DebugLog.h"
#include "plimbex/core/LogFile.h"
#include "plimbex/core/ModConvertDtypes.h"
#include "plimbex/core/Preferences.h"
#include "plimbex/core/RequestProcessor.h"
#include "plimbex/core/Session.h"
#include "plimbex/core/UIExtensionSubscriptions.h"
#include "plimbex/core/UISubscriptions.h"
#include "plimbex/core/modQBObjLib.h"
#include "plimbex/core/modSystem.h"
#include "plimbex/core/pxBillPaymentLink.h"
#include "plimbex/core/xmlBldr.h"

#include <algorithm>
#include <variant>

using plimbex::ComError;

namespace {

// The library's own version: major, minor and revision.
constexpr const char* kPlimbexVersion = "5.0.0";

// The identifier the library hands to its maker's own request processor when it opens the
// connection; kept as a setting so that it is not a secret built into the program.
constexpr const char* kOwnProcessorIdentifierName = "OwnProcessorIdentifier";
constexpr const char* kDefaultOwnProcessorIdentifier = "{3F2A6C1E-8B4D-4E7A-9C15-6D0B2E8F4A71}";

std::string ownProcessorIdentifier() {
    auto value = qv::SettingsStore(qv::SettingsRoot::CurrentUser).read(plimbex::SettingsKey, kOwnProcessorIdentifierName);
    if (value && std::holds_alternative<std::string>(*value) && !std::get<std::string>(*value).empty())
        return std::get<std::string>(*value);
    return kDefaultOwnProcessorIdentifier;
}

// A version text read as its leading number, 0 when it is empty; 16-bit like QBMajorVersion and QBMinorVersion.
std::int16_t versionNumber(const std::string& text) {
    if (text.empty()) return 0;
    return ModConvertDtypes::StrToInt16(text);
}

bool isListKind(std::int32_t type) {
    return type == pwObjectTypeCustomer || type == pwObjectTypeVendor || type == pwObjectTypeOtherName ||
           type == pwObjectTypeEmployee;
}

bool isTxnKind(std::int32_t type) {
    switch (type) {
    case 22: case 23: case 27: case 29: case 32: case 33: case 34: case 36: case 38:
    case 39: case 40: case 41: case 44: case 48: case 50: case 51: case 52: case 59:
        return true;
    default:
        return false;
    }
}

}  // namespace

QBConnection::QBConnection() { modQBObjLib::EnsureStarted(); }

QBConnection::~QBConnection() {
    auto& state = plimbex::session();
    if (state.sessionOwner != this) return;
    if (!state.ticket.empty() && state.processor) {
        try { state.processor->EndSession(state.ticket); } catch (...) {}
        try { state.processor->CloseConnection(); } catch (...) {}
    }
    if (!state.auxTicket.empty() && state.auxProcessor) {
        try { state.auxProcessor->EndSession(state.auxTicket); } catch (...) {}
        try { state.auxProcessor->CloseConnection(); } catch (...) {}
    }
    state.processor.reset();
    state.ticket.clear();
    state.auxProcessor.reset();
    state.auxTicket.clear();
    if (!state.debugLogPath.empty()) plimbex::EndDebugLog(state.debugLogPath);
    state.company.reset();
    state.sessionOwner = nullptr;
}

// ---- Choosing the processor ------------------------------------------------------------------

std::shared_ptr<plimbex::RequestProcessor> QBConnection::CreateRequestProcessor() {
    using namespace plimbex;
    if (!RequestProcessorProgId.empty()) return createRequestProcessor(RequestProcessorProgId);
    auto createVersion2 = []() -> std::shared_ptr<RequestProcessor> {
        try {
            return createRequestProcessor(ProgIdRequestProcessor2);
        } catch (...) {
            return nullptr;
        }
    };
    std::shared_ptr<RequestProcessor> first;
    try {
        first = createRequestProcessor(ProgIdRequestProcessor1);
    } catch (...) {
        if (auto second = createVersion2()) return second;
        first = createRequestProcessor(ProgIdRequestProcessor1);
    }
    if (UseRequestProcessor1) return first;
    try {
        if (first->MajorVersion() >= 3) {
            if (auto second = createVersion2()) return second;
        }
    } catch (...) {
    }
    return createRequestProcessor(ProgIdRequestProcessor1);
}

// ---- Connecting --------------------------------------------------------------------------------

void QBConnection::EndPreviousSession() {
    // A new connect never drops an open session without ending it.
    auto& state = plimbex::session();
    if (state.processor) {
        if (!state.subscriptionsOnly && !state.ticket.empty()) {
            try { state.processor->EndSession(state.ticket); } catch (...) {}
        }
        try { state.processor->CloseConnection(); } catch (...) {}
    }
    if (!state.auxTicket.empty() && state.auxProcessor) {
        try { state.auxProcessor->EndSession(state.auxTicket); } catch (...) {}
        try { state.auxProcessor->CloseConnection(); } catch (...) {}
    }
    state.processor.reset();
    state.ticket.clear();
    state.auxProcessor.reset();
    state.auxTicket.clear();
    state.sessionOwner = nullptr;
    // The next session is a full one unless it is opened for subscriptions again, so its close ends it.
    state.subscriptionsOnly = false;
    // One company's rights and edition never carry into the next session.
    state.personalDataAccessAllowed = false;
    state.isNonUS = state.isUK = state.isAU = false;
    state.qbXMLVersionNumber = qv::Currency();
}

void QBConnection::OpenSession(const std::string& AppID, const std::string& AppName, qbEnumFileOpenMode OpenMode,
                               const std::string& AccessCode, const std::string& CompanyPath, bool forDatabase) {
    auto& state = plimbex::session();
    auto processor = CreateRequestProcessor();
    state.processor = processor;
    if (!AccessCode.empty()) {
        if (!processor->TakesAccessCode())
            throw ComError(plimbex::AccessCodeNotTaken, "Plimbex",
                           "The request processor takes no access code, so the connection was not opened with one.");
        processor->SetAccessCode(AccessCode);
    }
    if (!forDatabase && RequestProcessorProgId == plimbex::ProgIdOwnRequestProcessor) {
        processor->OpenConnection(AppID, AppName, ownProcessorIdentifier());
    } else if (!forDatabase && openConnection2_) {
        processor->OpenConnection2(AppID, AppName, connectionPreference_);
        auto& mine = *AuthPreferences();
        auto& theirs = processor->AuthPreferences();
        theirs.PutAuthFlags(mine.GetAuthFlags());
        theirs.PutPersonalDataPref(mine.GetPersonalDataPref());
        theirs.PutIsReadOnly(mine.GetIsReadOnly());
        theirs.PutUnattendedModePref(mine.GetUnattendedModePref());
    } else {
        processor->OpenConnection(AppID, AppName);
    }
    if (!CompanyPath.empty()) {
        state.ticket = processor->BeginSession(CompanyPath, OpenMode);
        if (!forDatabase && openConnection2_) ReadBackAuthPreferences(*processor);
        companyPath_ = CompanyPath;
    } else {
        state.ticket = processor->BeginSession("", OpenMode);
        companyPath_ = processor->GetCurrentCompanyFileName(state.ticket);
    }
    std::vector<std::string> versions = processor->QBXMLVersionsForSession(state.ticket);
    if (versions.empty()) throw ComError(9, "Plimbex", "Subscript out of range: the session lists no qbXML version");
    state.qbXMLVersion = versions.back();
    QueryHost();
    QueryCompany();
    QueryPreferences();
}

void QBConnection::ReadBackAuthPreferences(plimbex::RequestProcessor& processor) {
    auto& theirs = processor.AuthPreferences();
    auto& mine = *AuthPreferences();
    mine.PutIsReadOnly(theirs.GetIsReadOnly());
    mine.PutPersonalDataPref(static_cast<qbPrivateDataAccess>(theirs.GetPersonalDataPref()));
    mine.PutUnattendedModePref(static_cast<qbUnattendedMode>(theirs.GetUnattendedModePref()));
    mine.SetWasAuthPreferencesObeyed(theirs.WasAuthPreferencesObeyed());
}

std::int32_t QBConnection::Connect(const std::string& AppID, const std::string& AppName, qbEnumFileOpenMode OpenMode,
                                   const std::string& AccessCode, const std::string& CompanyPath) {
    EndPreviousSession();
    auto& state = plimbex::session();
    state.appId = AppID;
    state.appName = AppName;
    try {
        OpenSession(AppID, AppName, OpenMode, AccessCode, CompanyPath, false);
    } catch (const std::exception& e) {
        companyPath_.clear();
        state.ticket.clear();
        if (state.processor) {
            try { state.processor->CloseConnection(); } catch (...) {}
        }
        state.processor.reset();
        throw ComError(plimbex::numberOf(e), "Plimbex", plimbex::descriptionOf(e));
    }
    state.sessionOwner = this;
    if (ConnectionOpened) ConnectionOpened();
    state.connected = true;
    return 0;
}

std::int32_t QBConnection::Connect2(const std::string& AppID, const std::string& AppName, qbEnumFileOpenMode OpenMode,
                                    const std::string& AccessCode, const std::string& CompanyPath,
                                    qbConnectionType ConnectionPreference) {
    connectionPreference_ = ConnectionPreference;
    openConnection2_ = true;
    return Connect(AppID, AppName, OpenMode, AccessCode, CompanyPath);
}

std::int32_t QBConnection::ConnectForWeb(const std::string& AppID, const std::string& AppName,
                                         qbEnumFileOpenMode OpenMode, const std::string& AccessCode,
                                         const std::string& CompanyPath) {
    return Connect(AppID, AppName, OpenMode, AccessCode, CompanyPath);
}

std::int32_t QBConnection::ConnectForDB(const std::string& AppID, const std::string& AppName,
                                        qbEnumFileOpenMode OpenMode, const std::string& AccessCode,
                                        const std::string& CompanyPath, const std::string& /*ConnectString*/) {
    EndPreviousSession();
    auto& state = plimbex::session();
    state.appId = AppID;
    state.appName = AppName;
    if (!CompanyPath.empty()) companyPath_ = CompanyPath;
    try {
        OpenSession(AppID, AppName, OpenMode, AccessCode, CompanyPath, true);
    } catch (const std::exception& e) {
        if (state.processor) {
            try { state.processor->CloseConnection(); } catch (...) {}
        }
        state.processor.reset();
        throw ComError(plimbex::numberOf(e), "PlimbexDB", plimbex::descriptionOf(e));
    }
    state.sessionOwner = this;
    return 0;
}

void QBConnection::ConnectForSubscriptions(const std::string& AppID, const std::string& AppName) {
    EndPreviousSession();
    auto& state = plimbex::session();
    auto processor = CreateRequestProcessor();
    state.processor = processor;
    processor->OpenConnection(AppID, AppName);
    state.subscriptionsOnly = true;
    state.sessionOwner = this;
    std::string version = std::to_string(processor->MajorVersion()) + "." + std::to_string(processor->MinorVersion());
    state.qbXMLVersion = version;
    qbXMLVersion_ = version;
}

void QBConnection::CloseConnection() {
    auto& state = plimbex::session();
    if (!state.subscriptionsOnly && state.processor) state.processor->EndSession(state.ticket);
    if (state.processor) state.processor->CloseConnection();
    state.processor.reset();
    state.ticket.clear();
    if (!state.auxTicket.empty()) {
        state.auxProcessor->EndSession(state.auxTicket);
        state.auxProcessor->CloseConnection();
        state.auxProcessor.reset();
        state.auxTicket.clear();
    }
    state.sessionOwner = nullptr;
    companyPath_.clear();
    if (ConnectionClosed) ConnectionClosed();
    state.connected = false;
}

void QBConnection::CloseConnectionDB() {
    if (!plimbex::session().connected) CloseConnection();
}

// ---- The three queries of a connect ------------------------------------------------------------

void QBConnection::QueryHost() {
    auto& state = plimbex::session();
    xmlBldr builder;
    auto reply = builder.QueryFullTableExecute("HostQueryRq", 0);
    pugi::xml_node host = reply->child("QBXML").child("QBXMLMsgsRs").child("HostQueryRs").child("HostRet");
    if (!host) {
        if (builder.ErrNumber() != 0) throw ComError(builder.ErrNumber(), "Plimbex", builder.ErrMsg());
        throw ComError(plimbex::NoHostRecord, "Plimbex", "The accounting program's answer to the host query holds no host record.");
    }
    // A host that lists no supported version keeps the version of the session's list.
    qbXMLVersion_ = state.qbXMLVersion;
    for (pugi::xml_node child : host.children()) {
        if (child.type() != pugi::node_element) continue;
        std::string_view name = child.name();
        std::string text = child.child_value();
        if (name == "ProductName") productName_ = text;
        else if (name == "MajorVersion") majorVersion_ = text;
        else if (name == "MinorVersion") minorVersion_ = text;
        else if (name == "SupportedQBXMLVersion") qbXMLVersion_ = text;
        else if (name == "Country") country_ = text;
        else if (name == "IsAutomaticLogin") isAutomaticLogin_ = ModConvertDtypes::StrToBool(text);
        else if (name == "QBFileMode") fileMode_ = text;
        else modQBObjLib::LogUnknownField("HostQueryRS", "Unknown Field: " + std::string(name));
    }
    if (versionNumber(majorVersion_) < 10)
        throw ComError(plimbex::comNumber(0x800403EC), "Plimbex", "Plimbex must have QuickBooks Pro 2002 or higher installed");
    state.qbXMLVersion = qbXMLVersion_;
    std::string prefix = qbXMLVersion_.substr(0, 2);
    std::string number = qbXMLVersion_;
    if (prefix == "CA") {
        state.isNonUS = true;
        number = qbXMLVersion_.substr(2);
    } else if (prefix == "UK") {
        state.isNonUS = state.isUK = true;
        state.isAU = false;
        number = qbXMLVersion_.substr(2);
    } else if (prefix == "OZ" || prefix == "AU") {
        state.isNonUS = state.isAU = true;
        state.isUK = false;
        number = qbXMLVersion_.substr(2);
    } else {
        state.isNonUS = state.isUK = state.isAU = false;
    }
    // Always with ".": the version is the accounting program's text, not the user's number.
    state.qbXMLVersionNumber = ModConvertDtypes::StrToCur(number);
}

void QBConnection::QueryCompany() {
    auto& state = plimbex::session();
    state.company.reset();
    try {
        xmlBldr builder;
        builder.NewClear();
        builder.OpenAggregateOnly("CompanyQueryRq");
        if (!state.dataExtOwnerId.empty()) builder.CreateElement("OwnerID", state.dataExtOwnerId);
        builder.EndAggregate();
        auto reply = builder.NewSendRequest();
        if (builder.ErrNumber() == 0) {
            state.company = std::make_shared<::Company>();
            state.company->LoadFromDom(reply->child("QBXML").child("QBXMLMsgsRs").child("CompanyQueryRs"));
        }
    } catch (...) {
        // The company query never fails a connect: a session without a company object is usable.
    }
}

void QBConnection::QueryPreferences() {
    auto& state = plimbex::session();
    if (state.qbXMLVersionNumber <= plimbex::qbVersion(1)) return;
    xmlBldr builder;
    auto reply = builder.QueryFullTableExecute("PreferencesQueryRq", 0);
    pugi::xml_node record =
        reply->child("QBXML").child("QBXMLMsgsRs").child("PreferencesQueryRs").child("PreferencesRet");
    if (state.company && record) state.company->Preferences()->LoadFromDom(record);
}

// ---- Debug log ---------------------------------------------------------------------------------

void QBConnection::DebugLogPath(const std::string& path) {
    auto& state = plimbex::session();
    if (!state.debugLogPath.empty()) {
        plimbex::EndDebugLog(state.debugLogPath);
        state.debugLogPath = path;
        return;
    }
    if (path.empty()) return;
    plimbex::DebugLogHeader header{companyPath_, qbXMLVersion_, productName_, majorVersion_, minorVersion_,
                                   PlimbexVersion()};
    state.debugLogPath = plimbex::StartDebugLog(path, header) ? path : std::string();
}

// ---- Host details --------------------------------------------------------------------------------

std::shared_ptr<::AuthPreferences> QBConnection::AuthPreferences() {
    if (!authPreferences_) authPreferences_ = std::make_shared<::AuthPreferences>();
    return authPreferences_;
}

std::int16_t QBConnection::QBMajorVersion() const { return versionNumber(majorVersion_); }
std::int16_t QBConnection::QBMinorVersion() const { return versionNumber(minorVersion_); }

float QBConnection::qbXMLVersionNumber() const {
    return static_cast<float>(static_cast<double>(plimbex::session().qbXMLVersionNumber.raw()) / qv::Currency::Scale);
}

bool QBConnection::IsUSProduct() const { return !plimbex::session().isNonUS; }
std::shared_ptr<::Company> QBConnection::Company() const { return plimbex::session().company; }
std::string QBConnection::PlimbexVersion() const { return kPlimbexVersion; }

// ---- Connection services -------------------------------------------------------------------------

std::shared_ptr<LogFile> QBConnection::DBLog() const { return plimbex::session().libraryLog; }
bool QBConnection::DBLogDetail() const { return plimbex::session().dbLogDetail; }
void QBConnection::DBLogDetail(bool value) { plimbex::session().dbLogDetail = value; }
bool QBConnection::DBUseTxns() const { return plimbex::session().dbUseTxns; }
void QBConnection::DBUseTxns(bool value) { plimbex::session().dbUseTxns = value; }
bool QBConnection::IsRemote() const { return plimbex::session().isRemote; }
void QBConnection::IsRemote(bool value) { plimbex::session().isRemote = value; }
bool QBConnection::ErrorMode() const { return plimbex::session().errorMode; }
void QBConnection::ErrorMode(bool value) { plimbex::session().errorMode = value; }
pwEnumDatabaseMode QBConnection::DatabaseMode() const {
    return static_cast<pwEnumDatabaseMode>(plimbex::session().databaseMode);
}
void QBConnection::DatabaseMode(pwEnumDatabaseMode value) { plimbex::session().databaseMode = value; }
const std::string& QBConnection::adoConnStr() const { return plimbex::session().adoConnStr; }
void QBConnection::adoConnStr(const std::string& value) { plimbex::session().adoConnStr = value; }

std::shared_ptr<qv::Database> QBConnection::adoConnection() {
    auto& state = plimbex::session();
    if (!state.adoConnection) state.adoConnection = std::make_shared<qv::Database>();
    return state.adoConnection;
}

void QBConnection::adoConnection(std::shared_ptr<qv::Database> connection) {
    plimbex::session().adoConnection = std::move(connection);
}

void QBConnection::UpdateDatabase(const pugi::xml_document& XmlDom, const std::string& DatabasePath,
                                  const std::string& TableName) {
    plimbex::ExportToDatabase(plimbex::FirstResponseElement(XmlDom), DatabasePath, TableName, "PlimbexDB");
}

std::int32_t QBConnection::RegisterEventGUID(const std::string& sGUID) {
    plimbex::session().eventOwnerId = sGUID;
    return 0;
}

std::int32_t QBConnection::RegisterDataExtensionsGUID(const std::string& sGUID) {
    plimbex::session().dataExtOwnerId = sGUID;
    return 0;
}

std::int32_t QBConnection::DisplayQBForm(pwEnumListObjectType FormType, const std::string& ListOrTxnId) {
    modQBObjLib::RequireVersion(3);
    const char* source = "plimbex:QBConnection:DisplayQBForm";
    bool isList = isListKind(FormType);
    if (!isList && !isTxnKind(FormType) && FormType != pwObjectTypeBillPayment)
        throw ComError(plimbex::comNumber(0x80040406), source,
                       "This operation is not supported for the indicated object type.");
    std::string displayType;
    if (FormType == pwObjectTypeBillPayment) {
        displayType = "BillPaymentCheck";
        if (!ListOrTxnId.empty()) {
            const std::int32_t kind = plimbex::GetBillPaymentLink().kindOf(ListOrTxnId);
            if (kind == 0)
                throw ComError(plimbex::comNumber(0x80040407), source, "An invalid list or txn ID was passed.");
            if (kind != qbBillPaymentMethodCheck) displayType = "BillPaymentCreditCard";
        }
    } else {
        displayType = modQBObjLib::EnumXMLTag(FormType, pweObjectType);
    }
    xmlBldr builder;
    builder.NewClear();
    const char* kind = isList ? "List" : "Txn";
    const char* idTag = isList ? "ListID" : "TxnID";
    std::string request = std::string(kind) + (ListOrTxnId.empty() ? "DisplayAddRq" : "DisplayModRq");
    builder.OpenAggregateOnly(request);
    if (ListOrTxnId.empty()) {
        builder.CreateElement(std::string(kind) + "DisplayAddType", displayType);
    } else {
        builder.CreateElement(std::string(kind) + "DisplayModType", displayType);
        builder.CreateElement(idTag, ListOrTxnId);
    }
    builder.EndAggregate(request);
    builder.NewSendRequest();
    return builder.ErrNumber();
}

std::string QBConnection::LastOpenCompanyFile() const {
    std::string ini = modSystem::ReadRegistryString(qv::SettingsRoot::CurrentUser, plimbex::SettingsKey, "QBWIniPath");
    if (ini.empty()) return {};
    return modSystem::ReadIniString(ini, "PREFS", "DataFile");
}

std::shared_ptr<::UIExtensionSubscriptions> QBConnection::UIExtensionSubscriptions() {
    if (!uiExtensionSubscriptions_) uiExtensionSubscriptions_ = std::make_shared<::UIExtensionSubscriptions>();
    return uiExtensionSubscriptions_;
}

std::shared_ptr<::UISubscriptions> QBConnection::UISubscriptions() {
    if (!uiSubscriptions_) uiSubscriptions_ = std::make_shared<::UISubscriptions>();
    return uiSubscriptions_;
}

std::shared_ptr<DataEventSubcriptions> QBConnection::DataEventSubscriptions() {
    if (!dataEventSubscriptions_) {
        dataEventSubscriptions_ = std::make_shared<DataEventSubcriptions>();
        dataEventSubscriptions_->IsMaster(true);
    }
    return dataEventSubscriptions_;
}

void QBConnection::RaiseProgress(std::int32_t current, std::int32_t total, bool& cancel) {
    if (RecordProcessed2) RecordProcessed2(current, total, cancel);
}

// ---- Enumeration tables --------------------------------------------------------------------------

std::shared_ptr<const PXEnum> QBConnection::MatchTypes() const { return modQBObjLib::EnumTable(pweMatchType); }
std::shared_ptr<const PXEnum> QBConnection::Operators() const { return modQBObjLib::EnumTable(pweOperator); }
// The table of the 34 field names; the registry's "Field" table is never filled.
std::shared_ptr<const PXEnum> QBConnection::FieldNames() const { return modQBObjLib::EnumTable(pweFieldNames); }
std::shared_ptr<const PXEnum> QBConnection::ItemTypes() const { return modQBObjLib::EnumTable(pweItemType); }
std::shared_ptr<const PXEnum> QBConnection::AccountTypes() const { return modQBObjLib::EnumTable(pweAccountType); }
std::shared_ptr<const PXEnum> QBConnection::Months() const { return modQBObjLib::EnumTable(pweMonth); }
std::shared_ptr<const PXEnum> QBConnection::ListTypes() const { return modQBObjLib::EnumTable(pweListType); }
std::shared_ptr<const PXEnum> QBConnection::TxnTypes() const { return modQBObjLib::EnumTable(pweTxnType); }
std::shared_ptr<const PXEnum> QBConnection::DateMacros() const { return modQBObjLib::EnumTable(pweDateMacro); }
std::shared_ptr<const PXEnum> QBConnection::AvailableFields() const { return modQBObjLib::EnumTable(pweReportField); }
std::shared_ptr<const PXEnum> QBConnection::AvailableReports() const { return modQBObjLib::EnumTable(pweReport); }
std::shared_ptr<const PXEnum> QBConnection::ReportGroups() const { return modQBObjLib::EnumTable(pweReportGroup); }
std::shared_ptr<const PXEnum> QBConnection::ReportDateMacros() const {
    return modQBObjLib::EnumTable(pweReportDateMacro);
}
std::shared_ptr<const PXEnum> QBConnection::ReportColumnSortFields() const {
    return modQBObjLib::EnumTable(pweReportColSortFields);
}
std::shared_ptr<const PXEnum> QBConnection::EmployeeTypes() const { return modQBObjLib::EnumTable(pweEmployeeType); }
std::shared_ptr<const PXEnum> QBConnection::GenderTypes() const { return modQBObjLib::EnumTable(pweGenderType); }
std::shared_ptr<const PXEnum> QBConnection::EntityTypes() const { return modQBObjLib::EnumTable(pweEntityType); }
std::shared_ptr<const PXEnum> QBConnection::DataExtensionDataTypes() const {
    return modQBObjLib::EnumTable(pweDataExtDataTypes);
}
std::shared_ptr<const PXEnum> QBConnection::ObjectTypes() const { return modQBObjLib::EnumTable(pweObjectType); }
std::shared_ptr<const PXEnum> QBConnection::ReportAccountFilters() const {
    return modQBObjLib::EnumTable(pweReportAccountFilters);
}
