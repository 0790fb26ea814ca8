// Reaches quorvia/app's headers through searched folders.
#include "Date.h"
#include "Clock.h"
