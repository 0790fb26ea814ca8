// A header of the folder above quorvia/db.
#pragma once

inline int appTime() { return 2; }
