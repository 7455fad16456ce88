/*
 * Checks that a text is a plain web address before handing it to the opener in use. Open runs
 * IsWebAddress first, and only a text that passes reaches the virtual OpenWebAddress; a refused
 * one ends as a warning.
 */
#include "platform/UrlOpener.h"

#include <algorithm>
#include <cctype>

#include "platform/Log.h"
#include "platform/RecordingUrlOpener.h"

namespace hoopfall::platform {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
               return std::tolower(static_cast<unsigned char>(t)) == p;
           });
}

// The unreserved and reserved characters of an address; everything else must be %-escaped.
bool IsAddressChar(char c) {
    if (std::isalnum(static_cast<unsigned char>(c))) return true;
    return std::string_view("-._~:/?#[]@!$&'()*+,;=").find(c) != std::string_view::npos;
}

// For the log line: an address that was refused may hold anything, line breaks included.
std::string Printable(std::string_view url) {
    std::string out(url.substr(0, 200));
    for (char& c : out)
        if (!std::isprint(static_cast<unsigned char>(c))) c = '?';
    return out;
}

}  // namespace

bool UrlOpener::IsWebAddress(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    if (host.empty()) return false;
    for (size_t i = 0; i < url.size(); ++i) {
        if (url[i] == '%') {
            // An escape needs two hex digits after the percent sign, so "%4" at the end and "%4G"
            // are both refused. The length test comes first to keep the reads inside the text.
            if (i + 2 >= url.size() || !std::isxdigit(static_cast<unsigned char>(url[i + 1])) ||
                !std::isxdigit(static_cast<unsigned char>(url[i + 2])))
                return false;
            i += 2;
        } else if (!IsAddressChar(url[i])) {
            return false;
        }
    }
    return true;
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsWebAddress(url)) {
        Log::Warning("url: refused \"" + Printable(url) +
                     "\", only http and https addresses are opened");
        return false;
    }
    return OpenWebAddress(std::string(url));
}

UrlOpener& UrlOpener::Current() {
    static RecordingUrlOpener fallback;
    return current_ ? *current_ : fallback;
}

void UrlOpener::SetCurrent(UrlOpener* opener) {
    current_ = opener;
}

}  // namespace hoopfall::platform
