#pragma once
// A loopback TCP listener for the socket tests: the kernel completes a
// client's connect at once, the test then accepts it and sends scripted
// bytes, and ends the connection with a close or a reset.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>

class TestTcpListener {
public:
    explicit TestTcpListener(int backlog = 8) {
        mListenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (::bind(mListenFd, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
            ::listen(mListenFd, backlog) == 0 &&
            ::getsockname(mListenFd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            mPort = ntohs(address.sin_port);
    }
    ~TestTcpListener() {
        closeClient();
        if (mListenFd >= 0) ::close(mListenFd);
    }
    TestTcpListener(const TestTcpListener&) = delete;
    TestTcpListener& operator=(const TestTcpListener&) = delete;

    uint16_t getPort() const { return mPort; }

    // Takes the next connection, waiting up to a few seconds.
    bool accept() {
        pollfd waiting{mListenFd, POLLIN, 0};
        if (::poll(&waiting, 1, 5000) != 1) return false;
        closeClient();
        mClientFd = ::accept4(mListenFd, nullptr, nullptr, SOCK_CLOEXEC);
        return mClientFd >= 0;
    }
    bool send(const std::string& bytes) {
        size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::send(mClientFd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += size_t(n);
        }
        return true;
    }
    void closeClient() {
        if (mClientFd >= 0) ::close(mClientFd);
        mClientFd = -1;
    }
    // Ends the connection with a reset instead of an orderly close.
    void resetClient() {
        linger hard{1, 0};
        ::setsockopt(mClientFd, SOL_SOCKET, SO_LINGER, &hard, sizeof(hard));
        closeClient();
    }

private:
    int mListenFd = -1;
    int mClientFd = -1;
    uint16_t mPort = 0;
};
