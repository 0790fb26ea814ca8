/*
 * Defines the single function rows(), which returns the constant 1.
 */
#include "quorvia/db/Rows.h"

int rows() { return 1; }
