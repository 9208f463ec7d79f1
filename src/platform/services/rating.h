#pragma once

namespace lumo {

// Asks the store to show its rating prompt (the store decides whether it really appears).
class Rating {
  public:
    virtual ~Rating() = default;
    virtual void Request() = 0;
};

}  // namespace lumo
