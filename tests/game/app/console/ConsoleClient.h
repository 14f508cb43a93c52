#pragma once

#include <functional>
#include <string>

namespace moxiban::testing {

// A tester's terminal on the debug console: a real TCP connection to 127.0.0.1. Answers come once the
// game has run a frame, so reading steps frames (never sleeping) until the text arrives, up to a bound.
class ConsoleClient {
public:
    // Steps one frame of the game.
    using Frame = std::function<void()>;

    ConsoleClient(int port, Frame frame);
    ~ConsoleClient();
    ConsoleClient(const ConsoleClient&) = delete;
    ConsoleClient& operator=(const ConsoleClient&) = delete;

    bool isConnected() const { return connected_; }
    void send(const std::string& text);
    // Sends the line and answers the first line that comes back, without its line end ("" when nothing
    // came within the bound).
    std::string ask(const std::string& line);
    // Steps frames until the text received holds `lines` line ends; answers all of it.
    std::string readLines(int lines);

    // Whether anything listens on the loopback port.
    static bool canConnect(int port);
    // A port nothing listens on at the moment.
    static int freePort();

private:
    int socket_ = -1;
    bool connected_ = false;
    Frame frame_;
    std::string received_;
};

}  // namespace moxiban::testing
