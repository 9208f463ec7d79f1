/*
 * Judges an address by its text alone, then logs it or hands it to the system shell. Open runs
 * IsWebAddress first, so a refused address never reaches the shell.
 */
#include "platform/services/local_url.h"

#include <cctype>

#include "platform/app/system_shell.h"
#include "platform/core/log.h"

namespace lumo {

bool Url::IsWebAddress(const std::string& url) {
    if (url.size() > 2048) return false;
    std::string lower;
    for (size_t i = 0; i < url.size() && i < 8; ++i)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(url[i])));
    size_t start = 0;
    if (lower.rfind("https://", 0) == 0)
        start = 8;
    else if (lower.rfind("http://", 0) == 0)
        start = 7;
    else
        return false;
    if (start >= url.size() || url[start] == '/') return false;  // needs a host
    for (char c : url) {
        // Where char is signed, bytes from 0x80 up would compare as negative and be refused as
        // control characters.
        unsigned char u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;  // spaces and control characters
    }
    return true;
}

bool LocalUrl::Open(const std::string& url) {
    if (!IsWebAddress(url)) {
        LogWarn("url: refused to open '%s': only http and https addresses are opened", url.c_str());
        return false;
    }
    // Without a display a valid address still counts as opened.
    if (!ShellHasDisplay()) {
        LogInfo("url: would open %s (no display)", url.c_str());
        return true;
    }
    LogInfo("url: opening %s", url.c_str());
    return ShellOpenUrl(url);
}

}  // namespace lumo
