// Keeps the values given to reports' "Param_" formulas, for any report with a formula of the same name.
#include "quorvia/print/form/ReportParameters.h"

#include "platform/db/DbError.h"
#include "quorvia/app/DateParts.h"

// A name with nothing stored gives an empty list. Null values are left out by the query, so each
// row read has a text.
std::vector<std::string> ReadParameterValues(qv::Database& db, const std::string& name) {
    qv::Statement read = db.prepare("SELECT \"ParamValue\" FROM \"Report Parameters\" WHERE \"ParamName\" = ?1 AND "
                                    "\"ParamValue\" IS NOT NULL ORDER BY \"ParamValue\"");
    read.bind(1, name);
    std::vector<std::string> values;
    while (read.step()) values.push_back(read.getText(0));
    return values;
}

void StoreParameterValue(qv::Database& db, const std::string& name, const std::string& value) {
    try {
        qv::Statement store = db.prepare("INSERT INTO \"Report Parameters\" (\"ParamName\", \"ParamValue\") VALUES (?1, ?2)");
        store.bind(1, name).bind(2, value);
        // The insert itself finds out whether the pair is there, so no separate lookup is needed;
        // only the duplicate error is swallowed.
        store.exec();
    } catch (const qv::DbError& error) {
        if (error.code() != qv::DbError::DuplicateValue) throw;
    }
}

void DeleteParameterValue(qv::Database& db, const std::string& name, const std::string& value) {
    qv::Statement remove = db.prepare("DELETE FROM \"Report Parameters\" WHERE \"ParamName\" = ?1 AND \"ParamValue\" = ?2");
    remove.bind(1, name).bind(2, value);
    remove.exec();
}

std::optional<std::string> ParameterFormulaValue(const std::string& name, const std::string& answer) {
    // The type code follows the six characters of "Param_": "Param_Dtm_From" gives "Dtm_". A name
    // under ten characters has no room for one and ends in nullopt.
    const std::string code = name.size() >= 10 ? name.substr(6, 4) : std::string();
    if (code == "Str_") return answer;
    if (code == "Dtm_") {
        const CDateParts parts(answer);
        // A year that is empty or all spaces means the answer gave no date, so the formula is left
        // alone.
        if (parts.m_Year4.find_first_not_of(' ') == std::string::npos) return std::nullopt;
        return parts.m_Year4 + "-" + parts.m_Month + "-" + parts.m_Day;
    }
    return std::nullopt;
}
