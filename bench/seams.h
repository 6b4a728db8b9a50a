// Link seams of the benchmark programs. The executable defines the library's
// blit, masked_stretch_blit and rest, and the C allocator, itself, so every
// call the game makes goes through here first: a benchmark can watch each
// picture the game copies to the screen, record the drawing calls of a pass
// and issue them again, skip the game's waits, and count heap allocations.
#ifndef BENCH_SEAMS_H
#define BENCH_SEAMS_H

#include <allegro.h>
#include <cstddef>
#include <cstdint>

namespace seams {

// Called after every blit whose destination is `screen`, that is once per
// pass of any of the game's loops. Null means no one is watching.
using BlitHook = void (*)(void* user);
void watch_screen_blits(BlitHook hook, void* user);

// While skipping, rest() returns at once instead of waiting.
void skip_rests(bool skip);

// The library's own blit, reached past the seam.
void real_blit(BITMAP* src, BITMAP* dst, int sx, int sy, int dx, int dy, int w, int h);

// Heap allocations (malloc, calloc, realloc, the aligned forms, and so
// operator new) made by the process so far.
std::uint64_t allocations();

// Records the library calls that draw into one back buffer (draw_sprite,
// masked_stretch_blit, clear_bitmap: the inline ones are caught through a
// copy of the buffer's method table) and its copies to `screen`, with their
// arguments, so that they can be issued again with nothing around them.
class Recorder {
public:
    explicit Recorder(BITMAP* buffer);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    void recording(bool on) { on_ = on; }
    std::size_t size() const { return n_; }
    void forget() { n_ = 0; }
    // Issues the recorded calls again, in order, straight to the library.
    void replay() const;

    struct Call {
        enum Kind { DRAW_SPRITE, MASKED_STRETCH_BLIT, BLIT, CLEAR } kind;
        BITMAP* src;
        BITMAP* dst;
        int a[8];
    };
    void add(const Call& c);

private:
    BITMAP* buffer_;
    const GFX_VTABLE* library_;
    GFX_VTABLE table_;
    bool on_ = false;
    std::size_t n_ = 0;
    Call calls_[32];
};

} // namespace seams

#endif
