// A header of quorvia/db's own, which it may read.
#pragma once
