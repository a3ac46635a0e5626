#pragma once
// TCP client sockets over IPv4: the one place that talks to the socket API.
// A connect waits a bounded time, after which the socket is non-blocking:
// receives return at once, and a peer that went away never raises SIGPIPE.

#include <cstdint>

namespace platform {

using SocketHandle = int;
constexpr SocketHandle kInvalidSocket = -1;

// An IPv4 endpoint as the socket API keeps it: 16 bytes, port and address in
// network byte order.
struct SocketAddress {
    uint16_t family = 0;
    uint16_t port = 0;
    uint32_t address = 0;
    uint8_t zero[8] = {};
};
static_assert(sizeof(SocketAddress) == 16);

// A dotted IPv4 address is used as it stands; any other text is looked up
// (the first IPv4 address). False when neither works.
bool resolveIpv4(SocketAddress& out, const char* host, uint16_t port);
// Name look-ups made so far by resolveIpv4.
uint32_t getHostLookupCount();

SocketHandle openTcpSocket();
// Connects, waiting at most timeoutSeconds for the peer, and leaves the
// socket non-blocking. False on refusal, failure or time-out.
bool connectSocket(SocketHandle socket, const SocketAddress& address, float timeoutSeconds);

enum class ReceiveStatus { Data, NoData, Closed, Reset };
// One non-blocking receive of at most capacity bytes; received holds the count.
ReceiveStatus receiveSocket(SocketHandle socket, void* buffer, uint32_t capacity, int32_t& received);
void closeSocket(SocketHandle socket);

} // namespace platform
