#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace hoopfall::levels {

/// Shares jobs out to forked worker processes. The jobs wait in one pipe in the order given and
/// each worker takes the next as it comes free, so a worker that drew a long job does not hold
/// up the rest; each job's result comes back as one line of JSON.
class WorkerPool {
  public:
    using Job = std::function<nlohmann::json(int)>;
    /// Called in the parent as each result arrives, with the count so far.
    using Progress = std::function<void(const nlohmann::json&, size_t done)>;

    /// Runs `job` for every id of `order` in `workers` processes; the results in arrival order.
    /// A job that throws gives {"id", "error"}. A process a job forks never takes part in the
    /// pool, whichever way it leaves the job. A job whose worker died gives {"id", "error"} too.
    static std::vector<nlohmann::json> Run(const std::vector<int>& order, int workers,
                                           const Job& job, const Progress& progress);
};

}  // namespace hoopfall::levels
