#pragma once

#include <string>

#include "batch_chunk.h"

namespace corrcompare_cli {

struct BatchOutcome {
    bool allSucceeded = true;
    bool routineFailed = false;  // the run ended there: exit status 1
    int writeErrno = 0;          // of the first write to standard output that failed
};

// Runs every line of the batch at path ("-" for standard input) as a Compute
// of one session; a failed line is reported on standard error and the batch
// goes on.  The Computes run on `jobs` threads (the calling one alone for
// 1), a chunk of lines at a time, while the lines are numbered and headed in
// order and written in order, so the output is the same for any number of
// jobs.  A statistical routine's failure ends the run once every line before
// it is written.  IoError when the batch cannot be opened or read (after
// writing what was read).
BatchOutcome runBatch(const std::string& path, const BatchSettings& settings, unsigned jobs);

}  // namespace corrcompare_cli
