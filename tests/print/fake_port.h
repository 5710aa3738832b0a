// A printer port that answers what the test scripts, for the failure policy and the bytes.
#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "print/printer_port.h"

namespace zelo::test {

struct FakePort {
    // Results of the next calls of each step; an empty queue answers 0.
    std::deque<int> openResults, writeResults, closeResults;
    // Bytes a failing write still takes.
    std::size_t takenOnFault = 0;
    bool readyAnswer = true;
    bool presentAnswer = true;
    // Called at every write, before its bytes are taken: a look at the program meanwhile.
    std::function<void()> onWrite;

    std::string received;
    std::string lastPort;
    int opens = 0, writes = 0, closes = 0;
    bool channelOpen = false;

    static void Repeat(std::deque<int>& queue, int result, int times) { queue.insert(queue.end(), times, result); }
};

inline FakePort fakePort;

inline int NextResult(std::deque<int>& queue) {
    if (queue.empty()) return 0;
    const int r = queue.front();
    queue.pop_front();
    return r;
}

inline void InstallFakePort() {
    fakePort = FakePort{};
    PortDriver() = PrinterPortDriver{
        [](const std::string& port, int& channel) {
            ++fakePort.opens;
            fakePort.lastPort = port;
            const int r = NextResult(fakePort.openResults);
            if (r == 0) {
                fakePort.channelOpen = true;
                channel = 7;
            }
            return r;
        },
        [](int, std::string_view bytes, std::size_t& taken) {
            ++fakePort.writes;
            if (fakePort.onWrite) fakePort.onWrite();
            const int r = NextResult(fakePort.writeResults);
            taken = r == 0 ? bytes.size() : std::min(fakePort.takenOnFault, bytes.size());
            fakePort.received += bytes.substr(0, taken);
            return r;
        },
        [](int) {
            ++fakePort.closes;
            const int r = NextResult(fakePort.closeResults);
            if (r != 24) fakePort.channelOpen = false;
            return r;
        },
        [](const std::string& port) {
            fakePort.lastPort = port;
            return fakePort.readyAnswer;
        },
        [](const std::string& port) {
            fakePort.lastPort = port;
            return fakePort.presentAnswer;
        },
    };
}

inline void RemoveFakePort() { PortDriver() = SystemPortDriver(); }

}  // namespace zelo::test
