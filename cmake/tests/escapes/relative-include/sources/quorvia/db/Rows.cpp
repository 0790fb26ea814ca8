// Rows that reach the main program's helpers by a path from their own folder.
#include "Rows.h"
#include "../app/Date.h"
