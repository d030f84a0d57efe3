#pragma once
// ~/.xscreensaver as XScreenSaver 6.06 reads it, every character tied to the
// bytes it was read from, so that an edit can change those bytes and no more.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zomka::xscreensaver {

// A line of the file as it is written.
struct FileLine {
    std::size_t begin;
    std::size_t end; // before its line break, or at the text's end
    bool continues;  // the reader joined the next line to it over its line break
};

// A character as the reader hands it on: an escape ("\n") is one character
// read from two bytes.
struct ReadChar {
    char c;
    std::size_t begin, end;
};

// A setting, "key: value".
struct Resource {
    std::size_t firstLine, lastLine; // the lines it was read from
    std::string key;                 // as written before the colon, blanks after it kept
    std::size_t valueBegin;          // the byte after the colon
    std::vector<ReadChar> value;     // everything after the colon but the line break that ends it

    // The value's first and last characters that are not blank, as the reader trims it.
    std::pair<std::size_t, std::size_t> Trimmed() const;
};

struct Reading {
    std::vector<FileLine> lines;
    std::vector<Resource> resources;

    // The line that holds that byte.
    std::size_t LineOf(std::size_t at) const;
};

Reading Read(std::string_view text);

// Keys match as XScreenSaver matches them, ignoring ASCII case.
bool KeyIs(std::string_view key, std::string_view name);

} // namespace zomka::xscreensaver
