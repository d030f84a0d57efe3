#pragma once
// Resource identifiers, shared by the resource script and the program.

// The screen saver list shows string 1 of a .scr as its name.
#define IDS_DESCRIPTION 1

#define IDI_PROGRAM 100
