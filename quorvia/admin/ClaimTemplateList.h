// The template choice lists: the claim page's "Template:" combo and the provider page's
// "Default Claim Template" combo offer the two fixed choices and every stored claim template.
#pragma once

#include <string>

class QComboBox;

namespace qv {
class Database;
}

inline constexpr const char* UseDefaultValues = "<Use Default Values>";
inline constexpr const char* UsePreviousClaim = "<Use Previous Claim>";

// Refills each combo given (null: leave it) and selects the patient's default template, or
// "<Use Default Values>" when the patient has none, where an item of exactly that text exists;
// a combo without one keeps no selection. The claim page, when it gave its combo, then takes
// "<Use Default Values>" as its applied template. A database error is shown
// ("FillClaimTemplateList: ") and leaves the fixed choices. Without a database the library is read
// on the shared connection.
void FillClaimTemplateList(QComboBox* claimTemplates, QComboBox* providerTemplates,
                           const std::string& patientDefaultTemplate, qv::Database* database = nullptr);
