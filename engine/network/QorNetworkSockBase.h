#pragma once
// A TCP/IPv4 client socket for the editor link: connect (bounded by the
// engine's connect time-out), then non-blocking receives that return what has
// arrived or 0. The peer closing or resetting the channel clears connected.
//
//   QorNetworkSockBase::SPtr socket(new QorNetworkSockBaseTCP());
//   if (socket->connect("192.168.0.12", 4242)) ...
//   char buffer[QorNetworkSockBase::kReceiveSize];
//   int32_t count = socket->receive(buffer);   // each frame

#include "engine/core/QorSharedPointer.h"
#include "engine/platform/Socket.h"

#include <cstdint>
#include <memory>

class QorNetworkSockBase : public QorTSharedInstanceAtomic<QorNetworkSockBase> {
public:
    using SPtr = QorTSharedPointer<QorNetworkSockBase>;
    static constexpr uint32_t kReceiveSize = 5120;

    QorNetworkSockBase();
    ~QorNetworkSockBase() override;
    QorNetworkSockBase(const QorNetworkSockBase&) = delete;
    QorNetworkSockBase& operator=(const QorNetworkSockBase&) = delete;

    // False, with the socket closed, when the host cannot be resolved or the
    // connect fails or times out.
    bool connect(const char* host, int32_t port);
    // At most kReceiveSize bytes into the buffer (which holds that many); 0
    // when nothing has arrived or the peer has gone.
    int32_t receive(void* buffer);
    bool isConnected() const { return mEndpoint->mConnected != 0; }
    // Closes the socket; connected stays as it was.
    void close();
    static bool resolve(platform::SocketAddress& address, const char* host, int32_t port);

    bool isOpen() const { return mEndpoint->mSocket != platform::kInvalidSocket; }

private:
    struct Endpoint {
        platform::SocketAddress mAddress;
        platform::SocketHandle mSocket = platform::kInvalidSocket;
        int32_t mConnected = 0;
    };
    std::unique_ptr<Endpoint> mEndpoint;
};

class QorNetworkSockBaseTCP : public QorNetworkSockBase {};

class QorNetworkSockBaseUDP : public QorNetworkSockBase {
public:
    ~QorNetworkSockBaseUDP() override;
};

class QorNetworkSockBaseListen : public QorNetworkSockBase {};
