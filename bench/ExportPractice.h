// The practice the claim-export benchmarks read: 100,000 claims of 3 service lines each (several
// billing providers, a secondary payer on some patients, claims billed to it, some ambulance and
// chiropractic supplements), made in the benchmark's own folder. Each claim comes with its Export
// Sort key, so that a benchmark selects claims as the Claim List to Export dialog lists them.
#pragma once

#include "bench/BenchDatabase.h"
#include "bench/BenchFolders.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/types/Currency.h"
#include "quorvia/db/UpdateDB.h"
#include "quorvia/edi/export/ClaimListFilter.h"
#include "quorvia/edi/x837/WriteClaims.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qv::bench {

class ExportPractice {
public:
    static constexpr int Claims = 100'000;
    static constexpr int LinesPerClaim = 3;
    static constexpr int ClaimsPerPatient = 4;
    static constexpr int Providers = 7;

    explicit ExportPractice(const std::string& prefix) : folder_(prefix) { makeDatabase(); }
    std::filesystem::path database() const { return folder_.path() / "billing.db"; }
    std::filesystem::path file(const std::string& name) const { return folder_.path() / name; }
    const std::vector<SelectedClaim>& claims() const { return claims_; }

private:
    void makeDatabase() {
        CreateInstalledDatabase(database());
        qv::Database db;
        db.open(database());
        qv::Transaction transaction(db);
        db.execute(R"(INSERT INTO "Reg Table" ("ProgID", "SubmissionNumber", "FunctionalGroupNo") VALUES ('QuorviaPL', 1, 1))");
        db.execute(R"(INSERT INTO "Receiver Library Table" ("ID", "EntryName", "SubmitterName_NM103", "SubmitterID_NM109",
                      "SubmitterTelephone_PER04", "ReceiverName_NM103", "ReceiverIDCode_NM109")
                      VALUES (1, 'Acme', 'Acme Billing', 'S100', '6145550142', 'Acme Health', 'ACME9'))");
        db.execute(R"(INSERT INTO "Payer Table" ("PayerKey", "PayerName", "PayerID", "PayerAddr1", "PayerCity",
                      "PayerState", "PayerZip") VALUES (1, 'Acme Health', 'ACME9', '1 Main St', 'Columbus', 'OH', '43215'),
                      (2, 'Second Mutual', 'SEC22', '2 Side St', 'Dayton', 'OH', '45402'))");
        auto provider = db.prepare(R"(INSERT INTO "Physician Library Table" ("PhyRecID", "PhyEntityType", "PhyName",
            "PhyLastName", "PhyNPI", "PhyAddress1", "PhyCity", "PhyState", "PhyZip")
            VALUES (?1, '2', ?2, ?2, ?3, '10 Clinic Way', 'Columbus', 'OH', '43215'))");
        for (int p = 1; p <= Providers; ++p)
            provider.bind(1, p).bind(2, "Clinic " + std::to_string(p)).bind(3, std::to_string(1234567890 + p)).exec();
        auto patient = db.prepare(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "PatientFirstName",
            "PatientRel", "PrimaryPayerFKey", "SecondaryPayerFKey", "BillingProviderFID", "InsuredIDNo", "OtherInsuredIDNo",
            "PatientAccountNo", "PatientStreetAddress", "PatientCity", "PatientState", "PatientZipCode", "PatientBirthDate",
            "PatientSex", "ContractID", "Active") VALUES (?1, ?2, 'Kim', 1, 1, ?3, ?4, ?5, ?6, ?7, '5 Elm St', 'Columbus',
            'OH', '43215', '1970-05-06', 'F', 0, 1))");
        auto claim = db.prepare(R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "ClaimStatus", "Diagnosis1",
            "Diagnosis2", "bBillSecondary", "ContractID", "dtmFirstClaimDate") VALUES (?1, ?2, 'Unbilled', '7242', '7213',
            ?3, 0, '2024-03-15'))");
        auto line = db.prepare(R"(INSERT INTO "Billing Item Table" ("ClaimID", "PatientID", "FromDate", "ToDate", "Place",
            "CPT", "Modifier", "Diagnosis", "Charges", "fDays", "PrintLineItem") VALUES (?1, ?2, '2024-03-15',
            '2024-03-15', '11', ?3, '25', '1', ?4, 1, '-1'))");
        auto ambulance = db.prepare(R"(INSERT INTO "Ambulance Table" ("AmbClaimFID") VALUES (?1))");
        auto chiro = db.prepare(R"(INSERT INTO "Chiropractic Table" ("ChiroClaimFID") VALUES (?1))");
        const char* const codes[] = {"99213", "97110", "98941"};
        const auto billingOf = [](long patientId) { return static_cast<int>(patientId % Providers + 1); };
        const auto hasSecondaryPayer = [](long patientId) { return patientId % 5 == 0; };
        const auto accountOf = [](long patientId) { return "A" + std::to_string(patientId); };
        claimsPatientByPatient(
            Claims, ClaimsPerPatient, LinesPerClaim,
            [&](long patientId) {
                const bool secondaryPayer = hasSecondaryPayer(patientId);
                patient.bind(1, patientId)
                    .bind(2, "Patient " + std::to_string(patientId))
                    .bind(3, secondaryPayer ? std::optional<int>(2) : std::nullopt)
                    .bind(4, billingOf(patientId))
                    .bind(5, "W" + std::to_string(patientId))
                    .bind(6, secondaryPayer ? std::optional<std::string>("S" + std::to_string(patientId)) : std::nullopt)
                    .bind(7, accountOf(patientId))
                    .exec();
            },
            [&](long id, long patientId) {
                claim.bind(1, id).bind(2, patientId).bind(3, hasSecondaryPayer(patientId) && id % 2 == 0 ? 1 : 0).exec();
                if (id % 50 == 0) ambulance.bind(1, id).exec();
                if (id % 20 == 0) chiro.bind(1, id).exec();
                // The dialog's Export Sort: NPI layout, billing-provider group then account.
                claims_.push_back({id, ExportSortText("", billingOf(patientId), accountOf(patientId))});
            },
            [&](long id, long patientId, int l, long) {
                line.bind(1, id).bind(2, patientId).bind(3, codes[l]).bind(4, qv::Currency::fromRaw(750000 + l * 10000)).exec();
            });
        transaction.commit();
    }

    Workspace folder_;
    std::vector<SelectedClaim> claims_;
};

}  // namespace qv::bench
