// A database layer that reaches for Qt and the billing services above it.
#include <QString>
#include "platform/types/Missing.h"
#include "quorvia/db/Rows.h"
