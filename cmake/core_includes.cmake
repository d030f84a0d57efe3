# Fails when a file under ROOT includes a toolkit's or a system's header (Qt,
# X11, xcb, Wayland, Windows, POSIX, emscripten) or a front end's. The core
# must build for every front end as it is.
file(GLOB_RECURSE files ${ROOT}/*.h ${ROOT}/*.cpp)
set(forbidden "#[ \t]*include[ \t]*(<(Q[A-Za-z]|qt|xcb/|X11/|wayland-|windows\\.h|windowsx\\.h|unistd\\.h|fcntl\\.h|pwd\\.h|dlfcn\\.h|poll\\.h|sys/|emscripten)|\"(qt|win32|web)/)")
set(found "")
foreach(file ${files})
  file(STRINGS ${file} lines REGEX "${forbidden}")
  foreach(line ${lines})
    file(RELATIVE_PATH name ${ROOT} ${file})
    string(APPEND found "\n  ${name}: ${line}")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "The core includes toolkit, system or front-end headers:${found}")
endif()
