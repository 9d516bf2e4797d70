#pragma once

#include <string>

#include "session.h"

namespace corrcompare_cli {

// Runs every line of the batch at path ("-" for standard input) as a Compute
// of the session; a failed line is reported and the batch goes on.  False
// when any line failed; IoError when the batch cannot be opened or read.
bool runBatch(const std::string& path, Session& session, bool rhoZero);

}  // namespace corrcompare_cli
