/*
 * Serves a line-based command console on a loopback TCP port. A reader thread polls the listener,
 * the clients and a wake-up pipe, cuts the received bytes into lines and posts each to the
 * main-thread queue, where runLine looks up the command and calls it with the client's socket.
 * Commands and connections live in a shared block that queued work keeps alive, so a line run
 * after a stop finds no connection and does nothing. Stopping wakes and joins the reader before it
 * closes any descriptor.
 */
#include "engine/platform/Console.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"

namespace engine {

// State that queued lines may still reach after a stop or after the console is gone. Client
// sockets are closed only on the game thread, so a queued line never writes to a socket number
// that was closed and reused meanwhile.
struct Console::Shared {
    // Guards the members below: the reader thread adds clients while queued work looks them up and
    // removes them.
    std::mutex mutex;
    std::map<std::string, Command> commands;
    // Ids only count up, whereas the system reuses socket numbers, so a stale id cannot reach a
    // newer client.
    std::map<std::uint64_t, int> clients;  // connection id -> socket
    std::uint64_t nextConnection = 1;

    int socketOf(std::uint64_t connection) {
        std::lock_guard<std::mutex> lock(mutex);
        auto found = clients.find(connection);
        return found == clients.end() ? -1 : found->second;
    }

    void close(std::uint64_t connection) {
        std::lock_guard<std::mutex> lock(mutex);
        auto found = clients.find(connection);
        if (found == clients.end()) return;
        ::close(found->second);
        clients.erase(found);
    }
};

namespace {

constexpr size_t kMaxLine = 16 * 1024;

// Text of blanks alone gives "". For " help\r" the first kept index is 1 and the last is 4, so 4
// characters are copied.
std::string trim(const std::string& text) {
    const char* blanks = " \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

Console::Console() : shared_(std::make_shared<Shared>()) {
    // The queue is made first so that at exit it outlives a console held in a static.
    MainThreadQueue::getInstance();
    // The command is stored inside the shared block, so a strong pointer here would be a cycle
    // that keeps the block alive forever.
    std::weak_ptr<Shared> weak = shared_;
    addCommand({"help", "Lists the commands", [weak](int fd, const std::string&) {
                    auto shared = weak.lock();
                    if (!shared) return;
                    std::string text = "Available commands:\n";
                    {
                        // Held only while the text is built, so the send happens outside the lock.
                        // Taking it here relies on runLine having released the same mutex before
                        // the callback.
                        std::lock_guard<std::mutex> lock(shared->mutex);
                        for (const auto& [name, command] : shared->commands) {
                            text += "  " + name + " - " + command.help + "\n";
                        }
                    }
                    sendToConsole(fd, text);
                }});
}

Console::~Console() {
    stop();
}

bool Console::listenOnTCP(int port) {
    if (isListening()) {
        log("Console: already listening on port %d", getPort());
        return false;
    }
    if (port < 0 || port > 65535) {
        log("Console: %d is not a port", port);
        return false;
    }
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        log("Console: no socket: %s", std::strerror(errno));
        return false;
    }
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    socklen_t length = sizeof(address);
    // Port 0 lets the system pick a free port; getsockname then writes the real one into the
    // address, which is where port_ comes from.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(fd, 8) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        log("Console: cannot listen on 127.0.0.1:%d: %s", port, std::strerror(errno));
        ::close(fd);
        return false;
    }
    // The reader waits in poll without a timeout, so a byte in this pipe is how stop gets it to
    // return.
    if (::pipe2(wakeFds_, O_CLOEXEC) != 0) {
        log("Console: no wake-up pipe: %s", std::strerror(errno));
        ::close(fd);
        return false;
    }
    listenFd_ = fd;
    port_ = ntohs(address.sin_port);
    reader_ = std::thread(&Console::readLoop, this, listenFd_, wakeFds_[0]);
    log("Console: listening on 127.0.0.1:%d", getPort());
    return true;
}

void Console::stop() {
    // Without a running reader there is nothing to undo, so a repeated stop, or the destructor
    // after one, returns here.
    if (!reader_.joinable()) return;
    char wake = 'x';
    while (::write(wakeFds_[1], &wake, 1) < 0 && errno == EINTR) {
    }
    // The reader polls these descriptors until it ends, so they may be closed only after the join.
    reader_.join();
    ::close(wakeFds_[0]);
    ::close(wakeFds_[1]);
    ::close(listenFd_);
    wakeFds_[0] = wakeFds_[1] = listenFd_ = -1;
    port_ = 0;
    std::lock_guard<std::mutex> lock(shared_->mutex);
    for (const auto& [connection, fd] : shared_->clients)
        ::close(fd);
    // Lines still queued now get -1 from socketOf and are dropped.
    shared_->clients.clear();
}

void Console::addCommand(const Command& command) {
    if (command.name.empty() || command.name.find_first_of(" \t\r\n") != std::string::npos ||
        !command.callback) {
        log("Console: command '%s' needs a one-word name and a callback", command.name.c_str());
        return;
    }
    std::lock_guard<std::mutex> lock(shared_->mutex);
    // An existing command of the same name is replaced, "help" included.
    shared_->commands[command.name] = command;
}

void Console::delCommand(const std::string& name) {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->commands.erase(name);
}

bool Console::sendToConsole(int fd, const std::string& text) {
    size_t sent = 0;
    while (sent < text.size()) {
        // MSG_NOSIGNAL turns a vanished peer into an error instead of a SIGPIPE that would end the
        // process. MSG_DONTWAIT makes a full send buffer fail rather than stall the caller; part
        // of the text may have gone out by then.
        ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EINTR) continue;
            log("Console: reply to socket %d lost: %s", fd, std::strerror(errno));
            return false;
        }
        sent += static_cast<size_t>(n);
    }
    return true;
}

