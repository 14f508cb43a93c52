/*
 * Talks to the debug console over a loopback socket from the same thread that drives the game's
 * frames. Sending is blocking, while reading alternates one frame with one non-blocking receive,
 * so the console can answer while the client waits. Text collects in one buffer until a read hands
 * it over.
 */
#include "ConsoleClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <thread>

namespace moxiban::testing {

namespace {

// Enough frames for the console's reader thread to pass a line on, even on a busy machine.
constexpr int kFrameBound = 200000;

sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    return address;
}

// Returns a connected descriptor that the caller must close, or -1 with nothing left open.
int connectTo(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    const sockaddr_in address = loopback(port);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

// A failed connection leaves the client usable: sends do nothing and reads return empty text at
// once.
ConsoleClient::ConsoleClient(int port, Frame frame) : frame_(std::move(frame)) {
    socket_ = connectTo(port);
    connected_ = socket_ >= 0;
}

ConsoleClient::~ConsoleClient() {
    if (socket_ >= 0) ::close(socket_);
}

void ConsoleClient::send(const std::string& text) {
    size_t sent = 0;
    while (connected_ && sent < text.size()) {
        // A send may take only part of the text: if 4 of 10 bytes go, the next starts at offset 4.
        // Without MSG_NOSIGNAL, a connection closed by the peer would end the process with
        // SIGPIPE.
        const ssize_t n = ::send(socket_, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

// Returns all that has arrived, which may be more than the lines asked for ("a\nb\n" in one
// receive answers a request for 1), or less if the connection closes or the frames run out.
std::string ConsoleClient::readLines(int lines) {
    auto complete = [&] { return std::count(received_.begin(), received_.end(), '\n') >= lines; };
    for (int frame = 0; connected_ && !complete() && frame < kFrameBound; ++frame) {
        frame_();
        char buffer[4096];
        // A blocking receive would stop the frames on this thread that the answer depends on.
        const ssize_t n = ::recv(socket_, buffer, sizeof(buffer), MSG_DONTWAIT);
        if (n > 0) {
            received_.append(buffer, static_cast<size_t>(n));
        } else if (n == 0) {
            break;
        } else {
            // Let the console's reader thread take its turn.
            std::this_thread::yield();
        }
    }
    std::string text;
    text.swap(received_);
    return text;
}

std::string ConsoleClient::ask(const std::string& line) {
    send(line + "\n");
    std::string answer = readLines(1);
    if (!answer.empty() && answer.back() == '\n') answer.pop_back();
    return answer;
}

bool ConsoleClient::canConnect(int port) {
    const int fd = connectTo(port);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

// Binding to port 0 makes the system pick a free port, which is read back; the socket is closed
// again so that the number can be bound. Returns 0 on failure.
int ConsoleClient::freePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof(address);
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

}  // namespace moxiban::testing
