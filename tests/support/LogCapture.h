#pragma once

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace moxiban::testing {

// Collects engine log lines while it lives (the previous sink is restored after).
class LogCapture {
public:
    LogCapture()
        : previous_(engine::setLogSink([this](const std::string& line) { lines_.push_back(line); })) {}
    ~LogCapture() { engine::setLogSink(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    // Whether some line contains the text.
    bool contains(const std::string& text) const {
        for (const std::string& line : lines_) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

private:
    std::vector<std::string> lines_;
    engine::LogSink previous_;
};

}  // namespace moxiban::testing
