#pragma once
// The folders and programs a test program is given by the build (cmake's qv_test_paths), by name.
// Every test source sees this declaration; the macros named there call it.
extern "C" const char* qvTestPath(const char* name);
