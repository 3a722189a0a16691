#pragma once

namespace eng {

// Whether a query reports trigger colliders. Panes that only catch touch rays are triggers, so
// queries see them unless told otherwise.
enum class QueryTriggers { Hit, Ignore };

}  // namespace eng
