#include "platform/text/text_layout_cache.h"

#include <cstdio>

namespace lumo {

const TextLayoutResult& TextLayoutCache::Get(const std::vector<TextRun>& runs, const TextLayoutOptions& o) {
    char head[96];
    std::snprintf(head, sizeof head, "%.2f|%.2f|%.1f|%.1f|%.1f|%d|", double(o.em), double(o.lineHeight),
                  double(o.maxWidth), double(o.box.x), double(o.box.y), int(o.align));
    std::string key = head;
    for (const TextRun& r : runs) {
        key += r.text;
        key += '\x1f';
    }
    auto it = entries_.find(key);
    if (it != entries_.end()) return it->second;
    // A crude bound: screens come and go, and a thousand layouts are far more than one shows.
    if (entries_.size() > 1000) entries_.clear();
    return entries_[key] = TextLayout::Layout(runs, o);
}

}  // namespace lumo
