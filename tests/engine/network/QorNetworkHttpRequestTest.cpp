#include "HttpFixture.h"

#include <curl/curl.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> headerLines(const QorNetworkHttpRequest::SPtr& request) {
    std::vector<std::string> lines;
    for (const curl_slist* line = request->getHeaderLines(); line; line = line->next)
        lines.push_back(line->data);
    return lines;
}

std::vector<std::string> fieldValues(const QorNetworkHttpHeader& header, const char* name) {
    std::vector<std::string> values;
    for (const auto& field : header.getFields())
        if (field.mKey == name) values.push_back(field.mValue.getText());
    return values;
}

} // namespace

TEST(QorNetworkHttpHeader, QueryStringJoinsFieldsUnescaped) {
    QorNetworkHttpHeader fields;
    EXPECT_STREQ(fields.toQueryString().getText(), "");
    fields.addField("a", "1");
    fields.addField("b", "x y");
    EXPECT_STREQ(fields.toQueryString().getText(), "a=1&b=x y");
    EXPECT_EQ(fields.getCount(), 2u);
}

TEST(QorNetworkHttpHeader, GetFieldIgnoresCaseAndFindsTheFirst) {
    QorNetworkHttpHeader header;
    header.addField("User-Agent", "first");
    header.addField("USER-AGENT", "second");
    EXPECT_STREQ(header.getField("user-agent").getText(), "first");
    EXPECT_STREQ(header.getField("Pragma").getText(), "");
}

using QorNetworkHttpRequestTest = HttpFixture;

TEST_F(QorNetworkHttpRequestTest, GetWithoutFieldsSendsTheDefaultHeaderLines) {
    auto request = get(server.url("/plain"));
    ASSERT_TRUE(request->send());
    EXPECT_EQ(headerLines(request), (std::vector<std::string>{"User-Agent: KRVE-Agent", "Content-Length: 0",
                                                              "Pragma: no-cache", "Expect: "}));
    ASSERT_TRUE(runUntilFinished(request));
    EXPECT_EQ(request->getState(), QorNetworkHttpRequest::kStateSucceeded);
    EXPECT_EQ(bodyText(request), "ok");
    const auto seen = server.getRequests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].header("User-Agent"), "KRVE-Agent");
    EXPECT_EQ(seen[0].header("Content-Length"), "0");
    EXPECT_EQ(seen[0].header("Pragma"), "no-cache");
    EXPECT_FALSE(seen[0].hasHeader("Expect"));
}

TEST_F(QorNetworkHttpRequestTest, CallersUserAgentIsSentAndNoDefaultAdded) {
    QorNetworkHttpHeader::SPtr header(new QorNetworkHttpHeader());
    header->addField("User-Agent", "Tool/2");
    auto request = makeGetRequest(server.url("/plain").c_str(), header);
    ASSERT_TRUE(request->send());
    const auto lines = headerLines(request);
    EXPECT_EQ(lines.front(), "User-Agent: Tool/2");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "User-Agent: KRVE-Agent"), 0);
    ASSERT_TRUE(runUntilFinished(request));
    ASSERT_EQ(server.getRequestCount(), 1u);
    EXPECT_EQ(server.getRequests()[0].header("User-Agent"), "Tool/2");
}

TEST_F(QorNetworkHttpRequestTest, PostsCarryTheirBodyAsGiven) {
    QorNetworkHttpHeader::SPtr fields(new QorNetworkHttpHeader());
    fields->addField("a", "1");
    fields->addField("b", "x y");
    auto form = makeFieldsPostRequest(server.url("/form").c_str(), fields);
    // An empty body is sent as empty, never read from anywhere else.
    auto empty = makePostRequest(server.url("/empty").c_str(), "", nullptr);
    ASSERT_TRUE(form->send());
    ASSERT_TRUE(empty->send());
    ASSERT_TRUE(runUntilFinished({form, empty}));
    EXPECT_EQ(form->getState(), QorNetworkHttpRequest::kStateSucceeded);
    EXPECT_EQ(empty->getState(), QorNetworkHttpRequest::kStateSucceeded);
    for (const auto& seen : server.getRequests()) {
        SCOPED_TRACE(seen.path);
        EXPECT_EQ(seen.method, "POST");
        EXPECT_FALSE(seen.hasHeader("Expect"));
        const std::string expected = seen.path == "/form" ? "a=1&b=x y" : "";
        EXPECT_EQ(seen.body, expected);
        EXPECT_EQ(seen.header("Content-Length"), std::to_string(expected.size()));
    }
}

