/*
 * Queues jobs in two lanes under one mutex, runs them on worker threads and lets callers poll or
 * wait for the end. A job passes from start() through workLoop() to a list of finished jobs, which
 * the polling and waiting calls empty once they have dropped the lock.
 */
#include "platform/runtime/WorkerPool.h"

#include <algorithm>

namespace pelloria::platform {

unsigned WorkerPool::defaultWorkers() {
  // The count may be 0 when unknown, and 0 - 1 would wrap, so that gives 1 worker; 4 cores give 3,
  // 16 give 6.
  const unsigned cores = std::thread::hardware_concurrency();
  // The start-up keeps two workers on its long music decodes and one waiting on SDL's audio while
  // a page's bands inflate; two more take the bands.
  return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 6u);  // leave the main thread its core
}

WorkerPool::WorkerPool(unsigned workers) : _workerCount(std::max(workers, 1u)) {}

WorkerPool::~WorkerPool() {
  {
    const std::lock_guard lock(_mutex);
    // Set under the lock, so a worker between testing its condition and sleeping cannot miss the
    // wake-up.
    _stopping = true;
  }
  _wake.notify_all();
  for (std::thread& worker : _workers) worker.join();
}

std::shared_ptr<WorkerPool::Job> WorkerPool::start(std::function<void()> work, WeakOwner owner, WorkLane lane) {
  std::shared_ptr<Job> job(new Job(std::move(work), std::move(owner)));
  {
    const std::lock_guard lock(_mutex);
    (lane == WorkLane::First ? _queue : _spare).push_back(job);
    if (_workers.empty())
      for (unsigned i = 0; i < _workerCount; ++i) _workers.emplace_back([this] { workLoop(); });
  }
  _wake.notify_one();
  return job;
}

bool WorkerPool::isDone(const Job& job) const {
  bool done = false;
  {
    const std::lock_guard lock(_mutex);
    done = job._done;
  }
  releaseFinished();
  return done;
}

void WorkerPool::waitFor(const Job& job) const {
  {
    std::unique_lock lock(_mutex);
    _finished.wait(lock, [&] { return job._done; });
  }
  releaseFinished();
}

std::uint64_t WorkerPool::finishedCount() const {
  const std::lock_guard lock(_mutex);
  return _finishedCount;
}

void WorkerPool::waitForFinishAfter(std::uint64_t count, std::chrono::microseconds timeout) const {
  {
    std::unique_lock lock(_mutex);
    // A job that finished since the caller read the count ends the wait at once: with 3 passed and
    // 4 reached, nothing sleeps.
    _finished.wait_for(lock, timeout, [&] { return _finishedCount != count; });
  }
  releaseFinished();
}

void WorkerPool::releaseFinished() const {
  std::vector<std::shared_ptr<Job>> finished;
  {
    const std::lock_guard lock(_mutex);
    finished.swap(_finishedJobs);
  }
}  // freed here, outside the lock: a capture's destructor may start more work

void WorkerPool::workLoop() {
  for (;;) {
    std::shared_ptr<Job> job;
    {
      std::unique_lock lock(_mutex);
      _wake.wait(lock, [this] { return _stopping || !_queue.empty() || !_spare.empty(); });
      // Tested before the lanes, so jobs still waiting are dropped.
      if (_stopping) return;
      auto& lane = _queue.empty() ? _spare : _queue;
      job = std::move(lane.front());
      lane.pop_front();
    }
    try {
      if (!job->_owner.gone() && job->_work) job->_work();
    } catch (...) {
      // An exception leaving the thread's function would end the process.
      job->_error = std::current_exception();
    }
    {
      const std::lock_guard lock(_mutex);
      // Skipped and failed jobs are marked done too, or waitFor() would never return for them.
      job->_done = true;
      ++_finishedCount;
      _finishedJobs.push_back(std::move(job));
    }
    _finished.notify_all();
  }
}

}  // namespace pelloria::platform
