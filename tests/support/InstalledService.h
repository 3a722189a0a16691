#pragma once
#include <memory>

#include "engine/core/Services.h"

namespace test {

// A service of the run a test rig owns without an engine: made on demand, in eng::Services while it
// lives, out of it before it goes (a test may drop it early to see the game do without it).
template <eng::RunService T>
class InstalledService {
  public:
    InstalledService() = default;
    ~InstalledService() { reset(); }
    InstalledService(const InstalledService&) = delete;
    InstalledService& operator=(const InstalledService&) = delete;

    T& Make() {
        reset();
        service_ = std::make_unique<T>();
        eng::Services::Install(*service_);
        return *service_;
    }
    void reset() {
        if (service_) eng::Services::Remove(*service_);
        service_.reset();
    }
    T* get() const { return service_.get(); }
    T* operator->() const { return service_.get(); }
    T& operator*() const { return *service_; }
    explicit operator bool() const { return service_ != nullptr; }

  private:
    std::unique_ptr<T> service_;
};

}  // namespace test
