#pragma once
// An application whose task tree runs the HTTP manager's tasks, a local test
// server, and a frame pump.

#include "TestHttpServer.h"
#include "engine/network/QorNetworkHttpManager.h"
#include "engine/network/QorNetworkHttpRequest.h"
#include "engine/runtime/QorSApplication.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

class HttpFixture : public ::testing::Test {
protected:
    void SetUp() override {
        app = QorSApplication::create();
        QorNetworkHttpManager::setMaxBodySize(QorNetworkHttpManager::kDefaultMaxBodySize);
    }
    void TearDown() override {
        QorNetworkHttpManager::destroy();
        QorSApplication::destroy();
        QorNetworkHttpManager::setMaxBodySize(QorNetworkHttpManager::kDefaultMaxBodySize);
    }

    // One frame: one walk of the task tree.
    void frame() { app->updateTaskTree(); }

    // Frames, a few milliseconds apart, until done holds; false after the limit.
    bool runUntil(const std::function<bool()>& done, double seconds = 10.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    bool runUntilFinished(const std::vector<QorNetworkHttpRequest::SPtr>& requests, double seconds = 10.0) {
        return runUntil(
            [&] {
                for (const auto& request : requests)
                    if (!request->isFinished()) return false;
                return true;
            },
            seconds);
    }
    bool runUntilFinished(const QorNetworkHttpRequest::SPtr& request, double seconds = 10.0) {
        return runUntilFinished(std::vector<QorNetworkHttpRequest::SPtr>{request}, seconds);
    }

    static QorNetworkHttpRequest::SPtr get(const std::string& url) {
        return makeGetRequest(url.c_str(), QorNetworkHttpHeader::SPtr(new QorNetworkHttpHeader()));
    }
    static std::string bodyText(const QorNetworkHttpRequest::SPtr& request) {
        auto response = request->getResponse();
        if (!response) return "<no response>";
        const auto& body = response->getBody();
        if (body->getSize() == 0) return "";
        return std::string(reinterpret_cast<const char*>(body->getData()), body->getSize());
    }
    static QorNetworkHttpManager* manager() { return QorNetworkHttpManager::getInstance(); }

    QorSApplication* app = nullptr;
    TestHttpServer server;
};
