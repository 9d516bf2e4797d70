#include "session.h"

#include "error_box_text.h"
#include "estimates_record.h"
#include "json_record.h"
#include "stats/exceptions.h"
#include "stats/math_functions.h"

namespace corrcompare_cli {

Session::Session(std::FILE* out, char decimalSeparator, OutputFormat format)
    : m_out(out), m_decimalSeparator(decimalSeparator), m_format(format),
      m_view([this](const std::string& line) {
          if (m_format != OutputFormat::Json) writeLine(line);
      }) {}

void Session::writeLine(const std::string& line) const {
    std::fwrite(line.data(), 1, line.size(), m_out);
    std::fputc('\n', m_out);
}

void Session::reportError(const std::string& text) const {
    std::fflush(m_out);
    std::fprintf(stderr, "%s\n", text.c_str());
}

bool Session::compute(const std::array<std::string, 4>& entries, bool rhoZero, const std::string& errorPrefix) {
    // A declined math error is reported and the computation goes on with its fallback.
    cc::setMathErrorReporter(
        [this, &errorPrefix](const cc::MathError& error) { reportError(errorPrefix + cc::mathErrorText(error)); });
    m_view.setEntries(entries, rhoZero);
    cc::ComputeFigures figures;
    bool succeeded = true;
    try {
        cc::RunCompute(m_state, m_view, m_decimalSeparator, &figures);
        if (m_format == OutputFormat::Json)
            writeLine(successRecord(m_state.RunCount, figures, m_view, m_estimates, m_decimalSeparator));
        if (m_format == OutputFormat::Report)
            for (const std::string& line : reportLines(figures, m_estimates, m_decimalSeparator)) writeLine(line);
    } catch (const cc::Exception& e) {
        const std::string text = errorBoxText(e.message());
        if (m_format == OutputFormat::Json) writeLine(failureRecord(m_state.RunCount, text));
        reportError(errorPrefix + text);
        succeeded = false;
    }
    cc::resetMathErrorReporter();
    return succeeded;
}

}  // namespace corrcompare_cli
