// Product code including headers by their names alone.
#include "Date.h"
#include <Clock.h>
#include "quorvia/db/Cells.h"

int rows() { return 1; }
