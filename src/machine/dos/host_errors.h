#pragma once

// Host error numbers (errno) as DOS error numbers.
namespace machine::dos {

int dosErrorOf(int hostError);

// Throws DosError for the host error in errno.
[[noreturn]] void throwHostError();

}  // namespace machine::dos
