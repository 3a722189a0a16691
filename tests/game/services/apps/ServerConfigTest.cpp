// The server configuration fetched from a real HTTP server on the loopback address: what an
// answer changes, and that every kind of bad answer changes nothing and says so once.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/prefs/Prefs.h"
#include "game/services/http/HttpManager.h"
#include "tests/game/services/apps/AppsFixture.h"
#include "tests/support/LogCapture.h"

namespace test {
namespace {

// Serves the answers of the cases below on 127.0.0.1 from a thread of its own.
class ConfigServer {
  public:
    ConfigServer() {
        server_.Get("/short45", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"longInterval":70,"shortInterval":45,"union3":true,"noUnion3":true})",
                            "application/json");
        });
        server_.Get("/short0", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"longInterval":0,"shortInterval":0})", "application/json");
        });
        server_.Get("/notjson", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>maintenance</html>", "text/html");
        });
        server_.Get("/array", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"([{"shortInterval":45}])", "application/json");
        });
        server_.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            std::string body = R"({"shortInterval":45,"pad":")";
            body.append(10u * 1024u * 1024u, 'x');
            body += "\"}";
            res.set_content(body, "application/json");
        });
        server_.Get("/7mb", [](const httplib::Request&, httplib::Response& res) {
            // Well-formed and applicable, were it not for its size.
            std::string body = R"({"shortInterval":45,"pad":")";
            body.append(7u * 1024u * 1024u, 'x');
            body += "\"}";
            res.set_content(body, "application/json");
        });
        server_.Get("/silent", [this](const httplib::Request&, httplib::Response& res) {
            // Holds the answer back until the test is over (or long past any timeout).
            std::unique_lock lock(mutex_);
            released_.wait_for(lock, std::chrono::seconds(10), [this] { return release_; });
            res.set_content(R"({"shortInterval":45})", "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        server_.set_keep_alive_max_count(1);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop before the listening loop has begun would be missed and the join would hang.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ConfigServer() {
        {
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // An address on which nothing listens: the connection is refused at once.
    static std::string RefusedUrl() {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        // Zeroed, so the port is 0 and bind lets the system choose a free one.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(fd, reinterpret_cast<sockaddr*>(&address), length);
        // Reads back the port that bind was given. The socket never listens and is closed before
        // the address is used.
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        close(fd);
        return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/union_ads.json";
    }

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

class ServerConfigTest : public AppsTest {
  protected:
    // Starts the app's services against the address, as the first scene does, and steps frames
    // until the answer is in, counting them.
    void InitAndWaitForAnswer(const std::string& url, const LogCapture& log, double timeoutSeconds = 5) {
        // Address and timeout are set before the services start, so the request goes out with both
        // in place.
        game::AppConstant::SetUnionAdsUrl(url);
        game::HttpManager::Instance()->timeoutSeconds = timeoutSeconds;
        apps().Init();
        // This selection comes before any answer has been processed, so it runs on the default
        // pace; tests that look for the fetched values have to select again.
        apps().SelectApp(game::AppName::Tavrin);
        // Longer than the longest timeout used here, 5 seconds, so a timed-out request is still
        // logged as an answer before the loop gives up.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        while (!log.Contains("Server Response:") && std::chrono::steady_clock::now() < deadline) {
            // The HTTP client is polled by the frame, so without stepping the answer would never
            // be noticed.
            world->Step();
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(log.Contains("Server Response:")) << "no answer from " << url;
    }

    int frames = 0;
};

TEST_F(ServerConfigTest, AnAnswerPacesTheNextSelection) {
    ConfigServer server;
    LogCapture log;
    InitAndWaitForAnswer(server.Url("/short45"), log);
    EXPECT_EQ(log.Count("RequestServerCfg"), 1);
    EXPECT_EQ(PacedMillis(), 30000) << "the selection before the answer keeps its pace";
    apps().SelectApp(game::AppName::Tavrin);
    EXPECT_EQ(PacedMillis(), 45000);
    EXPECT_EQ(apps().GetAdsInterval(game::AppName::Origami), 70)
        << "the calmer siblings take the long interval";
    EXPECT_EQ(apps().GetAdsInterval(game::AppName::Marble), 45);
    EXPECT_TRUE(game::AppConstant::IsUnion());
    EXPECT_TRUE(game::AppConstant::NoUnion());
    EXPECT_EQ(eng::Prefs::GetInt(game::AppsMan::IsUnionKey, 0), 1);
}

TEST_F(ServerConfigTest, ZeroIntervalsKeepTheDefaults) {
    ConfigServer server;
    LogCapture log;
    InitAndWaitForAnswer(server.Url("/short0"), log);
    apps().SelectApp(game::AppName::Tavrin);
    EXPECT_EQ(PacedMillis(), 30000);
    // The long default of 50 stays, as the answer's 0 is not taken for an interval.
    EXPECT_EQ(apps().GetAdsInterval(game::AppName::Origami), 50);
    // This answer carries no union3, so nothing may be stored for it.
    EXPECT_FALSE(eng::Prefs::HasKey(game::AppsMan::IsUnionKey));
}

TEST_F(ServerConfigTest, EveryBadAnswerChangesNothingAndIsLoggedOnce) {
    struct Case {
        const char* name;
        std::string path;  // on the test server, or a whole address when it starts with http
        const char* says;
    } cases[] = {
        {"404", "/missing", "HTTP 404"},
        {"refused", ConfigServer::RefusedUrl(), "the request failed"},
        {"never answers", "/silent", "timeout"},
        {"not JSON", "/notjson", "not JSON"},
        {"JSON array", "/array", "array"},
        {"7 MB body", "/7mb", "too large"},
        {"10 MB body", "/huge", "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        frames = 0;
        ConfigServer server;
        LogCapture log;
        const std::string url = c.path.rfind("http", 0) == 0 ? c.path : server.Url(c.path);
        const bool silent = std::string(c.name) == "never answers";
        InitAndWaitForAnswer(url, log, silent ? 0.5 : 5);
        EXPECT_EQ(log.Count("server configuration unchanged"), 1);
        EXPECT_TRUE(log.Contains(c.says));
        EXPECT_FALSE(log.Contains("server configuration applied"));
        apps().SelectApp(game::AppName::Tavrin);
        EXPECT_EQ(PacedMillis(), 30000);
        EXPECT_EQ(game::AppConstant::LongAdsInterval(), 50);
        EXPECT_FALSE(game::AppConstant::IsUnion());
        if (silent) {
            EXPECT_GT(frames, 10) << "frames kept coming while it waited";
        }
    }
}

}  // namespace
}  // namespace test
