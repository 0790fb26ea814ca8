// brenlow: merges duplicate physicians, organizations and facilities of the physician library.
// Started by hand; it reads no command line but --help and the database password's "DBPassword -".
#include "utilities/merge/ui/MergeProgram.h"

int main(int argc, char* argv[]) {
    return MergeProgramMain(argc, argv, BrenlowWindow(),
                            "merges duplicate physicians, organizations and facilities of the physician\n"
                            "library: every patient's, claim's and group's reference to a duplicate is pointed\n"
                            "at the entry that replaces it.");
}
