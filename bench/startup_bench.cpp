// Launches start-up probes in turn and prints, for each, the median time to
// its first exposed window and the median peak memory at that moment:
//   startup_bench RUNS PROGRAM...
// Each line: program name, median ms, median peak kB, runs.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

namespace {

long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

struct Sample {
    double ms = 0;
    long kb = 0;
};

// Runs the probe once; false when it reported nothing or failed.
bool runOnce(const std::string& program, Sample& sample) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    setenv("STARTUP_PROBE_T0_NS", std::to_string(monotonicNs()).c_str(), 1);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    std::string output;
    char buffer[256];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    if (spawned != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    long long ns = 0;
    long kb = 0;
    if (std::sscanf(output.c_str(), "startup_ns %lld peak_kb %ld", &ns, &kb) != 2) return false;
    sample = {static_cast<double>(ns) / 1e6, kb};
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

template <typename T>
T median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM...\n", argv[0]);
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    const std::vector<std::string> programs(argv + 2, argv + argc);
    std::vector<std::vector<double>> times(programs.size());
    std::vector<std::vector<long>> memory(programs.size());
    // One warm-up each, then the programs alternate so that drift hits all alike.
    for (int run = -1; run < runs; ++run) {
        for (std::size_t i = 0; i < programs.size(); ++i) {
            Sample sample;
            if (!runOnce(programs[i], sample)) {
                std::fprintf(stderr, "%s: no start-up report\n", programs[i].c_str());
                return 1;
            }
            if (run < 0) continue;
            times[i].push_back(sample.ms);
            memory[i].push_back(sample.kb);
        }
    }
    for (std::size_t i = 0; i < programs.size(); ++i) {
        const std::string name = programs[i].substr(programs[i].find_last_of('/') + 1);
        std::printf("%s %.2f %ld %d\n", name.c_str(), median(times[i]), median(memory[i]), runs);
    }
    return 0;
}
