#include "os/standard_streams.h"

#include <cerrno>

#include <fcntl.h>

namespace zomka {

// xautolock starts its locker with stdout and stderr closed. A display
// connection would then take descriptor 2, and the first warning anyone
// prints would corrupt it.
void OpenMissingStandardStreams()
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF)
            open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY); // the lowest free descriptor: this one
    }
}

} // namespace zomka
