// Link seams of the benchmark programs. The executable defines the library's
// blit and rest and the C allocator itself, so every call the game makes goes
// through here first: a benchmark can watch each picture the game copies to
// the screen, skip the game's waits, and count heap allocations.
#ifndef BENCH_SEAMS_H
#define BENCH_SEAMS_H

#include <allegro.h>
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

} // namespace seams

#endif
