/*
 * Keeps a file-local pointer to the most recently constructed service, which hands out its client
 * or null.
 */
#include "engine/http/HttpService.h"

namespace eng {
namespace {
HttpService* current = nullptr;
}

HttpService::HttpService() { current = this; }

HttpService::~HttpService() {
    if (current == this) current = nullptr;
}

HttpClient* HttpService::Client() { return current ? &current->client_ : nullptr; }

}  // namespace eng
