#include "quorvia/db/Rows.h"
