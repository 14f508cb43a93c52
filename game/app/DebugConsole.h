#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Console;
}

namespace gameUtils {

// The testers' console of development builds (compiled only where the build has its development aids,
// opened only outside production): the engine's TCP console on 127.0.0.1 with the game's
// eleven commands (win or lose the level, unlock levels and roadblocks, add lives and boosters, clear
// the data, show the memory, change the language). A command runs on the game thread inside a frame
// and answers one line. Arguments are read strictly (a whole decimal number, or one of the nine
// language codes); anything else is answered with the command's usage line.
class DebugConsole {
public:
    static constexpr int kDefaultPort = 5678;
    // The longest answer; a longer one is cut.
    static constexpr size_t kMessageLimit = 16 * 1024;

    // What a command takes after its name.
    enum class Argument { none, number, language };

    struct Command;

    // One console line read for a command.
    struct Parsed {
        // Null when no command has the name.
        const Command* command = nullptr;
        // False when the argument does not fit the command: the usage line answers.
        bool valid = false;
        // The number given (outside the long long range it stands at the nearer end).
        std::optional<long long> number;
        // The language code given ("" for none).
        std::string text;
    };

    struct Command {
        const char* name;
        const char* help;
        Argument argument;
        // Runs on the game thread; answers the reply line.
        std::string (*run)(const Parsed& parsed);
    };

    static const std::array<Command, 11>& commands();
    static Parsed parse(const std::string& name, const std::string& args);
    // "Usage: name" and the arguments its help names, e.g. "Usage: win [stars | ]".
    static std::string usageOf(const Command& command);
    // Formats into a buffer of kMessageLimit bytes.
    static std::string formatMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // Formats the text and sends it with a line end.
    static void sendMessage(int socket, const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Listens on 127.0.0.1 at the port (0: any free one); a port in use is logged and leaves the console
    // closed.
    explicit DebugConsole(int port = kDefaultPort);
    ~DebugConsole();
    DebugConsole(const DebugConsole&) = delete;
    DebugConsole& operator=(const DebugConsole&) = delete;

    bool isListening() const;
    // The port bound, or 0.
    int getPort() const;

private:
    std::unique_ptr<engine::Console> console_;
};

}  // namespace gameUtils
