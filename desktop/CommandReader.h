#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace moxiban::desktop {

// One command the player types at the prompt.
struct Command {
    // Its first word; for the row a predicate picks (the chains), how the help shows it.
    std::string name;
    // As the help shows them: "[SECONDS]", "NAME".
    std::string arguments;
    std::string help;
    // Runs it with the line's words (the first is the command's).
    std::function<void(const std::vector<std::string>& words, const std::string& line)> run;
    // Whether a line whose first word is this is the command; none: the first word is `name`.
    std::function<bool(const std::string& first)> matches = nullptr;
};

// Reads a typed line and runs the command of its table that it names; the help lists the table.
// Words are matched without regard to case.
class CommandReader {
public:
    explicit CommandReader(std::vector<Command> commands) : commands_(std::move(commands)) {}

    // False when the line names no command (nothing ran); a blank line or a comment (a line that starts with
    // "#") runs nothing and is true.
    bool dispatch(const std::string& line) const;
    // One line per command: its name and arguments, then what it does.
    std::string help() const;

    // The words of a line, separated by spaces, tabs or commas, in lower case.
    static std::vector<std::string> words(const std::string& line);
    // The seconds of `wait [SECONDS]` (1 without a number): above 0 and at most `maximum`; nothing,
    // with the reason in `error`, for anything else.
    static std::optional<double> waitSeconds(const std::vector<std::string>& words, double maximum,
                                             std::string& error);

private:
    std::vector<Command> commands_;
};

}  // namespace moxiban::desktop
