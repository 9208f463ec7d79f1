/*
 * Draws a slogan on enable and writes it to the 3D text renderer on the same object. OnEnable
 * makes the first draw; PickIndex turns it into an index and may draw again.
 */
#include "game/presentation/text_randomizer.h"

#include "platform/core/rng.h"
#include "platform/render/mesh_renderer.h"

namespace lumo {

TextRandomizer::TextRandomizer()
    : texts{"Lumo Run",  "Mirel Run",  "Dorun Run",    "Lumo Team", "We <3 U!",
            "<333",      "Velora Run", "Hi >_<",       "LUMO!",     "Cute Run",
            "Zenka Cat", "Mirel Cute", "Where Mirel?", "Ship Run",  "Kiss Run"} {}

int TextRandomizer::PickIndex(float value) const {
    if (texts.empty()) return -1;
    // A one-entry list has to return here, since the second draw starts at index 1.
    if (value < 0.3f || texts.size() == 1) return 0;
    return Rng::Game().Range(1, int(texts.size()));
}

void TextRandomizer::OnEnable() {
    textElement = GetComponent<TextRenderer3D>();
    if (!textElement || texts.empty()) return;
    lastIndex = PickIndex(Rng::Game().Value());
    textElement->text = texts[size_t(lastIndex)];
    // Always tell the sign, even when the same slogan came up again.
    ++textElement->version;
}

}  // namespace lumo
