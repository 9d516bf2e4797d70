#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "compare/compute.h"

namespace cc::testing_support {

inline const char* fieldName(EntryField field) {
    static constexpr std::array names{"Edit1", "Edit2", "Edit3", "Edit4"};
    return names[static_cast<std::size_t>(field)];
}

inline const char* fieldName(OutputField field) {
    static constexpr std::array names{"Edit5", "Edit6", "Edit7", "Edit8"};
    return names[static_cast<std::size_t>(field)];
}

// A window-free view that holds what the two windows would show and records
// every operation the action calls, in order.
class RecordingView : public ComputeView {
public:
    // r1, n1, r2, n2 as the user typed them (Edit1..Edit4).
    void setEntries(std::string r1, std::string n1, std::string r2, std::string n2) {
        entries = {std::move(r1), std::move(n1), std::move(r2), std::move(n2)};
    }

    std::string EntryText(EntryField entry) override {
        events.push_back(std::string("EntryText ") + fieldName(entry));
        return entries[static_cast<std::size_t>(entry)];
    }
    bool RhoZeroChecked() override {
        events.emplace_back("RhoZeroChecked");
        return checked;
    }
    void SetOutput(OutputField field, const std::string& text) override {
        events.push_back(std::string("SetOutput ") + fieldName(field) + " " + text);
        outputs[static_cast<std::size_t>(field)] = text;
    }
    void ReturnToEntry() override { events.emplace_back("ReturnToEntry"); }
    void AddLogLine(const std::string& line) override {
        events.push_back("AddLogLine " + line);
        log.push_back(line);
    }
    void SetStatusText(const std::string& text) override {
        events.push_back("SetStatusText " + text);
        status = text;
    }
    void ShowResults() override { events.emplace_back("ShowResults"); }

    std::string output(OutputField field) const { return outputs[static_cast<std::size_t>(field)]; }

    std::array<std::string, 4> entries;
    bool checked = false;
    std::array<std::string, 4> outputs{"old5", "old6", "old7", "old8"};  // Edit5..Edit8
    std::vector<std::string> log;
    std::string status = "old status";
    std::vector<std::string> events;
};

}  // namespace cc::testing_support
