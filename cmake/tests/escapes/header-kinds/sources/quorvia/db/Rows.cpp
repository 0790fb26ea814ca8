// The rows, from their table.
#include "quorvia/db/Rows.table"
