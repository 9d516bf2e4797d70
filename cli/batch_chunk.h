#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "compare/compute.h"
#include "estimates_options.h"
#include "options.h"

namespace corrcompare_cli {

// How every Compute of a batch runs.
struct BatchSettings {
    bool rhoZero = false;  // for lines that do not set the switch
    OutputFormat format = OutputFormat::Text;
    char decimalSeparator = '.';
    EstimatesOptions estimates;  // for JSON records and reports
};

// A line of a batch that is not skipped: a Compute, numbered and headed by
// the session state it starts from, or a line the batch cannot take.
struct BatchItem {
    enum class Kind { Compute, Malformed, TooLong };
    Kind kind = Kind::Compute;
    long lineNumber = 0;
    std::array<std::string, 4> entries;  // R1 N1 R2 N2, as written
    bool rhoZero = false;
    cc::ComputeState state;  // before this Compute
};

// What a run of consecutive batch lines gives, in order: the bytes for
// standard output, and the messages for standard error, each with the
// place in that output where it falls.
struct ChunkResult {
    struct Message {
        std::size_t outputOffset = 0;
        std::string text;  // without its line end
    };
    std::string output;
    std::vector<Message> messages;
    bool allSucceeded = true;
    // A statistical routine failed: its message is the last, and the run
    // ends once everything up to it is written.
    bool routineFailed = false;
};

// Consecutive lines of a batch and, once run, their result.  Chunks are
// reused, so that the memory a batch takes does not grow with its length.
struct Chunk {
    std::vector<BatchItem> items;  // the first `count` are in use
    std::size_t count = 0;
    ChunkResult result;
};

// Runs the chunk's lines in the calling thread, each Compute from the state
// its item carries, so chunks may run in any order and on any thread.  Stops
// early when `cancelled` becomes true.
void runChunk(Chunk& chunk, const BatchSettings& settings, const std::atomic<bool>& cancelled);

}  // namespace corrcompare_cli
