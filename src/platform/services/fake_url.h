#pragma once
#include "platform/services/call_recorder.h"
#include "platform/services/url.h"

namespace lumo {

// Records the addresses asked for and applies the same check as the real one.
class FakeUrl : public Url, public CallRecorder {
  public:
    bool Open(const std::string& url) override {
        Record("Open", url);
        return IsWebAddress(url);
    }
};

}  // namespace lumo
