#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the network tests: one thread
// accepts, one thread serves each connection, and every reply closes its
// connection. It records each request and answers by path with a scripted
// reply. Bounded: at most kMaxConnections connections, request heads of
// 64 KiB and bodies of 1 MiB, and no reply waits past kMaxWaitMs.

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TestHttpServer {
public:
    static constexpr int kMaxConnections = 64;
    static constexpr int kMaxWaitMs = 10000;

    struct Reply {
        enum Mode {
            kFixed,   // status, headers, a Content-Length line and the body
            kChunked, // status, headers and the body in chunks of chunkSize
            kSilent,  // reads the request and sends nothing
            kRaw,     // head sent as given, then body as given
        };
        Mode mode = kFixed;
        int status = 200;
        std::vector<std::string> headers;
        std::string head;
        std::string body;
        int delayMs = 0;     // before anything is sent
        int bodyDelayMs = 0; // between head and body
        size_t chunkSize = 16;
        int chunkDelayMs = 0;
    };

    struct Request {
        std::string method;
        std::string path;
        std::vector<std::string> headerLines;
        std::string body;

        // The value of the first header line with this name (exact case), or "<none>".
        std::string header(const std::string& name) const;
        bool hasHeader(const std::string& name) const;
    };

    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    uint16_t getPort() const { return mPort; }
    std::string url(const std::string& path) const;
    // Paths without a reply get 200 with the body "ok".
    void setReply(const std::string& path, const Reply& reply);
    std::vector<Request> getRequests();
    size_t getRequestCount();

    static Reply redirect(const std::string& location);
    // A port on 127.0.0.1 where nothing listens.
    static uint16_t findClosedPort();

private:
    void acceptLoop();
    void serve(int fd);
    bool readRequest(int fd, Request& request);
    void answer(int fd, const Reply& reply);
    // Sleeps up to ms; false when the server stops first.
    bool pause(int ms);

    int mListenFd = -1;
    uint16_t mPort = 0;
    std::mutex mMutex;
    std::condition_variable mStopped;
    bool mStop = false;
    std::map<std::string, Reply> mReplies;
    std::vector<Request> mRequests;
    std::vector<int> mOpenFds;
    std::vector<std::thread> mConnections;
    std::thread mAcceptThread;
};
