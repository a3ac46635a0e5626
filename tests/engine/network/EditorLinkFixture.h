#pragma once
// A developer-created editor link against the test server, which plays both
// the address service and the editor PC.

#include "HttpFixture.h"
#include "engine/network/QorKRVEditorConnectTask.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorTask.h"

#include <string>
#include <vector>

class EditorLinkFixture : public HttpFixture {
protected:
    using ConnectionTask = QorKRVEditorConnectTask::ConnectionTask;

    static constexpr const char* kAddressPath = "/KRVEditorAPI/GetEditorIP.php";

    void SetUp() override {
        HttpFixture::SetUp();
        QorEngineSettings& settings = getEngineSettings();
        settings.editorAddressServicePort = server.getPort();
        settings.editorPort = server.getPort();
        link = QorKRVEditorConnectTask::create();
    }
    void TearDown() override {
        task.reset();
        QorKRVEditorConnectTask::destroy();
        QorEngineSettings defaults;
        QorEngineSettings& settings = getEngineSettings();
        settings.editorAddressServiceHost = defaults.editorAddressServiceHost;
        settings.editorAddressServicePort = defaults.editorAddressServicePort;
        settings.editorPort = defaults.editorPort;
        HttpFixture::TearDown();
    }

    static TestHttpServer::Reply reply(const std::string& body, int status = 200) {
        TestHttpServer::Reply r;
        r.status = status;
        r.body = body;
        return r;
    }

    // A link already past its lookup: the address is the test server's host.
    void knowEditor() {
        link->mEditorAddress = "127.0.0.1";
        link->mAddressKnown = 1;
    }

    // A connection task attached under the application's root task.
    ConnectionTask* startTask(const char* name = "alice", const char* domain = "studio") {
        task = new ConnectionTask(QorString(name), QorString(domain));
        app->addTask(task.get());
        return static_cast<ConnectionTask*>(task.get());
    }
    bool isRunning() const { return task && task->getParent() != nullptr; }

    std::vector<TestHttpServer::Request> requestsTo(const std::string& path) {
        std::vector<TestHttpServer::Request> found;
        for (const auto& request : server.getRequests())
            if (request.path.substr(0, request.path.find('?')) == path) found.push_back(request);
        return found;
    }

    // A connection whose main loop only waits, so tests run its coroutines alone.
    class IdleConnection : public ConnectionTask {
    public:
        IdleConnection() : ConnectionTask(QorString("a"), QorString("b")) {}
        bool main(QorContext& coContext, Stack& coStack) override {
            return QorTask::main(coContext, coStack);
        }
    };

    QorKRVEditorConnectTask* link = nullptr;
    QorTSharedPointer<QorTask> task;
};
