#pragma once

#include <exception>
#include <string>

namespace machine {

// A platform call that the emulated PC refused or that failed: a video mode
// the BIOS lacks, a file DOS could not open, a disk that is full. It carries
// the DOS error number, so that a failure handler of the program can react
// to it as the program would on the PC.
class DosError : public std::exception {
public:
    explicit DosError(int code) : code_(code), text_("DOS error " + std::to_string(code)) {}
    int code() const { return code_; }
    const char* what() const noexcept override { return text_.c_str(); }

private:
    int code_;
    std::string text_;
};

// DOS error numbers the machine reports.
namespace dosCode {
inline constexpr int invalidFunction = 0x01;
inline constexpr int fileNotFound = 0x02;
inline constexpr int pathNotFound = 0x03;
inline constexpr int tooManyOpenFiles = 0x04;
inline constexpr int accessDenied = 0x05;
inline constexpr int invalidHandle = 0x06;
inline constexpr int outOfMemory = 0x08;
inline constexpr int invalidDrive = 0x0F;
inline constexpr int notSameDevice = 0x11;
inline constexpr int noMoreFiles = 0x12;
inline constexpr int writeProtected = 0x13;
inline constexpr int driveNotReady = 0x15;
inline constexpr int writeFault = 0x1D;
inline constexpr int readFault = 0x1E;
}  // namespace dosCode

}  // namespace machine
