#include "platform/solver/Parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace orv::solver {
namespace {

using Body = std::function<void(size_t, size_t, size_t)>;

constexpr int kMaxWidth = 8;
std::atomic<int> g_width{0};
thread_local bool t_inLoop = false;

// Asked once: the library reads a system file for it on every call.
int MachineWidth() {
    static const int width = [] {
        const unsigned h = std::thread::hardware_concurrency();
        return std::clamp(static_cast<int>(h == 0 ? 1 : h), 1, kMaxWidth);
    }();
    return width;
}

size_t SliceBegin(size_t count, size_t slices, size_t s) { return count * s / slices; }

void RunSerially(size_t count, size_t slices, const Body& body) {
    for (size_t s = 0; s < slices; ++s)
        body(s, SliceBegin(count, slices, s), SliceBegin(count, slices, s + 1));
}

void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

// Workers sleep between loops (spinning costs more than it saves on a shared
// machine). The caller takes slices too and then waits until every slice is
// done and every worker has left the loop, so no worker can still be on one
// loop when the next begins.
class Pool {
public:
    static Pool& Get() {
        static Pool pool;
        return pool;
    }

    ~Pool() {
        {
            std::lock_guard<std::mutex> l(m_mutex);
            m_stop.store(true);
        }
        m_wake.notify_all();
        for (std::thread& t : m_threads) t.join();
    }

    // False when another thread is running a loop.
    bool TryRun(size_t count, size_t slices, const Body& body) {
        std::unique_lock<std::mutex> run(m_runMutex, std::try_to_lock);
        if (!run.owns_lock()) return false;
        EnsureWorkers(static_cast<int>(slices) - 1);
        bool sleeping;
        {
            std::lock_guard<std::mutex> l(m_mutex);
            m_body = &body;
            m_count = count;
            m_slices = slices;
            m_next.store(0);
            m_finished.store(0);
            m_error = nullptr;
            m_generation.store(m_generation.load() + 1);
            sleeping = m_sleepers > 0;
        }
        if (sleeping) m_wake.notify_all();
        Work(body, count, slices);
        // What is left is running on workers: a short wait.
        WaitFor([&] { return m_finished.load() == slices && m_active.load() == 0; });
        std::exception_ptr error;
        {
            std::lock_guard<std::mutex> l(m_mutex);
            m_body = nullptr;  // no worker takes this loop from now on
            error = m_error;
            m_error = nullptr;
        }
        // A worker that took it just before has found no slice left; it must be
        // gone before the next loop resets the slice counter.
        WaitFor([&] { return m_active.load() == 0; });
        if (error) std::rethrow_exception(error);
        return true;
    }

private:
    template <class Done>
    static void WaitFor(Done done) {
        for (unsigned spins = 0; !done(); ++spins) {
            if (spins < 4096)
                CpuRelax();
            else
                std::this_thread::yield();
        }
    }

    void EnsureWorkers(int wanted) {
        wanted = std::min(wanted, kMaxWidth - 1);
        try {
            while (static_cast<int>(m_threads.size()) < wanted)
                m_threads.emplace_back([this] { WorkerLoop(); });
        } catch (...) {
            // Fewer threads: the caller takes the slices nobody else does.
        }
    }

    void Work(const Body& body, size_t count, size_t slices) {
        const bool outer = t_inLoop;
        t_inLoop = true;
        for (;;) {
            const size_t s = m_next.fetch_add(1);
            if (s >= slices) break;
            try {
                body(s, SliceBegin(count, slices, s), SliceBegin(count, slices, s + 1));
            } catch (...) {
                std::lock_guard<std::mutex> l(m_mutex);
                if (!m_error) m_error = std::current_exception();
            }
            m_finished.fetch_add(1);
        }
        t_inLoop = outer;
    }

    void WorkerLoop() {
        uint64_t seen = 0;
        for (;;) {
            const Body* body;
            size_t count, slices;
            {
                std::unique_lock<std::mutex> l(m_mutex);
                ++m_sleepers;
                m_wake.wait(l, [&] { return m_stop.load() || (m_body && m_generation.load() != seen); });
                --m_sleepers;
                if (m_stop.load()) return;
                seen = m_generation.load();
                body = m_body;
                count = m_count;
                slices = m_slices;
                m_active.fetch_add(1);
            }
            Work(*body, count, slices);
            m_active.fetch_sub(1);
        }
    }

    std::mutex m_runMutex;  // one loop at a time
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<std::thread> m_threads;
    const Body* m_body = nullptr;
    size_t m_count = 0, m_slices = 0;
    std::atomic<size_t> m_next{0}, m_finished{0};
    std::atomic<int> m_active{0};
    std::atomic<uint64_t> m_generation{0};
    std::atomic<bool> m_stop{false};
    int m_sleepers = 0;
    std::exception_ptr m_error;
};

} // namespace

int ParallelWidth() {
    const int w = g_width.load();
    return w > 0 ? w : MachineWidth();
}

void SetParallelWidth(int width) { g_width.store(std::clamp(width, 0, kMaxWidth)); }

size_t SliceCount(size_t count, size_t minPerSlice) {
    if (count == 0) return 0;
    const size_t most = count / std::max<size_t>(minPerSlice, 1);
    return std::clamp<size_t>(most, 1, static_cast<size_t>(ParallelWidth()));
}

void ParallelSlices(size_t count, size_t slices, const Body& body) {
    if (count == 0 || slices == 0) return;
    slices = std::min(slices, count);
    if (slices == 1 || t_inLoop || ParallelWidth() == 1 || !Pool::Get().TryRun(count, slices, body))
        RunSerially(count, slices, body);
}

void ParallelInvoke(const std::function<void()>& a, const std::function<void()>& b) {
    ParallelSlices(2, 2, [&](size_t slice, size_t, size_t) { slice == 0 ? a() : b(); });
}

BackgroundTask::BackgroundTask(std::function<void()> task) : m_task(std::move(task)) {
    try {
        m_thread = std::thread([this] { Run(); });
    } catch (...) {
        Run();
    }
}

BackgroundTask::~BackgroundTask() {
    if (m_thread.joinable()) m_thread.join();
}

void BackgroundTask::Run() noexcept {
    try {
        m_task();
    } catch (...) {
        m_error = std::current_exception();
    }
}

void BackgroundTask::Wait() {
    if (m_thread.joinable()) m_thread.join();
    if (m_error) {
        std::exception_ptr e = m_error;
        m_error = nullptr;
        std::rethrow_exception(e);
    }
}

} // namespace orv::solver
