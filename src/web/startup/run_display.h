#pragma once
// The saver on the page: the title card, then the parade over the whole
// page at its device pixels, until input ends it. The page's script hands in
// the time, the size and the input; this paints into the canvas through it.
#include "web/startup/page_options.h"

namespace zomka {

// Takes this visit's options; the page's script starts the saver.
void OpenSaverPage(const PageOptions& options);

} // namespace zomka
