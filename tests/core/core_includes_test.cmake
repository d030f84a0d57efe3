# The core's include rule (CHECK) over a small tree made in WORK: a file that
# includes only what the core may passes, and each include below, added to
# it, fails the check by name.
cmake_minimum_required(VERSION 3.25)

set(src ${WORK}/src)
file(REMOVE_RECURSE ${WORK})
file(WRITE ${src}/core/runtime/profile.h "")
file(WRITE ${src}/core/startup/settings.h "")
file(WRITE ${src}/os/instance.h "")
file(WRITE ${src}/os/posix/instance.h "")
file(WRITE ${src}/qt/runtime/app.h "")
file(WRITE ${src}/core/startup/settings.cpp [[
#include "settings.h"
#include "../runtime/profile.h"
#include "core/runtime/profile.h"
#include "os/instance.h"
#  include <cstdint>
#include <vector> // and a comment
]])

function(check result output)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${src}/core -P ${CHECK}
    RESULT_VARIABLE code ERROR_VARIABLE error OUTPUT_QUIET)
  set(${result} ${code} PARENT_SCOPE)
  set(${output} "${error}" PARENT_SCOPE)
endfunction()

set(faults "")
check(code error)
if(NOT code EQUAL 0)
  string(APPEND faults "\n  the allowed includes are refused:\n${error}")
endif()

# In src/core/refused.cpp, so "../qt/…" reaches the front end's folder.
set(refused
  "<dirent.h>"
  "<signal.h>"
  "<pthread.h>"
  "<shlobj.h>"
  "<io.h>"
  "\"../qt/runtime/app.h\""
  "\"core/../qt/runtime/app.h\""
  "\"os/posix/instance.h\""
  "\"dirent.h\""
  "<stdint.h>")
foreach(header ${refused})
  file(WRITE ${src}/core/refused.cpp "#include ${header}\n")
  check(code error)
  string(FIND "${error}" "refused.cpp: #include ${header}" named)
  if(code EQUAL 0 OR named EQUAL -1)
    string(APPEND faults "\n  #include ${header} passes")
  endif()
endforeach()
file(REMOVE ${src}/core/refused.cpp)

if(faults)
  message(FATAL_ERROR "The core's include check is wrong:${faults}")
endif()
