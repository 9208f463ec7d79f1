#pragma once
#include "platform/services/rating.h"

namespace lumo {

// There is no store on a desktop: the request is a log line, counted so a test can see it.
class LocalRating : public Rating {
  public:
    void Request() override;
    int requests() const { return requests_; }

  private:
    int requests_ = 0;
};

}  // namespace lumo
