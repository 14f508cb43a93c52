/*
 * Talks to a Console over real loopback sockets, as a client would, and checks what its commands
 * receive, where they run and what comes back. A line sent by a client goes onto the
 * MainThreadQueue, and its command runs when the test thread drains that queue. drainLines stands
 * in for the game's frames, while readUntil collects the answer from the socket. The queue is a
 * singleton, so the fixture clears it before and after each test.
 */
#include "engine/platform/Console.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/base/MainThreadQueue.h"

namespace engine {
namespace {

// A console on a free loopback port with one command, "echo", that records where it ran.
class ConsoleTest : public ::testing::Test {
protected:
    struct Run {
        std::string args;
        bool insideDrain = false;
        std::thread::id thread;
    };

    void SetUp() override {
        MainThreadQueue::getInstance().clear();
        console_.addCommand({"echo", "Answers its arguments", [this](int fd, const std::string& args) {
                                 // draining_ is true just while drainLines is inside drain, so the
                                 // copy taken here tells whether the command ran from the queue.
                                 runs_.push_back({args, draining_, std::this_thread::get_id()});
                                 Console::sendToConsole(fd, "got:" + args + "\n");
                             }});
        // Port 0 lets the system pick a free port, and getPort then tells which one it was.
        ASSERT_TRUE(console_.listenOnTCP(0));
        ASSERT_GT(console_.getPort(), 0);
    }
    void TearDown() override {
        for (int fd : clients_)
            ::close(fd);
        // Stopping comes before clearing, so that a line still arriving is not queued after the
        // clear.
        console_.stop();
        MainThreadQueue::getInstance().clear();
    }

    int connectClient(int port) {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
            ::close(fd);
            return -1;
        }
        timeval limit{10, 0};  // a safety bound on the reads below, not a wait for game time
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
        clients_.push_back(fd);
        return fd;
    }

    static void sendText(int fd, const std::string& text) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE,
        // which would end the test program.
        ASSERT_EQ(::send(fd, text.data(), text.size(), MSG_NOSIGNAL), static_cast<ssize_t>(text.size()));
    }

    // Frames until `lines` queued lines have run; real time bounds only the wait for the socket.
    void drainLines(size_t lines) {
        size_t ran = 0;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (ran < lines && std::chrono::steady_clock::now() < deadline) {
            draining_ = true;
            // drain tells how many entries it ran, which may be none or more than were still
            // awaited.
            ran += MainThreadQueue::getInstance().drain();
            draining_ = false;
            std::this_thread::yield();
        }
        ASSERT_GE(ran, lines) << "the console did not pass the lines on in time";
    }

    // Waits for a line to arrive without running it, so that a test can act while it is still
    // queued.
    static void waitUntilQueued() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (MainThreadQueue::getInstance().pending() == 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
        }
        ASSERT_GT(MainThreadQueue::getInstance().pending(), 0u);
    }

    // Reads until the text ends with `ending`.
    static std::string readUntil(int fd, const std::string& ending) {
        std::string text;
        char buffer[1024];
        // The length test comes first because the sizes are unsigned: with a text shorter than the
        // ending, the subtraction would wrap.
        while (text.size() < ending.size() ||
               text.compare(text.size() - ending.size(), ending.size(), ending) != 0) {
            ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
            // Zero means the console closed the connection; a negative value means an error or the
            // time limit. The text so far is returned, so the caller's comparison fails and shows
            // it.
            if (n <= 0) break;
            text.append(buffer, static_cast<size_t>(n));
        }
        return text;
    }

    Console console_;
    std::vector<Run> runs_;
    std::vector<int> clients_;
    bool draining_ = false;
};

TEST_F(ConsoleTest, ACommandRunsOnTheGameThreadDuringADrainAndAnswersOnItsSocket) {
    int fd = connectClient(console_.getPort());
    ASSERT_GE(fd, 0);
    // The spaces after the name, the one before the line end and the \r are cut, while the two
    // between the words are kept.
    sendText(fd, "echo   two  words \r\n");
    drainLines(1);
    ASSERT_EQ(runs_.size(), 1u);
    EXPECT_EQ(runs_[0].args, "two  words");
    EXPECT_TRUE(runs_[0].insideDrain);
    EXPECT_EQ(runs_[0].thread, std::this_thread::get_id());
    EXPECT_EQ(readUntil(fd, "\n"), "got:two  words\n");
}

