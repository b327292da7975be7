// Times the start-up of two programs, from process start to a shown and idle
// window, and reads their peak memory. Usage:
//   startup_bench RUNS PROGRAM_A PROGRAM_B
// Both programs print "idle" and exit when their window is shown and idle.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

struct Sample {
    double ms = 0;
    long peakKiB = 0;
};

static bool runOnce(const char *program, Sample &out)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return false;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        execl(program, program, static_cast<char *>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    std::string seen;
    char buffer[256];
    ssize_t got;
    while (seen.find("idle") == std::string::npos && (got = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        seen.append(buffer, size_t(got));
    const auto idle = std::chrono::steady_clock::now();
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    out.ms = std::chrono::duration<double, std::milli>(idle - start).count();
    out.peakKiB = usage.ru_maxrss;
    return seen.find("idle") != std::string::npos;
}

static double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

static double least(const std::vector<double> &values)
{
    return *std::min_element(values.begin(), values.end());
}

static double most(const std::vector<double> &values)
{
    return *std::max_element(values.begin(), values.end());
}

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM_A PROGRAM_B\n", argv[0]);
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    std::vector<double> ms[2], kib[2];
    Sample sample;
    for (int i = 0; i < runs + 1; ++i) {
        for (int p = 0; p < 2; ++p) {  // alternate, so both see the same machine
            if (!runOnce(argv[2 + p], sample)) {
                std::fprintf(stderr, "%s did not report an idle window\n", argv[2 + p]);
                return 1;
            }
            if (i > 0) {  // the first round only warms the file cache
                ms[p].push_back(sample.ms);
                kib[p].push_back(double(sample.peakKiB));
            }
        }
    }
    // min / median / max of each, then the ratio of the medians.
    for (int p = 0; p < 2; ++p)
        std::printf("%-28s start-up %6.1f / %6.1f / %6.1f ms   peak memory %6.0f / %6.0f / %6.0f KiB (%d runs)\n",
                    std::strrchr(argv[2 + p], '/') ? std::strrchr(argv[2 + p], '/') + 1 : argv[2 + p],
                    least(ms[p]), median(ms[p]), most(ms[p]), least(kib[p]), median(kib[p]), most(kib[p]), runs);
    std::printf("ratio A/B: start-up %.3f   peak memory %.3f\n", median(ms[0]) / median(ms[1]),
                median(kib[0]) / median(kib[1]));
    return 0;
}
