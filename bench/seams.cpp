/*
 * Stands in front of the drawing library's blit, masked_stretch_blit and rest and of the C
 * allocator, so that a benchmark can watch, record, skip or count these calls. The global
 * functions at the end do their extra work and forward to the real ones, found with dlsym or
 * through glibc's own entry points. A Recorder also diverts two entries of its buffer's method
 * table, and replay() issues the stored calls straight to the library.
 */
#include "seams.h"

#include <atomic>
#include <cerrno>
#include <dlfcn.h>

namespace {

seams::BlitHook blit_hook = nullptr;
void* blit_user = nullptr;
bool rests_skipped = false;
std::atomic<std::uint64_t> allocs{0};
// Both are set while a Recorder lives; there is one slot, so Recorders must not overlap.
seams::Recorder* recorder = nullptr;
const GFX_VTABLE* recorded_library = nullptr;

using BlitFn = void (*)(BITMAP*, BITMAP*, int, int, int, int, int, int);
using StretchFn = void (*)(BITMAP*, BITMAP*, int, int, int, int, int, int, int, int);
using RestFn = void (*)(unsigned int);

template <typename Fn>
Fn library(const char* name)
{
    // RTLD_NEXT searches past this object; an ordinary lookup could return the wrapper of the same
    // name below, which would then call itself.
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

BlitFn library_blit()
{
    static const BlitFn fn = library<BlitFn>("blit");
    return fn;
}

StretchFn library_stretch()
{
    static const StretchFn fn = library<StretchFn>("masked_stretch_blit");
    return fn;
}

// Relaxed order is enough: threads need an exact total, not an ordering of other memory.
void count() { allocs.fetch_add(1, std::memory_order_relaxed); }

void recorded_draw_sprite(BITMAP* bmp, BITMAP* sprite, int x, int y)
{
    recorder->add({seams::Recorder::Call::DRAW_SPRITE, sprite, bmp, {x, y}});
    // Goes through the saved table, since the bitmap's own entry now leads back here.
    recorded_library->draw_sprite(bmp, sprite, x, y);
}

void recorded_clear(BITMAP* bmp, int colour)
{
    recorder->add({seams::Recorder::Call::CLEAR, nullptr, bmp, {colour}});
    recorded_library->clear_to_color(bmp, colour);
}

} // namespace

namespace seams {

void watch_screen_blits(BlitHook hook, void* user)
{
    blit_hook = hook;
    blit_user = user;
}

void skip_rests(bool skip) { rests_skipped = skip; }

void real_blit(BITMAP* src, BITMAP* dst, int sx, int sy, int dx, int dy, int w, int h)
{
    library_blit()(src, dst, sx, sy, dx, dy, w, h);
}

std::uint64_t allocations() { return allocs.load(std::memory_order_relaxed); }

Recorder::Recorder(BITMAP* buffer) : buffer_(buffer), library_(buffer->vtable), table_(*buffer->vtable)
{
    // Changes a copy of the table, so other bitmaps sharing the library's table are unaffected.
    table_.draw_sprite = recorded_draw_sprite;
    table_.clear_to_color = recorded_clear;
    buffer_->vtable = &table_;
    recorder = this;
    recorded_library = library_;
}

Recorder::~Recorder()
{
    // The buffer must outlive the Recorder, whose table_ it points to until this line.
    buffer_->vtable = const_cast<GFX_VTABLE*>(library_);
    recorder = nullptr;
}

void Recorder::add(const Call& c)
{
    // Once the array is full, further calls are still drawn but not kept.
    if (on_ && n_ < sizeof calls_ / sizeof calls_[0])
        calls_[n_++] = c;
}

void Recorder::replay() const
{
    for (std::size_t i = 0; i < n_; ++i) {
        const Call& c = calls_[i];
        const int* a = c.a;
        switch (c.kind) {
        // The table's draw_sprite takes the destination first, the blits below the source first.
        case Call::DRAW_SPRITE: library_->draw_sprite(c.dst, c.src, a[0], a[1]); break;
        case Call::MASKED_STRETCH_BLIT:
            library_stretch()(c.src, c.dst, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
            break;
        case Call::BLIT: library_blit()(c.src, c.dst, a[0], a[1], a[2], a[3], a[4], a[5]); break;
        case Call::CLEAR: library_->clear_to_color(c.dst, a[0]); break;
        }
    }
}

} // namespace seams

extern "C" {

void blit(BITMAP* src, BITMAP* dst, int sx, int sy, int dx, int dy, int w, int h)
{
    if (recorder && dst == screen)
        recorder->add({seams::Recorder::Call::BLIT, src, dst, {sx, sy, dx, dy, w, h}});
    library_blit()(src, dst, sx, sy, dx, dy, w, h);
    // The hook runs after the copy, so it finds the new picture already on the screen.
    if (blit_hook && dst == screen)
        blit_hook(blit_user);
}

void masked_stretch_blit(BITMAP* src, BITMAP* dst, int sx, int sy, int sw, int sh, int dx, int dy,
                         int dw, int dh)
{
    if (recorder)
        recorder->add({seams::Recorder::Call::MASKED_STRETCH_BLIT,
                       src, dst, {sx, sy, sw, sh, dx, dy, dw, dh}});
    library_stretch()(src, dst, sx, sy, sw, sh, dx, dy, dw, dh);
}

void rest(unsigned int ms)
{
    if (rests_skipped)
        return;
    static const RestFn fn = library<RestFn>("rest");
    fn(ms);
}

// glibc's own entry points, which the allocator below forwards to.
void* __libc_malloc(std::size_t);
// Used instead of dlsym, which may itself allocate and so re-enter these functions.
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t n)
{
    count();
    return __libc_malloc(n);
}

void* calloc(std::size_t k, std::size_t n)
{
    count();
    return __libc_calloc(k, n);
}

void* realloc(void* p, std::size_t n)
{
    count();
    return __libc_realloc(p, n);
}

void* memalign(std::size_t align, std::size_t n)
{
    count();
    return __libc_memalign(align, n);
}

// Counted once, inside memalign.
void* aligned_alloc(std::size_t align, std::size_t n) { return memalign(align, n); }

int posix_memalign(void** out, std::size_t align, std::size_t n)
{
    void* p = memalign(align, n);
    if (!p)
        return ENOMEM;
    *out = p;
    return 0;
}

// Frees are not counted, so the difference of two allocations() readings is the number of requests
// between them.
void free(void* p) { __libc_free(p); }

} // extern "C"
