// The accounting program's request processor as the library sees it: the operations the connection
// and the sender call. Implementations are created by a program id through the factory registry below;
// this library ships the offline response files; tests plug in the scripted processor of
// plimbex/testing.
#pragma once

#include "plimbex/core/PlimbexExport.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plimbex {

// The processor's own authorization preferences, filled by the connection before the session
// begins and read back after it (the values pass through unchanged).
class PLIMBEX_API ProcessorAuthPreferences {
public:
    virtual ~ProcessorAuthPreferences() = default;
    virtual void PutAuthFlags(std::int32_t flags) = 0;
    virtual void PutPersonalDataPref(std::int32_t pref) = 0;
    virtual void PutIsReadOnly(bool readOnly) = 0;
    virtual void PutUnattendedModePref(std::int32_t pref) = 0;
    virtual std::int32_t GetPersonalDataPref() = 0;
    virtual std::int32_t GetUnattendedModePref() = 0;
    virtual bool GetIsReadOnly() = 0;
    virtual bool WasAuthPreferencesObeyed() = 0;
};

// Every member may throw pxComError with the processor's own number and description.
class PLIMBEX_API RequestProcessor {
public:
    virtual ~RequestProcessor() = default;

    virtual void OpenConnection(const std::string& appID, const std::string& appName) = 0;
    // The form the library maker's own processor takes: with the library's identifier.
    virtual void OpenConnection(const std::string& appID, const std::string& appName,
                                const std::string& identifier);
    virtual void OpenConnection2(const std::string& appID, const std::string& appName,
                                 std::int32_t connectionType) = 0;
    // Returns the session ticket.
    virtual std::string BeginSession(const std::string& companyFile, std::int32_t openMode) = 0;
    virtual void EndSession(const std::string& ticket) = 0;
    virtual void CloseConnection() = 0;
    virtual std::string GetCurrentCompanyFileName(const std::string& ticket) = 0;
    virtual std::vector<std::string> QBXMLVersionsForSession(const std::string& ticket) = 0;
    virtual std::int32_t MajorVersion() = 0;
    virtual std::int32_t MinorVersion() = 0;
    virtual ProcessorAuthPreferences& AuthPreferences() = 0;
    virtual std::string ProcessRequest(const std::string& ticket, const std::string& request) = 0;
    virtual std::string ProcessSubscription(const std::string& request) = 0;

    // An access code (a credential naming who may open the company file) is handed over
    // before the session begins; a processor that takes none refuses it (see QBConnection).
    virtual bool TakesAccessCode() const { return false; }
    virtual void SetAccessCode(const std::string& accessCode);
};

using RequestProcessorFactory = std::function<std::shared_ptr<RequestProcessor>()>;

// The program ids the connection asks for.
inline constexpr const char* ProgIdRequestProcessor1 = "QBXMLRP.RequestProcessor";
inline constexpr const char* ProgIdRequestProcessor2 = "QBXMLRP2.RequestProcessor";
inline constexpr const char* ProgIdOwnRequestProcessor = "plimbexRqP.RequestProcessor";
// The offline response files of this library, opened as the "company file" of the session.
inline constexpr const char* ProgIdOfflineResponseFiles = "Plimbex.OfflineResponseFile";

// Registers (or, with an empty factory, removes) the factory of a program id; ids compare
// without regard to case, as program ids are written in any case. Safe from any thread.
PLIMBEX_API void registerRequestProcessor(const std::string& progId, RequestProcessorFactory factory);
// Creates the processor of a program id; throws pxComError 429 ("ActiveX component can't
// create object") when no factory is registered or the factory gives nothing.
PLIMBEX_API std::shared_ptr<RequestProcessor> createRequestProcessor(const std::string& progId);

}  // namespace plimbex
