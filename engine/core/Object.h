#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace eng {

// Base of everything a Ref can point at (scene objects, components, engine-side objects that
// live on the frame). The liveness cell is shared with every Ref to the object and is cleared
// when the object dies, so a Ref never dangles.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t InstanceId() const { return id_; }
    bool IsAlive() const { return *alive_ != nullptr; }

    // Cleared before the destructor runs, so Refs read as empty from the moment an object is
    // being torn down.
    void MarkDead() { *alive_ = nullptr; }
    const std::shared_ptr<Object*>& AliveCell() const { return alive_; }

  private:
    std::shared_ptr<Object*> alive_;
    uint64_t id_;
};

}  // namespace eng
