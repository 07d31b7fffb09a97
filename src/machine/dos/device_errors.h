#pragma once

#include <functional>

// The critical-error handler (the interrupt 24h vector): DOS calls it when a
// device fails during a call, and it answers what DOS is to do.
namespace machine::dos {

enum class CriticalAction { Ignore = 0, Retry = 1, Abort = 2, Fail = 3 };

// Device error codes as DOS passes them to the handler.
namespace deviceCode {
inline constexpr int writeProtected = 0x00;
inline constexpr int unknownUnit = 0x01;
inline constexpr int driveNotReady = 0x02;
}  // namespace deviceCode

struct DeviceError {
    int drive;  // 0 = A:
    int code;   // deviceCode
};

// An empty handler stands for DOS's own, which here fails the call without
// a prompt.
using CriticalErrorHandler = std::function<CriticalAction(const DeviceError&)>;

}  // namespace machine::dos
