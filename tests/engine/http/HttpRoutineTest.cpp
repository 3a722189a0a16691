// A routine awaits a request across frames: the frame never blocks, and the routine resumes on
// the main thread with the answer.
#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

#include "engine/core/Services.h"
#include "engine/http/HttpService.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

namespace {

struct Fetcher : eng::Component {
    std::string url;
    std::string body;
    std::string error;
    bool done = false;
    int framesWaited = 0;

    eng::Routine Fetch() {
        auto request = eng::Services::Get<eng::HttpService>()->Client().Get(url, 5);
        int startFrame = static_cast<int>(eng::Time::FrameCount());
        co_await request;
        framesWaited = static_cast<int>(eng::Time::FrameCount()) - startFrame;
        body = request->Body();
        error = request->Error();
        done = true;
    }
    void Start() override { eng::StartRoutine(*this, Fetch()); }
};

TEST(HttpRoutineTest, ARoutineAwaitsARequestAcrossFrames) {
    httplib::Server server;
    server.Get("/config", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // a few frames' worth
        res.set_content(R"({"interval":30})", "application/json");
    });
    int port = server.bind_to_any_port("127.0.0.1");
    // One request per connection, so stopping the server does not wait out a kept-alive one.
    server.set_keep_alive_max_count(1);
    std::thread serving([&] { server.listen_after_bind(); });

    test::TestWorld world;
    auto* fetcher = world.Scene().CreateObject("Fetcher")->AddComponent<Fetcher>();
    fetcher->url = "http://127.0.0.1:" + std::to_string(port) + "/config";
    // Frames keep running while the answer is on its way; give it real time to arrive.
    for (int i = 0; i < 500 && !fetcher->done; ++i) {
        world.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    server.stop();
    serving.join();
    ASSERT_TRUE(fetcher->done);
    EXPECT_EQ(fetcher->body, R"({"interval":30})");
    EXPECT_TRUE(fetcher->error.empty());
    EXPECT_GT(fetcher->framesWaited, 1);
    EXPECT_LT(fetcher->framesWaited, 200) << "the answer took too many frames to arrive";
}

}  // namespace
