# The page: the HTML with the help text in it, escaped, and the program's
# script. Run as a script:
#   cmake -DSHELL=shell.html -DHELP=zomkass1.txt -DSCRIPT=zomka1.js -DOUT=zomka1.html -P page_shell.cmake
cmake_policy(VERSION 3.25)
file(READ "${SHELL}" page)
file(READ "${HELP}" help)
file(READ "${SCRIPT}" script)
string(REPLACE "&" "&amp;" help "${help}")
string(REPLACE "<" "&lt;" help "${help}")
string(REPLACE ">" "&gt;" help "${help}")
string(REPLACE "\r\n" "\n" help "${help}")
# Nothing in a script may end its element early.
string(REPLACE "</script" "<\\/script" script "${script}")
string(REPLACE "@ZOMKA_HELP_TEXT@" "${help}" page "${page}")
string(REPLACE "@ZOMKA_SCRIPT@" "${script}" page "${page}")
file(WRITE "${OUT}" "${page}")
