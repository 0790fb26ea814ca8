// Product code reaching up by declarations alone.
#include "quorvia/db/Count.h"

template int twice<int>(int);

int appDate();
int fixtureRows();
int benchTicks();

int rows() { return rowCount(twice(appDate()) + fixtureRows() + benchTicks()); }
