#pragma once
// The settings dialog, せっていがめん, as HTML on the page.
namespace zomka {

void OpenSetupPage();

} // namespace zomka
