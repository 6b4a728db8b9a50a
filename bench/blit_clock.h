// The file that the preloaded blit_clock library fills: how many copies to
// the screen the program has made, and when each began.
#ifndef BENCH_BLIT_CLOCK_H
#define BENCH_BLIT_CLOCK_H

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace blit_clock {

inline constexpr std::uint64_t capacity = 1 << 20;

struct Log {
    std::atomic<std::uint64_t> count;
    std::int64_t stamps[capacity]; // steady_clock, nanoseconds
};
static_assert(std::atomic<std::uint64_t>::is_always_lock_free);

// The log file named by an environment variable, as the preloaded library
// maps it; nullptr when the variable is not set or the file cannot be mapped.
inline Log* map_log(const char* variable)
{
    const char* path = std::getenv(variable);
    if (!path)
        return nullptr;
    const int fd = open(path, O_RDWR);
    if (fd < 0)
        return nullptr;
    void* p = mmap(nullptr, sizeof(Log), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    return p == MAP_FAILED ? nullptr : static_cast<Log*>(p);
}

// Appends a moment (steady_clock, nanoseconds) to the log, while it has room.
inline void record(Log* log, std::int64_t ns)
{
    if (!log)
        return;
    const std::uint64_t n = log->count.load(std::memory_order_relaxed);
    if (n < capacity) {
        log->stamps[n] = ns;
        log->count.store(n + 1, std::memory_order_release);
    }
}

// The log file, made and mapped by the benchmark.
class Mapped {
public:
    explicit Mapped(const std::string& path) : path_(path)
    {
        const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || ftruncate(fd, sizeof(Log)) != 0)
            return;
        void* p = mmap(nullptr, sizeof(Log), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        close(fd);
        if (p != MAP_FAILED)
            log_ = static_cast<Log*>(p);
    }
    ~Mapped()
    {
        if (log_)
            munmap(log_, sizeof(Log));
    }
    bool ok() const { return log_ != nullptr; }
    std::uint64_t count() const { return log_->count.load(std::memory_order_acquire); }
    std::int64_t at(std::uint64_t i) const { return log_->stamps[i]; }

private:
    std::string path_;
    Log* log_ = nullptr;
};

} // namespace blit_clock

#endif
