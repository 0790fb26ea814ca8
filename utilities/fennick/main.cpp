// fennick: merges duplicate payers of the payer library. Started by hand; it reads no command
// line but --help and the database password's "DBPassword -".
#include "utilities/merge/ui/MergeProgram.h"

int main(int argc, char* argv[]) {
    return MergeProgramMain(argc, argv, FennickWindow(),
                            "merges duplicate payers of the payer library: every patient's primary and\n"
                            "secondary payer and every provider-id row of a duplicate is pointed at the payer\n"
                            "that replaces it.");
}
