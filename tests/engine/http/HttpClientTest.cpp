/*
 * Runs the client against a real HTTP server on the loopback interface and checks answers,
 * failures, limits and cancellation. The fixture's routes run on the server's threads, while a
 * test starts a request and drives it by calling Poll on its own thread until the request is done
 * or cancelled. The outcome is then read from the request object, which stays usable even after
 * its client is gone. TearDown frees a waiting handler before it stops the server and joins its
 * thread.
 */
#include "engine/http/HttpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using eng::HttpClient;
using eng::HttpRequest;

// A real server on a free loopback port, running on its own thread for the whole test.
class HttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello world", "text/plain");
        });
        server_.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            // Answers what it saw, so a failing test shows the decoded fields.
            std::string seen = req.get_header_value("Content-type");
            for (const auto& [key, value] : req.params) seen += "|" + key + "=" + value;
            res.set_content(seen, "text/plain");
        });
        server_.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            // The path picks the status: /status/404 answers 404, so one route serves both error
            // cases.
            res.status = std::stoi(req.matches[1]);
            res.set_content("status page", "text/plain");
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            const auto giveUp = Clock::now() + std::chrono::seconds(5);
            // Holds the answer back until TearDown sets the flag. The five-second limit lets the
            // handler end even if that never happens.
            while (!releaseSlow_ && Clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            res.set_content("late", "text/plain");
        });
        server_.Get("/moved",
                    [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        server_.Get("/loop",
                    [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        // An FTP client would wait for a greeting this server never sends, so only a refused
        // redirect finishes before the request times out.
        server_.Get("/to-ftp", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("ftp://127.0.0.1:" + std::to_string(port_) + "/");
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(BigBytes, 'x'), "text/plain");
        });
        server_.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            // A chunked answer carries no Content-Length, so a client can notice an oversized body
            // only while it arrives. Sixteen pieces of 256 bytes add up to the 4096 of BigBytes.
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                const std::string piece(256, 'y');
                for (size_t sent = 0; sent < BigBytes; sent += piece.size())
                    sink.write(piece.data(), piece.size());
                sink.done();
                return true;
            });
        });
        // Binding on this thread makes the port known before the server thread starts and before a
        // test calls Url.
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A test that never reaches the server would otherwise stop it before its loop begins:
        // that stop is missed and the join hangs.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    void TearDown() override {
        // The flag has to come first: a handler still waiting on it would hold up the server's
        // shutdown, and with it the join, for up to five seconds.
        releaseSlow_ = true;
        client_.reset();
        server_.stop();
        // The thread is not joinable if SetUp stopped at the port assertion, before starting it.
        if (thread_.joinable()) thread_.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Polls like the frame loop would until the request is done; answers the slowest Poll.
    std::chrono::milliseconds PollUntilDone(HttpClient& client, const HttpRequest& request) {
        // Past this limit the loop just returns, so a request that never finishes fails the
        // caller's checks and does not hang the run.
        const auto giveUp = Clock::now() + std::chrono::seconds(5);
        Clock::duration slowest{};
        while (!request.IsDone() && Clock::now() < giveUp) {
            // The sleep between polls is left out of the timing, so the result tells how long a
            // frame would have been held up.
            const auto before = Clock::now();
            client.Poll();
            slowest = std::max(slowest, Clock::now() - before);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return std::chrono::duration_cast<std::chrono::milliseconds>(slowest);
    }
    std::chrono::milliseconds PollUntilDone(const HttpRequest& request) {
        return PollUntilDone(*client_, request);
    }

    static constexpr size_t BigBytes = 4096;

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    // Atomic, since the test thread sets it while a handler thread reads it.
    std::atomic<bool> releaseSlow_{false};
    // Held by pointer so that a test can destroy the client early, with a request still running.
    std::unique_ptr<HttpClient> client_ = std::make_unique<HttpClient>();
};

