// The far end of a pseudo-terminal for tests: a Hayes modem that answers AT commands and, once
// "connected", a bulletin board that plays a dialogue the test writes, with lrzsz for its file
// transfers. It acts only when the near end waits on the FakeClock, so every run is the same.
#pragma once

#include "platform/comm/CommClock.h"
#include "platform/shell/ChildProcess.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace qv::comm::test {

class FakeModem;

// Time that passes only when the line is idle: a wait with nothing to read moves it on by the
// whole slice at once, after the far end had its turn and the real processes had a short real
// moment to deliver what is on its way (so a slow machine does not make a wait run out early).
class FakeClock : public CommClock {
public:
    std::chrono::milliseconds now() override { return now_; }
    void wait(int descriptor, std::chrono::milliseconds slice) override;
    void transferEnded() override;
    // Told whether the near end waits on its line (else it waits for its transfer program).
    std::function<void(bool nearEndWaitsOnLine)> onIdle;

private:
    friend class FakeModem;
    FakeModem* farEnd_ = nullptr;
    std::chrono::milliseconds now_{0};
};

enum class FakeTransfer { None, ReceiveZmodem, ReceiveXmodem, SendZmodem, SendXmodem, DropLine };

struct BoardStep {
    std::string expect;   // text the near end sends that starts this step; "" right after the last
    std::string say;      // written back first
    // Then run: at once when an expect text started the step (Z-modem's sender begins with
    // "rz\r"), else when the near end next waits, as its own transfer program does.
    FakeTransfer transfer = FakeTransfer::None;
    std::string fileName{};                        // the file a send step offers
    std::string fileBytes{};
};

class FakeModem {
public:
    // dialResult: the modem's answer to ATDT ("CONNECT 28800", "BUSY", ...); empty: none at all.
    explicit FakeModem(std::vector<BoardStep> board = {}, std::string dialResult = "CONNECT 28800");
    ~FakeModem();
    FakeModem(const FakeModem&) = delete;
    FakeModem& operator=(const FakeModem&) = delete;

    const std::filesystem::path& port() const { return port_; }
    // Lets the far end act whenever the near end waits on the clock.
    void attach(FakeClock& clock);
    void step(bool nearEndWaitsOnLine);
    // The near end's transfer program has ended: the far program of that transfer is finished.
    void nearTransferEnded();
    // After a step, waits in real time (bounded) for what is on its way: the far end's words to
    // reach the near end's line, or the near end's words or transfer program to reach the far
    // end. True when something arrived that the next step must see before time moves on.
    bool settle(int nearEnd);

    struct File {
        std::string name;
        std::string bytes;
    };
    const std::vector<std::string>& dialled() const { return dialled_; }
    // Everything the near end sent outside transfers.
    const std::string& heard() const { return heard_; }
    const std::vector<File>& received() const { return received_; }
    // Transfers the far end ran, and with which exit status.
    const std::vector<int>& transferResults() const { return transferResults_; }
    bool connected() const { return connected_; }
    bool hungUpByNearEnd() const { return hungUpByNearEnd_; }
    std::size_t stepsDone() const { return next_; }

private:
    void stepOnce(bool nearEndWaitsOnLine);
    void hear(const std::string& text);
    void command(const std::string& line);
    void runBoard();
    void startTransfer(const BoardStep& step);
    // One pass joining the transfer program to the line; false once the program closed it.
    bool shuttle(int waitMilliseconds);
    // After the near end's program ended: passes the far program's words to the line and keeps
    // the near end's; false once the far program closed its end.
    bool drainFarProgram(std::string& nearEndSaid);
    // Gives the far program the last words the ended near program may have lost and waits for it.
    void finishAfterNearProgram();
    void finishTransfer();
    void say(const std::string& text);
    void drop();

    int master_ = -1;
    int socket_ = -1;   // the running transfer program's end, -1 when none runs
    ChildProcess child_;
    std::string heldBack_;        // what the near end said to the board while a far program ended
    FakeTransfer transferKind_ = FakeTransfer::None;
    std::filesystem::path transferFolder_;
    int slave_ = -1;
    std::filesystem::path port_;
    std::filesystem::path work_;
    std::vector<BoardStep> board_;
    std::string dialResult_;
    std::size_t next_ = 0;
    bool connected_ = false;
    bool escaped_ = false;
    bool armed_ = false;
    bool resume_ = false;
    bool nearProgramEnded_ = false;   // the near end's program of the last transfer has ended
    bool hungUpByNearEnd_ = false;
    bool wrote_ = false;    // the last step wrote to the line
    bool active_ = true;    // the last step heard or wrote something
    std::string commandLine_;
    std::string boardInput_;
    std::string heard_;
    std::vector<std::string> dialled_;
    std::vector<File> received_;
    std::vector<int> transferResults_;
};

}  // namespace qv::comm::test
