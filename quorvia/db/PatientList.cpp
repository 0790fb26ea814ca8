// Reading the patient list's rows for a group, all groups or a typed prefix.
#include "quorvia/db/PatientList.h"

#include "quorvia/db/PatientFind.h"

// Builds one SELECT on Patient Table and copies its rows into PatientListRow values by column
// position, so the SELECT list and the getters must stay in step. PatientListFilterFor supplies
// the filter from a column name. At most one WHERE clause is added, and its single parameter is
// ?1.
std::vector<PatientListRow> QueryPatientList(qv::Database& db, const PatientListFilter& filter, long group) {
    std::string sql =
        "SELECT \"PatientID\", \"Active\", \"ContractID\", \"PatientLastName\", \"PatientFirstName\", \"PatientMI\", "
        "\"PatientBirthDate\", \"PatientAccountNo\", \"InsuredIDNo\" FROM \"Patient Table\"";
    switch (filter.field) {
    case PatientListField::LastName: sql += " WHERE \"PatientLastName\" LIKE ?1 ESCAPE '\\'"; break;
    case PatientListField::InsuredID: sql += " WHERE \"InsuredIDNo\" LIKE ?1 ESCAPE '\\'"; break;
    case PatientListField::AccountNo: sql += " WHERE \"PatientAccountNo\" LIKE ?1 ESCAPE '\\'"; break;
    case PatientListField::None:
        if (group != -1) sql += " WHERE \"ContractID\" = ?1";
        break;
    }
    sql += " ORDER BY \"PatientLastName\", \"PatientFirstName\", \"PatientMI\"";
    qv::Statement query = db.prepare(sql);
    // Must make the same choice as the switch above. A prefix Sm is bound as Sm%; without a filter
    // and with group -1 the SQL has no ?1, so nothing is bound.
    if (filter.any()) {
        query.bind(1, LikePrefix(filter.prefix));
    } else if (group != -1) {
        query.bind(1, static_cast<std::int64_t>(group));
    }
    std::vector<PatientListRow> rows;
    while (query.step()) {
        PatientListRow row;
        row.patientId = static_cast<long>(query.getInt64(0));
        // Only a stored 0 is inactive; a null or the engine's -1 count as active.
        row.active = query.isNull(1) || query.getInt64(1) != 0;
        // A null group becomes -1, which keeps the row distinct from one that belongs to group 0.
        row.contractId = query.isNull(2) ? -1 : static_cast<long>(query.getInt64(2));
        row.lastName = query.getText(3);
        row.firstName = query.getText(4);
        row.mi = query.getText(5);
        row.birthDate = query.getText(6);
        row.accountNo = query.getText(7);
        row.insuredId = query.getText(8);
        rows.push_back(std::move(row));
    }
    return rows;
}

PatientListFilter PatientListFilterFor(const std::string& column, const std::string& prefix) {
    PatientListFilter filter;
    filter.prefix = prefix;
    // A column that matches none of these leaves field at None; the prefix is still stored, but
    // QueryPatientList then ignores it.
    if (column == "PatientLastName") filter.field = PatientListField::LastName;
    if (column == "InsuredIDNo") filter.field = PatientListField::InsuredID;
    if (column == "PatientAccountNo") filter.field = PatientListField::AccountNo;
    return filter;
}
