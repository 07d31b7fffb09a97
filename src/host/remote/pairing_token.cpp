/*
 * Makes, stores, reads and compares the token that clients must present. tokenFromFile() opens the
 * file and takes its first line, or has newTokenFile() create one when there is no such file; both
 * report failure in the returned struct instead of throwing, except that newPairingToken() throws
 * when the system gives no random bytes. bearerToken() and tokensEqual() serve the other end,
 * taking a token out of a header and checking it.
 */
#include "host/remote/pairing_token.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "host/common/base64.h"
#include "platform/file_kind.h"

namespace host::remote {

namespace {

bool tokenCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

}  // namespace

std::string newPairingToken() {
    std::array<unsigned char, 16> bytes{};
    std::size_t filled = 0;
    // getrandom may give fewer bytes than asked for or be interrupted by a signal, so the loop
    // goes on until all 16 are there.
    while (filled < bytes.size()) {
        const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw std::runtime_error(std::string("no random bytes from the system: ") + std::strerror(errno));
        filled += static_cast<std::size_t>(got);
    }
    // 128 bits in 6-bit groups: 21 whole characters and 2 bits in the last.
    return base64Url(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool plausibleToken(std::string_view text) {
    if (text.size() < 16 || text.size() > 128) return false;
    for (const char c : text) {
        if (!tokenCharacter(c)) return false;
    }
    return true;
}

namespace {

TokenFromFile newTokenFile(const std::string& name) {
    // O_EXCL: a file that appears meanwhile is never overwritten.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return {std::nullopt, "cannot read or create '" + name + "': " + std::strerror(errno), {}};
    const std::string token = newPairingToken();
    const std::string content = token + "\n";
    // A short write counts as a failure too, and close is checked because some file systems report
    // a write error only there. Either way the file is removed, so that the next start does not
    // find half a token.
    const bool written = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(name.c_str());
        return {std::nullopt, "cannot write '" + name + "'", {}};
    }
    return {token, {}, {}};
}

}  // namespace

TokenFromFile tokenFromFile(const std::filesystem::path& path) {
    const std::string name = path.string();
    // Non-blocking, so that a FIFO or a device never holds the start; what
    // it is, is asked of the open file itself.
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // Only a missing file leads to a new token; one that exists but cannot be opened is an
        // error and stays as it is.
        if (errno == ENOENT) return newTokenFile(name);
        return {std::nullopt, "cannot read '" + name + "': " + std::strerror(errno), {}};
    }
    struct stat info {};
    std::string text;
    std::string error;
    if (::fstat(fd, &info) != 0) {
        error = "cannot read '" + name + "': " + std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        error = "'" + name + "' is " + platform::fileKindName(info.st_mode) + ", not a file";
    } else {
        text.resize(tokenFileLimit);
        std::size_t got = 0;
        // A read may return less than asked for, so this goes on to the end of the file or to
        // tokenFileLimit bytes.
        while (got < text.size()) {
            const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        text.resize(got);
    }
    ::close(fd);
    if (!error.empty()) return {std::nullopt, error, {}};
    // Without a line end, find gives npos and the whole text is the line. A '\r' left by a CRLF
    // line end is dropped next, since it is no token character.
    std::string line = text.substr(0, text.find('\n'));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!plausibleToken(line)) {
        return {std::nullopt,
                "the first line of '" + name + "' is not a token (16 to 128 characters of A-Z, a-z, 0-9, - and _)",
                {}};
    }
    std::string warning;
    // The token is still returned; the caller gets the warning beside it. A file of mode 0644 sets
    // both bits and is shown as "0644".
    if ((info.st_mode & (S_IRGRP | S_IROTH)) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
        warning = "'" + name + "' can be read by others (mode " + mode + "), and with it the token: chmod 600 '" +
                  name + "' keeps it yours";
    }
    return {line, {}, warning};
}

bool tokensEqual(std::string_view given, std::string_view expected) {
    // The lengths go into the result because the loop covers only the expected token: "abcde"
    // against "abcd" matches in all four places, but 5 ^ 4 = 1 keeps the difference from zero.
    std::size_t difference = given.size() ^ expected.size();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // A given token that is too short is padded with NULs, so the loop neither reads past its
        // end nor stops early.
        const char g = i < given.size() ? given[i] : '\0';
        difference |= static_cast<unsigned char>(g ^ expected[i]);
    }
    return difference == 0;
}

std::optional<std::string_view> bearerToken(std::string_view authorization) {
    constexpr std::string_view scheme = "bearer";
    // The scheme must be followed by a space, so "Bearerabc" and a bare "Bearer" are turned away
    // here.
    if (authorization.size() <= scheme.size() || authorization[scheme.size()] != ' ') return std::nullopt;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        const char c = authorization[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c) != scheme[i]) return std::nullopt;
    }
    // The result is a view into the header's text and must not outlive it. "Bearer  abc " gives
    // "abc".
    std::string_view token = authorization.substr(scheme.size());
    while (!token.empty() && token.front() == ' ') token.remove_prefix(1);
    while (!token.empty() && token.back() == ' ') token.remove_suffix(1);
    if (token.empty()) return std::nullopt;
    return token;
}

}  // namespace host::remote
