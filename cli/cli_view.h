#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>

#include "compare/compute.h"

namespace corrcompare_cli {

// The Compute action's view without windows: the entries and the switch
// come from the command line or a batch line, the log lines go to a sink as
// they are added, and the output fields are kept for the JSON record.
class CliView : public cc::ComputeView {
public:
    using LogSink = std::function<void(const std::string&)>;

    explicit CliView(LogSink sink) : m_sink(std::move(sink)) {}

    void setEntries(const std::array<std::string, 4>& entries, bool rhoZero) {
        m_entries = entries;
        m_rhoZero = rhoZero;
    }

    std::string EntryText(cc::EntryField entry) override { return m_entries[static_cast<std::size_t>(entry)]; }
    bool RhoZeroChecked() override { return m_rhoZero; }
    void SetOutput(cc::OutputField field, const std::string& text) override {
        m_outputs[static_cast<std::size_t>(field)] = text;
    }
    void ReturnToEntry() override {}
    void AddLogLine(const std::string& line) override {
        m_lastLine = line;
        m_sink(line);
    }
    void SetStatusText(const std::string&) override {}
    void ShowResults() override {}

    const std::string& output(cc::OutputField field) const { return m_outputs[static_cast<std::size_t>(field)]; }
    const std::string& lastLine() const { return m_lastLine; }

private:
    LogSink m_sink;
    std::array<std::string, 4> m_entries;  // Edit1..Edit4
    bool m_rhoZero = false;
    std::array<std::string, 4> m_outputs;  // Edit5..Edit8
    std::string m_lastLine;
};

}  // namespace corrcompare_cli
