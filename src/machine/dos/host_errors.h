#pragma once

// Host error numbers (errno) as DOS error numbers.
namespace machine::dos {

int dosErrorOf(int hostError);

}  // namespace machine::dos
