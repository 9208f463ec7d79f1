/*
 * Throws the obstacle off on the first bump with a "Character" object, by tweens, then deactivates
 * it.
 */
#include "game/run/obstacle_knock.h"

#include <cmath>

#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween.h"

namespace lumo {

void ObstacleKnock::OnCollisionEnter(const Collision& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag("Character")) Knock();
}

void ObstacleKnock::Knock() {
    if (knocked) return;
    knocked = true;
    // Covers the colliders on this object itself, not those on its children.
    for (auto& c : gameObject()->components())
        if (auto* col = dynamic_cast<Collider*>(c.get())) col->SetEnabled(false);
    Transform& t = transform();
    Vec3 p = t.localPosition();
    float side = p.x < 0 ? -1.0f : 1.0f;
    // The sideways and forward parts turn with the obstacle, while the lift is added unturned.
    // Unrotated at x = -1, it flies to x = -3.5, 7 further along z and 2.5 higher; x = 0 counts as
    // the right side.
    Vec3 end = p + t.localRotation() * Vec3(side * aside, 0, forward) + Vec3(0, up, 0);
    Tween::LocalMove(t, end, flightTime).SetEase(Ease::OutQuad);
    Tween::LocalRotate(t, t.localEulerAngles() + Vec3(-70, side * 40, side * 60), flightTime);
    Tween::Scale(t, 0.0f, flightTime).SetEase(Ease::InBack);
    GameObject* go = gameObject();
    Invoke("KnockedAway", flightTime, [go] { go->SetActive(false); });
}

}  // namespace lumo
