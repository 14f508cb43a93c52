#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>

namespace engine {

// A text console for testers on a TCP port of 127.0.0.1 (never another interface). A client
// sends lines, "name arguments"; a thread reads them and posts each line to the MainThreadQueue,
// so the command runs on the game thread during the next frame and answers on the client's
// socket. The built-in "help" lists the commands. No prompt is sent.
class Console {
public:
    // Gets the client's socket and the text after the name, trimmed ("" when none).
    using Callback = std::function<void(int fd, const std::string& args)>;
    struct Command {
        std::string name;
        std::string help;
        Callback callback;
    };

    Console();
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Port 0 takes a free port (see getPort). False when already listening or the port is taken.
    bool listenOnTCP(int port);
    // Closes the port and every client; lines not yet run are dropped.
    void stop();
    bool isListening() const { return port_.load() != 0; }
    // The port bound, or 0 when not listening.
    int getPort() const { return port_.load(); }

    // A command of the same name is replaced.
    void addCommand(const Command& command);
    void delCommand(const std::string& name);

    // A line as the console reads it: the first word, and the rest trimmed ("" when none). An empty
    // name means a blank line.
    static std::pair<std::string, std::string> splitLine(const std::string& line);

    // Writes the text to a client. Never blocks the game thread: a client whose socket is full
    // loses the text (logged). False when nothing or only part could be sent.
    static bool sendToConsole(int fd, const std::string& text);

private:
    struct Shared;
    void readLoop(int listenFd, int wakeFd);
    // Runs on the game thread.
    static void runLine(const std::shared_ptr<Shared>& shared, std::uint64_t connection,
                        const std::string& line);

    std::shared_ptr<Shared> shared_;
    std::thread reader_;
    int listenFd_ = -1;
    int wakeFds_[2] = {-1, -1};
    std::atomic<int> port_{0};
};

}  // namespace engine
