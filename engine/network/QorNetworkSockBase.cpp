#include "engine/network/QorNetworkSockBase.h"

#include "engine/runtime/QorEngineSettings.h"

QorNetworkSockBase::QorNetworkSockBase() : mEndpoint(new Endpoint()) {}

QorNetworkSockBase::~QorNetworkSockBase() {
    close();
}

QorNetworkSockBaseUDP::~QorNetworkSockBaseUDP() {
    close();
}

bool QorNetworkSockBase::resolve(platform::SocketAddress& address, const char* host, int32_t port) {
    return platform::resolveIpv4(address, host, static_cast<uint16_t>(port));
}

bool QorNetworkSockBase::connect(const char* host, int32_t port) {
    // A socket connected before is replaced, never leaked.
    close();
    mEndpoint->mSocket = platform::openTcpSocket();
    if (mEndpoint->mSocket == platform::kInvalidSocket) return false;
    if (!resolve(mEndpoint->mAddress, host, port) ||
        !platform::connectSocket(mEndpoint->mSocket, mEndpoint->mAddress,
                                 getEngineSettings().editorConnectTimeout)) {
        close();
        return false;
    }
    mEndpoint->mConnected = 1;
    return true;
}

int32_t QorNetworkSockBase::receive(void* buffer) {
    int32_t received = 0;
    switch (platform::receiveSocket(mEndpoint->mSocket, buffer, kReceiveSize, received)) {
    case platform::ReceiveStatus::Data:
        return received;
    case platform::ReceiveStatus::Closed:
    case platform::ReceiveStatus::Reset:
        mEndpoint->mConnected = 0;
        return 0;
    case platform::ReceiveStatus::NoData:
        break;
    }
    return 0;
}

void QorNetworkSockBase::close() {
    platform::closeSocket(mEndpoint->mSocket);
    mEndpoint->mSocket = platform::kInvalidSocket;
}
