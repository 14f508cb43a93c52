/*
 * Splits a typed line into lower-case words and runs the first row of the command table that
 * accepts the first word. The handler gets both the words and the untouched line, for arguments
 * where case matters. waitSeconds() is a helper for a handler to check its own argument.
 */
#include "desktop/CommandReader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>

namespace moxiban::desktop {

std::vector<std::string> CommandReader::words(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    for (char c : line) {
        // Runs of separators produce no empty words, which lets dispatch() read the first
        // character of the first word. The carriage return is dropped for lines with Windows
        // endings.
        if (c == ' ' || c == '\t' || c == ',' || c == '\r') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

std::optional<double> CommandReader::waitSeconds(const std::vector<std::string>& words, double maximum,
                                                 std::string& error) {
    if (words.size() > 2) {
        error = "wait takes at most one number of seconds";
        return std::nullopt;
    }
    if (words.size() < 2) return 1.0;
    const std::string& text = words[1];
    double seconds = 0.0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The number must use up the whole word, so "2x" is refused. Writing !(seconds > 0.0) also
    // refuses NaN, which a plain <= 0.0 would let through.
    if (ec != std::errc() || end != text.data() + text.size() || !(seconds > 0.0) || seconds > maximum) {
        std::ostringstream reason;
        reason << "wait: expected seconds above 0 and at most " << maximum << ", got '" << text << "'";
        error = reason.str();
        return std::nullopt;
    }
    return seconds;
}

bool CommandReader::dispatch(const std::string& line) const {
    const std::vector<std::string> parts = words(line);
    if (parts.empty() || parts.front().front() == '#') return true;
    for (const Command& command : commands_) {
        // A predicate replaces the name test entirely. Rows are tried in table order, so a broad
        // predicate placed early takes words from the rows after it.
        const bool named = command.matches ? command.matches(parts.front()) : parts.front() == command.name;
        if (!named) continue;
        command.run(parts, line);
        return true;
    }
    return false;
}

std::string CommandReader::help() const {
    size_t width = 0;
    for (const Command& command : commands_)
        width = std::max(width, command.name.size() + 1 + command.arguments.size());
    std::string text = "commands:\n";
    for (const Command& command : commands_) {
        std::string left = command.name + (command.arguments.empty() ? "" : " " + command.arguments);
        // "wait [SECONDS]" counts 4 + 1 + 9 = 14 characters; if that is the widest row, each left
        // column is padded to 16.
        left.resize(width + 2, ' ');
        text += "  " + left + command.help + "\n";
    }
    return text;
}

}  // namespace moxiban::desktop
