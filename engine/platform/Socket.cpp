#include "engine/platform/Socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>

namespace platform {

namespace {

std::atomic<uint32_t> sHostLookups{0};

sockaddr_in toSockaddr(const SocketAddress& address) {
    sockaddr_in out{};
    out.sin_family = address.family;
    out.sin_port = address.port;
    out.sin_addr.s_addr = address.address;
    return out;
}

} // namespace

bool resolveIpv4(SocketAddress& out, const char* host, uint16_t port) {
    out = SocketAddress{};
    out.family = AF_INET;
    out.port = htons(port);
    out.address = INADDR_NONE;
    if (!host) return false;
    in_addr dotted{};
    if (inet_pton(AF_INET, host, &dotted) == 1) {
        out.address = dotted.s_addr;
        return true;
    }
    ++sHostLookups;
    // getaddrinfo is safe on any thread, where gethostbyname is not.
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found) return false;
    out.address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    freeaddrinfo(found);
    return true;
}

uint32_t getHostLookupCount() {
    return sHostLookups.load();
}

SocketHandle openTcpSocket() {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    return fd < 0 ? kInvalidSocket : fd;
}

bool connectSocket(SocketHandle socket, const SocketAddress& address, float timeoutSeconds) {
    if (socket == kInvalidSocket) return false;
    const int flags = fcntl(socket, F_GETFL, 0);
    if (flags < 0 || fcntl(socket, F_SETFL, flags | O_NONBLOCK) < 0) return false;
    const sockaddr_in target = toSockaddr(address);
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&target), sizeof(target)) == 0) return true;
    if (errno != EINPROGRESS) return false;

    // A silent peer must not hold the caller for the system's TCP time-out.
    const double seconds = std::isfinite(timeoutSeconds) && timeoutSeconds > 0.0f ? timeoutSeconds : 0.0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd waiting{socket, POLLOUT, 0};
        const int ready = poll(&waiting, 1, static_cast<int>(std::min<int64_t>(left.count(), 60000)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        int error = 0;
        socklen_t length = sizeof(error);
        if (getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) < 0) return false;
        return error == 0;
    }
}

ReceiveStatus receiveSocket(SocketHandle socket, void* buffer, uint32_t capacity, int32_t& received) {
    received = 0;
    if (socket == kInvalidSocket) return ReceiveStatus::NoData;
    const ssize_t count = recv(socket, buffer, capacity, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (count > 0) {
        received = static_cast<int32_t>(count);
        return ReceiveStatus::Data;
    }
    if (count == 0) return capacity == 0 ? ReceiveStatus::NoData : ReceiveStatus::Closed;
    return errno == ECONNRESET ? ReceiveStatus::Reset : ReceiveStatus::NoData;
}

void closeSocket(SocketHandle socket) {
    if (socket != kInvalidSocket) ::close(socket);
}

} // namespace platform
