#pragma once

namespace testing_support {

// Whether a test holds code to a wall-clock limit: not in a sanitizer build, where everything
// runs several times slower.
constexpr bool wallClockLimitsApply()
{
#ifdef QUILLFERN_SANITIZE
    return false;
#else
    return true;
#endif
}

} // namespace testing_support
