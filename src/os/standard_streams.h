#pragma once

namespace zomka {

// Opens /dev/null in place of each standard stream the process was started
// without (POSIX), before anything else takes their descriptors.
void OpenMissingStandardStreams();

} // namespace zomka
