cmake_policy(VERSION 3.25)
# The help window's text: the converter on a small page, on an entity it does
# not know, and what it made of the help file itself.
#   cmake -DCONVERTER=html_to_text.cmake -DHERE=tests/win32/help -DWORK=dir -DHELP_TEXT=zomkass1.txt -P help_text_test.cmake
function(fail)
  message(FATAL_ERROR "FAIL: ${ARGV}")
endfunction()

function(convert in out)
  execute_process(COMMAND ${CMAKE_COMMAND} -DIN=${in} -DOUT=${out} -P ${CONVERTER}
    RESULT_VARIABLE status ERROR_VARIABLE errors)
  set(status "${status}" PARENT_SCOPE)
  set(errors "${errors}" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY ${WORK})

# Headings, a list with links, entities, a comment, spaces and a line break in
# a paragraph, preformatted lines: as the expected text, in CRLF lines.
convert(${HERE}/fixture.html ${WORK}/fixture.txt)
if(NOT status EQUAL 0)
  fail("the converter failed on the fixture: ${errors}")
endif()
file(READ ${HERE}/expected.txt expected)
string(REPLACE "\n" "\r\n" expected "${expected}")
file(WRITE ${WORK}/expected.txt "${expected}")
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/fixture.txt ${WORK}/expected.txt
  RESULT_VARIABLE differ)
if(differ)
  file(READ ${WORK}/fixture.txt got)
  fail("the fixture's text is\n${got}\nnot\n${expected}")
endif()

# An entity it cannot show stops the build instead of showing raw.
file(WRITE ${WORK}/unknown.html "<html><body><p>&copy; 2026</p></body></html>")
convert(${WORK}/unknown.html ${WORK}/unknown.txt)
if(status EQUAL 0 OR NOT errors MATCHES "&copy;")
  fail("an unknown entity was let through (status ${status}): ${errors}")
endif()

# The help file's own text: its headings, no markup left, CRLF only.
file(READ ${HELP_TEXT} help)
foreach(heading "【ゾムカ君の行進 スクリーンセーバー】" "■ もくじ" "■ せっていがめん" "・設定を保存:")
  string(FIND "${help}" "${heading}" at)
  if(at EQUAL -1)
    fail("the help text lacks \"${heading}\"")
  endif()
endforeach()
if(help MATCHES "[<>]" OR help MATCHES "&[#A-Za-z0-9]+;")
  fail("markup left in the help text: ${CMAKE_MATCH_0}")
endif()
# file(READ) drops carriage returns: look at the bytes.
file(READ ${HELP_TEXT} bytes HEX)
string(REGEX REPLACE "(..)" "\\1 " bytes "${bytes}")
string(REPLACE "0d 0a " "" lone "${bytes}")
if(NOT bytes MATCHES "0d 0a " OR lone MATCHES "(^| )(0d|0a) ")
  fail("the help text's lines do not all end in CRLF")
endif()
message(STATUS "PASS: the help text")