void Console::readLoop(int listenFd, int wakeFd) {
    struct Client {
        std::uint64_t connection;
        int fd;
        std::string pending;
    };
    std::vector<Client> clients;
    MainThreadQueue& queue = MainThreadQueue::getInstance();

    for (;;) {
        // Rebuilt on each pass: index 0 is the pipe, 1 the listener, and client i sits at i + 2.
        std::vector<pollfd> watched{{wakeFd, POLLIN, 0}, {listenFd, POLLIN, 0}};
        for (const auto& client : clients)
            watched.push_back({client.fd, POLLIN, 0});
        if (::poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR) continue;
            log("Console: poll failed: %s", std::strerror(errno));
            return;
        }
        if (watched[0].revents) return;

        // Clients first: the indices in `watched` match `clients` only before an accept adds one.
        std::vector<Client> open;
        for (size_t i = 0; i < clients.size(); ++i) {
            Client& client = clients[i];
            bool closed = false;
            // Any event counts, not just POLLIN: a hang-up or socket error also has to reach recv,
            // which reports it as 0 or -1.
            if (watched[i + 2].revents) {
                char buffer[4096];
                ssize_t n = ::recv(client.fd, buffer, sizeof(buffer), 0);
                if (n > 0) {
                    client.pending.append(buffer, static_cast<size_t>(n));
                    // One read may hold several lines or part of one: "help\nec" posts "help" and
                    // keeps "ec" for the next read. A trailing '\r' stays in the line until
                    // splitLine trims it.
                    for (size_t end; (end = client.pending.find('\n')) != std::string::npos;) {
                        std::string line = client.pending.substr(0, end);
                        client.pending.erase(0, end + 1);
                        queue.post([shared = shared_, connection = client.connection, line] {
                            runLine(shared, connection, line);
                        });
                    }
                    // Measured after the complete lines are taken out, so only an unfinished
                    // remainder above 16,384 bytes drops the client.
                    if (client.pending.size() > kMaxLine) {
                        log("Console: a line longer than %zu bytes; the client is dropped", kMaxLine);
                        closed = true;
                    }
                } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
                    closed = true;
                }
            }
            if (closed) {
                // After the lines already queued for it.
                queue.post([shared = shared_, connection = client.connection] { shared->close(connection); });
            } else {
                open.push_back(std::move(client));
            }
        }
        clients = std::move(open);

        if (watched[1].revents & POLLIN) {
            int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) {
                // The id is registered before the socket is first polled, so a line from this
                // client always has an entry to look up.
                std::lock_guard<std::mutex> lock(shared_->mutex);
                std::uint64_t connection = shared_->nextConnection++;
                shared_->clients[connection] = fd;
                clients.push_back({connection, fd, ""});
            } else if (errno != EINTR && errno != EAGAIN) {
                log("Console: accept failed: %s", std::strerror(errno));
            }
        }
    }
}

// Splits at the first blank after trimming: " echo  a b\r" gives "echo" and "a b", with blanks
// inside the arguments kept. A blank line gives an empty name, which runLine ignores.
std::pair<std::string, std::string> Console::splitLine(const std::string& line) {
    std::string text = trim(line);
    size_t split = text.find_first_of(" \t");
    if (split == std::string::npos) return {text, ""};
    return {text.substr(0, split), trim(text.substr(split))};
}

void Console::runLine(const std::shared_ptr<Shared>& shared, std::uint64_t connection,
                      const std::string& line) {
    // Looked up when the line runs, not when it was posted, since the connection may have closed
    // in between.
    int fd = shared->socketOf(connection);
    if (fd < 0) return;
    const auto [name, args] = splitLine(line);
    if (name.empty()) return;
    Callback callback;
    {
        // The callback is copied under the lock and called after it is released. The mutex is not
        // recursive, so a command could not otherwise add or delete commands, and the copy keeps
        // running even if its own entry is erased.
        std::lock_guard<std::mutex> lock(shared->mutex);
        auto found = shared->commands.find(name);
        if (found != shared->commands.end()) callback = found->second.callback;
    }
    if (!callback) {
        sendToConsole(fd, "Unknown command '" + name + "'. Type 'help' for the list.\n");
        return;
    }
    callback(fd, args);
}

}  // namespace engine
