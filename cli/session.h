#pragma once

#include <array>
#include <cstdio>
#include <string>

#include "cli_view.h"
#include "compare/compute.h"
#include "estimates_options.h"
#include "options.h"

namespace corrcompare_cli {

// Successive Computes of one session, as in the windows: RunCount and
// HeaderState carry over from one to the next.  Text output is the result
// log as the results window would hold it; JSON output is one object per
// Compute.  Failures go to standard error as the error box would show them.
class Session {
public:
    Session(std::FILE* out, char decimalSeparator, OutputFormat format);
    Session(const Session&) = delete;  // the view's sink refers to this session
    Session& operator=(const Session&) = delete;

    // Runs one Compute; false when it failed.  errorPrefix goes before every
    // text written to standard error ("line 3: " in a batch).
    bool compute(const std::array<std::string, 4>& entries, bool rhoZero, const std::string& errorPrefix);

    // The settings of the estimates in JSON records and reports.
    void setEstimates(const EstimatesOptions& estimates) { m_estimates = estimates; }

    // Writes a text to standard error after what the output holds so far,
    // so that both read in order when they go to the same place; control
    // characters are shown visibly.
    void reportError(const std::string& text) const;

    // errno of the first write to the output that failed, or 0.
    int writeErrno() const { return m_writeErrno; }

private:
    void writeLine(const std::string& line);

    std::FILE* m_out = nullptr;
    char m_decimalSeparator = '.';
    OutputFormat m_format = OutputFormat::Text;
    EstimatesOptions m_estimates;
    cc::ComputeState m_state;
    CliView m_view;
    std::string m_lineBuffer;
    int m_writeErrno = 0;
};

}  // namespace corrcompare_cli
