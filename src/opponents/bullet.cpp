#include "opponents/bullet.h"

#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

void Bullet::OnCreate() { rBody = Owner().GetComponent<sb::Body>(); }

void Bullet::OnStart() {
    // The spawner filled in `velocity` after spawning: whatever its length, the blade flies at speed.
    if (sb::Body* body = rBody.Get()) body->velocity = Normalized(velocity) * speed;
}

void Bullet::SetVelocity() {
    if (sb::Body* body = rBody.Get()) body->velocity = velocity * speed;
}

void Bullet::OnTriggerEnter(sb::Volume& other) {
    if (!other.Owner().CompareTag(compareTag)) return;
    sb::Transform& root = GetTransform();
    if (root.ChildCount() > 0) root.Child(0).Owner().SetActive(false);
    if (sb::Volume* own = Owner().GetComponent<sb::Volume>()) own->SetEnabled(false);
}
