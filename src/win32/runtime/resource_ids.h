#pragma once
// Resource identifiers, shared by the resource script and the program.

// The screen saver list shows string 1 of a .scr as its name.
#define IDS_DESCRIPTION 1

#define IDI_PROGRAM 100

// The pictures, as the art converter writes them.
#define IDB_MARCHER_SHEET 200
#define IDB_TITLE_PICTURE 201
// The somersault frames 0..4, one after another: frame k is IDB_TITLE_FRAME0 + k.
#define IDB_TITLE_FRAME0 210
#define IDB_TITLE_FRAME1 211
#define IDB_TITLE_FRAME2 212
#define IDB_TITLE_FRAME3 213
#define IDB_TITLE_FRAME4 214

// The help window's text: the help file as plain text, UTF-8 (RCDATA).
#define IDR_HELP_TEXT 300
// The settings dialog's icon.
#define IDI_GHOST 101
