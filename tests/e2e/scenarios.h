// Sessions played on the real program through the harness, each ending
// with the program's exit, for recording with --record: the committed
// sessions of tests/replays come from these (record_replays), and the
// check that a recording does not depend on the screen's depth plays one.
#ifndef TESTS_E2E_SCENARIOS_H
#define TESTS_E2E_SCENARIOS_H

#include "session.h"

#include <ostream>
#include <string>
#include <vector>

namespace e2e {

struct Scenario {
    const char* name;               // the recording's file name, without ".rec"
    std::vector<std::string> args;  // added to --record FILE --fps 200 --no-config
    void (*play)(Session& s);       // from the window's start to the program's exit
};

// Failures name the case, not its bytes.
inline void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

const std::vector<Scenario>& scenarios();

// The command line of a recording into `path`.
std::vector<std::string> recording_args(const Scenario& sc, const std::string& path);

// Runs `barcos --verify path` with no display; its status and output.
struct Verified {
    int status = -1;
    std::string output;
};
Verified verify(const std::string& path);

} // namespace e2e

#endif
