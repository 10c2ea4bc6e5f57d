// Data-parallel loops of the solver (file text, results): the range is cut into
// contiguous slices run on a small process-wide pool, so whatever a slice
// produces can be put back together in order and the outcome never depends on
// the number of threads.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <thread>

namespace orv::solver {

// Threads a loop may use, the calling one included (1 to 8).
int ParallelWidth();
// Sets that width (1 = everything on the calling thread; 0 = the machine's).
void SetParallelWidth(int width);

// Number of slices ParallelSlices cuts `count` items into when each slice
// should hold at least `minPerSlice` of them.
size_t SliceCount(size_t count, size_t minPerSlice);

// Calls body(slice, begin, end) for each of `slices` equal slices of [0, count)
// and returns when all are done. Nested calls and calls while another thread
// runs a loop stay on the calling thread, slice by slice. An exception of a
// slice is rethrown here.
void ParallelSlices(size_t count, size_t slices,
                    const std::function<void(size_t slice, size_t begin, size_t end)>& body);

// body(begin, end) over slices of at least `perSlice` items of [0, count),
// in parallel when there are enough of them.
template <class Body>
void ParallelFor(size_t count, size_t perSlice, Body body) {
    ParallelSlices(count, SliceCount(count, perSlice),
                   [&body](size_t, size_t begin, size_t end) { body(begin, end); });
}

// Runs a and b, at the same time when a thread is free.
void ParallelInvoke(const std::function<void()>& a, const std::function<void()>& b);

// Runs a task on a thread of its own while the caller goes on (right away on
// the caller's thread when no thread can be started). Wait, or the end of the
// object, joins it; Wait rethrows what the task threw.
class BackgroundTask {
public:
    explicit BackgroundTask(std::function<void()> task);
    ~BackgroundTask();
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;
    void Wait();

private:
    void Run() noexcept;
    std::function<void()> m_task;
    std::thread m_thread;
    std::exception_ptr m_error;
};

} // namespace orv::solver
