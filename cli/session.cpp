#include "session.h"

#include <cerrno>

#include "error_box_text.h"
#include "compute_records.h"
#include "stats/exceptions.h"
#include "stats/math_functions.h"
#include "stats/numerr.h"
#include "visible_text.h"

namespace corrcompare_cli {

Session::Session(std::FILE* out, char decimalSeparator, OutputFormat format)
    : m_out(out), m_decimalSeparator(decimalSeparator), m_format(format),
      m_view([this](const std::string& line) {
          if (writesLogLines(m_format)) writeLine(line);
      }) {}

void Session::writeLine(const std::string& line) {
    // The line and its end in one write, so that a terminal never shows a
    // line without its end while standard error has its say.
    m_lineBuffer.assign(line).push_back('\n');
    if (std::fwrite(m_lineBuffer.data(), 1, m_lineBuffer.size(), m_out) != m_lineBuffer.size() && m_writeErrno == 0)
        m_writeErrno = errno;
}

void Session::reportError(const std::string& text) const {
    std::fflush(m_out);
    const std::string visible = visibleText(text) + '\n';
    std::fwrite(visible.data(), 1, visible.size(), stderr);
}

bool Session::compute(const std::array<std::string, 4>& entries, bool rhoZero, const std::string& errorPrefix) {
    // A declined math error is reported and the computation goes on with its fallback.
    cc::setMathErrorReporter(
        [this, &errorPrefix](const cc::MathError& error) { reportError(errorPrefix + cc::mathErrorText(error)); });
    // A statistical routine's failure ends the process once this box returns:
    // the record and the message are the last of the run.
    cc::setNumErrBox([this, &errorPrefix](const std::string& message) {
        writeFailureRecord(m_format, m_state.RunCount, message, [this](const std::string& line) { writeLine(line); });
        reportError(errorPrefix + cc::kNumErrCaption + ": " + message);
    });
    m_view.setEntries(entries, rhoZero);
    cc::ComputeFigures figures;
    bool succeeded = true;
    try {
        cc::RunCompute(m_state, m_view, m_decimalSeparator, &figures);
        writeSuccessRecords(m_format, m_state.RunCount, figures, m_view, m_estimates, m_decimalSeparator,
                            [this](const std::string& line) { writeLine(line); });
    } catch (const cc::Exception& e) {
        const std::string text = errorBoxText(e.message());
        writeFailureRecord(m_format, m_state.RunCount, text, [this](const std::string& line) { writeLine(line); });
        reportError(errorPrefix + text);
        succeeded = false;
    }
    cc::resetNumErrBox();
    cc::resetMathErrorReporter();
    return succeeded;
}

}  // namespace corrcompare_cli
