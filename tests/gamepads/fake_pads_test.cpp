// The fake pads as another program sees them, started with the helper's
// environment: what end-to-end tests of the game rely on.

#include "fake_pads.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Env hands the entries to the probe alone, not to this process, and the single quotes keep a path
// with spaces whole. A probe that fails has its status added to the text, so that a comparison
// with the expected output fails and shows it.
std::string probe(const FakePads& pads, int n)
{
    std::string command = "env";
    for (const std::string& entry : pads.environment())
        command += " '" + entry + "'";
    command += " '" FAKE_PADS_PROBE "' " + std::to_string(n);
    FILE* out = popen(command.c_str(), "r");
    if (out == nullptr)
        return "cannot start the probe";
    std::string text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, out))
        text += buffer;
    int status = pclose(out);
    return status == 0 ? text : text + "probe status " + std::to_string(status);
}

TEST(FakePadsElsewhere, AnotherProgramReadsTheStateOfAPadAsANewReader)
{
    FakePads pads;
    EXPECT_EQ(probe(pads, 0), "absent\n");
    pads.plug(0, 3, 2);
    pads.axis(0, 1, -32767);
    pads.button(0, 1, true);
    // The shim queues buttons before axes, so the records come in that order, with the values set
    // before the probe opened the pad.
    EXPECT_EQ(probe(pads, 0), "Fake pad 0: axes 3 buttons 2\n"
                              "init button 0 0\n"
                              "init button 1 1\n"
                              "init axis 0 0\n"
                              "init axis 1 -32767\n"
                              "init axis 2 0\n");
    pads.unplug(0);
    EXPECT_EQ(probe(pads, 0), "absent\n");
    EXPECT_EQ(probe(pads, 1), "absent\n");
}

} // namespace
