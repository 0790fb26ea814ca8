// A header of a subfolder of the folder above quorvia/db.
#pragma once
