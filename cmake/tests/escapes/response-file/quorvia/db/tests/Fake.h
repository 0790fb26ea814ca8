// A header of quorvia/db's tests.
#pragma once