TEST_F(ConsoleTest, LinesRunInOrderAndEachClientGetsItsOwnAnswers) {
    int first = connectClient(console_.getPort());
    int second = connectClient(console_.getPort());
    // "echo 2" arrives in two sends, so the console has to keep the piece without a newline until
    // the rest comes.
    sendText(first, "echo 1\necho");
    sendText(second, "echo b\n");
    sendText(first, " 2\n\n");
    drainLines(4);  // with the empty line
    // Four lines were queued, but the empty one runs no command.
    EXPECT_EQ(runs_.size(), 3u);
    EXPECT_EQ(readUntil(first, "got:2\n"), "got:1\ngot:2\n");
    EXPECT_EQ(readUntil(second, "\n"), "got:b\n");
}

TEST_F(ConsoleTest, HelpListsTheCommandsAndUnknownNamesAreAnswered) {
    int fd = connectClient(console_.getPort());
    // The fixture adds no help command; the console brings its own.
    sendText(fd, "help\n");
    drainLines(1);
    EXPECT_EQ(readUntil(fd, "Lists the commands\n"),
              "Available commands:\n  echo - Answers its arguments\n  help - Lists the commands\n");

    sendText(fd, "wiin 3\n");
    drainLines(1);
    EXPECT_EQ(readUntil(fd, "\n"), "Unknown command 'wiin'. Type 'help' for the list.\n");
    EXPECT_TRUE(runs_.empty());
}

TEST_F(ConsoleTest, ItListensOnLoopbackOnly) {
    // /proc/net/tcp lists the sockets: local address and port in hex, then the remote one, then
    // the state (0A: listening).
    char port[8];
    // A colon, four hex digits and the closing null take 6 of the 8 bytes.
    std::snprintf(port, sizeof(port), ":%04X", console_.getPort());
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::vector<std::string> listening;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state;
        fields >> slot >> local >> remote >> state;
        if (state == "0A" && local.size() > 5 && local.compare(local.size() - 5, 5, port) == 0) {
            listening.push_back(local);
        }
    }
    EXPECT_EQ(listening, std::vector<std::string>{"0100007F" + std::string(port)});
}

TEST_F(ConsoleTest, APortInUseIsRefusedAndAStoppedConsoleRunsNothingMore) {
    Console other;
    // The fixture's console holds this port, so binding fails. The next call fails because that
    // console is already listening.
    EXPECT_FALSE(other.listenOnTCP(console_.getPort()));
    EXPECT_FALSE(console_.listenOnTCP(0));

    int fd = connectClient(console_.getPort());
    sendText(fd, "echo late\n");
    // The line must be in the queue before the stop, or the test would not show that a queued line
    // is dropped.
    waitUntilQueued();
    int port = console_.getPort();
    console_.stop();
    EXPECT_EQ(console_.getPort(), 0);
    MainThreadQueue::getInstance().drain();
    EXPECT_TRUE(runs_.empty());
    EXPECT_EQ(connectClient(port), -1);

    // It can listen again.
    ASSERT_TRUE(console_.listenOnTCP(0));
    int again = connectClient(console_.getPort());
    sendText(again, "echo back\n");
    drainLines(1);
    ASSERT_EQ(runs_.size(), 1u);
    EXPECT_EQ(runs_[0].args, "back");
}

TEST_F(ConsoleTest, AClientThatLeavesStillHasItsLinesRun) {
    int fd = connectClient(console_.getPort());
    sendText(fd, "echo bye\n");
    ::close(fd);
    // The descriptor is already closed. Left in the list, it would be closed again in TearDown,
    // perhaps after its number had gone to another file.
    clients_.clear();
    drainLines(2);  // the line, then the close
    ASSERT_EQ(runs_.size(), 1u);
    EXPECT_EQ(runs_[0].args, "bye");
}

}  // namespace
}  // namespace engine
