# Fails when a file under ROOT (src/core) includes anything but the C++
# standard library, the core's own headers and the system interfaces at the
# top of src/os (os/X.h): the core must build for every front end and every
# system as it is, so what it may include is listed, not what it may not.

cmake_minimum_required(VERSION 3.25)

# The C++20 library's headers, the C library's among them by their C++ names
# (<cstdint>, <csignal>), never by their C names (<stdint.h>, <signal.h>),
# which a system's headers share (POSIX's sigaction is in <signal.h>); less
# the deprecated <codecvt> and <strstream>.
set(standard_headers
  algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat charconv chrono cinttypes
  climits clocale cmath compare complex concepts condition_variable coroutine csetjmp csignal cstdarg cstddef
  cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype deque exception execution filesystem format
  forward_list fstream functional future initializer_list iomanip ios iosfwd iostream istream iterator latch
  limits list locale map memory memory_resource mutex new numbers numeric optional ostream queue random ranges
  ratio regex scoped_allocator semaphore set shared_mutex source_location span sstream stack stdexcept
  stop_token streambuf string string_view syncstream system_error thread tuple type_traits typeindex typeinfo
  unordered_map unordered_set utility valarray variant vector version)

file(REAL_PATH "${ROOT}" core)
cmake_path(GET core PARENT_PATH source) # src, where "core/…" is found

# Whether `name`, included by `file` in quotes, is a file of the core's: found
# beside `file` or, as the compiler looks next, under src, and inside src/core
# once any "../" is resolved.
function(in_core file name result)
  cmake_path(GET file PARENT_PATH folder)
  set(${result} FALSE PARENT_SCOPE)
  foreach(base "${folder}" "${source}")
    cmake_path(APPEND base "${name}" OUTPUT_VARIABLE candidate)
    if(EXISTS "${candidate}" AND NOT IS_DIRECTORY "${candidate}")
      file(REAL_PATH "${candidate}" candidate)
      cmake_path(IS_PREFIX core "${candidate}" NORMALIZE inside)
      set(${result} ${inside} PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

function(allowed file line result)
  set(${result} FALSE PARENT_SCOPE)
  if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*(<([^>]*)>|\"([^\"]*)\")")
    return() # #include_next, #import, a macro: nothing the list can vouch for
  endif()
  set(angled "${CMAKE_MATCH_2}")
  set(quoted "${CMAKE_MATCH_3}")
  if(NOT angled STREQUAL "")
    if(angled IN_LIST standard_headers)
      set(${result} TRUE PARENT_SCOPE)
    endif()
  elseif(quoted MATCHES "^os/[A-Za-z0-9_]+\\.h$")
    set(${result} TRUE PARENT_SCOPE)
  elseif(NOT quoted STREQUAL "")
    in_core("${file}" "${quoted}" inside)
    set(${result} ${inside} PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE files "${core}/*.h" "${core}/*.cpp")
set(found "")
foreach(file ${files})
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*(include|import)")
  foreach(line ${lines})
    allowed("${file}" "${line}" ok)
    if(NOT ok)
      file(RELATIVE_PATH name "${core}" "${file}")
      string(APPEND found "\n  ${name}: ${line}")
    endif()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "The core includes what is neither the C++ standard library, the core's own header nor an "
    "interface of src/os (os/X.h):${found}")
endif()
