// Code of the folder above quorvia/db, which may use it.
#include "quorvia/db/Count.h"

int rows();

int appDate() { return rowCount(1); }
int appRows() { return rows(); }
int appTwice() { return twice(appRows()); }
