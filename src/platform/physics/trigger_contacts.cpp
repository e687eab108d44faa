// Trigger contacts: which pairs began or ended touching in a step, and their enter and leave notices.

#include "platform/physics/body.h"
#include "platform/physics/shape_sweep.h"
#include "platform/physics/volume.h"
#include "platform/physics/volume_records.h"
#include "platform/scene/scene_object.h"

namespace sb {

namespace {

void Consider(PhysicsState& s, int ia, int ib) {
    const VolumeRecord& a = s.records[ia];
    const VolumeRecord& b = s.records[ib];
    if (b.destroying || !(a.trigger || b.trigger) || !((a.touches >> b.layer) & 1u)) return;
    // Volumes of one body never touch each other.
    if (b.hasBody && a.body == b.body) return;
    if (!a.swept.Overlaps(b.swept)) return;
    const bool overlapping = ShapesOverlap(a.shape, b.shape);
    // A pair apart at the end may still have met on the way: a fast blade through a thin wall.
    const bool met =
        overlapping || ((a.moved || b.moved) && ShapesMetBeforeTheEnd(a.before, a.shape, b.before, b.shape));
    if (!met) return;
    s.candidates.push_back({PairTable::Key(a.serial, b.serial), ia, ib, overlapping});
}

Ref<SceneObject> BodyOwner(const VolumeRecord& r) {
    if (!r.hasBody) return {};
    auto* body = static_cast<Body*>(Object::Find(r.body));
    if (!body || &body->Owner() == &r.volume->Owner()) return {};
    return &body->Owner();
}

void Queue(PhysicsState& s, TriggerNotice::Kind kind, int ia, int ib) {
    const VolumeRecord& a = s.records[ia];
    const VolumeRecord& b = s.records[ib];
    TriggerNotice n;
    n.kind = kind;
    n.a = a.volume;
    n.b = b.volume;
    n.aBodyOwner = BodyOwner(a);
    n.bBodyOwner = BodyOwner(b);
    s.notices.push_back(n);
}

bool Takes(const Volume* v) { return v && v->IsActiveAndEnabled() && !BeingDestroyed(*v); }

// To every component of the object (the count is taken first: components added by a handler wait for
// the next notice). The object and the other volume are looked up again before each call, since a
// handler may take either away.
void Tell(const Ref<SceneObject>& object, const Ref<Volume>& other, bool enter) {
    SceneObject* o = object.Get();
    if (!o) return;
    const int count = o->ComponentCount();
    for (int i = 0; i < count; ++i) {
        o = object.Get();
        Volume* v = other.Get();
        if (!o || !v || i >= o->ComponentCount()) return;
        Component& c = o->ComponentAt(i);
        if (enter)
            c.OnTriggerEnter(*v);
        else
            c.OnTriggerExit(*v);
    }
}

void TellSide(const Ref<Volume>& self, const Ref<SceneObject>& bodyOwner, const Ref<Volume>& other, bool enter) {
    Volume* v = self.Get();
    if (!v) return;
    Tell(Ref<SceneObject>(&v->Owner()), other, enter);
    if (bodyOwner) Tell(bodyOwner, other, enter);
}

}  // namespace

void FindTriggerPairs(PhysicsState& s) {
    s.candidates.clear();
    s.notices.clear();
    // Volumes without a body only meet volumes with one, so only these look for partners, in the
    // moving tree's order: neighbours one after another find the still tree's nodes still in cache.
    s.moving.ForEachLeaf([&](int i) {
        const VolumeRecord& r = s.records[i];
        if (r.destroying) return;
        s.still.Query(r.swept, [&](int j) { Consider(s, i, j); });
        s.moving.Query(r.swept, [&](int j) {
            if (j > i) Consider(s, i, j);
        });
    });

    const uint32_t stamp = ++s.stamp;
    for (const PairCandidate& c : s.candidates) {
        PairTable::Entry* known = s.pairs.Find(c.key);
        if (c.overlapping) {
            if (!known) {
                known = &s.pairs.Insert(c.key);
                Queue(s, TriggerNotice::Kind::Enter, c.a, c.b);
            }
            known->a = c.a;
            known->b = c.b;
            known->serialA = s.records[c.a].serial;
            known->serialB = s.records[c.b].serial;
            known->stamp = stamp;
        } else if (!known) {
            Queue(s, TriggerNotice::Kind::EnterAndLeave, c.a, c.b);
        }
        // A known pair that only touched on the way has parted: left unstamped, it ends below.
    }

    // Pairs not found this step ended. One whose volume was disabled, deactivated or destroyed meanwhile
    // ends quietly.
    s.ended.clear();
    for (PairTable::Entry& e : s.pairs.Slots()) {
        if (e.key == 0 || e.stamp == stamp) continue;
        s.ended.push_back(e.key);
        const VolumeRecord& a = s.records[e.a];
        const VolumeRecord& b = s.records[e.b];
        const bool live =
            a.volume && b.volume && a.serial == e.serialA && b.serial == e.serialB && !a.destroying && !b.destroying;
        if (live) Queue(s, TriggerNotice::Kind::Leave, e.a, e.b);
    }
    for (uint64_t key : s.ended) s.pairs.Erase(key);
}

void DeliverTriggerNotices(PhysicsState& s) {
    // Handlers may enable volumes, which could queue more; deliver from a copy of the count and by index.
    const size_t count = s.notices.size();
    for (size_t i = 0; i < count; ++i) {
        const TriggerNotice n = s.notices[i];
        // A volume switched off by an earlier notice of this step takes part in no further pair; within
        // one pair both sides hear of the enter even when the first side's handler switches itself off.
        if (!Takes(n.a.Get()) || !Takes(n.b.Get())) continue;
        if (n.kind != TriggerNotice::Kind::Leave) {
            TellSide(n.a, n.aBodyOwner, n.b, true);
            TellSide(n.b, n.bBodyOwner, n.a, true);
            if (n.kind == TriggerNotice::Kind::Enter) continue;
            if (!Takes(n.a.Get()) || !Takes(n.b.Get())) continue;
        }
        TellSide(n.a, n.aBodyOwner, n.b, false);
        TellSide(n.b, n.bBodyOwner, n.a, false);
    }
    s.notices.clear();
}

}  // namespace sb
