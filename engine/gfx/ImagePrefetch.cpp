#include "engine/gfx/ImagePrefetch.h"

#include <SDL_image.h>

#include "engine/core/SpareCores.h"

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace eng {
namespace {

enum class EarlyState { Queued, Decoding, Done };

struct EarlyImage {
    std::string file;
    EarlyState state = EarlyState::Queued;
    std::optional<Image> image;
};

// The queue is shared by the main thread and the decoding thread; everything in it is guarded by
// the mutex, the decode itself runs outside it.
struct Early {
    // A process that ends without stopping the run still lets the thread finish its file.
    ~Early() {
        if (worker.joinable()) worker.join();
    }
    std::mutex mutex;
    std::condition_variable decoded;
    std::vector<EarlyImage> images;
    std::thread worker;
    bool running = false;
    // The start is over: what is decoded from now on is dropped.
    bool released = false;
};

Early& Queue() {
    static Early early;
    return early;
}

// One spelling per file, so a path built another way ("a/./b.png") still finds its entry.
std::string Key(const std::string& file) {
    return std::filesystem::path(file).lexically_normal().string();
}

void DecodeQueued() {
    Early& early = Queue();
    std::unique_lock lock(early.mutex);
    for (;;) {
        auto next = std::find_if(early.images.begin(), early.images.end(),
                                 [](const EarlyImage& e) { return e.state == EarlyState::Queued; });
        if (next == early.images.end()) break;
        next->state = EarlyState::Decoding;
        const std::string file = next->file;
        lock.unlock();
        // Quiet: a file that does not decode is decoded again by its caller, who reports it.
        std::optional<Image> image = Image::LoadPngQuietly(file);
        lock.lock();
        // The entry may have moved while the lock was free (more files queued).
        const auto at = std::find_if(early.images.begin(), early.images.end(),
                                     [&](const EarlyImage& e) { return e.file == file; });
        if (at != early.images.end() && early.released) {
            early.images.erase(at);
        } else if (at != early.images.end()) {
            at->image = std::move(image);
            at->state = EarlyState::Done;
        }
        early.decoded.notify_all();
    }
    early.running = false;
}

}  // namespace

bool ImagePrefetch::Available() {
    return SpareCores();
}

void ImagePrefetch::Start(const std::vector<std::string>& files) {
    if (!Available() || files.empty()) return;
    // Loads the PNG decoder here, on the main thread, before two threads can ask for it.
    IMG_Init(IMG_INIT_PNG);
    Early& early = Queue();
    std::lock_guard lock(early.mutex);
    early.released = false;
    for (const std::string& file : files) {
        const std::string key = Key(file);
        const bool queued = std::any_of(early.images.begin(), early.images.end(),
                                        [&](const EarlyImage& e) { return e.file == key; });
        if (!queued) early.images.push_back({key});
    }
    if (early.running) return;
    if (early.worker.joinable()) early.worker.join();
    early.running = true;
    early.worker = std::thread(DecodeQueued);
}

std::optional<Image> ImagePrefetch::Take(const std::string& file) {
    Early& early = Queue();
    std::unique_lock lock(early.mutex);
    if (early.images.empty()) return std::nullopt;
    const std::string key = Key(file);
    auto find = [&] {
        return std::find_if(early.images.begin(), early.images.end(),
                            [&](const EarlyImage& e) { return e.file == key; });
    };
    auto at = find();
    if (at == early.images.end()) return std::nullopt;
    if (at->state == EarlyState::Decoding) {
        early.decoded.wait(lock, [&] {
            at = find();
            return at == early.images.end() || at->state != EarlyState::Decoding;
        });
        if (at == early.images.end()) return std::nullopt;
    }
    std::optional<Image> image = std::move(at->image);
    // Not begun: the caller decodes it now, so the thread must not.
    early.images.erase(at);
    return image;
}

void ImagePrefetch::Release() {
    Early& early = Queue();
    std::lock_guard lock(early.mutex);
    early.released = true;
    std::erase_if(early.images, [](const EarlyImage& e) { return e.state != EarlyState::Decoding; });
}

void ImagePrefetch::Stop() {
    Early& early = Queue();
    {
        std::lock_guard lock(early.mutex);
        // What is not begun is not wanted any more.
        std::erase_if(early.images, [](const EarlyImage& e) { return e.state == EarlyState::Queued; });
    }
    if (early.worker.joinable()) early.worker.join();
    std::lock_guard lock(early.mutex);
    early.images.clear();
    early.running = false;
}

size_t ImagePrefetch::Pending() {
    Early& early = Queue();
    std::lock_guard lock(early.mutex);
    return early.images.size();
}

}  // namespace eng
