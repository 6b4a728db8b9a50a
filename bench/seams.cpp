#include "seams.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <dlfcn.h>

namespace {

seams::BlitHook blit_hook = nullptr;
void* blit_user = nullptr;
bool rests_skipped = false;
std::atomic<std::uint64_t> allocs{0};

using BlitFn = void (*)(BITMAP*, BITMAP*, int, int, int, int, int, int);
using RestFn = void (*)(unsigned int);

BlitFn library_blit()
{
    static const BlitFn fn = reinterpret_cast<BlitFn>(dlsym(RTLD_NEXT, "blit"));
    return fn;
}

void count() { allocs.fetch_add(1, std::memory_order_relaxed); }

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

} // namespace seams

extern "C" {

void blit(BITMAP* src, BITMAP* dst, int sx, int sy, int dx, int dy, int w, int h)
{
    library_blit()(src, dst, sx, sy, dx, dy, w, h);
    if (blit_hook && dst == screen)
        blit_hook(blit_user);
}

void rest(unsigned int ms)
{
    if (rests_skipped)
        return;
    static const RestFn fn = reinterpret_cast<RestFn>(dlsym(RTLD_NEXT, "rest"));
    fn(ms);
}

// glibc's own entry points, which the allocator below forwards to.
void* __libc_malloc(std::size_t);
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

void* aligned_alloc(std::size_t align, std::size_t n) { return memalign(align, n); }

int posix_memalign(void** out, std::size_t align, std::size_t n)
{
    void* p = memalign(align, n);
    if (!p)
        return ENOMEM;
    *out = p;
    return 0;
}

void free(void* p) { __libc_free(p); }

} // extern "C"
