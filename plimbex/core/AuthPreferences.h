// The authorization preferences a caller asks the request processor for when it connects with a
// connection preference, and the answer the processor gives after the session has begun.
#pragma once

#include "plimbex/core/PlimbexEnums.h"
#include "plimbex/core/PlimbexExport.h"

#include <cstdint>

class PLIMBEX_API AuthPreferences {
public:
    qbPrivateDataAccess GetPersonalDataPref() const { return personalDataPref_; }
    void PutPersonalDataPref(qbPrivateDataAccess vData) { personalDataPref_ = vData; }
    qbUnattendedMode GetUnattendedModePref() const { return unattendedModePref_; }
    void PutUnattendedModePref(qbUnattendedMode vData) { unattendedModePref_ = vData; }
    bool GetIsReadOnly() const { return isReadOnly_; }
    void PutIsReadOnly(bool vData) { isReadOnly_ = vData; }
    void PutAuthFlags(std::int32_t Flags) { authFlags_ = Flags; }
    std::int32_t GetAuthFlags() const { return authFlags_; }
    bool WasAuthPreferencesObeyed() const { return wasObeyed_; }

    // Set by the connection only.
    void SetWasAuthPreferencesObeyed(bool obeyed) { wasObeyed_ = obeyed; }

private:
    qbPrivateDataAccess personalDataPref_ = static_cast<qbPrivateDataAccess>(0);
    qbUnattendedMode unattendedModePref_ = static_cast<qbUnattendedMode>(0);
    bool isReadOnly_ = false;
    std::int32_t authFlags_ = 0;
    bool wasObeyed_ = false;
};
