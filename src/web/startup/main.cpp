// The page's start: its URL's query says what it shows, the saver or, with
// "setup", the settings dialog. Values that cannot be read are named on the
// console and passed over, as the command line's are on stderr.
#include "web/startup/run_display.h"
#include "web/setup/frmsetup_window.h"
#include "web/startup/page_options.h"

#include <emscripten.h>

#include <cstdlib>

// clang-format off
EM_JS(char*, PageQuery, (), {
    const query = location.search.slice(1);
    const size = lengthBytesUTF8(query) + 1;
    const text = _malloc(size);
    stringToUTF8(query, text, size);
    return text;
});
EM_JS(void, WarnOnConsole, (const char* line), { console.warn(UTF8ToString(line)); });
// clang-format on

int main()
{
    char* query = PageQuery();
    const zomka::PageOptions options = zomka::ParsePageQuery(query);
    std::free(query);
    for (const std::string& complaint : options.complaints)
        WarnOnConsole(complaint.c_str());
    if (options.setup)
        zomka::OpenSetupPage();
    else
        zomka::OpenSaverPage(options);
    return 0;
}
