
// A comment after a blank first line.
#include "quorvia/db/Rows.h"
