#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/events/WeakOwner.h"
#include "platform/runtime/WorkLane.h"

namespace pelloria::platform {

// The one place that owns threads: a few workers, started with the first job, that take jobs in
// the order they were started, the spare lane's only when no job of the first lane waits. Everything but the work itself stays on the thread that calls
// the pool (the main thread): a worker hands a finished job back instead of freeing it, so what
// the work captured is freed there too. Destroying the pool lets running jobs finish, drops the
// ones not begun and joins the workers.
class WorkerPool {
 public:
  class Job {
   public:
    // What the work threw, once done; null when it returned.
    std::exception_ptr error() const { return _error; }

   private:
    friend class WorkerPool;
    Job(std::function<void()> work, WeakOwner owner) : _work(std::move(work)), _owner(std::move(owner)) {}

    std::function<void()> _work;
    WeakOwner _owner;  // a job whose owner is gone before it begins is not run
    std::exception_ptr _error;
    bool _done = false;  // guarded by the pool's mutex
  };

  explicit WorkerPool(unsigned workers = defaultWorkers());
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  std::shared_ptr<Job> start(std::function<void()> work, WeakOwner owner = {}, WorkLane lane = WorkLane::First);
  bool isDone(const Job& job) const;
  void waitFor(const Job& job) const;
  // How many jobs have finished so far; waitForFinishAfter returns once the count has moved past
  // `count`, or after `timeout`.
  std::uint64_t finishedCount() const;
  void waitForFinishAfter(std::uint64_t count, std::chrono::microseconds timeout) const;

  static unsigned defaultWorkers();

 private:
  void workLoop();
  void releaseFinished() const;

  unsigned _workerCount;
  mutable std::mutex _mutex;
  std::condition_variable _wake;              // a job came, or the pool stops
  mutable std::condition_variable _finished;  // a job is done
  std::deque<std::shared_ptr<Job>> _queue;  // the first lane's
  std::deque<std::shared_ptr<Job>> _spare;
  mutable std::vector<std::shared_ptr<Job>> _finishedJobs;  // the workers' references, let go here
  std::uint64_t _finishedCount = 0;
  std::vector<std::thread> _workers;
  bool _stopping = false;
};

}  // namespace pelloria::platform
