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
            std::lock_guard<std::mutex> l(m_);
            stop_.store(true);
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

    // False when another thread is running a loop.
    bool TryRun(size_t count, size_t slices, const Body& body) {
        std::unique_lock<std::mutex> run(runMutex_, std::try_to_lock);
        if (!run.owns_lock()) return false;
        EnsureWorkers(static_cast<int>(slices) - 1);
        bool sleeping;
        {
            std::lock_guard<std::mutex> l(m_);
            body_ = &body;
            count_ = count;
            slices_ = slices;
            next_.store(0);
            finished_.store(0);
            error_ = nullptr;
            generation_.store(generation_.load() + 1);
            sleeping = sleepers_ > 0;
        }
        if (sleeping) wake_.notify_all();
        Work(body, count, slices);
        // What is left is running on workers: a short wait.
        WaitFor([&] { return finished_.load() == slices && active_.load() == 0; });
        std::exception_ptr error;
        {
            std::lock_guard<std::mutex> l(m_);
            body_ = nullptr;  // no worker takes this loop from now on
            error = error_;
            error_ = nullptr;
        }
        // A worker that took it just before has found no slice left; it must be
        // gone before the next loop resets the slice counter.
        WaitFor([&] { return active_.load() == 0; });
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
            while (static_cast<int>(threads_.size()) < wanted)
                threads_.emplace_back([this] { WorkerLoop(); });
        } catch (...) {
            // Fewer threads: the caller takes the slices nobody else does.
        }
    }

    void Work(const Body& body, size_t count, size_t slices) {
        const bool outer = t_inLoop;
        t_inLoop = true;
        for (;;) {
            const size_t s = next_.fetch_add(1);
            if (s >= slices) break;
            try {
                body(s, SliceBegin(count, slices, s), SliceBegin(count, slices, s + 1));
            } catch (...) {
                std::lock_guard<std::mutex> l(m_);
                if (!error_) error_ = std::current_exception();
            }
            finished_.fetch_add(1);
        }
        t_inLoop = outer;
    }

    void WorkerLoop() {
        uint64_t seen = 0;
        for (;;) {
            const Body* body;
            size_t count, slices;
            {
                std::unique_lock<std::mutex> l(m_);
                ++sleepers_;
                wake_.wait(l, [&] { return stop_.load() || (body_ && generation_.load() != seen); });
                --sleepers_;
                if (stop_.load()) return;
                seen = generation_.load();
                body = body_;
                count = count_;
                slices = slices_;
                active_.fetch_add(1);
            }
            Work(*body, count, slices);
            active_.fetch_sub(1);
        }
    }

    std::mutex runMutex_;  // one loop at a time
    std::mutex m_;
    std::condition_variable wake_;
    std::vector<std::thread> threads_;
    const Body* body_ = nullptr;
    size_t count_ = 0, slices_ = 0;
    std::atomic<size_t> next_{0}, finished_{0};
    std::atomic<int> active_{0};
    std::atomic<uint64_t> generation_{0};
    std::atomic<bool> stop_{false};
    int sleepers_ = 0;
    std::exception_ptr error_;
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

BackgroundTask::BackgroundTask(std::function<void()> task) : task_(std::move(task)) {
    try {
        thread_ = std::thread([this] { Run(); });
    } catch (...) {
        Run();
    }
}

BackgroundTask::~BackgroundTask() {
    if (thread_.joinable()) thread_.join();
}

void BackgroundTask::Run() noexcept {
    try {
        task_();
    } catch (...) {
        error_ = std::current_exception();
    }
}

void BackgroundTask::Wait() {
    if (thread_.joinable()) thread_.join();
    if (error_) {
        std::exception_ptr e = error_;
        error_ = nullptr;
        std::rethrow_exception(e);
    }
}

} // namespace orv::solver
