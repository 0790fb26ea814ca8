// A request processor that answers queries from an offline response file (the library's own
// one-line file of query responses) instead of the accounting program. The file is named as the
// company file of the session. It answers queries only: adds, changes and subscriptions are refused.
#pragma once

#include "plimbex/core/RequestProcessor.h"

#include <pugixml.hpp>

#include <cstdint>
#include <string>

namespace plimbex {

// Raised when the file is missing, unreadable or not a complete offline response file, and for
// requests the file cannot answer (source "Plimbex.OfflineResponseFile").
inline constexpr std::int32_t OfflineFileUnusable = static_cast<std::int32_t>(0x8004040Eu);

class OfflineRequestProcessor : public RequestProcessor {
public:
    void OpenConnection(const std::string& appID, const std::string& appName) override;
    void OpenConnection2(const std::string& appID, const std::string& appName, std::int32_t connectionType) override;
    std::string BeginSession(const std::string& companyFile, std::int32_t openMode) override;
    void EndSession(const std::string& ticket) override;
    void CloseConnection() override;
    std::string GetCurrentCompanyFileName(const std::string& ticket) override;
    // The SupportedQBXMLVersion values of the file's host record.
    std::vector<std::string> QBXMLVersionsForSession(const std::string& ticket) override;
    std::int32_t MajorVersion() override;
    std::int32_t MinorVersion() override;
    ProcessorAuthPreferences& AuthPreferences() override;
    // Each query of the message set is answered with the file's responses of the same name, narrowed
    // by the query's ListID, FullName, TxnID or RefNumber elements and its MaxReturned; status 1 when
    // nothing matches.
    std::string ProcessRequest(const std::string& ticket, const std::string& request) override;
    std::string ProcessSubscription(const std::string& request) override;

private:
    class Preferences : public ProcessorAuthPreferences {
    public:
        void PutAuthFlags(std::int32_t) override {}
        void PutPersonalDataPref(std::int32_t) override {}
        void PutIsReadOnly(bool) override {}
        void PutUnattendedModePref(std::int32_t) override {}
        std::int32_t GetPersonalDataPref() override { return 0; }
        std::int32_t GetUnattendedModePref() override { return 0; }
        bool GetIsReadOnly() override { return true; }
        bool WasAuthPreferencesObeyed() override { return false; }
    };

    void RequireSession(const std::string& ticket) const;
    std::string LastHostVersion() const;

    pugi::xml_document file_;
    std::string path_;
    std::string ticket_;
    bool connected_ = false;
    Preferences preferences_;
};

}  // namespace plimbex