TEST_F(HttpClientTest, GetAnswersBodyAndCallsBackOnceOnThePollingThread) {
    auto request = client_->Get(Url("/hello"));
    int calls = 0;
    std::thread::id callbackThread;
    request->OnDone([&](const HttpRequest& done) {
        ++calls;
        callbackThread = std::this_thread::get_id();
        EXPECT_EQ(&done, request.get());
    });
    // Get has to return without waiting, and the request stays unfinished until a Poll takes in
    // the answer.
    EXPECT_FALSE(request->IsDone());
    PollUntilDone(*request);

    ASSERT_TRUE(request->IsDone());
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Status(), 200);
    EXPECT_EQ(request->Body(), "hello world");
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_EQ(client_->ActiveCount(), 0u);

    // Another Poll after completion must not deliver the same answer twice.
    client_->Poll();
    EXPECT_EQ(calls, 1);
    int lateCalls = 0;
    request->OnDone([&](const HttpRequest&) { ++lateCalls; });
    EXPECT_EQ(lateCalls, 1) << "a callback set after the answer runs at once";
}

TEST_F(HttpClientTest, PostSendsAnUrlEncodedFormThatDecodesToTheSameFields) {
    // The fields hold characters that a form has to escape: & and = separate fields, + stands for
    // a space and % starts an escape. Non-ASCII text and an empty value are covered too.
    const HttpClient::Form form = {
        {"name", "a b&c=d"}, {"sum", "1+1%"}, {"城市", "上海 浦东"}, {"empty", ""}};
    auto request = client_->Post(Url("/form"), form);
    PollUntilDone(*request);

    ASSERT_TRUE(request->Succeeded()) << request->Error();
    // httplib keeps params in a multimap, so the fields come back sorted by key.
    EXPECT_EQ(request->Body(),
              "application/x-www-form-urlencoded|empty=|name=a b&c=d|sum=1+1%|城市=上海 浦东");
}

TEST_F(HttpClientTest, ErrorStatusIsAFailureNamingTheStatus) {
    // An error status fails the request but keeps the server's body, unlike a timeout or an
    // oversized answer, which leave it empty.
    for (int status : {404, 500}) {
        SCOPED_TRACE(status);
        auto request = client_->Get(Url("/status/" + std::to_string(status)));
        PollUntilDone(*request);
        ASSERT_TRUE(request->IsDone());
        EXPECT_FALSE(request->Succeeded());
        EXPECT_EQ(request->Status(), status);
        EXPECT_EQ(request->Error(), "HTTP " + std::to_string(status));
        EXPECT_EQ(request->Body(), "status page");
    }
}

TEST_F(HttpClientTest, ClosedPortIsAConnectionFailure) {
    // With port 0 the system picks a free port on bind, and getsockname reads it back. The socket
    // never listens and is closed again, so a connection to that port is refused.
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    socklen_t length = sizeof(address);
    ASSERT_EQ(getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const int closedPort = ntohs(address.sin_port);
    close(sock);

    auto request = client_->Get("http://127.0.0.1:" + std::to_string(closedPort) + "/hello");
    PollUntilDone(*request);
    ASSERT_TRUE(request->IsDone());
    EXPECT_FALSE(request->Succeeded());
    // The status stays 0 because no HTTP answer came in.
    EXPECT_EQ(request->Status(), 0);
    EXPECT_NE(request->Error().find("connect"), std::string::npos) << request->Error();
}

TEST_F(HttpClientTest, TimeoutFailsWithoutEverBlockingPoll) {
    // One second is well below the handler's five, so the timeout ends the request and not the
    // late answer.
    auto request = client_->Get(Url("/slow"), 1.0);
    const auto started = Clock::now();
    const auto slowestPoll = PollUntilDone(*request);

    ASSERT_TRUE(request->IsDone());
    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->Error(), "timeout");
    EXPECT_EQ(request->Body(), "");
    // The lower bound shows that the request did wait before failing; 900 instead of 1000 leaves
    // room for timer rounding.
    EXPECT_GE(Clock::now() - started, std::chrono::milliseconds(900));
    EXPECT_LT(slowestPoll.count(), 50) << "Poll waited on the network";
}

