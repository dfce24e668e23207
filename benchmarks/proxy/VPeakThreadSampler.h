#pragma once

#include "proxy/VProxyProcessorPool.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

/** The process's thread count, from /proc; 0 where it cannot be read. */
inline int vprocessThreadCount()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Threads:", 0) == 0)
            return std::stoi(line.substr(8));
    return 0;
}

/** Samples the process's threads and the proxy pool's workers every 2 ms from its construction to Vstop (or its
    destruction), keeping the peaks. */
class VPeakThreadSampler
{
public:
    VPeakThreadSampler()
        : threadsBefore(vprocessThreadCount()), peakThreads(threadsBefore), sampler([this] {
              auto& pool = VProxyProcessorPool::VgetInstance();
              while (sampling.load())
              {
                  peakThreads.store(std::max(peakThreads.load(), vprocessThreadCount()));
                  peakWorkers.store(std::max(peakWorkers.load(), pool.VgetWorkerCount()));
                  std::this_thread::sleep_for(std::chrono::milliseconds(2));
              }
          })
    {
    }
    ~VPeakThreadSampler() { Vstop(); }

    void Vstop()
    {
        sampling.store(false);
        if (sampler.joinable())
            sampler.join();
    }

    const int threadsBefore;
    std::atomic<int> peakThreads;
    std::atomic<int> peakWorkers { 0 };

private:
    std::atomic<bool> sampling { true };
    std::thread sampler;
};
