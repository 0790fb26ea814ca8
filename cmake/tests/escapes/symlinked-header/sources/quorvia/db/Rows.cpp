// The rows, with the dates through a link in their own folder.
#include "quorvia/db/Dates.h"
