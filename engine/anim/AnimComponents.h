#pragma once

namespace eng {

// Makes the animation components known to templates ("Animator").
void RegisterAnimComponents();

}  // namespace eng
