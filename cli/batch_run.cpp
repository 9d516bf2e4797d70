#include "batch_run.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

#include "batch_input.h"
#include "chunk_pool.h"
#include "io_error.h"
#include "visible_text.h"

namespace corrcompare_cli {
namespace {

// Lines per chunk, and chunks in flight per thread: enough to keep every
// thread busy, few enough that the memory stays small and flat.
constexpr std::size_t kChunkLines = 1024;
constexpr std::size_t kChunksPerJob = 3;

// Reads the batch a chunk at a time, numbering and heading each Compute in
// order: the session state depends only on the order of the Computes and
// their switches, never on their outcome.
class ChunkReader {
public:
    ChunkReader(std::FILE* file, bool rhoZero) : m_reader(file), m_rhoZero(rhoZero) {}

    // Fills the chunk with the next lines that are not skipped; false at the end.
    bool fill(Chunk& chunk) {
        chunk.count = 0;
        while (chunk.count < kChunkLines && m_reader.next(m_text, m_tooLong)) {
            ++m_lineNumber;
            BatchLine line = parseBatchLine(m_text);
            if (!m_tooLong && line.kind == BatchLine::Kind::Skipped) continue;
            if (chunk.items.size() == chunk.count) chunk.items.emplace_back();
            BatchItem& item = chunk.items[chunk.count++];
            item.lineNumber = m_lineNumber;
            if (m_tooLong || line.kind == BatchLine::Kind::Malformed) {
                item.kind = m_tooLong ? BatchItem::Kind::TooLong : BatchItem::Kind::Malformed;
                continue;
            }
            item.kind = BatchItem::Kind::Compute;
            item.entries = std::move(line.entries);
            item.rhoZero = line.rhoZero.value_or(m_rhoZero);
            item.state = m_state;
            m_state = cc::NextComputeState(m_state, item.rhoZero);
        }
        return chunk.count > 0;
    }

    const LineReader& lineReader() const { return m_reader; }

private:
    LineReader m_reader;
    bool m_rhoZero = false;
    std::string m_text;
    bool m_tooLong = false;
    long m_lineNumber = 0;
    cc::ComputeState m_state;
};

// Writes chunk results in order: standard output as it comes, each message
// on standard error after the output before it has gone out.
class ResultWriter {
public:
    // False when the run must end here.
    bool write(const ChunkResult& result) {
        std::size_t written = 0;
        for (const ChunkResult::Message& message : result.messages) {
            writeOutput(result.output, written, message.outputOffset);
            std::fflush(stdout);
            const std::string text = visibleText(message.text) + '\n';
            std::fwrite(text.data(), 1, text.size(), stderr);
        }
        writeOutput(result.output, written, result.output.size());
        m_outcome.allSucceeded &= result.allSucceeded;
        m_outcome.routineFailed = result.routineFailed;
        return !result.routineFailed;
    }

    const BatchOutcome& outcome() const { return m_outcome; }

private:
    void writeOutput(const std::string& output, std::size_t& from, std::size_t to) {
        if (to > from && std::fwrite(output.data() + from, 1, to - from, stdout) != to - from && m_outcome.writeErrno == 0)
            m_outcome.writeErrno = errno;
        from = to;
    }

    BatchOutcome m_outcome;
};

void runInThisThread(ChunkReader& reader, ResultWriter& writer, const BatchSettings& settings) {
    const std::atomic<bool> notCancelled{false};
    Chunk chunk;
    while (reader.fill(chunk)) {
        runChunk(chunk, settings, notCancelled);
        if (!writer.write(chunk.result)) return;
    }
}

// Reads ahead while the pool runs the chunks read so far, and writes each
// chunk's result as soon as it and all before it are done.
void runOnThreads(ChunkReader& reader, ResultWriter& writer, const BatchSettings& settings, unsigned jobs) {
    std::vector<std::unique_ptr<Chunk>> spare;
    std::deque<std::unique_ptr<Chunk>> inFlight;
    ChunkPool pool(jobs, settings);
    auto writeOldest = [&] {
        std::unique_ptr<Chunk> oldest = std::move(inFlight.front());
        inFlight.pop_front();
        pool.waitFor(oldest.get());
        const bool goOn = writer.write(oldest->result);
        spare.push_back(std::move(oldest));
        return goOn;
    };
    while (true) {
        std::unique_ptr<Chunk> chunk;
        if (spare.empty()) {
            chunk = std::make_unique<Chunk>();
        } else {
            chunk = std::move(spare.back());
            spare.pop_back();
        }
        if (!reader.fill(*chunk)) break;
        pool.submit(chunk.get());
        inFlight.push_back(std::move(chunk));
        if (inFlight.size() >= jobs * kChunksPerJob && !writeOldest()) return;  // the pool cancels the rest
    }
    while (!inFlight.empty())
        if (!writeOldest()) return;
}

}  // namespace

BatchOutcome runBatch(const std::string& path, const BatchSettings& settings, unsigned jobs) {
    const bool standardInput = path == "-";
    std::FILE* file = standardInput ? stdin : std::fopen(path.c_str(), "r");
    if (file == nullptr) throw IoError("cannot open '" + path + "': " + std::strerror(errno));

    ChunkReader reader(file, settings.rhoZero);
    ResultWriter writer;
    if (jobs <= 1) runInThisThread(reader, writer, settings);
    else runOnThreads(reader, writer, settings, jobs);

    const int readErrno = reader.lineReader().failed() ? reader.lineReader().readErrno() : 0;
    if (!standardInput) std::fclose(file);
    if (readErrno != 0 && !writer.outcome().routineFailed)
        throw IoError("cannot read '" + path + "': " + std::strerror(readErrno));
    return writer.outcome();
}

}  // namespace corrcompare_cli
