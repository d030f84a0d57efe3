// Prints the ANSI code page Windows programs see, so the test run can check
// that its Wine prefix is Japanese (932) as the forms' text needs.
#include <windows.h>

#include <cstdio>

int main()
{
    std::printf("%u\n", GetACP());
}
