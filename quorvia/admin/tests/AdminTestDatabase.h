// Shared by the admin tests: a billing database made as an installation makes it, in a private
// folder, copied fresh for each test from the one the test program makes.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/testing/TempFolder.h"
#include "quorvia/db/tests/InstalledDatabase.h"

#include <filesystem>
#include <optional>
#include <string>

class AdminTestDatabase {
public:
    AdminTestDatabase() { qv::test::copyInstalledDatabase(path()); }

    std::filesystem::path path() const { return folder_.file("QvData.mdb"); }

    // The "QuorviaPL" row's Password; nullopt when the row is missing, empty text for Null.
    static std::optional<std::string> storedPassword(qv::Database& db) {
        qv::Statement read = db.prepare(R"(SELECT "Password" FROM "Reg Table" WHERE "ProgID" = ?1)");
        read.bind(1, std::string("QuorviaPL"));
        if (!read.step()) return std::nullopt;
        return read.getText(0);
    }
    static void setStoredPassword(qv::Database& db, const std::string& password) {
        db.prepare(R"(DELETE FROM "Reg Table" WHERE "ProgID" = ?1)").bind(1, std::string("QuorviaPL")).exec();
        db.prepare(R"(INSERT INTO "Reg Table" ("ProgID", "Password") VALUES (?1, ?2))")
            .bind(1, std::string("QuorviaPL"))
            .bind(2, password)
            .exec();
    }

private:
    qv::test::TempFolder folder_{"admin-db"};
};
