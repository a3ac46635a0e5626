#include "TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

constexpr size_t kMaxHead = 64 * 1024;
constexpr size_t kMaxBody = 1024 * 1024;

bool sendAll(int fd, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

const char* reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

std::string TestHttpServer::Request::header(const std::string& name) const {
    for (const std::string& line : headerLines) {
        if (line.compare(0, name.size() + 1, name + ":") != 0) continue;
        size_t start = name.size() + 1;
        while (start < line.size() && line[start] == ' ') ++start;
        return line.substr(start);
    }
    return "<none>";
}

bool TestHttpServer::Request::hasHeader(const std::string& name) const {
    return header(name) != "<none>";
}

TestHttpServer::TestHttpServer() {
    mListenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (mListenFd < 0 || ::bind(mListenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(mListenFd, kMaxConnections) != 0) {
        std::perror("test server");
        return;
    }
    socklen_t length = sizeof address;
    ::getsockname(mListenFd, reinterpret_cast<sockaddr*>(&address), &length);
    mPort = ntohs(address.sin_port);
    mAcceptThread = std::thread([this] { acceptLoop(); });
}

TestHttpServer::~TestHttpServer() {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mStop = true;
        for (int fd : mOpenFds) ::shutdown(fd, SHUT_RDWR);
    }
    mStopped.notify_all();
    if (mAcceptThread.joinable()) mAcceptThread.join();
    for (std::thread& thread : mConnections) thread.join();
    if (mListenFd >= 0) ::close(mListenFd);
}

std::string TestHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(mPort) + path;
}

void TestHttpServer::setReply(const std::string& path, const Reply& reply) {
    std::lock_guard<std::mutex> lock(mMutex);
    mReplies[path] = reply;
}

std::vector<TestHttpServer::Request> TestHttpServer::getRequests() {
    std::lock_guard<std::mutex> lock(mMutex);
    return mRequests;
}

size_t TestHttpServer::getRequestCount() {
    std::lock_guard<std::mutex> lock(mMutex);
    return mRequests.size();
}

TestHttpServer::Reply TestHttpServer::redirect(const std::string& location) {
    Reply reply;
    reply.status = 302;
    reply.headers.push_back("Location: " + location);
    return reply;
}

uint16_t TestHttpServer::findClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

bool TestHttpServer::pause(int ms) {
    std::unique_lock<std::mutex> lock(mMutex);
    return !mStopped.wait_for(lock, std::chrono::milliseconds(std::min(ms, kMaxWaitMs)),
                              [this] { return mStop; });
}

void TestHttpServer::acceptLoop() {
    for (;;) {
        pollfd entry{mListenFd, POLLIN, 0};
        ::poll(&entry, 1, 20);
        std::lock_guard<std::mutex> lock(mMutex);
        if (mStop) return;
        if (!(entry.revents & POLLIN)) continue;
        const int fd = ::accept4(mListenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        if (mConnections.size() >= static_cast<size_t>(kMaxConnections)) {
            ::close(fd);
            continue;
        }
        mOpenFds.push_back(fd);
        mConnections.emplace_back([this, fd] { serve(fd); });
    }
}

void TestHttpServer::serve(int fd) {
    timeval limit{kMaxWaitMs / 1000, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    Request request;
    if (readRequest(fd, request)) {
        Reply reply;
        {
            std::lock_guard<std::mutex> lock(mMutex);
            const std::string path = request.path.substr(0, request.path.find('?'));
            auto found = mReplies.find(path);
            if (found != mReplies.end()) {
                reply = found->second;
            } else {
                reply.body = "ok";
            }
            mRequests.push_back(request);
        }
        answer(fd, reply);
    }
    std::lock_guard<std::mutex> lock(mMutex);
    mOpenFds.erase(std::remove(mOpenFds.begin(), mOpenFds.end(), fd), mOpenFds.end());
    ::close(fd);
}

bool TestHttpServer::readRequest(int fd, Request& request) {
    std::string data;
    size_t headEnd = std::string::npos;
    char buffer[4096];
    while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
        if (data.size() > kMaxHead) return false;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        data.append(buffer, static_cast<size_t>(n));
    }
    const std::string head = data.substr(0, headEnd);
    std::string rest = data.substr(headEnd + 4);
    size_t lineStart = 0;
    bool first = true;
    while (lineStart <= head.size()) {
        size_t lineEnd = head.find("\r\n", lineStart);
        if (lineEnd == std::string::npos) lineEnd = head.size();
        const std::string line = head.substr(lineStart, lineEnd - lineStart);
        if (first) {
            const size_t space = line.find(' ');
            const size_t space2 = line.find(' ', space + 1);
            request.method = line.substr(0, space);
            request.path = line.substr(space + 1, space2 - space - 1);
            first = false;
        } else {
            request.headerLines.push_back(line);
        }
        lineStart = lineEnd + 2;
    }
    const std::string length = request.header("Content-Length");
    const size_t bodySize = length == "<none>" ? 0 : std::strtoul(length.c_str(), nullptr, 10);
    if (bodySize > kMaxBody) return false;
    while (rest.size() < bodySize) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        rest.append(buffer, static_cast<size_t>(n));
    }
    request.body = rest.substr(0, bodySize);
    return true;
}

void TestHttpServer::answer(int fd, const Reply& reply) {
    if (reply.mode == Reply::kSilent) {
        pause(kMaxWaitMs);
        return;
    }
    if (reply.delayMs > 0 && !pause(reply.delayMs)) return;
    if (reply.mode == Reply::kRaw) {
        if (!sendAll(fd, reply.head)) return;
        if (reply.bodyDelayMs > 0 && !pause(reply.bodyDelayMs)) return;
        sendAll(fd, reply.body);
        return;
    }
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reason(reply.status) + "\r\n";
    for (const std::string& line : reply.headers) head += line + "\r\n";
    if (reply.mode == Reply::kChunked)
        head += "Transfer-Encoding: chunked\r\n";
    else
        head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    if (!sendAll(fd, head)) return;
    if (reply.bodyDelayMs > 0 && !pause(reply.bodyDelayMs)) return;
    if (reply.mode == Reply::kFixed) {
        sendAll(fd, reply.body);
        return;
    }
    const size_t step = std::max<size_t>(reply.chunkSize, 1);
    for (size_t at = 0; at < reply.body.size(); at += step) {
        const std::string chunk = reply.body.substr(at, step);
        char size[32];
        std::snprintf(size, sizeof size, "%zx\r\n", chunk.size());
        if (!sendAll(fd, size + chunk + "\r\n")) return;
        if (reply.chunkDelayMs > 0 && !pause(reply.chunkDelayMs)) return;
    }
    sendAll(fd, "0\r\n\r\n");
}