TEST_F(QorNetworkHttpRequestTest, ReceivedHeaderLinesLoseTheirBlanksAndJoinRepeats) {
    TestHttpServer::Reply reply;
    reply.headers = {"Content-Type: text/plain; charset=utf-8", "X-Dup: a", "X-Dup: b", "X-Time: 10:20"};
    server.setReply("/headers", reply);
    auto request = get(server.url("/headers"));
    ASSERT_TRUE(request->send());
    ASSERT_TRUE(runUntilFinished(request));
    const QorNetworkHttpHeader& header = *request->getResponse()->getHeader();
    EXPECT_STREQ(header.getField("content-type").getText(), "text/plain;charset=utf-8");
    EXPECT_EQ(fieldValues(header, "X-Dup"), (std::vector<std::string>{"a", "a, b"}));
    EXPECT_STREQ(header.getField("X-Time").getText(), "10:20");
    for (const auto& field : header.getFields())
        EXPECT_NE(std::string(field.mKey.getText()).find("HTTP"), 0u);
    EXPECT_EQ(request->getResponse()->getStatusCode(), 200);
}

TEST_F(QorNetworkHttpRequestTest, ContentLengthComesFromItsExactLineThenFromLibcurl) {
    struct Case {
        const char* line;
        int64_t beforeBody;
    };
    for (const Case& c : {Case{"Content-Length: 5", 5}, Case{"content-length: 5", 0}}) {
        SCOPED_TRACE(c.line);
        TestHttpServer::Reply reply;
        reply.mode = TestHttpServer::Reply::kRaw;
        reply.head = std::string("HTTP/1.1 200 OK\r\n") + c.line + "\r\nConnection: close\r\n\r\n";
        reply.body = "hello";
        reply.bodyDelayMs = 300;
        server.setReply("/length", reply);
        auto request = get(server.url("/length"));
        ASSERT_TRUE(request->send());
        ASSERT_TRUE(runUntil([&] { return request->getResponse()->getHeader()->getCount() > 0; }));
        EXPECT_EQ(request->getResponse()->getContentLength(), c.beforeBody);
        ASSERT_TRUE(runUntilFinished(request));
        EXPECT_EQ(request->getResponse()->getContentLength(), 5);
        EXPECT_EQ(bodyText(request), "hello");
    }
}

TEST_F(QorNetworkHttpRequestTest, ChunkedBodyIsStoredContiguouslyWithAZeroAfterIt) {
    std::string text;
    for (int i = 0; i < 300; ++i) text += char('a' + i % 26);
    TestHttpServer::Reply reply;
    reply.mode = TestHttpServer::Reply::kChunked;
    reply.body = text;
    reply.chunkSize = 37;
    reply.chunkDelayMs = 5;
    server.setReply("/chunked", reply);
    auto request = get(server.url("/chunked"));
    ASSERT_TRUE(request->send());
    ASSERT_TRUE(runUntilFinished(request));
    auto response = request->getResponse();
    EXPECT_EQ(bodyText(request), text);
    EXPECT_EQ(response->getReceivedSize(), text.size());
    EXPECT_EQ(response->getBody()->getData()[text.size()], 0);
    EXPECT_EQ(response->getContentLength(), -1);
}

TEST_F(QorNetworkHttpRequestTest, HttpErrorStatusesAreSucceededTransfers) {
    for (int status : {404, 500}) {
        SCOPED_TRACE(status);
        TestHttpServer::Reply reply;
        reply.status = status;
        reply.body = "nope";
        server.setReply("/status", reply);
        auto request = get(server.url("/status"));
        ASSERT_TRUE(request->send());
        ASSERT_TRUE(runUntilFinished(request));
        EXPECT_EQ(request->getState(), QorNetworkHttpRequest::kStateSucceeded);
        EXPECT_TRUE(request->getResponse()->isSucceeded());
        EXPECT_EQ(request->getResponse()->getStatusCode(), status);
        EXPECT_EQ(bodyText(request), "nope");
    }
}

TEST_F(QorNetworkHttpRequestTest, EmptyUrlFinishesAsFailedWithoutResponse) {
    auto request = get("");
    EXPECT_FALSE(request->send());
    EXPECT_TRUE(request->isFinished());
    EXPECT_EQ(request->getState(), QorNetworkHttpRequest::kStateFailed);
    EXPECT_TRUE(request->getResponse().isNull());
}

TEST_F(QorNetworkHttpRequestTest, RefusedConnectionMeansHostUnreachable) {
    auto request = get("http://127.0.0.1:" + std::to_string(TestHttpServer::findClosedPort()) + "/");
    ASSERT_TRUE(request->send());
    ASSERT_TRUE(runUntilFinished(request));
    EXPECT_EQ(request->getState(), QorNetworkHttpRequest::kStateUnreachable);
    EXPECT_FALSE(request->getResponse()->isSucceeded());
}

