// The accounting customer and class of a claim's invoice. The customer is the patient, the
// claim's primary payer, or the patient as a job under the payer, made or linked through the
// shell's one way of adding customers; the class comes from DoctorAsClass.
#pragma once

#include "platform/db/Database.h"
#include "qvlink/core/TransferRecords.h"
#include "qvlink/core/TransferView.h"

#include <cstdint>
#include <string>

namespace qvlink {

struct CustomerChoice {
    bool usePrimaryPayer = false;
    bool addCustomerAuto = true;
    bool addPatientAsPayerJob = true;
    bool usePatIfNoPayer = false;
};

// The ListID of the invoice's customer, empty when there is none. payerListId and patientListId
// are the row's links, updated as they are found missing or made; payerKey is empty for a patient
// without primary payer. The library's and the database's errors pass up.
std::string GetQBCustomerID(const CustomerChoice& choice, std::string& payerListId, const std::string& payerKey,
                            std::string& patientListId, qv::Database& database, std::int64_t patientId,
                            TransferView& view);

// The class full name of the claim's invoice and lines (made when missing), empty for none:
// 0 the billing provider's name, 1 the patient's QBClass, 2 the rendering provider's name, any
// other value no class.
std::string GetClass(std::int16_t doctorAsClass, const PatientRecord& patient, const ClaimRecord& claim,
                     qv::Database& database, TransferView& view);

}  // namespace qvlink
