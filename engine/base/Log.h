#pragma once

#include <functional>
#include <string>

namespace engine {

// printf-style log line to the platform log (stderr here). A sink can be installed to capture lines.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

using LogSink = std::function<void(const std::string& line)>;

// Replaces the sink; an empty sink restores the default (stderr). Answers the previous sink.
LogSink setLogSink(LogSink sink);

}  // namespace engine
