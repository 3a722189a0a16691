#pragma once

namespace eng {

// Makes every engine component known to templates. Safe to call more than once.
void RegisterEngineTypes();

}  // namespace eng
