/*
 * Numbers objects from 1 and empties their liveness cells on destruction.
 */
#include "engine/core/Object.h"

namespace eng {
namespace {
uint64_t nextId = 1;
}

Object::Object() : alive_(std::make_shared<Object*>(this)), id_(nextId++) {}

Object::~Object() {
    *alive_ = nullptr;
}

}  // namespace eng
