#pragma once

// Collision detection: the one place where game objects meet. It only
// clears `alive` on objects that touch; the consequences follow in their
// onDestroyed at the next tick.

#include "objects/entity.h"

// Tests every pair of the object list, the earlier object of a pair as A.
// Called last in every frame tick.
void DetectCollisions();

// Whether the point lies inside the closed outline of the entity's world
// points (crossing-number rule).
bool OutlineContains(const Entity& entity, WorldPoint point);