TEST_F(QorNetworkHttpRequestTest, IdleTimeOutFailsOnlyRequestsThatHaveOne) {
    TestHttpServer::Reply reply;
    reply.delayMs = 2000;
    reply.body = "late";
    server.setReply("/late", reply);
    auto limited = get(server.url("/late"));
    limited->setTimeout(1.0f);
    auto patient = get(server.url("/late"));
    patient->setTimeout(0.0f);
    ASSERT_TRUE(limited->send());
    ASSERT_TRUE(patient->send());
    ASSERT_TRUE(runUntilFinished({limited, patient}));
    EXPECT_EQ(limited->getState(), QorNetworkHttpRequest::kStateFailed);
    EXPECT_FALSE(limited->getResponse()->isSucceeded());
    EXPECT_EQ(patient->getState(), QorNetworkHttpRequest::kStateSucceeded);
    EXPECT_EQ(bodyText(patient), "late");
}

TEST_F(QorNetworkHttpRequestTest, RedirectsAreFollowedWithinTheirLimits) {
    server.setReply("/from", TestHttpServer::redirect("/to"));
    server.setReply("/loop", TestHttpServer::redirect("/loop"));
    server.setReply("/ftp", TestHttpServer::redirect("ftp://127.0.0.1/file"));
    TestHttpServer::Reply to;
    to.body = "arrived";
    server.setReply("/to", to);
    auto followed = get(server.url("/from"));
    auto looping = get(server.url("/loop"));
    auto ftp = get(server.url("/ftp"));
    for (const auto& request : {followed, looping, ftp}) ASSERT_TRUE(request->send());
    ASSERT_TRUE(runUntilFinished({followed, looping, ftp}));
    EXPECT_EQ(followed->getState(), QorNetworkHttpRequest::kStateSucceeded);
    EXPECT_EQ(bodyText(followed), "arrived");
    EXPECT_EQ(looping->getState(), QorNetworkHttpRequest::kStateFailed);
    EXPECT_EQ(ftp->getState(), QorNetworkHttpRequest::kStateFailed);
    // The first request and at most five redirects.
    size_t loops = 0;
    for (const auto& seen : server.getRequests()) loops += seen.path == "/loop";
    EXPECT_EQ(loops, 6u);
}

TEST_F(QorNetworkHttpRequestTest, OversizedAndMalformedRepliesFail) {
    QorNetworkHttpManager::setMaxBodySize(1000);
    struct Case {
        const char* path;
        TestHttpServer::Reply reply;
    };
    std::vector<Case> cases;
    TestHttpServer::Reply fixed;
    fixed.body.assign(1001, 'f');
    cases.push_back({"/long-fixed", fixed});
    TestHttpServer::Reply chunked = fixed;
    chunked.mode = TestHttpServer::Reply::kChunked;
    chunked.chunkSize = 300;
    cases.push_back({"/long-chunked", chunked});
    TestHttpServer::Reply bigLine;
    bigLine.mode = TestHttpServer::Reply::kRaw;
    bigLine.head = "HTTP/1.1 200 OK\r\nX-Big: " + std::string(102400, 'b') + "\r\nContent-Length: 2\r\n\r\n";
    bigLine.body = "ok";
    cases.push_back({"/big-line", bigLine});
    TestHttpServer::Reply garbage;
    garbage.mode = TestHttpServer::Reply::kRaw;
    garbage.head = "nonsense \x01\x02\r\n\r\n";
    cases.push_back({"/garbage", garbage});
    TestHttpServer::Reply cut;
    cut.mode = TestHttpServer::Reply::kRaw;
    cut.head = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n";
    cut.body = "short";
    cases.push_back({"/cut", cut});

    std::vector<QorNetworkHttpRequest::SPtr> requests;
    for (const Case& c : cases) {
        server.setReply(c.path, c.reply);
        requests.push_back(get(server.url(c.path)));
        ASSERT_TRUE(requests.back()->send());
    }
    // Exactly at the limit is still fine.
    TestHttpServer::Reply atLimit;
    atLimit.body.assign(1000, 'l');
    server.setReply("/at-limit", atLimit);
    auto fits = get(server.url("/at-limit"));
    ASSERT_TRUE(fits->send());
    requests.push_back(fits);
    ASSERT_TRUE(runUntilFinished(requests));
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].path);
        EXPECT_EQ(requests[i]->getState(), QorNetworkHttpRequest::kStateFailed);
        EXPECT_FALSE(requests[i]->getResponse()->isSucceeded());
    }
    EXPECT_EQ(fits->getState(), QorNetworkHttpRequest::kStateSucceeded);
    EXPECT_EQ(bodyText(fits).size(), 1000u);
}
