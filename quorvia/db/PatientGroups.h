// The patient groups (rows of [Contract Table]): which group is current, adding a group, and the
// default settings every group starts from. Works on the shared connection.
#pragma once

#include "platform/db/Database.h"

#include <cstdint>
#include <string>
#include <string_view>

// Makes the group current in Program(): an empty text means "0". Its name becomes the group
// row's CompanyName, empty when there is no such row (or on error, shown with
// "LoadContractInfo 1: ").
void SetCurrentContract(std::string_view group);
// The current group's number (Program().currentContract); DbError when it holds something else.
std::int32_t CurrentGroupNumber();
// Adds a group numbered one above the highest existing one (1 in an empty table), named `name`,
// with the fixed defaults, and returns its number as text; "0" when it could not be added
// (shown with "AddNewContractInfo: ").
std::string AddNewContractInfo(std::string_view name);
// Makes sure the group's row exists (group "0" filled from the profile's submitter and provider
// settings) and gives it the fixed defaults. False after showing "SetDefaultContractInfo: " and
// the engine's text, also when the text is not a group number.
bool SetDefaultContractInfo(std::string_view group);
// The same on the given connection, in one write-locking transaction (a savepoint inside an open
// one). Plain SQL over the group row's columns, so the schema upgrade can use it at the level it
// has reached.
bool SetDefaultContractInfo(qv::Database& db, std::int32_t group);
// True when a group with exactly this name exists; the name is a bound value.
bool PatientGroupNameExists(qv::Database& db, std::string_view name);
// The group's patients (their claims, lines and payments going by the relations) and the group
// row, in one transaction; DbError passed on with nothing deleted.
void DeletePatientGroup(qv::Database& db, std::int32_t group);
