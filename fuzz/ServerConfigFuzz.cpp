// The server configuration reader on any answer from the server: it must never crash, it takes
// exactly the answers that are JSON objects, and what it reads, written back, reads the same.
#include <nlohmann/json.hpp>

#include "fuzz/FuzzSupport.h"
#include "game/services/apps/ServerCfg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string text = fuzz::Text(data, size);
    std::string why;
    const auto cfg = game::ServerCfg::Parse(text, &why);
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    const bool isObject = !root.is_discarded() && root.is_object();
    fuzz::Require(cfg.has_value() == isObject, "the configuration is read exactly when it is a JSON object");
    if (!cfg) {
        fuzz::Require(!why.empty(), "a refused configuration says why");
        return 0;
    }
    const nlohmann::json written = {{"longInterval", cfg->longInterval},
                                    {"shortInterval", cfg->shortInterval},
                                    {"union3", cfg->union3},
                                    {"noUnion3", cfg->noUnion3}};
    const auto again = game::ServerCfg::Parse(written.dump(), nullptr);
    fuzz::Require(again.has_value(), "a written configuration reads back");
    fuzz::Require(again->longInterval == cfg->longInterval && again->shortInterval == cfg->shortInterval &&
                      again->union3 == cfg->union3 && again->noUnion3 == cfg->noUnion3,
                  "a written configuration reads back the same");
    return 0;
}
