// CPatientListSet: the columns it binds, in bind order.
#include "quorvia/db/PatientListSet.h"

// Ties ten columns of Patient Table to the members of a dynaset recordset; each column name is
// paired with its own member, whose type decides how the value is held.
CPatientListSet::CPatientListSet(qv::Database* database)
    : RecordsetBase(database, "Patient Table", RecordsetType::Dynaset) {
    bind("Active", m_Active);
    bind("PatientLastName", m_PatientLastName);
    bind("ContractID", m_ContractID);
    bind("PatientFirstName", m_PatientFirstName);
    bind("PatientID", m_PatientID);
    bind("InsuredIDNo", m_InsuredIDNo);
    bind("PatientAccountNo", m_PatientAccountNo);
    bind("PatientMI", m_PatientMI);
    bind("PatientBirthDate", m_PatientBirthDate);
    bind("DOC_ID", m_DOC_ID);
}
