// Product code including headers by their names alone.
#include "Date.h"
#include "Clock.h"
#include "Stamp.h"

int rows() { return appDate(); }
