/*
 * Folds errno values many-to-one into DOS codes; any value not listed, even 0, comes out as
 * accessDenied.
 */
#include "machine/dos/host_errors.h"

#include <cerrno>

#include "machine/dos_error.h"

namespace machine::dos {

int dosErrorOf(int hostError) {
    switch (hostError) {
    case ENOENT: return dosCode::fileNotFound;
    case ENOTDIR: return dosCode::pathNotFound;
    case EMFILE:
    case ENFILE: return dosCode::tooManyOpenFiles;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return dosCode::writeFault;
    case EIO: return dosCode::readFault;
    default: return dosCode::accessDenied;
    }
}

// errno is read only here, so a call in between that changes it would change the code thrown.
void throwHostError() { throw DosError(dosErrorOf(errno)); }

}  // namespace machine::dos
