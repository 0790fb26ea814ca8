// A helper of the main program alone.
#pragma once
