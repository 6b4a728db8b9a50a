// Gamepads for tests, with no hardware: FakePads plugs in, pulls out and
// moves the pads that the preloaded shim (fake_pads_shim.cpp) shows as
// /dev/input/js0, js1... to the program it is preloaded into.
//
// In this process (unit tests): call FakePads::preload_into_self(argv) at the
// top of main; it runs the program again with the shim preloaded. Then make a
// FakePads; while it lives, the library's joystick driver sees its pads.
//
// In another program (end-to-end tests): make a FakePads and start the
// program with environment() added to its environment (LD_PRELOAD, the
// directory the shim reads, and ASAN_OPTIONS with verify_asan_link_order=0,
// which a sanitized program needs to accept a preloaded library). Pads can
// be plugged before the start or while it runs.
//
// Axis values are the kernel's, -32767 to 32767; the library reads them as
// -128 to 128. Every change is sent as one js_event record, and a new reader
// of a pad gets the current state as JS_EVENT_INIT records first.
#ifndef TESTS_GAMEPADS_FAKE_PADS_H
#define TESTS_GAMEPADS_FAKE_PADS_H

#include <string>
#include <vector>

class FakePads {
public:
    static constexpr int max_pads = 32;

    // A fresh directory for the pads (under $TMPDIR or /tmp), none plugged
    // in. Also points this process's shim at it.
    FakePads();
    // Pulls every pad out and removes the directory.
    ~FakePads();
    FakePads(const FakePads&) = delete;
    FakePads& operator=(const FakePads&) = delete;

    // /dev/input/js<n> appears, centred and with no button down. Plugging a
    // pad that is in already pulls it out first.
    void plug(int n, int axes = 2, int buttons = 2);
    // /dev/input/js<n> goes away; its readers read end of file.
    void unplug(int n);
    bool plugged(int n) const;
    void axis(int n, int a, short value);
    void button(int n, int b, bool down);

    const std::string& directory() const { return dir_; }
    // "NAME=value" entries for a program that is to see these pads.
    std::vector<std::string> environment() const;
    // The shim, for LD_PRELOAD.
    static std::string shim();
    // Runs this program again (same arguments) with the shim preloaded,
    // unless it is preloaded already. Returns only when it is.
    static void preload_into_self(char** argv);

private:
    struct Pad {
        int fifo = -1;  // held open for writing while plugged in
        std::vector<short> axes;
        std::vector<bool> buttons;
    };
    void store(int n, unsigned char type, int number, short value);
    void write_state(int n, int fd) const;
    std::string file(int n, const char* suffix) const;

    std::string dir_;
    Pad pads_[max_pads];
};

#endif
