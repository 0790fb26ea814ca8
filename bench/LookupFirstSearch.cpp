// One first search of the code look-up in a fresh process, as BM_LookupFirstSearchInFreshProcess
// starts it: the billing database given opens and is read once, as the program's start reads it;
// a window with text is shown, as the main window is before any look-up opens (its text loads
// the system's fonts); then the dialog opens with its keyword and searches. Prints the milliseconds
// of the dialog's open and search (wall and the process's processor time: on a loaded host the
// first waits for a processor), what the start before it took, and the pages of memory the search
// touched first (each a fault the system serves, on a virtual machine dearly), as
// "search_ms=... cpu_ms=... matches=... start_ms=... faults=...".
#include "bench/BenchApplication.h"
#include "platform/db/Statement.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/db/RecordsetBase.h"
#include "quorvia/libraries/CodeLibAdv.h"
#include "quorvia/libraries/LibraryList.h"

#include <QCoreApplication>
#include <QLabel>

#include <sys/resource.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <exception>
#include <string>

namespace {

double processorMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s DATABASE KIND KEYWORD\n", argv[0]);
        return 2;
    }
    using Clock = std::chrono::steady_clock;
    const auto milliseconds = [](Clock::duration elapsed) {
        return std::chrono::duration<double, std::milli>(elapsed).count();
    };
    try {
        const Clock::time_point start = Clock::now();
        qv::bench::application("lookup_first_search");
        SetDatabasePathInMemory(argv[1]);
        Program().currentContract = "0";
        SharedDatabase().open(argv[1], SharedDatabaseOptions());
        qv::Statement patients = SharedDatabase().prepare("SELECT \"PatientID\" FROM \"Patient Table\" LIMIT 1");
        (void)patients.step();
        QLabel mainWindow(QStringLiteral("Quorvia"));
        mainWindow.resize(800, 600);
        mainWindow.show();
        QCoreApplication::processEvents();
        const Clock::time_point opened = Clock::now();
        const double processorAtOpen = processorMilliseconds();
        const long faultsAtOpen = minorFaults();

        CCodeLibAdv lookup(&mainWindow);
        lookup.SetField(argv[2]);
        lookup.SetKeyword(argv[3]);
        lookup.OnInitDialog();
        const int matches = lookup.List()->RowCount();
        const Clock::time_point searched = Clock::now();
        std::printf("search_ms=%.3f cpu_ms=%.3f matches=%d start_ms=%.3f faults=%ld\n", milliseconds(searched - opened),
                    processorMilliseconds() - processorAtOpen, matches, milliseconds(opened - start),
                    minorFaults() - faultsAtOpen);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
