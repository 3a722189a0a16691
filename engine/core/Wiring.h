#pragma once
#include <string_view>

namespace eng {

// The one policy for wiring errors: code asked for something start-up should have set up (a
// missing service, a routine started without a runner, a tween with no manager, a manager asked
// for before there is a scene). Bad data is not a wiring error: it is logged naming the file.
//
// In debug builds (the debug and asan presets) a wiring error logs its line and stops the program
// where it happened, so the mistake is found at once. In release it is logged once per message
// and the caller carries on as best it can (the routine does not run, the tween never plays).
class Wiring {
  public:
    static void Error(std::string_view what);

    // While one of these lives, wiring errors take the release path in every build: logged (each
    // time) and counted, never stopping the program. For tests of that path.
    class Expect {
      public:
        Expect();
        ~Expect();
        Expect(const Expect&) = delete;
        Expect& operator=(const Expect&) = delete;
        int Count() const { return count_; }

      private:
        friend class Wiring;
        Expect* previous_;
        int count_ = 0;
    };
};

}  // namespace eng

// Reports a wiring error unless the condition holds; answers the condition.
#define ENG_EXPECT_WIRED(condition, what) \
    (static_cast<bool>(condition) ? true : (::eng::Wiring::Error(what), false))
