#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "batch_chunk.h"

namespace corrcompare_cli {

// Worker threads that run the chunks handed to them, in the order given,
// each on whichever thread is free.  The caller waits for each chunk in the
// order it wants the results.
class ChunkPool {
public:
    ChunkPool(unsigned threads, BatchSettings settings);
    ~ChunkPool();  // cancels what is left and joins the threads
    ChunkPool(const ChunkPool&) = delete;
    ChunkPool& operator=(const ChunkPool&) = delete;

    void submit(Chunk* chunk);
    // Blocks until the chunk, submitted before, has run.
    void waitFor(const Chunk* chunk);
    // Lets the running chunks stop at their next line and drops the others.
    void cancel();

private:
    void work();

    BatchSettings m_settings;
    std::mutex m_mutex;
    std::condition_variable m_workAvailable;
    std::condition_variable m_chunkDone;
    std::deque<Chunk*> m_queue;
    std::vector<const Chunk*> m_running;
    std::atomic<bool> m_cancelled{false};
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

}  // namespace corrcompare_cli
