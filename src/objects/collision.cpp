#include "objects/collision.h"

#include <cstdint>
#include <vector>

#include "app/object_list.h"
#include "objects/saucer.h"
#include "objects/ship.h"

namespace {

// What an object meets in this pass: one bit for its kind, or none for an
// object that meets nothing (debris, an invulnerable ship, a saucer still
// fading in). Two objects may collide exactly when both have a bit and the
// bits differ.
using KindBit = std::uint8_t;
constexpr KindBit NoKind = 0;
constexpr KindBit EveryKind = 0xFF;

// The pass's own records, kept from pass to pass so that it allocates only
// when the list has grown past every earlier size: each object's bit, and
// the indexes, in list order, of the objects that may meet an asteroid (a
// field holds many asteroids and few of anything else).
std::vector<KindBit> kindBits;
std::vector<std::size_t> notAsteroids;

bool IsInvulnerableShip(const Entity& e) {
    return e.kind == EntityKind::Ship && static_cast<const Ship&>(e).invulnerable;
}

bool IsFadingSaucer(const Entity& e) {
    return e.kind == EntityKind::Saucer &&
           static_cast<const Saucer&>(e).brightness < SolidSaucerBrightness;
}

platform::Point TruncatedPoint(const Entity& shot) {
    const WorldPoint& p = shot.worldPoints[0];
    return platform::Point{static_cast<std::int32_t>(p.x), static_cast<std::int32_t>(p.y)};
}

// The cheap test on whole-unit rectangles, then the outline test. Only the
// later object's vertices are tested against the earlier one's outline.
bool Touch(const Entity& a, const Entity& b) {
    if (b.kind == EntityKind::Bullet) {
        return platform::PtInRect(a.worldBounds, TruncatedPoint(b)) &&
               OutlineContains(a, b.worldPoints[0]);
    }
    if (a.kind == EntityKind::Bullet) {
        return platform::PtInRect(b.worldBounds, TruncatedPoint(a)) &&
               OutlineContains(b, a.worldPoints[0]);
    }
    platform::Rect overlap;
    if (!platform::IntersectRect(overlap, a.worldBounds, b.worldBounds)) return false;
    for (const WorldPoint& vertex : b.worldPoints) {
        if (OutlineContains(a, vertex)) return true;
    }
    return false;
}

KindBit KindBitOf(const Entity& e) {
    if (e.kind == EntityKind::Debris || IsInvulnerableShip(e) || IsFadingSaucer(e)) return NoKind;
    return static_cast<KindBit>(1u << static_cast<unsigned>(e.kind));
}

void TestPair(Entity& a, Entity& b) {
    if (!Touch(a, b)) return;
    a.alive = false;
    b.alive = false;
}

}  // namespace

bool OutlineContains(const Entity& entity, WorldPoint point) {
    const std::size_t n = entity.worldPoints.size();
    if (n == 0) return false;
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const WorldPoint& vi = entity.worldPoints[i];
        const WorldPoint& vj = entity.worldPoints[j];
        if ((vi.y <= point.y && point.y < vj.y) || (vj.y <= point.y && point.y < vi.y)) {
            const double crossing = vi.x + (vj.x - vi.x) * (point.y - vi.y) / (vj.y - vi.y);
            if (point.x < crossing) inside = !inside;
        }
    }
    return inside;
}

void DetectCollisions() {
    const std::size_t count = ObjectList.size();
    kindBits.resize(count);
    notAsteroids.clear();
    for (std::size_t i = 0; i < count; ++i) {
        kindBits[i] = KindBitOf(*ObjectList[i]);
        if (kindBits[i] != NoKind && ObjectList[i]->kind != EntityKind::Asteroid) {
            notAsteroids.push_back(i);
        }
    }
    // Every pair that may collide is tested, the earlier object as A and the
    // later ones in list order, as a pass over every pair would; the pairs
    // that may not are skipped on their bits alone. Objects already marked
    // dead stay in the pass, so one shot can destroy several overlapping
    // objects and several shots can die in one.
    std::size_t laterNotAsteroid = 0;
    for (std::size_t i = 0; i < count; ++i) {
        while (laterNotAsteroid < notAsteroids.size() && notAsteroids[laterNotAsteroid] <= i) {
            ++laterNotAsteroid;
        }
        if (kindBits[i] == NoKind) continue;
        Entity& a = *ObjectList[i];
        const KindBit others = EveryKind & static_cast<KindBit>(~kindBits[i]);
        if (a.kind == EntityKind::Asteroid) {
            // An asteroid meets only objects of other kinds, which are few.
            for (std::size_t k = laterNotAsteroid; k < notAsteroids.size(); ++k) {
                TestPair(a, *ObjectList[notAsteroids[k]]);
            }
            continue;
        }
        for (std::size_t j = i + 1; j < count; ++j) {
            if ((kindBits[j] & others) != 0) TestPair(a, *ObjectList[j]);
        }
    }
}
