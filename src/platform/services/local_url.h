#pragma once
#include "platform/services/url.h"

namespace lumo {

// Opens web addresses in the system browser when the app has a display; headless runs only log
// them, so a test pressing a link button never starts a browser.
class LocalUrl : public Url {
  public:
    bool Open(const std::string& url) override;
};

}  // namespace lumo
