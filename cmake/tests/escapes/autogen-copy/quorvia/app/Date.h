// A header of the folder above quorvia/db.
#pragma once

inline int appDate() { return 1; }