TEST_F(HttpClientTest, RedirectsAreFollowedWithinLimitsAndOnlyToHttp) {
    struct Case {
        std::string path;
        bool succeeds;
    };
    // /moved ends at /hello and succeeds. /loop points at itself, so it takes a limit on redirects
    // to end it before the timeout. The other two lead away from HTTP.
    for (const Case& c :
         {Case{"/moved", true}, Case{"/loop", false}, Case{"/to-file", false}, Case{"/to-ftp", false}}) {
        SCOPED_TRACE(c.path);
        auto request = client_->Get(Url(c.path), 2.0);
        PollUntilDone(*request);
        ASSERT_TRUE(request->IsDone());
        EXPECT_EQ(request->Succeeded(), c.succeeds) << request->Error();
        EXPECT_EQ(request->Body(), c.succeeds ? "hello world" : "");
        EXPECT_EQ(request->Error().empty(), c.succeeds);
        // A timeout would also count as a failure, so it is ruled out separately: the redirect
        // itself must have ended the request.
        EXPECT_NE(request->Error(), "timeout");
    }
}

TEST_F(HttpClientTest, NonHttpSchemesAreRefused) {
    // The upper-case entry checks that a scheme is refused whatever its case.
    for (const std::string url : {"file:///etc/hostname", "ftp://127.0.0.1/", "FILE:///etc/passwd"}) {
        SCOPED_TRACE(url);
        auto request = client_->Get(url);
        PollUntilDone(*request);
        ASSERT_TRUE(request->IsDone());
        EXPECT_FALSE(request->Succeeded());
        EXPECT_EQ(request->Body(), "");
        EXPECT_FALSE(request->Error().empty());
    }
}

TEST_F(HttpClientTest, BodyOverTheCapIsAnError) {
    // The cap is one byte below the 4096-byte body. /big announces its length up front and
    // /big-chunked does not, so both ways of finding out are covered.
    HttpClient small(BigBytes - 1);
    for (const std::string path : {"/big", "/big-chunked"}) {
        SCOPED_TRACE(path);
        auto request = small.Get(Url(path));
        PollUntilDone(small, *request);
        ASSERT_TRUE(request->IsDone());
        EXPECT_FALSE(request->Succeeded());
        EXPECT_EQ(request->Error(), "response too large");
        EXPECT_EQ(request->Body(), "");
    }
    // The cap is inclusive: a body of exactly 4096 bytes still succeeds.
    HttpClient exact(BigBytes);
    auto request = exact.Get(Url("/big-chunked"));
    PollUntilDone(exact, *request);
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Body().size(), BigBytes);
}

TEST_F(HttpClientTest, CancelledRequestsReadCancelledAndNeverCallBack) {
    int calls = 0;
    auto countCalls = [&](const HttpRequest&) { ++calls; };

    auto single = client_->Get(Url("/slow"));
    single->OnDone(countCalls);
    // One Poll gives the transfer a chance to start before it is cancelled.
    client_->Poll();
    single->Cancel();
    // Cancel takes effect at once, without a Poll. The Poll that follows must not call back, and
    // no request may count as active after it.
    EXPECT_TRUE(single->IsDone());
    EXPECT_EQ(single->Error(), "cancelled");
    client_->Poll();
    EXPECT_EQ(client_->ActiveCount(), 0u);

    auto first = client_->Get(Url("/slow"));
    auto second = client_->Get(Url("/hello"));
    first->OnDone(countCalls);
    second->OnDone(countCalls);
    // Neither request has been polled yet; CancelAll still finishes both and brings the active
    // count to zero by itself.
    client_->CancelAll();
    EXPECT_EQ(client_->ActiveCount(), 0u);

    auto orphan = client_->Get(Url("/slow"));
    orphan->OnDone(countCalls);
    client_->Poll();
    // Destroying the client cancels what it still runs. The test shares ownership of the request,
    // so its outcome can be read below.
    client_.reset();

    for (const auto& request : {first, second, orphan}) {
        EXPECT_TRUE(request->IsDone());
        EXPECT_FALSE(request->Succeeded());
        EXPECT_EQ(request->Error(), "cancelled");
    }
    // Four callbacks were set and none may run, whether the cancel came from the request, from
    // CancelAll or from the client's destruction.
    EXPECT_EQ(calls, 0);

    // The client keeps working after a cancel: a fresh request still gets its answer.
    HttpClient fresh;
    auto after = fresh.Get(Url("/hello"));
    PollUntilDone(fresh, *after);
    EXPECT_TRUE(after->Succeeded()) << after->Error();
}

}  // namespace
