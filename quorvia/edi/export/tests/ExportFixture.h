// The rows every export test starts from: the control-number counters, one payer, one
// billing provider, the submitter of the current patient group and the receiver library entry
// that names the submitter of the other formats.
#pragma once

namespace exporttest {

inline const char* const BaseRows[] = {
    R"(INSERT INTO "Reg Table" ("ProgID", "SubmissionNumber", "FunctionalGroupNo") VALUES ('QuorviaPL', 100, 200))",
    R"(INSERT INTO "Payer Table" ("PayerKey", "PayerName", "PayerID") VALUES (1, 'Acme Health', 'ACME9'))",
    R"(INSERT INTO "Receiver Library Table" ("ID", "EntryName", "SubmitterName_NM103", "SubmitterID_NM109",
        "SubmitterTelephone_PER04", "ReceiverName_NM103", "ReceiverIDCode_NM109")
        VALUES (1, 'Acme Billing', 'Acme Billing', 'S100', '614-555-0100', 'Acme Health', 'ACME9'))",
    R"(INSERT INTO "Physician Library Table" ("PhyRecID", "PhyEntityType", "PhyName", "PhyLastName", "PhyNPI")
        VALUES (1, '2', 'Clinic', 'Clinic', '1234567893'))",
    // The prepared database may or may not hold the group's row: the submitter needs it either way.
    R"(DELETE FROM "Contract Table" WHERE "ContractID" = 0)",
    R"(INSERT INTO "Contract Table" ("ContractID", "SubID", "SubName", "SubTelephone")
        VALUES (0, 'S100', 'Acme Billing', '614-555-0100'))",
};

}  // namespace exporttest
