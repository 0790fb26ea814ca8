// A header of the folder above quorvia/db, which quorvia/app precompiles.
#pragma once

inline int appDate() { return 1; }
