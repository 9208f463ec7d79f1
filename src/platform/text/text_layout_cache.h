#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/text/text_layout.h"

namespace lumo {

// Layouts kept between frames: labels rarely change, and shaping every label every frame would
// eat the frame budget. Keyed by the runs' text and the layout options (not their colours, which
// are applied when drawing, so fades stay cached).
class TextLayoutCache {
  public:
    const TextLayoutResult& Get(const std::vector<TextRun>& runs, const TextLayoutOptions& options);
    void Clear() { entries_.clear(); }
    size_t size() const { return entries_.size(); }

  private:
    std::unordered_map<std::string, TextLayoutResult> entries_;
};

}  // namespace lumo
