/*
 * Counts each attempt before judging it, so with bit 64 set the third failure closes the window.
 */
#include "security/login_attempts.h"

namespace qv::sec {

LoginAttempts::Step LoginAttempts::record(bool succeeded)
{
    ++attempts_;
    if (succeeded)
        return {false, true};
    const bool givesUp = (options_ & kLoginGiveUpAfterThree) != 0 && attempts_ >= kLimit;
    return {true, givesUp};
}

} // namespace qv::sec
