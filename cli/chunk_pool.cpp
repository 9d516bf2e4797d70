#include "chunk_pool.h"

#include <algorithm>

#include "stats/numeric_environment.h"

namespace corrcompare_cli {

ChunkPool::ChunkPool(unsigned threads, BatchSettings settings) : m_settings(settings) {
    for (unsigned i = 0; i < threads; ++i) m_threads.emplace_back([this] { work(); });
}

ChunkPool::~ChunkPool() {
    cancel();
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_workAvailable.notify_all();
    for (std::thread& thread : m_threads) thread.join();
}

void ChunkPool::submit(Chunk* chunk) {
    {
        const std::lock_guard lock(m_mutex);
        m_queue.push_back(chunk);
    }
    m_workAvailable.notify_one();
}

void ChunkPool::waitFor(const Chunk* chunk) {
    std::unique_lock lock(m_mutex);
    m_chunkDone.wait(lock, [&] {
        return std::find(m_queue.begin(), m_queue.end(), chunk) == m_queue.end() &&
               std::find(m_running.begin(), m_running.end(), chunk) == m_running.end();
    });
}

void ChunkPool::cancel() {
    m_cancelled.store(true);
    {
        const std::lock_guard lock(m_mutex);
        m_queue.clear();
    }
    m_chunkDone.notify_all();
}

void ChunkPool::work() {
    // Each thread has its own floating-point control word.
    cc::InitNumericEnvironment();
    std::unique_lock lock(m_mutex);
    while (true) {
        m_workAvailable.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_queue.empty()) return;
        Chunk* chunk = m_queue.front();
        m_queue.pop_front();
        m_running.push_back(chunk);
        lock.unlock();
        runChunk(*chunk, m_settings, m_cancelled);
        lock.lock();
        m_running.erase(std::find(m_running.begin(), m_running.end(), chunk));
        m_chunkDone.notify_all();
    }
}

}  // namespace corrcompare_cli
