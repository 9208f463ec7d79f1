#pragma once
#include <string>

namespace lumo {

// Opens web addresses in the system browser.
class Url {
  public:
    virtual ~Url() = default;
    // Only http and https addresses are opened; anything else is refused (false, logged), so text
    // from a data file can never start a program or open a local file.
    virtual bool Open(const std::string& url) = 0;

    // The check Open applies.
    static bool IsWebAddress(const std::string& url);
};

}  // namespace lumo
