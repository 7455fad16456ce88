/*
 * Forks workers that pull job ids from one shared pipe and send each result back through a pipe of
 * their own. The parent fills the queue before forking, then polls the result pipes until each has
 * ended, reaps the workers and adds an error row for every id left without an answer. A job sees
 * the parent's memory as it was at the fork, and only the row it returns gets back.
 */
#include "levels/WorkerPool.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <stdexcept>

namespace hoopfall::levels {

using nlohmann::json;

std::vector<json> WorkerPool::Run(const std::vector<int>& order, int workers, const Job& job,
                                  const Progress& progress) {
    // Eight workers for three ids become three; an empty order still forks one, which finds the
    // queue ended and exits.
    workers = std::max(1, std::min<int>(workers, static_cast<int>(order.size())));
    int queue[2];
    if (pipe(queue) != 0) throw std::runtime_error("no pipe for the work queue");
    for (int id : order)
        if (write(queue[1], &id, sizeof id) != static_cast<ssize_t>(sizeof id))
            throw std::runtime_error("the work queue is full");
    // Closed before the forks so that no worker inherits a write end; otherwise a read on the
    // drained queue would block instead of returning 0.
    close(queue[1]);
    std::vector<int> readers;
    std::vector<pid_t> pids;
    for (int w = 0; w < workers; ++w) {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("no pipe for a worker");
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            for (int fd : readers) close(fd);
            FILE* out = fdopen(fds[1], "w");
            const pid_t self = getpid();
            int id = 0;
            while (read(queue[0], &id, sizeof id) == static_cast<ssize_t>(sizeof id)) {
                json row;
                try {
                    row = job(id);
                } catch (const std::exception& e) {
                    row = {{"error", e.what()}};
                }
                // A process the job forked that came back out of it is not a worker: were it
                // to carry on it would take jobs and answer for the one its parent still runs.
                if (getpid() != self) _exit(1);
                // Set after the job, so error rows carry it too and an "id" from the job itself is
                // overwritten.
                row["id"] = id;
                // Without an indent, dump gives a single line and escapes newlines inside strings,
                // so a raw newline can only mark the end of a row.
                std::fprintf(out, "%s\n", row.dump().c_str());
                std::fflush(out);
            }
            std::fclose(out);
            _exit(0);
        }
        // While the parent held this write end, it would not see the pipe end when the worker
        // exits, and the loop below would not finish.
        close(fds[1]);
        readers.push_back(fds[0]);
        pids.push_back(pid);
    }
    close(queue[0]);

    std::vector<json> rows;
    std::vector<std::string> pending(readers.size());
    size_t open = readers.size();
    while (open > 0) {
        std::vector<pollfd> fds;
        for (int fd : readers)
            if (fd >= 0) fds.push_back({fd, POLLIN, 0});
        poll(fds.data(), fds.size(), -1);
        for (const pollfd& p : fds) {
            if (!(p.revents & (POLLIN | POLLHUP))) continue;
            const size_t w = static_cast<size_t>(std::find(readers.begin(), readers.end(), p.fd) -
                                                 readers.begin());
            char buffer[65536];
            const ssize_t n = read(p.fd, buffer, sizeof buffer);
            if (n <= 0) {
                close(p.fd);
                readers[w] = -1;
                --open;
                continue;
            }
            // A read may stop in the middle of a row or hold several, so each worker's leftover
            // text waits here for the rest of its line.
            pending[w].append(buffer, static_cast<size_t>(n));
            size_t line;
            while ((line = pending[w].find('\n')) != std::string::npos) {
                json row = json::parse(pending[w].substr(0, line), nullptr, false);
                pending[w].erase(0, line + 1);
                if (row.is_discarded()) continue;
                rows.push_back(row);
                if (progress) progress(rows.back(), rows.size());
            }
        }
    }
    // Waiting comes after the pipes are drained: a worker blocked on a full pipe could not exit.
    for (pid_t pid : pids) waitpid(pid, nullptr, 0);
    // A worker that died took the job it was on along: that job is reported, not lost.
    std::set<int> answered;
    for (const json& row : rows)
        if (row.contains("id") && row["id"].is_number_integer())
            answered.insert(row["id"].get<int>());
    // The insert succeeds only for an id not yet answered: with order 4, 7, 9 and rows for 4 and
    // 9, only 7 gets an error row.
    for (int id : order)
        if (answered.insert(id).second) {
            rows.push_back({{"id", id}, {"error", "its worker died"}});
            if (progress) progress(rows.back(), rows.size());
        }
    return rows;
}

}  // namespace hoopfall::levels
