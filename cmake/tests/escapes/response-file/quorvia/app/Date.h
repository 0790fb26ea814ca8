// A header of the folder above quorvia/db.
#pragma once
