// Shared by the admin tests: a private settings root and a billing database made as an
// installation makes it, copied fresh for each test from one made per test program.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/settings/tests/SettingsSandbox.h"
#include "quorvia/db/UpdateDB.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

class AdminTestDatabase {
public:
    AdminTestDatabase() {
        std::string pattern = (std::filesystem::path(::testing::TempDir()) / "admin-db-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        folder_ = pattern;
        std::filesystem::copy_file(installedTemplate(), path());
    }
    ~AdminTestDatabase() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    AdminTestDatabase(const AdminTestDatabase&) = delete;
    AdminTestDatabase& operator=(const AdminTestDatabase&) = delete;

    std::filesystem::path path() const { return folder_ / "QvData.mdb"; }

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
    // Made once: every upgrade step is slow enough to matter when repeated per test.
    static std::filesystem::path installedTemplate() {
        static const std::filesystem::path made = [] {
            qv::test::SettingsSandbox sandbox;
            std::string pattern = (std::filesystem::path(::testing::TempDir()) / "admin-template-XXXXXX").string();
            if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
            const std::filesystem::path file = std::filesystem::path(pattern) / "QvData.mdb";
            CreateInstalledDatabase(file);
            return file;
        }();
        return made;
    }

    std::filesystem::path folder_;
};
