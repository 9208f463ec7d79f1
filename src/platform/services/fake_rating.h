/*
 * Records each rating request under the name Request and shows no prompt.
 */
#pragma once
#include "platform/services/call_recorder.h"
#include "platform/services/rating.h"

namespace lumo {

class FakeRating : public Rating, public CallRecorder {
  public:
    void Request() override { Record("Request"); }
};

}  // namespace lumo
